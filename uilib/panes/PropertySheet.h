#pragma once
// The library's property sheet: a standard property sheet that can replace
// its tab row by another navigator (a navigation bar with one button per
// page, a tree of pages grouped in categories, a list of page names, or the
// library's own tab window), and can reserve a header band above every
// page, which a subclass paints.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/controls/TreeCtrl.h"
#include "classlib/dialogs/PropertySheet.h"
#include "classlib/gdi/ImageList.h"
#include "frames/VaroDlgImpl.h"
#include "panes/OutlookBar.h"
#include "panes/PropSheetCategory.h"
#include "panes/PropSheetList.h"
#include "panes/PropSheetPane.h"
#include "panes/PropSheetTab.h"

class CVaroPropertyPage;

enum SheetNavigation
{
    SheetNavigation_Tabs = 0,
    SheetNavigation_OutlookBar = 1,
    SheetNavigation_Tree = 2,
    SheetNavigation_OneNoteTabs = 3,
    SheetNavigation_List = 4,
};

// Child ids of the navigators.
enum : UINT
{
    VARO_ID_PROPSHEET_TREE = 101,
    VARO_ID_PROPSHEET_TAB = 102,
    VARO_ID_PROPSHEET_LIST = 103,
    VARO_ID_PROPSHEET_BAR = 0xE800,
};

class CVaroPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CVaroPropertySheet)
public:
    explicit CVaroPropertySheet(const char* caption = "", CWnd* parent = nullptr, UINT firstPage = 0);
    ~CVaroPropertySheet() override;

    // Set before the sheet window is made.
    void SetLook(SheetNavigation look, int navigatorWidth = 100);
    // One icon per page, in page order, from a bitmap strip of the given image width.
    BOOL SetIconsList(UINT bitmapId, int imageWidth, COLORREF transparent = RGB(255, 0, 255));
    void EnableAlphaIcons(BOOL alpha = TRUE) { alphaIcons = alpha; }
    void EnablePageHeader(int height) { headerHeight = height; }
    // A category of the tree look, owned by the sheet (below a parent category, or at the root).
    CVaroPropSheetCategory* AddTreeCategory(const std::string& name, int icon = -1, int expandedIcon = -1,
                                            CVaroPropSheetCategory* parent = nullptr);
    // Adds the page as the base class does; once the sheet shows, also to its navigator.
    void AddPage(CPropertyPage* page);
    void AddPageToTree(CVaroPropSheetCategory* category, CVaroPropertyPage* page, int icon = -1,
                       int selectedIcon = -1);

    virtual void SyncNavigatorToPage(CPropertyPage* page);
    virtual CWnd* CreateNavigator();
    virtual BOOL RemovePageFromTree(CPropertyPage* page);
    virtual void PaintPageHeader(HDC, int, RECT) {}

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    SheetNavigation GetLook() const { return look; }
    int GetHeaderHeight() const { return headerHeight; }
    int GetNavigatorWidth() const { return navigatorWidth; }
    CVaroOutlookBar& GetNavigationBar() { return navigationBar; }
    CVaroPropSheetPane& GetNavigationPane() { return navigationPane; }
    CTreeCtrl& GetTree() { return tree; }
    CVaroPropSheetList& GetList() { return list; }
    CVaroPropSheetTab& GetTab() { return tab; }
    int GetActiveButton() const { return activeButton; }
    HIMAGELIST GetIcons() const { return icons.GetSafeHandle(); }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSyncNavigator(WPARAM, LPARAM);
    void OnSysColorChange();

    // Adds the page at the index of the standard tab row to the navigator.
    void AddPageToNavigator(int index);
    HTREEITEM InsertCategory(CVaroPropSheetCategory* category);
    void PlaceNavigator(CWnd* navigator);
    void LineUpButtons(const RECT& client);
    void OnTreeSelectionChanged(HTREEITEM item);
    void OnTreeDisplayInfo(NMTVDISPINFOA* info);
    void ExpandTo(CVaroPropSheetCategory* category, UINT how);

    CVaroOutlookBar navigationBar;
    CVaroPropSheetPane navigationPane;
    CVaroPropSheetTab tab;
    CTreeCtrl tree;
    CVaroPropSheetList list;
    SheetNavigation look = SheetNavigation_Tabs;
    int navigatorWidth = 100;
    int activeButton = -1;
    CImageList icons;
    BOOL alphaIcons = FALSE;
    int headerHeight = 0;
    std::vector<std::unique_ptr<CVaroPropSheetCategory>> categories;
    BOOL inTreeSelection = FALSE;
    CVaroDlgImpl dialogHelper{*this};

    friend class CVaroPropSheetList;
    friend class CVaroPropSheetPane;
    friend class CVaroPropSheetTab;
    DECLARE_MESSAGE_MAP()
};
