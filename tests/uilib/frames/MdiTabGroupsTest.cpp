// The MDI client area with tab groups, inside a plain class-library MDI frame
// that hooks it in: documents get tabs, tabs move between groups by real mouse
// drags, groups are made and retired, activation and MDI next follow the
// tabs, and the arrangement is saved to the registry and restored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WindowInput.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "frames/MainClientAreaWnd.h"
#include "frames/VaroRegistry.h"

namespace {

using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::MoveMouse;
using testing_support::Pump;

const char* const savedPath = "Software\\VornTests\\MdiTabGroups\\";

// A recording window: its document name is its title.
class CTestDocumentFrame : public CMDIChildWnd, public CVaroMDITabbedChild
{
public:
    std::string GetFrameText() const override
    {
        char text[128] = {};
        GetWindowText(text, sizeof(text));
        return text;
    }
    HICON GetFrameIcon() const override { return icon; }
    BOOL CanShowOnMDITabs() const override { return TRUE; }
    std::string GetDocumentName() const override { return GetFrameText(); }

    HICON icon = nullptr;
};

class CTestMDIFrame : public CMDIFrameWnd, public CVaroMDIClientAreaFrame
{
public:
    BOOL CreateFrame()
    {
        // No caption: a captioned window waits for a window manager that the test display does not run.
        if (!Create(nullptr, "Recordings", WS_POPUP | WS_CLIPCHILDREN, {20, 20, 620, 420}))
            return FALSE;
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        RecalcLayout();
        return TRUE;
    }
    BOOL CreateClient(LPCREATESTRUCTA create, HMENU windowMenu) override
    {
        return CMDIFrameWnd::CreateClient(create, windowMenu) && clientArea.SubclassWindow(m_hWndMDIClient);
    }
    CTestDocumentFrame* Open(const std::string& name)
    {
        auto* document = new CTestDocumentFrame;
        if (!document->Create(nullptr, name.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, {0, 0, 200, 150},
                              this))
            return nullptr;
        Pump(20);
        return document;
    }
    CWnd* OpenTabDocument(const std::string& name) override
    {
        opened.push_back(name);
        return Open(name);
    }
    CWnd* CreateDocumentWindow(const std::string& name) override
    {
        created.push_back(name);
        return Open(name);
    }
    BOOL OnEraseMDIClientBackground(HDC dc) override
    {
        if (background == CLR_INVALID)
            return FALSE;
        RECT client;
        clientArea.GetClientRect(&client);
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        return TRUE;
    }
    BOOL OnSetMenu(HMENU) override { return menuOnMenuBar; }
    BOOL OnShowMDITabContextMenu(POINT, DWORD allowedItems, BOOL tabDrop) override
    {
        menus.push_back(tabDrop ? allowedItems : 0);
        return showsTabMenu;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VaroMoveToTabGroupMessage())
            moves.push_back({reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam)});
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }

    CVaroMainClientAreaWnd clientArea;
    std::vector<std::string> opened;
    std::vector<std::string> created;
    // The source and target groups the frame was told of.
    std::vector<std::pair<HWND, HWND>> moves;
    COLORREF background = CLR_INVALID;
    BOOL menuOnMenuBar = FALSE;
    // The items offered each time a dropped tab asked for the tab menu.
    std::vector<DWORD> menus;
    BOOL showsTabMenu = FALSE;
};

class MdiTabGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CTestMDIFrame;
        ASSERT_TRUE(frame->CreateFrame());
        Client().EnableMDITabbedGroups(TRUE, CVaroMDITabParams());
        MoveMouse({5, 5});
    }
    void TearDown() override
    {
        MouseUp();
        if (frame->m_hWnd)
            frame->DestroyWindow();
        Pump(20);
        CVaroRegistry registry;
        registry.DeleteKey("Software\\VornTests\\MdiTabGroups");
    }
    CVaroMainClientAreaWnd& Client() { return frame->clientArea; }
    std::vector<CVaroTabWnd*> Groups() { return Client().GetTabGroups(); }
    std::vector<std::string> Labels(CVaroTabWnd* group)
    {
        std::vector<std::string> labels;
        for (int i = 0; i < group->GetTabsNum(); ++i) {
            std::string label;
            group->GetTabLabel(i, label);
            labels.push_back(label);
        }
        return labels;
    }
    POINT TabCentre(CVaroTabWnd* group, int tab)
    {
        RECT rect;
        EXPECT_TRUE(group->GetTabRect(tab, rect));
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        group->ClientToScreen(&centre);
        return centre;
    }
    RECT ScreenRect(CWnd* window)
    {
        RECT rect;
        window->GetWindowRect(&rect);
        return rect;
    }
    // Presses on the tab, drags in steps to the point and lets go.
    void DragTab(CVaroTabWnd* group, int tab, POINT to)
    {
        const POINT from = TabCentre(group, tab);
        MouseDown(from);
        for (int step = 1; step <= 4; ++step)
            MoveMouse({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        MouseUp();
        Pump(50);
    }
    HWND Active() { return reinterpret_cast<HWND>(frame->MDIGetActive()->GetSafeHwnd()); }
    void OpenAll(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_NE(frame->Open(name), nullptr);
    }

    CTestMDIFrame* frame = nullptr;
};

TEST_F(MdiTabGroupsTest, DocumentsJoinOneGroupThatCoversTheClientAndFollowsActivation)
{
    OpenAll({"Take 1", "Take 2", "Take 3"});
    ASSERT_EQ(Groups().size(), 1u);
    CVaroTabWnd* group = Groups()[0];
    EXPECT_EQ(Labels(group), (std::vector<std::string>{"Take 1", "Take 2", "Take 3"}));
    EXPECT_EQ(group->GetActiveTab(), 2);
    EXPECT_TRUE(group->IsActiveTabGroup());

    // The group fills the client; its documents lost their frames and fill its window area.
    RECT client;
    Client().GetClientRect(&client);
    const RECT groupRect = ScreenRect(group);
    EXPECT_EQ(groupRect.right - groupRect.left, client.right);
    EXPECT_EQ(groupRect.bottom - groupRect.top, client.bottom);
    CWnd* first = group->GetTabWnd(0);
    EXPECT_FALSE(first->GetStyle() & (WS_CAPTION | WS_THICKFRAME));
    RECT area = group->GetWndArea();
    group->ClientToScreen(&area);
    const RECT documentRect = ScreenRect(first);
    EXPECT_TRUE(EqualRect(&area, &documentRect));

    // Activating a document through the frame selects its tab.
    frame->MDIActivate(first);
    Pump(30);
    EXPECT_EQ(group->GetActiveTab(), 0);

    // A click on a tab activates its document.
    MouseDown(TabCentre(group, 1));
    MouseUp();
    EXPECT_EQ(Active(), group->GetTabWnd(1)->m_hWnd);

    // A renamed document's tab follows once the tabs are brought up to date.
    first->SetWindowText("Take 1 (edited)");
    Client().SendMessage(CVaroMainClientAreaWnd::updateTabsMessage);
    EXPECT_EQ(Labels(group)[0], "Take 1 (edited)");
}

TEST_F(MdiTabGroupsTest, DocumentIconsShareOneImagePerIconInTheirGroup)
{
    CVaroMDITabParams withIcons;
    withIcons.documentIcons = TRUE;
    Client().EnableMDITabbedGroups(TRUE, withIcons);
    HICON wave = LoadIconA(nullptr, IDI_APPLICATION);
    HICON other = LoadIconA(nullptr, IDI_WARNING);
    for (HICON icon : {wave, other, wave}) {
        CTestDocumentFrame* document = frame->Open("Take");
        ASSERT_NE(document, nullptr);
        document->icon = icon;
    }
    Client().SendMessage(CVaroMainClientAreaWnd::updateTabsMessage);
    CVaroTabWnd* group = Groups()[0];
    ASSERT_NE(group->GetImageList(), nullptr);
    EXPECT_EQ(ImageList_GetImageCount(group->GetImageList()), 2);
    EXPECT_EQ(group->GetTabIcon(0), group->GetTabIcon(2));
    EXPECT_NE(group->GetTabIcon(0), group->GetTabIcon(1));
    EXPECT_GE(group->GetTabIcon(1), 0);
}

TEST_F(MdiTabGroupsTest, ADocumentClosedWhileTheTabsAreOffIsGoneWhenTheyComeBack)
{
    OpenAll({"Stays", "Closed"});
    CWnd* closed = Groups()[0]->GetTabWnd(1);
    Client().EnableMDITabbedGroups(FALSE, CVaroMDITabParams());
    Client().EnableMDITabs(TRUE, CVaroMDITabParams());
    Client().EnableMDITabs(FALSE, CVaroMDITabParams());
    ASSERT_EQ(Client().GetMDITabsStrip().GetTabsNum(), 2);
    // With both modes off the groups and the strip keep their tabs; the
    // closed document must leave both.
    // Switching the tabs on and off leaves the top document the active one.
    EXPECT_EQ(Active(), closed->m_hWnd);
    closed->SendMessage(WM_CLOSE);
    Pump(30);
    EXPECT_EQ(Labels(&Client().GetMDITabsStrip()), std::vector<std::string>{"Stays"});
    Client().EnableMDITabbedGroups(TRUE, CVaroMDITabParams());
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Labels(Groups()[0]), std::vector<std::string>{"Stays"});
    Client().EnableMDITabs(TRUE, CVaroMDITabParams());
    EXPECT_EQ(Labels(&Client().GetMDITabsStrip()), std::vector<std::string>{"Stays"});
}

