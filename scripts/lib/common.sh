# Shared settings of the project scripts: where things live and how Wine runs.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${TARNWICK_BUILD_DIR:-$root/build}
cache_dir=${TARNWICK_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick}
lame_dll=$cache_dir/lame/lame_enc.dll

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

# Registers the project's COM servers in the prefix: the DLLs the build lists
# in com-servers.txt.
register_com_servers() {
    local server
    while read -r server; do
        [ -n "$server" ] || continue
        "$wine_bin" regsvr32 /s "$(winepath_of "$build_dir/bin/$server")" ||
            { echo "wine: registering $server failed" >&2; return 1; }
    done < "$build_dir/com-servers.txt"
    list_mp3_export_filter
}

# Halvex writes only its COM entries; listing it among the program's export
# filters is the installing program's step.
list_mp3_export_filter() {
    "$wine_bin" reg add 'HKLM\Software\V-EKO\Tarnwick 5\Export Filters' /v MP3 /t REG_SZ \
        /d '{71A6C210-5EB3-4C4C-954B-4C7A49E78618}' /f >/dev/null ||
        { echo "wine: listing the MP3 export filter failed" >&2; return 1; }
}

winepath_of() {
    "$wine_bin" winepath -w "$1" 2>/dev/null
}

# Starts a private Xvfb display (24-bit) and sets DISPLAY; stop_display ends it.
start_display() {
    local n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        local i
        for i in $(seq 1 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && return 0
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
    done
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
