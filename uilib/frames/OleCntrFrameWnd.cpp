#include "frames/OleCntrFrameWnd.h"

#include <vector>

#include "classlib/docview/View.h"
#include "classlib/ole/OleIPFrameWnd.h"
#include "docking/BaseControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"
#include "frames/PrintPreviewView.h"

IMPLEMENT_DYNAMIC(CVaroOleCntrFrameWnd, COleCntrFrameWnd)

CVaroOleCntrFrameWnd::~CVaroOleCntrFrameWnd()
{
    for (CVaroMiniFrameWnd* miniFrame : std::vector<CVaroMiniFrameWnd*>(dockManager.GetMiniFrames()))
        if (miniFrame->m_hWnd)
            miniFrame->DestroyWindow();
    // Only the server's bars go: the container's own windows stay the container's.
    if (m_hWnd) {
        std::vector<HWND> bars;
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(child)))
                bars.push_back(child);
        for (HWND bar : bars)
            if (::IsWindow(bar))
                ::DestroyWindow(bar);
    }
    dockManager.layoutEnabled = FALSE;
}

BOOL CVaroOleCntrFrameWnd::PreCreateWindow(CREATESTRUCTA& create)
{
    dockManager.Create(this);
    return COleCntrFrameWnd::PreCreateWindow(create);
}

void CVaroOleCntrFrameWnd::RepositionInPlaceFrame()
{
    if (m_pInPlaceFrame && m_pInPlaceFrame->m_hWnd)
        m_pInPlaceFrame->RecalcLayout();
}

void CVaroOleCntrFrameWnd::RecalcLayout(BOOL notify)
{
    if (!m_hWnd)
        return;
    RepositionInPlaceFrame();
    dockManager.RecalcLayout();
    if (dockManager.IsPrintPreviewValid())
        if (CView* preview = DYNAMIC_DOWNCAST(CVaroPrintPreviewView, GetActiveView())) {
            const RECT area = dockManager.GetDockSiteBounds();
            preview->SetWindowPos(nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        }
    if (m_pInPlaceFrame && m_pInPlaceFrame->m_hWnd)
        m_pInPlaceFrame->RecalcLayout(notify);
}

BOOL CVaroOleCntrFrameWnd::DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId, const RECT* rect)
{
    const BOOL docked = CVaroFrameDockSite::DockControlBar(bar, dockBarId, rect);
    RepositionInPlaceFrame();
    return docked;
}

void CVaroOleCntrFrameWnd::RemoveControlBarFromDockManager(CVaroBaseControlBar* bar, BOOL destroy, BOOL adjustLayout)
{
    CVaroFrameDockSite::RemoveControlBarFromDockManager(bar, destroy, adjustLayout);
    RepositionInPlaceFrame();
}

void CVaroOleCntrFrameWnd::ShowControlBars(BOOL show)
{
    CVaroFrameDockSite::ShowControlBars(show);
    RepositionInPlaceFrame();
}

LRESULT CVaroOleCntrFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = COleCntrFrameWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            RepositionInPlaceFrame();
        break;
    case WM_SIZING:
        // Dragging an edge sends this at every step, moved or not.
        if (VaroSizingChangesSize(*this, reinterpret_cast<const RECT*>(lParam)))
            RepositionInPlaceFrame();
        break;
    case WM_IDLEUPDATECMDUI:
        for (CVaroMiniFrameWnd* miniFrame : dockManager.GetMiniFrames())
            if (miniFrame->m_hWnd)
                miniFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        for (CVaroBaseControlBar* bar : dockManager.GetBars())
            if (bar->m_hWnd) {
                bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
                bar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            }
        break;
    default:
        break;
    }
    return result;
}