TEST_F(MdiTabGroupsTest, OneStripOfMdiTabsSitsAboveTheClientAndStepsThroughTheDocuments)
{
    Client().EnableMDITabs(TRUE, CVaroMDITabParams());
    OpenAll({"One", "Two", "Three"});
    CVaroTabWnd& strip = Client().GetMDITabsStrip();
    ASSERT_TRUE(strip.IsWindowVisible());
    EXPECT_EQ(Labels(&strip), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(Groups().empty());
    // The strip takes the frame's client; the MDI client lies in its window area.
    RECT frameClient;
    frame->GetClientRect(&frameClient);
    frame->ClientToScreen(&frameClient);
    const RECT stripRect = ScreenRect(&strip);
    EXPECT_TRUE(EqualRect(&stripRect, &frameClient));
    RECT area = strip.GetWndArea();
    strip.ClientToScreen(&area);
    const RECT clientRect = ScreenRect(&Client());
    EXPECT_TRUE(EqualRect(&clientRect, &area));
    EXPECT_FALSE(Client().GetExStyle() & WS_EX_CLIENTEDGE);

    MouseDown(TabCentre(&strip, 0));
    MouseUp();
    EXPECT_EQ(Active(), strip.GetTabWnd(0)->m_hWnd);
    EXPECT_EQ(strip.GetActiveTab(), 0);
    Client().SendMessage(WM_MDINEXT, 0, 1);
    EXPECT_EQ(Active(), strip.GetTabWnd(2)->m_hWnd);
    EXPECT_EQ(strip.GetActiveTab(), 2);

    // Closing a document takes its tab away.
    strip.GetTabWnd(1)->SendMessage(WM_CLOSE);
    Pump(30);
    EXPECT_EQ(Labels(&strip), (std::vector<std::string>{"One", "Three"}));

    // Switched off, the strip goes and the client takes the frame's client again.
    Client().EnableMDITabs(FALSE, CVaroMDITabParams());
    Pump(20);
    EXPECT_FALSE(strip.IsWindowVisible());
    const RECT plain = ScreenRect(&Client());
    EXPECT_TRUE(EqualRect(&plain, &frameClient));
}

TEST_F(MdiTabGroupsTest, TheStripOfMdiTabsIsRestoredWithItsTabs)
{
    CVaroMDITabParams bottom;
    bottom.location = CVaroBaseTabWnd::LocationBottom;
    Client().EnableMDITabs(TRUE, bottom);
    OpenAll({"Side A", "Side B"});
    ASSERT_TRUE(Client().SaveState(savedPath, 5));
    Client().EnableMDITabbedGroups(TRUE, CVaroMDITabParams());
    Client().CloseAllWindows(nullptr);
    Pump(30);

    ASSERT_TRUE(Client().LoadState(savedPath, 5));
    Pump(50);
    EXPECT_TRUE(Client().AreMDITabs());
    EXPECT_FALSE(Client().IsMDITabbedGroup());
    CVaroTabWnd& strip = Client().GetMDITabsStrip();
    EXPECT_EQ(Labels(&strip), (std::vector<std::string>{"Side A", "Side B"}));
    EXPECT_EQ(strip.GetLocation(), CVaroBaseTabWnd::LocationBottom);
    EXPECT_TRUE(strip.IsWindowVisible());
    EXPECT_EQ(frame->opened, (std::vector<std::string>{"Side A", "Side B"}));
}

TEST_F(MdiTabGroupsTest, ATabDroppedAtAGroupsRightEdgeStartsAGroupAndAnEmptiedGroupIsRetired)
{
    OpenAll({"Left", "Right"});
    CVaroTabWnd* first = Groups()[0];
    const RECT before = ScreenRect(first);
    const HWND moved = first->GetTabWnd(1)->m_hWnd;

    // Dropped within 40 pixels of the right edge, in the document area.
    DragTab(first, 1, {before.right - 15, (before.top + before.bottom) / 2});
    ASSERT_EQ(Groups().size(), 2u);
    CVaroTabWnd* second = Groups()[1];
    EXPECT_EQ(Client().GetOrientation(), CVaroMainClientAreaWnd::VerticalGroups);
    EXPECT_EQ(Labels(first), std::vector<std::string>{"Left"});
    EXPECT_EQ(Labels(second), std::vector<std::string>{"Right"});
    EXPECT_EQ(Client().GetDocumentGroup(moved), second);
    EXPECT_EQ(first->GetResizeMode(), CVaroTabWnd::RESIZE_VERT);
    EXPECT_EQ(second->GetResizeMode(), CVaroTabWnd::RESIZE_NO);
    // The new group took the right half; together they still cover the client.
    const RECT left = ScreenRect(first), right = ScreenRect(second);
    EXPECT_EQ(left.left, before.left);
    EXPECT_EQ(left.right, right.left);
    EXPECT_EQ(right.right, before.right);
    EXPECT_NEAR(right.right - right.left, (before.right - before.left) / 2, 1);
    EXPECT_EQ(Active(), moved);
    EXPECT_EQ(frame->moves, (std::vector<std::pair<HWND, HWND>>{{first->m_hWnd, second->m_hWnd}}));
    EXPECT_TRUE(second->IsActiveTabGroup());
    EXPECT_FALSE(first->IsActiveTabGroup());

    // Dragged back onto the first group's tab strip, the tab moves there and
    // its emptied group goes; the first group fills the client again.
    POINT strip = TabCentre(first, 0);
    strip.x += 60;
    DragTab(second, 0, strip);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Groups()[0], first);
    EXPECT_EQ(Labels(first), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(first->GetResizeMode(), CVaroTabWnd::RESIZE_NO);
    EXPECT_EQ(Client().GetOrientation(), CVaroMainClientAreaWnd::SingleGroup);
    const RECT whole = ScreenRect(first);
    EXPECT_TRUE(EqualRect(&whole, &before));
    EXPECT_FALSE(second->IsWindowVisible());
}

TEST_F(MdiTabGroupsTest, ATabDroppedNearAGroupsBottomEdgeStartsAGroupBelowIt)
{
    OpenAll({"Top", "Bottom"});
    CVaroTabWnd* first = Groups()[0];
    const RECT before = ScreenRect(first);
    DragTab(first, 1, {(before.left + before.right) / 2, before.bottom - 12});
    ASSERT_EQ(Groups().size(), 2u);
    CVaroTabWnd* second = Groups()[1];
    EXPECT_EQ(Client().GetOrientation(), CVaroMainClientAreaWnd::HorizontalGroups);
    EXPECT_EQ(first->GetResizeMode(), CVaroTabWnd::RESIZE_HORIZ);
    EXPECT_EQ(Labels(second), std::vector<std::string>{"Bottom"});
    const RECT upper = ScreenRect(first), lower = ScreenRect(second);
    EXPECT_EQ(upper.top, before.top);
    EXPECT_EQ(upper.bottom, lower.top);
    EXPECT_EQ(lower.bottom, before.bottom);
    EXPECT_EQ(lower.left, before.left);
    EXPECT_EQ(lower.right, before.right);
    EXPECT_NEAR(lower.bottom - lower.top, (before.bottom - before.top) / 2, 1);
}

TEST_F(MdiTabGroupsTest, ATabDroppedOnItsOwnDocumentsOffersTheTabMenuElseSplitsItsGroup)
{
    OpenAll({"Kept", "Split off"});
    CVaroTabWnd* group = Groups()[0];
    const RECT rect = ScreenRect(group);
    const POINT middle = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};

    // A frame that shows its menu decides: nothing moves.
    frame->showsTabMenu = TRUE;
    DragTab(group, 1, middle);
    EXPECT_EQ(frame->menus, std::vector<DWORD>{CVaroMainClientAreaWnd::ItemNewVerticalGroup |
                                               CVaroMainClientAreaWnd::ItemNewHorizontalGroup});
    EXPECT_EQ(Groups().size(), 1u);

    // Without a menu the dropped tab takes the right half of its group.
    frame->showsTabMenu = FALSE;
    DragTab(group, 1, middle);
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Labels(Groups()[1]), std::vector<std::string>{"Split off"});
    EXPECT_EQ(Client().GetOrientation(), CVaroMainClientAreaWnd::VerticalGroups);
    const RECT right = ScreenRect(Groups()[1]);
    EXPECT_EQ(right.right, rect.right);
    // The active document is alone in the last group: it may only move back.
    EXPECT_EQ(Client().GetMDITabsContextMenuAllowedItems(), DWORD{CVaroMainClientAreaWnd::ItemMoveToPreviousGroup});
}

