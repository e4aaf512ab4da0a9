// The effect chain pane, used as a user does: effects added, reordered by
// dragging, switched off with their check boxes, kept in effect chain files,
// played and applied to the linked recording's selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ChainerBar.h"
#include "DialogInput.h"
#include "PaneHost.h"
#include "PanesResource.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "WindowInput.h"
#include "dialogs/TransformBrowser.h"
#include "effectdlg/ApplyTransformDlg.h"

namespace chainer_bar_test {

using dialog_input::TypeIntoPlugInPage;
using dialog_input::WaitForPlugInPageEdit;
using testing_support::MoveMouse;
using testing_support::Pump;
using testing_support::SendMouse;

constexpr UINT kPaneId = 59430;

std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the next file dialog with that caption with the path.
std::unique_ptr<CScript> AnswerFileDialog(const char* caption, const std::string& path)
{
    return std::make_unique<CScript>([caption, path] {
        HWND dialog = FindDialog(caption);
        if (!dialog)
            return false;
        HWND name = GetDlgItem(dialog, edt1) ? GetDlgItem(dialog, edt1) : GetDlgItem(dialog, cmb13);
        SetWindowTextA(name, path.c_str());
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
}

// A stereo recording of 1000 ramp frames at 8000 Hz with [200, 500)
// selected, and the pane (as the main window makes it) linked to its view.
class ChainerBarTest : public testing::Test
{
protected:
    ChainerBarTest() : m_window(NewRampDocument(1000, 8000, 2))
    {
        m_window.Select(200, 500);
        m_window.SetMask(3);
        TheShellApp().m_messages.clear();
        m_folder = std::filesystem::temp_directory_path() / ("chain-test-" + std::to_string(GetTickCount()));
        std::filesystem::create_directories(m_folder);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_host.Add(m_pane, "Effect Chain", {300, 140}, kPaneId));
        m_pane.LinkView(m_window.View());
    }

    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        Pump(20);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string PathOf(const char* name) const { return (m_folder / name).string(); }

    // Entries made as the Add command makes them, appended in order.
    void AddEntries(std::initializer_list<const CLSID*> classes)
    {
        m_pane.GetList().SelectItem(nullptr);
        for (const CLSID* pClsid : classes) {
            auto pInfo = std::make_unique<CTransformInfo>();
            pInfo->CreateFromClsid(*pClsid);
            m_pane.GetList().SelectItem(nullptr);
            m_pane.InsertEntry(pInfo.release());
        }
    }

    std::vector<std::string> ChainNames()
    {
        std::vector<std::string> names;
        for (POSITION pos = m_pane.GetChain().GetHeadPosition(); pos;)
            names.emplace_back(m_pane.GetChain().GetNext(pos)->GetName());
        return names;
    }
    std::vector<std::string> ListNames()
    {
        std::vector<std::string> names;
        CEffectList& list = m_pane.GetList();
        for (HTREEITEM hItem = list.GetRootItem(); hItem; hItem = list.GetNextSiblingItem(hItem))
            names.emplace_back(list.GetItemText(hItem));
        return names;
    }
    std::vector<int> Enabled()
    {
        std::vector<int> flags;
        for (POSITION pos = m_pane.GetChain().GetHeadPosition(); pos;)
            flags.push_back(m_pane.GetChain().GetNext(pos)->m_nEnabled);
        return flags;
    }
    std::vector<int> Checks()
    {
        std::vector<int> checks;
        CEffectList& list = m_pane.GetList();
        for (HTREEITEM hItem = list.GetRootItem(); hItem; hItem = list.GetNextSiblingItem(hItem))
            checks.push_back(list.GetCheck(hItem) ? 1 : 0);
        return checks;
    }

    // The screen point at the middle of the item's text.
    POINT ItemText(int nIndex)
    {
        CRect rect;
        m_pane.GetList().GetItemRect(m_pane.GetList().GetItemAt(nIndex), &rect, TRUE);
        CPoint centre = rect.CenterPoint();
        m_pane.GetList().ClientToScreen(&centre);
        return centre;
    }
    // The screen point of the item's check box.
    POINT ItemCheckBox(int nIndex)
    {
        CEffectList& list = m_pane.GetList();
        CRect rect;
        list.GetItemRect(list.GetItemAt(nIndex), &rect, TRUE);
        for (int x = 0; x < rect.left; ++x) {
            UINT nFlags = 0;
            if (list.HitTest(CPoint(x, rect.CenterPoint().y), &nFlags) && (nFlags & TVHT_ONITEMSTATEICON)) {
                CPoint point(x + 4, rect.CenterPoint().y);
                list.ClientToScreen(&point);
                return point;
            }
        }
        ADD_FAILURE() << "no check box beside item " << nIndex;
        return {};
    }

    // A press and a release, queued together: the tree follows the mouse
    // in a loop of its own until it sees what the button does.
    void Click(POINT screen)
    {
        MoveMouse(screen);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
        Pump(60);
    }
    // Presses on the first item, moves away at once (which the tree takes as
    // the start of a drag), goes through the other points and lets go.
    void Drag(int nFrom, const std::vector<POINT>& path)
    {
        const POINT start = ItemText(nFrom);
        MoveMouse(start);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, {start.x + 3, start.y + 12});
        Pump(60);
        for (POINT point : path)
            MoveMouse(point);
        SendMouse(MOUSEEVENTF_LEFTUP);
        Pump(60);
    }

    CommandState State(UINT nID)
    {
        CRecordingCmdUI ui;
        ui.m_nID = nID;
        ui.m_state.handled = ui.DoUpdate(&m_pane, FALSE) != FALSE;
        return ui.m_state;
    }

    testing_support::ComApartment m_apartment;
    ViewWindow m_window;
    PaneHost m_host;
    CChainerBar m_pane;
    std::filesystem::path m_folder;
};

// The toolbar's icons stand on the bar itself: their transparent parts show
// none of the picture's own colour for them.
TEST_F(ChainerBarTest, TheToolbarsIconsShowNoTransparencyColour)
{
    const HWND hToolBar = GetDlgItem(m_pane.m_hWnd, IDR_CHAIN_TOOLBAR);
    ASSERT_NE(hToolBar, nullptr);
    RedrawWindow(hToolBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump(20);
    RECT client = {};
    GetClientRect(hToolBar, &client);
    testing_support::DibSurface surface(client.right, client.bottom);
    const HDC hDC = GetDC(hToolBar);
    BitBlt(surface.Dc(), 0, 0, client.right, client.bottom, hDC, 0, 0, SRCCOPY);
    ReleaseDC(hToolBar, hDC);
    int magenta = 0;
    int addIcon = 0;   // the green of the Add button's plus
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            magenta += surface.Pixel(x, y) == RGB(255, 0, 255);
            addIcon += surface.Pixel(x, y) == RGB(40, 170, 60);
        }
    EXPECT_EQ(magenta, 0);
    EXPECT_GT(addIcon, 0);
}

TEST_F(ChainerBarTest, TheAddCommandAppendsOrInsertsBeforeTheSelectedEntry)
{
    AddEntries({&CLSID_EchoTransform, &CLSID_ReverbTransform});
    // The browser's choice, as the user makes it there.
    auto add = [&](const CLSID& clsid) {
        CScript choose([&clsid] {
            HWND dialog = FindDialog("Processing Tools Browser");
            auto* pBrowser = dialog ? dynamic_cast<CTransformBrowser*>(CWnd::FromHandlePermanent(dialog)) : nullptr;
            if (!pBrowser)
                return false;
            pBrowser->SetSelection(clsid, "", "");
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        m_pane.SendMessage(WM_COMMAND, ID_CHAIN_ADD);
    };

    m_pane.GetList().SelectItem(nullptr);
    add(CLSID_FlangerTransform);
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"Echo", "Reverb", "Flanger"}));

