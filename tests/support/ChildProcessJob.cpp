// The processes a test program starts (the program under test and what it
// starts in turn, the tools a test calls) end with the test program, however
// it ends: at its end, stopped by the watchdog, crashed, or ended by CTest's
// limit. Left running, a program under test stays on the test display and in
// the Wine prefix that the next test program gets, where its windows take the
// focus and the clicks meant for that program's own windows.
#include <windows.h>

#include <cstdio>

namespace {

// Children join their parent's job. The job's only handle is this program's
// and is never closed by it: the system closes it once this process is gone,
// and then ends every process still in the job. Closed earlier, at exit, it
// would end this process too, with the job's exit code instead of its own.
HANDLE JoinJobThatEndsChildrenWithThisProgram()
{
    const HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !AssignProcessToJobObject(job, GetCurrentProcess())) {
        std::fprintf(stderr, "The processes this test program starts may outlive it: no job for them (error %lu).\n",
                     GetLastError());
        if (job)
            CloseHandle(job);
        return nullptr;
    }
    return job;
}

const HANDLE g_children = JoinJobThatEndsChildrenWithThisProgram();

} // namespace