TEST_F(MdiTabGroupsTest, DraggingTheOnlyTabOfTheOnlyGroupOverItselfOrATabOutsideDoesNothing)
{
    OpenAll({"Alone"});
    CVaroTabWnd* group = Groups()[0];
    const RECT rect = ScreenRect(group);
    DragTab(group, 0, {rect.right - 10, rect.bottom - 10});
    EXPECT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Labels(group), std::vector<std::string>{"Alone"});

    OpenAll({"Second"});
    DragTab(group, 1, {rect.right + 80, rect.top + 60});
    EXPECT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Labels(group), (std::vector<std::string>{"Alone", "Second"}));
    EXPECT_TRUE(frame->moves.empty());
}

TEST_F(MdiTabGroupsTest, ClosingTheLastDocumentOfTheActiveGroupActivatesTheNextGroup)
{
    OpenAll({"A", "B", "C"});
    CVaroTabWnd* first = Groups()[0];
    const RECT whole = ScreenRect(first);
    CVaroTabWnd* second = Client().CreateNewTabGroup(first, {whole.right - 200, whole.top, whole.right, whole.bottom},
                                                     TRUE);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Client().MoveTabToGroup(first, second, 2));
    // "B" is active in the first group; "C" alone in the active second one.
    frame->MDIActivate(first->GetTabWnd(1));
    frame->MDIActivate(second->GetTabWnd(0));
    Pump(30);
    ASSERT_TRUE(second->IsActiveTabGroup());

    // MDI next past the last tab of the last group wraps to the first tab of the first.
    Client().SendMessage(WM_MDINEXT, 0, 0);
    EXPECT_EQ(Active(), first->GetTabWnd(0)->m_hWnd);
    // And back before the first tab of the first group to the last of the last.
    Client().SendMessage(WM_MDINEXT, 0, 1);
    EXPECT_EQ(Active(), second->GetTabWnd(0)->m_hWnd);

    second->GetTabWnd(0)->SendMessage(WM_CLOSE);
    Pump(30);
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Groups()[0], first);
    // The next group (round the end: the first) gives its active document,
    // "A" since MDI next went there.
    EXPECT_EQ(Active(), first->GetTabWnd(0)->m_hWnd);
    EXPECT_TRUE(first->IsActiveTabGroup());
    const RECT filled = ScreenRect(first);
    EXPECT_TRUE(EqualRect(&filled, &whole));
}

