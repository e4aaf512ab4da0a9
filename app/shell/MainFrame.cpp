#include "MainFrame.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "AudioDrop.h"
#include "KestrovanVisualManager.h"
#include "MainFrameResource.h"
#include "RecordingWindowResource.h"
#include "RecordingServices.h"
#include "SingleInstance.h"
#include "StartupTimes.h"
#include "UndoBar.h"
#include "UndoButton.h"
#include "resource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/Document.h"
#include "classlib/docview/View.h"
#include "classlib/gdi/Menu.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/windows/WindowMessageMap.h"
#include "classlib/windows/WindowProcedure.h"
#include "commandbars/CommandManager.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "customize/ToolbarCustomize.h"
#include "dialogs/AppMessageBox.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/MiniFrameWnd.h"
#include "docking/TabbedControlBar.h"
#include "document/AudioDoc.h"
#include "document/NewRecordingService.h"
#include "document/PlaybackDeviceSource.h"
#include "theme/VisualManagerVS2005.h"

IMPLEMENT_DYNCREATE(CMainFrame, CVaroMDIFrameWnd)

namespace {
const UINT g_nToolbarResetMessage = CVaroToolBar::ResetToolbarMessage();
}

BEGIN_MESSAGE_MAP(CMainFrame, CVaroMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_GETMINMAXINFO()
    ON_REGISTERED_MESSAGE(g_nAudioDropMessage, OnAudioDrop)
    ON_REGISTERED_MESSAGE(g_nSecondInstanceMessage, OnSecondInstance)
    ON_REGISTERED_MESSAGE(g_nToolbarResetMessage, OnToolbarReset)
    ON_COMMAND(ID_WINDOW_CLOSE_ALL, OnCloseAll)
    ON_COMMAND(ID_VIEW_FULL_SCREEN, OnViewFullScreen)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FULL_SCREEN, OnUpdateViewFullScreen)
    ON_COMMAND(ID_VIEW_CUSTOMIZE, OnViewCustomize)
    ON_UPDATE_COMMAND_UI(ID_VERTICAL_ZOOM_IN, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_VERTICAL_ZOOM_OUT, OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(ID_VIEW_LABEL_LIST, ID_VIEW_REGION_LIST, OnShowBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_LABEL_LIST, ID_VIEW_REGION_LIST, OnUpdateShowBar)
    ON_COMMAND_RANGE(ID_VIEW_EFFECT_CHAIN, ID_VIEW_EFFECT_CHAIN, OnShowBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_EFFECT_CHAIN, ID_VIEW_EFFECT_CHAIN, OnUpdateShowBar)
    ON_COMMAND_RANGE(ID_VIEW_FFT_ANALYZER, ID_VIEW_LEVEL_METERS, OnShowBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_FFT_ANALYZER, ID_VIEW_LEVEL_METERS, OnUpdateShowBar)
    ON_COMMAND_RANGE(ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_ZOOM_TOOLBAR, OnShowBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_ZOOM_TOOLBAR, OnUpdateShowBar)
    ON_COMMAND_RANGE(ID_VIEW_EFFECTS_TOOLBAR, ID_VIEW_VOLUME_TOOLBAR, OnShowBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_EFFECTS_TOOLBAR, ID_VIEW_VOLUME_TOOLBAR, OnUpdateShowBar)
    ON_COMMAND_RANGE(ID_VIEW_CHANNELS_TOOLBAR, ID_VIEW_OUTPUT_VOLUME, OnShowBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_CHANNELS_TOOLBAR, ID_VIEW_OUTPUT_VOLUME, OnUpdateShowBar)
END_MESSAGE_MAP()

namespace {

// Control ids of the bars. Saved layouts keep each bar under its id, so the
// Transport and Channels toolbars have ids of their own rather than those
// of the status bar and of the menu bar, whose places they took back.
const UINT kMenuBarId = 59398;
const UINT kStatusBarId = 59393;
const UINT kStandardBarId = 59392;
const UINT kTransportBarId = 59399;
const UINT kZoomBarId = 59394;
const UINT kVolumeBarId = 59395;
const UINT kEffectsBarId = 59396;
const UINT kEnhancementsBarId = 59397;
const UINT kChannelsBarId = 59400;
const UINT kLevelMetersId = 59424;
const UINT kPlaybackPositionId = 59425;
const UINT kFftAnalyzerId = 59426;
const UINT kPhaseCorrelationId = 59427;
const UINT kRegionListId = 59428;
const UINT kLabelListId = 59429;
const UINT kEffectChainId = 59430;
const UINT kOutputVolumeId = 59431;
const UINT kFirstUserToolbarId = 59432;
const UINT kLastUserToolbarId = 59442;

// Bar style bits of the class library that the UI library keeps.
const DWORD kBarSizeDynamic = 0x4;
const DWORD kBarTooltips = 0x10;
const DWORD kBarFlyBy = 0x20;
const DWORD kPaneTabStyle = VARO_CBRS_TABBED;
const DWORD kPaneControlBarStyle = VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_AUTOHIDE | VARO_CBRS_CAN_RESIZE |
                                   VARO_CBRS_CAN_CLOSE;
const DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM |
                         VARO_CBRS_HIDE_INPLACE;
const DWORD kTabGroupStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | VARO_CBRS_ALIGN_LEFT |
                             VARO_CBRS_BORDER_RIGHT | VARO_CBRS_FLOAT_MULTI;
const DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_GRIPPER | VARO_CBRS_ALIGN_TOP |
                            VARO_CBRS_BORDER_BOTTOM | kBarFlyBy | kBarTooltips | kBarSizeDynamic;
// The tab look of tabbed panes: flat tabs with a 3D border.
const DWORD kTabbedPaneLook = 6;

// Answers of the drop message: the frame takes drops; nothing was taken.
const LRESULT kTakesDrops = 2;
const WPARAM kAskTakesDrops = 0;
const WPARAM kTakeDrop = 1;

// Effects that are never offered in a menu.
const UINT kHiddenEffects[] = {ID_EFFECT_MODULATOR, ID_EFFECT_BROADBAND_NOISE, ID_EFFECT_MULTIBAND_COMPRESSOR};
const size_t kMaxMenuText = 1024;

CString LoadText(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

void RemoveHiddenEffects(std::vector<std::unique_ptr<CVaroToolbarButton>>& items)
{
    for (auto item = items.begin(); item != items.end();) {
        const UINT id = (*item)->id;
        if (std::find(std::begin(kHiddenEffects), std::end(kHiddenEffects), id) != std::end(kHiddenEffects)) {
            item = items.erase(item);
            continue;
        }
        if (auto* menuItem = dynamic_cast<CVaroToolbarMenuButton*>(item->get()))
            RemoveHiddenEffects(menuItem->subItems);
        ++item;
    }
}

// The popup's items: the removed effects go, the application's name comes in.
void AdaptPopupItems(CVaroPopupMenuBar& items)
{
    for (int index = items.GetCount() - 1; index >= 0; --index) {
        CVaroToolbarButton* item = items.GetButton(index);
        item->text = ReplaceAppName(item->text.c_str()).GetString();
    }
    for (int index = items.GetCount() - 1; index >= 0; --index) {
        const UINT id = items.GetItemID(index);
        if (std::find(std::begin(kHiddenEffects), std::end(kHiddenEffects), id) != std::end(kHiddenEffects))
            items.RemoveButton(index);
        else if (auto* menuItem = dynamic_cast<CVaroToolbarMenuButton*>(items.GetButton(index)))
            RemoveHiddenEffects(menuItem->subItems);
    }
}

// The active recording, or null when the active window shows something else.
CAudioDoc* ActiveRecording(CFrameWnd* pFrame)
{
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    return pActive ? dynamic_cast<CAudioDoc*>(pActive->GetActiveDocument()) : nullptr;
}

// Moves the items of the menu, from the first, to the end of the popup.
void AppendMenuItems(HMENU hMenu, CVaroPopupMenuBar& items)
{
    while (GetMenuItemCount(hMenu) > 0) {
        char text[kMaxMenuText + 1] = {};
        MENUITEMINFOA info = {sizeof info};
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text - 1;
        if (!GetMenuItemInfoA(hMenu, 0, TRUE, &info))
            break;
        if (info.fType & MFT_SEPARATOR) {
            items.InsertSeparator(-1);
        } else {
            CVaroToolbarMenuButton item(info.hSubMenu ? 0 : info.wID, info.hSubMenu, -1, text);
            items.InsertButtonCopy(item, -1);
        }
        // The submenus stay with whoever made them.
        RemoveMenu(hMenu, 0, MF_BYPOSITION);
    }
}

// The analyzer panes count as shown while their window is; every other bar
// as the UI library sees it, a tab only while its tab group shows too.
BOOL IsShown(CVaroBaseControlBar* pBar, bool bAnalyzer)
{
    if (bAnalyzer)
        return pBar->IsWindowVisible();
    auto* pPane = dynamic_cast<CVaroDockingControlBar*>(pBar);
    CVaroBaseTabbedBar* pGroup = pPane ? pPane->GetParentTabbedBar() : nullptr;
    return pBar->IsBarVisible() && (!pGroup || pGroup->IsWindowVisible());
}

bool IsAnalyzerCommand(UINT nID)
{
    return nID >= ID_VIEW_FFT_ANALYZER && nID <= ID_VIEW_LEVEL_METERS;
}

} // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CVaroMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wndClass = {};
    if (!GetClassInfoA(hInstance, kMainWindowClassName, &wndClass)) {
        if (!AfxEnsureFrameworkClass(cs.lpszClass) || !GetClassInfoA(hInstance, cs.lpszClass, &wndClass))
            return FALSE;
        wndClass.hInstance = hInstance;
        wndClass.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDR_MAINFRAME));
        wndClass.lpszClassName = kMainWindowClassName;
        if (!AfxRegisterClass(&wndClass))
            return FALSE;
    }
    cs.lpszClass = kMainWindowClassName;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    NoteStartupMoment("main window created");
    SetTitle(AfxGetAppName());
    if (CVaroMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;

    if (AfxGetApp()->GetProfileInt("General", "UseSkin", 1) != 0)
        SetDefaultVisualManager(RUNTIME_CLASS(CKestrovanVisualManager));
    else
        SetDefaultVisualManager(RUNTIME_CLASS(CVaroVisualManagerVS2005));
    dockingTabStyle = kTabbedPaneLook;
    CVaroDockManager::SetDockMode(VARO_DOCK_MODE_SMART);

    // A bar that cannot be made is missing; the frame goes on without it.
    if (m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM |
                                      VARO_CBRS_HIDE_INPLACE | VARO_CBRS_GRIPPER,
                            kMenuBarId)) {
        m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | kBarSizeDynamic);
        m_wndMenuBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
        frameImpl.SetMenuBar(&m_wndMenuBar);
    }
    CreateToolBars();
    CreateStatusBar();
    DockToolBars();
    NoteStartupMoment("toolbars made");
    CreatePanes();
    ArrangePanes();
    HideForFirstStart();
    DragAcceptFiles(TRUE);
    if (auto* pServices = dynamic_cast<CRecordingServices*>(AfxGetApp())) {
        pServices->AddLinkedPane(&m_wndRegionList);
        pServices->AddLinkedPane(&m_wndLabelList);
        pServices->AddLinkedPane(&m_wndEffectChain);
    }
    ConnectAnalyzers();
    frameImpl.InitUserToolbars(nullptr, kFirstUserToolbarId, kLastUserToolbarId);
    dockManager.EnableBarsMenu(TRUE, FALSE, ID_VIEW_CUSTOMIZE, LoadText(IDS_CUSTOMIZE));
    NoteStartupMoment("panes made");
    return 0;
}

