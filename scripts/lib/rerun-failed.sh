# run_failed_again LABEL COMMAND...: runs a test program; the cases that
# failed run once more on their own. On a loaded machine a window can come
# later than a test's waits allow, and the second run tells that apart from a
# fault, which fails both times. The first run's failures stay in the output.
#
# Only a failure that GoogleTest names in its closing summary is run again. A
# program that ended without that summary (a crash, the watchdog ending a hung
# case, an exit in the middle) fails whatever a rerun would give, and so does
# a failing exit whose summary names no case or not as many as it counts. A
# program that prints no GoogleTest output at all (a bench's smoke run) is
# judged by its exit code.
#
# Each case that passed only when run again is appended as "LABEL: CASE" to
# the file TARNWICK_RERUN_RECORD names, when set, so that the whole run can
# list its flakes at the end.
run_failed_again() {
    local label=$1 output status=0 verdict failed count
    shift
    output=$(mktemp)
    "$@" > "$output" 2>&1 || status=$?
    cat "$output"
    verdict=$(gtest_failed_cases "$output" "$status")
    rm -f "$output"
    case $verdict in
        passed) return 0 ;;
        failed:*) failed=${verdict#failed:} ;;
        *) echo "=== $label: $verdict; not run again"; return "$(( status == 0 ? 1 : status ))" ;;
    esac

    count=$(tr : '\n' <<< "$failed" | wc -l)
    echo "=== $label: failed cases run again on their own: $failed"
    output=$(mktemp)
    status=0
    env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "$@" --gtest_filter="$failed" > "$output" 2>&1 || status=$?
    cat "$output"
    verdict=$(gtest_passed_count "$output")
    rm -f "$output"
    if [ "$status" -ne 0 ] || [ "$verdict" != "$count" ]; then
        echo "=== $label: the cases failed again (or did not all run: $verdict of $count passed)"
        return "$(( status == 0 ? 1 : status ))"
    fi
    if [ -n "${TARNWICK_RERUN_RECORD:-}" ]; then
        tr : '\n' <<< "$failed" | sed "s/^/$label: /" >> "$TARNWICK_RERUN_RECORD"
    fi
    echo "=== $label: passed when run again: $failed"
}

# gtest_failed_cases OUTPUT STATUS: "passed" when the program passed whole,
# "failed:A:B" naming every failed case when the program's summary counts
# as many failures as it named (a parameterised or typed case by its full
# name, without its ", where ..."), or what else went wrong. The cases are
# named on their own result lines, and again below the summary unless the
# program was run with --gtest_brief. A Windows program's lines end in CR LF.
gtest_failed_cases() {
    awk -v status="$2" '
        { sub(/\r$/, "") }
        /^Running main\(\) from |^\[==========\] |^\[ RUN      \] |^\[  FAILED  \] / { gtest = 1 }
        /^\[==========\] [0-9]+ tests? from .* ran\./ { summary = 1; split($0, words, " "); ran = words[2]; next }
        summary && /^\[  PASSED  \] [0-9]+ tests?\./ { split($0, words, " "); passed = words[4]; next }
        summary && /^\[  SKIPPED \] [0-9]+ tests?[,.]/ { split($0, words, " "); skipped = words[4]; next }
        /^\[  FAILED  \] [^ ,]+(, where .*)? \([0-9]+ ms\)$/ || (summary && /^\[  FAILED  \] [^ ,]+(, where .*)?$/) {
            name = $4; sub(/,$/, "", name)
            if (!(name in named)) { named[name] = 1; names = names (names == "" ? "" : ":") name; found++ }
        }
        END {
            if (!gtest) { print (status == 0 ? "passed" : "exit code " status " without test output"); exit }
            if (!summary) { print "ended without its summary (a crash or a hang), exit code " status; exit }
            failed = ran - passed - skipped
            if (status == 0 && failed == 0 && found == 0) { print "passed"; exit }
            if (found == 0) { print "exit code " status " though no failed case is named"; exit }
            if (status != 1) { print "exit code " status " after its summary"; exit }
            if (found != failed) { print "its summary counts " failed " failed cases but " found " are named"; exit }
            print "failed:" names
        }' "$1"
}

# gtest_passed_count OUTPUT: the number of cases a complete run passed
# (nothing when the run has no summary).
gtest_passed_count() {
    awk '
        { sub(/\r$/, "") }
        /^\[==========\] [0-9]+ tests? from .* ran\./ { summary = 1; next }
        summary && /^\[  PASSED  \] [0-9]+ tests?\./ { split($0, words, " "); print words[4]; exit }
    ' "$1"
}
