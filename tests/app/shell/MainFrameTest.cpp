// The main window: its bars and panes on a first start, the commands that
// show and hide them, full screen, the popup menus it adapts, the audio it
// is offered and the Standard toolbar's drop-down buttons; the Vertical Zoom
// toolbar and the output volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainFrame.h"
#include "MainFrameResource.h"
#include "RecordingWindowResource.h"
#include "SingleInstance.h"
#include "ChildFrame.h"
#include "UndoBar.h"
#include "UndoButton.h"
#include "UndoMenu.h"
#include "classlib/docview/DocTemplate.h"
#include "ViewFixture.h"
#include "WindowInput.h"
#include "resource.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "docking/AutoHideButton.h"
#include "docking/AutoHideToolBar.h"
#include "docking/BaseTabbedBar.h"
#include "docking/CaptionButton.h"
#include "docking/DockManager.h"
#include "docking/DockingControlBar.h"
#include "docking/MiniFrameWnd.h"
#include "document/NewRecordingService.h"
#include "theme/VisualManager.h"

namespace {

using testing_support::Pump;

RECT ScreenRect(HWND hWnd)
{
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

std::string TextOf(HWND hWnd)
{
    char text[256] = {};
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheShellApp();
        RegisterSharedMessages();
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        Pump();
    }
    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        SetDefaultVisualManager(nullptr);
        dockingTabStyle = 0;
        CVaroDockManager::SetDockMode(VARO_DOCK_MODE_IMMEDIATE);
        Pump();
    }

    HWND Bar(UINT nId) const { return ::GetDlgItem(m_pFrame->m_hWnd, static_cast<int>(nId)); }
    CVaroBaseControlBar* BarOf(UINT nCommand) const { return m_pFrame->BarOfCommand(nCommand); }
    HWND BarWindowOf(UINT nCommand) const;

    CommandState Update(UINT nCommand)
    {
        CRecordingCmdUI state;
        state.m_nID = nCommand;
        state.DoUpdate(m_pFrame, FALSE);
        return state.m_state;
    }
    void Command(UINT nCommand)
    {
        m_pFrame->SendMessage(WM_COMMAND, nCommand, 0);
        Pump(30);
    }

    CMainFrame* m_pFrame = nullptr;
};

struct BarOfCommand
{
    UINT nCommand;
    const char* pszCaption;
    UINT nBarId;
    bool bVisibleAtFirstStart;
};

// The bars the View menu shows and hides, their captions and control ids.
const BarOfCommand kBars[] = {
    {ID_VIEW_STANDARD_TOOLBAR, "Standard", 59392, true},
    {ID_VIEW_TRANSPORT_TOOLBAR, "Transport", 59399, true},
    {ID_VIEW_ZOOM_TOOLBAR, "Vertical Zoom", 59394, true},
    {ID_VIEW_VOLUME_TOOLBAR, "Volume Toolbar", 59395, false},
    {ID_VIEW_EFFECTS_TOOLBAR, "Effects Toolbar", 59396, false},
    {ID_VIEW_ENHANCEMENTS_TOOLBAR, "Enhancements Toolbar", 59397, false},
    {ID_VIEW_CHANNELS_TOOLBAR, "Channels", 59400, false},
    {ID_VIEW_LEVEL_METERS, "Level Meters (Output)", 59424, true},
    {ID_VIEW_PLAYBACK_POSITION, "Playback Position", 59425, false},
    {ID_VIEW_FFT_ANALYZER, "FFT Analyzer", 59426, false},
    {ID_VIEW_PHASE_CORRELATION, "Phase Correlation Analyzer", 59427, false},
    {ID_VIEW_REGION_LIST, "Region List", 59428, false},
    {ID_VIEW_LABEL_LIST, "Label List", 59429, false},
    {ID_VIEW_EFFECT_CHAIN, "Effect Chain", 59430, false},
};

HWND MainFrameTest::BarWindowOf(UINT nCommand) const
{
    CVaroBaseControlBar* pBar = m_pFrame->BarOfCommand(nCommand);
    return pBar ? pBar->m_hWnd : nullptr;
}