void CMainFrame::OnDestroy()
{
    if (auto* pServices = dynamic_cast<CRecordingServices*>(AfxGetApp())) {
        pServices->RemoveLinkedPane(&m_wndRegionList);
        pServices->RemoveLinkedPane(&m_wndLabelList);
        pServices->RemoveLinkedPane(&m_wndEffectChain);
    }
    CVaroMDIFrameWnd::OnDestroy();
}

BOOL CMainFrame::CreateToolBars()
{
    struct ToolBarEntry
    {
        CVaroToolBar& bar;
        UINT nId;
        DWORD dwStyle;
        UINT nResource;
        UINT nBitmap;
        UINT nCaption;
    };
    const ToolBarEntry toolBars[] = {
        {m_wndStandardBar, kStandardBarId, WS_CHILD | WS_VISIBLE, IDR_MAINFRAME, IDB_STANDARD_TOOLBAR,
         IDS_STANDARD_TOOLBAR},
        {m_wndTransportBar, kTransportBarId, kToolBarStyle, IDR_TRANSPORT_TOOLBAR, IDB_TRANSPORT_TOOLBAR,
         IDS_TRANSPORT_TOOLBAR},
        {m_wndVolumeBar, kVolumeBarId, kToolBarStyle, IDR_VOLUME_TOOLBAR, IDB_VOLUME_TOOLBAR, IDS_VOLUME_TOOLBAR},
        {m_wndEffectsBar, kEffectsBarId, kToolBarStyle, IDR_EFFECTS_TOOLBAR, IDB_EFFECTS_TOOLBAR,
         IDS_EFFECTS_TOOLBAR},
        {m_wndEnhancementsBar, kEnhancementsBarId, kToolBarStyle, IDR_ENHANCEMENTS_TOOLBAR,
         IDB_ENHANCEMENTS_TOOLBAR, IDS_ENHANCEMENTS_TOOLBAR},
        {m_wndChannelsBar, kChannelsBarId, kToolBarStyle, IDR_CHANNELS_TOOLBAR, IDB_CHANNELS_TOOLBAR,
         IDS_CHANNELS_TOOLBAR},
    };
    BOOL bAll = TRUE;
    for (const ToolBarEntry& entry : toolBars) {
        // The Vertical Zoom toolbar comes between Transport and Volume.
        if (&entry.bar == &m_wndVolumeBar &&
            m_wndZoomBar.Create(this, IDD_ZOOM_BAR, WS_CHILD | WS_VISIBLE, kZoomBarId)) {
            m_wndZoomBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
            m_wndZoomBar.SetWindowText(LoadText(IDS_ZOOM_TOOLBAR));
            if (m_wndStandardBar.m_hWnd)
                m_wndZoomBar.m_nFixedHeight = m_wndStandardBar.CalcFixedLayout(FALSE, TRUE).cy;
        }
        if (!entry.bar.CreateEx(this, TBSTYLE_FLAT, entry.dwStyle, {1, 1, 1, 1}, entry.nId) ||
            !entry.bar.LoadToolBar(entry.nResource, entry.nBitmap, 0, FALSE, 0, 0, entry.nBitmap)) {
            bAll = FALSE;
            continue;
        }
        entry.bar.EnableDocking(VARO_CBRS_ALIGN_ANY);
        entry.bar.SetWindowText(LoadText(entry.nCaption));
        entry.bar.EnableCustomizeButtonByResource(TRUE, ID_VIEW_CUSTOMIZE, IDS_CUSTOMIZE, TRUE);
    }
    CVaroToolBar::LoadImagesFromToolBarResource(IDR_MENU_IMAGES_TOOLBAR, IDB_MENU_IMAGES, IDB_MENU_IMAGES);
    return bAll;
}

