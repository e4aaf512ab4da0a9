// The Recording Console as a user reaches it in the running program: Sound >
// Record on a new, empty recording (the sample format chosen with OK), its
// state caption, and Timer Record armed for a length.
#pragma once

#include <windows.h>

#include <string>

#include "RunningProgram.h"

namespace scenario {

// Ctrl+R in the active empty recording, OK in "Choose Sample Format": the
// console, or null when it does not show in time.
HWND OpenRecordingConsole(const RunningProgram& program);
// The recording page inside the console.
HWND RecordingPageOf(HWND hConsole);
// True once the page's state caption reads the text.
bool WaitForRecordingState(HWND hPage, const std::string& state, DWORD timeoutMs);
// Timer Record: "Immediately", stop after the seconds, "Start Timer Record".
// True once the timer dialog has closed.
bool ArmTimerRecord(const RunningProgram& program, HWND hPage, int seconds);

} // namespace scenario