TEST_F(MainFrameTest, AFirstStartShowsTheMenuBarThreeToolbarsTheStatusBarAndTheOutputPanes)
{
    for (const BarOfCommand& bar : kBars) {
        SCOPED_TRACE(bar.pszCaption);
        HWND hBar = BarWindowOf(bar.nCommand);
        ASSERT_NE(hBar, nullptr);
        EXPECT_EQ(TextOf(hBar), bar.pszCaption);
        EXPECT_EQ(::GetDlgCtrlID(hBar), static_cast<int>(bar.nBarId));
        EXPECT_EQ(::IsWindowVisible(hBar) != FALSE, bar.bVisibleAtFirstStart);
    }
    CVaroMenuBar* pMenuBar = m_pFrame->frameImpl.GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(pMenuBar->GetDlgCtrlID(), 59398);
    EXPECT_TRUE(pMenuBar->IsWindowVisible());
    HWND hVolumePane = BarWindowOf(ID_VIEW_OUTPUT_VOLUME);
    EXPECT_EQ(TextOf(hVolumePane), "Volume (Output)");
    EXPECT_EQ(::GetDlgCtrlID(hVolumePane), 59431);

    // One row of Standard, Transport and Vertical Zoom, in that order.
    const RECT standard = ScreenRect(BarWindowOf(ID_VIEW_STANDARD_TOOLBAR));
    const RECT transport = ScreenRect(BarWindowOf(ID_VIEW_TRANSPORT_TOOLBAR));
    const RECT zoom = ScreenRect(BarWindowOf(ID_VIEW_ZOOM_TOOLBAR));
    EXPECT_EQ(standard.top, transport.top);
    EXPECT_EQ(transport.top, zoom.top);
    EXPECT_LT(standard.right, transport.left + 1);
    EXPECT_LT(transport.right, zoom.left + 1);
}

TEST_F(MainFrameTest, ThePlaybackPositionFloatsJustLeftOfTheLevelMeters)
{
    auto* pPosition = dynamic_cast<CVaroDockingControlBar*>(BarOf(ID_VIEW_PLAYBACK_POSITION));
    ASSERT_NE(pPosition, nullptr);
    const RECT meters = ScreenRect(BarWindowOf(ID_VIEW_LEVEL_METERS));
    EXPECT_EQ(Update(ID_VIEW_PLAYBACK_POSITION).check, 0);
    Command(ID_VIEW_PLAYBACK_POSITION);
    CVaroMiniFrameWnd* pMiniFrame = pPosition->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pPosition->IsWindowVisible());
    const RECT floating = ScreenRect(pMiniFrame->m_hWnd);
    EXPECT_EQ(floating.right, meters.left);
    // Beside the meters; the toolbar row hidden after it floated moved the meters up.
    EXPECT_GE(floating.top, meters.top);
    EXPECT_LT(floating.top, meters.bottom);
    // Asked for at 180 x 60; a floating frame is never smaller than it needs for its caption and buttons.
    EXPECT_GE(floating.right - floating.left, 180);
    EXPECT_GE(floating.bottom - floating.top, 60);
}

