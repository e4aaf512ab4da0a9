#include "commandbars/PopupMenuBar.h"
#include "classlib/gdi/Menu.h"

#include <algorithm>
#include <cctype>

#include "classlib/docview/FrameWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/MenuBar.h"
#include "commandbars/MenuHash.h"
#include "commandbars/MenuSound.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/TearOffManager.h"
#include "frames/FrameImpl.h"
#include "frames/VaroRegistry.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroPopupMenuBar, CVaroToolBar)

BEGIN_MESSAGE_MAP(CVaroPopupMenuBar, CVaroToolBar)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR openTimer = 1;
constexpr UINT_PTR closeTimer = 2;
constexpr int separatorHeight = 8;
BOOL IsRealCommand(UINT id)
{
    return id != 0 && id != static_cast<UINT>(-1);
}

BOOL CursorIn(const CWnd* window, const RECT& rect)
{
    POINT cursor;
    GetCursorPos(&cursor);
    window->ScreenToClient(&cursor);
    return PtInRect(&rect, cursor);
}

// Personalised menus leave out the commands a user rarely picks.
BOOL IsShownInMenu(UINT id, BOOL showAll, BOOL trackMode)
{
    return trackMode || showAll || CVaroMenuBar::showAllCommands || !CVaroMenuBar::recentlyUsedMenus ||
           !CVaroToolBar::usageCount.HasEnoughInformation() || !CVaroToolBar::IsCommandRarelyUsed(id);
}

} // namespace

CVaroPopupMenuBar::CVaroPopupMenuBar()
{
    menuMode = TRUE;
}

int CVaroPopupMenuBar::GetMenuShowDelay()
{
    if (menuShowDelay >= 0)
        return menuShowDelay;
    menuShowDelay = 500;
    CVaroRegistry registry(TRUE);
    std::string value;
    if (registry.Open("Control Panel\\Desktop") && registry.Read("MenuShowDelay", value)) {
        const unsigned long delay = static_cast<unsigned long>(atol(value.c_str()));
        menuShowDelay = static_cast<int>(std::min<unsigned long>(delay, 5000));
    }
    return menuShowDelay;
}

CVaroPopupMenu* CVaroPopupMenuBar::GetPopupMenu() const
{
    return m_hWnd ? dynamic_cast<CVaroPopupMenu*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

SIZE CVaroPopupMenuBar::ItemImageSize() const
{
    SIZE size = GetMenuImageSize();
    size.cx += 2;
    size.cy = std::max<int>(size.cy + 2, uiGlobals.textHeight);
    return size;
}

BOOL CVaroPopupMenuBar::ImportFromMenu(HMENU menu, BOOL showAll)
{
    RemoveAllButtons();
    allShown = TRUE;
    hiddenMnemonics.clear();
    if (!menu || !IsMenu(menu))
        return FALSE;
    CVaroPopupMenu* popup = GetPopupMenu();
    CWnd* target = popup && popup->messageWindow ? popup->messageWindow : VaroGetParentFrame(this);
    if (target && target->m_hWnd)
        target->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), LOWORD(firstVisibleRow));

    const int count = GetMenuItemCount(menu);
    BOOL previousSeparator = TRUE;
    for (int position = 0; position < count; ++position) {
        std::string text = MenuItemString(menu, position, MF_BYPOSITION);
        MENUITEMINFOA info = {sizeof info};
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STATE;
        if (!GetMenuItemInfoA(menu, position, TRUE, &info))
            continue;
        if ((info.fType & MFT_SEPARATOR) && !info.hSubMenu) {
            if (!previousSeparator && position != count - 1)
                InsertSeparator(-1);
            previousSeparator = TRUE;
            continue;
        }
        const UINT id = info.hSubMenu ? static_cast<UINT>(-1) : info.wID;
        const UINT tearOffId =
            info.hSubMenu && GetTearOffManager() ? CVaroTearOffManager::ExtractTearOffId(text) : 0;
        if (!paletteMode && !IsShownInMenu(id, showAll, trackMode)) {
            allShown = FALSE;
            if (const size_t amp = text.find('&'); amp + 1 < text.size())
                hiddenMnemonics[static_cast<char>(toupper(static_cast<unsigned char>(text[amp + 1])))] = id;
            continue;
        }
        auto item = std::make_unique<CVaroToolbarMenuButton>(id, info.hSubMenu, -1, text.c_str());
        item->SetTearOffId(tearOffId);
        if (info.fState & MFS_DISABLED)
            item->style |= VARO_TBBS_DISABLED;
        if (info.fState & MFS_CHECKED)
            item->style |= VARO_TBBS_CHECKED;
        if (info.fType & MFT_MENUBREAK)
            item->style |= VARO_TBBS_BREAK;
        if (info.fType & MFT_RADIOCHECK)
            item->SetRadio();
        std::unique_ptr<CVaroToolbarButton> inserted = std::move(item);
        InsertButton(inserted);
        previousSeparator = FALSE;
    }
    defaultItemId = GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
    RebuildMnemonics();
    return TRUE;
}

