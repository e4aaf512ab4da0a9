#include "WindowInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "classlib/windows/Wnd.h"

namespace testing_support {

void Pump(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    const auto timeLeft = [end] { return static_cast<LONG>(end - GetTickCount()) > 0; };
    // The queue is drained, but a window that keeps posting or invalidating
    // itself must not hold the test forever. Messages are counted, not
    // timed: one of them may run a modal loop for as long as it likes.
    constexpr int kMostMessagesPastTheEnd = 20000;
    int pastTheEnd = 0;
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOTOWNER) : nullptr;
            if (top && CWnd::WalkPreTranslateTree(top, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
            if (!timeLeft() && ++pastTheEnd > kMostMessagesPastTheEnd) {
                ADD_FAILURE() << "the message queue never empties: message " << message.message << " keeps coming";
                return;
            }
        }
        Sleep(5);
    } while (timeLeft());
}

void MoveMouse(POINT screen)
{
    SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, screen);
    Pump();
}

void MouseDown(POINT screen)
{
    MoveMouse(screen);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump();
}

void MouseUp()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump();
}

void DoubleClick(POINT screen)
{
    MoveMouse(screen);
    for (int click = 0; click < 2; ++click) {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
    }
    Pump();
}

void TurnWheel(int notches)
{
    INPUT wheel = {};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    SendInput(1, &wheel, sizeof wheel);
    Pump();
}

void PressChord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys)
        inputs.push_back(KeyInput(key));
    for (auto key = keys.end(); key != keys.begin();)
        inputs.push_back(KeyInput(*--key, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

void Type(const char* text)
{
    for (const char* c = text; *c; ++c) {
        const SHORT key = VkKeyScanA(*c);
        if (key & 0x100)
            PressChord({VK_SHIFT, static_cast<WORD>(key & 0xFF)});
        else
            PressChord({static_cast<WORD>(key & 0xFF)});
    }
}

} // namespace testing_support