// The output panes docked at the right edge: the pin of their group sends
// both to strips on that edge, where the view takes their place; the pin of
// the pane slid out from its strip brings the group back.
TEST_F(MainFrameTest, ThePinSendsTheOutputPanesToAStripAndBringsThemBack)
{
    using testing_support::MouseDown;
    using testing_support::MouseUp;
    using testing_support::MoveMouse;
    using testing_support::PumpUntil;
    const auto click = [](POINT point) {
        MouseDown(point);
        MouseUp();
    };
    const auto pinOf = [](CVaroDockingControlBar& pane) {
        const RECT window = ScreenRect(pane.m_hWnd);
        const CVaroCaptionButton* pin = pane.FindCaptionButton(VARO_HTAUTOHIDE);
        const RECT rect = pin ? pin->GetRect() : RECT{};
        return POINT{window.left + (rect.left + rect.right) / 2, window.top + (rect.top + rect.bottom) / 2};
    };
    auto* pMeters = dynamic_cast<CVaroDockingControlBar*>(BarOf(ID_VIEW_LEVEL_METERS));
    auto* pVolume = dynamic_cast<CVaroDockingControlBar*>(BarOf(ID_VIEW_OUTPUT_VOLUME));
    ASSERT_TRUE(pMeters && pVolume);
    CVaroBaseTabbedBar* pGroup = pMeters->GetParentTabbedBar();
    ASSERT_NE(pGroup, nullptr);
    const RECT docked = ScreenRect(pGroup->m_hWnd);
    const int viewRight = m_pFrame->dockManager.GetDockSiteBounds().right;
    ASSERT_NE(pGroup->FindCaptionButton(VARO_HTAUTOHIDE), nullptr) << "the group shows a pin";

    click(pinOf(*pGroup));
    ASSERT_TRUE(pMeters->IsAutoHideMode());
    ASSERT_TRUE(pVolume->IsAutoHideMode());
    ASSERT_TRUE(PumpUntil([&] { return !pMeters->IsWindowVisible(); }));
    CVaroAutoHideToolBar* pStrip = pMeters->GetAutoHideToolBar();
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(pStrip->GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_RIGHT));
    // The view takes the group's place up to the strips.
    RECT strips = {};
    ASSERT_NE(pStrip->GetParentDockBar(), nullptr);
    pStrip->GetParentDockBar()->GetWindowRect(&strips);
    m_pFrame->ScreenToClient(&strips);
    RECT view = ScreenRect(m_pFrame->m_hWndMDIClient);
    m_pFrame->ScreenToClient(&view);
    EXPECT_GT(view.right, viewRight);
    EXPECT_EQ(view.right, strips.left);

    // Resting on the strip's button slides the meters out; their pin brings the group back.
    RECT button = pMeters->GetAutoHideButton()->GetRect();
    pStrip->ClientToScreen(&button);
    const POINT onButton = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    MoveMouse(onButton);
    MoveMouse({onButton.x, onButton.y + 1});
    ASSERT_TRUE(PumpUntil([&] { return pMeters->IsWindowVisible() && !pMeters->IsSliding(); }));
    click(pinOf(*pMeters));
    EXPECT_FALSE(pMeters->IsAutoHideMode());
    EXPECT_FALSE(pVolume->IsAutoHideMode());
    EXPECT_EQ(pMeters->GetParentTabbedBar(), pVolume->GetParentTabbedBar());
    ASSERT_NE(pMeters->GetParentTabbedBar(), nullptr);
    const RECT back = ScreenRect(pMeters->GetParentTabbedBar()->m_hWnd);
    EXPECT_EQ(back.right - back.left, docked.right - docked.left);
    EXPECT_EQ(m_pFrame->dockManager.GetDockSiteBounds().right, viewRight);
}

TEST_F(MainFrameTest, TheViewMenusCheckMarksFollowTheBarsVisibility)
{
    for (const BarOfCommand& bar : kBars) {
        SCOPED_TRACE(bar.pszCaption);
        HWND hBar = BarWindowOf(bar.nCommand);
        const CommandState before = Update(bar.nCommand);
        EXPECT_TRUE(before.enabled);
        const bool bShown = before.check == 1;
        EXPECT_EQ(::IsWindowVisible(hBar) != FALSE, bShown);
        Command(bar.nCommand);
        EXPECT_EQ(::IsWindowVisible(hBar) != FALSE, !bShown);
        EXPECT_EQ(Update(bar.nCommand).check, bShown ? 0 : 1);
        Command(bar.nCommand);
        EXPECT_EQ(::IsWindowVisible(hBar) != FALSE, bShown);
        EXPECT_EQ(Update(bar.nCommand).check, bShown ? 1 : 0);
    }
}

TEST_F(MainFrameTest, FullScreenTwiceRestoresThePlacementMaximisedToo)
{
    for (const int nShow : {SW_SHOWNORMAL, SW_MAXIMIZE}) {
        SCOPED_TRACE(nShow);
        m_pFrame->ShowWindow(nShow);
        Pump();
        WINDOWPLACEMENT before = {sizeof before};
        ::GetWindowPlacement(m_pFrame->m_hWnd, &before);
        const RECT window = ScreenRect(m_pFrame->m_hWnd);

        Command(ID_VIEW_FULL_SCREEN);
        EXPECT_TRUE(m_pFrame->IsFullScreenOn());
        EXPECT_EQ(Update(ID_VIEW_FULL_SCREEN).check, 1);
        RECT client;
        m_pFrame->GetClientRect(&client);
        EXPECT_GE(client.right, GetSystemMetrics(SM_CXSCREEN));

        Command(ID_VIEW_FULL_SCREEN);
        EXPECT_FALSE(m_pFrame->IsFullScreenOn());
        EXPECT_EQ(Update(ID_VIEW_FULL_SCREEN).check, 0);
        WINDOWPLACEMENT after = {sizeof after};
        ::GetWindowPlacement(m_pFrame->m_hWnd, &after);
        EXPECT_EQ(after.showCmd, before.showCmd);
        EXPECT_TRUE(EqualRect(&after.rcNormalPosition, &before.rcNormalPosition));
        const RECT restored = ScreenRect(m_pFrame->m_hWnd);
        EXPECT_TRUE(EqualRect(&restored, &window));
    }
}