BOOL CVaroPopupMenuBar::RestoreFromMenuHash(HMENU menu)
{
    if (!menu || !GetMenuHash().LoadMenuBar(menu, this))
        return FALSE;
    allShown = TRUE;
    hiddenMnemonics.clear();
    defaultItemId = GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
    RebuildMnemonics();
    return TRUE;
}

HMENU CVaroPopupMenuBar::ExportToMenu() const
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return nullptr;
    for (const auto& button : buttons) {
        const auto* item = dynamic_cast<const CVaroToolbarMenuButton*>(button.get());
        if (button->IsSeparator()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item && item->IsSubMenu()) {
            HMENU subMenu = item->BuildMenu();
            std::string text = item->text;
            if (GetTearOffManager() && item->tearOffId != 0)
                CVaroTearOffManager::SetTearOffId(item->tearOffId, text);
            if (subMenu && !AppendMenuA(menu, MF_POPUP | (item->style & VARO_TBBS_BREAK ? MF_MENUBREAK : 0),
                                        reinterpret_cast<UINT_PTR>(subMenu), text.c_str()))
                DestroyMenu(subMenu);
        } else if (item) {
            AppendMenuA(menu, MF_STRING, item->id, item->text.c_str());
        }
    }
    if (defaultItemId)
        SetMenuDefaultItem(menu, defaultItemId, FALSE);
    return menu;
}

SIZE CVaroPopupMenuBar::CalcSize(BOOL vertical)
{
    if (paletteMode)
        return CVaroToolBar::CalcSize(vertical);
    if (buttons.empty())
        return {50, 20};
    HDC screen = ::GetDC(nullptr);
    SIZE result;
    {
        SelectedObject font(screen, uiGlobals.fontRegular.Get());
        columnRights.clear();
        const SIZE imageSize = ItemImageSize();
        int previousRight = 0, width = 0, height = 0, tallest = 0;
        BOOL columnHasItems = FALSE;
        for (auto& button : buttons) {
            if ((button->style & VARO_TBBS_BREAK) && columnHasItems && !IsCustomizeMode()) {
                previousRight += width + 1;
                columnRights.push_back(previousRight);
                width = height = 0;
            }
            SIZE size;
            if (button->IsSeparator()) {
                size = {0, separatorHeight};
            } else {
                SelectedObject bold(screen, IsRealCommand(button->id) && button->id == defaultItemId
                                                ? uiGlobals.fontBold.Get()
                                                : nullptr);
                size = button->CalculateSize(screen, imageSize, TRUE);
                const size_t tab = button->text.find('\t');
                if (tab != std::string::npos && tab > 0)
                    size.cx += 10;
                button->wholeText = maxWidth <= 0 || size.cx <= maxWidth - 2;
            }
            width = std::max<int>(width, size.cx);
            height += size.cy;
            tallest = std::max(tallest, height);
            columnHasItems = TRUE;
        }
        int total = previousRight + width + 2;
        if (maxWidth > 0)
            total = std::min(total, maxWidth);
        if (minWidth > 0)
            total = std::max(total, minWidth);
        columnRights.push_back(total);
        result = {total, tallest + 2};
    }
    ::ReleaseDC(nullptr, screen);
    return result;
}

