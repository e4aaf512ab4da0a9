#include "StartupTimes.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// FILETIME counts 100 ns from 1601; the bench counts seconds from 1970.
double UnixSeconds(const FILETIME& time)
{
    const ULONGLONG ticks = (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return double(ticks - 116444736000000000ULL) / 1e7;
}

void Note(const FILETIME& time, const char* pszMoment)
{
    const char* pszFile = std::getenv("TARNWICK_STARTUP_TIMES");
    if (!pszFile || !*pszFile)
        return;
    if (FILE* file = std::fopen(pszFile, "a")) {
        std::fprintf(file, "%.3f %s\n", UnixSeconds(time), pszMoment);
        std::fclose(file);
    }
}

} // namespace

void NoteProcessCreated()
{
    FILETIME created = {}, exited = {}, kernel = {}, user = {};
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        Note(created, "process created");
}

void NoteStartupMoment(const char* pszMoment)
{
    FILETIME now = {};
    GetSystemTimePreciseAsFileTime(&now);
    Note(now, pszMoment);
}
