#include "DockingTestSupport.h"

#include "BarsTestSupport.h"
#include "DemoMDIFrame.h"

namespace docking_testing {

bool ShowDemoMDIFrameOnTop(CDemoMDIFrame& frame)
{
    if (!frame.CreateDemo())
        return false;
    frame.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    bars_testing::Pump(50);
    return true;
}

RECT WindowRect(const CWnd& window)
{
    RECT rect;
    window.GetWindowRect(&rect);
    return rect;
}

RECT RectInParent(const CWnd& window)
{
    RECT rect = WindowRect(window);
    ::MapWindowPoints(nullptr, ::GetParent(window.m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool Empty(RECT rect)
{
    return IsRectEmpty(&rect) != 0;
}

void LayoutTest::SetUp()
{
    frame = new CVaroFrameWnd;
    // A frame without caption: hiding a captioned window waits for a window
    // manager that the test display does not run.
    ASSERT_TRUE(frame->Create(nullptr, "Docking", WS_POPUP | WS_CLIPCHILDREN, frameRect, nullptr, nullptr));
    ASSERT_TRUE(frame->EnableDocking(VARO_CBRS_ALIGN_ANY));
    frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    frame->ShowWindow(SW_SHOW);
    bars_testing::Pump(30);
}

void LayoutTest::TearDown()
{
    bars_testing::MouseUp();
    if (frame && frame->m_hWnd)
        frame->DestroyWindow();
    bars_testing::Pump(20);
    panes.clear();
}

CVaroDockingControlBar* LayoutTest::MakePane(UINT id, const RECT& rect, SIZE minimum)
{
    auto pane = std::make_unique<CVaroDockingControlBar>();
    if (!pane->CVaroControlBar::Create(nullptr, WS_CHILD | WS_VISIBLE, rect, frame, id,
                                       VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_AUTOHIDE | VARO_CBRS_CAN_RESIZE |
                                           VARO_CBRS_CAN_CLOSE))
        return nullptr;
    pane->minSize = minimum;
    panes.push_back(std::move(pane));
    return panes.back().get();
}

CVaroSlider* LayoutTest::DockGroup(DWORD side, CVaroDockingControlBar* first)
{
    auto* slider = static_cast<CVaroSlider*>(RUNTIME_CLASS(CVaroSlider)->CreateObject());
    slider->Init(TRUE, frame);
    const DWORD orientation = side & VARO_CBRS_ORIENT_HORZ ? VARO_SLIDER_HORIZONTAL : VARO_SLIDER_VERTICAL;
    if (!slider->CreateEx(0, WS_VISIBLE | orientation, {0, 0, 4, 4}, frame, static_cast<UINT>(-1))) {
        delete slider;
        return nullptr;
    }
    slider->SetAlignment(side);
    first->SetAlignment(side);
    slider->AddControlBar(first);
    first->SetDefaultSlider(slider->m_hWnd);
    frame->dockManager.AddControlBar(slider);
    frame->dockManager.AddControlBar(first);
    return slider;
}

} // namespace docking_testing
