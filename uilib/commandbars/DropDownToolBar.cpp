#include "commandbars/DropDownToolBar.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/DropDownFrame.h"
#include "commandbars/DropDownToolbarButton.h"
#include "commandbars/MouseLeave.h"

IMPLEMENT_DYNCREATE(CVaroDropDownToolBar, CVaroToolBar)

BEGIN_MESSAGE_MAP(CVaroDropDownToolBar, CVaroToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CVaroDropDownFrame* CVaroDropDownToolBar::GetDropDownFrame() const
{
    return m_hWnd ? dynamic_cast<CVaroDropDownFrame*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

void CVaroDropDownToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL disableIfNoHandler)
{
    if (auto* target = dynamic_cast<CFrameWnd*>(GetCommandTarget()))
        CVaroToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

void CVaroDropDownToolBar::OnMouseMove(UINT, CPoint point)
{
    if (point.x == lastMousePoint.x && point.y == lastMousePoint.y)
        return;
    lastMousePoint = point;
    int hot = HitTest(point);
    if (CVaroToolbarButton* button = GetButton(hot);
        !button || button->IsSeparator() || (button->IsDisabled() && !HighlightDisabledItems()))
        hot = -1;
    if (!trackingMouseLeave) {
        const TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        trackingMouseLeave = TrackMouseLeave(track);
    }
    if (hot == hotIndex)
        return;
    if (CVaroToolbarButton* old = GetButton(hotIndex)) {
        old->style &= ~VARO_TBBS_PRESSED;
        InvalidateButton(hotIndex);
    }
    if (CVaroToolbarButton* now = GetButton(hot)) {
        now->style |= VARO_TBBS_PRESSED;
        InvalidateButton(hot);
        ShowCommandMessageString(now->id);
    } else {
        ShowCommandMessageString(static_cast<UINT>(-1));
    }
    hotIndex = hot;
    SetHotButton(hot);
}

void CVaroDropDownToolBar::OnLButtonUp(UINT flags, CPoint point)
{
    RECT client;
    GetClientRect(&client);
    if (!IsCustomizeMode()) {
        if (!PtInRect(&client, point)) {
            if (CVaroDropDownFrame* frame = GetDropDownFrame())
                frame->PostMessage(WM_CLOSE);
            return;
        }
        pressedIndex = hotIndex;
        if (CVaroToolbarButton* pressed = GetButton(pressedIndex))
            pressed->style &= ~VARO_TBBS_PRESSED;
    }
    CVaroToolBar::OnLButtonUp(flags, point);
}

BOOL CVaroDropDownToolBar::ActivateMenuItem(CVaroToolbarButton* item)
{
    if (item->IsDisabled() || item->id == 0 || item->id == static_cast<UINT>(-1))
        return FALSE;
    CVaroDropDownFrame* frame = GetDropDownFrame();
    if (frame && frame->parentButton)
        frame->parentButton->SetDefaultCommand(item->id);
    if (CWnd* owner = GetOwner())
        owner->PostMessage(WM_COMMAND, item->id);
    // Closed once the release is done: the frame holds this toolbar.
    if (frame)
        frame->PostMessage(WM_CLOSE);
    return TRUE;
}
