#pragma once
// The dock site of the auto-hide strips along one frame edge: a single row
// of strips, laid out as tabs of their groups.
#include <windows.h>

#include "docking/DockBar.h"

class CVaroAutoHideToolBar;

class CVaroAutoHideDockBar : public CVaroDockBar
{
    DECLARE_DYNCREATE(CVaroAutoHideDockBar)
public:
    CVaroAutoHideDockBar() = default;

    BOOL CanAcceptBar(const CVaroBaseControlBar* bar) const override;
    void DockControlBar(CVaroControlBar* bar, int method, const RECT* rect) override;
    void OnFrameSizeChanged(const RECT& rect) override;
    // Restores the panes of the strip's group (or, without a strip, of every strip here).
    void UnSetAutoHideModeForGroup(CVaroAutoHideToolBar* strip);
    // Where this dock bar meets the auto-hide dock bar of a neighbouring side,
    // its strips start (first) or end (second) this far from the row's ends.
    void SetOffsets(int first, int second) { firstOffset = first; secondOffset = second; }
    int GetFirstOffset() const { return firstOffset; }
    int GetSecondOffset() const { return secondOffset; }

    // Thickness added to the row of strips.
    static inline int rowExtraThickness = 2;

    void OnPaint();

private:
    int firstOffset = 0;
    int secondOffset = 0;

    DECLARE_MESSAGE_MAP()
};
