#!/usr/bin/env bash
# Builds lame_enc.dll (LAME's DLL interface) for 64-bit Windows from Debian's
# lame source package, into the cache folder. A second run costs nothing.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ -f "$lame_dll" ] && exit 0
echo "setup: building lame_enc.dll from Debian's lame source package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A private apt configuration that knows the source twin of each of the
# machine's Debian sources; the machine's own apt setup stays as it is.
apt_dir=$work/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list.d/main.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" -qq update 2>/dev/null
(cd "$work" && apt-get "${apt_opts[@]}" -qq source lame >"$work/source.log" 2>&1) || {
    cat "$work/source.log" >&2; exit 1; }
src=$(find "$work" -maxdepth 1 -type d -name 'lame-*' | head -n 1)
[ -n "$src" ] || { echo "setup: could not unpack the lame source package" >&2; exit 1; }

host=x86_64-w64-mingw32
# Optimised as Debian builds it (lame's configure adds no optimisation of its
# own for current compilers).
(cd "$src" && ./configure --host=$host --enable-static --disable-shared \
     --disable-frontend --disable-decoder --disable-gtktest CFLAGS="-O2" >"$work/configure.log" 2>&1 \
  && make -j"$(nproc)" -C libmp3lame >"$work/make.log" 2>&1) || {
    echo "setup: building libmp3lame failed; the log follows" >&2
    tail -n 40 "$work/make.log" "$work/configure.log" >&2 2>/dev/null || true
    exit 1
}

# The DLL source includes <Windef.h>; mingw's header is windef.h.
mkdir -p "$work/include"
echo '#include <windef.h>' > "$work/include/Windef.h"
# The DLL reports a failed VBR header update with a message box; encoders run
# on worker threads of unattended exports, so the report goes to the debugger
# output instead.
cat > "$work/include/quiet_report.h" <<'H'
#include <windows.h>
#define MessageBoxA(owner, text, caption, type) (OutputDebugStringA(text), IDOK)
H
cd "$src/Dll"
$host-gcc -O2 -shared -DNDEBUG -include quiet_report.h \
    -I"$work/include" -I"$src/include" -I"$src/libmp3lame" -I"$src" \
    -o lame_enc.dll BladeMP3EncDLL.c BladeMP3EncDLL.def \
    "$src/libmp3lame/.libs/libmp3lame.a" -static-libgcc -Wl,--enable-stdcall-fixup 2>"$work/dll.log" || {
    cat "$work/dll.log" >&2; exit 1; }
mkdir -p "$(dirname "$lame_dll")"
cp lame_enc.dll "$lame_dll.tmp" && mv "$lame_dll.tmp" "$lame_dll"
echo "setup: lame_enc.dll is in $(dirname "$lame_dll")"
