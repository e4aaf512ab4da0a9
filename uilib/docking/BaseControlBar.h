#pragma once
// The common window base of every bar of the library: where a bar may dock
// and where it is docked, what the user may do with it, the links to its dock
// bar, row and dock-site frame, painting through the visual manager, command
// update and routing to its owner, deferred positioning, and its visible
// state in the registry and in archives.
#include <windows.h>

#include "classlib/windows/Wnd.h"

class CFrameWnd;
class CVaroDockBar;
class CVaroDockBarRow;
class CVaroDockManager;
class CVaroMiniFrameWnd;
class CArchive;

// Bar style bits.
enum : DWORD
{
    VARO_CBRS_FLOATING = 0x1,
    VARO_CBRS_HIDE_INPLACE = 0x8,
    VARO_CBRS_BORDER_LEFT = 0x100,
    VARO_CBRS_BORDER_TOP = 0x200,
    VARO_CBRS_BORDER_RIGHT = 0x400,
    VARO_CBRS_BORDER_BOTTOM = 0x800,
    VARO_CBRS_BORDER_ANY = 0xF00,
    VARO_CBRS_ALIGN_LEFT = 0x1000,
    VARO_CBRS_ALIGN_TOP = 0x2000,
    VARO_CBRS_ALIGN_RIGHT = 0x4000,
    VARO_CBRS_ALIGN_BOTTOM = 0x8000,
    VARO_CBRS_ALIGN_ANY = 0xF000,
    VARO_CBRS_ORIENT_HORZ = VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_BOTTOM,
    VARO_CBRS_GRIPPER = 0x400000,
};

// Control-bar style: what the user may do with the bar.
enum : DWORD
{
    VARO_CBRS_CAN_FLOAT = 0x1,
    VARO_CBRS_CAN_AUTOHIDE = 0x2,
    VARO_CBRS_CAN_RESIZE = 0x4,
    VARO_CBRS_CAN_CLOSE = 0x8,
    VARO_CBRS_CAN_ROLLUP = 0x10,
};

// Docking modes, per bar or library-wide.
enum : DWORD
{
    VARO_DOCK_MODE_IMMEDIATE = 1,
    VARO_DOCK_MODE_OUTLINE = 2,
    VARO_DOCK_MODE_SMART = 0x80,
};

// Context-help answers of WM_HELPHITTEST.
constexpr LRESULT varoHelpHitToolBase = 0x10000;
constexpr LRESULT varoHelpHitBarBase = 0x50000;

class CVaroBaseControlBar : public CWnd
{
    DECLARE_DYNAMIC(CVaroBaseControlBar)
public:
    CVaroBaseControlBar() = default;

