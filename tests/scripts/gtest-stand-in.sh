#!/usr/bin/env bash
# A stand-in for a GoogleTest program under Wine, for the runner's own test:
# it prints a little of what one prints and writes the XML report that
# GoogleTest 1.12 writes (--gtest_output=xml:PATH, PATH a Windows path on
# drive Z:, which Wine maps to /). gtest-stand-in.sh [--gtest_...]:
# STAND_IN_KIND says how its first run ends; a run given a filter is a rerun
# and runs just those cases, which pass unless the kind says otherwise.
# STAND_IN_CRLF=1 ends the report's lines in CR LF, as a Windows program's are.
kind=$STAND_IN_KIND
filter= report=
for argument; do
    case $argument in
        --gtest_filter=*) filter=${argument#--gtest_filter=} ;;
        --gtest_output=xml:*) report=${argument#--gtest_output=xml:}; report=${report#Z:}; report=${report//\\//} ;;
    esac
done

ran=0 failures=0 suites=
# case_ran NAME passed|failed|skipped [MESSAGE [ATTRIBUTES [SUITE_ATTRIBUTES]]]:
# a case's result, in a suite of its own in the report; ATTRIBUTES go on the
# case (a parameter), SUITE_ATTRIBUTES on its suite.
case_ran() {
    local name=$1 result=$2 message=${3:-} attributes=${4:-} suite_attributes=${5:-} body=
    ran=$((ran + 1))
    case $result in
        passed) ;;
        failed)
            echo "$name.cpp:9: Failure"; echo "$message"; echo "[  FAILED  ] $name (3 ms)"
            failures=$((failures + 1))
            body="<failure message=\"$name.cpp:9&#x0A;${message//$'\n'/\&#x0A;}\" type=\"\"><![CDATA[$name.cpp:9
$message]]></failure>" ;;
        skipped) body="<skipped message=\"$name.cpp:9&#x0A;\"><![CDATA[$name.cpp:9
]]></skipped>" ;;
    esac
    local status=completed
    [ "$result" != skipped ] || status=skipped
    suites+="  <testsuite name=\"${name%%.*}\" tests=\"1\"$suite_attributes>
    <testcase name=\"${name#*.}\"$attributes status=\"run\" result=\"$status\" classname=\"${name%%.*}\">$body</testcase>
  </testsuite>
"
}
# The failure of a global environment's set-up, as GoogleTest lists it.
environment_failed() {
    suites+="  <testsuite name=\"NonTestSuiteFailure\" tests=\"1\" failures=\"1\">    <testcase name=\"\" status=\"run\" result=\"completed\" classname=\"\">
      <failure message=\"Env.cpp:4&#x0A;Failed&#x0A;no device\" type=\"\"><![CDATA[Env.cpp:4
Failed
no device]]></failure>
    </testcase>
  </testsuite>
"
}
# end STATUS [COUNTED]: the summary and the report (COUNTED failures), then
# the exit.
end() {
    echo "[==========] $ran tests from $ran test suites ran. (9 ms total)"
    if [ -n "$report" ]; then
        printf '<?xml version="1.0" encoding="UTF-8"?>\n<testsuites tests="%s" failures="%s" disabled="0" errors="0" name="AllTests">\n%s</testsuites>\n' \
            "$ran" "${2:-$failures}" "$suites" | if [ -n "${STAND_IN_CRLF:-}" ]; then sed 's/$/\r/'; else cat; fi > "$report"
    fi
    exit "$1"
}

[ "$kind" != silent ] || exit 0
if [ "$kind" = plain ]; then echo "a program without tests"; exit "${PLAIN_STATUS:-0}"; fi
echo "Running main() from gtest_main.cc"
if [ -n "$filter" ]; then
    IFS=: read -r -a cases <<< "$filter"
    case $kind in
        fails-again) for name in "${cases[@]}"; do case_ran "$name" failed "Failed again"; done; end 1 ;;
        rerun-crashes-at-exit) for name in "${cases[@]}"; do case_ran "$name" passed; done; end 5 ;;
        rerun-runs-nothing) end 0 ;;
        *) for name in "${cases[@]}"; do case_ran "$name" passed; done; end 0 ;;
    esac
fi

case_ran Good.Case passed
case $kind in
    pass) end 0 ;;
    crash-at-exit) end 5 ;;
    program-crash) case_ran Flaky.Case failed "Failed
Tarnwick.exe ended by a crash, exit code 0xC0000005."; end 1 ;;
esac
case_ran Flaky.Case failed "Failed
Value of: ready"
case $kind in
    crash-after-flake) echo "Crash.Case crashed: exception C0000005 at 0000000000401000."; exit 4 ;;
    odd-exit-after-flake) end 3 ;;
    miscounted) end 1 2 ;;
    parameterised)
        case_ran P/T.N/0 failed "Failed" ' value_param="1"'
        case_ran Ty/0.C failed "Failed" ' type_param="int"' ;;
    suite-set-up)
        case_ran SetUp.Case skipped "" "" ' failure_outside_cases="SetUp.cpp:7&#x0A;Failed&#x0A;no recording"' ;;
    environment) environment_failed ;;
esac
[ "$kind" != damaged-report ] || { (end 1); truncate -s 200 "$report"; exit 1; }
end 1