TEST_F(MdiTabGroupsTest, GroupsShareAGrowingClientAndTheLastTakesTheRemainder)
{
    OpenAll({"1", "2", "3"});
    CVaroTabWnd* first = Groups()[0];
    RECT rect = ScreenRect(first);
    CVaroTabWnd* second = Client().CreateNewTabGroup(first, {rect.right - 200, rect.top, rect.right, rect.bottom}, TRUE);
    rect = ScreenRect(second);
    CVaroTabWnd* third = Client().CreateNewTabGroup(second, {rect.right - 100, rect.top, rect.right, rect.bottom}, TRUE);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(second->GetResizeMode(), CVaroTabWnd::RESIZE_VERT);
    EXPECT_EQ(third->GetResizeMode(), CVaroTabWnd::RESIZE_NO);
    // Three groups 100 wide, laid out in 310 pixels: each grows by 3, one
    // pixel is carried, and the last takes what is left.
    int x = 0;
    for (CVaroTabWnd* group : {first, second, third}) {
        group->SetWindowPos(nullptr, x, 0, 100, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        x += 100;
    }
    Client().AdjustTabGroups({0, 0, 310, 200});
    std::vector<LONG> widths;
    for (CVaroTabWnd* group : Groups()) {
        const RECT placed = ScreenRect(group);
        widths.push_back(placed.right - placed.left);
    }
    EXPECT_EQ(widths, (std::vector<LONG>{103, 103, 104}));

    // The edge between two groups is dragged no nearer than 40 pixels to either far edge.
    RECT bounds = {};
    ASSERT_EQ(Client().SendMessage(VaroGetDragBoundsMessage(), reinterpret_cast<WPARAM>(first),
                                   reinterpret_cast<LPARAM>(&bounds)),
              1);
    const RECT a = ScreenRect(first), b = ScreenRect(second);
    EXPECT_EQ(bounds.left, a.left + 40);
    EXPECT_EQ(bounds.right, b.right - 40);
    // The last group has no edge to drag.
    EXPECT_EQ(Client().SendMessage(VaroGetDragBoundsMessage(), reinterpret_cast<WPARAM>(third),
                                   reinterpret_cast<LPARAM>(&bounds)),
              0);

    // The edge dragged with the mouse far past the second group stops 40
    // pixels short of its right edge; the second group gives up the width.
    const int middle = (a.top + a.bottom) / 2;
    MouseDown({a.right - 3, middle});
    for (int x = a.right; x <= b.right + 60; x += 20)
        MoveMouse({x, middle});
    MouseUp();
    Pump(30);
    const RECT wider = ScreenRect(first), narrower = ScreenRect(second);
    EXPECT_EQ(wider.left, a.left);
    EXPECT_EQ(wider.right, b.right - 40);
    EXPECT_EQ(narrower.left, wider.right);
    EXPECT_EQ(narrower.right, b.right);
}

TEST_F(MdiTabGroupsTest, PlainMdiErasesThroughTheFrameFirstAndLeavesTheMenuToTheFrame)
{
    Client().EnableMDITabbedGroups(FALSE, CVaroMDITabParams());
    testing_support::DibSurface surface(40, 30);
    surface.Fill(RGB(1, 2, 3));
    frame->background = RGB(200, 10, 10);
    EXPECT_TRUE(Client().SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc())));
    EXPECT_EQ(surface.Pixel(20, 15), RGB(200, 10, 10));
    // Without the frame's painting the client erases as an MDI client does.
    frame->background = CLR_INVALID;
    Client().SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()));
    EXPECT_EQ(surface.Pixel(20, 15), GetSysColor(COLOR_APPWORKSPACE));

    // A frame that shows the document menu on its menu bar keeps its own menu.
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 100, "&File");
    frame->menuOnMenuBar = TRUE;
    frame->MDISetMenu(menu, nullptr);
    EXPECT_EQ(GetMenu(frame->m_hWnd), nullptr);
    frame->menuOnMenuBar = FALSE;
    frame->MDISetMenu(menu, nullptr);
    EXPECT_EQ(GetMenu(frame->m_hWnd), menu);
    SetMenu(frame->m_hWnd, nullptr);
    DestroyMenu(menu);
}

