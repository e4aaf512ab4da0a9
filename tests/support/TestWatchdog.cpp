// Stops a test program whose case hangs (a modal loop nobody closes, a wait
// for a message that never comes) long before CTest's limit for the whole
// program, and says which case it was and which windows were showing: a
// hung case then costs a few minutes of a CI run, not ten, and its report
// names it. A case that crashes is named too, and the program ends at once
// instead of waiting on a debugger.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A hang, not a slow case: the longest cases (a wizard restoring and saving
// a recording three times, a layout across two restarts) came near three
// minutes on a heavily loaded machine of ours, where they were stopped as
// hung. Below CTest's limit for a program, so that a hung case is named.
constexpr auto kCaseLimit = std::chrono::minutes(6);

// The running case's name for the crash report, which may not take locks.
char g_runningCase[512] = "";

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    std::fprintf(stderr, "%s crashed: exception %08lX at %p.\n", g_runningCase[0] ? g_runningCase : "The program",
                 static_cast<unsigned long>(record.ExceptionCode), record.ExceptionAddress);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 4);
    return EXCEPTION_EXECUTE_HANDLER;
}

BOOL CALLBACK PrintProcessWindow(HWND window, LPARAM)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (!IsWindowVisible(window))
        return TRUE;
    char title[256] = {};
    char windowClass[128] = {};
    GetWindowTextA(window, title, sizeof title);
    GetClassNameA(window, windowClass, sizeof windowClass);
    std::fprintf(stderr, "  showing: \"%s\" (%s) of %s\n", title, windowClass,
                 process == GetCurrentProcessId() ? "this program" : ("process " + std::to_string(process)).c_str());
    return TRUE;
}

class CaseWatchdog : public testing::EmptyTestEventListener {
public:
    CaseWatchdog() : m_thread([this] { Watch(); }) { SetUnhandledExceptionFilter(ReportCrash); }

    ~CaseWatchdog() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void OnTestStart(const testing::TestInfo& info) override
    {
        std::lock_guard lock(m_mutex);
        m_case = std::string(info.test_suite_name()) + "." + info.name();
        std::snprintf(g_runningCase, sizeof g_runningCase, "%s", m_case.c_str());
        m_deadline = std::chrono::steady_clock::now() + kCaseLimit;
        ++m_generation;
        m_changed.notify_all();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        std::fflush(stdout);
        std::lock_guard lock(m_mutex);
        m_case.clear();
        ++m_generation;
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_case.empty()) {
                m_changed.wait(lock);
                continue;
            }
            const unsigned generation = m_generation;
            if (m_changed.wait_until(lock, m_deadline, [&] { return m_stopping || m_generation != generation; }))
                continue;
            StopHungCase();
        }
    }

    void StopHungCase()
    {
        std::fflush(stdout);
        std::fprintf(stderr, "%s still runs after %lld s: stopping the program.\n", m_case.c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kCaseLimit).count()));
        EnumWindows(PrintProcessWindow, 0);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_case;
    std::chrono::steady_clock::time_point m_deadline;
    unsigned m_generation = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

// gtest_main runs the cases; the listener joins before it starts them.
const bool kWatchdogInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CaseWatchdog);
    return true;
}();

} // namespace
