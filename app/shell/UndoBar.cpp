#include "UndoBar.h"

#include <algorithm>

#include "MainFrameResource.h"
#include "RecordingServices.h"
#include "UndoButton.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/windows/WindowMessageMap.h"
#include "commandbars/PopupMenu.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNCREATE(CUndoBar, CVaroPopupMenuBar)

BEGIN_MESSAGE_MAP(CUndoBar, CVaroPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr UINT kListId = 1;
const COLORREF kBackground = RGB(232, 236, 242);
} // namespace

CUndoBar::CUndoBar() : m_list(*this) {}

int CUndoBar::OnCreate(LPCREATESTRUCTA pCreate)
{
    if (CVaroPopupMenuBar::OnCreate(pCreate) == -1)
        return -1;
    {
        CClientDC dc(this);
        SelectedObject font(dc.GetSafeHdc(), uiGlobals.fontRegular.Get());
        TEXTMETRICA metrics = {};
        ::GetTextMetricsA(dc.GetSafeHdc(), &metrics);
        m_nLabelHeight = metrics.tmHeight + 2;
    }
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_MULTIPLESEL | LBS_NOTIFY,
                       CRect(0, 0, 0, 0), this, kListId))
        return -1;
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(uiGlobals.fontRegular.Get()));
    return 0;
}

void CUndoBar::OnSize(UINT nType, int cx, int cy)
{
    CVaroPopupMenuBar::OnSize(nType, cx, cy);
    RECT client;
    GetClientRect(&client);
    m_labelRect = {client.left, client.bottom - m_nLabelHeight, client.right, client.bottom};
    if (m_list.m_hWnd)
        m_list.MoveWindow(client.left, client.top, client.right - client.left,
                          client.bottom - m_nLabelHeight - client.top, TRUE);
}

void CUndoBar::OnFillBackground(HDC hDC)
{
    RECT client;
    GetClientRect(&client);
    const BrushHandle background(::CreateSolidBrush(kBackground));
    ::FillRect(hDC, &client, background.Get());
    SelectedObject font(hDC, uiGlobals.fontRegular.Get());
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, ::GetSysColor(COLOR_BTNTEXT));
    RECT label = m_labelRect;
    ::InflateRect(&label, -1, -1);
    ::DrawTextA(hDC, m_strLabel.GetString(), m_strLabel.GetLength(), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

CUndoButton* CUndoBar::OwningButton() const
{
    CVaroPopupMenu* pPopup = GetPopupMenu();
    return pPopup ? dynamic_cast<CUndoButton*>(pPopup->parentButton) : nullptr;
}

void CUndoBar::FillList()
{
    CUndoButton* pButton = OwningButton();
    if (!pButton || !m_list.m_hWnd)
        return;
    for (POSITION pos = pButton->m_stepNames.GetHeadPosition(); pos;)
        m_list.AddString(pButton->m_stepNames.GetNext(pos));
}

void CUndoBar::ShowStepCount(int nSteps)
{
    const CUndoButton* pButton = OwningButton();
    CString strFormat;
    strFormat.LoadString(pButton && pButton->m_bRedo ? IDS_REDO_ACTIONS : IDS_UNDO_ACTIONS);
    m_strLabel.Format(strFormat, nSteps);
    ::InvalidateRect(m_hWnd, &m_labelRect, TRUE);
    UpdateWindow();
}

void CUndoBar::Execute()
{
    CUndoButton* pButton = OwningButton();
    CVaroPopupMenu* pPopup = GetPopupMenu();
    if (CRecordingServices* pServices = CRecordingServices::Get())
        pServices->m_nUndoStepCount = std::max(1, m_list.GetSelCount());
    // The bar's owner is the window the popup belongs to (the frame).
    CWnd* pTarget = GetOwner();
    if (pButton && pTarget)
        pTarget->PostMessage(WM_COMMAND, pButton->id, 0);
    if (pPopup)
        pPopup->CloseMenu(FALSE);
}
