#pragma once
// The estimate of a running task's remaining time that the recording
// window's status bar shows: "1 minute and 5 seconds remaining".
#include <windows.h>

#include "classlib/core/String.h"

struct CTimeWords
{
    CString minute, minutes, second, seconds, andWord, remaining, notAvailable;

    // The words from the program's string table.
    static CTimeWords Load();
};

// elapsedMs since the task started, progress from 0 to 1.
CString FormatTimeRemaining(DWORD elapsedMs, float progress, const CTimeWords& words);
