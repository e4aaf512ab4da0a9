// The library's MDI frame as a user meets it: its layout kept across a close
// and a new start through the workspace and the registry, full-screen mode,
// child windows with their menus and buttons on the menu bar, the menu bar
// from the keyboard, user-defined and torn-off toolbars.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "BarsDemoResource.h"
#include "DemoMDIFrame.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "classlib/docview/View.h"
#include "classlib/ole/OleDocument.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/MenuHash.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "customize/CustomizeMenuButton.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameCaptionButton.h"
#include "frames/OleIPFrameWnd.h"
#include "frames/TabWnd.h"
#include "frames/VaroRegistry.h"
#include "frames/Workspace.h"
#include "theme/VisualManager.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager2007.h"

namespace {

using testing_support::KeyInput;
using testing_support::MouseDown;
using testing_support::MouseInput;
using testing_support::MouseUp;
using testing_support::MoveMouse;
using testing_support::PressChord;
using testing_support::Pump;

constexpr UINT firstUser = CDemoMDIFrame::firstUserToolbar;

std::vector<std::string> ButtonTexts(CVaroToolBar& bar)
{
    std::vector<std::string> texts;
    for (int index = 0; index < bar.GetCount(); ++index)
        if (!bar.GetButton(index)->IsSeparator() && !bar.GetButton(index)->text.empty())
            texts.push_back(bar.GetButton(index)->text);
    return texts;
}

RECT WindowRect(CWnd& window)
{
    RECT rect = {};
    window.GetWindowRect(&rect);
    return rect;
}

::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected)
{
    if (EqualRect(&actual, &expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << "," << actual.right << ","
                                         << actual.bottom << ") instead of (" << expected.left << "," << expected.top
                                         << "," << expected.right << "," << expected.bottom << ")";
}

// Answers the next message box of this process and tells what it said.
class MessageBoxAnswer
{
public:
    MessageBoxAnswer()
        : watcher([this] {
              const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
              while (!stop && std::chrono::steady_clock::now() < end) {
                  if (HWND box = FindBox()) {
                      text = BoxText(box);
                      PostMessageA(box, WM_COMMAND, IDOK, 0);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    {
    }
    ~MessageBoxAnswer()
    {
        stop = true;
        if (watcher.joinable())
            watcher.join();
    }
    std::string Text()
    {
        stop = true;
        if (watcher.joinable())
            watcher.join();
        return text;
    }

private:
    static HWND FindBox()
    {
        for (HWND window = FindWindowA("#32770", nullptr); window; window = FindWindowExA(nullptr, window, "#32770", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && IsWindowVisible(window))
                return window;
        }
        return nullptr;
    }
    static std::string BoxText(HWND box)
    {
        std::string found;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[32] = {}, text[512] = {};
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0)
                found = text;
        }
        return found;
    }

    std::atomic<bool> stop = false;
    std::string text;
    std::thread watcher;
};

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        workspace.SetRegistryBase("Frame Tests");
        ClearLayout();
    }
    void TearDown() override
    {
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        Pump(20);
        frame = nullptr;
        GetMenuHash().CloseAll();
        ClearLayout();
    }
    void ClearLayout()
    {
        std::string path = workspace.GetRegSectionPath();
        path.pop_back();
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }
    CDemoMDIFrame* Open()
    {
        frame = new CDemoMDIFrame;
        EXPECT_TRUE(frame->CreateDemo());
        frame->SetForegroundWindow();
        Pump();
        return frame;
    }
    // Closed as the user closes it: the layout is saved.
    void Close()
    {
        const HWND window = handle();
        frame->SendMessage(WM_CLOSE);
        Pump();
        EXPECT_FALSE(IsWindow(window)) << "the frame stayed open";
        frame = nullptr;
    }
    HWND handle() const { return frame ? frame->m_hWnd : nullptr; }
    void Idle()
    {
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        Pump(30);
    }
    DWORD LayoutValue(const char* key, const char* name)
    {
        CVaroRegistry registry(TRUE);
        DWORD value = 0xFFFFFFFF;
        if (registry.Open(workspace.GetRegSectionPath() + key))
            registry.Read(name, value);
        return value;
    }

    CVaroWorkspace workspace;
    CDemoMDIFrame* frame = nullptr;
};

TEST_F(FrameTest, LayoutSurvivesCloseAndReopen)
{
    Open();
    frame->SetWindowPos(nullptr, 90, 70, 640, 460, SWP_NOZORDER);
    // The user hides the edit toolbar and the levels pane.
    frame->ShowControlBar(&frame->editBar, FALSE, FALSE, FALSE);
    frame->levelsPane.ShowBar(FALSE, FALSE, FALSE);
    ASSERT_FALSE(frame->editBar.IsWindowVisible());
    Close();

    EXPECT_EQ(LayoutValue("VornControlBarVersion", "Major"), 9u);
    EXPECT_EQ(LayoutValue("VornControlBarVersion", "Minor"), 50u);
    EXPECT_EQ(LayoutValue("WindowPlacement", "ShowCmd"), static_cast<DWORD>(SW_SHOWNORMAL));

    Open();
    EXPECT_TRUE(SameRect(WindowRect(*frame), {90, 70, 730, 530}));
    EXPECT_FALSE(frame->editBar.IsWindowVisible());
    EXPECT_FALSE(frame->levelsPane.IsWindowVisible());
    EXPECT_TRUE(frame->fileBar.IsWindowVisible());
    EXPECT_TRUE(frame->menuBar.IsWindowVisible());
}

// The frame docks its panes and tabs them together while it is still
// hidden, as a program builds its frame: shown in front, it draws the
// system's caption active.
TEST_F(FrameTest, AFrameShownInFrontDrawsAnActiveCaption)
{
    Open();
    ASSERT_TRUE(testing_support::PumpUntil([&] { return GetForegroundWindow() == handle(); }));
    const RECT window = WindowRect(*frame);
    const POINT caption = {window.left + GetSystemMetrics(SM_CXFRAME) + 1, window.top + GetSystemMetrics(SM_CYFRAME)};
    COLORREF drawn = CLR_INVALID;
    const bool active = testing_support::PumpUntil([&] {
        HDC screen = GetDC(nullptr);
        drawn = GetPixel(screen, caption.x, caption.y);
        ReleaseDC(nullptr, screen);
        return drawn == GetSysColor(COLOR_ACTIVECAPTION);
    });
    EXPECT_TRUE(active) << "the caption shows " << std::hex << drawn << ", the inactive colour is "
                        << GetSysColor(COLOR_INACTIVECAPTION);
}

TEST_F(FrameTest, BarTogglesShowTheStateOfTheBarAndPassOnWithoutOne)
{
    Open();
    EXPECT_TRUE(frame->frameImpl.OnBarToggle(ID_VIEW_STATUS_BAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(frame->statusBar.IsWindowVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->statusBar.IsWindowVisible());
    // There is no rebar: the command is not the frame's.
    EXPECT_FALSE(frame->frameImpl.OnBarToggle(ID_VIEW_REBAR, CN_COMMAND, nullptr, nullptr));
}

// The status bar's "Ready" takes the spare width, so its size grip is drawn
// in the frame's bottom-right corner, where the user finds it.
TEST_F(FrameTest, TheStatusBarsSizeGripShowsInTheCorner)
{
    Open();
    frame->SetWindowPos(nullptr, 60, 50, 600, 420, SWP_NOZORDER);
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(50);
    RECT bar;
    frame->statusBar.GetWindowRect(&bar);
    const int width = bar.right - bar.left, height = bar.bottom - bar.top;
    testing_support::DibSurface surface(width, height);
    HDC screen = GetDC(nullptr);
    BitBlt(surface.Dc(), 0, 0, width, height, screen, bar.left, bar.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    // What differs from the bar's face in the middle of each row.
    const auto drawn = [&](int left, int right) {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = left; x < right; ++x)
                count += surface.Pixel(x, y) != surface.Pixel(width / 2, y);
        return count;
    };
    EXPECT_GT(drawn(width - 14, width), 0) << "the grip's dots in the corner";
    EXPECT_EQ(drawn(width / 4, width * 3 / 4), 0) << "nothing between the text and the grip";
}

TEST_F(FrameTest, FullScreenCoversTheMonitorAndEscapeRestoresTheFrame)
{
    Open();
    frame->SetWindowPos(nullptr, 60, 50, 600, 420, SWP_NOZORDER);
    Pump();
    const RECT normal = WindowRect(*frame);

    frame->SendMessage(WM_COMMAND, ID_DEMO_FULL_SCREEN);
    Pump();
    ASSERT_TRUE(frame->frameImpl.fullScreen.IsFullScreen());
    MONITORINFO monitor = {sizeof monitor};
    GetMonitorInfoA(MonitorFromWindow(frame->m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT client = {};
    frame->GetClientRect(&client);
    frame->ClientToScreen(reinterpret_cast<POINT*>(&client));
    frame->ClientToScreen(reinterpret_cast<POINT*>(&client) + 1);
    EXPECT_TRUE(SameRect(client, monitor.rcMonitor));
    EXPECT_TRUE(frame->menuBar.IsWindowVisible());
    EXPECT_FALSE(frame->fileBar.IsWindowVisible());
    EXPECT_FALSE(frame->statusBar.IsWindowVisible());
    CVaroToolBar* leave = frame->frameImpl.fullScreen.GetFullScreenToolbar();
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->IsWindowVisible());
    EXPECT_EQ(leave->GetItemID(0), static_cast<UINT>(ID_DEMO_FULL_SCREEN));

    frame->SetForegroundWindow();
    frame->SetFocus();
    PressChord({VK_ESCAPE});
    Pump();
    EXPECT_FALSE(frame->frameImpl.fullScreen.IsFullScreen());
    EXPECT_EQ(frame->frameImpl.fullScreen.GetFullScreenToolbar(), nullptr);
    EXPECT_TRUE(SameRect(WindowRect(*frame), normal));
    EXPECT_TRUE(frame->fileBar.IsWindowVisible());
    EXPECT_TRUE(frame->statusBar.IsWindowVisible());
}

TEST_F(FrameTest, ClosingInFullScreenSavesTheNormalPlacement)
{
    Open();
    frame->SetWindowPos(nullptr, 60, 50, 600, 420, SWP_NOZORDER);
    frame->SendMessage(WM_COMMAND, ID_DEMO_FULL_SCREEN);
    Pump();
    Close();
    Open();
    EXPECT_TRUE(SameRect(WindowRect(*frame), {60, 50, 660, 470}));
    EXPECT_TRUE(frame->fileBar.IsWindowVisible());
}

// A frame whose memory stays poisoned after the frame has deleted itself,
// so that anything written to it afterwards shows.
class CPoisonedOnDeleteFrame : public CDemoMDIFrame
{
public:
    static void* operator new(size_t size)
    {
        block = ::operator new(size);
        blockSize = size;
        return block;
    }
    static void operator delete(void* memory) { std::memset(memory, kPoison, blockSize); }
    static bool StillPoisoned()
    {
        const auto* bytes = static_cast<const unsigned char*>(block);
        return std::all_of(bytes, bytes + blockSize, [](unsigned char byte) { return byte == kPoison; });
    }
    static void Release() { ::operator delete(block); }

    static constexpr unsigned char kPoison = 0xA5;
    static inline void* block = nullptr;
    static inline size_t blockSize = 0;
};

TEST_F(FrameTest, ClosingTheFrameLeavesItsDeletedObjectAlone)
{
    auto* closing = new CPoisonedOnDeleteFrame;
    ASSERT_TRUE(closing->CreateDemo());
    const HWND window = closing->m_hWnd;
    closing->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_FALSE(IsWindow(window));
    EXPECT_TRUE(CPoisonedOnDeleteFrame::StillPoisoned());
    CPoisonedOnDeleteFrame::Release();
}

TEST_F(FrameTest, ActiveChildShowsItsMenuAndTheDefaultMenuReturnsAfterIt)
{
    Open();
    const std::vector<std::string> defaults = {"&File", "&View", "&Window", "&Help"};
    EXPECT_EQ(ButtonTexts(frame->menuBar), defaults);
    CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
    ASSERT_NE(child, nullptr);
    Idle();
    EXPECT_EQ(ButtonTexts(frame->menuBar), (std::vector<std::string>{"&File", "&View", "&Process", "&Window"}));
    child->SendMessage(WM_CLOSE);
    Idle();
    EXPECT_EQ(ButtonTexts(frame->menuBar), defaults);
}

TEST_F(FrameTest, TheDefaultMenuReturnsWhenTheLastTabbedDocumentIsClosedByItsTab)
{
    frame = new CDemoMDIFrame;
    frame->tabGroups = TRUE;
    ASSERT_TRUE(frame->CreateDemo());
    frame->SetWindowPos(&CWnd::wndTopMost, 40, 40, 700, 500, SWP_SHOWWINDOW);
    frame->SetForegroundWindow();
    Pump();
    const std::vector<std::string> defaults = ButtonTexts(frame->menuBar);
    CDemoDocumentFrame* first = frame->OpenDocument("Take 1");
    ASSERT_TRUE(first && frame->OpenDocument("Take 2"));
    Idle();
    ASSERT_EQ(ButtonTexts(frame->menuBar), (std::vector<std::string>{"&File", "&View", "&Process", "&Window"}));
    const auto closeActiveTab = [&] {
        CVaroTabWnd* group = frame->clientArea.GetActiveTabGroup();
        ASSERT_TRUE(group && group->GetCloseButton());
        RECT button = {};
        group->GetCloseButton()->GetWindowRect(&button);
        MouseDown({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        MouseUp();
        Pump(200);
        Idle();
    };
    closeActiveTab();
    EXPECT_EQ(frame->MDIGetActive(), first) << "the tab shown next is the active document";
    closeActiveTab();
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(ButtonTexts(frame->menuBar), defaults);
}

TEST_F(FrameTest, MaximisedChildKeepsItsButtonsOnTheMenuBarAcrossActivation)
{
    Open();
    CDemoDocumentFrame* first = frame->OpenDocument("Take 1");
    CDemoDocumentFrame* second = frame->OpenDocument("Take 2");
    ASSERT_TRUE(first && second);
    second->MDIMaximize();
    Idle();
    EXPECT_TRUE(frame->menuBar.IsMaximizeMode());
    EXPECT_EQ(frame->menuBar.maximizedChild, second->m_hWnd);

    frame->MDIActivate(first);
    Idle();
    EXPECT_TRUE(frame->menuBar.IsMaximizeMode());
    EXPECT_EQ(frame->menuBar.maximizedChild, first->m_hWnd);

    first->MDIRestore();
    Idle();
    EXPECT_FALSE(frame->menuBar.IsMaximizeMode());
}

// Counts the layouts of the whole frame, not those its sizing keeps to the client area.
class CCountingMDIFrame : public CDemoMDIFrame
{
public:
    void RecalcLayout(BOOL notify) override
    {
        if (m_hWnd && !IsIconic() && !frameImpl.IsSizingSuspended())
            ++layouts;
        CDemoMDIFrame::RecalcLayout(notify);
    }
    int layouts = 0;
};

// The client area's rectangle in the frame's client coordinates.
RECT ClientAreaInFrame(CVaroMDIFrameWnd& frame)
{
    RECT area = {};
    ::GetWindowRect(frame.m_hWndMDIClient, &area);
    ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

TEST_F(FrameTest, AnOutlineDragLaysTheWholeFrameOutALiveDragOnlyItsDocking)
{
    auto* counting = new CCountingMDIFrame;
    frame = counting;
    ASSERT_TRUE(frame->CreateDemo());
    Pump();
    const struct
    {
        const char* change;
        BOOL (*fullWindows)();
        int width;
        int layouts; // of the whole frame; -1: at least one
    } changes[] = {
        {"live drag", [] { return TRUE; }, 640, 0},
        {"outline drag", [] { return FALSE; }, 600, 1},
        {"maximise", [] { return FALSE; }, 0, -1},
        {"restore", [] { return FALSE; }, 0, -1},
    };
    for (const auto& change : changes) {
        CVaroFrameImpl::dragFullWindows = change.fullWindows;
        counting->layouts = 0;
        if (change.width)
            frame->SetWindowPos(nullptr, 0, 0, change.width, 460, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        else
            frame->ShowWindow(std::string(change.change) == "maximise" ? SW_MAXIMIZE : SW_RESTORE);
        const int layouts = counting->layouts;
        if (change.layouts < 0)
            EXPECT_GE(layouts, 1) << change.change;
        else
            EXPECT_EQ(layouts, change.layouts) << change.change;
        Pump();
        // Either way the documents end where the bars leave room.
        EXPECT_TRUE(SameRect(ClientAreaInFrame(*frame), frame->dockManager.GetDockSiteBounds())) << change.change;
        RECT status = WindowRect(frame->statusBar);
        ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&status), 2);
        EXPECT_EQ(ClientAreaInFrame(*frame).bottom, status.top) << change.change;
    }
    CVaroFrameImpl::dragFullWindows = nullptr;
}

TEST_F(FrameTest, AChildLeavingTheMaximisedStateWithAnObjectActiveInPlaceGetsItsFrameBack)
{
    for (BOOL tabGroups : {FALSE, TRUE}) {
        frame = new CDemoMDIFrame;
        frame->tabGroups = tabGroups;
        ASSERT_TRUE(frame->CreateDemo());
        CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
        ASSERT_NE(child, nullptr);
        frame->MDIMaximize(child);
        Pump();
        // The object active in place took the child's sizing frame and buttons.
        int inPlaceHook = 0;
        child->m_pNotifyHook = &inPlaceHook;
        child->ModifyStyle(WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
        const DWORD inPlaceStyle = child->GetStyle() & WS_OVERLAPPEDWINDOW;
        frame->MDIRestore(child);
        Pump();
        // Documents shown as tabs keep the look their tabs give them.
        const DWORD expected = tabGroups ? inPlaceStyle : WS_OVERLAPPEDWINDOW;
        EXPECT_EQ(child->GetStyle() & WS_OVERLAPPEDWINDOW, expected) << (tabGroups ? "tab groups" : "plain");
        child->m_pNotifyHook = nullptr;
        frame->DestroyWindow();
        Pump(20);
        frame = nullptr;
    }
}

TEST_F(FrameTest, WindowMenuListsTheDocumentsAfterASeparatorWithTheActiveOneChecked)
{
    Open();
    frame->OpenDocument("Take 1");
    CDemoDocumentFrame* second = frame->OpenDocument("Take 2");
    frame->OpenDocument("Take 3");
    frame->MDIActivate(second);
    Idle();
    auto* window = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(3));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->text, "&Window");
    ASSERT_TRUE(window->OnClick(&frame->menuBar, FALSE));
    Pump();
    ASSERT_NE(window->popupMenu, nullptr);
    CVaroPopupMenuBar* items = window->popupMenu->GetMenuBar();

    std::vector<std::string> documents;
    std::string checked;
    int separatorBefore = -1;
    for (int index = 0; index < items->GetCount(); ++index) {
        CVaroToolbarButton* item = items->GetButton(index);
        if (item->id < 0xFF00 || item->id == static_cast<UINT>(-1))
            continue;
        if (documents.empty() && index > 0 && items->GetButton(index - 1)->IsSeparator())
            separatorBefore = index - 1;
        documents.push_back(item->text);
        if (item->style & VARO_TBBS_CHECKED)
            checked = item->text;
    }
    EXPECT_EQ(documents, (std::vector<std::string>{"&1 Take 1", "&2 Take 2", "&3 Take 3"}));
    EXPECT_EQ(checked, "&2 Take 2");
    EXPECT_EQ(separatorBefore, 3);
    window->popupMenu->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(FrameTest, AltAloneMovesTheFocusToTheMenuBarAndBack)
{
    Open();
    frame->SetFocus();
    PressChord({VK_MENU});
    Pump();
    EXPECT_EQ(GetFocus(), frame->menuBar.m_hWnd);
    PressChord({VK_MENU});
    Pump();
    EXPECT_NE(GetFocus(), frame->menuBar.m_hWnd);
}

TEST_F(FrameTest, AltOverAMaximisedChildLightsTheFirstMenuNotTheChildsSystemMenu)
{
    Open();
    CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
    ASSERT_NE(child, nullptr);
    child->MDIMaximize();
    Idle();
    ASSERT_NE(frame->menuBar.GetSystemMenuButton(), nullptr);
    frame->SetFocus();
    PressChord({VK_MENU});
    Pump();
    ASSERT_EQ(GetFocus(), frame->menuBar.m_hWnd);
    CVaroToolbarButton* lit = frame->menuBar.GetHotButton();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->text, "&File");
    // Down opens the lit menu.
    PressChord({VK_DOWN});
    Pump();
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->parentButton, nullptr);
    EXPECT_EQ(popup->parentButton->text, "&File");
    PressChord({VK_ESCAPE});
    PressChord({VK_ESCAPE});
    Pump();
}

TEST_F(FrameTest, EscapeOnTheLitMenuBarEndsTheShowAllState)
{
    Open();
    frame->SetFocus();
    PressChord({VK_MENU});
    Pump();
    ASSERT_NE(frame->menuBar.GetHotButton(), nullptr);
    CVaroMenuBar::showAllCommands = TRUE;
    PressChord({VK_ESCAPE});
    Pump();
    EXPECT_FALSE(CVaroMenuBar::showAllCommands);
    EXPECT_NE(GetFocus(), frame->menuBar.m_hWnd);
}

TEST_F(FrameTest, AltWithAMnemonicOpensThatMenu)
{
    Open();
    frame->SetFocus();
    PressChord({VK_MENU, 'V'});
    Pump();
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->parentButton, nullptr);
    EXPECT_EQ(popup->parentButton->text, "&View");
    // A key while the menu is open goes to the menu, not to the frame's keys.
    PressChord({VK_ESCAPE});
    Pump();
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_TRUE(frame->commands.empty());
}

// A recording's own menu replaces the frame's: View › Customize... stays in
// reach with the mouse.
TEST_F(FrameTest, CustomizeIsInReachWhileARecordingIsOpen)
{
    Open();
    ASSERT_NE(frame->OpenDocument("Take 1"), nullptr);
    Idle();
    const auto clickItem = [](CVaroToolBar& bar, int index) {
        RECT item = {};
        bar.GetItemRect(index, item);
        POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        bar.ClientToScreen(&centre);
        MoveMouse(centre);
        MouseDown(centre);
        MouseUp();
        Pump();
    };
    const std::vector<std::string> titles = ButtonTexts(frame->menuBar);
    const auto view = std::find(titles.begin(), titles.end(), "&View");
    ASSERT_NE(view, titles.end()) << "the recording's menu has a View menu";
    clickItem(frame->menuBar, static_cast<int>(view - titles.begin()));
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    const int customize = popup->GetMenuBar()->CommandToIndex(ID_DEMO_CUSTOMIZE);
    ASSERT_GE(customize, 0);
    clickItem(*popup->GetMenuBar(), customize);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_CUSTOMIZE});
    ASSERT_TRUE(CVaroToolBar::IsCustomizeMode()) << "the Customize sheet is open";
    DestroyWindow(CVaroToolBar::customizeWnd);
    Pump();
}

TEST_F(FrameTest, ClicksAroundAnOpenMenuCloseIt)
{
    Open();
    const auto centreOf = [&](int index) {
        RECT rect = {};
        frame->menuBar.GetItemRect(index, rect);
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        frame->menuBar.ClientToScreen(&centre);
        return centre;
    };
    const auto click = [](POINT screen) {
        MouseDown(screen);
        MouseUp();
        Pump();
    };
    // The button that opened the menu closes it and does not open it again.
    click(centreOf(0));
    ASSERT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
    click(centreOf(0));
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);

    // A click on the menu's shadow closes it and gives the frame the focus
    // (which the MDI frame hands on to its client).
    click(centreOf(0));
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    if (popup->shadowDepth > 0) {
        const RECT window = WindowRect(*popup);
        click({window.right - 1, (window.top + window.bottom) / 2});
        EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
        EXPECT_TRUE(GetFocus() == frame->m_hWnd || GetFocus() == frame->m_hWndMDIClient);
    }

    // A click elsewhere closes it and reaches the window clicked.
    click(centreOf(0));
    ASSERT_NE(CVaroPopupMenu::GetActivePopup(), nullptr);
    RECT client = {};
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    click({(client.left + client.right) / 2 + 100, (client.top + client.bottom) / 2});
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(FrameTest, UserToolbarsTakeTheLowestFreeIdAndComeBackWithTheLayout)
{
    Open();
    const UINT create = VaroToolbarCreateMessage();
    auto made = [&](const char* name) {
        return reinterpret_cast<CVaroToolBar*>(frame->SendMessage(create, 0, reinterpret_cast<LPARAM>(name)));
    };
    CVaroToolBar* first = made("Takes");
    CVaroToolBar* second = made("Effects");
    CVaroToolBar* third = made("Markers");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetDlgCtrlID(), static_cast<int>(firstUser));
    EXPECT_TRUE(first->IsFloating());
    CString name;
    first->GetWindowText(name);
    EXPECT_STREQ(name, "Takes");

    EXPECT_FALSE(frame->SendMessage(VaroToolbarDeleteMessage(), 0, reinterpret_cast<LPARAM>(&frame->fileBar)));
    EXPECT_TRUE(frame->SendMessage(VaroToolbarDeleteMessage(), 0, reinterpret_cast<LPARAM>(second)));
    EXPECT_EQ(frame->frameImpl.FindFreeToolbarId(), firstUser + 1);
    Close();

    Open();
    std::vector<int> ids;
    for (const auto& bar : frame->frameImpl.GetUserToolbars())
        ids.push_back(bar->GetDlgCtrlID());
    EXPECT_EQ(ids, (std::vector<int>{static_cast<int>(firstUser), static_cast<int>(firstUser + 2)}));
}

TEST_F(FrameTest, BeyondTheRangeOfUserToolbarsTheUserIsTold)
{
    Open();
    for (int made = 0; made < 11; ++made)
        ASSERT_NE(frame->frameImpl.CreateNewToolbar("Bar"), nullptr);
    MessageBoxAnswer answer;
    EXPECT_EQ(frame->frameImpl.CreateNewToolbar("One more"), nullptr);
    EXPECT_EQ(answer.Text(), "You can't create more than 11 user-defined toolbars!");
    EXPECT_EQ(frame->frameImpl.GetUserToolbars().size(), 11u);
}

class TearOffTest : public FrameTest
{
protected:
    std::string Base() { return workspace.GetRegSectionPath() + "ControlBars-TearOff"; }
    BOOL KeyExists(int n)
    {
        CVaroRegistry registry(TRUE);
        return registry.Open(Base() + "-" + std::to_string(n));
    }
    CVaroToolBar* TearOff(UINT id, const char* name)
    {
        auto* bar = new CVaroToolBar;
        EXPECT_TRUE(bar->Create(frame, varoUserToolbarStyle, id));
        for (UINT command : {ID_DEMO_CUT, ID_DEMO_COPY}) {
            std::unique_ptr<CVaroToolbarButton> button = std::make_unique<CVaroToolbarButton>(command, -1, "Item");
            bar->InsertButton(button);
        }
        bar->SetWindowText(name);
        frame->frameImpl.AddTearOffBar(bar);
        frame->DockControlBar(bar);
        return bar;
    }
};

TEST_F(TearOffTest, OnlyVisibleBarsAreSavedAndOlderKeysGo)
{
    Open();
    for (int n = 0; n < 5; ++n) {
        CVaroRegistry registry(FALSE);
        ASSERT_TRUE(registry.CreateKey(Base() + "-" + std::to_string(n)));
    }
    TearOff(0xE840, "Cut and copy");
    TearOff(0xE841, "Hidden")->ShowWindow(SW_HIDE);
    TearOff(0xE842, "Again");
    frame->frameImpl.SaveTearOffBars(FALSE);

    EXPECT_TRUE(KeyExists(0));
    EXPECT_TRUE(KeyExists(1));
    for (int n = 2; n < 5; ++n)
        EXPECT_FALSE(KeyExists(n)) << n;
    EXPECT_EQ(LayoutValue("ControlBars-TearOff-1", "ID"), 0xE842u);

    frame->frameImpl.LoadTearOffBars();
    std::vector<std::string> names;
    for (const auto& bar : frame->frameImpl.GetTearOffBars()) {
        CString name;
        bar->GetWindowText(name);
        names.push_back(static_cast<const char*>(name));
        EXPECT_EQ(bar->GetCount(), 2);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Cut and copy", "Again"}));
}

TEST_F(TearOffTest, AStoredObjectThatIsNoToolbarIsNotMade)
{
    Open();
    {
        CVaroRegistry registry(FALSE);
        ASSERT_TRUE(registry.CreateKey(Base() + "-0"));
        registry.Write("ID", static_cast<DWORD>(0xE840));
        registry.Write("Name", "Foreign");
        CStringList foreign;
        foreign.AddTail("not a toolbar");
        ASSERT_TRUE(registry.Write("State", static_cast<const CObject*>(&foreign)));
    }
    frame->frameImpl.LoadTearOffBars();
    EXPECT_TRUE(frame->frameImpl.GetTearOffBars().empty());
}

TEST_F(FrameTest, ChildWithoutSystemMenuIsShownMaximisedOverTheWholeClientArea)
{
    Open();
    constexpr DWORD bare = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME;
    CDemoDocumentFrame* child = frame->OpenDocument("Bare", bare);
    ASSERT_NE(child, nullptr);
    child->ActivateFrame(SW_SHOWNORMAL);
    Pump();
    EXPECT_TRUE(child->IsZoomed());
    RECT client = {}, area = {};
    child->GetClientRect(&client);
    child->MapWindowPoints(nullptr, &client);
    ::GetClientRect(frame->m_hWndMDIClient, &area);
    ::MapWindowPoints(frame->m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&area), 2);
    EXPECT_TRUE(SameRect(client, area));
}

TEST_F(FrameTest, ChildGettingItsSystemMenuBackReturnsToItsCreationPlace)
{
    Open();
    CDemoDocumentFrame* child = frame->OpenDocument("Bare", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    ASSERT_NE(child, nullptr);
    Pump();
    child->ModifyStyle(0, WS_SYSMENU);
    Pump();
    RECT placed = WindowRect(*child);
    ::MapWindowPoints(nullptr, frame->m_hWndMDIClient, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(SameRect(placed, {20, 20, 320, 220}));
}

TEST_F(FrameTest, WithTabGroupsAChildIsShownNormalAndItsTabFollowsItsTitle)
{
    frame = new CDemoMDIFrame;
    frame->tabGroups = TRUE;
    ASSERT_TRUE(frame->CreateDemo());
    CDemoDocumentFrame* first = frame->OpenDocument("Take 1");
    CDemoDocumentFrame* second = frame->OpenDocument("Take 2");
    ASSERT_TRUE(first && second);
    Pump();
    second->ActivateFrame(SW_SHOWMAXIMIZED);
    Pump();
    EXPECT_FALSE(second->IsZoomed());

    first->SetWindowText("Vinyl side A");
    CVaroTabWnd* group = frame->clientArea.GetDocumentGroup(first->m_hWnd);
    ASSERT_NE(group, nullptr);
    std::vector<std::string> labels;
    for (int tab = 0; tab < group->GetTabsNum(); ++tab) {
        std::string label;
        group->GetTabLabel(tab, label);
        labels.push_back(label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Vinyl side A", "Take 2"}));
}

TEST_F(FrameTest, APaneShownAsADocumentReturnsToTheDockingWhenTheDocumentCloses)
{
    Open();
    CDemoPane& pane = frame->labelsPane;
    auto* child = dynamic_cast<CVaroMDIChildWnd*>(frame->CreateTabbedDocumentFrame(&pane));
    ASSERT_NE(child, nullptr);
    Pump();
    EXPECT_EQ(::GetParent(pane.m_hWnd), child->m_hWnd);
    EXPECT_EQ(child->GetFrameText(), "Labels");
    EXPECT_EQ(child->GetDocumentName(), "Labels");
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_TRUE(GetClassLongPtrA(child->m_hWnd, GCL_STYLE) & CS_DBLCLKS);
    EXPECT_EQ(GetClassLongPtrA(child->m_hWnd, GCLP_HCURSOR), 0u);
    EXPECT_EQ(GetClassLongPtrA(child->m_hWnd, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(child->m_hWnd, GCLP_HICON)), pane.GetBarIcon(FALSE));

    // Closed by the user: the pane goes back to the frame's docking, hidden.
    child->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(::GetParent(pane.m_hWnd), frame->m_hWnd);
    EXPECT_FALSE(pane.IsHostedInMDIChild());
    EXPECT_FALSE(pane.IsWindowVisible());

    // Taken back by the frame: the document closes as well.
    child = dynamic_cast<CVaroMDIChildWnd*>(frame->CreateTabbedDocumentFrame(&pane));
    ASSERT_NE(child, nullptr);
    const HWND document = child->m_hWnd;
    EXPECT_TRUE(frame->TabbedDocumentToControlBar(child));
    Pump();
    EXPECT_FALSE(IsWindow(document));
    EXPECT_NE(::GetParent(pane.m_hWnd), document);
}

TEST_F(FrameTest, APaneTheLayoutKeptClosedIsNoLongerOfferedOnceShownAsADocument)
{
    Open();
    frame->dockManager.RememberBarWindow(&frame->labelsPane);
    Close();
    Open();
    CDemoPane& pane = frame->labelsPane;
    ASSERT_EQ(frame->dockManager.GetClosedDocumentBars(), (std::vector<HWND>{pane.m_hWnd}));

    auto* child = dynamic_cast<CVaroMDIChildWnd*>(frame->CreateTabbedDocumentFrame(&pane));
    ASSERT_NE(child, nullptr);
    Pump();
    EXPECT_TRUE(frame->dockManager.GetClosedDocumentBars().empty());
    frame->dockManager.EnableBarsMenu(TRUE);
    HMENU menu = CreatePopupMenu();
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    // Offered once, as the document's pane, not as a closed one to dock again.
    int offered = 0;
    for (int index = 0; index < GetMenuItemCount(menu); ++index)
        offered += GetMenuItemID(menu, index) == static_cast<UINT>(pane.GetDlgCtrlID());
    EXPECT_EQ(offered, 1);
    DestroyMenu(menu);
    EXPECT_EQ(::GetParent(pane.m_hWnd), child->m_hWnd);
}

TEST_F(FrameTest, ToolbarDockedIntoAChildCannotFloat)
{
    Open();
    CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
    ASSERT_TRUE(child->EnableDocking(VARO_CBRS_ALIGN_ANY));
    CVaroToolBar bar;
    ASSERT_TRUE(bar.Create(child, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 0xE850));
    ASSERT_TRUE(bar.CanFloat());
    EXPECT_TRUE(child->DockControlBar(&bar));
    EXPECT_FALSE(bar.CanFloat());
    EXPECT_TRUE(bar.IsDocked());
    bar.DestroyWindow();
}

// A look that draws the frames' captions itself, with buttons of 18 x 16.
class CCaptionLook : public CVaroVisualManager
{
    DECLARE_DYNCREATE(CCaptionLook)
public:
    BOOL IsOwnerDrawCaption() override { return TRUE; }
    SIZE GetNcBtnSize(BOOL) const override { return {18, 16}; }
};
IMPLEMENT_DYNCREATE(CCaptionLook, CVaroVisualManager)

class CaptionTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        SetDefaultVisualManager(RUNTIME_CLASS(CCaptionLook));
    }
    void TearDown() override
    {
        MouseUp();
        FrameTest::TearDown();
        SetDefaultVisualManager(nullptr);
    }
    POINT ButtonCentre(int hitCode)
    {
        for (const auto& button : frame->frameImpl.GetCaptionButtons())
            if (button->GetHitCode() == hitCode) {
                const RECT window = WindowRect(*frame);
                const RECT rect = button->GetRect();
                return {window.left + (rect.left + rect.right) / 2, window.top + (rect.top + rect.bottom) / 2};
            }
        ADD_FAILURE() << "no caption button " << hitCode;
        return {};
    }
    // Press at one point, release at another, with the mouse.
    void PressAndRelease(POINT press, POINT release)
    {
        MoveMouse(press);
        frame->frameImpl.OnTrackCaption(press);
        MouseDown(press);
        Pump(10);
        MoveMouse(release);
        MouseUp();
        Pump(10);
    }
};

TEST_F(CaptionTest, ButtonsFollowTheStyleAndAnswerTheirHitCodes)
{
    Open();
    std::vector<int> codes;
    for (const auto& button : frame->frameImpl.GetCaptionButtons())
        codes.push_back(button->GetHitCode());
    EXPECT_EQ(codes, (std::vector<int>{varoCaptionClose, varoCaptionMaximize, varoCaptionMinimize}));
    EXPECT_EQ(frame->frameImpl.OnNcHitTest(ButtonCentre(varoCaptionMaximize)), static_cast<UINT>(varoCaptionMaximize));
    const RECT window = WindowRect(*frame);
    const RECT caption = frame->frameImpl.GetCaptionRect();
    EXPECT_EQ(frame->frameImpl.OnNcHitTest({window.left + caption.left + 2, window.top + caption.top + 2}),
              static_cast<UINT>(HTSYSMENU));
    EXPECT_EQ(frame->frameImpl.OnNcHitTest({(window.left + window.right) / 2, window.top + caption.top + 2}),
              static_cast<UINT>(HTCAPTION));
}

TEST_F(CaptionTest, ReleasingOnThePressedButtonRunsItsCommandAndElsewhereNothing)
{
    Open();
    frame->ShowWindow(SW_MAXIMIZE);
    Pump();
    const POINT maximize = ButtonCentre(varoCaptionMaximize);
    PressAndRelease(maximize, maximize);
    Pump();
    EXPECT_FALSE(frame->IsZoomed());

    PressAndRelease(ButtonCentre(varoCaptionClose), ButtonCentre(varoCaptionMinimize));
    Pump();
    ASSERT_TRUE(IsWindow(handle()));
    EXPECT_FALSE(frame->IsIconic());
}

// The bitmap look, which draws the captions of the frame and of its children itself.
class Look2007CaptionTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        SetDefaultVisualManager(RUNTIME_CLASS(CVaroVisualManager2007));
    }
    void TearDown() override
    {
        MouseUp();
        FrameTest::TearDown();
        SetDefaultVisualManager(nullptr);
    }
    static CVaroVisualManager2007* Look() { return static_cast<CVaroVisualManager2007*>(GetVisualManager()); }
    // Where the window's caption button with the hit code lies on the screen.
    static RECT ButtonOnScreen(CWnd& window, CVaroFrameImpl& impl, int hitCode)
    {
        for (const auto& button : impl.GetCaptionButtons())
            if (button->GetHitCode() == hitCode) {
                RECT rect = button->GetRect();
                const RECT origin = WindowRect(window);
                OffsetRect(&rect, origin.left, origin.top);
                return rect;
            }
        return {};
    }
    // The pixels of the button's glyph, as the look draws the button alone in
    // its normal state (or as on an inactive window), that the screen does not show at the place.
    static int GlyphPixelsMissing(RECT onScreen, UINT command, BOOL active, int& glyphPixels)
    {
        const int width = RectWidth(onScreen), height = RectHeight(onScreen);
        testing_support::DibSurface alone(width, height);
        constexpr COLORREF background = RGB(1, 2, 3);
        alone.Fill(background);
        Look()->DrawCaptionButtonImage(alone.Dc(), {0, 0, width, height}, command, 0, FALSE, active, FALSE);
        GdiFlush();
        HDC screen = GetDC(nullptr);
        int missing = 0;
        glyphPixels = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (alone.Pixel(x, y) != background) {
                    ++glyphPixels;
                    if (GetPixel(screen, onScreen.left + x, onScreen.top + y) != alone.Pixel(x, y))
                        ++missing;
                }
        ReleaseDC(nullptr, screen);
        return missing;
    }
};

TEST_F(Look2007CaptionTest, ADocumentInATabKeepsItsCornersWhileTheFrameIsRounded)
{
    frame = new CDemoMDIFrame;
    frame->tabGroups = TRUE;
    ASSERT_TRUE(frame->CreateDemo());
    ASSERT_TRUE(Look()->IsOwnerDrawCaption());
    CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
    ASSERT_NE(child, nullptr);
    Idle();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(frame->m_hWnd, region), ERROR) << "the frame lost its rounded corners";
    EXPECT_EQ(GetWindowRgn(child->m_hWnd, region), ERROR) << "the document's corners are cut";
    DeleteObject(region);
    // Its corner shows the document, not the area behind it.
    const RECT document = WindowRect(*child);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, document.left, document.top), GetPixel(screen, document.left + 8, document.top));
    EXPECT_EQ(GetPixel(screen, document.right - 1, document.bottom - 1),
              GetPixel(screen, document.right - 9, document.bottom - 1));
    ReleaseDC(nullptr, screen);
}

