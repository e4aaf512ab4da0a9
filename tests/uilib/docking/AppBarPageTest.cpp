// The demo program's application bar page as a user drives it, against a
// shell that grants what is asked: dragged to the top edge it docks there,
// its Auto-hide box hides it at that edge, Close ends it, and the next start
// brings it back at that edge.
#include <gtest/gtest.h>

#include <set>

#include "AppBarPage.h"
#include "BarsTestSupport.h"
#include "frames/VaroRegistry.h"

namespace appbar_page {

using bars_testing::Click;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

class GrantingShell : public CVaroAppBarShell
{
public:
    UINT_PTR Send(DWORD message, APPBARDATA& data) override
    {
        switch (message) {
        case ABM_NEW: return registered.insert(data.hWnd).second;
        case ABM_REMOVE: return registered.erase(data.hWnd);
        case ABM_GETAUTOHIDEBAR: return 0;
        default: return TRUE;
        }
    }

    std::set<HWND> registered;
};

RECT WindowRectOf(const CWnd& window)
{
    RECT rect = {};
    window.GetWindowRect(&rect);
    return rect;
}

POINT MiddleOf(const CWnd& window)
{
    const RECT rect = WindowRectOf(window);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class AppBarPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CVaroAppBarWnd::shell = &shell;
        ClearState();
    }
    void TearDown() override
    {
        MouseUp();
        if (page && IsWindow(handle))
            page->DestroyWindow();
        Pump(20);
        CVaroAppBarWnd::shell = nullptr;
        ClearState();
    }
    static void ClearState() { RegDeleteTreeA(HKEY_CURRENT_USER, BuildRegistryPath("VaroAppBars", nullptr).c_str()); }

    void Open()
    {
        page = new CAppBarPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage(CRect(300, 200, 800, 290)));
        handle = page->m_hWnd;
        Pump(50);
    }

    GrantingShell shell;
    CAppBarPage* page = nullptr;
    HWND handle = nullptr;
};

TEST_F(AppBarPageTest, DraggedToTheTopItDocksHidesOnRequestAndComesBackThereAfterClose)
{
    Open();
    EXPECT_EQ(page->GetSide(), varoAppBarFloating);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    // Dragged by its caption.
    const RECT floating = WindowRectOf(*page), caption = page->GetCaptionRect();
    ASSERT_FALSE(IsRectEmpty(&caption));
    MouseDown({floating.left + (caption.left + caption.right) / 2, floating.top + (caption.top + caption.bottom) / 2});
    MoveMouse({width / 2, 60});
    MoveMouse({width / 2, 3});
    MouseUp();
    Pump(50);
    EXPECT_TRUE(page->IsRegistered());
    EXPECT_EQ(page->GetSide(), ABE_TOP);
    EXPECT_EQ(WindowRectOf(*page).top, 0);
    EXPECT_EQ(WindowRectOf(*page).right - WindowRectOf(*page).left, width);
    EXPECT_TRUE(page->close.IsWindowVisible());

    Click(MiddleOf(page->autoHide));
    Pump(50);
    EXPECT_TRUE(page->autoHideSetting);
    EXPECT_EQ(page->autoHide.GetCheck(), BST_CHECKED);
    Click(MiddleOf(page->autoHide));
    Pump(50);
    EXPECT_FALSE(page->autoHideSetting);

    Click(MiddleOf(page->close));
    Pump(50);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_TRUE(shell.registered.empty());

    Open();
    EXPECT_EQ(page->GetSide(), ABE_TOP);
    EXPECT_TRUE(page->IsRegistered());
    const RECT docked = WindowRectOf(*page);
    EXPECT_EQ(docked.top, 0);
    // Its content runs from edge to edge right under its caption: no
    // border of a floating bar is left round it, which nothing paints.
    RECT content = {};
    page->GetClientRect(&content);
    page->ClientToScreen(&content);
    EXPECT_EQ(content.left, docked.left);
    EXPECT_EQ(content.right, docked.right);
    EXPECT_EQ(content.top, docked.top + page->GetCaptionRect().bottom);
}

