#pragma once
// The window-independent half of every tab control of the library: the tabs
// with their windows, labels, images and colours, the active tab, tooltips,
// renaming a tab in place, reordering tabs by dragging, tearing off a tab
// that holds a docking pane, the messages that tell the parent and the frame
// about all of this, and the saved form of the tab list. Drawing and the
// geometry of the tab strip belong to the concrete tab control.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/Edit.h"
#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/ImageList.h"
#include "classlib/ole/OleDropTarget.h"
#include "classlib/windows/Wnd.h"

class CArchive;

// The tab window's text margin and image margin (also the overlap allowance
// of slanted tabs).
constexpr int tabTextMargin = 4;
constexpr int tabImageMargin = 4;

// Registered messages of tab windows (see the operations that send them).
UINT VaroChangingActiveTabMessage();
UINT VaroChangeActiveTabMessage();
UINT VaroMoveTabMessage();
UINT VaroRenameTabMessage();
UINT VaroGetTabToolTipMessage();

// One tab: owned by its tab window, deleted when the tab is removed.
class CVaroTabInfo : public CObject
{
    DECLARE_DYNAMIC(CVaroTabInfo)
public:
    CVaroTabInfo(const std::string& label, int iconIndex, CWnd* window, int id, BOOL detachable);
    ~CVaroTabInfo() override;

    std::string label;
    int iconIndex = -1;
    // A copy of the caller's icon, destroyed with the tab.
    HICON icon = nullptr;
    // Set by the layout; empty while the tab is not shown.
    RECT rect = {};
    BOOL visible = TRUE;
    // Shown while the tab is active; not owned.
    CWnd* window = nullptr;
    // The window scrolls through list-view messages.
    BOOL isListView = FALSE;
    // What icon and whole label need, set by the layout.
    int fullWidth = 0;
    // Stable id of the tab, also its tooltip tool id.
    int id = 0;
    COLORREF textColor = (COLORREF)-1;
    COLORREF backColor = (COLORREF)-1;
    BOOL labelHidden = FALSE;
    BOOL alwaysTooltip = FALSE;
    BOOL detachable = FALSE;
};

// The record a tab window fills before it asks its owner for a tooltip text.
struct CVaroTabToolTipInfo
{
    std::string text;
    class CVaroBaseTabWnd* tabWnd = nullptr;
    int tab = -1;
};

// Brings the tab under a drag to the front; hands toolbar buttons dragged
// while toolbars are customised to the tab window.
class CVaroTabDropTarget : public COleDropTarget
{
public:
    explicit CVaroTabDropTarget(class CVaroBaseTabWnd* owner) : owner(owner) {}

    DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave(CWnd* window) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

private:
    class CVaroBaseTabWnd* owner;
};

class CVaroBaseTabWnd : public CWnd
{
    DECLARE_DYNAMIC(CVaroBaseTabWnd)
public:
    enum Location
    {
        LocationBottom = 0,
        LocationTop = 1
    };
    // How a tab is torn off: the docking methods of a mouse drag and of a
    // double click (back to the recent place); 0 is a program's own call.
    enum DetachMethod
    {
        DetachByMouse = 1,
        DetachByDoubleClick = 2
    };
    // A tab's saved state, kept between loading and applying it.
    struct RestoredTab
    {
        std::string label;
        int visible = TRUE;
        int controlId = 0;
        int detachable = FALSE;
        int textColor = -1;
        int backColor = -1;
    };

    CVaroBaseTabWnd();
    ~CVaroBaseTabWnd() override;