// The system's sizing loop runs inside the press, so the moves and the
// release come from another thread while this one waits in the loop.
void DragInTheSystemsLoop(POINT from, POINT to)
{
    MoveMouse(from);
    std::thread hand([from, to] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int step = 1; step <= 6; ++step) {
            const POINT at = {from.x + (to.x - from.x) * step / 6, from.y + (to.y - from.y) * step / 6};
            testing_support::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, at);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        testing_support::SendMouse(MOUSEEVENTF_LEFTUP);
    });
    testing_support::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(1000);
    hand.join();
    Pump();
}

TEST_F(Look2007CaptionTest, TheFrameIsSizedByDraggingItsBordersAndCorners)
{
    Open();
    ASSERT_TRUE(Look()->IsOwnerDrawCaption());
    frame->SetWindowPos(nullptr, 100, 80, 560, 400, SWP_NOZORDER);
    Pump();
    const int frameX = GetSystemMetrics(SM_CXFRAME);
    const struct
    {
        const char* where;
        int x, y;  // relative to the window: negative from the right or bottom edge
        int dx, dy;
        RECT grown;  // the change of each edge
    } drags[] = {
        {"right border", -1 - frameX / 2, 200, 50, 0, {0, 0, 50, 0}},
        {"left border", frameX / 2, 200, -40, 0, {-40, 0, 0, 0}},
        {"bottom border", 250, -1 - frameX / 2, 0, 30, {0, 0, 0, 30}},
        {"top border", 250, frameX / 2, 0, -20, {0, -20, 0, 0}},
        // A corner, pressed a few pixels in and dragged across, moves both of its edges.
        {"bottom-left corner", 2, -3, -30, 20, {-30, 0, 0, 20}},
        {"top-left corner", 2, 2, -30, -20, {-30, -20, 0, 0}},
        {"top-right corner", -3, 2, 30, -20, {0, -20, 30, 0}},
        {"bottom-right corner", -3, -3, 30, 20, {0, 0, 30, 20}},
    };
    for (const auto& drag : drags) {
        const RECT before = WindowRect(*frame);
        const POINT from = {drag.x < 0 ? before.right + drag.x : before.left + drag.x,
                            drag.y < 0 ? before.bottom + drag.y : before.top + drag.y};
        DragInTheSystemsLoop(from, {from.x + drag.dx, from.y + drag.dy});
        const RECT after = WindowRect(*frame);
        EXPECT_TRUE(SameRect(after, {before.left + drag.grown.left, before.top + drag.grown.top,
                                     before.right + drag.grown.right, before.bottom + drag.grown.bottom}))
            << drag.where;
    }
}