void CVaroPopupMenuBar::AdjustLocations()
{
    if (paletteMode) {
        CVaroToolBar::AdjustLocations();
        return;
    }
    if (!m_hWnd || buttons.empty())
        return;
    RECT client;
    GetClientRect(&client);
    const int rowHeight = GetRowHeight();
    const int top = client.top - rowHeight * firstVisibleRow + 1;
    int y = top, x = client.left;
    size_t column = 0;
    int columnRight = columnRights.empty() || IsCustomizeMode() ? client.right : columnRights[0];
    const int leftIndent = GetMenuImageSize().cx / 2 + 3;
    const int rightIndent = uiGlobals.textWidth;
    HDC screen = ::GetDC(nullptr);
    {
        SelectedObject font(screen, uiGlobals.fontRegular.Get());
        const SIZE imageSize = ItemImageSize();
        BOOL columnHasItems = FALSE;
        for (auto& button : buttons) {
            if ((button->style & VARO_TBBS_BREAK) && columnHasItems && !IsCustomizeMode()) {
                x = columnRight + 1;
                y = top;
                columnRight = ++column < columnRights.size() ? columnRights[column] : client.right;
            }
            RECT place;
            if (button->IsSeparator())
                place = {x + leftIndent, y, columnRight - rightIndent, y + separatorHeight};
            else
                place = {x, y, columnRight, y + button->CalculateSize(screen, imageSize, TRUE).cy};
            if (!EqualRect(&place, &button->rect)) {
                button->rect = place;
                button->OnMove();
            }
            button->hidden = FALSE;
            y = place.bottom;
            columnHasItems = TRUE;
        }
    }
    ::ReleaseDC(nullptr, screen);
    // The frame may have added items as the popup showed (entries it knows
    // only then): their letters choose them like the menu's own.
    RebuildMnemonics();
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (HitTest(cursor) >= 0)
        acceptMouseUp = FALSE;
    Invalidate(TRUE);
}

void CVaroPopupMenuBar::AdjustLayout()
{
    AdjustLocations();
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Items dropped in or dragged out while customising change the menu's size.
    if (CVaroPopupMenu* popup = IsCustomizeMode() ? GetPopupMenu() : nullptr)
        popup->RecalcLayout();
}

void CVaroPopupMenuBar::DrawSeparator(HDC dc, RECT rect, BOOL)
{
    GetVisualManager()->OnDrawSeparator(dc, this, rect, FALSE);
}

void CVaroPopupMenuBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    if (!trackMode && IsWindowVisible())
        CVaroToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

void CVaroPopupMenuBar::SetScrollOffset(int row)
{
    if (row == firstVisibleRow)
        return;
    firstVisibleRow = row;
    AdjustLocations();
}

INT_PTR CVaroPopupMenuBar::OnToolHitTest(CPoint point, tagTOOLINFOA*) const
{
    const int index = HitTest(point);
    return index >= 0 && dynamic_cast<CVaroShowAllButton*>(buttons[index].get()) ? 0 : -1;
}

void CVaroPopupMenuBar::StartPopupMenuTimer(CVaroToolbarMenuButton* item, int factor)
{
    KillTimer(openTimer);
    pendingOpen = item;
    if (!item)
        return;
    if (item == pendingClose) {
        RestoreDelayedSubMenu();
        pendingOpen = nullptr;
        return;
    }
    SetTimer(openTimer, static_cast<UINT>(factor * GetMenuShowDelay()));
}

void CVaroPopupMenuBar::CloseDelayedSubMenu()
{
    if (!pendingClose)
        return;
    KillTimer(closeTimer);
    CVaroToolbarMenuButton* closing = pendingClose;
    pendingClose = nullptr;
    closing->OnCancelMode();
}

void CVaroPopupMenuBar::RestoreDelayedSubMenu()
{
    if (!pendingClose)
        return;
    CVaroToolbarMenuButton* kept = pendingClose;
    pendingClose = nullptr;
    KillTimer(closeTimer);
    kept->holdHighlight = FALSE;
    const int old = hotIndex;
    hotIndex = ButtonToIndex(kept);
    InvalidateButton(old);
    InvalidateButton(hotIndex);
}

void CVaroPopupMenuBar::OnTimer(UINT_PTR id)
{
    KillTimer(id);
    if (id == openTimer) {
        if (pendingClose && CursorIn(this, pendingClose->rect))
            return;
        CloseDelayedSubMenu();
        CVaroToolbarMenuButton* opening = pendingOpen;
        pendingOpen = nullptr;
        if (opening && GetButton(hotIndex) == opening && !opening->popupMenu)
            opening->OpenPopupMenu(this);
    } else if (id == closeTimer) {
        if (!pendingClose || CursorIn(this, pendingClose->rect))
            return;
        CloseDelayedSubMenu();
        if (CVaroPopupMenu* popup = GetPopupMenu())
            CVaroPopupMenu::ActivatePopupMenu(popup->FrameSite(), popup);
    }
}

