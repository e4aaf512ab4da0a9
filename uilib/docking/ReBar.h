#pragma once
// A frame-level bar whose window is a common-controls rebar: other bars sit
// in its bands. The frame's dock manager lays it out along its side and keeps
// its visible state with the saved layout; the bars menu and the search by
// id look through it to the bars of its bands.
#include <windows.h>

#include <vector>

#include "docking/ControlBar.h"

class CVaroReBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroReBar)
public:
    // The rebar window along the side of the parent frame; the dock manager places it.
    BOOL Create(CWnd* parent, UINT id, DWORD rebarStyle = RBS_BANDBORDERS | RBS_VARHEIGHT,
                DWORD side = VARO_CBRS_ALIGN_TOP);
    // The bar becomes the child of a new band at the end, as large as its
    // fixed layout; FALSE when the band cannot be made.
    BOOL AddBar(CVaroControlBar* bar, DWORD bandStyle = RBBS_GRIPPERALWAYS);
    // The bars of the bands, in band order.
    std::vector<CVaroControlBar*> GetBandBars() const;
    // The bar of a band with the control id, or null.
    CVaroControlBar* FindBandBar(UINT id) const;
    // Shows or hides the band of the bar (the bar with it).
    BOOL ShowBand(const CWnd* bar, BOOL show);

    // As tall as its rows of bands (or as wide, on a side), as long as the frame.
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL CanFloat() const override { return FALSE; }

protected:
    // The control draws and drags its bands itself.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int BandOf(const CWnd* bar) const;
};