TEST_F(Look2007CaptionTest, FrameAndChildrenShowTheirButtonsAndAClickOnTheChildsCloseClosesIt)
{
    ASSERT_TRUE(Look()->CanDrawImage());
    Open();
    ASSERT_TRUE(Look()->IsOwnerDrawCaption());
    // The documents open unseen, as those a program opens before it shows its
    // frame; the one opened last is the active one.
    ::ShowWindow(frame->m_hWndMDIClient, SW_HIDE);
    CDemoDocumentFrame* inactive = frame->OpenDocument("Take 1");
    CDemoDocumentFrame* child = frame->OpenDocument("Take 2");
    ASSERT_TRUE(inactive && child);
    child->SetWindowPos(nullptr, 60, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(frame->m_hWndMDIClient, SW_SHOW);
    MoveMouse({0, 0});
    Pump();

    const struct
    {
        const char* button;
        int hitCode;
        UINT command;
    } buttons[] = {{"close", varoCaptionClose, SC_CLOSE},
                   {"maximize", varoCaptionMaximize, SC_MAXIMIZE},
                   {"minimize", varoCaptionMinimize, SC_MINIMIZE}};
    const struct
    {
        const char* window;
        CWnd* wnd;
        CVaroFrameImpl* impl;
        BOOL active;
    } windows[] = {{"frame", frame, &frame->frameImpl, TRUE},
                   {"child", child, &child->frameImpl, TRUE},
                   {"inactive child", inactive, &inactive->frameImpl, FALSE}};
    for (const auto& w : windows)
        for (const auto& b : buttons) {
            const RECT place = ButtonOnScreen(*w.wnd, *w.impl, b.hitCode);
            ASSERT_FALSE(IsRectEmpty(&place)) << w.window << " " << b.button;
            int glyph = 0;
            EXPECT_EQ(GlyphPixelsMissing(place, b.command, w.active, glyph), 0) << w.window << " " << b.button;
            EXPECT_GT(glyph, 10) << w.window << " " << b.button;
        }

    const HWND childWindow = child->m_hWnd;
    const RECT close = ButtonOnScreen(*child, child->frameImpl, varoCaptionClose);
    const POINT centre = {(close.left + close.right) / 2, (close.top + close.bottom) / 2};
    MoveMouse(centre);
    Pump();
    MouseDown(centre);
    Pump();
    MouseUp();
    Pump();
    EXPECT_FALSE(IsWindow(childWindow));
    EXPECT_TRUE(IsWindow(handle()));
}

// A click on the item of a bar (a toolbar, or a popup menu's bar) at the index.
void ClickItem(CVaroToolBar& bar, int index)
{
    RECT item;
    bar.GetItemRect(index, item);
    POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    bar.ClientToScreen(&centre);
    MoveMouse(centre);
    MouseDown(centre);
    MouseUp();
    Pump(100);
}

int IndexOfText(CVaroToolBar& bar, const std::string& text)
{
    for (int index = 0; index < bar.GetCount(); ++index)
        if (bar.GetButton(index)->text == text)
            return index;
    return -1;
}

TEST_F(FrameTest, AddOrRemoveButtonsListsTheToolbarsButtonsAndHidesOneWhenUnchecked)
{
    Open();
    CVaroToolBar& bar = frame->fileBar;
    bar.EnableCustomizeButton(TRUE, 40100, "&Customize...", TRUE);
    bar.AdjustLayout();
    frame->RecalcLayout();
    Pump();
    char name[64] = {};
    bar.GetWindowText(name, sizeof name);

    ClickItem(bar, bar.ButtonToIndex(bar.GetChevron()));
    CVaroPopupMenu* chevronMenu = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(chevronMenu, nullptr);
    ClickItem(*chevronMenu->GetMenuBar(), IndexOfText(*chevronMenu->GetMenuBar(), "&Add or Remove Buttons"));
    CVaroPopupMenu* toolbars = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(toolbars, chevronMenu);
    ClickItem(*toolbars->GetMenuBar(), IndexOfText(*toolbars->GetMenuBar(), name));
    CVaroPopupMenu* pane = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(pane, toolbars);
    ASSERT_TRUE(CVaroFrameImpl::IsCustomizePaneMenu(pane));

    // One checked item per button but the chevron, with the button's command, then the reset item.
    CVaroPopupMenuBar* items = pane->GetMenuBar();
    std::vector<UINT> expected;
    for (int index = 0; index < bar.GetCount(); ++index) {
        const CVaroToolbarButton* button = bar.GetButton(index);
        if (!button->IsSeparator() && !button->hidden && button != bar.GetChevron())
            expected.push_back(button->id);
    }
    std::vector<UINT> listed;
    for (int index = 0; index + 1 < items->GetCount(); ++index) {
        auto* item = dynamic_cast<CVaroCustomizeMenuButton*>(items->GetButton(index));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->checked);
        EXPECT_FALSE(item->text.empty());
        listed.push_back(item->id);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(items->GetButton(items->GetCount() - 1)->text, "&Reset Toolbar");

    // Unchecking the first hides its button on the toolbar; the pane stays open.
    const UINT first = expected.front();
    ClickItem(*items, 0);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), pane);
    EXPECT_FALSE(bar.GetButton(bar.CommandToIndex(first))->visible);
    EXPECT_FALSE(static_cast<CVaroCustomizeMenuButton*>(items->GetButton(0))->checked);
    EXPECT_EQ(std::count(frame->commands.begin(), frame->commands.end(), first), 0);
    ClickItem(*items, 0);
    EXPECT_TRUE(bar.GetButton(bar.CommandToIndex(first))->visible);
    chevronMenu->SendMessage(WM_CLOSE);
    Pump();
}

