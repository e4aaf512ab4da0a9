# Shared settings of the project scripts: where things live and how Wine runs.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${TARNWICK_BUILD_DIR:-$root/build}
cache_dir=${TARNWICK_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick}
lame_dll=$cache_dir/lame/lame_enc.dll

# Configures the build folder; the CMake files find the libraries that
# scripts/setup built in the cache folder through TARNWICK_CACHE_DIR.
configure_tree() {
    cmake -S "$root" -B "$build_dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64.cmake" \
        -DTARNWICK_CACHE_DIR="$cache_dir" >/dev/null
}

# Builds the configured tree (extra arguments go to Ninja). Ninja's progress
# lines are dropped; warnings and errors stay.
build_tree() {
    local status=0
    # Redirected as a group, so that this shell starts the filter and knows
    # it: the build waits for the filter's last lines, not for other
    # background work of the caller. The filter finds nothing to pass on
    # when every line was a step's progress: that is no failure.
    { cmake --build "$build_dir" -- -j"${TARNWICK_JOBS:-$(nproc)}" "$@"; } > >(grep -v '^\[[0-9]*/[0-9]*\] ') || status=$?
    wait $! || true
    return "$status"
}

# Phase times: "timed_phase NAME command..." runs the command in this shell
# and records its wall time and the CPU time (user + system) of the processes
# it started; print_phases lists them. A failing command's phase counts too.
phase_names=()
phase_walls=()
phase_cpus=()
# Sets children_cpu to the user + system seconds of this shell's finished
# children. "times" must run in this shell: a subshell has no children.
read_children_cpu() {
    local times_file user sys
    times_file=$(mktemp)
    times > "$times_file"
    read -r user sys < <(sed -n 2p "$times_file")
    rm -f "$times_file"
    children_cpu=$(awk -v u="$user" -v s="$sys" '
        function sec(t, m) { m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t); sub(/s$/, "", t); return m * 60 + t }
        BEGIN { printf "%.1f", sec(u) + sec(s) }')
}
timed_phase() {
    local name=$1; shift
    local start cpu_start status=0
    start=$(date +%s.%N)
    read_children_cpu
    cpu_start=$children_cpu
    "$@" || status=$?
    read_children_cpu
    phase_names+=("$name")
    phase_walls+=("$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')")
    phase_cpus+=("$(awk -v a="$cpu_start" -v b="$children_cpu" 'BEGIN { printf "%.1f", b - a }')")
    return "$status"
}
print_phases() {
    local i
    [ "${#phase_names[@]}" -gt 0 ] || return 0
    echo "phase times (wall s, CPU s of its processes):"
    for i in "${!phase_names[@]}"; do
        printf '  %-10s %8s s wall %9s s CPU\n' "${phase_names[$i]}" "${phase_walls[$i]}" "${phase_cpus[$i]}"
    done
}

# Wine: the 64-bit loader directly (the wrapper only complains that 32-bit
# Wine is absent), a project-local prefix, the 1252 ANSI code page.
wine_bin=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$build_dir/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export LANG=en_US.UTF-8

# Creates the prefix once (asking Wine to download nothing) and puts Wine's
# own fonts where this Wine build looks for them.
ensure_wine_prefix() {
    if [ ! -f "$WINEPREFIX/.tarnwick-ready" ]; then
        echo "wine: creating the prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        WINEDLLOVERRIDES="mscoree,mshtml=" "$wine_bin" wineboot --init >/dev/null 2>&1
        /usr/lib/wine/wineserver -w
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        touch "$WINEPREFIX/.tarnwick-ready"
    fi
}

# Registers the project's COM servers in the prefix (the DLLs the build lists
# in com-servers.txt) and makes the settings an installation would. Each
# Wine process costs about a second to start, so all the servers go to one
# regsvr32 and all the settings to one import.
register_com_servers() {
    local server dlls=()
    while read -r server; do
        [ -n "$server" ] && dlls+=("$(winepath_of "$build_dir/bin/$server")")
    done < "$build_dir/com-servers.txt"
    "$wine_bin" regsvr32 /s "${dlls[@]}" ||
        { echo "wine: registering the COM servers failed" >&2; return 1; }
    { mp3_export_filter_settings; install_directory_settings; cd_drive_settings; start_update_check_settings; } | import_registry_settings
}

