#include "classlib/ole/OleIPFrameWnd.h"

#include "classlib/ole/OleCntrFrameWnd.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)

COleIPFrameWnd::~COleIPFrameWnd()
{
    delete m_pMainFrame;
    delete m_pDocFrame;
}

BOOL COleIPFrameWnd::BeginInPlace(HWND hWndContainerFrame, HWND hWndContainerDoc)
{
    const auto wrap = [this](HWND window) -> COleCntrFrameWnd* {
        if (!window)
            return nullptr;
        auto* wrapper = new COleCntrFrameWnd(this);
        if (!wrapper->AttachContainerWindow(window)) {
            delete wrapper;
            return nullptr;
        }
        return wrapper;
    };
    if (!m_pMainFrame)
        m_pMainFrame = wrap(hWndContainerFrame);
    if (!m_pDocFrame && hWndContainerDoc != hWndContainerFrame)
        m_pDocFrame = wrap(hWndContainerDoc);
    return m_pMainFrame && OnCreateControlBars(m_pMainFrame, m_pDocFrame);
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT)
{
    if (m_hWnd && lpPosRect)
        SetWindowPos(nullptr, lpPosRect->left, lpPosRect->top, lpPosRect->right - lpPosRect->left,
                     lpPosRect->bottom - lpPosRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
}