BOOL CMainFrame::CreateStatusBar()
{
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_SCRL};
    return m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_BOTTOM | VARO_CBRS_BORDER_TOP,
                                 kStatusBarId) &&
           m_wndStatusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators)));
}

// Two rows: Standard, Transport, Vertical Zoom; Channels, Volume, Effects, Enhancements.
void CMainFrame::DockToolBars()
{
    EnableDocking(VARO_CBRS_ALIGN_ANY);
    // Docked panes can be pinned away to a strip on any side.
    dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndZoomBar);
    DockControlBarLeftOf(&m_wndTransportBar, &m_wndZoomBar);
    DockControlBarLeftOf(&m_wndStandardBar, &m_wndTransportBar);
    DockControlBar(&m_wndEnhancementsBar);
    DockControlBarLeftOf(&m_wndEffectsBar, &m_wndEnhancementsBar);
    DockControlBarLeftOf(&m_wndVolumeBar, &m_wndEffectsBar);
    DockControlBarLeftOf(&m_wndChannelsBar, &m_wndVolumeBar);
}

void CMainFrame::CreatePanes()
{
    m_wndLevelMeters.m_clsidControl = CLSID_LevelMeter;
    m_wndPlaybackPosition.m_clsidControl = CLSID_PositionDisplay;
    m_wndFftAnalyzer.m_clsidControl = CLSID_FftAnalyzer;
    m_wndPhaseCorrelation.m_clsidControl = CLSID_PhaseCorrelationMeter;
    const auto createPane = [this](CVaroDockingControlBar& pane, UINT nCaption, SIZE size, UINT nId) {
        if (!pane.CreateWithSize(LoadText(nCaption), this, size, TRUE, nId, kPaneStyle, kPaneTabStyle,
                                 kPaneControlBarStyle))
            return;
        pane.SetBarStyle(pane.GetBarStyle() | varoToolbarTooltipsFlyBySize);
        pane.EnableDocking(VARO_CBRS_ALIGN_ANY);
    };
    createPane(m_wndLevelMeters, IDS_LEVEL_METERS, {100, 140}, kLevelMetersId);
    if (m_wndOutLevelBar.Create("", this, TRUE, IDD_OUTPUT_VOLUME, WS_CHILD | WS_VISIBLE, kOutputVolumeId)) {
        m_wndOutLevelBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
        m_wndOutLevelBar.SetWindowText(LoadText(IDS_OUTPUT_VOLUME));
    }
    createPane(m_wndPlaybackPosition, IDS_PLAYBACK_POSITION, {100, 140}, kPlaybackPositionId);
    createPane(m_wndFftAnalyzer, IDS_FFT_ANALYZER, {400, 140}, kFftAnalyzerId);
    createPane(m_wndPhaseCorrelation, IDS_PHASE_CORRELATION, {100, 140}, kPhaseCorrelationId);
    createPane(m_wndRegionList, IDS_REGION_LIST, {100, 140}, kRegionListId);
    createPane(m_wndLabelList, IDS_LABEL_LIST, {500, 140}, kLabelListId);
    createPane(m_wndEffectChain, IDS_EFFECT_CHAIN, {200, 140}, kEffectChainId);
}