// The items of a popup opened over the frame from the menu.
std::vector<std::string> PopupTexts(CMainFrame* pFrame, HMENU hMenu, std::vector<UINT>* pIds = nullptr)
{
    auto* pPopup = new CVaroPopupMenu;
    std::vector<std::string> texts;
    if (!pPopup->Create(pFrame, 100, 100, hMenu))
        return texts;
    Pump(20);
    CVaroPopupMenuBar* pItems = pPopup->GetMenuBar();
    for (int index = 0; pItems && index < pItems->GetCount(); ++index) {
        texts.push_back(pItems->GetButton(index)->text);
        if (pIds)
            pIds->push_back(pItems->GetItemID(index));
    }
    pPopup->CloseMenu(FALSE);
    Pump(20);
    return texts;
}

HMENU MainMenuPopup(const char* pszTitle)
{
    HMENU hMenu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    HMENU hFound = nullptr;
    for (int index = 0; index < GetMenuItemCount(hMenu) && !hFound; ++index) {
        char text[64] = {};
        GetMenuStringA(hMenu, static_cast<UINT>(index), text, sizeof text, MF_BYPOSITION);
        if (std::string(text) == pszTitle) {
            hFound = GetSubMenu(hMenu, index);
            RemoveMenu(hMenu, static_cast<UINT>(index), MF_BYPOSITION);
        }
    }
    DestroyMenu(hMenu);
    return hFound;
}

TEST_F(MainFrameTest, PopupMenusShowTheApplicationsNameAndNeverTheThreeRemovedEffects)
{
    const std::vector<std::string> help = PopupTexts(m_pFrame, MainMenuPopup("&Help"));
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), "&About V-EKO Tarnwick 5...");

    // Wherever they are, even in a submenu.
    HMENU hMenu = CreatePopupMenu();
    HMENU hSub = CreatePopupMenu();
    AppendMenuA(hSub, MF_STRING, ID_EFFECT_MODULATOR, "&Modulator...");
    AppendMenuA(hSub, MF_STRING, 1501, "&Echo...");
    AppendMenuA(hMenu, MF_STRING, ID_EFFECT_BROADBAND_NOISE, "&Broadband Noise Reduction...");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "More");
    AppendMenuA(hMenu, MF_STRING, ID_EFFECT_MULTIBAND_COMPRESSOR, "M&ultiband Compressor...");
    AppendMenuA(hMenu, MF_STRING, 1502, "Re&verb...");
    std::vector<UINT> ids;
    EXPECT_EQ(PopupTexts(m_pFrame, hMenu, &ids), (std::vector<std::string>{"More", "Re&verb..."}));

    std::vector<std::string> effects = PopupTexts(m_pFrame, MainMenuPopup("&Effects"));
    for (const char* pszRemoved : {"&Modulator...", "M&ultiband Compressor..."})
        EXPECT_EQ(std::count(effects.begin(), effects.end(), pszRemoved), 0) << pszRemoved;
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "&Echo..."), 1);
}

TEST_F(MainFrameTest, WithoutARecordingThePlugInsMenuKeepsItsPlaceholder)
{
    std::vector<UINT> ids;
    const std::vector<std::string> plugIns = PopupTexts(m_pFrame, MainMenuPopup("&Plug-Ins"), &ids);
    ASSERT_FALSE(plugIns.empty());
    EXPECT_EQ(plugIns.front(), "Plug-In List");
    EXPECT_EQ(ids.front(), static_cast<UINT>(ID_PLUGIN_LIST));
}