    m_pane.GetList().SelectItem(m_pane.GetList().GetItemAt(1));
    add(CLSID_ChorusTransform);
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"Echo", "Chorus", "Reverb", "Flanger"}));
    EXPECT_EQ(ListNames(), ChainNames());
    EXPECT_EQ(Checks(), (std::vector<int>{1, 1, 1, 1})) << "new entries are switched on";
}

TEST_F(ChainerBarTest, RemoveTakesTheSelectedEntry)
{
    AddEntries({&CLSID_EchoTransform, &CLSID_ReverbTransform, &CLSID_FlangerTransform});
    EXPECT_FALSE(State(ID_CHAIN_REMOVE).enabled);
    m_pane.GetList().SelectItem(m_pane.GetList().GetItemAt(1));
    EXPECT_TRUE(State(ID_CHAIN_REMOVE).enabled);
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_REMOVE);
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"Echo", "Flanger"}));
    EXPECT_EQ(ListNames(), ChainNames());
}

TEST_F(ChainerBarTest, DraggingAnItemMovesItsEntryBeforeTheDropTarget)
{
    AddEntries({&CLSID_EchoTransform, &CLSID_ReverbTransform, &CLSID_FlangerTransform, &CLSID_ChorusTransform});

    Drag(3, {ItemText(2), ItemText(1), ItemText(0)});
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"Chorus", "Echo", "Reverb", "Flanger"}));
    EXPECT_EQ(ListNames(), ChainNames());
    for (HTREEITEM hItem = m_pane.GetList().GetRootItem(); hItem; hItem = m_pane.GetList().GetNextSiblingItem(hItem))
        EXPECT_EQ(m_pane.GetList().GetItemState(hItem, TVIS_DROPHILITED), 0u) << "no item keeps the drop highlight";

    // Forward, the entry lands before the target.
    Drag(0, {ItemText(1), ItemText(2)});
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"Echo", "Chorus", "Reverb", "Flanger"}));

    // Onto itself, and let go outside every item: nothing changes.
    Drag(1, {ItemText(2), ItemText(1)});
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"Echo", "Chorus", "Reverb", "Flanger"}));
}

