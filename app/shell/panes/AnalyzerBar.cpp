#include "AnalyzerBar.h"

#include <algorithm>

#include "classlib/gdi/DC.h"

IMPLEMENT_DYNAMIC(CAnalyzerBar, CVaroDockingControlBar)

BEGIN_MESSAGE_MAP(CAnalyzerBar, CVaroDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAnalyzerBar::~CAnalyzerBar()
{
    m_pAnalyzer.Release();
    if (m_control.m_hWnd)
        m_control.DestroyWindow();
}

int CAnalyzerBar::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CVaroDockingControlBar::OnCreate(lpcs) == -1)
        return -1;

    // A pane whose control cannot be made stays an empty pane.
    m_control.m_clsid = m_clsidControl;
    if (!m_control.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, IDC_ANALYZER))
        return 0;
    IUnknown* pUnknown = m_control.GetControlUnknown();
    if (!pUnknown || FAILED(pUnknown->QueryInterface(IID_IAnalyzer, reinterpret_cast<void**>(&m_pAnalyzer.p))))
        return 0;

    long nWidth = 0;
    long nHeight = 0;
    if (SUCCEEDED(m_pAnalyzer->GetPreferredSize(&nWidth, &nHeight)))
        m_preferred = {nWidth, nHeight};
    return 0;
}

// The caption comes and goes as the pane docks and floats, so the minimum
// follows it rather than the caption the pane had when it was made.
SIZE CAnalyzerBar::GetMinSize() const
{
    return {m_preferred.cx, m_preferred.cy + GetCaptionHeight()};
}

void CAnalyzerBar::OnSize(UINT nType, int cx, int cy)
{
    CVaroDockingControlBar::OnSize(nType, cx, cy);
    if (!m_control.m_hWnd)
        return;
    // Below its preferred size the control keeps that size and the pane clips it.
    const int nWidth = std::max<int>(cx, m_preferred.cx);
    const int nHeight = std::max<int>(cy, m_preferred.cy);
    m_control.SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_control.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL CAnalyzerBar::OnEraseBkgnd(CDC*)
{
    // The control covers the pane.
    return TRUE;
}