// Shows nothing: tells which items it was given and answers the command chosen.
class CChoosingMenuManager : public CVaroContextMenuManager
{
public:
    UINT TrackMenu(HMENU menu, int, int, CWnd*, BOOL) override
    {
        for (int index = 0; index < GetMenuItemCount(menu); ++index) {
            char text[64] = {};
            GetMenuStringA(menu, index, text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
            checked.push_back((GetMenuState(menu, index, MF_BYPOSITION) & MF_CHECKED) != 0);
        }
        return answer;
    }
    UINT answer = 0;
    std::vector<std::string> items;
    std::vector<bool> checked;
};

TEST_F(FrameTest, TheTabMenuOfAPaneShownAsADocumentReturnsThePaneToTheDocking)
{
    frame = new CDemoMDIFrame;
    frame->tabGroups = TRUE;
    ASSERT_TRUE(frame->CreateDemo());
    frame->SetForegroundWindow();
    CDemoPane& pane = frame->labelsPane;
    auto* child = dynamic_cast<CVaroMDIChildWnd*>(frame->CreateTabbedDocumentFrame(&pane));
    ASSERT_NE(child, nullptr);
    const HWND document = child->m_hWnd;
    Pump();
    CVaroTabWnd* group = frame->clientArea.GetDocumentGroup(document);
    ASSERT_NE(group, nullptr);
    RECT tab;
    ASSERT_TRUE(group->GetTabRect(0, tab));
    POINT centre = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    group->ClientToScreen(&centre);

    CChoosingMenuManager menus;
    const auto rightClick = [&] {
        MoveMouse(centre);
        testing_support::SendMouse(MOUSEEVENTF_RIGHTDOWN);
        testing_support::SendMouse(MOUSEEVENTF_RIGHTUP);
        Pump();
    };
    rightClick();
    EXPECT_EQ(menus.items, std::vector<std::string>{"&Tabbed Document"});
    EXPECT_EQ(menus.checked, std::vector<bool>{true});
    EXPECT_TRUE(IsWindow(document));

    menus.answer = static_cast<UINT>(-106);
    rightClick();
    EXPECT_FALSE(IsWindow(document));
    EXPECT_EQ(::GetParent(pane.m_hWnd), frame->m_hWnd);
    EXPECT_FALSE(pane.IsHostedInMDIChild());
    EXPECT_TRUE(pane.IsWindowVisible()) << "the pane the user asked for is shown where it docked";
}

TEST_F(FrameTest, AToolbarDockedLeftOfAnotherJoinsItsRowBeforeIt)
{
    Open();
    CVaroToolBar& file = frame->fileBar;
    CVaroToolBar& edit = frame->editBar;
    ASSERT_EQ(file.dockBarRow, edit.dockBarRow);
    ASSERT_LT(file.GetRectInParent().left, edit.GetRectInParent().left);

    ASSERT_TRUE(frame->DockControlBarLeftOf(&edit, &file));
    Pump();
    EXPECT_EQ(edit.dockBarRow, file.dockBarRow);
    EXPECT_LT(edit.GetRectInParent().left, file.GetRectInParent().left);
    EXPECT_TRUE(edit.IsWindowVisible());

    // Only toolbars, and only beside a docked one.
    EXPECT_FALSE(frame->DockControlBarLeftOf(&frame->levelsPane, &file));
    frame->ShowControlBar(&edit, FALSE, FALSE, FALSE);
    ASSERT_TRUE(edit.FloatBar({400, 300, 500, 340}, 0, TRUE));
    EXPECT_FALSE(frame->DockControlBarLeftOf(&file, &edit));
}

// A toolbar that grows pushes the ones after it along the row; when one of
// those then changes its own size, the row keeps the order the user left.
TEST_F(FrameTest, ToolbarsKeepTheirOrderInTheRowWhenTheyChangeSize)
{
    Open();
    CVaroToolBar& file = frame->fileBar;
    CVaroToolBar& edit = frame->editBar;
    CVaroToolBar third;
    ASSERT_TRUE(CreateDemoToolBar(frame, third, IDR_DEMO_EDITBAR, "Third"));
    RECT beside = edit.GetRectInParent();
    OffsetRect(&beside, beside.right - beside.left + 14, 0);
    ASSERT_TRUE(frame->DockControlBar(&third, VARO_DOCKBAR_TOP, &beside));
    Pump();
    const auto inOrder = [&] {
        return file.GetRectInParent().left < edit.GetRectInParent().left &&
               edit.GetRectInParent().left < third.GetRectInParent().left;
    };
    ASSERT_EQ(third.dockBarRow, file.dockBarRow);
    ASSERT_TRUE(inOrder());

    // The first bar grows by far more than the second is long, then the second grows a little.
    for (int added = 0; added < 10; ++added)
        file.InsertButtonCopy(*file.GetButton(0));
    file.AdjustLayout();
    Pump();
    EXPECT_TRUE(inOrder()) << "after the first bar grew";
    edit.InsertButtonCopy(*edit.GetButton(0));
    edit.AdjustLayout();
    Pump();
    EXPECT_TRUE(inOrder()) << "after the second bar grew";

    frame->DestroyWindow();
    Pump(20);
    frame = nullptr;
}

// Records the help the frame asks for instead of starting the help program.
class CHelpFrame : public CDemoMDIFrame
{
public:
    void WinHelp(DWORD_PTR data, UINT command) override { asked.push_back({data, command}); }
    std::vector<std::pair<DWORD_PTR, UINT>> asked;
};

// Input given while the frame's context help mode runs its own message loop.
std::vector<INPUT> pendingInput;

void CALLBACK SendPendingInput(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    SendInput(static_cast<UINT>(pendingInput.size()), pendingInput.data(), sizeof(INPUT));
}

class ContextHelpTest : public FrameTest
{
protected:
    // Context help from the command, with the input that follows once the mode runs.
    void RunContextHelp(std::vector<INPUT> input)
    {
        pendingInput = std::move(input);
        SetTimer(nullptr, 0, 100, SendPendingInput);
        help->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        Pump(400);
    }
    void OpenHelpFrame()
    {
        help = new CHelpFrame;
        frame = help;
        ASSERT_TRUE(help->CreateDemo());
        help->SetForegroundWindow();
        Pump();
    }
    CHelpFrame* help = nullptr;
};

TEST_F(ContextHelpTest, AClickOnAToolbarButtonAsksForTheButtonsHelp)
{
    OpenHelpFrame();
    const UINT command = help->fileBar.GetItemID(0);
    RECT item;
    help->fileBar.GetItemRect(0, item);
    POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    help->fileBar.ClientToScreen(&centre);
    MoveMouse(centre);

    RunContextHelp({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
    ASSERT_EQ(help->asked.size(), 1u);
    EXPECT_EQ(help->asked[0].first, HID_BASE_COMMAND + command);
    EXPECT_EQ(help->asked[0].second, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_FALSE(help->m_bHelpMode);
    EXPECT_FALSE(help->contextHelpMode);
    EXPECT_EQ(GetCapture(), nullptr);
    // The click was help's, not the button's.
    EXPECT_EQ(std::count(help->commands.begin(), help->commands.end(), command), 0);
}

TEST_F(ContextHelpTest, EscapeEndsTheModeWithoutHelp)
{
    OpenHelpFrame();
    RunContextHelp({KeyInput(VK_ESCAPE, 0), KeyInput(VK_ESCAPE, KEYEVENTF_KEYUP)});
    EXPECT_TRUE(help->asked.empty());
    EXPECT_FALSE(help->m_bHelpMode);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FrameTest, FloatingWindowsGoWithTheMinimisedFrameAndToolbarsWithTheInactiveProgram)
{
    Open();
    ASSERT_TRUE(frame->labelsPane.FloatBar({500, 300, 700, 450}, 0, TRUE));
    ASSERT_TRUE(frame->editBar.FloatBar({300, 300, 400, 340}, 0, TRUE));
    CVaroMiniFrameWnd* pane = frame->labelsPane.GetParentMiniFrame();
    CVaroMiniFrameWnd* toolbar = frame->editBar.GetParentMiniFrame();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(toolbar, nullptr);
    Pump();
    ASSERT_TRUE(pane->IsWindowVisible());
    ASSERT_TRUE(toolbar->IsWindowVisible());
    frame->ShowWindow(SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(pane->IsWindowVisible());
    EXPECT_FALSE(toolbar->IsWindowVisible());
    frame->ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_TRUE(toolbar->IsWindowVisible());

    // Another program becomes active and then this one again: only the
    // toolbar goes and comes back.
    frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_FALSE(toolbar->IsWindowVisible());
    frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_TRUE(toolbar->IsWindowVisible());
}

TEST_F(FrameTest, BorderSpaceForAnInPlaceObjectComesOutOfTheClientArea)
{
    Open();
    RECT available = {};
    ASSERT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderGet, &available));
    EXPECT_TRUE(SameRect(available, frame->dockManager.GetDockSiteBounds()));
    RECT border = {0, 24, 0, 10};
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderRequest, &border));
    ASSERT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border));
    Pump();
    RECT client = {};
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_TRUE(SameRect(client, {available.left, available.top + 24, available.right, available.bottom - 10}));
}

