#include "classlib/windows/WindowPlacement.h"

#include "classlib/app/WinApp.h"
#include "classlib/windows/Wnd.h"

#include <algorithm>

namespace {

bool ShowsOnScreen(HWND hWnd)
{
    return hWnd && ::IsWindowVisible(hWnd) && !::IsIconic(hWnd);
}

HWND OwnerToPlaceOver(HWND hWnd)
{
    if (HWND hOwner = ::GetWindow(hWnd, GW_OWNER); ShowsOnScreen(hOwner))
        return hOwner;
    CWnd* pMain = AfxGetMainWnd();
    HWND hMain = pMain ? pMain->m_hWnd : nullptr;
    return hMain != hWnd && ShowsOnScreen(hMain) ? hMain : nullptr;
}

// The start of a span of that length centred on the middle of another span,
// moved into [low, high) as far as the span fits there.
int CentredInto(int middle, int length, int low, int high)
{
    return std::max(low, std::min(middle - length / 2, high - length));
}

} // namespace

void PlaceOverOwner(HWND hWnd)
{
    const HWND hOwner = OwnerToPlaceOver(hWnd);
    MONITORINFO monitor = {sizeof monitor};
    if (!::GetMonitorInfoA(::MonitorFromWindow(hOwner ? hOwner : hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    RECT around = work;
    if (hOwner)
        ::GetWindowRect(hOwner, &around);
    RECT window = {};
    ::GetWindowRect(hWnd, &window);
    const int x = CentredInto((around.left + around.right) / 2, window.right - window.left, work.left, work.right);
    const int y = CentredInto((around.top + around.bottom) / 2, window.bottom - window.top, work.top, work.bottom);
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