    virtual BOOL IsHorizontal() const { return (GetCurrentAlignment() & VARO_CBRS_ORIENT_HORZ) != 0; }
    // FALSE only for the single bar of a mini frame.
    virtual BOOL IsDocked() const;
    virtual BOOL IsTabbed() const { return FALSE; }
    virtual BOOL IsFloating() const { return !IsDocked(); }
    virtual BOOL IsHostedInMDIChild() const { return hostedInMDIChild; }
    virtual BOOL DocksToFrameLayout() const { return TRUE; }
    virtual BOOL IsBarVisible() const;
    virtual BOOL CanBeDragged() const { return CanFloat(); }
    virtual BOOL CanAcceptBar(const CVaroBaseControlBar*) const { return FALSE; }
    virtual BOOL CanBeAttached() const { return FALSE; }
    // The bar may become a document of its MDI frame, which shows its documents on tabs.
    virtual BOOL CanBeTabbedDocument() const;
    // Offers the frame's bars menu at the screen point when the frame agrees.
    virtual void ShowBarsMenuFor(CFrameWnd* frame, int x, int y);
    virtual BOOL CanDockToSite(const CVaroDockBar*) const { return FALSE; }
    virtual DWORD GetCurrentAlignment() const { return barStyle & VARO_CBRS_ALIGN_ANY; }
    virtual DWORD GetEnabledAlignment() const { return enabledAlignment; }
    virtual CFrameWnd* GetDockSiteFrame() const;
    virtual CVaroDockBar* GetParentDockBar() const { return parentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL GetRecordedVisibleState() const { return recordedVisible; }
    virtual BOOL WasStateLoaded() const { return stateLoaded; }
    virtual void SetStateLoaded(BOOL loaded) { stateLoaded = loaded; }
    // The bar's own mode, or the library-wide one while the bar has none.
    virtual DWORD GetDockMode() const;
    virtual HICON GetBarIcon(BOOL big) const;
    virtual DWORD GetBarStyle() const { return barStyle; }
    virtual DWORD GetControlBarStyle() const { return controlBarStyle; }
    virtual BOOL CanBeClosed() const { return (controlBarStyle & VARO_CBRS_CAN_CLOSE) != 0; }
    virtual BOOL CanFloat() const { return (controlBarStyle & VARO_CBRS_CAN_FLOAT) != 0; }
    virtual BOOL CanBeResized() const { return (controlBarStyle & VARO_CBRS_CAN_RESIZE) != 0; }
    virtual BOOL CanAutoHide() const { return (controlBarStyle & VARO_CBRS_CAN_AUTOHIDE) != 0; }
    virtual BOOL CanTakeFocus() const { return TRUE; }
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual void SetAlignment(DWORD side) { barStyle = (barStyle & ~VARO_CBRS_ALIGN_ANY) | side; }
    virtual void SetBarStyle(DWORD style) { barStyle = style; }
    virtual void SetControlBarStyle(DWORD style) { controlBarStyle = style; }
    virtual void EnableDocking(DWORD sides) { enabledAlignment = sides; }
    virtual BOOL DockToSite(CVaroDockBar*, const RECT*, int) { return FALSE; }
    virtual BOOL FloatBar(const RECT&, int, BOOL) { return FALSE; }
    virtual SIZE CalcFixedSize(int, BOOL) { return {0, 0}; }
    virtual void AdjustLayout() {}
    virtual void OnSizeChanged() {}
    virtual void OnParentChanging(CWnd*) {}
    virtual void OnParentChanged(CWnd*) {}
    virtual void ShowBar(BOOL show, BOOL delay, BOOL activate);
    virtual CVaroMiniFrameWnd* GetParentMiniFrame(BOOL = FALSE) const;
    virtual BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1);
    virtual BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1);
    virtual HDWP MoveBar(const RECT& rect, BOOL repaint, HDWP deferred);
    virtual HDWP SetWindowPosDeferred(HWND insertAfter, int x, int y, int cx, int cy, UINT flags, HDWP deferred);
    virtual void CopyBaseState(const CVaroBaseControlBar* source);
    virtual void Undock(BOOL) {}
    virtual void OnUpdateCmdUI(CFrameWnd*, BOOL) {}
    virtual BOOL HideInPrintPreview() const { return TRUE; }
    virtual BOOL CreateBarWindow(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                                 const RECT& rect, CWnd* parent, UINT id, DWORD barControlStyle);
    virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal);
    virtual void DoPaint(HDC dc);
    virtual void AdjustDockingLayout(HDWP deferred = nullptr);

    void Serialize(CArchive& archive) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The dock manager of the dock-site frame, or null.
    CVaroDockManager* GetDockManager() const;
    BOOL AddToFrameDockManager();
    void DockToParentFrame();

    // The bar still has its window, attached to this object.
    BOOL HasLiveWindow() const { return m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this; }

    // The registry key of the bar's own state.
    static std::string StateKey(const char* section, const char* prefix, const char* profile, int index, UINT id);

    // Library-wide: set while a saved layout is being applied.
    static inline BOOL restoringLayout = FALSE;

    DWORD enabledAlignment = 0;
    DWORD barStyle = 0;
    DWORD controlBarStyle = 0;
    BOOL recordedVisible = FALSE;
    BOOL stateLoaded = FALSE;
    CVaroDockBar* parentDockBar = nullptr;
    CVaroDockBarRow* dockBarRow = nullptr;
    CFrameWnd* dockSiteFrame = nullptr;
    DWORD dockMode = 0;
    RECT layoutRect = {};
    BOOL dialogParent = FALSE;
    BOOL hostedInMDIChild = FALSE;
    // Painted with the system button colours instead of the bar colours.
    BOOL buttonColors = FALSE;
    // Inner borders inside the one-pixel border lines.
    int leftBorder = 0, topBorder = 0, rightBorder = 0, bottomBorder = 0;

    LRESULT OnPaintMessage();
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSettingChange(UINT flags, LPCSTR section);

protected:
    DECLARE_MESSAGE_MAP()
};
