#!/usr/bin/env python3
"""Judges a run of a GoogleTest program by the XML report the program wrote
(--gtest_output=xml:FILE) and its exit code, for scripts/lib/rerun-failed.sh.

  gtest-report.py first REPORT STATUS
      "passed" when the program passed whole; "failed:A:B" naming every
      failed case when those cases alone failed and each may run again;
      otherwise why the program fails whatever a rerun would give.
  gtest-report.py rerun REPORT STATUS CASES
      "passed" when every case of CASES (full names joined by ":"), run
      again on its own, passed; otherwise what went wrong.

A program writes its report as its cases end: one that crashed, was stopped
as hung or exited in the middle wrote none (or part of one). GoogleTest 1.12
lists a global environment's failure as an extra suite, NonTestSuiteFailure,
and leaves a suite's own set-up or tear-down failure out, so the test
programs record that one as the suite's failure_outside_cases attribute
(tests/support/SuiteFailureReport.cpp). A case whose failure says that a
program "ended by a crash" is never run again: the crash is the fault, and a
rerun that passes would hide it.
"""
import sys
import xml.etree.ElementTree as ElementTree

CRASH_WORDS = "ended by a crash"


def one_line(message):
    """A failure's message on one line, without the file and line it begins
    with and the word "Failed" that an explicit failure adds."""
    lines = [line.strip() for line in message.splitlines()[1:] if line.strip()]
    if lines[1:] and lines[0] == "Failed":
        del lines[0]
    return " ".join(lines).rstrip(".")


class Report:
    """What a report says: the cases that failed, passed or said that a
    program crashed, and the failures outside any case."""

    def __init__(self, path):
        root = ElementTree.parse(path).getroot()
        if root.tag != "testsuites":
            raise ValueError("not a GoogleTest report")
        self.counted_failures = int(root.get("failures", "0"))
        self.failed = []
        self.passed = []
        self.crashes = []
        self.outside = []
        for suite in root.iter("testsuite"):
            self.read_suite(suite)

    def read_suite(self, suite):
        name = suite.get("name", "")
        if name == "NonTestSuiteFailure":
            self.outside += [one_line(f.get("message", "")) for f in suite.iter("failure")]
            return
        if suite.get("failure_outside_cases") is not None:
            self.outside.append(name + ": " + one_line(suite.get("failure_outside_cases")))
        for case in suite.iter("testcase"):
            self.read_case(case)

    def read_case(self, case):
        name = case.get("classname", "") + "." + case.get("name", "")
        messages = [one_line(f.get("message", "")) for f in case.iter("failure")]
        if messages:
            self.failed.append(name)
            self.crashes += [name + ": " + m for m in messages if CRASH_WORDS in m]
        elif case.get("status") == "run" and case.get("result") == "completed":
            self.passed.append(name)

    def unexplained(self):
        """What fails the program whatever a rerun gives, or None."""
        if self.outside:
            return "a failure outside its cases (" + "; ".join(self.outside) + ")"
        if self.crashes:
            return "; ".join(self.crashes)
        return None


def judge_first(report, status):
    why = report.unexplained()
    if why:
        return why
    if report.counted_failures != len(report.failed):
        return "its report counts %d failed cases but names %d" % (report.counted_failures, len(report.failed))
    if not report.failed:
        return "passed" if status == 0 else "exit code %d though its report names no failed case" % status
    if status != 1:
        return "exit code %d after its report named its failed cases" % status
    return "failed:" + ":".join(report.failed)


def judge_rerun(report, status, cases):
    why = report.unexplained()
    if why:
        return why
    wanted = cases.split(":")
    if report.failed or sorted(report.passed) != sorted(wanted):
        return "%d of the %d cases passed" % (len(set(report.passed) & set(wanted)), len(wanted))
    if status != 0:
        return "exit code %d though the cases passed" % status
    return "passed"


def main(mode, path, status, cases=None):
    status = int(status)
    try:
        report = Report(path)
    except (OSError, ValueError, ElementTree.ParseError):
        return "ended without its report (a crash, a hang or an exit before its end), exit code %d" % status
    return judge_first(report, status) if mode == "first" else judge_rerun(report, status, cases)


if __name__ == "__main__":
    print(main(*sys.argv[1:]))
