#!/usr/bin/env bash
# The test runner runs a program's failed cases once more, and passes the
# program only when every case that did not pass is named and passes then:
# a crash, a hang or an exit it cannot explain fails whatever a rerun gives,
# and each case that passed only on its rerun is recorded.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/lib/rerun-failed.sh"

TARNWICK_RERUN_RECORD=$(mktemp)
trap 'rm -f "$TARNWICK_RERUN_RECORD"' EXIT
failures=0

# expect KIND STATUS RECORDED: the runner's status for the stand-in's KIND is
# STATUS (0 or "failed") and it records exactly RECORDED (names joined by ",").
expect() {
    local kind=$1 wanted=$2 recorded=$3 status=0 got
    : > "$TARNWICK_RERUN_RECORD"
    run_failed_again program "$here/gtest-stand-in.sh" "$kind" > /dev/null 2>&1 || status=$?
    got=$(paste -sd, "$TARNWICK_RERUN_RECORD")
    if { [ "$wanted" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$wanted" = failed ] && [ "$status" -eq 0 ]; } ||
        [ "$got" != "$recorded" ]; then
        echo "FAILED: $kind ($form) gave status $status and recorded '$got'; wanted $wanted and '$recorded'"
        failures=$((failures + 1))
    fi
}

# Every case in both of the forms a GoogleTest program prints, with Linux's
# and Windows's line ends.
for form in plain brief crlf brief,crlf; do
    STAND_IN_BRIEF=; STAND_IN_CRLF=
    [[ $form != *brief* ]] || STAND_IN_BRIEF=1
    [[ $form != *crlf* ]] || STAND_IN_CRLF=1
    export STAND_IN_BRIEF STAND_IN_CRLF
    expect pass              0      ''
    expect flake             0      'program: Flaky.Case'
    expect fails-again       failed ''
    expect crash-after-flake failed ''
    expect crash-at-exit     failed ''
    expect parameterised     0      'program: Flaky.Case,program: P/T.N/0,program: Ty/0.C'
    expect plain             0      ''
    PLAIN_STATUS=3 expect plain failed ''
done

[ "$failures" = 0 ] && echo "the runner judged every stand-in program rightly"
exit "$failures"
