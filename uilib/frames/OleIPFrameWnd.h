#pragma once
// The library's frames of an OLE server while its object is in-place active
// in a container: the server's bars dock in the container's frame, which
// the frame wraps in a library container frame, and while the frame is
// active it is the library's top-level frame that popup menus and user
// tools address. The two classes differ only in their class-library base.
#include <string>

#include "classlib/ole/OleIPFrameWnd.h"
#include "docking/DockManager.h"
#include "frames/FrameDockSite.h"
#include "frames/FrameImpl.h"

class CVaroToolbarButton;

template <class Base>
class CVaroInPlaceFrame : public Base, public CVaroFrameDockSite
{
public:
    CVaroInPlaceFrame() : frameImpl(this) {}

    CVaroDockManager* GetDockManager() override { return &dockManager; }
    CVaroFrameImpl* GetFrameImpl() override { return &frameImpl; }

    // --- Own hooks --------------------------------------------------------------------
    virtual BOOL GetToolbarButtonToolTipText(CVaroToolbarButton*, std::string&) { return FALSE; }

    // --- Class-library operations -----------------------------------------------------
    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    // The workspace's layout is not loaded: the container's layout is not the server's.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // The container's frame becomes a library container frame, once.
    BOOL OnCreateControlBars(CFrameWnd* containerFrame, CFrameWnd* containerDocument) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR data, UINT command = 0x000F) override;

    CVaroFrameImpl frameImpl;
    CVaroDockManager dockManager;
    BOOL contextHelpMode = FALSE;
    // The library's top-level frame before this frame became it.
    HWND previousTopLevelFrame = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnActivate(UINT state);
    void OnDestroy();
    // This frame stops being the library's top-level frame; the one before comes back.
    void RestoreTopLevelFrame();
    void DeactivateMenuBar();
    BOOL inRecalcLayout = FALSE;
};

class CVaroOleIPFrameWnd : public CVaroInPlaceFrame<COleIPFrameWnd>
{
    DECLARE_DYNCREATE(CVaroOleIPFrameWnd)
};

class CVaroOleDocIPFrameWnd : public CVaroInPlaceFrame<COleDocIPFrameWnd>
{
    DECLARE_DYNCREATE(CVaroOleDocIPFrameWnd)
};
