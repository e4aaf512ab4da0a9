#include "customize/ToolbarCustomize.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/ToolBar.h"

namespace {

constexpr UINT toolbarListId = 100;
constexpr UINT resetId = 101;
constexpr UINT closeId = IDCANCEL;

const std::vector<UINT> noCommands;
constexpr int entryHeight = 16;

HWND MakeButton(HWND parent, const char* text, UINT id, int x, int y, HFONT font)
{
    HWND button = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, y, 80,
                                  24, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  AfxGetInstanceHandle(), nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

} // namespace

CVaroToolbarCustomize::CVaroToolbarCustomize(CFrameWnd* frameWindow, BOOL menus, UINT optionFlags)
    : frame(frameWindow), menusAsCategories(menus), options(optionFlags)
{
}

CVaroToolbarCustomize::~CVaroToolbarCustomize()
{
    if (open == this)
        open = nullptr;
}

BOOL CVaroToolbarCustomize::AddToolBar(const std::string& category, UINT resourceId)
{
    std::vector<UINT> commands;
    if (!CVaroToolBar::ReadResourceCommands(resourceId, commands))
        return FALSE;
    std::vector<UINT>& list = categories[category];
    for (UINT command : commands)
        if (command != 0)
            list.push_back(command);
    return TRUE;
}

const std::vector<UINT>& CVaroToolbarCustomize::GetCategoryCommands(const std::string& category) const
{
    const auto found = categories.find(category);
    return found == categories.end() ? noCommands : found->second;
}

BOOL CVaroToolbarCustomize::Create()
{
    // One window at a time.
    if (open || !frame || !frame->m_hWnd)
        return FALSE;
    RECT frameRect;
    frame->GetWindowRect(&frameRect);
    const LPCSTR windowClass = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW),
                                                   GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, windowClass, "Customize",
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, frameRect.left + 60, frameRect.top + 80, 300, 260,
                  frame->m_hWnd, nullptr))
        return FALSE;
    open = this;
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    toolbarList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                           LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                       {8, 8, 190, 220}, this, toolbarListId);
    toolbarList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font));
    resetButton = MakeButton(m_hWnd, "&Reset", resetId, 200, 8, font);
    closeButton = MakeButton(m_hWnd, "Close", closeId, 200, 40, font);
    FillToolbarList();
    CVaroToolBar::SetCustomizeMode(m_hWnd);
    return TRUE;
}

void CVaroToolbarCustomize::FillToolbarList()
{
    listed.clear();
    toolbarList.ResetContent();
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars()) {
        if (!bar->GetSafeHwnd() || !bar->IsShownInCustomizeList() || !bar->HasResourceToRestore() ||
            ::GetAncestor(bar->m_hWnd, GA_ROOTOWNER) != frame->m_hWnd)
            continue;
        char name[256] = {};
        ::GetWindowTextA(bar->m_hWnd, name, sizeof name);
        listed.push_back(bar);
        const int entry = toolbarList.AddString(name);
        toolbarList.SetItemData(entry, bar->IsWindowVisible());
    }
}

void CVaroToolbarCustomize::ShowToolBar(CVaroToolBar* bar, BOOL show)
{
    for (size_t index = 0; index < listed.size(); ++index)
        if (listed[index] == bar && toolbarList.m_hWnd) {
            toolbarList.SetItemData(static_cast<int>(index), show ? 1 : 0);
            RECT entry;
            if (toolbarList.GetItemRect(static_cast<int>(index), &entry) != LB_ERR)
                toolbarList.InvalidateRect(&entry);
        }
}

BOOL CVaroToolbarCustomize::IsToolbarChecked(int index) const
{
    if (index < 0 || index >= static_cast<int>(listed.size()) || !toolbarList.m_hWnd)
        return FALSE;
    return toolbarList.GetItemData(index) == 1;
}

void CVaroToolbarCustomize::DrawToolbarEntry(const DRAWITEMSTRUCT& item) const
{
    if (static_cast<int>(item.itemID) < 0)
        return;
    const BOOL selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int side = item.rcItem.bottom - item.rcItem.top - 2;
    RECT box = {item.rcItem.left + 1, item.rcItem.top + 1, item.rcItem.left + 1 + side, item.rcItem.top + 1 + side};
    DrawFrameControl(item.hDC, &box, DFC_BUTTON,
                     DFCS_BUTTONCHECK | DFCS_FLAT | (item.itemData == 1 ? DFCS_CHECKED : 0));
    char name[256] = {};
    ::SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(name));
    RECT text = item.rcItem;
    text.left = box.right + 4;
    SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(item.hDC, name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

BOOL CVaroToolbarCustomize::ResetToolbar(int index)
{
    if (index < 0 || index >= static_cast<int>(listed.size()))
        return FALSE;
    CVaroToolBar* bar = listed[static_cast<size_t>(index)];
    return bar->GetSafeHwnd() ? bar->RestoreOriginalState() : FALSE;
}

BOOL CVaroToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case resetId:
        ResetToolbar(toolbarList.GetCurSel());
        return TRUE;
    case closeId:
        DestroyWindow();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

LRESULT CVaroToolbarCustomize::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        DestroyWindow();
        return 0;
    }
    if (message == WM_MEASUREITEM && wParam == toolbarListId) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = entryHeight;
        return TRUE;
    }
    if (message == WM_DRAWITEM && wParam == toolbarListId) {
        DrawToolbarEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_DESTROY) {
        CVaroToolBar::SetCustomizeMode(nullptr);
        open = nullptr;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVaroToolbarCustomize::PostNcDestroy()
{
    delete this;
}
