// A real GoogleTest program for the test runner's own test: its report is
// what GoogleTest writes under Wine, with the project's test listeners.
// STAND_IN_KIND says what fails besides Flaky.Case: "suite-set-up" or
// "suite-tear-down" (the suite Suite's own), "environment" (a global
// environment's set-up), or nothing. Flaky.Case fails on its first run only:
// that run makes the file PROBE_MARKER names.
// With STAND_IN_KIND "crash-leaving-child", Flaky.Case starts a copy of this
// program that beats (appends to the file PROBE_HEARTBEAT names, every 50 ms,
// for a minute) and then crashes: the copy must end with it.
#include <gtest/gtest.h>
#include <windows.h>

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

// The copy started by a crashing case beats until it is ended, or a minute.
const bool kBeating = [] {
    const char* heartbeat = std::getenv("PROBE_BEATING");
    if (!heartbeat)
        return false;
    for (int beat = 0; beat < 1200; ++beat) {
        if (std::FILE* file = std::fopen(heartbeat, "a")) {
            std::fputc('.', file);
            std::fclose(file);
        }
        Sleep(50);
    }
    std::exit(0);
}();

void CrashLeavingABeatingChild()
{
    const char* heartbeat = std::getenv("PROBE_HEARTBEAT");
    ASSERT_NE(heartbeat, nullptr);
    ASSERT_TRUE(SetEnvironmentVariableA("PROBE_BEATING", heartbeat));
    char self[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION child = {};
    ASSERT_TRUE(CreateProcessA(self, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    while (GetFileAttributesA(heartbeat) == INVALID_FILE_ATTRIBUTES)
        Sleep(20);
    *static_cast<volatile int*>(nullptr) = 0;
}

TEST(Flaky, Case)
{
    if (Fails("crash-leaving-child"))
        CrashLeavingABeatingChild();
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