class CRecordingCounter : public INewRecordingService
{
public:
    BOOL NewRecordingFromAudio(IUnknown*, int, LPCSTR) override
    {
        ++m_nCount;
        return TRUE;
    }
    int m_nCount = 0;
};

TEST_F(MainFrameTest, AskedWhetherItTakesDroppedAudioTheFrameSaysSoAndOpensNothing)
{
    CRecordingCounter counter;
    SetNewRecordingService(&counter);
    EXPECT_EQ(m_pFrame->SendMessage(g_nAudioDropMessage, 0, 0), 2);
    EXPECT_EQ(m_pFrame->SendMessage(g_nAudioDropMessage, 7, 64), 0);
    // Nothing was shared: nothing to read, and nothing opens.
    EXPECT_EQ(m_pFrame->SendMessage(g_nAudioDropMessage, 1, 64), 2);
    EXPECT_EQ(counter.m_nCount, 0);
    SetNewRecordingService(nullptr);
}

// The Standard toolbar's drop-downs: New, Undo, Redo and the channel menu.
void ExpectDropDowns(CVaroToolBar& bar)
{
    auto* pNew = dynamic_cast<CVaroToolbarMenuButton*>(bar.GetButton(bar.CommandToIndex(ID_FILE_NEW_RECORDING)));
    ASSERT_NE(pNew, nullptr);
    ASSERT_EQ(pNew->subItems.size(), 2u);
    EXPECT_EQ(pNew->subItems[0]->id, static_cast<UINT>(ID_FILE_NEW_RECORDING));
    EXPECT_EQ(pNew->subItems[1]->id, static_cast<UINT>(ID_FILE_NEW_CD_PROJECT));
    EXPECT_GE(pNew->image, 0);
    for (UINT nId : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        auto* pUndo = dynamic_cast<CUndoButton*>(bar.GetButton(bar.CommandToIndex(nId)));
        ASSERT_NE(pUndo, nullptr) << nId;
        EXPECT_EQ(pUndo->text, "Undo %s\tCtrl+Z");
    }
    auto* pChannels =
        dynamic_cast<CVaroToolbarMenuButton*>(bar.GetButton(bar.CommandToIndex(ID_SELECT_ALL_CHANNELS)));
    ASSERT_NE(pChannels, nullptr);
    ASSERT_EQ(pChannels->subItems.size(), 10u);
    EXPECT_EQ(pChannels->subItems[0]->id, static_cast<UINT>(ID_CHANNEL_FIRST));
    EXPECT_EQ(pChannels->subItems[9]->id, static_cast<UINT>(ID_SELECT_ALL_CHANNELS));
}

TEST_F(MainFrameTest, ResettingTheStandardToolbarBringsBackItsDropDowns)
{
    CVaroToolBar& standard = *m_pFrame->GetStandardBar();
    ExpectDropDowns(standard);
    standard.RemoveButton(standard.CommandToIndex(ID_FILE_NEW_RECORDING));
    standard.RemoveButton(standard.CommandToIndex(ID_EDIT_UNDO));
    ASSERT_EQ(standard.CommandToIndex(ID_FILE_NEW_RECORDING), -1);
    ASSERT_TRUE(standard.RestoreOriginalState());
    ExpectDropDowns(standard);
    // Other toolbars keep their plain buttons.
    CVaroToolBar* pChannelsBar = dynamic_cast<CVaroToolBar*>(BarOf(ID_VIEW_CHANNELS_TOOLBAR));
    ASSERT_NE(pChannelsBar, nullptr);
    EXPECT_EQ(dynamic_cast<CVaroToolbarMenuButton*>(pChannelsBar->GetButton(0)), nullptr);
}