int CVaroPopupMenuBar::SetHotButton(int index)
{
    CVaroToolbarButton* previous = GetButton(hotIndex);
    if (index == -1 && previous && CursorIn(this, previous->rect))
        return hotIndex;
    CVaroToolbarButton* wanted = GetButton(index);
    int openIndex = -1;
    CVaroToolbarMenuButton* open = GetDroppedDownMenuButton(openIndex);
    if (open && open != wanted && open != pendingClose) {
        const MSG* current = CWnd::GetCurrentMessage();
        if (IsCustomizeMode() || (current && current->message == WM_KEYDOWN)) {
            KillTimer(closeTimer);
            open->OnCancelMode();
            if (CVaroPopupMenu* popup = GetPopupMenu())
                CVaroPopupMenu::ActivatePopupMenu(popup->FrameSite(), popup);
        } else {
            pendingClose = open;
            open->holdHighlight = TRUE;
            SetTimer(closeTimer, static_cast<UINT>(std::max(GetMenuShowDelay() - 1, 1)));
            InvalidateButton(openIndex);
        }
    }
    auto* menuItem = dynamic_cast<CVaroToolbarMenuButton*>(wanted);
    if (menuItem && (menuItem->IsSubMenu() || menuItem->dropDown) && !menuItem->popupMenu && !menuItem->IsDisabled())
        menuItem->OnClick(this, TRUE);
    else if (menuItem != pendingClose)
        StartPopupMenuTimer(nullptr);
    navigationIndex = index;
    if (index != hotIndex) {
        const int old = hotIndex;
        hotIndex = index;
        InvalidateButton(old);
        InvalidateButton(index);
        if (wanted && !(menuItem && menuItem->IsSubMenu()))
            ShowCommandMessageString(wanted->id);
    }
    return index;
}

BOOL CVaroPopupMenuBar::ActivateMenuItem(CVaroToolbarButton* item)
{
    if (item->id == static_cast<UINT>(-2))
        return TRUE;
    auto* menuItem = dynamic_cast<CVaroToolbarMenuButton*>(item);
    if (menuItem && menuItem->OnClickMenuItem())
        return TRUE;
    if (item->IsDisabled())
        return FALSE;
    if (item->id == static_cast<UINT>(-1) || (menuItem && menuItem->popupMenu))
        return FALSE;
    if (dynamic_cast<CVaroShowAllButton*>(item)) {
        item->OnClick(this, FALSE);
        return TRUE;
    }
    InvokeMenuCommand(item->id, item);
    return TRUE;
}

void CVaroPopupMenuBar::SetInCommand(BOOL on)
{
    for (CVaroPopupMenu* popup = GetPopupMenu(); popup; popup = popup->GetParentPopupMenu())
        if (CVaroPopupMenuBar* bar = popup->GetMenuBar())
            bar->inCommand = on;
}

BOOL CVaroPopupMenuBar::InvokeMenuCommand(UINT command, CVaroToolbarButton* item)
{
    CVaroPopupMenu* popup = GetPopupMenu();
    CWnd* messageTarget = popup && popup->messageWindow ? popup->messageWindow : GetOwner();
    if (messageTarget && messageTarget->m_hWnd)
        messageTarget->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    CVaroPopupMenu* top = popup;
    while (top && top->GetParentPopupMenu())
        top = top->GetParentPopupMenu();
    if (top && top->parentButton)
        if (auto* toolBar = dynamic_cast<CVaroToolBar*>(top->parentButton->parentBar))
            toolBar->Deactivate();
    if (command != 0) {
        lastChosenItem = item ? ButtonToIndex(item) : -1;
        SetInCommand(TRUE);
        PlayMenuSound(MenuSoundCommand);
        auto* chevron = popup ? dynamic_cast<CCustomizeButton*>(popup->parentButton) : nullptr;
        if (trackMode) {
            if (CVaroContextMenuManager* menus = GetContextMenuManager())
                menus->trackedCommand = command;
        } else if (!(chevron && item && chevron->InvokeHiddenButton(this, item))) {
            CVaroToolBar::AddCommandUsage(command);
            if (!(popup && popup->PostCommand(command)))
                if (CWnd* owner = GetOwner())
                    owner->PostMessage(command >= 0xF000 && command <= 0xF1EF ? WM_SYSCOMMAND : WM_COMMAND, command);
        }
        SetInCommand(FALSE);
    }
    // Destroying the innermost popup closes the whole chain.
    if (popup && popup->m_hWnd)
        popup->DestroyWindow();
    return TRUE;
}

