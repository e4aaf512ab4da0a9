#pragma once
// The library's MDI child frame: a document window with its own dock manager
// (bars may dock inside it), a frame helper for its caption, a mode without
// system menu in which it fills the MDI client area, and the hosting of a
// docking pane shown as a document.
#include <string>
#include <vector>

#include "classlib/docview/MDIChildWnd.h"
#include "docking/DockManager.h"
#include "frames/FrameDockSite.h"
#include "frames/FrameImpl.h"
#include "frames/MDIClientAreaHooks.h"

class CVaroBaseControlBar;
class CVaroDockingControlBar;
class CVaroMDIFrameWnd;
class CVaroToolbarButton;

class CVaroMDIChildWnd : public CMDIChildWnd, public CVaroFrameDockSite, public CVaroMDITabbedChild
{
    DECLARE_DYNCREATE(CVaroMDIChildWnd)
public:
    CVaroMDIChildWnd();

    CVaroDockManager* GetDockManager() override { return &dockManager; }
    // The child may be listed in a windows menu.
    virtual BOOL CanShowOnWindowsMenu() const { return TRUE; }
    CVaroFrameImpl* GetFrameImpl() override { return &frameImpl; }
    CVaroMDIFrameWnd* GetMainFrame() const { return mainFrame; }

    // --- Own overridable operations ------------------------------------------------
    virtual BOOL GetToolbarButtonToolTipText(CVaroToolbarButton*, std::string&) { return FALSE; }
    // The text and icon of the child's MDI tab.
    std::string GetFrameText() const override;
    HICON GetFrameIcon() const override;
    BOOL CanShowOnMDITabs() const override { return TRUE; }
    // The path of the active document, or the name a hosted pane stands for; empty without one.
    std::string GetDocumentName() const override;

    // The view, or the hosted pane, fills what the docked bars leave.
    void AdjustClientArea() override;
    // The pane becomes the child's content.
    void SetTabbedPane(CVaroDockingControlBar* pane);
    CVaroDockingControlBar* GetTabbedPane() const override { return hostedPane; }
    // The hosted pane goes back to the main frame's docking, hidden.
    void ReturnTabbedPane();

    // --- Bar services ---------------------------------------------------------------
    // A bar docked into a document window cannot float.
    BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr) override;

    // --- Class-library operations ----------------------------------------------------
    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    // While the preview shows, closing the main frame ends it first.
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;
    void ActivateFrame(int showCommand = -1) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    void OnSize(UINT type, int cx, int cy);
    void OnSizing(UINT side, LPRECT rect);
    void OnStyleChanged(int type, LPSTYLESTRUCT style);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

    // Receives WM_CANCELMODE on Escape while it holds the mouse capture.
    CWnd* captureWindow = nullptr;
    CVaroFrameImpl frameImpl;
    CVaroMDIFrameWnd* mainFrame = nullptr;
    BOOL ignoreSizing = FALSE;
    CVaroDockManager dockManager;
    // Where the child was (MDI client coordinates) before it lost its system menu.
    RECT restoreRect = {};
    BOOL inPlaceLayout = FALSE;
    CVaroDockingControlBar* hostedPane = nullptr;
    // The name of the document a hosted pane stands for.
    std::string documentName;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Without a system menu the child covers the MDI client area exactly.
    void FillClientArea();
    BOOL HasTabGroups() const;
    BOOL inRecalcLayout = FALSE;
    std::vector<HWND> miniFramesHiddenOnDeactivation;
};
