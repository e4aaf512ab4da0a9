# run_failed_again LABEL COMMAND...: runs a test program; the cases that
# failed run once more on their own. On a loaded machine a window can come
# later than a test's waits allow, and the second run tells that apart from a
# fault, which fails both times. The first run's failures stay in the output.
# Needs common.sh (winepath_of).
#
# A program given --gtest_ options is a GoogleTest program, judged by the XML
# report it writes and its exit code (scripts/lib/gtest-report.py), never by
# its text. Only its failed cases run again, and only when they are all that
# failed: a program that wrote no report (a crash, the watchdog ending a hung
# case, an exit in the middle, no GoogleTest at all), a failure outside the
# cases (a suite's set-up or tear-down, a global environment), a case that
# says a program it drove ended by a crash, or an exit code the report does
# not explain fails whatever a rerun would give. The command is a Windows
# program under Wine, so the report's path is handed over as Wine names it.
# A program without --gtest_ options (a bench's smoke run) is judged by its
# exit code.
#
# Each case that passed only when run again is appended as "LABEL: CASE" to
# the file TARNWICK_RERUN_RECORD names, when set, so that the whole run can
# list its flakes at the end.
run_failed_again() {
    local label=$1 reports status=0
    shift
    gtest_program "$@" || { "$@"; return; }
    reports=$(mktemp -d) || return
    run_and_judge "$label" "$reports" "$@" || status=$?
    rm -rf "$reports"
    return "$status"
}

gtest_program() {
    local argument
    for argument in "$@"; do
        [[ $argument != --gtest_* ]] || return 0
    done
    return 1
}

# run_and_judge LABEL REPORTS COMMAND...: run_failed_again's runs, their
# reports written into the folder REPORTS.
run_and_judge() {
    local label=$1 reports=$2 status=0 verdict failed
    shift 2
    "$@" --gtest_output="xml:$(winepath_of "$reports/first.xml")" || status=$?
    verdict=$(judge_gtest_report first "$reports/first.xml" "$status")
    case $verdict in
        passed) return 0 ;;
        failed:*) failed=${verdict#failed:} ;;
        *) echo "=== $label: $verdict; not run again"; return "$(( status == 0 ? 1 : status ))" ;;
    esac

    echo "=== $label: failed cases run again on their own: $failed"
    status=0
    env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "$@" --gtest_filter="$failed" \
        --gtest_output="xml:$(winepath_of "$reports/again.xml")" || status=$?
    verdict=$(judge_gtest_report rerun "$reports/again.xml" "$status" "$failed")
    if [ "$verdict" != passed ]; then
        echo "=== $label: run again, $verdict"
        return "$(( status == 0 ? 1 : status ))"
    fi
    if [ -n "${TARNWICK_RERUN_RECORD:-}" ]; then
        tr : '\n' <<< "$failed" | sed "s/^/$label: /" >> "$TARNWICK_RERUN_RECORD"
    fi
    echo "=== $label: passed when run again: $failed"
}

rerun_failed_dir=$(dirname "${BASH_SOURCE[0]}")
judge_gtest_report() { /usr/bin/python3 "$rerun_failed_dir/gtest-report.py" "$@"; }
