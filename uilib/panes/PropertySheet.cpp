#include "panes/PropertySheet.h"

#include <algorithm>
#include <cstring>

#include "classlib/app/WinThread.h"
#include "classlib/controls/TabCtrl.h"
#include "classlib/windows/WindowMessageMap.h"
#include "panes/OutlookWnd.h"
#include "panes/PropertyPage.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNAMIC(CVaroPropertySheet, CPropertySheet)

namespace {

// Posted by the sheet to itself: the navigation pane and the list follow the active page.
constexpr UINT syncNavigatorMessage = 2025;
constexpr DWORD barStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_LEFT;
constexpr DWORD paneStyle = 0x50402808;
constexpr DWORD listStyle = 0x50000151;
// Space kept around the sheet's buttons.
constexpr int buttonMargin = 5;



} // namespace

BEGIN_MESSAGE_MAP(CVaroPropertySheet, CPropertySheet)
    ON_MESSAGE(syncNavigatorMessage, OnSyncNavigator)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CVaroPropertySheet::CVaroPropertySheet(const char* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage)
{
}

CVaroPropertySheet::~CVaroPropertySheet() = default;

void CVaroPropertySheet::SetLook(SheetNavigation newLook, int width)
{
    look = newLook;
    navigatorWidth = width;
}

BOOL CVaroPropertySheet::SetIconsList(UINT bitmapId, int imageWidth, COLORREF transparent)
{
    icons.DeleteImageList();
    return icons.Create(bitmapId, imageWidth, 0, transparent);
}

CVaroPropSheetCategory* CVaroPropertySheet::AddTreeCategory(const std::string& name, int icon, int expandedIcon,
                                                            CVaroPropSheetCategory* parent)
{
    auto* category = new CVaroPropSheetCategory(name, icon, expandedIcon, parent);
    if (!parent)
        categories.emplace_back(category);
    if (tree.m_hWnd)
        InsertCategory(category);
    return category;
}

void CVaroPropertySheet::AddPageToTree(CVaroPropSheetCategory* category, CVaroPropertyPage* page, int icon,
                                       int selectedIcon)
{
    page->category = category;
    page->icon = icon;
    page->selectedIcon = selectedIcon;
    if (category)
        category->pages.push_back(page);
    AddPage(page);
}

void CVaroPropertySheet::AddPage(CPropertyPage* page)
{
    CPropertySheet::AddPage(page);
    if (m_hWnd && look != SheetNavigation_Tabs)
        AddPageToNavigator(GetPageCount() - 1);
}

// --- Navigators ------------------------------------------------------------------

CWnd* CVaroPropertySheet::CreateNavigator()
{
    const CRect start(0, 0, 100, 100);
    switch (look) {
    case SheetNavigation_OutlookBar: {
        if (!navigationBar.Create("", this, start, VARO_ID_PROPSHEET_BAR, barStyle, 0))
            return nullptr;
        if (CVaroOutlookWnd* navigation = navigationBar.GetNavigationWindow())
            navigation->HideSingleTab(TRUE);
        if (!navigationPane.Create(&navigationBar, paneStyle, 1, 0))
            return nullptr;
        navigationBar.AddPage(&navigationPane, "", -1, FALSE);
        navigationPane.SetTextLabels(TRUE);
        navigationPane.sheet = this;
        navigationPane.SetOwner(this);
        for (int i = 0; i < GetPageCount(); ++i)
            AddPageToNavigator(i);
        return &navigationBar;
    }
    case SheetNavigation_Tree: {
        if (!tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                         start, this, VARO_ID_PROPSHEET_TREE))
            return nullptr;
        tree.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        if (icons.GetSafeHandle()) {
            tree.SetImageList(&icons, TVSIL_NORMAL);
            tree.SetImageList(&icons, TVSIL_STATE);
        }
        for (const auto& category : categories)
            InsertCategory(category.get());
        for (int i = 0; i < GetPageCount(); ++i)
            AddPageToNavigator(i);
        return &tree;
    }
    case SheetNavigation_List: {
        if (!list.CreateEx(WS_EX_CLIENTEDGE, "LISTBOX", "", listStyle, start, this, VARO_ID_PROPSHEET_LIST))
            return nullptr;
        list.sheet = this;
        for (int i = 0; i < GetPageCount(); ++i)
            AddPageToNavigator(i);
        return &list;
    }
    case SheetNavigation_OneNoteTabs: {
        const int active = GetActiveIndex();
        if (!tab.Create(CVaroTabWnd::STYLE_3D_ONENOTE, start, this, VARO_ID_PROPSHEET_TAB,
                        CVaroBaseTabWnd::LocationTop, FALSE))
            return nullptr;
        tab.sheet = this;
        if (icons.GetSafeHandle())
            tab.SetImageList(icons.GetSafeHandle());
        for (int i = 0; i < GetPageCount(); ++i)
            AddPageToNavigator(i);
        tab.SetActiveTab(active);
        return &tab;
    }
    default:
        return nullptr;
    }
}