# import_registry_settings: imports the lines of a registry file (keys in
# brackets, "name"="value" below them) read from standard input.
import_registry_settings() {
    local file
    file=$(mktemp "${TMPDIR:-/tmp}/tarnwick-settings.XXXXXX.reg")
    { echo REGEDIT4; cat; } > "$file"
    "$wine_bin" reg import "$(winepath_of "$file")" >/dev/null 2>&1
    local status=$?
    rm -f "$file"
    [ "$status" -eq 0 ] || echo "wine: importing the settings failed" >&2
    return "$status"
}

# A string value's text in a registry file: backslashes and quotes escaped.
registry_string() { local text=${1//\\/\\\\}; echo "\"${text//\"/\\\"}\""; }

# The program asks the maker's server for updates when it starts; in our
# prefixes it does not unless a test switches it on.
start_update_check_settings() {
    printf '[HKEY_CURRENT_USER\\Software\\V-EKO\\Tarnwick 5\\Updates]\n"StartCheck"=dword:00000000\n'
}

# Halvex writes only its COM entries; listing it among the program's export
# filters is the installing program's step.
mp3_export_filter_settings() {
    printf '[HKEY_LOCAL_MACHINE\\Software\\V-EKO\\Tarnwick 5\\Export Filters]\n"MP3"="{71A6C210-5EB3-4C4C-954B-4C7A49E78618}"\n'
}

# The installation folder, as an installer writes it: the program finds its
# help file, Tarnwick5.chm, there, beside itself.
install_directory_settings() {
    printf '[HKEY_LOCAL_MACHINE\\Software\\V-EKO\\Tarnwick 5]\n"InstallDirectory"=%s\n' \
        "$(registry_string "$(winepath_of "$build_dir/bin")")"
}

# The CD engine's drives are folders named in the profile: a burner with a
# blank disc and a reader without one (a medium file already there stays).
cd_drives_dir=$build_dir/cd-drives
cd_drive_settings() {
    local n=0 name settings
    printf '[HKEY_CURRENT_USER\\Software\\V-EKO\\Tarnwick 5\\CD Drives]\n'
    for name in burner reader; do
        mkdir -p "$cd_drives_dir/$name"
        if [ "$name" = burner ]; then
            settings='description=Tarnwick Virtual Burner\nwrite speeds=1764,4234,7056,8467\ncd-text=1\n'
            [ -f "$cd_drives_dir/$name/medium" ] || echo blank > "$cd_drives_dir/$name/medium"
        else
            settings='description=Tarnwick Virtual Reader\n'
            [ -f "$cd_drives_dir/$name/medium" ] || echo none > "$cd_drives_dir/$name/medium"
        fi
        printf "$settings" > "$cd_drives_dir/$name/drive.ini"
        echo "\"$n\"=$(registry_string "$(winepath_of "$cd_drives_dir/$name")")"
        n=$((n + 1))
    done
}
make_cd_drives() { cd_drive_settings | import_registry_settings; }

# Wine maps drive Z: to the root of the file system.
winepath_of() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# Starts a private Xvfb display (24-bit) and sets DISPLAY; stop_display ends it.
# Xvfb picks a free display number itself and writes it down once it listens:
# two runs starting displays at the same moment (two CI clones, or tests
# beside a build) would otherwise both see one number free, and the one whose
# server lost the lock would run its windows on the other's display.
start_display() {
    local number_file number i
    number_file=$(mktemp) || return 1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for i in $(seq 1 100); do
        # The number is complete once its line has ended.
        if [ "$(wc -l < "$number_file")" -ge 1 ]; then
            number=$(head -n 1 "$number_file")
            rm -f "$number_file"
            export DISPLAY=":$number"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number_file"
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    echo "could not start Xvfb" >&2
    return 1
}

stop_display() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}

# One persistent wineserver for a whole run, so each program starts quickly.
start_wineserver() { /usr/lib/wine/wineserver -p; }
stop_wineserver() { /usr/lib/wine/wineserver -k 2>/dev/null || true; }

# Programs that the prefix starts open their windows inside one Wine virtual
# desktop of the given name and size (leave_virtual_desktop ends that). There
# destroying a visible top-level window costs milliseconds instead of the
# seconds it costs on a bare X display, and no window manager is needed.
desktop_key='HKCU\Software\Wine\Explorer'
use_virtual_desktop() {
    virtual_desktop=$1
    "$wine_bin" reg add "$desktop_key" /v Desktop /d "$1" /f >/dev/null &&
        "$wine_bin" reg add "$desktop_key\\Desktops" /v "$1" /d "$2" /f >/dev/null
}
leave_virtual_desktop() {
    [ -n "${virtual_desktop:-}" ] || return 0
    "$wine_bin" reg delete "$desktop_key" /v Desktop /f >/dev/null 2>&1 || true
    virtual_desktop=
}

# What a test program runs in: a private display, a prefix with the COM
# servers registered, one wineserver, and top-level windows that no window
# manager handles. On a bare X display Wine waits about two seconds for a
# window manager to take each visible top-level window away; unmanaged
# windows go at once, and each program still gets its own X input, which a
# shared virtual desktop would route through another process. A crash prints
# its backtrace and ends the program instead of waiting for someone to close
# Wine's crash dialog. Wine loads no sound driver while the tests run: the
# machines have no sound card, probing ALSA for one can leave a program
# unable to exit, and the engine plays and records through its null devices
# all the same.
#
# The test programs run side by side, each on a test display of its own:
# display N has the prefix test-prefixes/N of the build folder, made once by
# wineboot for display 0 and copied from it for the others, and a wineserver
# of its own, so that real input, focus and the registry of one program
# never reach another. CTest hands each program a display (see
# tests/CMakeLists.txt); scripts/lib/wine-exec runs it there.
test_prefix_dir=$build_dir/test-prefixes
test_prefix() { echo "$test_prefix_dir/$1"; }

# Wine's settings for the tests: no crash dialog waiting for a click, no
# sound driver (the engine's null devices play), windows the tests place
# themselves.
test_wine_settings() {
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\n"ShowCrashDialog"=dword:00000000\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Audio"=""\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n'
}

# Makes the first test prefix: created once (wineboot takes Wine several
# seconds, so scripts/test has it made while the build runs), and every run
# starts from the user's registry and profile folder as wineboot left them,
# as on a fresh clone: settings a program saved in an earlier run would
# otherwise steer the tests of the next. Needs nothing that the build makes.
make_first_test_prefix() (
    export WINEPREFIX
    WINEPREFIX=$(test_prefix 0)
    local fresh=$WINEPREFIX/.tarnwick-fresh
    # A prefix made before its fresh state was kept is made again.
    [ -d "$fresh" ] || rm -rf "$WINEPREFIX"
    ensure_wine_prefix && restore_fresh_user_state "$fresh"
)

# Makes the first test prefix ready for the tests: the COM servers registered
# and the test settings made on every run (the build may have moved them).
prepare_first_test_prefix() (
    export WINEPREFIX
    WINEPREFIX=$(test_prefix 0)
    start_wineserver && register_com_servers && test_wine_settings | import_registry_settings
    local status=$?
    # The wineserver writes the registry out when it ends: the copies take it.
    stop_wineserver
    /usr/lib/wine/wineserver -w 2>/dev/null || true
    return "$status"
)

# restore_fresh_user_state <folder>: keeps the user's registry and profile
# folder of a new prefix in <folder> the first time, puts them back after.
restore_fresh_user_state() {
    local fresh=$1
    if [ ! -d "$fresh" ]; then
        mkdir -p "$fresh" && cp -a "$WINEPREFIX/user.reg" "$WINEPREFIX/drive_c/users" "$fresh/"
        return
    fi
    rm -rf "$WINEPREFIX/drive_c/users" &&
        cp -a "$fresh/users" "$WINEPREFIX/drive_c/users" &&
        cp -a "$fresh/user.reg" "$WINEPREFIX/user.reg"
}

# copy_test_prefix <from> <to>: the Windows system folder, most of a
# prefix's size and only read by the tests, is shared through hard links;
# everything a program may write is copied.
copy_test_prefix() {
    local from=$1 to=$2 system=drive_c/windows/system32
    rm -rf "$to" && mkdir -p "$to" &&
        tar -C "$from" --exclude="./$system" -cf - . | tar -C "$to" -xf - &&
        cp -al "$from/$system" "$to/$system"
}

# start_test_displays <count>: the displays, their prefixes and wineservers,
# from the first prefix that make_first_test_prefix made.
# TARNWICK_TEST_DISPLAYS lists the displays' X names, in order, for
# wine-exec; TARNWICK_TEST_PREFIXES their prefixes.
start_test_displays() {
    local count=$1 n displays=() prefixes=()
    test_xvfb_pids=
    prepare_first_test_prefix || return 1
    local copies=() copy
    for n in $(seq 1 $((count - 1))); do
        copy_test_prefix "$(test_prefix 0)" "$(test_prefix "$n")" &
        copies+=($!)
    done
    for copy in "${copies[@]}"; do
        wait "$copy" || return 1
    done
    for n in $(seq 0 $((count - 1))); do
        start_display || return 1
        test_xvfb_pids="$test_xvfb_pids $xvfb_pid"
        displays+=("$DISPLAY")
        prefixes+=("$(test_prefix "$n")")
        TARNWICK_TEST_PREFIXES=${prefixes[*]}
        WINEPREFIX=$(test_prefix "$n") start_wineserver || return 1
    done
    # Each copy has CD drives of its own, so that programs burning side by
    # side never share a disc. Listing them also starts each prefix's own
    # processes (its desktop on its display) here, outside the tests: a test
    # whose program started them would wait for them to end.
    local pids=() pid drives
    for n in $(seq 0 $((count - 1))); do
        drives=$cd_drives_dir
        [ "$n" -eq 0 ] || drives=$(test_prefix "$n")/cd-drives
        DISPLAY=${displays[$n]} WINEPREFIX=$(test_prefix "$n") cd_drives_dir=$drives make_cd_drives &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || return 1
    done
    export TARNWICK_TEST_DISPLAYS=${displays[*]}
    export TARNWICK_TEST_PREFIXES=${prefixes[*]}
    # A test that asks for no display (a script's own test) runs on the first.
    export DISPLAY=${displays[0]} WINEPREFIX=${prefixes[0]}
}

end_test_displays() {
    local prefix pid
    for prefix in ${TARNWICK_TEST_PREFIXES:-}; do
        WINEPREFIX=$prefix stop_wineserver
    done
    for pid in ${test_xvfb_pids:-}; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    test_xvfb_pids=
}

# How many test displays CTest handed the running test (0 outside
# scripts/test's run or for a test that needs none).
test_display_groups() {
    if [ -n "${TARNWICK_TEST_DISPLAYS:-}" ]; then echo "${CTEST_RESOURCE_GROUP_COUNT:-0}"; else echo 0; fi
}

# use_test_display <group>: the display and prefix of the resource group
# that CTest handed over ("id:N,slots:M" in CTEST_RESOURCE_GROUP_<group>_DISPLAYS).
use_test_display() {
    local allocation id displays prefixes
    allocation=$(printenv "CTEST_RESOURCE_GROUP_$1_DISPLAYS") ||
        { echo "no test display in resource group $1" >&2; return 1; }
    id=${allocation#id:}
    id=${id%%,*}
    read -r -a displays <<< "$TARNWICK_TEST_DISPLAYS"
    read -r -a prefixes <<< "$TARNWICK_TEST_PREFIXES"
    export DISPLAY=${displays[$id]} WINEPREFIX=${prefixes[$id]}
}

# The test display that CTest handed over, if any.
use_given_test_display() {
    [ "$(test_display_groups)" -eq 0 ] || use_test_display 0
}

# The CTest resource file that offers the test displays (see
# tests/CMakeLists.txt): each has test_display_slots slots, all of which a
# program that drives the display with real input takes.
test_display_slots=4
write_test_display_resources() {
    local file=$1 count=$2 n entries=()
    for n in $(seq 0 $((count - 1))); do
        entries+=("{\"id\": \"$n\", \"slots\": $test_display_slots}")
    done
    local IFS=,
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [%s]}]}\n' "${entries[*]}" > "$file"
}
