#include "InputReadiness.h"

#include "TestSupport.h"

namespace testing_support {

namespace {

// The window's thread takes messages: it is not busy elsewhere, so input
// given now is taken in its turn. A window of this thread always is.
bool Responsive(HWND hWnd)
{
    if (GetWindowThreadProcessId(hWnd, nullptr) == GetCurrentThreadId())
        return true;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &result) != 0;
}

} // namespace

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
    // The window under the point is the control itself, a window inside it,
    // or its parent for a control that lets clicks through to it.
    const HWND hAt = WindowFromPoint(screen);
    if (hTarget && hAt != hTarget && !IsChild(hTarget, hAt) && !IsChild(hAt, hTarget))
        return "a click there reaches " + DescribeWindow(hAt) + ", not " + DescribeWindow(hTarget);
    const HWND hClicked = hTarget ? hTarget : hAt;
    const HWND hRoot = hAt ? GetAncestor(hAt, GA_ROOT) : nullptr;
    if (!hAt || !IsWindowVisible(hClicked) || !IsWindowVisible(hRoot))
        return DescribeWindow(hClicked) + " is not shown";
    if (!IsWindowEnabled(hClicked) || !IsWindowEnabled(hRoot))
        return DescribeWindow(hClicked) + " is disabled";
    if (!Responsive(hAt))
        return DescribeWindow(hClicked) + " does not answer";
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
    if (!Responsive(hFront))
        return "in front is " + DescribeWindow(hFront) + ", which does not answer";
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
