// A real GoogleTest program for the test runner's own test: its report is
// what GoogleTest writes under Wine, with the project's test listeners.
// STAND_IN_KIND says what fails besides Flaky.Case: "suite-set-up" or
// "suite-tear-down" (the suite Suite's own), "environment" (a global
// environment's set-up), or nothing. Flaky.Case fails on its first run only:
// that run makes the file PROBE_MARKER names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Fails(const char* kind)
{
    const char* given = std::getenv("STAND_IN_KIND");
    return given && std::string(given) == kind;
}

class Environment : public testing::Environment {
public:
    void SetUp() override
    {
        if (Fails("environment"))
            ADD_FAILURE() << "the environment's set-up failed";
    }
};

testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new Environment);

class Suite : public testing::Test {
public:
    static void SetUpTestSuite()
    {
        if (Fails("suite-set-up"))
            ADD_FAILURE() << "the suite's set-up failed";
    }
    static void TearDownTestSuite()
    {
        if (Fails("suite-tear-down"))
            ADD_FAILURE() << "the suite's tear-down failed";
    }
};

TEST_F(Suite, Case) {}

TEST(Flaky, Case)
{
    const char* marker = std::getenv("PROBE_MARKER");
    ASSERT_NE(marker, nullptr);
    if (std::FILE* file = std::fopen(marker, "r")) {
        std::fclose(file);
        return;
    }
    std::FILE* file = std::fopen(marker, "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ADD_FAILURE() << "the first run fails";
}

} // namespace