    void Serialize(CArchive& archive) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    virtual BOOL IsPtInTabArea(CPoint point) const = 0;
    virtual void GetTabArea(RECT& topStrip, RECT& bottomStrip) const = 0;
    virtual BOOL SetImageList(HIMAGELIST images);
    virtual BOOL SetImageList(UINT bitmapId, int imageWidth = 15, COLORREF transparent = RGB(255, 0, 255));
    virtual void ClearImageList();
    virtual void SetTabsHeight();
    virtual int GetTabsHeight() const { return tabsHeight; }
    virtual void GetTabsRect(RECT& rect) const { rect = {}; }
    virtual void RecalcLayout() = 0;
    // Both answer the new tab's index, or -1 when the window was refused.
    virtual int AddTab(CWnd* window, UINT labelId, int image = -1, BOOL detachable = TRUE);
    virtual int AddTab(CWnd* window, const std::string& label, int image = -1, BOOL detachable = TRUE);
    virtual int InsertTab(CWnd* window, UINT labelId, int position, int image = -1, BOOL detachable = TRUE);
    virtual int InsertTab(CWnd* window, const std::string& label, int position, int image = -1,
                          BOOL detachable = TRUE);
    virtual BOOL RemoveTab(int index, BOOL recalc = TRUE);
    virtual void RemoveAllTabs();
    virtual BOOL DetachTab(int method, int index = -1, BOOL hide = FALSE);
    virtual int GetVisibleTabsNum() const;
    virtual BOOL ShowTab(int index, BOOL show = TRUE, BOOL recalc = TRUE, BOOL activate = FALSE);
    virtual int GetTabsNum() const { return static_cast<int>(tabs.size()); }
    virtual CWnd* GetTabWnd(int index) const;
    virtual CWnd* GetTabWndNoWrapper(int index) const;
    virtual BOOL GetTabRect(int index, RECT& rect) const;
    virtual BOOL GetTabLabel(int index, std::string& label) const;
    virtual BOOL SetTabLabel(int index, const std::string& label);
    virtual int GetTabIcon(int index) const;
    virtual BOOL SetTabIcon(int index, int image);
    virtual BOOL IsTabIconOnly(int index) const;
    virtual BOOL SetTabIconOnly(int index, BOOL iconOnly = TRUE, BOOL alwaysTooltip = FALSE);
    virtual BOOL SetTabHicon(int index, HICON icon);
    virtual HICON GetTabHicon(int index) const;
    virtual COLORREF GetTabBkColor(int index);
    virtual BOOL SetTabBkColor(int index, COLORREF color = (COLORREF)-1);
    virtual COLORREF GetTabTextColor(int index) const;
    virtual BOOL SetTabTextColor(int index, COLORREF color = (COLORREF)-1);
    virtual int GetTabFullWidth(int index) const;
    virtual BOOL IsTabDetachable(int index) const;
    virtual BOOL EnableTabDetach(int index, BOOL enable);
    virtual BOOL StartRenameTab(int index);
    virtual BOOL RenameTab();
    virtual BOOL OnRenameTab(int, const std::string&) { return TRUE; }
    virtual void EnableInPlaceEdit(BOOL enable) = 0;
    virtual void AdjustEditRect(RECT& rect) = 0;
    virtual int GetActiveTab() const { return activeTab; }
    virtual CWnd* GetActiveWnd() const;
    virtual BOOL SetActiveTab(int index) = 0;
    virtual int GetTabFromPoint(CPoint point) const;
    virtual int GetTabFromHwnd(HWND window) const;
    virtual int GetTabByID(int id) const;
    virtual BOOL EnsureVisible(int) { return FALSE; }
    virtual void SetActiveTabColor(COLORREF color);
    virtual void SetActiveTabTextColor(COLORREF color) { activeTabTextColor = color; }
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual SIZE GetImageSize() const { return imageSize; }
    virtual HIMAGELIST GetImageList() const;
    virtual BOOL HasImage(int index) const;
    virtual void SetTabBorderSize(int size, BOOL repaint = TRUE);
    virtual int GetTabBorderSize() const { return tabsHeight < 1 ? 0 : borderSize; }
    virtual CWnd* FindTargetWnd(CPoint point) = 0;
    virtual void ApplyRestoredTabInfo(BOOL useSavedOrder = TRUE);
    virtual CWnd* FindNextVisibleTab(int start, int& index) const;
    virtual CWnd* GetFirstVisibleTab(int& index) const { return FindNextVisibleTab(0, index); }
    virtual CWnd* GetLastVisibleTab(int& index) const;
    virtual void SwapTabs(int first, int second);
    virtual void MoveTab(int from, int to);
    virtual void GetMaxWindowSize(SIZE& size) const;
    virtual void OnChangeTabs() {}
    virtual void FireChangeActiveTab(int index);
    virtual BOOL FireChangingActiveTab(int index);
    virtual void SetLocation(Location newLocation);
    virtual BOOL IsTabVisible(int index) const;
    virtual BOOL IsFlatTab() const { return FALSE; }
    virtual BOOL IsNoteStyle() const { return FALSE; }
    virtual BOOL IsDocumentStyle() const { return FALSE; }
    virtual BOOL IsLeafStyle() const { return FALSE; }
    virtual BOOL IsFlatFrame() const { return FALSE; }
    virtual BOOL IsInPlaceEdit() const { return inPlaceEdit; }
    virtual int GetFirstVisibleTabNum() const { return -1; }
    virtual BOOL IsHideSingleTab() const { return hideSingleTab; }
    virtual void HideSingleTab(BOOL hide = TRUE);
    virtual BOOL HasColoredTabs();
    virtual BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
    virtual DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() {}
    virtual DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual void ReleaseTabs();
    virtual int ResolveTabIndex(int index) const { return index == -1 ? activeTab : index; }
    virtual CWnd* CreateWrapper(CWnd* window, const std::string& label, BOOL detachable);
    virtual void InitAutoColors();
    virtual BOOL IsActivateOnButtonUp() const { return activateOnButtonUp; }