// Docked at a side the bar is a narrow column: every label is wrapped
// whole inside its control, and the controls stand one under the other.
TEST_F(AppBarPageTest, DockedAtASideItsLabelsWrapWholeInTheNarrowColumn)
{
    Open();
    for (const int side : {ABE_LEFT, ABE_RIGHT}) {
        ASSERT_TRUE(page->SetSide(side));
        Pump(50);
        RECT client = {};
        page->GetClientRect(&client);
        ASSERT_LT(client.right - client.left, 120) << "a narrow column at side " << side;
        int previousBottom = client.top;
        for (CWnd* control : {static_cast<CWnd*>(&page->hint), static_cast<CWnd*>(&page->autoHide),
                              static_cast<CWnd*>(&page->alwaysOnTopBox), static_cast<CWnd*>(&page->close)}) {
            RECT rect = WindowRectOf(*control);
            page->ScreenToClient(&rect);
            EXPECT_GE(rect.top, previousBottom);
            EXPECT_GE(rect.left, client.left);
            EXPECT_LE(rect.right, client.right);
            previousBottom = rect.bottom;
            // The label wrapped at what the control leaves for text (a check
            // box keeps its box's width to the left) fits its height.
            const bool checkBox = control != &page->hint && control != &page->close;
            if (checkBox)
                EXPECT_TRUE(control->GetStyle() & BS_MULTILINE) << "a check box label must wrap";
            char label[128] = {};
            control->GetWindowText(label, sizeof label);
            HDC dc = GetDC(control->m_hWnd);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(control->SendMessage(WM_GETFONT)));
            const int room = rect.right - rect.left - (checkBox ? GetSystemMetrics(SM_CXMENUCHECK) + 6 : 4);
            RECT text = {0, 0, room, 0};
            DrawTextA(dc, label, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(control->m_hWnd, dc);
            EXPECT_GT(text.bottom, 0) << label;
            EXPECT_LE(text.right, room) << label << ": a word wider than the column";
            EXPECT_LE(text.bottom, rect.bottom - rect.top) << label << " at side " << side;
        }
    }
}

// Auto-hide on at Close: the next start shows the bar as its strip at the edge, the pointer on the
// strip slides it out at its docked height, and the next Close keeps that height.
TEST_F(AppBarPageTest, AutoHiddenAtCloseItSlidesOutWholeAfterTheNextStart)
{
    Open();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const RECT floating = WindowRectOf(*page), caption = page->GetCaptionRect();
    MouseDown({floating.left + (caption.left + caption.right) / 2, floating.top + (caption.top + caption.bottom) / 2});
    MoveMouse({width / 2, 60});
    MoveMouse({width / 2, 3});
    MouseUp();
    Pump(50);
    ASSERT_EQ(page->GetSide(), ABE_TOP);
    const LONG dockedHeight = WindowRectOf(*page).bottom - WindowRectOf(*page).top;
    ASSERT_GT(dockedHeight, 10);
    page->noSlideAnimation = TRUE;
    Click(MiddleOf(page->autoHide));
    Pump(50);
    ASSERT_TRUE(page->IsAutoHideActive());
    Click(MiddleOf(page->close));
    Pump(50);
    ASSERT_FALSE(IsWindow(handle));

    MoveMouse({width / 2, 400});
    Open();
    page->noSlideAnimation = TRUE;
    EXPECT_TRUE(page->IsAutoHideActive());
    EXPECT_LT(WindowRectOf(*page).bottom - WindowRectOf(*page).top, 10) << "only its strip shows";
    MoveMouse({width / 2, 0});
    MoveMouse({width / 2 + 4, 1});
    Pump(50);
    EXPECT_EQ(WindowRectOf(*page).bottom - WindowRectOf(*page).top, dockedHeight) << "it slides out whole";
    Click(MiddleOf(page->close));
    Pump(50);

    DWORD saved = 0, size = sizeof saved;
    const std::string key = BuildRegistryPath("VaroAppBars", nullptr) + "VaroAppBar-" + std::to_string(CAppBarPage::StateId);
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "DimsDock1", RRF_RT_REG_DWORD, nullptr, &saved, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(saved, static_cast<DWORD>(dockedHeight)) << "the docked height is kept";
}

} // namespace appbar_page
