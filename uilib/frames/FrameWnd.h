#pragma once
// The library's single-document frame: a dock manager lays out its docked
// bars around the view, a frame helper gives it a menu bar in place of its
// Windows menu, routes keys to open popup menus and loads and saves its layout.
#include <string>

#include "classlib/docview/FrameWnd.h"
#include "docking/DockManager.h"
#include "frames/FrameDockSite.h"
#include "frames/FrameImpl.h"

class CDC;
class COleClientItem;
class CVaroToolbarButton;
class CVaroToolbarMenuButton;

class CVaroFrameWnd : public CFrameWnd, public CVaroFrameDockSite
{
    DECLARE_DYNAMIC(CVaroFrameWnd)
public:
    CVaroFrameWnd() : frameImpl(this) {}

    CVaroDockManager* GetDockManager() override { return &dockManager; }
    CVaroFrameImpl* GetFrameImpl() override { return &frameImpl; }

    // The view takes the place the docked bars leave.
    void AdjustClientArea() override;
    // The frame may refuse a popup menu; a toolbar's customise pane is filled.
    BOOL ShowPopupMenu(CVaroPopupMenu* popup) override;
    virtual BOOL OnShowPopupMenu(CVaroPopupMenu*) { return TRUE; }
    // The frame may supply the tooltip of a toolbar button; TRUE when it did.
    virtual BOOL GetToolbarButtonToolTipText(CVaroToolbarButton*, std::string&) { return FALSE; }
    // A frame may draw a menu item's image itself (TRUE); only a ribbon has
    // images of its own to give, and this library's frames have none.
    virtual BOOL OnDrawMenuImage(CDC*, const CVaroToolbarMenuButton*, const RECT&) { return FALSE; }
    COleClientItem* GetActiveInPlaceItem() const { return frameImpl.GetActiveInPlaceItem(); }

    BOOL PreCreateWindow(CREATESTRUCTA& create) override;
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    void OnUpdateFrameMenu(HMENU menuAlt) override;
    // The library's top-level frame keeps this frame as its close target while the preview shows.
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;
    BOOL NegotiateBorderSpace(UINT command, LPRECT border) override;
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR data, UINT command = 0x000F) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCTA create);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnSizing(UINT side, LPRECT rect);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    // The floating frames update their bars with the frame.
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CVaroDockManager dockManager;
    CVaroFrameImpl frameImpl;
    BOOL contextHelpMode = FALSE;
    // A print preview's frame that takes the next close instead of this frame.
    CWnd* closeTarget = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL inRecalcLayout = FALSE;
};
