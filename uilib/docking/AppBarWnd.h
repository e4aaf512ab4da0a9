#pragma once
// A top-level window that docks to an edge of the screen as a desktop
// application bar registered with the shell, so that the shell reserves its
// strip and maximised windows leave it free. It can also float, hide at its
// edge (auto-hide) and stay on top; the user drags it by its caption or
// client area to another edge or off the edges. It draws its own border and
// caption through the visual manager and keeps its state in the registry.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "classlib/windows/Wnd.h"

// The shell's side of an application bar; tests put a fake in its place.
class CVaroAppBarShell
{
public:
    virtual ~CVaroAppBarShell() = default;
    virtual UINT_PTR Send(DWORD message, APPBARDATA& data) = 0;
};

// Options: which edges, floating, auto-hide and always-on-top are allowed.
enum : DWORD
{
    VARO_APPBAR_LEFT_RIGHT = 0x1,
    VARO_APPBAR_TOP_BOTTOM = 0x2,
    VARO_APPBAR_FLOAT = 0x4,
    VARO_APPBAR_AUTOHIDE = 0x10,
    VARO_APPBAR_ALWAYS_ON_TOP = 0x20,
};

// The side of a floating bar.
constexpr int varoAppBarFloating = -2;

class CVaroAppBarWnd : public CWnd
{
    DECLARE_DYNCREATE(CVaroAppBarWnd)
public:
    CVaroAppBarWnd();
    ~CVaroAppBarWnd() override;

    virtual BOOL LoadState(const char* profile, int barId);
    virtual BOOL SaveState(const char* profile, int barId);
    virtual RECT GetBorderSizes() const;
    // Window coordinates.
    virtual RECT GetCaptionRect() const;
    virtual std::string GetCaptionText() const;
    virtual void OnDrawBorder(HDC dc);
    virtual void OnDrawCaption(HDC dc);
    virtual UINT HitTest(POINT screen, BOOL captionDrags) const;
    virtual BOOL CanSizeCorners() const { return !registered; }
    virtual RECT GetScreenRect() const;
    virtual void OnPosChanged();
    virtual void OnFullScreenApp(BOOL opening);
    virtual void OnWindowArrange() {}
    virtual void OnStateChange(BOOL autoHide, BOOL alwaysOnTop);

    // 0 left, 1 top, 2 right, 3 bottom, or varoAppBarFloating.
    BOOL SetSide(int side);
    BOOL SetAutoHide(BOOL on);
    void SetAlwaysOnTop(BOOL on);
    BOOL Float();

    int GetSide() const { return side; }
    BOOL IsRegistered() const { return registered; }
    BOOL IsAutoHideActive() const { return autoHideActive; }
    BOOL IsHidden() const { return hidden; }
    BOOL IsDockedToEdge() const { return docked; }
    RECT GetDockedRect() const { return dockedRect; }

    // The shell requests go here; null sends them to the real shell.
    static inline CVaroAppBarShell* shell = nullptr;

    BOOL autoHideSetting = FALSE;
    BOOL alwaysOnTop = FALSE;
    int dockedSizes[4] = {80, 60, 80, 60};
    RECT floatRect = {};
    BOOL noSlideAnimation = FALSE;
    int captionHeight = 0;
    CWnd* captionWindow = nullptr;
    DWORD options = 0x37;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The shell requests: the record filled with the window, the edge, the
    // rectangle (given back as the shell answered it) and the lParam.
    UINT_PTR Ask(DWORD message, int edge = 0, RECT* rect = nullptr, LPARAM lParam = 0);
    void Register();
    void Unregister();
    // The screen strip at a side with the given thickness.
    RECT Strip(int atSide, int thickness) const;
    // The rectangle the shell grants at a side, keeping the thickness asked for.
    RECT QueryRect(int atSide, RECT rect);
    void ApplyDockedRect(int atSide, RECT rect, BOOL move, BOOL noSetPosition);
    BOOL DockToSide(int atSide, BOOL move, BOOL noSetPosition = FALSE);
    void RedockFromWindow();
    BOOL AutoHideRegistration(int atSide, BOOL enable, BOOL move, BOOL noSetPosition);
    void SlideOut();
    void SlideIn();
    void SlideTo(const RECT& target);
    void Place(const RECT& rect, UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Starts the bar's own drag at the screen point of the press.
    void BeginDrag(POINT screen);
    void OnMouseMoveWhileDragging(POINT screen);
    void FloatDrag(POINT screen);
    void EndDrag();
    void CancelDrag();
    void OnNcPaint();
    LRESULT OnNcHitTest(POINT screen);

    int side = 1;
    BOOL registered = FALSE;
    BOOL autoHideActive = FALSE;
    BOOL hidden = FALSE;
    BOOL docked = FALSE;
    BOOL dragging = FALSE;
    RECT dragRect = {};
    POINT dragStart = {};
    int dragStartSide = 1;
    BOOL inSizeMove = FALSE;
    RECT dockedRect = {};
    BOOL updatingFromMove = FALSE;
    BOOL settingPosition = FALSE;
};
