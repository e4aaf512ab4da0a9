#!/usr/bin/env bash
# Builds KissFFT's real transform (single precision) as a static library for
# 64-bit Windows from Debian's kissfft source package, into the cache folder.
# A second run costs nothing.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/common.sh"
. "$here/build-from-debian.sh"

cache_is_current "$kissfft_dir" && exit 0
echo "setup: building kissfft for Windows from Debian's kissfft source package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$(fetch_debian_source kissfft "$work")

host=x86_64-w64-mingw32
mkdir -p "$work/obj"
for f in kiss_fft kiss_fftr; do
    run_logged "$work/$f.log" $host-gcc-posix -O3 -ffast-math -Dkiss_fft_scalar=float \
        -I"$src" -c "$src/$f.c" -o "$work/obj/$f.o"
done
run_logged "$work/ar.log" $host-ar rcs "$work/libkissfft.a" "$work"/obj/*.o

rm -rf "$kissfft_dir.tmp"
mkdir -p "$kissfft_dir.tmp/lib" "$kissfft_dir.tmp/include"
cp "$src"/kiss_fft.h "$src"/kiss_fftr.h "$kissfft_dir.tmp/include/"
[ -f "$src/kiss_fft_log.h" ] && cp "$src/kiss_fft_log.h" "$kissfft_dir.tmp/include/"
cp "$work/libkissfft.a" "$kissfft_dir.tmp/lib/"
mark_cache "$kissfft_dir.tmp"
rm -rf "$kissfft_dir" && mv "$kissfft_dir.tmp" "$kissfft_dir"
echo "setup: kissfft is in $kissfft_dir"
