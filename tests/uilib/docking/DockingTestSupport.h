#pragma once
// The fixture of the docking layout tests: a frame of the library on the
// screen, docking panes made in it, and groups of panes docked to its edges
// with their default sliders, as the docking panes build them.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docking/BarContainer.h"
#include "docking/BarContainerManager.h"
#include "docking/DockingControlBar.h"
#include "docking/Slider.h"
#include "frames/FrameWnd.h"
#include "RectCompare.h"

class CDemoMDIFrame;

namespace docking_testing {

// The frame's place on the screen.
constexpr RECT frameRect = {40, 40, 680, 520};

RECT WindowRect(const CWnd& window);
// The window rectangle in its parent's client coordinates.
RECT RectInParent(const CWnd& window);
int Width(const RECT& rect);
int Height(const RECT& rect);
bool Empty(RECT rect);
// The demonstration MDI frame created and kept above every other window,
// so that the mouse reaches it; false when it cannot be created.
bool ShowDemoMDIFrameOnTop(CDemoMDIFrame& frame);

class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A visible pane at the rectangle (frame client coordinates) with the
    // given control id and minimum size.
    CVaroDockingControlBar* MakePane(UINT id, const RECT& rect, SIZE minimum = {20, 20});
    // A group docked to the frame edge: its default slider and first pane,
    // listed in the frame's dock manager.
    CVaroSlider* DockGroup(DWORD side, CVaroDockingControlBar* first);

    // Deletes itself when its window goes.
    CVaroFrameWnd* frame = nullptr;
    std::vector<std::unique_ptr<CVaroDockingControlBar>> panes;
};

} // namespace docking_testing
