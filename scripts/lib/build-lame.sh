#!/usr/bin/env bash
# Builds lame_enc.dll (LAME's DLL interface) for 64-bit Windows from Debian's
# lame source package, into the cache folder, and LAME's own command-line
# encoder lame.exe from the same library build, so that the MP3 bench can
# compare Halvex with lame on the same compiler and the same maths library.
# A second run costs nothing.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/common.sh"
. "$here/build-from-debian.sh"

lame_dir=$(dirname "$lame_dll")
cache_is_current "$lame_dir" && exit 0
echo "setup: building lame_enc.dll and lame.exe from Debian's lame source package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$(fetch_debian_source lame "$work")

host=x86_64-w64-mingw32
# Optimised as Debian builds it (lame's configure adds no optimisation of its
# own for current compilers).
(cd "$src" && run_logged "$work/configure.log" ./configure --host=$host --enable-static --disable-shared \
     --disable-decoder --disable-gtktest CFLAGS="-O2")
run_logged "$work/make.log" make -j"$(nproc)" -C "$src/libmp3lame"
run_logged "$work/frontend.log" make -j"$(nproc)" -C "$src/frontend" lame.exe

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
run_logged "$work/dll.log" $host-gcc -O2 -shared -DNDEBUG -include quiet_report.h \
    -I"$work/include" -I"$src/include" -I"$src/libmp3lame" -I"$src" \
    -o lame_enc.dll BladeMP3EncDLL.c BladeMP3EncDLL.def \
    "$src/libmp3lame/.libs/libmp3lame.a" -static-libgcc -Wl,--enable-stdcall-fixup
mkdir -p "$lame_dir"
cp lame_enc.dll "$lame_dll.tmp" && mv "$lame_dll.tmp" "$lame_dll"
cp "$src/frontend/lame.exe" "$lame_dir/lame.exe.tmp" && mv "$lame_dir/lame.exe.tmp" "$lame_dir/lame.exe"
mark_cache "$lame_dir"
echo "setup: lame_enc.dll and lame.exe are in $lame_dir"
