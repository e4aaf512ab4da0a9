#pragma once
// Real mouse and keyboard input for the tests of windows built on the class
// library, and a message loop that hands each message to its frame's
// PreTranslateMessage chain first, as the program's own loop does.
#include <windows.h>

#include <initializer_list>

namespace testing_support {

// Runs the message loop for at least the given time.
void Pump(DWORD milliseconds = 60);
// Runs the message loop until the condition holds (what the mouse or keys
// did arrives late on a loaded machine); false once the time is out.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs = 3000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Pump(20);
    }
    return true;
}
void MoveMouse(POINT screen);
void MouseDown(POINT screen);
void MouseUp();
// Two clicks at the point, sent at once so that however slowly a loaded
// machine hands them over they fall within the double-click time.
void DoubleClick(POINT screen);
// Turns the wheel by whole notches: positive away from the user, negative towards.
void TurnWheel(int notches);
// Keys pressed together, as a chord (Ctrl, then K), released in reverse.
void PressChord(std::initializer_list<WORD> keys);
// Types the characters one key press each, with Shift where the layout needs it.
void Type(const char* text);

} // namespace testing_support
