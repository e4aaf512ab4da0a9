#pragma once
// The press of a button by mouse (down and up inside) or keyboard (Space,
// Enter), shared by the engine's button controls.
#include <windows.h>

class CButtonPress
{
public:
    // Follows one message; true when it completes a click. Sets handled for
    // the messages it takes.
    bool Follow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    bool Pressed() const { return m_pressed; }
    bool Hot() const { return m_hot; }

private:
    bool m_pressed = false;
    bool m_hot = false;
};
