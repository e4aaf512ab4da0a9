#!/usr/bin/env bash
# Builds SoundTouch (time stretching and pitch shifting) as a static library
# for 64-bit Windows from Debian's soundtouch source package, into the cache
# folder. A second run costs nothing.
#
# The engine's pitch and tempo effects were meant to stand on Rubber Band, but
# the Debian archive this machine reaches does not serve the rubberband source
# package's files (only its binary packages), so it cannot be built for Windows
# here; SoundTouch's source package is served and needs no FFT library.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/common.sh"
. "$here/build-from-debian.sh"

cache_is_current "$soundtouch_dir" && exit 0
echo "setup: building SoundTouch for Windows from Debian's soundtouch source package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$(fetch_debian_source soundtouch "$work")

host=x86_64-w64-mingw32
# Float samples; OpenMP would pull in a DLL, and the effects run one stream
# per thread anyway.
run_logged "$work/configure.log" cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_CXX_COMPILER=$host-g++-posix \
    -DCMAKE_C_COMPILER=$host-gcc-posix -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DOPENMP=OFF -DINTEGER_SAMPLES=OFF \
    -DSOUNDSTRETCH=OFF -DSOUNDTOUCH_DLL=OFF -DCMAKE_INSTALL_PREFIX="$work/install"
run_logged "$work/make.log" cmake --build "$work/build" --target install

rm -rf "$soundtouch_dir.tmp"
mkdir -p "$soundtouch_dir.tmp/lib" "$soundtouch_dir.tmp/include"
cp -r "$work/install/include/soundtouch" "$soundtouch_dir.tmp/include/"
cp "$(find "$work/install" -name 'libSoundTouch.a' | head -n 1)" "$soundtouch_dir.tmp/lib/"
mark_cache "$soundtouch_dir.tmp"
rm -rf "$soundtouch_dir" && mv "$soundtouch_dir.tmp" "$soundtouch_dir"
echo "setup: SoundTouch is in $soundtouch_dir"