TEST_F(ChainerBarTest, DropsAddressEntriesByTheirPositionInAScrolledList)
{
    for (int i = 0; i < 20; ++i)
        AddEntries({&CLSID_EchoTransform, &CLSID_ReverbTransform});
    AddEntries({&CLSID_FlangerTransform});
    m_pane.GetList().EnsureVisible(m_pane.GetList().GetItemAt(40));
    Pump(30);
    ASSERT_NE(m_pane.GetList().GetFirstVisibleItem(), m_pane.GetList().GetRootItem()) << "the list is scrolled";

    Drag(40, {ItemText(39), ItemText(38)});
    std::vector<std::string> names = ChainNames();
    ASSERT_EQ(names.size(), 41u);
    EXPECT_EQ(names[38], "Flanger");
    EXPECT_EQ(names[40], "Reverb");

    // The check box of the entry at position 39 switches that entry.
    m_pane.GetList().EnsureVisible(m_pane.GetList().GetItemAt(40));
    Pump(30);
    ASSERT_NE(m_pane.GetList().GetFirstVisibleItem(), m_pane.GetList().GetRootItem());
    Click(ItemCheckBox(39));
    Pump(30);
    std::vector<int> expected(41, 1);
    expected[39] = 0;
    EXPECT_EQ(Enabled(), expected);
}

