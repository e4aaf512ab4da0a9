// Puts a failure of a suite's own set-up or tear-down (SetUpTestSuite,
// TearDownTestSuite) into the program's XML report, as the suite's
// failure_outside_cases attribute. GoogleTest 1.12 leaves such a failure out
// of the report: the suite's cases show as skipped or passed, and the test
// runner (scripts/lib/rerun-failed.sh), which judges a program by its report,
// would run a failed case of another suite again and pass the program.
#include <gtest/gtest.h>

#include <string>

namespace {

class SuiteFailureReport : public testing::EmptyTestEventListener {
public:
    // Called while the suite is still the running one, so the property is
    // the suite's; the report is written after the last suite has ended.
    void OnTestSuiteEnd(const testing::TestSuite& suite) override
    {
        const testing::TestResult& result = suite.ad_hoc_test_result();
        if (!result.Failed())
            return;
        std::string failures;
        for (int i = 0; i < result.total_part_count(); ++i) {
            const testing::TestPartResult& part = result.GetTestPartResult(i);
            if (part.failed())
                failures += (failures.empty() ? "" : "\n") + std::string(part.file_name() ? part.file_name() : "") +
                            ":" + std::to_string(part.line_number()) + "\n" + part.message();
        }
        testing::Test::RecordProperty("failure_outside_cases", failures);
    }
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SuiteFailureReport);
    return true;
}();

} // namespace
