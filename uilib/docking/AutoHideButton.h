#pragma once
// The button that stands for one auto-hidden pane on its strip: its size,
// its drawing through the visual manager and the link back to the pane.
#include <windows.h>

#include "classlib/core/Object.h"

class CVaroAutoHideToolBar;
class CVaroDockingControlBar;

class CVaroAutoHideButton : public CObject
{
    DECLARE_DYNCREATE(CVaroAutoHideButton)
public:
    CVaroAutoHideButton() = default;

    virtual BOOL Create(CVaroAutoHideToolBar* strip, CVaroDockingControlBar* pane, DWORD side);
    virtual void ShowButton(BOOL show) { visible = show; }
    virtual BOOL IsVisible() const { return visible; }
    virtual void OnDraw(HDC dc);
    virtual void OnFillBackground(HDC dc, RECT rect);
    virtual void OnDrawBorder(HDC dc, RECT rect, RECT borderSize);
    // The pane leaves auto-hide mode: a tab of the target, or back to its recent place.
    virtual void UnSetAutoHideMode(CVaroDockingControlBar* target);
    // The text extent along the strip; 0 long on an inactive strip while only the active one shows text.
    virtual SIZE GetTextSize() const;

    BOOL IsHorizontal() const { return (alignment & 0xA000) != 0; }
    SIZE GetSize() const;
    // Slides the pane out (or back in) and makes the strip active (or not).
    void ShowAttachedWindow(BOOL show);
    CVaroDockingControlBar* GetAutoHideWindow() const { return pane; }
    CVaroAutoHideToolBar* GetParentToolBar() const { return strip; }
    RECT GetRect() const { return rect; }

    // The strip's client coordinates: always (0, 0) and the current size.
    RECT rect = {};
    // The side bits of the frame edge.
    DWORD alignment = 0;
    BOOL visible = FALSE;
    // TRUE while the pane is out of its strip.
    BOOL paneShown = FALSE;
    CVaroAutoHideToolBar* strip = nullptr;
    CVaroDockingControlBar* pane = nullptr;

    // Library-wide values.
    static inline CRuntimeClass* buttonClass = nullptr;
    static inline int borderSize = 1;
    static inline int margin = 2;
    static inline int iconSpacing = 10;
    static inline int emptyLength = 20;
};
