#!/usr/bin/env bash
# scripts/run hands the program Windows paths for the files it is given as
# Linux paths, and leaves switches and Windows paths alone.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/lib/common.sh"
. "$here/../../scripts/lib/file-arguments.sh"

folder=$(mktemp -d /tmp/run-arguments.XXXXXX)
trap 'rm -rf "$folder"' EXIT
touch "$folder/take one.wav"
name=$(basename "$folder")

failures=0
expect() {
    local given=$1 wanted=$2
    windows_arguments "$given"
    if [ "${#program_arguments[@]}" != 1 ] || [ "${program_arguments[0]}" != "$wanted" ]; then
        echo "FAILED: '$given' became '${program_arguments[*]}', not '$wanted'"
        failures=$((failures + 1))
    fi
}
expect "$folder/take one.wav" "Z:\\tmp\\$name\\take one.wav"
expect "$folder/missing.wav" "Z:\\tmp\\$name\\missing.wav"
(cd "$folder" && expect "./take one.wav" "Z:\\tmp\\$name\\take one.wav" && [ "$failures" = 0 ]) ||
    failures=$((failures + 1))
(cd /tmp && expect "$name/take one.wav" "Z:\\tmp\\$name\\take one.wav" && [ "$failures" = 0 ]) ||
    failures=$((failures + 1))
expect 'C:\music\take.wav' 'C:\music\take.wav'
expect '/p' '/p'
expect '-x' '-x'
expect 'take.wav' 'take.wav'

windows_arguments "$folder/take one.wav" /p
[ "${#program_arguments[@]}" = 2 ] || { echo "FAILED: two arguments became ${#program_arguments[@]}"; failures=$((failures + 1)); }

[ "$failures" = 0 ] && echo "all file arguments converted"
exit "$failures"
