#include "UndoMenu.h"

#include "classlib/windows/WindowMessageMap.h"
#include "classlib/docview/ControlBar.h"
#include "commandbars/ToolBar.h"

IMPLEMENT_DYNCREATE(CUndoMenu, CVaroPopupMenu)

BEGIN_MESSAGE_MAP(CUndoMenu, CVaroPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
constexpr UINT kBarId = 1;
// The style of the library's popup menu bars, with tooltips shown as the mouse passes.
constexpr DWORD kBarStyle = WS_CHILD | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM | VARO_CBRS_HIDE_INPLACE |
                            VARO_CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY;
} // namespace

// The popup's own window creation without its menu bar: the step bar takes
// its place. Activation and layout follow as for every popup.
int CUndoMenu::OnCreate(LPCREATESTRUCTA pCreate)
{
    if (CWnd::OnCreate(pCreate) == -1)
        return -1;
    DWORD dwStyle = kBarStyle;
    if (ResolvedAnimation() == NoAnimation || CVaroToolBar::IsCustomizeMode())
        dwStyle |= WS_VISIBLE;
    if (!m_bar.Create(this, dwStyle, kBarId))
        return -1;
    m_bar.SetOwner(GetParent());
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_TOOLTIPS);
    return 0;
}
