#include "InputReadiness.h"

#include "TestSupport.h"

namespace testing_support {

std::string DescribeWindow(HWND hWnd)
{
    if (!hWnd)
        return "no window";
    char text[128] = {};
    char type[64] = {};
    GetWindowTextA(hWnd, text, sizeof text);
    GetClassNameA(hWnd, type, sizeof type);
    return "\"" + std::string(text) + "\" (" + type + ")";
}

std::string WhyClickNotTaken(POINT screen, HWND hTarget)
{
    // Another top-level window over the point takes the click. Inside the
    // window the system finds the control that takes it (the window at the
    // point may be a group box that lets clicks through to what it holds).
    const HWND hAt = WindowFromPoint(screen);
    const HWND hClicked = hTarget ? hTarget : hAt;
    const HWND hRoot = GetAncestor(hClicked, GA_ROOT);
    if (!hAt || GetAncestor(hAt, GA_ROOT) != hRoot)
        return "a click there reaches " + DescribeWindow(hAt) + ", not " + DescribeWindow(hClicked);
    if (!IsWindowVisible(hClicked) || !IsWindowVisible(hRoot))
        return DescribeWindow(hClicked) + " is not shown";
    if (!IsWindowEnabled(hClicked) || !IsWindowEnabled(hRoot))
        return DescribeWindow(hClicked) + " is disabled";
    return {};
}

std::string WhyKeysNotTaken(DWORD threadId)
{
    const HWND hFront = GetForegroundWindow();
    if (!hFront || hFront == GetDesktopWindow())
        return "no window is in front";
    if (threadId && GetWindowThreadProcessId(hFront, nullptr) != threadId)
        return "in front is " + DescribeWindow(hFront) + ", of another thread";
    if (!IsWindowVisible(hFront) || !IsWindowEnabled(hFront))
        return "in front is " + DescribeWindow(hFront) + ", hidden or disabled";
    return {};
}

void SendClick(POINT screen, DWORD pauseMs)
{
    // The pointer rests on the point before the button goes down, as a
    // hand's does: controls that track the pointer see it arrive first.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    Sleep(pauseMs);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN, screen);
    Sleep(pauseMs);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP, screen);
}

} // namespace testing_support