HTREEITEM CVaroPropertySheet::InsertCategory(CVaroPropSheetCategory* category)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = category->parent && category->parent->item ? category->parent->item : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(category->name.c_str());
    insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
    insert.item.lParam = reinterpret_cast<LPARAM>(category);
    category->item = tree.InsertItem(&insert);
    for (CVaroPropSheetCategory* sub : category->subCategories)
        InsertCategory(sub);
    return category->item;
}

void CVaroPropertySheet::AddPageToNavigator(int index)
{
    char caption[256] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption - 1;
    if (CTabCtrl* tabs = GetTabControl())
        ::SendMessageA(tabs->m_hWnd, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    auto* page = dynamic_cast<CVaroPropertyPage*>(GetPage(index));
    switch (look) {
    case SheetNavigation_OutlookBar: {
        HICON icon = icons.GetSafeHandle() ? ImageList_ExtractIcon(nullptr, icons.GetSafeHandle(), index) : nullptr;
        if (icon) {
            navigationPane.AddButton(icon, caption, 0, -1, alphaIcons);
            DestroyIcon(icon);
        } else {
            navigationPane.AddButton(-1, caption, 0);
        }
        break;
    }
    case SheetNavigation_Tree:
        if (!page)
            break;
        {
            TVINSERTSTRUCTA insert = {};
            insert.hParent = page->category && page->category->item ? page->category->item : TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
            insert.item.pszText = caption;
            insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
            insert.item.lParam = reinterpret_cast<LPARAM>(page);
            page->treeItem = tree.InsertItem(&insert);
        }
        break;
    case SheetNavigation_List:
        if (page) {
            const int row = list.AddString(caption);
            list.SetItemDataPtr(row, page);
        }
        break;
    case SheetNavigation_OneNoteTabs:
        if (page)
            tab.AddTab(page, caption, icons.GetSafeHandle() ? index : -1, FALSE);
        break;
    default:
        break;
    }
}

// --- Placement -------------------------------------------------------------------

BOOL CVaroPropertySheet::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CWnd* navigator = CreateNavigator();
    CTabCtrl* tabs = GetTabControl();
    if (!navigator || !tabs)
        return result;
    tabs->ModifyStyle(WS_TABSTOP, 0);
    if (look == SheetNavigation_OneNoteTabs) {
        RECT rect;
        tabs->GetWindowRect(&rect);
        ScreenToClient(&rect);
        InflateRect(&rect, 2, 0);
        tab.SetWindowPos(nullptr, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SWP_NOZORDER | SWP_NOACTIVATE);
        tabs->ShowWindow(SW_HIDE);
        if (GetPageCount() > 0)
            tab.SetActiveTab(GetActiveIndex());
        return result;
    }
    PlaceNavigator(navigator);
    return result;
}

void CVaroPropertySheet::PlaceNavigator(CWnd* navigator)
{
    CTabCtrl* tabs = GetTabControl();
    RECT firstTab = {};
    ::SendMessageA(tabs->m_hWnd, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstTab));
    tabs->MapWindowPoints(this, reinterpret_cast<POINT*>(&firstTab), 2);
    const int h = RectHeight(firstTab);
    RECT client;
    GetClientRect(&client);
    RECT window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, RectWidth(window) + navigatorWidth, RectHeight(window) + headerHeight - h + 10,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(&client);
    tabs->SetWindowPos(nullptr, navigatorWidth, -(h + 5), client.right, client.bottom - 10,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    RECT tabRect;
    tabs->GetWindowRect(&tabRect);
    ScreenToClient(&tabRect);
    RECT place = {client.left, client.top, client.left + navigatorWidth, tabRect.bottom};
    InflateRect(&place, -1, -1);
    if (look == SheetNavigation_List)
        place.bottom -= 1;
    navigator->SetWindowPos(nullptr, place.left, place.top, RectWidth(place), RectHeight(place), SWP_NOZORDER | SWP_NOACTIVATE);
    SetActivePage(GetActiveIndex());
    LineUpButtons(client);
}