    void EnableAutoColor(BOOL enable = TRUE);
    void EnableCustomToolTips(BOOL enable = TRUE);
    // Tab j becomes the tab that was at order[j]; FALSE unless one entry per tab.
    BOOL SetTabsOrder(const std::vector<int>& order);
    int GetTabID(int index) const;
    void ResetImageList();
    void RedrawTab(int index);
    void SetMDITabLook(BOOL look = TRUE, BOOL redraw = TRUE);

    Location GetLocation() const { return location; }
    BOOL IsAutoColor() const { return autoColor; }
    // The tab under the mouse, -1 when none.
    int GetHighlightedTab() const { return highlightedTab; }
    BOOL IsMDITabLook() const { return mdiTabLook; }
    // Options of the owner.
    void EnableTabSwap(BOOL enable) { tabSwap = enable; }
    void EnableActivateLastVisible(BOOL enable) { activateLastVisible = enable; }
    void SetActivateOnButtonUp(BOOL enable) { activateOnButtonUp = enable; }
    void EnableActivateOnRightButton(BOOL enable) { activateOnRightButton = enable; }
    void EnableHotTracking(BOOL enable) { hotTracking = enable; }
    void AutoDestroyWindows(BOOL destroy) { destroyTabWindows = destroy; }
    void AutoHideInactiveWindows(BOOL hide) { hideInactiveWindows = hide; }
    void SetDockingBarWrapperRTC(CRuntimeClass* wrapperClass) { this->wrapperClass = wrapperClass; }
    // Detachable plain windows are put into a docking wrapper pane.
    void EnableWrapping(BOOL enable) { wrapPlainWindows = enable; }
    void SetAutoColors(const std::vector<COLORREF>& colors);
    // The owner's automatic colours; empty while the built-in ones are used.
    std::vector<COLORREF> GetOwnAutoColors() const { return builtInColors ? std::vector<COLORREF>() : autoColors; }
    BOOL IsTabSwapEnabled() const { return tabSwap; }
    const std::vector<RestoredTab>& GetRestoredTabs() const { return restoredTabs; }

