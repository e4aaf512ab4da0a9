#pragma once
// A docking pane whose client area is a tab window holding other panes, one
// per tab. It docks, floats, auto-hides and is saved like any pane; its
// caption follows the active tab.
#include <windows.h>

#include <list>
#include <string>
#include <vector>

#include "docking/DockLayoutArchive.h"
#include "docking/DockingControlBar.h"
#include "frames/TabWnd.h"

class CVaroBaseTabbedBar : public CVaroDockingControlBar
{
    DECLARE_SERIAL(CVaroBaseTabbedBar)
public:
    explicit CVaroBaseTabbedBar(BOOL autoDestroy = FALSE);
    ~CVaroBaseTabbedBar() override;

    virtual CVaroBaseTabWnd* GetTabWindow() const { return tabWindow; }
    // The tab window inside the bar (the same as GetTabWindow).
    CVaroBaseTabWnd* GetUnderlinedWindow() const { return tabWindow; }
    // Gives an untitled bar the label of the tab, activates that tab and
    // ends a tab drag; FALSE without a tab window or for an unknown tab.
    virtual BOOL SyncTabCaptionAndActivate(CVaroBaseTabWnd* tabs, int labelIndex, BOOL dragging, BOOL flag);
    virtual int GetTabCount() const;
    virtual int GetVisibleTabCount() const;
    virtual BOOL IsHideSingleTab() const;
    virtual BOOL DestroyWhenEmpty() const { return TRUE; }
    // A tabbed pane added here gives up all its tabs and is destroyed.
    virtual BOOL AddTab(CWnd* pane, BOOL visible = TRUE, BOOL activate = TRUE, BOOL detachable = TRUE);
    virtual BOOL FloatTab(CWnd* pane, int index, int method, BOOL hide = FALSE);
    virtual BOOL DetachControlBar(CWnd* pane, BOOL flag);
    // FALSE when the pane is no tab here, or when the last tab went and the tabbed pane was destroyed.
    virtual BOOL RemoveControlBar(CWnd* pane);
    virtual void ShowTab(CWnd* pane, BOOL show, BOOL delay, BOOL activate);
    virtual CWnd* FindBarById(UINT id) const;
    virtual CWnd* GetTabWnd(int index, BOOL unwrap = TRUE) const;
    virtual CWnd* GetFirstVisibleTabWnd(int& index) const;
    virtual void RestoreTabs(BOOL flag);
    // A layout read back: the panes saved as its tabs (by control id) leave
    // wherever they are and become its tabs again. FALSE when none came.
    BOOL TakeSavedTabs(const std::vector<UINT>& ids, CVaroDockManager* manager);
    virtual void SerializeTabWindow(CArchive& archive);
    virtual void SerializeTabIds(CArchive& archive);
    virtual void SetCaptionFromTab(BOOL fromTab) { captionFromTab = fromTab; }
    virtual BOOL GetCaptionFromTab() const { return captionFromTab; }
    virtual int GetTabbedBars(std::list<CVaroDockingControlBar*>& panes, CRuntimeClass* runtimeClass = nullptr) const;
    virtual void OnActiveTabChanged(int) {}
    std::vector<UINT> GetTabbedBarIds() const override;

    HICON GetBarIcon(BOOL big) const override;
    BOOL CanFloat() const override { return CVaroBaseControlBar::CanFloat(); }
    BOOL FloatBar(const RECT& rect, int method, BOOL show) override;
    void OnSizeChanged() override;
    SIZE GetMinSize() const override { return minSize; }
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    void ConvertToMDIDocument(BOOL activeOnly = TRUE) override;
    BOOL AttachToSite(CVaroBaseControlBar* target, const RECT* rect, int method) override;
    void StoreRecentDockInfo() override;
    CVaroAutoHideToolBar* SetAutoHideMode(BOOL mode, DWORD side, CVaroAutoHideToolBar* strip = nullptr,
                                          BOOL useTimer = TRUE) override;
    void Serialize(CArchive& archive) override;

    // Set: the object deletes itself once its window is gone.
    void SetAutoDestroy(BOOL destroyItself) { autoDestroy = destroyItself; }
    void RememberTabOrder();
    static void ReadTabIds(CArchive& archive, std::vector<UINT>& ids);
    const std::vector<UINT>& GetTabOrder() const { return tabOrder; }

    // How the tabs were when the layout was saved, kept until the panes are
    // back as tabs (RestoreTabs): each tab's pane by id, shown and
    // detachable, its label and colours, and the active tab.
    struct SavedTab
    {
        UINT id = 0;
        BOOL visible = TRUE;
        BOOL detachable = TRUE;
        std::string label;
        COLORREF textColor = (COLORREF)-1;
        COLORREF backColor = (COLORREF)-1;
    };
    std::vector<SavedTab> savedTabs;
    int savedActiveTab = -1;
    CVaroBaseTabWnd::Location savedLocation = CVaroBaseTabWnd::LocationBottom;
    // The tab window's saved form as it is now, and one read back kept for RestoreTabs.
    SavedTabWindow TabWindowRecord() const;
    void KeepSavedTabs(const SavedTabWindow& record);

    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWindow);
    void OnNcDestroy();
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);

protected:
    // Takes a docking tab pane out of the tab window with its caption back,
    // remembering that it was a tab here.
    void ReleaseTab(int index, CVaroDockingControlBar* pane);
    // Activates a tab when none is and shows the tabbed pane; FALSE (and
    // nothing shown) while every tab is hidden.
    BOOL ShowRemainingTabs();
    // Every detachable tab's pane knows a place of its own (docked or floating).
    BOOL HasRecentPlaces(BOOL docked) const;
    // The tabs of another tabbed pane move here, keeping their shown and
    // detachable states; the emptied tabbed pane closes once its callers are done.
    void MoveTabsFrom(CVaroBaseTabbedBar* other);
    // The saved tabs that came back take their saved places, in front of any tab the layout did not know.
    void RestoreTabOrder();

    std::vector<UINT> tabOrder;
    BOOL autoDestroy = FALSE;
    CVaroBaseTabWnd* tabWindow = nullptr;
    BOOL captionFromTab = TRUE;

    DECLARE_MESSAGE_MAP()
};