void CVaroPropertySheet::LineUpButtons(const RECT& client)
{
    std::vector<UINT> ids = {IDOK, IDCANCEL};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        ids.push_back(0x3021);
    if (m_psh.dwFlags & PSH_HASHELP)
        ids.push_back(IDHELP);
    std::vector<HWND> present;
    for (UINT id : ids)
        if (HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id)))
            present.push_back(button);
    if (present.empty())
        return;
    for (HWND button : present) {
        RECT rect;
        ::GetWindowRect(button, &rect);
        ScreenToClient(&rect);
        ::SetWindowPos(button, nullptr, rect.left, client.bottom - buttonMargin - RectHeight(rect), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT last;
    ::GetWindowRect(present.back(), &last);
    ScreenToClient(&last);
    const int shift = client.right - buttonMargin - last.right;
    for (HWND button : present) {
        RECT rect;
        ::GetWindowRect(button, &rect);
        ScreenToClient(&rect);
        ::SetWindowPos(button, nullptr, rect.left + shift, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// --- Following the active page ----------------------------------------------------

void CVaroPropertySheet::SyncNavigatorToPage(CPropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (navigationPane.m_hWnd) {
        if (activeButton >= 0)
            navigationPane.SetButtonStyle(activeButton, 0);
        activeButton = index;
        PostMessage(syncNavigatorMessage);
    }
    if (tree.m_hWnd) {
        if (auto* varoPage = dynamic_cast<CVaroPropertyPage*>(page); varoPage && varoPage->treeItem) {
            if (!inTreeSelection)
                ::SendMessageA(tree.m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(varoPage->treeItem));
            ::SendMessageA(tree.m_hWnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(varoPage->treeItem));
        }
    }
    if (list.m_hWnd) {
        int row = -1;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItemDataPtr(i) == page)
                row = i;
        list.SetCurSel(row);
        PostMessage(syncNavigatorMessage);
    }
    if (tab.m_hWnd && index >= 0 && index < tab.GetTabsNum()) {
        tab.SetActiveTab(index);
        tab.EnsureVisible(index);
    }
}

LRESULT CVaroPropertySheet::OnSyncNavigator(WPARAM, LPARAM)
{
    if (activeButton >= 0 && navigationPane.m_hWnd) {
        navigationPane.SetButtonStyle(activeButton, VARO_TBBS_CHECKED);
        RECT client, button;
        navigationPane.GetClientRect(&client);
        navigationPane.GetItemRect(activeButton, button);
        if (RectHeight(button) < RectHeight(client)) {
            for (;;) {
                navigationPane.GetItemRect(activeButton, button);
                const int before = navigationPane.GetScrollOffset();
                if (button.top < client.top)
                    navigationPane.ScrollUp();
                else if (button.bottom > client.bottom)
                    navigationPane.ScrollDown();
                if (navigationPane.GetScrollOffset() == before)
                    break;
            }
        }
        navigationPane.Invalidate();
    }
    if (list.m_hWnd)
        list.RedrawWindow();
    return 0;
}

BOOL CVaroPropertySheet::RemovePageFromTree(CPropertyPage* page)
{
    auto* varoPage = dynamic_cast<CVaroPropertyPage*>(page);
    if (!varoPage)
        return FALSE;
    const BOOL deleted = varoPage->treeItem && tree.m_hWnd ? tree.DeleteItem(varoPage->treeItem) : FALSE;
    varoPage->treeItem = nullptr;
    if (CVaroPropSheetCategory* category = varoPage->category) {
        auto& pages = category->pages;
        const auto found = std::find(pages.begin(), pages.end(), varoPage);
        if (found != pages.end()) {
            pages.erase(found);
            return TRUE;
        }
    }
    return deleted;
}

// --- The tree --------------------------------------------------------------------

void CVaroPropertySheet::OnTreeDisplayInfo(NMTVDISPINFOA* info)
{
    auto* object = reinterpret_cast<CObject*>(info->item.lParam);
    int image = -1;
    if (auto* page = dynamic_cast<CVaroPropertyPage*>(object)) {
        image = page == GetActivePage() ? page->selectedIcon : page->icon;
    } else if (auto* category = dynamic_cast<CVaroPropSheetCategory*>(object)) {
        const BOOL expanded = (tree.GetItemState(category->item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        image = expanded ? category->expandedIcon : category->icon;
    }
    info->item.iImage = info->item.iSelectedImage = image;
}

void CVaroPropertySheet::ExpandTo(CVaroPropSheetCategory* category, UINT how)
{
    for (; category; category = category->parent)
        if (category->item)
            ::SendMessageA(tree.m_hWnd, TVM_EXPAND, how, reinterpret_cast<LPARAM>(category->item));
}

void CVaroPropertySheet::OnTreeSelectionChanged(HTREEITEM item)
{
    if (!item)
        return;
    auto* active = dynamic_cast<CVaroPropertyPage*>(GetActivePage());
    CVaroPropSheetCategory* before = active ? active->category : nullptr;
    inTreeSelection = TRUE;
    auto* object = reinterpret_cast<CObject*>(tree.GetItemData(item));
    CVaroPropertyPage* target = nullptr;
    if (auto* page = dynamic_cast<CVaroPropertyPage*>(object)) {
        target = page;
    } else if (auto* category = dynamic_cast<CVaroPropSheetCategory*>(object)) {
        if (category->lastSelected) {
            HTREEITEM next = category->lastSelected;
            for (;;) {
                auto* below = reinterpret_cast<CObject*>(tree.GetItemData(next));
                if (auto* page = dynamic_cast<CVaroPropertyPage*>(below)) {
                    target = page;
                    break;
                }
                auto* sub = dynamic_cast<CVaroPropSheetCategory*>(below);
                if (!sub || !sub->lastSelected)
                    break;
                next = sub->lastSelected;
            }
        } else {
            while (!category->subCategories.empty())
                category = category->subCategories.front();
            if (!category->pages.empty())
                target = category->pages.front();
        }
    }
    if (target && target != active) {
        if (!SetActivePage(target)) {
            if (active && active->treeItem)
                ::SendMessageA(tree.m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(active->treeItem));
            inTreeSelection = FALSE;
            return;
        }
        HTREEITEM leading = target->treeItem;
        for (CVaroPropSheetCategory* category = target->category; category; category = category->parent) {
            category->lastSelected = leading;
            leading = category->item;
        }
        if (active && active->treeItem) {
            // The message takes the item in the rectangle it fills.
            RECT rect{};
            std::memcpy(&rect, &active->treeItem, sizeof(HTREEITEM));
            if (::SendMessageA(tree.m_hWnd, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect)))
                tree.InvalidateRect(&rect);
        }
    }
    auto* now = dynamic_cast<CVaroPropertyPage*>(GetActivePage());
    CVaroPropSheetCategory* after = now ? now->category : nullptr;
    if (after != before) {
        ExpandTo(before, TVE_COLLAPSE);
        ExpandTo(after, TVE_EXPAND);
    }
    inTreeSelection = FALSE;
}

BOOL CVaroPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (tree.m_hWnd && header->hwndFrom == tree.m_hWnd) {
        if (header->code == TVN_GETDISPINFOA) {
            OnTreeDisplayInfo(reinterpret_cast<NMTVDISPINFOA*>(lParam));
            return TRUE;
        }
        if (header->code == TVN_SELCHANGEDA) {
            OnTreeSelectionChanged(reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.hItem);
            return TRUE;
        }
    }
    return CPropertySheet::OnNotify(wParam, lParam, result);
}

BOOL CVaroPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (list.m_hWnd && reinterpret_cast<HWND>(lParam) == list.m_hWnd) {
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            const int row = list.GetCurSel();
            // A page that refuses to be left keeps its row selected.
            if (row >= 0 && !SetActivePage(static_cast<CPropertyPage*>(list.GetItemDataPtr(row))))
                SyncNavigatorToPage(GetActivePage());
            list.RedrawWindow();
        }
        return TRUE;
    }
    if (dialogHelper.OnCommand(wParam))
        return TRUE;
    return CPropertySheet::OnCommand(wParam, lParam);
}

BOOL CVaroPropertySheet::PreTranslateMessage(MSG* msg)
{
    return dialogHelper.PreTranslateMessage(msg) || CPropertySheet::PreTranslateMessage(msg);
}

void CVaroPropertySheet::OnSysColorChange()
{
    Default();
    if (AfxGetMainWnd() == this)
        uiGlobals.UpdateSysColors();
}