TEST_F(ChainerBarTest, CheckBoxesSwitchTheirEntries)
{
    AddEntries({&CLSID_EchoTransform, &CLSID_ReverbTransform, &CLSID_FlangerTransform});
    Click(ItemCheckBox(1));
    EXPECT_EQ(Enabled(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(m_pane.GetList().GetSelectedItem(), m_pane.GetList().GetItemAt(1)) << "the clicked item is selected";

    // The space key switches the focused item's entry.
    ::SetForegroundWindow(m_host.Frame()->m_hWnd);
    m_pane.GetList().SetFocus();
    m_pane.GetList().SelectItem(m_pane.GetList().GetItemAt(2));
    testing_support::PressChord({VK_SPACE});
    Pump(30);
    EXPECT_EQ(Enabled(), (std::vector<int>{1, 0, 0}));

    // Once the double-click time is over, a click is a click again.
    Pump(GetDoubleClickTime() + 50);
    Click(ItemCheckBox(1));
    EXPECT_EQ(Enabled(), (std::vector<int>{1, 1, 0}));
}

TEST_F(ChainerBarTest, ADoubleClickShowsTheEntrysSettings)
{
    AddEntries({&CLSID_EchoTransform, &CLSID_ReverbTransform});
    const POINT reverb = ItemText(1);
    MoveMouse(reverb);
    for (int i = 0; i < 2; ++i) {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
    }
    Pump(100);
    CApplyTransformDlg* pEditor = m_pane.GetChain().GetTail()->GetEditor();
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pEditor->IsWindowVisible());
    EXPECT_FALSE(m_pane.GetChain().GetHead()->GetEditor()->IsWindowVisible()) << "only the clicked entry's";
    pEditor->ShowWindow(SW_HIDE);
}

TEST_F(ChainerBarTest, ASavedChainComesBackWithItsOrderFlagsAndSettings)
{
    AddEntries({&CLSID_AdjustVolumeTransform, &CLSID_EchoTransform, &CLSID_LimiterTransform});
    CComQIPtr<IEffectParameters> volume(m_pane.GetChain().GetHead()->m_pTransform);
    ASSERT_TRUE(volume);
    volume->SetParameter(0, -6.0f);
    Click(ItemCheckBox(1));
    ASSERT_EQ(Enabled(), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(State(ID_CHAIN_SAVE).enabled);

    const std::string path = PathOf("chain.aec");
    auto save = AnswerFileDialog("Save As", path);
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_SAVE);
    const std::vector<char> saved = FileBytes(path);
    ASSERT_FALSE(saved.empty());

    CChainerBar other;
    ASSERT_TRUE(other.CreateWithSize("Effect Chain", m_host.Frame(), {200, 140}, TRUE, kPaneId + 1,
                                     WS_CHILD | WS_VISIBLE, 0x20, 15));
    auto open = AnswerFileDialog("Open", path);
    other.SendMessage(WM_COMMAND, ID_CHAIN_OPEN);
    std::vector<std::string> names;
    std::vector<int> flags;
    for (POSITION pos = other.GetChain().GetHeadPosition(); pos;) {
        CTransformInfo* pInfo = other.GetChain().GetNext(pos);
        names.emplace_back(pInfo->GetName());
        flags.push_back(pInfo->m_nEnabled);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Adjust Volume", "Echo", "Limiter"}));
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 1}));
    CEffectList& list = other.GetList();
    EXPECT_FALSE(list.GetCheck(list.GetItemAt(1))) << "the list shows the switched-off entry unchecked";
    float fGain = 0.0f;
    CComQIPtr<IEffectParameters>(other.GetChain().GetHead()->m_pTransform)->GetParameter(0, &fGain);
    EXPECT_EQ(fGain, -6.0f);

    // Saved again, the file is the same to the byte.
    const std::string again = PathOf("again.aec");
    auto saveAgain = AnswerFileDialog("Save As", again);
    other.SendMessage(WM_COMMAND, ID_CHAIN_SAVE);
    EXPECT_EQ(FileBytes(again), saved);
    other.DestroyWindow();
    EXPECT_TRUE(TheShellApp().m_messages.empty());
}

// Saving over a file that cannot be replaced tells the user and leaves the
// file as it was.
TEST_F(ChainerBarTest, AChainThatCannotBeWrittenIsReported)
{
    AddEntries({&CLSID_EchoTransform});
    const std::string path = PathOf("kept.aec");
    std::ofstream(path, std::ios::binary) << "kept";
    // Another program holds the file open and shares it with no one.
    const HANDLE hHeld = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    HWND hDialog = nullptr;
    // The name, then Yes to the dialog's question whether to replace the file.
    CScript answer([&] {
        if (!hDialog) {
            hDialog = FindDialog("Save As");
            if (hDialog) {
                HWND name = GetDlgItem(hDialog, edt1) ? GetDlgItem(hDialog, edt1) : GetDlgItem(hDialog, cmb13);
                SetWindowTextA(name, path.c_str());
                PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
            }
            return false;
        }
        for (HWND hWnd = FindWindowExA(nullptr, nullptr, "#32770", nullptr); hWnd;
             hWnd = FindWindowExA(nullptr, hWnd, "#32770", nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(hWnd, &process);
            if (hWnd != hDialog && process == GetCurrentProcessId() && IsWindowVisible(hWnd) && GetDlgItem(hWnd, IDYES)) {
                PostMessageA(hWnd, WM_COMMAND, IDYES, 0);
                return true;
            }
        }
        return false;
    });
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_SAVE);
    CloseHandle(hHeld);
    const std::vector<char> bytes = FileBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "kept");
    ASSERT_EQ(TheShellApp().m_messages.size(), 1u);
    EXPECT_NE(TheShellApp().m_messages[0].find("cannot save the file " + path + ". Please make sure"),
              std::string::npos)
        << TheShellApp().m_messages[0];
}

TEST_F(ChainerBarTest, AFileThatIsNoChainIsReportedAndLeavesTheChainEmpty)
{
    AddEntries({&CLSID_EchoTransform, &CLSID_ReverbTransform});
    const std::string path = PathOf("notes.aec");
    std::ofstream(path, std::ios::binary) << "These are not the effects you are looking for.";

    EXPECT_FALSE(m_pane.LoadChain(path.c_str()));
    ASSERT_EQ(TheShellApp().m_messages.size(), 1u);
    EXPECT_EQ(TheShellApp().m_messages[0], "This file " + path + " is not a valid effect chain file.");
    EXPECT_TRUE(m_pane.GetChain().IsEmpty());
    EXPECT_EQ(m_pane.GetList().GetCount(), 0u);
    EXPECT_FALSE(State(ID_CHAIN_SAVE).enabled);
}

