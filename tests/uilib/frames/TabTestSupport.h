#pragma once
// The fixture of the tab window tests: a tab window on the screen inside a
// host window that records what the tab window tells it, driven with real
// mouse and keyboard input.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "WindowInput.h"
#include "frames/TabWnd.h"

namespace tabs_testing {

using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::MoveMouse;
using testing_support::PressChord;
using testing_support::Pump;
void Click(POINT screen);
using testing_support::DoubleClick;
void TypeText(const std::string& text);

// The host records every message of the tab windows and answers the
// changing and rename messages as told.
class CTabHost : public CWnd
{
public:
    struct Sent
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    BOOL CreateHost(const RECT& rect);
    int Count(UINT message) const;
    const Sent* Last(UINT message) const;

    std::vector<Sent> sent;
    LRESULT vetoChanging = 0;
    LRESULT refuseRename = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The window a tab shows; it counts the WM_CLOSE it receives.
class CTabPage : public CWnd
{
public:
    BOOL CreatePage(CWnd* parent, UINT id, DWORD extraStyle = 0);
    int closes = 0;
    // The horizontal scroll codes it received.
    std::vector<UINT> scrolls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TabWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A tab window of the style over the host's client area, one tab per label.
    void MakeTabs(int style, CVaroBaseTabWnd::Location location, std::initializer_list<const char*> labels,
                  BOOL closeButton = FALSE, int width = 404, int height = 200);
    void AddPage(const char* label);
    // The centre of the tab on the screen.
    POINT TabCentre(int index) const;
    POINT ScreenPoint(POINT client) const;
    BOOL PageShown(int index) const;

    CTabHost host;
    std::unique_ptr<CVaroTabWnd> tabs;
    std::vector<std::unique_ptr<CTabPage>> pages;
};

} // namespace tabs_testing