BOOL CVaroPopupMenuBar::IsSelectable(int index) const
{
    const CVaroToolbarButton* button = GetButton(index);
    return button && !button->IsSeparator() && !IsRectEmpty(&button->rect) && button->id != static_cast<UINT>(-2);
}

BOOL CVaroPopupMenuBar::OnNavigationKey(UINT key)
{
    const BOOL shift = GetKeyState(VK_SHIFT) < 0;
    if (key == VK_TAB)
        key = shift ? VK_UP : VK_DOWN;
    switch (key) {
    case VK_RETURN: {
        auto* item = dynamic_cast<CVaroToolbarMenuButton*>(GetButton(hotIndex));
        if (!item)
            return TRUE;
        if (item->IsSubMenu() && item->OpenPopupMenu(this)) {
            if (item->popupMenu)
                item->popupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
            return TRUE;
        }
        ActivateMenuItem(item);
        return TRUE;
    }
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN: {
        const int count = GetCount();
        if (count == 0)
            return TRUE;
        const BOOL forward = key == VK_DOWN || key == VK_HOME;
        int index = key == VK_HOME ? -1 : key == VK_END ? count : hotIndex;
        if (index < 0 && !forward)
            index = count;
        for (int step = 0; step < count; ++step) {
            index += forward ? 1 : -1;
            // A list stops at its ends; a menu wraps around.
            if (listMode && (index < 0 || index >= count))
                return TRUE;
            index = (index + count) % count;
            if (IsSelectable(index))
                break;
        }
        if (!IsSelectable(index))
            return TRUE;
        // While customising, the keys choose the item the commands act on.
        if (IsCustomizeMode())
            SelectButton(index);
        SetHotButton(index);
        return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT:
        if (!listMode || rowsPerPage <= 0)
            return FALSE;
        for (int step = 0; step < rowsPerPage; ++step)
            OnNavigationKey(key == VK_PRIOR ? VK_UP : VK_DOWN);
        return TRUE;
    default:
        break;
    }
    if (IsCustomizeMode() || GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    BYTE state[256] = {};
    WORD character = 0;
    if (ToAscii(key, MapVirtualKeyA(key, MAPVK_VK_TO_VSC), state, &character, 0) != 1 || !isprint(character & 0xFF))
        return FALSE;
    const char upper = static_cast<char>(toupper(character & 0xFF));
    auto found = mnemonics.find(upper);
    if (found == mnemonics.end()) {
        auto hidden = hiddenMnemonics.find(upper);
        if (hidden == hiddenMnemonics.end() || allShown || !CVaroMenuBar::recentlyUsedMenus)
            return FALSE;
        return InvokeMenuCommand(hidden->second, nullptr);
    }
    CVaroToolbarButton* item = found->second;
    auto* menuItem = dynamic_cast<CVaroToolbarMenuButton*>(item);
    if (menuItem && menuItem->IsSubMenu()) {
        SetHotButton(ButtonToIndex(item));
        if (menuItem->popupMenu || menuItem->OpenPopupMenu(this))
            menuItem->popupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
        return TRUE;
    }
    if (item->IsDisabled())
        return InvokeMenuCommand(0, item);
    return ActivateMenuItem(item);
}

void CVaroPopupMenuBar::OnLButtonDown(UINT flags, CPoint point)
{
    firstClick = FALSE;
    acceptMouseUp = TRUE;
    CVaroToolBar::OnLButtonDown(flags, point);
}

void CVaroPopupMenuBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (firstClick && !IsCustomizeMode())
        pressedIndex = hotIndex;
    firstClick = FALSE;
    if (acceptMouseUp)
        CVaroToolBar::OnLButtonUp(flags, point);
    acceptMouseUp = TRUE;
}

void CVaroPopupMenuBar::OnMouseMove(UINT flags, CPoint point)
{
    if (ignoreFirstMove) {
        ignoreFirstMove = FALSE;
        return;
    }
    CVaroToolBar::OnMouseMove(flags, point);
}

void CVaroPopupMenuBar::OnDestroy()
{
    KillTimer(openTimer);
    KillTimer(closeTimer);
    pendingOpen = pendingClose = nullptr;
    for (auto& button : buttons)
        if (auto* item = dynamic_cast<CVaroToolbarMenuButton*>(button.get()); item && item->popupMenu)
            item->popupMenu->SendMessage(WM_CLOSE);
    CVaroToolBar::OnDestroy();
}
