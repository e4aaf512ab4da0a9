// The whole window layout saved to the registry when a frame closes and read
// back by a new frame, the layouts that must not be applied (damaged, foreign,
// newer), layouts of older versions, and the main window's placement.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BarsDemoFrame.h"
#include "BarsDemoResource.h"
#include "WindowInput.h"
#include "classlib/app/WinApp.h"
#include "classlib/core/RegistryKey.h"
#include "docking/DockBar.h"
#include "frames/Workspace.h"

namespace {

constexpr const char* testRoot = "SOFTWARE\\Tarnwick Tests\\Workspace";
constexpr const char* layoutPath = "SOFTWARE\\Tarnwick Tests\\Workspace\\Settings\\";
// Where a frame is built, and where the user moved it before it closed.
constexpr RECT builtRect = {40, 40, 680, 520};
constexpr RECT movedRect = {90, 70, 770, 600};

std::string Key(const std::string& suffix)
{
    return layoutPath + suffix;
}

void SetRaw(const std::string& key, const char* name, DWORD type, const void* data, DWORD size)
{
    RegistryKey handle;
    ASSERT_EQ(handle.Create(HKEY_CURRENT_USER, key.c_str(), KEY_WRITE), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(handle.Get(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
}

void SetDword(const std::string& key, const char* name, DWORD value)
{
    SetRaw(key, name, REG_DWORD, &value, sizeof value);
}

std::vector<BYTE> RawValue(const std::string& key, const char* name, DWORD* type = nullptr)
{
    BYTE buffer[4096];
    DWORD size = sizeof buffer, stored = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &stored, buffer, &size) != ERROR_SUCCESS)
        return {};
    if (type)
        *type = stored;
    return {buffer, buffer + size};
}

DWORD DwordValue(const std::string& key, const char* name)
{
    const std::vector<BYTE> bytes = RawValue(key, name);
    DWORD value = 0xDEADBEEF;
    if (bytes.size() == sizeof value)
        std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

std::string Text(const RECT& rect)
{
    std::ostringstream out;
    out << "(" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << ")";
    return out.str();
}

RECT RectInFrame(CWnd& window, CWnd& frame)
{
    RECT rect;
    window.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The places of the frame and of its bars, as text that a failure shows whole.
std::string LayoutOf(CBarsDemoFrame& frame)
{
    RECT frameRect;
    frame.GetWindowRect(&frameRect);
    std::string layout = "frame" + Text(frameRect);
    const std::pair<const char*, CWnd*> bars[] = {
        {"menu", &frame.menuBar}, {"file", &frame.fileBar}, {"edit", &frame.editBar}, {"levels", &frame.levelsPane}};
    for (const auto& [name, bar] : bars)
        layout += std::string(" ") + name + (bar->IsWindowVisible() ? "" : " hidden") + Text(RectInFrame(*bar, frame));
    return layout;
}

// Notes the version the layout was read at, as loaders of bars see it.
class RecordingWorkspace : public CVaroWorkspace
{
public:
    RecordingWorkspace() : CVaroWorkspace(TRUE) {}
    void OnBeforeLoadState() override { versionBeforeLoad = GetDataVersion(); }
    void OnAfterLoadState() override { versionReadAt = GetDataVersion(); }

    std::int32_t versionBeforeLoad = 0;
    std::int32_t versionReadAt = 0;
};

class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, testRoot);
        app.m_pszRegistryKey = "Tarnwick Tests";
        app.m_pszProfileName = "Workspace";
        workspace.SetRegistryBase("Settings");
    }
    void TearDown() override
    {
        CloseFrame();
        RegDeleteTreeA(HKEY_CURRENT_USER, testRoot);
    }

    // A frame as the program builds it: menu bar, two toolbars in the top
    // rows, two panes tabbed on the left.
    CBarsDemoFrame& OpenFrame()
    {
        CloseFrame();
        frame = new CBarsDemoFrame;
        // No caption: hiding a captioned window waits for a window manager
        // that the test display does not run.
        EXPECT_TRUE(frame->CreateDemo(builtRect, WS_POPUP | WS_CLIPCHILDREN | WS_THICKFRAME));
        EXPECT_TRUE(frame->AddPanes());
        testing_support::Pump(30);
        return *frame;
    }
    void CloseFrame()
    {
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        frame = nullptr;
        testing_support::Pump(20);
    }
    // The user moves the frame and docks the edit toolbar at the bottom.
    void ChangeLayout()
    {
        ASSERT_TRUE(frame->DockControlBar(&frame->editBar, VARO_DOCKBAR_BOTTOM));
        frame->MoveWindow(&movedRect);
        frame->RecalcLayout();
        testing_support::Pump(30);
    }
    // A changed layout saved as the frame closes; answers it.
    std::string SaveChangedLayout()
    {
        OpenFrame();
        ChangeLayout();
        const std::string saved = LayoutOf(*frame);
        EXPECT_TRUE(workspace.SaveState(&frame->frameImpl));
        CloseFrame();
        return saved;
    }
    // The layout of a frame that reads the saved one as it opens.
    std::string ReopenedLayout()
    {
        OpenFrame();
        EXPECT_TRUE(workspace.LoadState(nullptr, &frame->frameImpl));
        testing_support::Pump(30);
        return LayoutOf(*frame);
    }
    std::string BuiltLayout()
    {
        OpenFrame();
        const std::string built = LayoutOf(*frame);
        CloseFrame();
        return built;
    }

    CWinApp app{"Workspace Tests"};
    RecordingWorkspace workspace;
    CBarsDemoFrame* frame = nullptr;
};

TEST_F(WorkspaceTest, ALayoutSavedOnCloseComesBackInTheNextFrame)
{
    const std::string built = BuiltLayout();
    const std::string saved = SaveChangedLayout();
    ASSERT_NE(saved, built);

    EXPECT_EQ(DwordValue(Key("VornControlBarVersion"), "Major"), 9u);
    EXPECT_EQ(DwordValue(Key("VornControlBarVersion"), "Minor"), 50u);
    DWORD type = 0;
    const std::vector<BYTE> stored = RawValue(Key("WindowPlacement"), "MainWindowRect", &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    ASSERT_EQ(stored.size(), 16u);
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT screen;
    std::memcpy(&screen, stored.data(), sizeof screen);
    OffsetRect(&screen, -work.left, -work.top);
    EXPECT_EQ(Text(screen), Text(movedRect));
    EXPECT_EQ(DwordValue(Key("WindowPlacement"), "ShowCmd"), static_cast<DWORD>(SW_SHOWNORMAL));

    EXPECT_EQ(ReopenedLayout(), saved);
    EXPECT_EQ(workspace.versionReadAt, 9 * 65536 + 5 * 256);
}

TEST_F(WorkspaceTest, AFirstStartKeepsTheBuiltLayoutAndTheFirstSaveWritesTheVersion)
{
    const std::string built = BuiltLayout();
    EXPECT_EQ(ReopenedLayout(), built);
    EXPECT_EQ(workspace.versionBeforeLoad, -1);
    EXPECT_EQ(workspace.versionReadAt, -1);
    EXPECT_EQ(workspace.GetDataVersion(), 9 * 65536 + 5 * 256);

    workspace.saveEnabled = FALSE;
    EXPECT_FALSE(workspace.SaveState(&frame->frameImpl));
    EXPECT_TRUE(RawValue(Key("VornControlBarVersion"), "Major").empty());
    workspace.saveEnabled = TRUE;
    EXPECT_TRUE(workspace.SaveState(&frame->frameImpl));
    EXPECT_EQ(DwordValue(Key("VornControlBarVersion"), "Major"), 9u);
    EXPECT_EQ(DwordValue(Key("VornControlBarVersion"), "Minor"), 50u);
}

TEST_F(WorkspaceTest, ADamagedOrForeignLayoutLeavesTheBuiltLayoutWhole)
{
    const std::string built = BuiltLayout();
    const std::string dockKey = Key("VaroDockManager-0");
    const std::string editKey = Key("VornToolBar-" + std::to_string(IDR_DEMO_EDITBAR));
    struct Damage
    {
        const char* what;
        std::function<void()> apply;
    };
    const BYTE garbage[] = {1, 2, 3, 4, 5, 6, 7};
    const Damage damages[] = {
        {"major version as text", [&] { SetRaw(Key("VornControlBarVersion"), "Major", REG_SZ, "9", 2); }},
        {"a newer minor version", [&] { SetDword(Key("VornControlBarVersion"), "Minor", 51); }},
        {"a newer major version", [&] { SetDword(Key("VornControlBarVersion"), "Major", 10); }},
        {"half a version",
         [&] { RegDeleteKeyValueA(HKEY_CURRENT_USER, Key("VornControlBarVersion").c_str(), "Minor"); }},
        {"a short window rectangle",
         [&] { SetRaw(Key("WindowPlacement"), "MainWindowRect", REG_BINARY, garbage, 12); }},
        {"an inverted window rectangle",
         [&] {
             const RECT inverted = {700, 500, 100, 100};
             SetRaw(Key("WindowPlacement"), "MainWindowRect", REG_BINARY, &inverted, sizeof inverted);
         }},
        {"an unknown show command", [&] { SetDword(Key("WindowPlacement"), "ShowCmd", 77); }},
        {"a damaged docking layout",
         [&] { SetRaw(dockKey, "DockingCBAndSliders", REG_BINARY, garbage, sizeof garbage); }},
        {"a damaged toolbar", [&] { SetRaw(editKey, "Buttons", REG_BINARY, garbage, sizeof garbage); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        RegDeleteTreeA(HKEY_CURRENT_USER, testRoot);
        SaveChangedLayout();
        damage.apply();
        EXPECT_EQ(ReopenedLayout(), built);
        // The next save replaces the bad layout with a sound one.
        EXPECT_TRUE(workspace.SaveState(&frame->frameImpl));
        EXPECT_EQ(DwordValue(Key("VornControlBarVersion"), "Minor"), 50u);
        CloseFrame();
    }
}

TEST_F(WorkspaceTest, AnOlderLayoutIsReadAtTheVersionItWasSavedWith)
{
    struct Case
    {
        DWORD major;
        DWORD minor;
        std::int32_t packed;
    };
    const Case cases[] = {{9, 50, 9 * 65536 + 5 * 256}, {9, 5, 9 * 65536 + 5 * 256}, {8, 12, 8 * 65536 + 256 + 2 * 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        RegDeleteTreeA(HKEY_CURRENT_USER, testRoot);
        const std::string saved = SaveChangedLayout();
        SetDword(Key("VornControlBarVersion"), "Major", c.major);
        SetDword(Key("VornControlBarVersion"), "Minor", c.minor);
        EXPECT_EQ(ReopenedLayout(), saved);
        EXPECT_EQ(workspace.versionReadAt, c.packed);
        EXPECT_EQ(workspace.GetDataVersion(), 9 * 65536 + 5 * 256);
        CloseFrame();
    }
}

TEST_F(WorkspaceTest, ADockingLayoutOfAnOlderVersionLacksItsNewerPart)
{
    const std::string saved = SaveChangedLayout();
    // Versions before 9.20 wrote no list of closed document panes (its count is last).
    std::vector<BYTE> docking = RawValue(Key("VaroDockManager-0"), "DockingCBAndSliders");
    ASSERT_GE(docking.size(), 4u);
    docking.resize(docking.size() - 4);
    SetRaw(Key("VaroDockManager-0"), "DockingCBAndSliders", REG_BINARY, docking.data(),
           static_cast<DWORD>(docking.size()));

    SetDword(Key("VornControlBarVersion"), "Minor", 10);
    EXPECT_EQ(ReopenedLayout(), saved);
    CloseFrame();

    // The same bytes claiming the current version are damaged.
    SetDword(Key("VornControlBarVersion"), "Minor", 50);
    EXPECT_EQ(ReopenedLayout(), BuiltLayout());
}

TEST_F(WorkspaceTest, WithoutAVersionTheDockingStaysButThePlacementComesBack)
{
    const std::string built = BuiltLayout();
    SaveChangedLayout();
    RegDeleteTreeA(HKEY_CURRENT_USER, Key("VornControlBarVersion").c_str());
    OpenFrame();
    EXPECT_TRUE(workspace.LoadState(nullptr, &frame->frameImpl));
    EXPECT_EQ(workspace.versionReadAt, -1);
    RECT placed;
    frame->GetWindowRect(&placed);
    EXPECT_EQ(Text(placed), Text(movedRect));
    // Back at the built place, the docking is the built one.
    frame->MoveWindow(&builtRect);
    frame->RecalcLayout();
    testing_support::Pump(30);
    EXPECT_EQ(LayoutOf(*frame), built);
}

TEST_F(WorkspaceTest, AMinimisedFrameIsStoredAsNormalAndAMaximisedOneAsMaximised)
{
    struct Case
    {
        int show;
        DWORD stored;
    };
    for (const Case& c : {Case{SW_MINIMIZE, SW_SHOWNORMAL}, Case{SW_MAXIMIZE, SW_SHOWMAXIMIZED}}) {
        OpenFrame();
        frame->MoveWindow(&movedRect);
        frame->ShowWindow(c.show);
        testing_support::Pump(30);
        ASSERT_TRUE(workspace.StoreFramePlacement(frame));
        EXPECT_EQ(DwordValue(Key("WindowPlacement"), "ShowCmd"), c.stored);
        // The normal place is stored, not the minimised or maximised one.
        RECT normal;
        UINT flags = 0, show = 0;
        ASSERT_TRUE(workspace.LoadWindowPlacement(normal, flags, show));
        RECT work = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        OffsetRect(&normal, -work.left, -work.top);
        EXPECT_EQ(Text(normal), Text(movedRect));
        CloseFrame();
    }
}

TEST_F(WorkspaceTest, TheStoredPlacementPlacesTheNewMainWindowOnTheScreen)
{
    MONITORINFO monitor = {sizeof monitor};
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT work = monitor.rcWork;
    struct Case
    {
        const char* what;
        RECT stored;
        UINT storedShow;
        int startShow;
        RECT expected;
        int expectedShow;
    };
    const RECT asked = {10, 20, 410, 320};
    const Case cases[] = {
        {"inside", {100, 120, 500, 420}, SW_SHOWNORMAL, SW_SHOWNORMAL, {100, 120, 500, 420}, SW_SHOWNORMAL},
        {"partly off the left and top",
         {work.left - 50, work.top - 30, work.left + 350, work.top + 270},
         SW_SHOWNORMAL,
         SW_SHOWNORMAL,
         {work.left, work.top, work.left + 400, work.top + 300},
         SW_SHOWNORMAL},
        {"off every screen", {work.right + 100, 100, work.right + 500, 400}, SW_SHOWNORMAL, SW_SHOWNORMAL, asked,
         SW_SHOWNORMAL},
        {"maximised", {100, 120, 500, 420}, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, work, SW_SHOWMAXIMIZED},
        {"started maximised", {100, 120, 500, 420}, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, {100, 120, 500, 420},
         SW_SHOWMAXIMIZED},
        {"started minimised", {100, 120, 500, 420}, SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, work, SW_SHOWMINIMIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(workspace.StoreWindowPlacement(c.stored, 0, c.storedShow));
        app.m_nCmdShow = c.startShow;
        CREATESTRUCTA create = {};
        create.hInstance = GetModuleHandleA(nullptr);
        create.x = asked.left;
        create.y = asked.top;
        create.cx = asked.right - asked.left;
        create.cy = asked.bottom - asked.top;
        workspace.RestoreFramePosition(create);
        EXPECT_EQ(Text({create.x, create.y, create.x + create.cx, create.y + create.cy}), Text(c.expected));
        EXPECT_EQ(app.m_nCmdShow, c.expectedShow);
    }
}

TEST_F(WorkspaceTest, ABarTheSavedLayoutDoesNotKnowKeepsItsBuiltPlace)
{
    SaveChangedLayout();
    const std::string menuId = std::to_string(IDR_DEMO_MENU_BAR) + "0";
    // As in a layout saved before the bar existed.
    for (const char* kind : {"VornToolBar-", "VaroControlBar-", "VaroBaseControlBar-"})
        RegDeleteTreeA(HKEY_CURRENT_USER, Key(kind + menuId).c_str());
    const std::string reopened = ReopenedLayout();
    // Still across the top, in the first row.
    const RECT menu = RectInFrame(frame->menuBar, *frame);
    EXPECT_EQ(menu.left, 0) << reopened;
    EXPECT_EQ(menu.top, 0) << reopened;
    EXPECT_GT(menu.right - menu.left, menu.bottom - menu.top) << reopened;
    const RECT edit = RectInFrame(frame->editBar, *frame);
    RECT client;
    frame->GetClientRect(&client);
    EXPECT_EQ(edit.bottom, client.bottom) << reopened;
}

TEST_F(WorkspaceTest, AFloatingToolbarIsSavedButNotLoaded)
{
    OpenFrame();
    ASSERT_TRUE(frame->fileBar.FloatBar({300, 300, 500, 340}, 0, TRUE));
    testing_support::Pump(30);
    ASSERT_TRUE(frame->fileBar.IsFloating());
    ASSERT_TRUE(workspace.SaveState(&frame->frameImpl));
    const std::string fileKey = Key("VornToolBar-" + std::to_string(frame->fileBar.GetDlgCtrlID()));
    EXPECT_FALSE(RawValue(fileKey, "Buttons").empty());

    // A damaged state of a bar that floats when the layout loads is not read.
    const BYTE garbage[] = {9, 9, 9};
    SetRaw(fileKey, "Buttons", REG_BINARY, garbage, sizeof garbage);
    EXPECT_TRUE(workspace.LoadState(nullptr, &frame->frameImpl));
    EXPECT_EQ(workspace.versionReadAt, 9 * 65536 + 5 * 256);
    EXPECT_TRUE(frame->fileBar.IsFloating());
}

// A saved toolbar whose resource has changed since (a command gone) makes
// every toolbar take its buttons' images afresh; otherwise the saved images stay.
TEST_F(WorkspaceTest, AChangedToolbarResourceRederivesEveryToolbarsImages)
{
    for (const bool resourceChanged : {false, true}) {
        SCOPED_TRACE(resourceChanged ? "resource changed" : "resource as saved");
        OpenFrame();
        CVaroToolbarButton* first = frame->fileBar.GetButton(0);
        const int builtImage = first->GetImage();
        const int otherImage = frame->fileBar.GetButton(1)->GetImage();
        ASSERT_NE(builtImage, otherImage);
        first->SetImage(otherImage);
        ASSERT_TRUE(workspace.SaveState(&frame->frameImpl));
        CloseFrame();

        OpenFrame();
        if (resourceChanged) {
            auto& items = frame->editBar.originalItems;
            ASSERT_FALSE(items.empty());
            items.pop_back();
        }
        EXPECT_TRUE(workspace.LoadState(nullptr, &frame->frameImpl));
        EXPECT_EQ(frame->fileBar.GetButton(0)->GetImage(), resourceChanged ? builtImage : otherImage);
        CloseFrame();
        RegDeleteTreeA(HKEY_CURRENT_USER, testRoot);
    }
}

// Counts the child windows the thread makes with a control id in a range, while it lives.
class ChildWindowsMade
{
public:
    ChildWindowsMade(UINT first, UINT last) : m_first(first), m_last(last)
    {
        counting = this;
        m_hook = ::SetWindowsHookExA(WH_CBT, &Count, nullptr, ::GetCurrentThreadId());
    }
    ~ChildWindowsMade()
    {
        ::UnhookWindowsHookEx(m_hook);
        counting = nullptr;
    }
    ChildWindowsMade(const ChildWindowsMade&) = delete;
    ChildWindowsMade& operator=(const ChildWindowsMade&) = delete;
    int Made() const { return m_made; }

private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && counting) {
            const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            const auto id = reinterpret_cast<UINT_PTR>(create->hMenu);
            if ((create->style & WS_CHILD) && id >= counting->m_first && id <= counting->m_last)
                ++counting->m_made;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline ChildWindowsMade* counting = nullptr;
    UINT m_first, m_last;
    int m_made = 0;
    HHOOK m_hook = nullptr;
};

// A toolbar the user made comes back with its name in the next frame; the
// other ids of the user range, with nothing saved under them, make no window.
TEST_F(WorkspaceTest, AUserToolbarComesBackAndTheUnusedIdsOfItsRangeMakeNoWindow)
{
    constexpr UINT firstUserId = 59432, lastUserId = 59439;
    OpenFrame();
    frame->frameImpl.InitUserToolbars(nullptr, firstUserId, lastUserId);
    auto* made = reinterpret_cast<CVaroToolBar*>(
        frame->SendMessage(VaroToolbarCreateMessage(), 0, reinterpret_cast<LPARAM>("Mine")));
    ASSERT_NE(made, nullptr);
    const int madeId = made->GetDlgCtrlID();
    ASSERT_TRUE(workspace.SaveState(&frame->frameImpl));
    CloseFrame();

    OpenFrame();
    frame->frameImpl.InitUserToolbars(nullptr, firstUserId, lastUserId);
    ChildWindowsMade userRange(firstUserId, lastUserId);
    EXPECT_TRUE(workspace.LoadState(nullptr, &frame->frameImpl));
    const auto& bars = frame->frameImpl.GetUserToolbars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->GetDlgCtrlID(), madeId);
    CString name;
    bars[0]->GetWindowText(name);
    EXPECT_STREQ(name, "Mine");
    EXPECT_EQ(userRange.Made(), 1);
}

// The process's arguments as the class library reads them, for one test.
class StartArguments
{
public:
    explicit StartArguments(std::vector<char*> arguments)
        : m_arguments(std::move(arguments)), m_savedCount(__argc), m_savedValues(__argv)
    {
        __argc = static_cast<int>(m_arguments.size());
        __argv = m_arguments.data();
    }
    ~StartArguments()
    {
        __argc = m_savedCount;
        __argv = m_savedValues;
    }
    StartArguments(const StartArguments&) = delete;
    StartArguments& operator=(const StartArguments&) = delete;

private:
    std::vector<char*> m_arguments;
    int m_savedCount;
    char** m_savedValues;
};

// A program started by OLE to serve an embedding or automation keeps the
// place its container gives it; a user's start takes the stored one.
TEST_F(WorkspaceTest, OnlyAUsersStartTakesTheStoredPlacementAgain)
{
    char program[] = "Tarnwick.exe", embedding[] = "/Embedding", automation[] = "-Automation";
    const struct
    {
        char* argument;
        bool reloaded;
    } cases[] = {{nullptr, true}, {embedding, false}, {automation, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument ? c.argument : "no argument");
        OpenFrame();
        ASSERT_TRUE(workspace.StoreWindowPlacement(movedRect, 0, SW_SHOWNORMAL));
        std::vector<char*> arguments = {program};
        if (c.argument)
            arguments.push_back(c.argument);
        const StartArguments start(arguments);
        EXPECT_EQ(workspace.ReloadWindowPlacement(frame) != FALSE, c.reloaded);
        RECT placed;
        frame->GetWindowRect(&placed);
        EXPECT_EQ(Text(placed), Text(c.reloaded ? movedRect : builtRect));
    }
}

} // namespace
