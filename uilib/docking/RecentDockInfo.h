#pragma once
// A bar's memory of where it was last docked and where it last floated, so
// that it can go back there. For docking panes the place is a node of a
// layout tree, once for the docked place and once for the floating place.
#include <windows.h>

#include <vector>

#include "classlib/core/Object.h"

class CVaroBarContainer;
class CVaroControlBar;
class CVaroDockBar;
class CVaroDockBarRow;
class CVaroDockingControlBar;
class CVaroSlider;

// Where in a layout tree a pane was. The record holds a counted reference on
// each node it names, so that the node is not collapsed away while the pane
// may still come back to it.
class CVaroRecentContainerInfo : public CObject
{
public:
    CVaroRecentContainerInfo() = default;
    ~CVaroRecentContainerInfo() override;
    CVaroRecentContainerInfo(const CVaroRecentContainerInfo&) = delete;
    CVaroRecentContainerInfo& operator=(const CVaroRecentContainerInfo&) = delete;

    // Records the node (or none) that holds the pane, or that holds the
    // tabbed pane the pane is a tab of; the rectangle takes the pane's window
    // rectangle (screen).
    void StoreDockInfo(CVaroBarContainer* node, CVaroDockingControlBar* pane, CVaroDockingControlBar* tabbedPane,
                       RECT& rect);
    // Both keep the first-in-container flag apart: SetInfo leaves it, Copy
    // copies it. Each record holds references of its own.
    void SetInfo(const CVaroRecentContainerInfo& source);
    void Copy(const CVaroRecentContainerInfo& source);

    CVaroBarContainer* container = nullptr;
    int percentage = 50;
    BOOL firstInContainer = TRUE;
    // The windows of the panes the tree listed when the pane left it.
    std::vector<HWND> paneOrder;
    CVaroBarContainer* tabbedContainer = nullptr;

private:
    void Hold(CVaroBarContainer* node, CVaroBarContainer* tabbed);
};

class CVaroRecentDockInfo : public CObject
{
public:
    explicit CVaroRecentDockInfo(CVaroControlBar* owner) : owner(owner) {}

    // Docked TRUE: the side, the dock bar, its row, the default slider and
    // the docked place; FALSE: the floating rectangle, mini frame and place.
    void SetInfo(BOOL docked, const CVaroRecentDockInfo& source);
    void Copy(const CVaroRecentDockInfo& source);
    // Records the pane's place: in its mini frame's tree when it floats in
    // one, else in its default slider's tree; the tabbed pane's place when
    // the pane is one of its tabs.
    void StoreDockInfo(CVaroBarContainer* node, CVaroDockingControlBar* tabbedPane);
    RECT& GetRecentRect(BOOL docked) { return docked ? recentDockedRect : recentFloatingContainerRect; }

    CVaroRecentContainerInfo& GetContainerInfo(BOOL docked) { return docked ? dockedInfo : floatingInfo; }
    CVaroBarContainer* GetRecentContainer(BOOL docked) const { return (docked ? dockedInfo : floatingInfo).container; }
    CVaroBarContainer* GetRecentTabbedContainer(BOOL docked) const
    {
        return (docked ? dockedInfo : floatingInfo).tabbedContainer;
    }
    int GetRecentPercentage(BOOL docked) const { return (docked ? dockedInfo : floatingInfo).percentage; }
    BOOL IsRecentFirstInContainer(BOOL docked) const { return (docked ? dockedInfo : floatingInfo).firstInContainer; }
    const std::vector<HWND>& GetRecentBarList(BOOL docked) const { return (docked ? dockedInfo : floatingInfo).paneOrder; }
    void SetRecentBarList(const std::vector<HWND>& order, BOOL docked) { GetContainerInfo(docked).paneOrder = order; }
    // The slider whose window is the recent default slider, while it exists.
    CVaroSlider* GetRecentDefaultSlider() const;

    // Screen rectangle of the mini frame the bar last floated in.
    RECT recentFloatingRect = {10, 10, 110, 110};
    DWORD recentFrameAlignment = 0x1000;
    int recentRowIndex = 0;
    CVaroDockBar* recentDockBar = nullptr;
    CVaroDockBarRow* recentRow = nullptr;
    HWND recentDefaultSlider = nullptr;
    HWND recentMiniFrame = nullptr;
    // In the dock bar's client coordinates.
    RECT recentDockedRect = {0, 0, 30, 30};
    RECT recentFloatingContainerRect = {0, 0, 30, 30};
    CVaroRecentContainerInfo dockedInfo;
    CVaroRecentContainerInfo floatingInfo;
    CVaroControlBar* owner;
};
