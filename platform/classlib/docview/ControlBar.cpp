#include "classlib/docview/ControlBar.h"

#include "classlib/docview/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect rect;
    GetWindowRect(&rect);
    return bHorz ? CSize(32767, rect.Height()) : CSize(rect.Width(), 32767);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!IsWindowVisible())
        return 0;
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    CRect& free = *reinterpret_cast<CRect*>(&pLayout->rect);
    CRect bar = free;
    if (m_dwStyle & CBRS_ALIGN_TOP) {
        bar.bottom = bar.top + size.cy;
        free.top = bar.bottom;
    } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        bar.top = bar.bottom - size.cy;
        free.bottom = bar.top;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        bar.right = bar.left + size.cx;
        free.left = bar.right;
    } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
        bar.left = bar.right - size.cx;
        free.right = bar.left;
    } else {
        return 0; // a floating bar takes no room
    }
    pLayout->sizeTotal.cx += bHorz ? 0 : bar.Width();
    pLayout->sizeTotal.cy += bHorz ? bar.Height() : 0;
    if (pLayout->hDWP)
        pLayout->hDWP = ::DeferWindowPos(pLayout->hDWP, m_hWnd, nullptr, bar.left, bar.top, bar.Width(),
                                         bar.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    // The owner frame (through its active view and document) answers.
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = pOwner && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}
