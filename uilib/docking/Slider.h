#pragma once
// The splitter window of the docking layout. A default slider lies along the
// inner edge of a group of panes docked to a frame edge and is the way in
// for panes that join, leave, return to or are replaced in the group. This
// least form lays its panes out side by side along the slider, each with
// an equal share.
#include <windows.h>

#include <vector>

#include "docking/BaseControlBar.h"

class CVaroBarContainerManager;
class CVaroDockingControlBar;

// Slider style bits (besides WS_VISIBLE).
enum : DWORD
{
    // A horizontal line between a top and a bottom side, dragged up and down.
    VARO_SLIDER_HORIZONTAL = 0x1,
    // Dragged left and right.
    VARO_SLIDER_VERTICAL = 0x2,
};

class CVaroSlider : public CVaroBaseControlBar
{
    DECLARE_DYNCREATE(CVaroSlider)
public:
    CVaroSlider() { Init(FALSE, nullptr); }
    ~CVaroSlider() override = default;

    void Init(BOOL defaultSlider, CWnd* frame);

    BOOL IsHorizontal() const override { return (style & VARO_SLIDER_HORIZONTAL) != 0; }
    BOOL IsAutoHideMode() const override { return autoHide; }
    // The slider and the group it lies along.
    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

    virtual void AddControlBar(CVaroDockingControlBar* pane);
    virtual CVaroDockingControlBar* AddRecentControlBar(CVaroDockingControlBar* pane);
    virtual BOOL InsertControlBar(CVaroDockingControlBar* pane, CVaroDockingControlBar* neighbour, DWORD side);
    virtual BOOL ReplaceControlBar(CVaroDockingControlBar* oldPane, CVaroDockingControlBar* newPane);
    virtual void RemoveControlBar(CVaroDockingControlBar* pane);
    // Places a default slider and its group in the rectangle (screen
    // coordinates on entry, the parent's client coordinates on return).
    virtual HDWP RepositionBars(RECT& rect, HDWP deferred);
    virtual BOOL AddContainerNextTo(CVaroDockingControlBar* pane, CVaroBarContainerManager* other, DWORD side);
    // A default slider shows itself while its group shows a pane.
    virtual BOOL CheckVisibility();
    virtual void ShowControlBar(CVaroDockingControlBar* pane, BOOL show);
    // Removes an empty default slider.
    virtual void CheckGroup();
    virtual BOOL Create(DWORD sliderStyle, const RECT& rect, CWnd* parent, UINT id);

    CVaroDockingControlBar* GetFirstBar() const;
    void StoreRecentDockInfo(CVaroDockingControlBar* pane);
    void StoreRecentTabInfo(CVaroDockingControlBar* pane, CVaroDockingControlBar* tabbedPane);
    void GetVisibleBars(std::vector<CVaroDockingControlBar*>& panes) const;
    // Screen coordinates; empty without a group.
    RECT GetGroupRect() const;

    BOOL IsDefault() const { return defaultSlider; }
    void SetAutoHideMode(BOOL on) { autoHide = on; }
    DWORD GetSliderStyle() const { return style; }
    int GetThickness() const { return thickness; }
    BOOL IsDragging() const { return FALSE; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override
    {
        if (autoDelete)
            delete this;
    }

private:
    void RemoveSelf();

    DWORD style = 0;
    int thickness = 0;
    BOOL defaultSlider = FALSE;
    BOOL autoHide = FALSE;
    CWnd* frame = nullptr;
    // Set once the window exists: the object then ends with it.
    BOOL autoDelete = FALSE;
    std::vector<CVaroDockingControlBar*> panes;
};