TEST_F(ChainerBarTest, ApplyProcessesTheSelectionThroughTheEnabledEntriesAsOneUndoStep)
{
    AddEntries({&CLSID_AdjustVolumeTransform, &CLSID_EchoTransform, &CLSID_AdjustVolumeTransform});
    const float fHalf = static_cast<float>(20.0 * std::log10(0.5));
    for (POSITION pos = m_pane.GetChain().GetHeadPosition(); pos;) {
        CComQIPtr<IEffectParameters> parameters(m_pane.GetChain().GetNext(pos)->m_pTransform);
        if (parameters) {
            parameters->SetParameter(0, fHalf);
            parameters->SetParameter(1, fHalf);
        }
    }
    // The echo would smear the ramp: switched off, it takes no part.
    Click(ItemCheckBox(1));
    ASSERT_EQ(Enabled(), (std::vector<int>{1, 0, 1}));
    m_window.SetMask(2);

    ASSERT_TRUE(State(ID_CHAIN_APPLY).enabled);
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_APPLY);
    CAudioDoc* pDoc = m_window.Doc();
    EXPECT_FALSE(State(ID_CHAIN_APPLY).enabled) << "not while the document runs a task";
    ASSERT_TRUE(DispatchUntil([&] { return !pDoc->m_pRunningTask; }, 10000));

    const std::vector<float> samples = SamplesOf(pDoc->m_pAudio);
    const std::vector<float> ramp = RampSamples(0, 1000, 2);
    ASSERT_EQ(samples.size(), ramp.size());
    for (size_t i = 0; i < ramp.size(); ++i) {
        const size_t nFrame = i / 2;
        const bool bProcessed = nFrame >= 200 && nFrame < 500 && i % 2 == 1;
        ASSERT_NEAR(samples[i], bProcessed ? ramp[i] * 0.25f : ramp[i], 1e-6f) << "frame " << nFrame;
    }
    EXPECT_EQ(UndoNames(pDoc), std::vector<std::string>{"Effect Chain"});
    pDoc->UndoRedo(-1);
    EXPECT_EQ(SamplesOf(pDoc->m_pAudio), ramp);
}

struct ApplyCase
{
    const char* what;
    bool linked;
    int64_t start, end;
    bool enabled;
};

TEST_F(ChainerBarTest, ApplyAndPlayNeedALinkedViewAndASelection)
{
    AddEntries({&CLSID_EchoTransform});
    const ApplyCase cases[] = {
        {"linked, [200, 500) selected", true, 200, 500, true},
        {"linked, nothing selected", true, 300, 300, false},
        {"no view linked", false, 200, 500, false},
    };
    for (const ApplyCase& c : cases) {
        m_pane.LinkView(c.linked ? m_window.View() : nullptr);
        m_window.Select(c.start, c.end);
        EXPECT_EQ(State(ID_CHAIN_APPLY).enabled, c.enabled) << c.what;
        EXPECT_EQ(State(ID_CHAIN_PLAY).enabled, c.enabled) << c.what;
    }
    EXPECT_TRUE(State(ID_CHAIN_ADD).enabled);
    EXPECT_TRUE(State(ID_CHAIN_OPEN).enabled);
    EXPECT_FALSE(State(ID_CHAIN_STOP).enabled);
}

TEST_F(ChainerBarTest, PlayRunsThePreviewAndStopPutsTheCursorBackToTheSelectionStart)
{
    AddEntries({&CLSID_AdjustVolumeTransform});
    m_window.SetCursor(900);
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_PLAY);
    ASSERT_TRUE(m_pane.IsPreviewRunning());
    EXPECT_TRUE(State(ID_CHAIN_STOP).enabled);
    EXPECT_FALSE(State(ID_CHAIN_APPLY).enabled) << "not while the preview plays";
    // The display's cursor follows the preview inside the selection (a
    // loaded machine may take seconds to start the device).
    EXPECT_TRUE(DispatchUntil([&] { return m_window.Cursor() >= 200 && m_window.Cursor() < 500; }, 10000));

    // Changing the chain while it plays goes on playing.
    AddEntries({&CLSID_EchoTransform});
    EXPECT_TRUE(m_pane.IsPreviewRunning());

    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_STOP);
    EXPECT_FALSE(m_pane.IsPreviewRunning());
    EXPECT_EQ(m_window.Cursor(), 200);
    Pump(60);
    EXPECT_EQ(m_window.Cursor(), 200) << "the cursor no longer follows";
}

