#!/usr/bin/env bash
# Runs that start their displays at the same moment (two CI clones on one
# machine) each get a display of their own: a shared one carries one run's
# input and windows into the other's tests, and dies with the first run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/lib/common.sh"

results=$(mktemp -d /tmp/displays-test.XXXXXX)
trap 'rm -rf "$results"' EXIT
for run in 1 2 3 4; do
    (
        start_display || exit 1
        # The display's server is this run's own: it answers while it holds.
        xdotool getdisplaygeometry >/dev/null || exit 1
        echo "$DISPLAY" > "$results/$run"
        sleep 3
        stop_display
    ) &
done
wait
started=$(cat "$results"/* | wc -l)
distinct=$(cat "$results"/* | sort -u | wc -l)
if [ "$started" != 4 ] || [ "$distinct" != 4 ]; then
    echo "FAILED: four runs at once got $distinct distinct displays of $started started: $(cat "$results"/* | tr '\n' ' ')"
    exit 1
fi
echo "four runs at once got four displays: $(cat "$results"/* | tr '\n' ' ')"
