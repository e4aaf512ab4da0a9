# Helpers for the scripts that build a Windows library from a Debian source
# package: a private apt configuration with the source twin of each of the
# machine's Debian sources (the machine's own apt setup stays as it is), and
# the unpacking of one source package into a work folder.

# Where the libraries built from Debian source packages are kept.
soxr_dir=$cache_dir/soxr
kissfft_dir=$cache_dir/kissfft
soundtouch_dir=$cache_dir/soundtouch

# A cached library is kept only while the script that built it is unchanged:
# each cache folder records the checksum of its build script (the script that
# sources this file).
build_recipe=$(sha256sum "$(realpath "${BASH_SOURCE[1]}")" | cut -c1-16)
cache_is_current() { [ "$(cat "$1/.recipe" 2>/dev/null)" = "$build_recipe" ]; }
mark_cache() { echo "$build_recipe" > "$1/.recipe"; }

# fetch_debian_source <package> <work folder>: unpacks the package's source
# into the work folder and prints the path of the unpacked tree.
fetch_debian_source() {
    local package=$1 work=$2 apt_dir=$2/apt f
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list.d/main.list"
    fi
    local apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
                    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
                    -o "APT::Sandbox::User=root")
    apt-get "${apt_opts[@]}" -qq update 2>/dev/null
    (cd "$work" && apt-get "${apt_opts[@]}" -qq source "$package" >"$work/source.log" 2>&1) || {
        cat "$work/source.log" >&2; return 1; }
    local src
    src=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
    [ -n "$src" ] || { echo "setup: could not unpack the $package source package" >&2; return 1; }
    echo "$src"
}

# run_logged <log> <command...>: runs quietly, shows the log's end on failure.
run_logged() {
    local log=$1; shift
    "$@" >"$log" 2>&1 || { echo "setup: '$*' failed; the log follows" >&2; tail -n 40 "$log" >&2; return 1; }
}
