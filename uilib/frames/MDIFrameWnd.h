#pragma once
// The library's MDI main frame: the class library's MDI frame with a dock
// manager that owns its toolbars and docking panes, a frame helper for the
// menu bar, popup menus, caption and layout persistence, and a window that
// takes over the MDI client area.
#include <string>

#include "classlib/docview/MDIFrameWnd.h"
#include "docking/DockManager.h"
#include "frames/FrameDockSite.h"
#include "frames/FrameImpl.h"
#include "frames/MainClientAreaWnd.h"

class CVaroDockingControlBar;
class CVaroMDIChildWnd;
class CDC;
class COleClientItem;
class CVaroToolbarButton;
class CVaroToolbarMenuButton;

class CVaroMDIFrameWnd : public CMDIFrameWnd, public CVaroFrameDockSite, public CVaroMDIClientAreaFrame
{
    DECLARE_DYNAMIC(CVaroMDIFrameWnd)
public:
    CVaroMDIFrameWnd();

    CVaroDockManager* GetDockManager() override { return &dockManager; }
    CVaroFrameImpl* GetFrameImpl() override { return &frameImpl; }

    // --- Own overridable operations ----------------------------------------------
    // The docking pane shown as a document in a new child frame; null when it cannot be made.
    CWnd* CreateTabbedDocumentFrame(CVaroDockingControlBar* pane) override;
    // The pane a child hosts goes back to the frame's docking and the child closes.
    virtual BOOL TabbedDocumentToControlBar(CVaroMDIChildWnd* child);
    // The menu bar shows the menu (the default one for null); FALSE without a menu bar.
    BOOL OnSetMenu(HMENU menu) override;
    // With the item allowed, a menu of one checked "Tabbed Document": choosing
    // it turns the active document's pane back into a docking pane.
    BOOL OnShowMDITabContextMenu(POINT screen, DWORD allowedItems, BOOL tabDrop) override;
    // The frame may refuse a popup menu; the Window menu gets the open documents.
    BOOL ShowPopupMenu(CVaroPopupMenu* popup) override;
    virtual BOOL OnShowPopupMenu(CVaroPopupMenu*) { return TRUE; }
    // The frame may supply the tooltip of a toolbar button; TRUE when it did.
    virtual BOOL GetToolbarButtonToolTipText(CVaroToolbarButton*, std::string&) { return FALSE; }
    // A frame may draw a menu item's image itself (TRUE); only a ribbon has
    // images of its own to give, and this library's frames have none.
    virtual BOOL OnDrawMenuImage(CDC*, const CVaroToolbarMenuButton*, const RECT&) { return FALSE; }
    COleClientItem* GetActiveInPlaceItem() const { return frameImpl.GetActiveInPlaceItem(); }
    // The client area window takes the place the docked bars leave.
    void AdjustClientArea() override;
    // While tab groups are restored: a further window of a document.
    CWnd* CreateDocumentWindow(const std::string& documentName) override;
    BOOL IsClosing() const override { return closing; }
    BOOL IsFullScreen() const override { return frameImpl.fullScreen.IsFullScreen(); }
    BOOL AreMDITabs() const { return clientArea.AreMDITabs(); }
    BOOL IsMDITabbedGroup() const { return clientArea.IsMDITabbedGroup(); }
    // Whether docking panes may become tabbed documents; while the conversion
    // is blocked the panes' menus offer it greyed.
    BOOL AreTabbedPanesAllowed() const { return tabbedPanesAllowed; }
    BOOL tabbedPanesAllowed = TRUE;
    BOOL tabbedDocumentsBlocked = FALSE;
    // The "Windows..." item of the Window menu: its command (0: none), its
    // text, whether it shows, and whether it shows even without documents.
    UINT windowsDialogCommand = 0;
    std::string windowsDialogText;
    BOOL showWindowsDialog = FALSE;
    BOOL showWindowsDialogAlways = FALSE;
    // The arrangement of the documents in tabs and tab groups, below the section path.
    BOOL LoadMDIState(LPCSTR sectionPath) { return clientArea.LoadState(sectionPath, mdiTabStateOption); }
    BOOL SaveMDIState(LPCSTR sectionPath) { return clientArea.SaveState(sectionPath, mdiTabStateOption); }

    // --- Class-library operations ---------------------------------------------------
    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    BOOL OnCreateClient(LPCREATESTRUCTA create, CCreateContext* context) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    void OnUpdateFrameMenu(HMENU menuAlt) override;
    HMENU GetWindowMenuPopup(HMENU menuBar) override;
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;
    BOOL NegotiateBorderSpace(UINT command, LPRECT border) override;
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR data, UINT command = 0x000F) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The menu bar takes over the buttons of the active child while it is maximised.
    void UpdateMaximizeMode();

    int OnCreate(LPCREATESTRUCTA create);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnExitSizeMove();
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    void OnWindowNew();
    // Window > Tile: the system's grid, with more columns where a cell
    // would be smaller than the windows' minimum size.
    BOOL OnTileWindows(UINT id);
    void OnContextHelp();
    void OnContextMenu(CWnd* window, CPoint screen);

    CVaroMainClientAreaWnd clientArea;
    HMENU windowMenuPopup = nullptr;
    CVaroFrameImpl frameImpl;
    CVaroDockManager dockManager;
    BOOL useLibraryClientArea = TRUE;
    BOOL contextHelpMode = FALSE;
    int mdiTabStateOption = 0;
    BOOL closing = FALSE;
    // A window (an MDI child in print preview) that takes the next close instead of the frame.
    CWnd* closeTarget = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Copies the Window menu's document items into a popup that shows the Window menu's commands.
    void AddDocumentItems(CVaroPopupMenu* popup);
    BOOL inRecalcLayout = FALSE;
};