// A view of an OLE container document; its frame's window deletes it.
class CItemView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

// A container document on the test's stack: its last view closing must not delete it.
class CStackOleDocument : public COleDocument
{
public:
    CStackOleDocument() { m_bAutoDelete = FALSE; }
};

CItemView* AddItemView(CVaroMDIChildWnd* child, COleDocument& document)
{
    auto* view = new CItemView;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), child, AFX_IDW_PANE_FIRST + 1)) {
        delete view;
        return nullptr;
    }
    document.AddView(view);
    child->SetActiveView(view, FALSE);
    return view;
}

TEST_F(FrameTest, TheInPlaceItemIsTheOneActiveInTheActiveDocumentsView)
{
    Open();
    CStackOleDocument document;
    CDemoDocumentFrame* first = frame->OpenDocument("Take 1");
    CDemoDocumentFrame* second = frame->OpenDocument("Take 2");
    ASSERT_TRUE(first && second);
    CItemView* firstView = AddItemView(first, document);
    CItemView* secondView = AddItemView(second, document);
    ASSERT_TRUE(firstView && secondView);
    COleClientItem loaded(&document);
    COleClientItem item(&document);
    item.SetInPlaceState(firstView, TRUE);

    frame->MDIActivate(first);
    Pump();
    EXPECT_EQ(frame->GetActiveInPlaceItem(), &item);
    // Active in another window of the document than the active one.
    frame->MDIActivate(second);
    Pump();
    EXPECT_EQ(frame->GetActiveInPlaceItem(), nullptr);
    item.SetInPlaceState(secondView, FALSE);
    EXPECT_EQ(frame->GetActiveInPlaceItem(), &item);
    item.SetInPlaceState(nullptr, FALSE);
    EXPECT_EQ(frame->GetActiveInPlaceItem(), nullptr);

    first->DestroyWindow();
    second->DestroyWindow();
    Pump();
}

