#pragma once
// The library's frame windows: each embeds a dock manager that lays out its
// docked bars around the view, may hold a menu bar in place of its Windows
// menu and a ribbon bar, and routes keys to an open popup menu.
#include <string>

#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "frames/FrameImpl.h"

class CVaroRibbonBar;
class CVaroToolbarButton;

class CVaroFrameWnd : public CFrameWnd, public CVaroDockSite
{
    DECLARE_DYNAMIC(CVaroFrameWnd)
public:
    CVaroFrameWnd() : frameImpl(this) {}

    CVaroDockManager* GetDockManager() override { return &dockManager; }
    BOOL EnableDocking(DWORD alignment) { return dockManager.EnableDocking(alignment); }
    BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr)
    {
        return dockManager.DockControlBar(bar, dockBarId, rect);
    }
    void RecalcLayout(BOOL notify = TRUE) override;
    void OnUpdateFrameMenu(HMENU menuAlt) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The frame may supply the tooltip of a toolbar button; TRUE when it did.
    virtual BOOL GetToolbarButtonToolTipText(CVaroToolbarButton*, std::string&) { return FALSE; }

    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();

    CVaroRibbonBar* ribbonBar = nullptr;
    CVaroDockManager dockManager;
    CVaroFrameImpl frameImpl;

protected:
    DECLARE_MESSAGE_MAP()
};

class CVaroMDIFrameWnd : public CMDIFrameWnd, public CVaroDockSite
{
    DECLARE_DYNAMIC(CVaroMDIFrameWnd)
public:
    CVaroMDIFrameWnd() : frameImpl(this) {}

    CVaroDockManager* GetDockManager() override { return &dockManager; }
    BOOL EnableDocking(DWORD alignment) { return dockManager.EnableDocking(alignment); }
    BOOL DockControlBar(CVaroBaseControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr)
    {
        return dockManager.DockControlBar(bar, dockBarId, rect);
    }
    void RecalcLayout(BOOL notify = TRUE) override;
    void OnUpdateFrameMenu(HMENU menuAlt) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The frame may supply the tooltip of a toolbar button; TRUE when it did.
    virtual BOOL GetToolbarButtonToolTipText(CVaroToolbarButton*, std::string&) { return FALSE; }
    // The menu bar takes over the buttons of the active child while it is maximised.
    void UpdateMaximizeMode();

    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

    CVaroRibbonBar* ribbonBar = nullptr;
    CVaroDockManager dockManager;
    CVaroFrameImpl frameImpl;

protected:
    DECLARE_MESSAGE_MAP()
};

// The ribbon bar of a library frame, or null.
CVaroRibbonBar* VaroGetFrameRibbon(CWnd* frame);
