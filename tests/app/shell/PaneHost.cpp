#include "PaneHost.h"

#include <gtest/gtest.h>

#include "WindowInput.h"

PaneHost::PaneHost() : m_pFrame(new CVaroFrameWnd)
{
    EXPECT_TRUE(m_pFrame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(660, 0, 1260, 420), nullptr, nullptr));
    m_pFrame->EnableDocking(VARO_CBRS_ALIGN_ANY);
    m_pFrame->ShowWindow(SW_SHOW);
}

PaneHost::~PaneHost()
{
    m_pFrame->DestroyWindow();
}

bool PaneHost::Add(CVaroDockingControlBar& pane, const char* caption, SIZE size, UINT id)
{
    const DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM | VARO_CBRS_HIDE_INPLACE;
    if (!pane.CreateWithSize(caption, m_pFrame, size, TRUE, id, dwStyle, VARO_CBRS_TABBED, 0xF))
        return false;
    pane.EnableDocking(VARO_CBRS_ALIGN_ANY);
    if (!pane.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT))
        return false;
    m_pFrame->RecalcLayout();
    testing_support::Pump(60);
    return true;
}

POINT ScreenPoint(HWND hWnd, POINT client)
{
    ClientToScreen(hWnd, &client);
    return client;
}