TEST_F(FrameTest, ClosingTheFrameEndsTheInPlaceActivationOfTheActiveDocumentsItem)
{
    Open();
    CStackOleDocument document;
    CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
    ASSERT_NE(child, nullptr);
    CItemView* view = AddItemView(child, document);
    ASSERT_NE(view, nullptr);
    COleClientItem item(&document);
    item.SetInPlaceState(view, TRUE);
    frame->MDIActivate(child);
    Pump();
    ASSERT_EQ(frame->GetActiveInPlaceItem(), &item);
    Close();
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_EQ(item.GetActiveView(), nullptr);
}

// The frame's title names the active document, and only while one is open.
TEST_F(FrameTest, TheFrameTitleLetsGoOfTheLastDocumentClosed)
{
    Open();
    CString frameTitle;
    frame->GetWindowText(frameTitle);
    CStackOleDocument document;
    document.SetTitle("Take 1");
    CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(AddItemView(child, document), nullptr);
    frame->MDIActivate(child);
    frame->OnUpdateFrameTitle(TRUE);
    CString title;
    frame->GetWindowText(title);
    ASSERT_NE(title.Find("Take 1"), -1) << title.GetString();

    child->MDIDestroy();
    Idle();
    frame->GetWindowText(title);
    EXPECT_STREQ(title, frameTitle);
}