void CMainFrame::ArrangePanes()
{
    const auto createTabGroup = [this](const RECT& rect, CVaroDockingControlBar& first,
                                       CVaroDockingControlBar& second) -> CVaroBaseTabbedBar* {
        if (!first.m_hWnd || !second.m_hWnd)
            return nullptr;
        auto* pGroup = new CVaroTabbedControlBar(TRUE);
        if (!pGroup->Create("", this, rect, TRUE, static_cast<UINT>(-1), kTabGroupStyle, kPaneTabStyle,
                            kPaneControlBarStyle)) {
            delete pGroup;
            return nullptr;
        }
        pGroup->AddTab(&first, TRUE, TRUE, TRUE);
        pGroup->AddTab(&second, TRUE, TRUE, TRUE);
        return pGroup;
    };
    if (m_wndEffectChain.m_hWnd)
        m_wndEffectChain.DockToFrameWindow(VARO_CBRS_ALIGN_BOTTOM);
    m_pRegionLabelTabs = createTabGroup({0, 0, 200, 200}, m_wndRegionList, m_wndLabelList);
    if (m_pRegionLabelTabs)
        m_pRegionLabelTabs->DockNextTo(&m_wndEffectChain, VARO_CBRS_ALIGN_LEFT);
    if (m_wndPhaseCorrelation.m_hWnd)
        m_wndPhaseCorrelation.DockNextTo(&m_wndEffectChain, VARO_CBRS_ALIGN_RIGHT);
    if (m_wndFftAnalyzer.m_hWnd)
        m_wndFftAnalyzer.DockNextTo(&m_wndEffectChain, VARO_CBRS_ALIGN_RIGHT);
    m_pOutputTabs = createTabGroup({0, 0, 100, 400}, m_wndOutLevelBar, m_wndLevelMeters);
    if (m_pOutputTabs)
        m_pOutputTabs->DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT);

    // The playback position floats just left of the level meters, where the
    // frame's layout puts them.
    if (m_wndPlaybackPosition.m_hWnd && m_wndLevelMeters.m_hWnd) {
        RecalcLayout();
        RECT meters;
        m_wndLevelMeters.GetWindowRect(&meters);
        m_wndPlaybackPosition.FloatBar({meters.left - 180, meters.top, meters.left, meters.top + 60}, 0, TRUE);
        // A frame grown to its minimum size still ends where the meters begin.
        if (CVaroMiniFrameWnd* pFrame = m_wndPlaybackPosition.GetParentMiniFrame()) {
            RECT placed;
            pFrame->GetWindowRect(&placed);
            pFrame->SetWindowPos(nullptr, meters.left - (placed.right - placed.left), placed.top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void CMainFrame::HideForFirstStart()
{
    CVaroBaseControlBar* const hidden[] = {&m_wndPlaybackPosition, &m_wndVolumeBar,      &m_wndEffectsBar,
                                           &m_wndEnhancementsBar,  &m_wndChannelsBar,    &m_wndFftAnalyzer,
                                           &m_wndPhaseCorrelation, m_pRegionLabelTabs,   &m_wndEffectChain};
    for (CVaroBaseControlBar* pBar : hidden)
        if (pBar && pBar->m_hWnd)
            pBar->ShowBar(FALSE, FALSE, FALSE);
}

void CMainFrame::ConnectAnalyzers()
{
    auto* pSource = dynamic_cast<IPlaybackDeviceSource*>(AfxGetApp());
    IAudioDevice* pDevice = pSource ? pSource->GetPlaybackDevice() : nullptr;
    if (!pDevice)
        return;
    for (CAnalyzerBar* pPane : {&m_wndLevelMeters, &m_wndPlaybackPosition, &m_wndFftAnalyzer, &m_wndPhaseCorrelation})
        if (IAnalyzer* pAnalyzer = pPane->GetAnalyzer())
            pDevice->AttachAnalyzer(pAnalyzer);
}

BOOL CMainFrame::FillUndoList(CVaroPopupMenu* pPopup, BOOL bRedo)
{
    CVaroPopupMenuBar* pBar = pPopup->GetMenuBar();
    if (pBar)
        pBar->RemoveAllButtons();
    CAudioDoc* pRecording = ActiveRecording(this);
    auto* pButton = dynamic_cast<CUndoButton*>(pPopup->parentButton);
    auto* pUndoBar = dynamic_cast<CUndoBar*>(pBar);
    if (!pRecording || !pButton || !pUndoBar)
        return FALSE;
    pButton->m_bRedo = bRedo ? 1 : 0;
    CStringList names;
    if (bRedo)
        pRecording->GetRedoNames(names);
    else
        pRecording->GetUndoNames(names);
    // The document lists the oldest step first; the list shows the newest first.
    pButton->m_stepNames.RemoveAll();
    for (POSITION pos = names.GetHeadPosition(); pos;)
        pButton->m_stepNames.AddHead(names.GetNext(pos));
    pUndoBar->FillList();
    return TRUE;
}

BOOL CMainFrame::OnShowPopupMenu(CVaroPopupMenu* pPopup)
{
    if (!CVaroMDIFrameWnd::OnShowPopupMenu(pPopup) || !pPopup)
        return FALSE;
    if (CVaroToolbarMenuButton* pButton = pPopup->parentButton) {
        if (pButton->id == ID_EDIT_UNDO)
            return FillUndoList(pPopup, FALSE);
        if (pButton->id == ID_EDIT_REDO)
            return FillUndoList(pPopup, TRUE);
    }
    CVaroPopupMenuBar* pItems = pPopup->GetMenuBar();
    if (!pItems)
        return TRUE;
    AdaptPopupItems(*pItems);

    CAudioDoc* pRecording = ActiveRecording(this);
    const int nPlaceholder = pItems->CommandToIndex(ID_PLUGIN_LIST);
    if (!pRecording || nPlaceholder < 0)
        return TRUE;
    pItems->RemoveButton(nPlaceholder);
    CMenu plugIns;
    if (!plugIns.CreatePopupMenu())
        return TRUE;
    pRecording->BuildPlugInMenu(&plugIns);
    AppendMenuItems(plugIns, *pItems);
    plugIns.DestroyMenu();
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CVaroMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // A saved layout stores the Undo and Redo buttons as plain menu buttons,
    // without their step lists: the buttons the reset makes come back.
    OnToolbarReset(IDR_MAINFRAME, 0);
    m_wndStandardBar.AdjustLayout();
    return TRUE;
}

LRESULT CMainFrame::OnToolbarReset(WPARAM wParam, LPARAM)
{
    if (wParam != IDR_MAINFRAME)
        return 0;
    const HINSTANCE hResources = AfxGetResourceHandle();
    CVaroCommandManager* pImages = GetCommandManager();
    if (HMENU hMainMenu = LoadMenuA(hResources, MAKEINTRESOURCEA(IDR_MAINFRAME))) {
        HMENU hFile = GetSubMenu(hMainMenu, 0);
        if (HMENU hNew = hFile ? GetSubMenu(hFile, 0) : nullptr) {
            const CVaroToolbarMenuButton newButton(ID_FILE_NEW_RECORDING, hNew,
                                                   pImages->LookupImage(ID_FILE_NEW_RECORDING, FALSE));
            m_wndStandardBar.ReplaceButton(ID_FILE_NEW_RECORDING, newButton);
        }
        DestroyMenu(hMainMenu);
    }
    const CString undoText = LoadText(IDS_UNDO_BUTTON);
    m_wndStandardBar.ReplaceButton(ID_EDIT_UNDO, CUndoButton(ID_EDIT_UNDO, undoText));
    m_wndStandardBar.ReplaceButton(ID_EDIT_REDO, CUndoButton(ID_EDIT_REDO, undoText));
    if (HMENU hChannelsMenu = LoadMenuA(hResources, MAKEINTRESOURCEA(IDR_CHANNELS_MENU))) {
        if (HMENU hChannels = GetSubMenu(hChannelsMenu, 0)) {
            const CVaroToolbarMenuButton channelsButton(ID_SELECT_ALL_CHANNELS, hChannels,
                                                        pImages->LookupImage(ID_SELECT_ALL_CHANNELS, FALSE));
            m_wndStandardBar.ReplaceButton(ID_SELECT_ALL_CHANNELS, channelsButton);
        }
        DestroyMenu(hChannelsMenu);
    }
    return 0;
}

LRESULT CMainFrame::OnAudioDrop(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kAskTakesDrops)
        return kTakesDrops;
    if (wParam != kTakeDrop)
        return 0;
    DroppedAudio dropped;
    if (lParam <= 0 || FAILED(ReadSharedDropBlock(static_cast<size_t>(lParam), dropped)))
        return kTakesDrops;
    CComPtr<IAudioObject> audio;
    audio.Attach(dropped.pAudio);
    if (INewRecordingService* pService = GetNewRecordingService())
        pService->NewRecordingFromAudio(audio, dropped.nChannelMask, "");
    return kTakesDrops;
}

LRESULT CMainFrame::OnSecondInstance(WPARAM, LPARAM)
{
    if (auto* pApp = dynamic_cast<IHandedOverCommandLine*>(AfxGetApp()))
        pApp->OpenHandedOverCommandLine();
    return 0;
}

void CMainFrame::OnClose()
{
    // A modal window runs over the frame (a recording still opening, a
    // task's progress, a dialog): the documents must not go from under it.
    if (!IsWindowEnabled())
        return;
    // The place kept for the next start is the window's own, not the whole screen.
    if (m_bFullScreen)
        OnViewFullScreen();
    CVaroMDIFrameWnd::OnClose();
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_RESTORE) {
        ShowWindow(SW_RESTORE);
        return;
    }
    CVaroMDIFrameWnd::OnSysCommand(nID, lParam);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    if (m_bFullScreen) {
        const POINT size = {m_fullScreenRect.right - m_fullScreenRect.left,
                            m_fullScreenRect.bottom - m_fullScreenRect.top};
        pInfo->ptMaxSize = size;
        pInfo->ptMaxTrackSize = size;
    }
    CVaroMDIFrameWnd::OnGetMinMaxInfo(pInfo);
}

void CMainFrame::OnCloseAll()
{
    CWinApp* pApp = AfxGetApp();
    for (POSITION templatePos = pApp->GetFirstDocTemplatePosition(); templatePos;) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(templatePos);
        for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos;) {
            CDocument* pDoc = pTemplate->GetNextDoc(docPos);
            for (POSITION viewPos = pDoc->GetFirstViewPosition(); viewPos;) {
                if (CWnd* pParent = pDoc->GetNextView(viewPos)->GetParent())
                    pParent->PostMessage(WM_CLOSE, 0, 0);
            }
        }
    }
}

