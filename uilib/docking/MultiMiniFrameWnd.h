#pragma once
// The floating frame that holds several docking panes at once, laid out by a
// layout tree of its own: panes dock next to each other and as tabs while
// floating, and the whole group docks back as one.
#include <windows.h>

#include "docking/BarContainerManager.h"
#include "docking/MiniFrameWnd.h"

class CVaroMultiMiniFrameWnd : public CVaroMiniFrameWnd
{
    DECLARE_SERIAL(CVaroMultiMiniFrameWnd)
public:
    CVaroMultiMiniFrameWnd();

    // Docks another multi-pane frame's panes into this one; 0 when docked, 1 otherwise.
    virtual int DockMiniFrame(CVaroMiniFrameWnd* dragged, int dragKind);
    // Docks a single pane into this frame next to the pane under the cursor; 0 when docked.
    virtual int DockControlBar(CVaroBaseControlBar* pane);
    // Puts a pane back where it was in this frame.
    virtual BOOL AddRecentControlBar(CVaroBaseControlBar* pane);
    virtual void DockPaneToRecentSite(CVaroBaseControlBar* pane);
    virtual BOOL RegisterPane(CVaroBaseControlBar* pane);

    BOOL CanBeDockedTo(const CVaroBaseControlBar* target) const override;
    BOOL CanBeAttached() const override;
    void AddControlBar(CVaroBaseControlBar* bar) override;
    void RemoveControlBar(CVaroBaseControlBar* bar, BOOL destroyNow = FALSE, BOOL hideWhenEmpty = FALSE) override;
    void ReplaceControlBar(CVaroBaseControlBar* oldBar, CVaroBaseControlBar* newBar) override;
    void UpdateBarCaptions() override;
    BOOL DockToTarget(int kind, CVaroBaseControlBar* target) override;
    void DockToRecentSite() override;
    int GetControlBarCount() const override;
    int GetVisibleBarCount() const override;
    CVaroBaseControlBar* GetControlBar() const override;
    CVaroBaseControlBar* GetSingleVisibleBar() const override;
    std::string GetCaptionText() const override;
    BOOL CalcExpectedDockedRect(CWnd* dragged, POINT cursor, RECT& expected, BOOL& attach,
                                CVaroDockingControlBar*& target) const override;
    CVaroBaseControlBar* ControlBarFromPoint(POINT screen, int sensitivity, BOOL visibleOnly) const override;
    void AdjustLayout() override;
    SIZE HeldMinimumSize() const override;
    BOOL SaveState(const char* profile, int index) override;
    BOOL LoadState(const char* profile, int index) override;
    void SetDockState(CVaroDockManager* manager) override;
    void StoreRecentDockInfo(CVaroBaseControlBar* pane) override;
    void OnShowControlBar(CVaroBaseControlBar* pane, BOOL show) override;
    void RemoveNonValidBars() override;
    void StartRollUpTimer() override;
    void StopRollUpTimer() override;
    void RefreshBarFrames() override;
    void ConvertToTabbedDocument() override;
    void SaveRecentFloatingRect() override;
    void CloseMiniFrame() override;
    CVaroBaseControlBar* DockBarAtCursor(BOOL& attached) override;

    CVaroBarContainerManager& GetManager() { return manager; }

    // The last pane that had the focus in this frame.
    HWND lastFocusedPane = nullptr;

protected:
    int OnCreate(LPCREATESTRUCTA cs);
    void OnSize(UINT type, int cx, int cy);
    void OnSizing(UINT edge, LPRECT rect);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSetFocus(CWnd* oldWindow);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    LRESULT OnCheckEmpty(WPARAM, LPARAM) override;

    // Docks the whole group: kind 1 next to the target pane or at a frame
    // edge, 2 as tabs of the target. 0 when docked, 1 otherwise.
    int DockGroup(int kind, CVaroBaseControlBar* target, int dragKind);
    int DockGroupToFrameEdge();
    // Every visible pane, as a window handle each: panes may go away while the group docks.
    std::vector<HWND> VisiblePaneWindows() const;
    // After the group left: the empty frame goes, the drag goes on with the given pane.
    void FinishGroupDock(HWND firstPane, int dragKind, POINT cursor);
    // The pane under the cursor in this frame and the side near it, or whether it is a caption or tab hit.
    CVaroDockingControlBar* DockTargetAtCursor(POINT cursor, DWORD& side, BOOL& asTab) const;
    BOOL AnyVisiblePaneRollsUp() const;
    // A pane of the layout read back comes into this frame from where it is.
    void TakeSavedPane(CVaroDockingControlBar* pane);

private:
    CVaroBarContainerManager manager;

    DECLARE_MESSAGE_MAP()
};