    // Read by the looks: the value the window was created with (0 to 7), and
    // owner choices of colours and label drawing.
    int styleValue = 0;
    BOOL noPrefix = FALSE;
    BOOL buttonColors = FALSE;
    BOOL dialogColors = FALSE;
    BOOL plainBackground = FALSE;
    BOOL colors2003 = FALSE;

    // Note and document tabs are slanted.
    BOOL IsSlantedTab() const { return IsNoteStyle() || IsDocumentStyle(); }

protected:
    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCancelMode();
    void OnSysColorChange();
    void OnWindowPosChanged(WINDOWPOS* position);
    BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);

    BOOL IsValidTab(int index) const { return index >= 0 && index < GetTabsNum(); }
    // Sends the message to the parent and, unless it answered non-zero or
    // is the frame itself, to the frame.
    LRESULT NotifyParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam);
    // The visible tab that takes over from the one at the index: the first
    // visible one at or after it, else the nearest before it; -1 when none.
    int ChooseTabAfterRemoval(int removed) const;
    void AddToolFor(const CVaroTabInfo& tab);
    void UpdateToolFor(const CVaroTabInfo& tab);
    // Ends dragging, hot tracking and renaming.
    void EndMouseTracking();
    // Whether the cursor has gone the system drag distance from the press.
    BOOL MovedPastDragDistance() const;
    void CloseRenameEdit();
    void ApplyTabLabelToTabbedBar(int index);

    std::vector<std::unique_ptr<CVaroTabInfo>> tabs;
    int activeTab = -1;
    int nextTabId = 1;

    CImageList images;
    HIMAGELIST borrowedImages = nullptr;
    SIZE imageSize = {0, 0};
    std::vector<std::pair<HICON, int>> iconImages;

    int tabsHeight = 0;
    int borderSize = 2;
    Location location = LocationBottom;
    // The strip the tabs lie in, set by the concrete layout.
    RECT tabsArea = {};
    int firstVisibleTab = 0;

    std::unique_ptr<CToolTipCtrl> toolTip;
    BOOL customToolTips = FALSE;

    COLORREF activeTabColor = (COLORREF)-1;
    COLORREF activeTabTextColor = (COLORREF)-1;
    BrushHandle activeTabBrush;
    BOOL autoColor = FALSE;
    BOOL builtInColors = TRUE;
    std::vector<COLORREF> autoColors;

    BOOL destroyTabWindows = FALSE;
    BOOL hideInactiveWindows = TRUE;
    BOOL hotTracking = FALSE;
    BOOL activateOnRightButton = FALSE;
    BOOL activateOnButtonUp = FALSE;
    BOOL tabSwap = TRUE;
    BOOL hideSingleTab = FALSE;
    BOOL inPlaceEdit = FALSE;
    BOOL activateLastVisible = FALSE;
    BOOL mdiTabLook = FALSE;

    int highlightedTab = -1;
    int pressedTab = -1;
    BOOL dragging = FALSE;
    POINT dragPressScreen = {};
    int dragPressOffset = 0;
    int dragStartTab = -1;
    // A double click whose second press is still held: released where it
    // was pressed it tears the tab off, moved on it is a drag like any other.
    BOOL detachOnRelease = FALSE;
    std::unique_ptr<CEdit> renameEdit;
    int renamedTab = -1;
    // Set while a click activates a tab, so the concrete control redraws
    // only the tabs; the second records that the window moved meanwhile.
    BOOL activatingByClick = FALSE;
    BOOL movedWhileActivating = FALSE;

    std::vector<RestoredTab> restoredTabs;
    int restoredActiveTab = -1;
    int restoredLocation = LocationBottom;

    CRuntimeClass* wrapperClass = nullptr;
    BOOL wrapPlainWindows = TRUE;

    std::unique_ptr<CVaroTabDropTarget> dropTarget;

    DECLARE_MESSAGE_MAP()
};