void CMainFrame::OnViewFullScreen()
{
    WINDOWPLACEMENT placement;
    if (!m_bFullScreen) {
        m_savedPlacement.length = sizeof m_savedPlacement;
        if (!::GetWindowPlacement(m_hWnd, &m_savedPlacement))
            return;
        RECT rect;
        ::GetWindowRect(::GetDesktopWindow(), &rect);
        AdjustWindowRectEx(&rect, GetStyle(), TRUE, GetExStyle());
        rect.top += GetVisualManager()->IsOwnerDrawCaption()
                        ? GetSystemMetrics(SM_CYMENU) - GetSystemMetrics(SM_CYCAPTION)
                        : GetSystemMetrics(SM_CYMENU);
        m_fullScreenRect = rect;
        placement = m_savedPlacement;
        placement.showCmd = SW_SHOWNORMAL;
        placement.rcNormalPosition = m_fullScreenRect;
        m_bFullScreen = TRUE;
    } else {
        m_bFullScreen = FALSE;
        placement = m_savedPlacement;
    }
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetWindowPlacement(m_hWnd, &placement);
}

void CMainFrame::OnUpdateViewFullScreen(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bFullScreen ? 1 : 0);
}

void CMainFrame::OnViewCustomize()
{
    // The window deletes itself when it closes.
    auto* pCustomize = new CVaroToolbarCustomize(this, TRUE, CVaroToolbarCustomize::NoHelpButton |
                                                                 CVaroToolbarCustomize::NoLargeIconsOption);
    pCustomize->AddToolBar(LoadText(IDS_STANDARD_TOOLBAR).GetString(), IDR_MAINFRAME);
    pCustomize->AddToolBar(LoadText(IDS_TRANSPORT_TOOLBAR).GetString(), IDR_TRANSPORT_TOOLBAR);
    pCustomize->SetUserCategory("User");
    pCustomize->EnableUserDefinedToolbars();
    if (!pCustomize->Create())
        delete pCustomize;
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

CVaroBaseControlBar* CMainFrame::BarOfCommand(UINT nID)
{
    switch (nID) {
    case ID_VIEW_LABEL_LIST: return &m_wndLabelList;
    case ID_VIEW_REGION_LIST: return &m_wndRegionList;
    case ID_VIEW_EFFECT_CHAIN: return &m_wndEffectChain;
    case ID_VIEW_OUTPUT_VOLUME: return &m_wndOutLevelBar;
    case ID_VIEW_LEVEL_METERS: return &m_wndLevelMeters;
    case ID_VIEW_FFT_ANALYZER: return &m_wndFftAnalyzer;
    case ID_VIEW_PHASE_CORRELATION: return &m_wndPhaseCorrelation;
    case ID_VIEW_PLAYBACK_POSITION: return &m_wndPlaybackPosition;
    case ID_VIEW_STANDARD_TOOLBAR: return &m_wndStandardBar;
    case ID_VIEW_TRANSPORT_TOOLBAR: return &m_wndTransportBar;
    case ID_VIEW_ZOOM_TOOLBAR: return &m_wndZoomBar;
    case ID_VIEW_VOLUME_TOOLBAR: return &m_wndVolumeBar;
    case ID_VIEW_EFFECTS_TOOLBAR: return &m_wndEffectsBar;
    case ID_VIEW_ENHANCEMENTS_TOOLBAR: return &m_wndEnhancementsBar;
    case ID_VIEW_CHANNELS_TOOLBAR: return &m_wndChannelsBar;
    default: return nullptr;
    }
}

void CMainFrame::OnShowBar(UINT nID)
{
    CVaroBaseControlBar* pBar = BarOfCommand(nID);
    if (!pBar || !pBar->m_hWnd)
        return;
    const BOOL bShow = !IsShown(pBar, IsAnalyzerCommand(nID));
    // A tab comes back as the active tab of its group, with the group when
    // that was hidden, so that it is seen.
    auto* pPane = dynamic_cast<CVaroDockingControlBar*>(pBar);
    CVaroBaseTabbedBar* pGroup = pPane ? pPane->GetParentTabbedBar() : nullptr;
    if (bShow && pGroup) {
        if (!pGroup->IsWindowVisible())
            ShowControlBar(pGroup, TRUE, FALSE, FALSE);
        ShowControlBar(pBar, TRUE, FALSE, TRUE);
        return;
    }
    ShowControlBar(pBar, bShow, FALSE, FALSE);
}

void CMainFrame::OnUpdateShowBar(CCmdUI* pCmdUI)
{
    CVaroBaseControlBar* pBar = BarOfCommand(pCmdUI->m_nID);
    pCmdUI->Enable(pBar && pBar->m_hWnd);
    pCmdUI->SetCheck(pBar && pBar->m_hWnd && IsShown(pBar, IsAnalyzerCommand(pCmdUI->m_nID)) ? 1 : 0);
}
