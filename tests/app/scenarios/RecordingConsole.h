// The Recording Console as a user reaches it in the running program: Sound >
// Record on a new recording (44.1 kHz stereo), its state caption, and Timer
// Record armed for a length.
#pragma once

#include <windows.h>

#include <string>

#include "RunningProgram.h"

namespace scenario {

// The console's DC correction and phono de-emphasis switched off in the
// stored settings while the object lives, so that a take holds what came in.
class UnfilteredRecording
{
public:
    UnfilteredRecording();
    ~UnfilteredRecording();
    UnfilteredRecording(const UnfilteredRecording&) = delete;
    UnfilteredRecording& operator=(const UnfilteredRecording&) = delete;
};

// Ctrl+R in the active recording: the console, or null when it does not
// show in time.
HWND OpenRecordingConsole(const RunningProgram& program);
// The recording page inside the console.
HWND RecordingPageOf(HWND hConsole);
// True once the page's state caption reads the text.
bool WaitForRecordingState(HWND hPage, const std::string& state, DWORD timeoutMs);
// Timer Record: "Immediately", stop after the seconds, "Start Timer Record".
// True once the timer dialog has closed.
bool ArmTimerRecord(const RunningProgram& program, HWND hPage, int seconds);

// Closes the main window; the Cleaning Wizard that the program opened at
// start asks whether to lose its changes, answered with Yes. The program's
// exit code, or 99 when it did not end in time.
DWORD CloseAlongWithTheWizard(RunningProgram& program, HWND hMain);

} // namespace scenario
