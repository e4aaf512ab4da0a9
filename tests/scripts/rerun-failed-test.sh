#!/usr/bin/env bash
# The test runner runs a program's failed cases once more, and passes the
# program only when every case that did not pass is named in its report and
# passes then: a crash, a hang, a failure outside the cases, a program that a
# case saw crash, or an exit it cannot explain fails whatever a rerun gives,
# and each case that passed only on its rerun is recorded.
#
#   rerun-failed-test.sh PROBE: PROBE is ReportProbe.cpp's program, run under
#   Wine beside the stand-in gtest-stand-in.sh.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/lib/common.sh"
. "$here/../../scripts/lib/rerun-failed.sh"
use_given_test_display || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TARNWICK_RERUN_RECORD=$scratch/record
failures=0

# expect KIND STATUS RECORDED: the runner's status for the program (the
# command in the array program) whose STAND_IN_KIND is KIND is STATUS (0 or
# "failed"), and it records exactly RECORDED (names joined by ","). The
# program is given GoogleTest's options, as CTest gives a test program,
# unless KIND is plain.
expect() {
    local kind=$1 wanted=$2 recorded=$3 status=0 got options=(--gtest_brief=1)
    [ "$kind" != plain ] || options=()
    : > "$TARNWICK_RERUN_RECORD"
    rm -f "$scratch/marker"
    STAND_IN_KIND=$kind run_failed_again program "${program[@]}" "${options[@]}" > "$scratch/output" 2>&1 || status=$?
    got=$(paste -sd, "$TARNWICK_RERUN_RECORD")
    if { [ "$wanted" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$wanted" = failed ] && [ "$status" -eq 0 ]; } ||
        [ "$got" != "$recorded" ]; then
        echo "FAILED: $kind ($form) gave status $status and recorded '$got'; wanted $wanted and '$recorded'; its output:"
        sed 's/^/    /' "$scratch/output"
        failures=$((failures + 1))
    fi
}

# Every kind of run with a report whose lines end as Linux's and as Windows's
# do.
program=("$here/gtest-stand-in.sh")
for form in lf crlf; do
    STAND_IN_CRLF=
    [ "$form" = lf ] || STAND_IN_CRLF=1
    export STAND_IN_CRLF
    expect pass                  0      ''
    expect flake                 0      'program: Flaky.Case'
    expect parameterised         0      'program: Flaky.Case,program: P/T.N/0,program: Ty/0.C'
    expect fails-again           failed ''
    # No report, or not all of one: the program ended before its end.
    expect crash-after-flake     failed ''
    expect damaged-report        failed ''
    expect silent                failed ''
    # The report does not explain the run.
    expect crash-at-exit         failed ''
    expect odd-exit-after-flake  failed ''
    expect miscounted            failed ''
    expect suite-set-up          failed ''
    expect environment           failed ''
    expect program-crash         failed ''
    # The rerun passed its cases but ended badly, or ran none of them.
    expect rerun-crashes-at-exit failed ''
    expect rerun-runs-nothing    failed ''
    # A program without GoogleTest's options is judged by its exit code.
    expect plain                 0      ''
    PLAIN_STATUS=3 expect plain  failed ''
done

# A real GoogleTest program, whose Flaky.Case fails on its first run only.
form=real
program=("$wine_bin" "$1")
export PROBE_MARKER
PROBE_MARKER=$(winepath_of "$scratch/marker")
expect flake           0      'program: Flaky.Case'
expect suite-set-up    failed ''
expect suite-tear-down failed ''
expect environment     failed ''

# A program under test that a test program started ends with it: left
# running, it would stay on the test display that the next program gets.
export PROBE_HEARTBEAT
PROBE_HEARTBEAT=$(winepath_of "$scratch/heartbeat")
expect crash-leaving-child failed ''
beats() { stat -c %s "$scratch/heartbeat" 2>/dev/null || echo 0; }
# Ended, it no longer beats: two looks a second apart see the same length
# (it beats every 50 ms while it runs, for a minute if nothing ends it).
child_ended() {
    local look before
    for look in $(seq 1 10); do
        before=$(beats)
        sleep 1
        [ "$(beats)" != "$before" ] || return 0
    done
    return 1
}
if [ ! -f "$scratch/heartbeat" ]; then
    echo "FAILED: the crashing probe started no child"
    failures=$((failures + 1))
elif ! child_ended; then
    echo "FAILED: the child of a crashed test program still runs"
    failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "the runner judged every program rightly"
exit "$failures"
