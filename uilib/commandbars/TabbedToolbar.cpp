#include "commandbars/TabbedToolbar.h"

#include "frames/TabWnd.h"

IMPLEMENT_DYNCREATE(CVaroTabbedToolbar, CVaroToolBar)

CVaroTabbedToolbar::CVaroTabbedToolbar() = default;

CVaroTabbedToolbar::~CVaroTabbedToolbar() = default;

BOOL CVaroTabbedToolbar::Create(CWnd*, DWORD, UINT, DWORD)
{
    return FALSE;
}

BOOL CVaroTabbedToolbar::AddTab(CVaroToolBar*, BOOL, BOOL, BOOL)
{
    return tabWnd != nullptr;
}

void CVaroTabbedToolbar::OnSizeChanged()
{
    CVaroToolBar::OnSizeChanged();
}

SIZE CVaroTabbedToolbar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    return CVaroToolBar::CalcFixedLayout(stretch, horizontal);
}

LRESULT CVaroTabbedToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVaroToolBar::WindowProc(message, wParam, lParam);
}
