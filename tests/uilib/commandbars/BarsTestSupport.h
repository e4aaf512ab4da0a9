#pragma once
// The fixture of the bars tests: the demonstration frame on the screen,
// driven with real mouse and keyboard input, and a message loop that gives
// the frame its keys as the program's loop does.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "BarsDemoFrame.h"
#include "BarsDemoResource.h"
#include "TestSupport.h"
#include "WindowInput.h"

namespace bars_testing {

using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::MoveMouse;
using testing_support::PressChord;
using testing_support::Pump;
void Click(POINT screen);
// One mouse event (absolute screen coordinates with MOUSEEVENTF_ABSOLUTE) and one key event, for SendInput.
using testing_support::KeyInput;
using testing_support::MouseInput;
using testing_support::SendMouse;

// The centre of a button on the screen.
POINT ButtonCentre(CVaroToolBar& bar, int index);
// The text of a tooltip of the bar's frame on the screen, else "". A popup is owned by the top-level
// window, and a floating bar's mini frame by the frame.
std::string VisibleTooltipText(CVaroToolBar& bar);
// A point on the bar's gripper, left of its first button.
POINT GripperPoint(CVaroToolBar& bar);

// The registry path the tests save into; removed by the fixture.
constexpr const char* testProfile = "SOFTWARE\\Tarnwick Tests\\Bars\\";

class DemoFrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Closes every open popup menu.
    void CloseMenus();
    // A key press posted to the window with the keyboard focus (the frame
    // when the focus lies elsewhere), as the keyboard would deliver it.
    void PressKey(WORD key);

    CBarsDemoFrame* frame = nullptr;
};

// The demonstration frame in customise mode, with OLE for the drags and a
// stand-in window for the customisation sheet.
class CustomizeModeTest : public DemoFrameTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    HWND sheet = nullptr;
};

// A surface as large as the bar's client area, painted by the bar.
void PaintBar(CVaroBaseControlBar& bar, std::unique_ptr<testing_support::DibSurface>& surface);

} // namespace bars_testing
