#!/usr/bin/env bash
# Builds libsoxr (the resampler) as a static library for 64-bit Windows from
# Debian's libsoxr source package, into the cache folder. A second run costs
# nothing.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/common.sh"
. "$here/build-from-debian.sh"

cache_is_current "$soxr_dir" && exit 0
echo "setup: building libsoxr for Windows from Debian's libsoxr source package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$(fetch_debian_source libsoxr "$work")

host=x86_64-w64-mingw32
# OpenMP would pull in a DLL; the engine resamples one stream per thread.
run_logged "$work/configure.log" cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER=$host-gcc-posix \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DWITH_OPENMP=OFF \
    -DWITH_LSR_BINDINGS=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DCMAKE_INSTALL_PREFIX="$work/install"
run_logged "$work/make.log" cmake --build "$work/build" --target install

rm -rf "$soxr_dir.tmp"
mkdir -p "$soxr_dir.tmp/lib" "$soxr_dir.tmp/include"
cp "$work/install/include/soxr.h" "$soxr_dir.tmp/include/"
cp "$(find "$work/install" -name 'libsoxr.a' | head -n 1)" "$soxr_dir.tmp/lib/"
mark_cache "$soxr_dir.tmp"
rm -rf "$soxr_dir" && mv "$soxr_dir.tmp" "$soxr_dir"
echo "setup: libsoxr is in $soxr_dir"
