#include "panes/TaskPaneMiniFrameWnd.h"

#include "classlib/windows/WindowMessageMap.h"
#include "panes/TasksPane.h"

IMPLEMENT_DYNCREATE(CVaroTaskPaneMiniFrameWnd, CVaroMiniFrameWnd)

BEGIN_MESSAGE_MAP(CVaroTaskPaneMiniFrameWnd, CVaroMiniFrameWnd)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

namespace {

constexpr int navigationButtons[] = {VARO_HTTASKS_BACK, VARO_HTTASKS_FORWARD, VARO_HTCAPTIONMENU};

} // namespace

CVaroTasksPane* CVaroTaskPaneMiniFrameWnd::HostedPane() const
{
    return dynamic_cast<CVaroTasksPane*>(GetControlBar());
}

void CVaroTaskPaneMiniFrameWnd::SetCaptionButtons(DWORD flags)
{
    CVaroMiniFrameWnd::SetCaptionButtons(flags & ~VARO_CAPTION_BUTTON_MENU);
    for (int hitCode : navigationButtons) {
        CVaroCaptionButton* button = AddCaptionButton(hitCode);
        button->leftAlign = hitCode != VARO_HTCAPTIONMENU;
    }
    captionButtonFlags = flags | 0x70;
    UpdateTasksButtons();
    ArrangeCaptionButtons();
    if (m_hWnd)
        SendMessage(WM_NCPAINT);
}

void CVaroTaskPaneMiniFrameWnd::UpdateTasksButtons()
{
    CVaroTasksPane* pane = HostedPane();
    const BOOL hide = !pane || pane->GetPageCount() < 2 || pane->IsNavigationToolbarEnabled();
    for (int hitCode : navigationButtons)
        if (CVaroCaptionButton* button = FindCaptionButton(hitCode))
            button->hidden = hide;
    if (!pane)
        return;
    if (CVaroCaptionButton* back = FindCaptionButton(VARO_HTTASKS_BACK))
        back->enabled = pane->GetHistoryPosition() > 0;
    if (CVaroCaptionButton* forward = FindCaptionButton(VARO_HTTASKS_FORWARD))
        forward->enabled = pane->GetHistoryPosition() < static_cast<int>(pane->GetHistory().size()) - 1;
}

void CVaroTaskPaneMiniFrameWnd::OnNcPaint()
{
    UpdateTasksButtons();
    ArrangeCaptionButtons();
    CVaroMiniFrameWnd::OnNcPaint();
}

void CVaroTaskPaneMiniFrameWnd::ShowCaptionMenu(int hitCode)
{
    CVaroTasksPane* pane = HostedPane();
    if (!pane) {
        CVaroMiniFrameWnd::ShowCaptionMenu(hitCode);
        return;
    }
    if (hitCode == VARO_HTTASKS_BACK) {
        pane->GoBack();
    } else if (hitCode == VARO_HTTASKS_FORWARD) {
        pane->GoForward();
    } else if (hitCode == VARO_HTCAPTIONMENU) {
        menuOpen = TRUE;
        pane->ShowPageMenu(FindCaptionButton(hitCode), this);
        menuOpen = FALSE;
    }
}
