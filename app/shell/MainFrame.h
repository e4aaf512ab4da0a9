#pragma once
// The main window: the UI library's MDI frame with the program's menu bar,
// seven toolbars, status bar and docking panes, laid out for a first start
// (a saved layout replaces that layout). Its window class carries a fixed
// name by which a second start of the program finds it; it takes audio that
// other processes drop on the program and the command lines that a second
// start hands over, adapts every popup menu before it opens, and carries
// the commands that show and hide bars, switch to full screen, customise
// toolbars and close every window.
#include "docking/DockingControlBar.h"
#include "frames/MDIFrameWnd.h"
#include "frames/StatusBar.h"
#include "panes/AnalyzerBar.h"
#include "panes/AnchorBar.h"
#include "panes/ChainerBar.h"
#include "panes/OutLevelBar.h"
#include "panes/ZoomBar.h"

class CCmdUI;

class CMainFrame : public CVaroMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnShowPopupMenu(CVaroPopupMenu* pPopup) override;

    // Hands the analyzer panes to the playback device, which feeds them.
    void ConnectAnalyzers();
    // Fills the drop-down of the Undo (or Redo) button.
    BOOL FillUndoList(CVaroPopupMenu* pPopup, BOOL bRedo);

    // The bar that a show-or-hide command toggles, or null.
    CVaroBaseControlBar* BarOfCommand(UINT nID);
    BOOL IsFullScreenOn() const { return m_bFullScreen; }
    CVaroToolBar* GetStandardBar() { return &m_wndStandardBar; }
    CZoomBar* GetZoomBar() { return &m_wndZoomBar; }

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnDestroy();
    void OnClose();
    LRESULT OnAudioDrop(WPARAM wParam, LPARAM lParam);
    LRESULT OnSecondInstance(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnCloseAll();
    void OnViewFullScreen();
    void OnUpdateViewFullScreen(CCmdUI* pCmdUI);
    void OnViewCustomize();
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    void OnShowBar(UINT nID);
    void OnUpdateShowBar(CCmdUI* pCmdUI);

private:
    BOOL CreateToolBars();
    BOOL CreateStatusBar();
    void DockToolBars();
    void CreatePanes();
    void ArrangePanes();
    void HideForFirstStart();

    // Members in the order the frame owns them.
    CVaroMenuBar m_wndMenuBar;
    CVaroStatusBar m_wndStatusBar;
    CVaroToolBar m_wndStandardBar;
    CVaroToolBar m_wndTransportBar;
    CVaroToolBar m_wndVolumeBar;
    CVaroToolBar m_wndEffectsBar;
    CVaroToolBar m_wndEnhancementsBar;
    CVaroToolBar m_wndChannelsBar;
    CAnchorBar m_wndRegionList{FALSE};
    CAnchorBar m_wndLabelList{TRUE};
    COutLevelBar m_wndOutLevelBar;
    BOOL m_bFullScreen = FALSE;
    WINDOWPLACEMENT m_savedPlacement = {sizeof(WINDOWPLACEMENT)};
    RECT m_fullScreenRect = {};
    CChainerBar m_wndEffectChain;
    CZoomBar m_wndZoomBar;
    CAnalyzerBar m_wndLevelMeters;
    CAnalyzerBar m_wndPlaybackPosition;
    CAnalyzerBar m_wndFftAnalyzer;
    CAnalyzerBar m_wndPhaseCorrelation;
    // The two tab groups belong to the UI library, which deletes them.
    CVaroBaseTabbedBar* m_pRegionLabelTabs = nullptr;
    CVaroBaseTabbedBar* m_pOutputTabs = nullptr;

    DECLARE_MESSAGE_MAP()
};