TEST_F(FrameTest, APointNearASideOfTheDocumentAreaIsNearWhereBarsDock)
{
    Open();
    frame->SetWindowPos(nullptr, 40, 30, 700, 500, SWP_NOZORDER);
    Pump();
    RECT area = frame->dockManager.GetDockSiteBounds();
    ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    const int midX = (area.left + area.right) / 2, midY = (area.top + area.bottom) / 2;
    struct Case
    {
        POINT screen;
        BOOL nearDock;
        DWORD side;
    };
    const Case cases[] = {
        {{area.left + 4, midY}, TRUE, VARO_CBRS_ALIGN_LEFT},
        {{area.right - 4, midY}, TRUE, VARO_CBRS_ALIGN_RIGHT},
        {{midX, area.bottom - 4}, TRUE, VARO_CBRS_ALIGN_BOTTOM},
        {{midX, midY}, FALSE, 0},
    };
    for (const Case& test : cases) {
        DWORD side = 0;
        BOOL outer = FALSE;
        EXPECT_EQ(frame->IsPointNearDockBar(test.screen, side, outer), test.nearDock) << test.screen.x << "," << test.screen.y;
        if (test.nearDock) {
            EXPECT_EQ(side, test.side) << test.screen.x << "," << test.screen.y;
        }
    }
}