TEST_F(MainFrameTest, TheZoomToolbarReadsAndShowsPercentages)
{
    CZoomBar& zoom = *m_pFrame->GetZoomBar();
    HWND hCombo = ::GetDlgItem(zoom.m_dialog.m_hWnd, IDC_VERTICAL_ZOOM);
    ASSERT_NE(hCombo, nullptr);
    EXPECT_EQ(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 6);

    struct Typed { const char* pszText; int nZoom; };
    for (const Typed& typed : {Typed{"250", 250}, Typed{"letters", 1}, Typed{"0", 1}, Typed{"75%", 75}}) {
        ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetWindowTextA(hCombo, typed.pszText);
        EXPECT_EQ(zoom.GetZoom(), typed.nZoom) << typed.pszText;
    }
    ::SendMessageA(hCombo, CB_SETCURSEL, 5, 0);
    EXPECT_EQ(zoom.GetZoom(), 5000);

    zoom.SetZoom(300);
    EXPECT_EQ(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(TextOf(hCombo), "300%");
    zoom.SetZoom(200);
    EXPECT_EQ(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(zoom.GetZoom(), 200);
}

TEST(OutputVolumeTest, TheSliderSetsTheLinearGainOfItsTenthsOfADecibel)
{
    struct Level { int nLevel; float fGain; };
    for (const Level& level : {Level{0, 1.0f}, Level{-200, 0.1f}, Level{-600, 0.001f}, Level{60, 1.9952623f}})
        EXPECT_NEAR(OutputGainFromLevel(level.nLevel), level.fGain, level.fGain * 1e-5) << level.nLevel;
    EXPECT_EQ(OutputGainFromLevel(kSilentOutputLevel), 0.0f);
}

std::vector<std::string> RedoNames(CAudioDoc* pDoc)
{
    CStringList names;
    pDoc->GetRedoNames(names);
    std::vector<std::string> result;
    for (POSITION pos = names.GetHeadPosition(); pos;)
        result.emplace_back(names.GetNext(pos));
    return result;
}

// A recording window on a ramp, edited by Cut, Paste, Delete and Mute, in
// the main window under test, which is the application's for as long.
class UndoDropDownTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_pOldMain = TheShellApp().m_pMainWnd;
        TheShellApp().m_pMainWnd = m_pFrame;
        m_pDoc = NewRampDocument(4000, 8000, 1);
        m_pChild = m_recordings.CreateNewFrame(m_pDoc, nullptr);
        ASSERT_NE(m_pChild, nullptr);
        m_recordings.InitialUpdateFrame(m_pChild, m_pDoc, TRUE);
        // As opening a file does: the views take the recording's audio.
        m_pDoc->UpdateAllViews(nullptr, HINT_NEW_RECORDING);
        Pump();
        m_pView = dynamic_cast<CWaveView*>(m_pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        Select(0, 500);
        m_pView->SendMessage(WM_COMMAND, ID_EDIT_CUT);
        m_pView->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        Select(100, 200);
        m_pView->SendMessage(WM_COMMAND, ID_EDIT_DELETE);
        Select(300, 400);
        m_pView->SendMessage(WM_COMMAND, ID_VOLUME_MUTE);
        CAudioDoc* pDoc = m_pDoc;
        DispatchUntil([pDoc] { return UndoNames(pDoc).size() == 4; }, 5000);
        ASSERT_EQ(UndoNames(m_pDoc).size(), 4u);
    }
    void TearDown() override
    {
        if (m_pChild)
            m_pChild->DestroyWindow();
        TheShellApp().m_pMainWnd = m_pOldMain;
        MainFrameTest::TearDown();
    }

    void Select(int64_t nStart, int64_t nEnd)
    {
        m_pView->GetDisplay()->put_SelectionStart(nStart);
        m_pView->GetDisplay()->put_SelectionEnd(nEnd);
    }

    // A click on the arrow at the right end of the Standard toolbar's
    // button; the bar of the step list that opens, or null.
    CUndoBar* OpenStepList(UINT nButton)
    {
        CVaroToolBar& standard = *m_pFrame->GetStandardBar();
        CVaroToolbarButton* pButton = standard.GetButton(standard.CommandToIndex(nButton));
        if (!pButton)
            return nullptr;
        POINT arrow = {pButton->rect.right - 3, (pButton->rect.top + pButton->rect.bottom) / 2};
        standard.ClientToScreen(&arrow);
        testing_support::MouseDown(arrow);
        testing_support::MouseUp();
        Pump(200);
        auto* pPopup = dynamic_cast<CUndoMenu*>(CVaroPopupMenu::GetActivePopup());
        return pPopup ? dynamic_cast<CUndoBar*>(pPopup->GetMenuBar()) : nullptr;
    }

    // The point on the screen in the middle of the list's item.
    static POINT ItemPoint(CListBox& list, int nItem)
    {
        RECT item;
        list.GetItemRect(nItem, &item);
        POINT point = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        list.ClientToScreen(&point);
        return point;
    }

    CMultiDocTemplate m_recordings{IDR_RECORDING, RUNTIME_CLASS(CAudioDoc), RUNTIME_CLASS(CChildFrame),
                                   RUNTIME_CLASS(CWaveView)};
    CWnd* m_pOldMain = nullptr;
    CAudioDoc* m_pDoc = nullptr;
    CFrameWnd* m_pChild = nullptr;
    CWaveView* m_pView = nullptr;
};

// A sweep down to the third step names it, and a click there undoes exactly three.
TEST_F(UndoDropDownTest, TheUndoDropDownTakesTheStepsTheMouseSweptOver)
{
    CUndoBar* pBar = OpenStepList(ID_EDIT_UNDO);
    ASSERT_NE(pBar, nullptr);
    CListBox& list = pBar->GetList();
    ASSERT_EQ(list.GetCount(), 4);
    CString strNewest;
    list.GetText(0, strNewest);
    EXPECT_STREQ(strNewest, UndoNames(m_pDoc).back().c_str());

    const POINT third = ItemPoint(list, 2);
    testing_support::MoveMouse({third.x, third.y - 20});
    testing_support::MoveMouse(third);
    Pump();
    EXPECT_EQ(list.GetSelCount(), 3);
    EXPECT_STREQ(pBar->GetLabel(), "Undo 3 Actions");
    testing_support::MouseDown(third);
    testing_support::MouseUp();
    CAudioDoc* pDoc = m_pDoc;
    DispatchUntil([pDoc] { return UndoNames(pDoc).size() == 1; }, 5000);
    EXPECT_EQ(UndoNames(m_pDoc).size(), 1u);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_EQ(TheShellApp().m_nUndoStepCount, 1);
}

// The Redo list names redo steps; the pointer below the last step changes
// nothing and a release there takes nothing, a click on the second two.
TEST_F(UndoDropDownTest, TheRedoDropDownRedoesTheStepsTheMouseSweptOverAndNothingBelowThem)
{
    for (int i = 0; i < 3; ++i)
        m_pView->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    CAudioDoc* pDoc = m_pDoc;
    DispatchUntil([pDoc] { return RedoNames(pDoc).size() == 3; }, 5000);
    ASSERT_EQ(RedoNames(m_pDoc).size(), 3u);

    CUndoBar* pBar = OpenStepList(ID_EDIT_REDO);
    ASSERT_NE(pBar, nullptr);
    CListBox& list = pBar->GetList();
    ASSERT_EQ(list.GetCount(), 3);
    CString strFirst;
    list.GetText(0, strFirst);
    EXPECT_STREQ(strFirst, RedoNames(m_pDoc).back().c_str());

    const POINT first = ItemPoint(list, 0);
    testing_support::MoveMouse({first.x, first.y - 5});
    testing_support::MoveMouse(first);
    Pump();
    ASSERT_STREQ(pBar->GetLabel(), "Redo 1 Actions");
    RECT last;
    list.GetItemRect(2, &last);
    RECT client;
    list.GetClientRect(&client);
    ASSERT_LT(last.bottom + 4, client.bottom) << "the list has room below its last step";
    POINT below = {(last.left + last.right) / 2, last.bottom + 4};
    list.ClientToScreen(&below);
    testing_support::MoveMouse(below);
    Pump();
    EXPECT_EQ(list.GetSelCount(), 1);
    EXPECT_STREQ(pBar->GetLabel(), "Redo 1 Actions");
    testing_support::MouseDown(below);
    testing_support::MouseUp();
    Pump(200);
    EXPECT_EQ(RedoNames(m_pDoc).size(), 3u);
    ASSERT_EQ(CVaroPopupMenu::GetActivePopup(), pBar->GetPopupMenu()) << "the list stays open";

    const POINT second = ItemPoint(list, 1);
    testing_support::MoveMouse(second);
    Pump();
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_STREQ(pBar->GetLabel(), "Redo 2 Actions");
    testing_support::MouseDown(second);
    testing_support::MouseUp();
    DispatchUntil([pDoc] { return RedoNames(pDoc).size() == 1; }, 5000);
    EXPECT_EQ(RedoNames(m_pDoc).size(), 1u);
    EXPECT_EQ(UndoNames(m_pDoc).size(), 3u);
}

} // namespace
