#pragma once
// Control bars as the looks see them: the style word, borders and colour
// flags they read, and the queries about docking and floating.
#include <windows.h>

#include "classlib/windows/Wnd.h"

class CVaroDockBar;
class CVaroMiniFrameWnd;

// Bar style bits.
enum : DWORD
{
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
};

class CVaroBaseControlBar : public CWnd
{
    DECLARE_DYNAMIC(CVaroBaseControlBar)
public:
    DWORD barStyle = 0;
    int leftBorder = 0, rightBorder = 0, topBorder = 0, bottomBorder = 0;
    // Non-zero: painted with the system button colours instead of the bar colours.
    BOOL buttonColors = FALSE;
    // TRUE when the bar's parent window is a dialog.
    BOOL dialogParent = FALSE;
    BOOL floating = FALSE;
    BOOL canFloat = TRUE;
    int captionHeight = 0;
    CVaroDockBar* parentDockBar = nullptr;
    CVaroMiniFrameWnd* parentMiniFrame = nullptr;

    virtual DWORD GetBarStyle() const { return barStyle; }
    virtual BOOL IsHorizontal() const { return (barStyle & (VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_BOTTOM)) != 0; }
    virtual BOOL IsDocked() const { return !IsFloating(); }
    virtual BOOL IsFloating() const { return floating; }
    virtual BOOL CanFloat() const { return canFloat; }
    virtual DWORD GetCurrentAlignment() const { return barStyle & VARO_CBRS_ALIGN_ANY; }
    virtual CVaroDockBar* GetParentDockBar() const { return parentDockBar; }
    virtual CVaroMiniFrameWnd* GetParentMiniFrame(BOOL = FALSE) const { return parentMiniFrame; }
    virtual int GetCaptionHeight() const { return captionHeight; }
    // The bar still has its window, attached to this object.
    BOOL HasLiveWindow() const { return m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this; }
};

class CVaroControlBar : public CVaroBaseControlBar
{
    DECLARE_DYNAMIC(CVaroControlBar)
};

class CVaroBaseToolBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroBaseToolBar)
};

// A docking pane: a bar with a caption that docks, floats and auto-hides.
class CVaroDockingControlBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroDockingControlBar)
};

class CVaroDockBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroDockBar)
};

class CVaroAutoHideDockBar : public CVaroDockBar
{
    DECLARE_DYNAMIC(CVaroAutoHideDockBar)
};

class CVaroReBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroReBar)
};

// The docking slider between docked bars.
class CVaroSlider : public CVaroBaseControlBar
{
    DECLARE_DYNAMIC(CVaroSlider)
};

// A docking bar's or mini frame's caption button.
class CVaroCaptionButton
{
public:
    virtual ~CVaroCaptionButton() = default;
    BOOL pushed = FALSE;
    BOOL highlighted = FALSE;
    BOOL dropped = FALSE;
    COLORREF foreground = (COLORREF)-1;
    BOOL floatingFrame = FALSE;
    RECT rect = {};
    int hitCode = 0;
    int imageHorizontal = 0, imageVertical = 0, imageMaximized = 0;

    virtual RECT GetRect() const { return rect; }
    virtual int GetIconID(BOOL horizontal, BOOL maximized = FALSE) const
    {
        return maximized ? imageMaximized : horizontal ? imageHorizontal : imageVertical;
    }
    virtual int GetHitCode() const { return hitCode; }
};

class CVaroAutoHideButton
{
public:
    virtual ~CVaroAutoHideButton() = default;
    DWORD alignment = 0;
    BOOL paneShown = FALSE;
    RECT rect = {};
};
