#pragma once
// One auto-hide strip: a thin bar docked along a frame edge that holds the
// button of one auto-hidden pane. Resting the mouse on the button slides the
// pane out. The strips of panes that were tabs of one tabbed pane form a
// group in which one strip is active.
#include <windows.h>

#include <list>

#include "docking/ControlBar.h"

class CVaroAutoHideButton;
class CVaroAutoHideDockBar;
class CVaroDockingControlBar;

// The strip's hover timer.
constexpr UINT_PTR varoAutoHideHoverTimer = 1;

class CVaroAutoHideToolBar : public CVaroControlBar
{
    DECLARE_DYNCREATE(CVaroAutoHideToolBar)
public:
    CVaroAutoHideToolBar() = default;
    ~CVaroAutoHideToolBar() override;

    CVaroAutoHideButton* AddAutoHideWindow(CVaroDockingControlBar* pane, DWORD side);
    // The strip leaves its dock bar and destroys itself when its last button goes.
    BOOL RemoveAutoHideWindow(CVaroDockingControlBar* pane);
    BOOL ShowAutoHideWindow(CVaroDockingControlBar* pane, BOOL show);
    void UnSetAutoHideMode(CVaroDockingControlBar* target);
    int GetVisibleCount() const;
    CVaroAutoHideButton* FindButton(const CVaroDockingControlBar* pane) const;
    CVaroAutoHideButton* ButtonFromPoint(POINT client) const;
    CVaroDockingControlBar* GetFirstPane() const;
    void UpdateVisibility();
    virtual void SetActive(BOOL active);
    BOOL IsActive() const { return active; }
    SIZE CalcFixedSize();
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void DoPaint(HDC dc) override;
    virtual BOOL AppearsInBarsMenu() const { return FALSE; }
    BOOL ShowBarContextMenu(CPoint) override { return FALSE; }
    CVaroAutoHideDockBar* GetAutoHideDockBar() const;
    const std::list<CVaroAutoHideButton*>& GetButtons() const { return buttons; }
    BOOL IsHoverPending() const { return hoverPending; }

    // The group flags: a lone strip is a group of its own, and active.
    BOOL firstInGroup = TRUE;
    BOOL lastInGroup = TRUE;
    BOOL active = TRUE;

    static inline UINT hoverDelay = 400;

    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnNcDestroy();
    void PostNcDestroy() override { delete this; }

private:
    std::list<CVaroAutoHideButton*> buttons;
    BOOL hoverPending = FALSE;
    UINT_PTR hoverTimer = 0;

    DECLARE_MESSAGE_MAP()
};
