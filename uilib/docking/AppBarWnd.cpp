#include "docking/AppBarWnd.h"

IMPLEMENT_DYNCREATE(CVaroAppBarWnd, CWnd)

CVaroAppBarWnd::CVaroAppBarWnd() = default;

CVaroAppBarWnd::~CVaroAppBarWnd() = default;

BOOL CVaroAppBarWnd::LoadState(const char*, int)
{
    return FALSE;
}

BOOL CVaroAppBarWnd::SaveState(const char*, int)
{
    return FALSE;
}

RECT CVaroAppBarWnd::GetBorderSizes() const
{
    return {};
}

RECT CVaroAppBarWnd::GetCaptionRect() const
{
    return {};
}

std::string CVaroAppBarWnd::GetCaptionText() const
{
    return "SideBar";
}

void CVaroAppBarWnd::OnDrawBorder(HDC) {}

void CVaroAppBarWnd::OnDrawCaption(HDC) {}

UINT CVaroAppBarWnd::HitTest(POINT, BOOL) const
{
    return HTNOWHERE;
}

RECT CVaroAppBarWnd::GetScreenRect() const
{
    return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void CVaroAppBarWnd::OnPosChanged() {}

void CVaroAppBarWnd::OnFullScreenApp(BOOL) {}

void CVaroAppBarWnd::OnStateChange(BOOL, BOOL) {}

BOOL CVaroAppBarWnd::SetSide(int)
{
    return FALSE;
}

BOOL CVaroAppBarWnd::SetAutoHide(BOOL)
{
    return FALSE;
}

void CVaroAppBarWnd::SetAlwaysOnTop(BOOL) {}

BOOL CVaroAppBarWnd::Float()
{
    return FALSE;
}

LRESULT CVaroAppBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::WindowProc(message, wParam, lParam);
}