TEST_F(MdiTabGroupsTest, MinimizedDocumentsFollowTheBottomOfAShrinkingClient)
{
    Client().EnableMDITabbedGroups(FALSE, CVaroMDITabParams());
    CTestDocumentFrame* document = frame->Open("Minimised");
    ASSERT_NE(document, nullptr);
    document->ShowWindow(SW_MINIMIZE);
    Pump(20);
    RECT before = ScreenRect(document);
    Client().ScreenToClient(&before);
    const RECT frameRect = ScreenRect(frame);
    frame->SetWindowPos(nullptr, 0, 0, frameRect.right - frameRect.left, frameRect.bottom - frameRect.top - 50,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(20);
    RECT after = ScreenRect(document);
    Client().ScreenToClient(&after);
    EXPECT_EQ(after.top, before.top - 50);
    EXPECT_EQ(after.left, before.left);
}

TEST_F(MdiTabGroupsTest, SavedGroupsAreRestoredWithTheirDocumentsAndActiveGroup)
{
    OpenAll({"Intro", "Verse", "Chorus"});
    CVaroTabWnd* first = Groups()[0];
    const RECT whole = ScreenRect(first);
    CVaroTabWnd* second = Client().CreateNewTabGroup(first, {whole.right - 250, whole.top, whole.right, whole.bottom},
                                                     TRUE);
    ASSERT_TRUE(Client().MoveTabToGroup(first, second, 0));
    frame->MDIActivate(first->GetTabWnd(0));
    Pump(30);
    ASSERT_TRUE(Client().SaveState(savedPath, 7));

    // Everything is closed; loading opens each saved document through the frame.
    Client().CloseAllWindows(nullptr);
    Pump(30);
    ASSERT_TRUE(Groups().empty());
    frame->opened.clear();
    ASSERT_TRUE(Client().LoadState(savedPath, 7));
    Pump(50);
    EXPECT_EQ(frame->opened, (std::vector<std::string>{"Verse", "Chorus", "Intro"}));
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Labels(Groups()[0]), (std::vector<std::string>{"Verse", "Chorus"}));
    EXPECT_EQ(Labels(Groups()[1]), std::vector<std::string>{"Intro"});
    EXPECT_EQ(Client().GetOrientation(), CVaroMainClientAreaWnd::VerticalGroups);
    EXPECT_TRUE(Groups()[0]->IsActiveTabGroup());
    EXPECT_EQ(Active(), Groups()[0]->GetTabWnd(0)->m_hWnd);
    const RECT left = ScreenRect(Groups()[0]), right = ScreenRect(Groups()[1]);
    EXPECT_EQ(right.right - right.left, 250);
    EXPECT_EQ(left.right, right.left);
    EXPECT_EQ(Client().GetDocumentGroup(Groups()[1]->GetTabWnd(0)->m_hWnd), Groups()[1]);
}

