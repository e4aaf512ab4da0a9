#!/usr/bin/env bash
# A stand-in for a GoogleTest program, printing what one prints, for the
# runner's own test. gtest-stand-in.sh KIND [--gtest_filter=CASES]: KIND says
# how its first run ends; a run given a filter is a rerun and runs just those
# cases, which pass unless KIND says they fail again.
if [ -n "${STAND_IN_CRLF:-}" ]; then
    STAND_IN_CRLF= "$0" "$@" | sed 's/$/\r/'
    exit "${PIPESTATUS[0]}"
fi
kind=$1
filter=
[ "${2:-}" = "" ] || filter=${2#--gtest_filter=}

passed=() failed=()
brief=${STAND_IN_BRIEF:-}
unless_brief() { [ -n "$brief" ] || echo "$@"; }
case_ran() { # case_ran NAME passed|failed [, where ...]
    unless_brief "[ RUN      ] $1"
    if [ "$2" = passed ]; then
        unless_brief "[       OK ] $1 (3 ms)"; passed+=("$1")
    else
        echo "[  FAILED  ] $1${3:-} (3 ms)"; failed+=("$1${3:-}")
    fi
}
summary() {
    echo "[==========] $(( ${#passed[@]} + ${#failed[@]} )) tests from 2 test suites ran. (9 ms total)"
    echo "[  PASSED  ] ${#passed[@]} tests."
    [ "${#failed[@]}" -gt 0 ] || exit 0
    [ -z "$brief" ] || exit 1
    echo "[  FAILED  ] ${#failed[@]} tests, listed below:"
    local name
    for name in "${failed[@]}"; do echo "[  FAILED  ] $name"; done
    echo
    echo " ${#failed[@]} FAILED TESTS"
    exit 1
}

if [ "$kind" = plain ]; then echo "a program without tests"; exit "${PLAIN_STATUS:-0}"; fi
echo "Running main() from gtest_main.cc"
unless_brief "[==========] Running 3 tests from 2 test suites."
if [ -n "$filter" ]; then
    verdict=passed
    [ "$kind" != fails-again ] || verdict=failed
    IFS=: read -r -a cases <<< "$filter"
    for name in "${cases[@]}"; do case_ran "$name" "$verdict"; done
    summary
fi
case_ran Good.Case passed
case $kind in
    pass) ;;
    flake|fails-again) case_ran Flaky.Case failed ;;
    crash-after-flake) case_ran Flaky.Case failed; echo "[ RUN      ] Crash.Case"; exit 4 ;;
    parameterised) case_ran Flaky.Case failed; case_ran 'P/T.N/0' failed ', where GetParam() = 1'
                   case_ran 'Ty/0.C' failed ', where TypeParam = int' ;;
esac
# A program that passes every case and then crashes on its way out.
[ "$kind" != crash-at-exit ] || { (summary); exit 5; }
summary