TEST_F(FrameTest, TheBarUnderAPointIsFoundInTheFrameAndInADocument)
{
    Open();
    const auto centre = [](CWnd& window) {
        const RECT rect = WindowRect(window);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    EXPECT_EQ(frame->ControlBarFromPoint(centre(frame->fileBar), 0, TRUE), &frame->fileBar);
    RECT client = frame->dockManager.GetDockSiteBounds();
    ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const POINT middle = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    EXPECT_EQ(frame->ControlBarFromPoint(middle, 0, TRUE), nullptr);

    CDemoDocumentFrame* child = frame->OpenDocument("Take 1");
    ASSERT_TRUE(child->EnableDocking(VARO_CBRS_ALIGN_ANY));
    CVaroToolBar bar;
    ASSERT_TRUE(bar.Create(child, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 0xE851));
    ASSERT_TRUE(child->DockControlBar(&bar));
    child->RecalcLayout();
    Pump();
    EXPECT_EQ(child->ControlBarFromPoint(centre(bar), 0, TRUE), &bar);
    // The frame's own bars are not the document's.
    EXPECT_EQ(child->ControlBarFromPoint(centre(frame->fileBar), 0, TRUE), nullptr);
    bar.DestroyWindow();
}

TEST(ClosePopupMenuTest, EveryFrameLetsGoOfTheActivePopupOnlyWhenItIsTheOneClosed)
{
    CVaroFrameWnd single;
    CVaroMDIFrameWnd multiple;
    CVaroOleIPFrameWnd inPlace;
    CVaroPopupMenu closed;
    CVaroPopupMenu open;
    const std::pair<const char*, CVaroDockSite*> frames[] = {
        {"single-document", &single}, {"MDI", &multiple}, {"in-place", &inPlace}};
    for (const auto& [kind, frame] : frames) {
        CVaroPopupMenu::SetActivePopup(&open);
        frame->OnClosePopupMenu(&closed);
        EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), &open) << kind;
        CVaroPopupMenu::SetActivePopup(&closed);
        frame->OnClosePopupMenu(&closed);
        EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr) << kind;
    }
}

TEST(FrameKeysTest, OnlyAnUnrepeatedF1WithoutModifiersIsAPlainF1)
{
    static SHORT held = 0;
    static int heldKey = 0;
    const auto saved = CVaroGlobalUtils::keyState;
    CVaroGlobalUtils::keyState = [](int key) -> SHORT { return key == heldKey ? held : 0; };
    struct Case
    {
        UINT message;
        WPARAM key;
        LPARAM flags;
        int modifier;
        BOOL plain;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_F1, 0, 0, TRUE},
        {WM_KEYDOWN, VK_F1, 1L << 30, 0, FALSE},
        {WM_KEYDOWN, VK_F1, 0, VK_SHIFT, FALSE},
        {WM_KEYDOWN, VK_F1, 0, VK_CONTROL, FALSE},
        {WM_KEYDOWN, VK_F1, 0, VK_MENU, FALSE},
        {WM_KEYUP, VK_F1, 0, 0, FALSE},
        {WM_KEYDOWN, VK_F2, 0, 0, FALSE},
    };
    for (const Case& test : cases) {
        heldKey = test.modifier;
        held = test.modifier ? static_cast<SHORT>(0x8000) : 0;
        MSG msg = {};
        msg.message = test.message;
        msg.wParam = test.key;
        msg.lParam = test.flags;
        EXPECT_EQ(CVaroFrameImpl::IsPlainF1(msg), test.plain) << test.message << " " << test.key << " " << test.modifier;
    }
    CVaroGlobalUtils::keyState = saved;
}

} // namespace