TEST_F(MdiTabGroupsTest, PlainDocumentsAreRestoredInTheirPlacesAndTheActiveOneOnTop)
{
    Client().EnableMDITabbedGroups(FALSE, CVaroMDITabParams());
    CTestDocumentFrame* mix = frame->Open("Mix");
    CTestDocumentFrame* master = frame->Open("Master");
    ASSERT_TRUE(mix && master);
    mix->SetWindowPos(nullptr, 30, 40, 250, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->Open("");  // a window without a document is not saved
    frame->MDIActivate(master);
    Pump(20);
    ASSERT_TRUE(Client().SaveState(savedPath, 2));

    Client().CloseAllWindows(nullptr);
    Pump(30);
    ASSERT_TRUE(Client().LoadState(savedPath, 2));
    Pump(50);
    EXPECT_EQ(frame->created, (std::vector<std::string>{"Mix", "Master"}));
    EXPECT_TRUE(frame->opened.empty());
    CWnd* active = frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(static_cast<CTestDocumentFrame*>(active)->GetFrameText(), "Master");
    CWnd* restored = CWnd::FromHandle(GetWindow(active->m_hWnd, GW_HWNDNEXT));
    ASSERT_NE(restored, nullptr);
    RECT rect = ScreenRect(restored);
    Client().ScreenToClient(&rect);
    const RECT placed = {30, 40, 280, 200};
    EXPECT_TRUE(EqualRect(&rect, &placed));
}

TEST_F(MdiTabGroupsTest, ADamagedSavedFormIsRefusedAndLeavesTheDocumentsAsTheyWere)
{
    OpenAll({"Keep 1", "Keep 2"});
    ASSERT_TRUE(Client().SaveState(savedPath, 3));
    CVaroRegistry registry;
    ASSERT_TRUE(registry.Open(std::string(savedPath) + "MDIClientArea-3"));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(registry.Read("MDITabsState", bytes));
    registry.Close();

    const std::vector<std::vector<BYTE>> damaged = {
        std::vector<BYTE>(bytes.begin(), bytes.end() - 3),  // cut short
        std::vector<BYTE>(bytes.begin(), bytes.begin() + 20),
        [&] {  // a group count no layout of ours holds
            std::vector<BYTE> copy = bytes;
            copy[56] = 0xFF;
            copy[57] = 0xFF;
            return copy;
        }(),
        {1, 2, 3},
    };
    for (const std::vector<BYTE>& form : damaged) {
        CVaroRegistry writer;
        ASSERT_TRUE(writer.CreateKey(std::string(savedPath) + "MDIClientArea-3"));
        ASSERT_TRUE(writer.Write("MDITabsState", form.data(), static_cast<DWORD>(form.size())));
        frame->opened.clear();
        EXPECT_FALSE(Client().LoadState(savedPath, 3)) << form.size();
        Pump(20);
        EXPECT_TRUE(frame->opened.empty());
        ASSERT_EQ(Groups().size(), 1u);
        EXPECT_EQ(Labels(Groups()[0]), (std::vector<std::string>{"Keep 1", "Keep 2"}));
    }
    EXPECT_FALSE(Client().LoadState(savedPath, 4));
}

TEST(MdiTabsArchiveTest, ASavedFormReadsBackAndEveryDamageIsRefused)
{
    SavedMDITabsState state;
    state.tabGroups = 1;
    state.tabsShown = 1;
    state.orientation = 1;
    SavedTabGroup group;
    group.activeTab = 1;
    group.activeGroupMark = 1;
    group.tabs = {{"C:\\a.wav", "a", 1, 0xFFFFFFFF, -1}, {"", "Levels", 1, 0x00FF00, 59420}};
    group.colors = {0x112233, 0x445566};
    group.rect = {10, 20, 310, 220};
    state.groups = {group, group};
    state.groups[1].activeGroupMark = 0;
    const std::vector<std::uint8_t> bytes = WriteMDITabsState(state);
    ASSERT_EQ(ReadMDITabsState(bytes), state);

    // Older layouts carry no pane ids.
    std::optional<SavedMDITabsState> old = ReadMDITabsState(WriteMDITabsState(state, false), false);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->groups[0].tabs[1].paneId, -1);
    EXPECT_FALSE(ReadMDITabsState(WriteMDITabsState(state, false), true));

    for (size_t cut = 0; cut < bytes.size(); ++cut)
        ASSERT_FALSE(ReadMDITabsState(std::span(bytes.data(), cut))) << cut;
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReadMDITabsState(longer));

    // One 32-bit value changed at a time: offsets into the tab parameters and modes.
    struct Case
    {
        size_t offset;
        std::uint32_t value;
        const char* what;
    };
    const Case cases[] = {
        {4, 9, "a tab style that does not exist"},
        {32, 1, "MDI tabs and tab groups both on"},
        {44, 3, "an orientation that does not exist"},
        {56, 65, "more groups than a layout of ours holds"},
        {60, 100000, "more tabs than a group holds"},
        {60 + 12 + 9, 1, "an object saved with a document"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> changed = bytes;
        for (int i = 0; i < 4; ++i)
            changed[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        EXPECT_FALSE(ReadMDITabsState(changed)) << c.what;
    }
}

} // namespace