// The gain as the test plug-in's settings hold it: "TGN1" and the float.
std::vector<char> GainSettings(float fGain)
{
    std::vector<char> bytes = {'T', 'G', 'N', '1'};
    const auto* value = reinterpret_cast<const char*>(&fGain);
    bytes.insert(bytes.end(), value, value + sizeof fGain);
    return bytes;
}

bool Contains(const std::vector<char>& bytes, const std::vector<char>& part)
{
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// What the user types into a DirectX plug-in's page in the entry's settings
// dialog counts when the chain is applied or saved right after, with the
// dialog still open: the page holds it until it is applied.
TEST_F(ChainerBarTest, ApplyAndSaveTakeWhatWasTypedIntoAnOpenSettingsPage)
{
    AddEntries({&CLSID_TestGainFilter});
    CTransformInfo* pEntry = m_pane.GetChain().GetHead();
    ASSERT_TRUE(pEntry->m_pTransform);
    pEntry->ShowEditor(true);
    const HWND hEdit = WaitForPlugInPageEdit(pEntry->GetEditor()->m_hWnd, "1");
    ASSERT_TRUE(hEdit);
    ASSERT_TRUE(TypeIntoPlugInPage(hEdit, "0.5"));
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_APPLY);
    CAudioDoc* pDoc = m_window.Doc();
    ASSERT_TRUE(DispatchUntil([&] { return !pDoc->m_pRunningTask; }, 10000));
    const std::vector<float> samples = SamplesOf(pDoc->m_pAudio);
    const std::vector<float> ramp = RampSamples(0, 1000, 2);
    ASSERT_EQ(samples.size(), ramp.size());
    for (size_t i = 0; i < ramp.size(); ++i) {
        const bool bProcessed = i / 2 >= 200 && i / 2 < 500;
        ASSERT_FLOAT_EQ(samples[i], bProcessed ? ramp[i] * 0.5f : ramp[i]) << "sample " << i;
    }

    ASSERT_TRUE(TypeIntoPlugInPage(hEdit, "0.25"));
    const std::string path = PathOf("typed.aec");
    auto save = AnswerFileDialog("Save As", path);
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_SAVE);
    EXPECT_TRUE(Contains(FileBytes(path), GainSettings(0.25f)));
    EXPECT_TRUE(TheShellApp().m_messages.empty());
    pEntry->GetEditor()->ShowWindow(SW_HIDE);
}

// A plug-in that crashes on the first samples the preview plays stops the
// preview, is named to the user with its host's account, and leaves the
// recording as it was.
TEST_F(ChainerBarTest, APlugInThatCrashesWhileThePreviewPlaysIsReported)
{
    AddEntries({&CLSID_AdjustVolumeTransform, &CLSID_TestCrashFilter});
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_PLAY);
    ASSERT_TRUE(DispatchUntil([&] { return !TheShellApp().m_messages.empty(); }, 10000));
    EXPECT_FALSE(m_pane.IsPreviewRunning());
    ASSERT_EQ(TheShellApp().m_messages.size(), 1u);
    const std::string& message = TheShellApp().m_messages[0];
    EXPECT_NE(message.find("The plug-in Tarnwick Test Crash failed"), std::string::npos) << message;
    EXPECT_NE(message.find("crashed while processing"), std::string::npos) << message;
    EXPECT_EQ(SamplesOf(m_window.Doc()->m_pAudio), RampSamples(0, 1000, 2));
}

// The preview plays the linked recording and moves its cursor: another
// active window, or none, ends it.
TEST_F(ChainerBarTest, ThePreviewEndsWhenTheLinkedViewChanges)
{
    AddEntries({&CLSID_AdjustVolumeTransform});
    m_pane.SendMessage(WM_COMMAND, ID_CHAIN_PLAY);
    ASSERT_TRUE(m_pane.IsPreviewRunning());
    m_pane.LinkView(nullptr);
    EXPECT_FALSE(m_pane.IsPreviewRunning());
    EXPECT_EQ(m_pane.GetLinkedView(), nullptr);
}

} // namespace chainer_bar_test
