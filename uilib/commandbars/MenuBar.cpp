#include "commandbars/MenuBar.h"
#include "classlib/gdi/Menu.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>


#include "classlib/docview/MDIChildWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/HelpComboBoxButton.h"
#include "commandbars/MenuSound.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/TearOffManager.h"
#include "commandbars/ToolbarSystemMenuButton.h"
#include "docking/DockBar.h"
#include "docking/DockBarRow.h"
#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"

IMPLEMENT_DYNCREATE(CVaroMenuBar, CVaroToolBar)

namespace {

const UINT accHitTestMessage = CVaroMenuBar::AccHitTestMessage();

// Apart from the other timers that may run on a toolbar's window.
constexpr UINT_PTR showAllTimer = 0xE200;

} // namespace

BEGIN_MESSAGE_MAP(CVaroMenuBar, CVaroToolBar)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_REGISTERED_MESSAGE(accHitTestMessage, OnAccHitTest)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETTINGCHANGE()
    ON_WM_GETOBJECT()
END_MESSAGE_MAP()

LRESULT CVaroMenuBar::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !uiGlobals.accessibilitySupport || !VaroGetParentFrame(this))
        return 0;
    return uiGlobals.GetAccessibleObjectResult(wParam, reinterpret_cast<LPARAM>(currentMenu));
}

void CVaroMenuBar::OnSetFocus(CWnd* oldWindow)
{
    CVaroToolBar::OnSetFocus(oldWindow);
    NotifyWinEvent(EVENT_SYSTEM_MENUSTART, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    if (!popup || !popup->m_hWnd)
        if (CWnd* target = GetOwner() ? GetOwner() : GetParent())
            target->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // Reached from the keyboard: the first item lights up, past a child's system menu.
    const int first = GetSystemMenuButton() ? 1 : 0;
    // While customising, the bar takes the focus for a button's context menu: no menu opens by itself.
    if (!IsCustomizeMode() && hotIndex < 0 && navigationIndex < 0 && first < GetCount() - mdiButtonCount) {
        SetHotButton(first);
        // Drawn lit, and the keys (Down, Enter, the arrows) start from it.
        hotIndex = first;
        InvalidateButton(first);
    }
}

void CVaroMenuBar::OnKillFocus(CWnd* newWindow)
{
    NotifyWinEvent(EVENT_SYSTEM_MENUEND, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    CVaroToolBar::OnKillFocus(newWindow);
}

UINT CVaroMenuBar::AccHitTestMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_ACCHITTEST");
    return message;
}

LRESULT CVaroMenuBar::OnAccHitTest(WPARAM, LPARAM lParam)
{
    CPoint point(lParam);
    ScreenToClient(&point);
    const int index = HitTest(point);
    // The system-menu button of a maximised child stands apart from the items.
    if (index < 0 || !GetSystemMenuButton())
        return index;
    return index == 0 ? -10 : index - 1;
}

int CVaroMenuBar::FindDropIndex(POINT point, RECT& marker) const
{
    int index = CVaroToolBar::FindDropIndex(point, marker);
    if (index < 0)
        return index;
    if (maximizeMode) {
        // Nothing goes before the child's system menu or after its buttons.
        if (index == 0 && GetSystemMenuButton())
            return -1;
        const int lastItem = (chevron ? GetCount() - 1 : GetCount()) - mdiButtonCount;
        if (index > lastItem && lastItem > 0) {
            index = lastItem;
            const RECT& before = buttons[lastItem - 1]->rect;
            marker = {before.right - 3, before.top, before.right + 3, before.bottom};
        }
    }
    if (CHelpComboBoxButton* combo = GetHelpComboBox(); combo && index > ButtonToIndex(combo)) {
        index = ButtonToIndex(combo);
        marker = {combo->rect.left - 3, combo->rect.top, combo->rect.left + 3, combo->rect.bottom};
    }
    return index;
}

CVaroMenuBar::HelpComboBoxOutOfFlow::HelpComboBoxOutOfFlow(CVaroToolbarButton* comboBox) : combo(comboBox)
{
    if (combo) {
        wasVisible = combo->visible;
        combo->visible = FALSE;
    }
}

CVaroMenuBar::HelpComboBoxOutOfFlow::~HelpComboBoxOutOfFlow()
{
    if (combo)
        combo->visible = wasVisible;
}

void CVaroMenuBar::SetHelpComboBox(UINT id, int width, const std::string& prompt)
{
    helpComboId = id;
    helpComboWidth = width;
    helpComboPrompt = prompt;
}

CHelpComboBoxButton* CVaroMenuBar::GetHelpComboBox() const
{
    if (helpComboId == 0)
        return nullptr;
    const int index = CommandToIndex(helpComboId);
    return index > 0 ? dynamic_cast<CHelpComboBoxButton*>(GetButton(index)) : nullptr;
}

CVaroMenuBar::CVaroMenuBar() : menuItemClass(RUNTIME_CLASS(CVaroToolbarMenuButton))
{
    exclusiveRow = 1;
}

std::unique_ptr<CVaroToolbarMenuButton> CVaroMenuBar::CreateMenuItem(HMENU subMenu, const std::string& text) const
{
    if (menuItemClass && menuItemClass->IsDerivedFrom(RUNTIME_CLASS(CVaroToolbarMenuButton)))
        if (std::unique_ptr<CVaroToolbarMenuButton> item{static_cast<CVaroToolbarMenuButton*>(menuItemClass->CreateObject())}) {
            item->SetImage(-1);
            item->text = text;
            item->CreateFromMenu(subMenu);
            return item;
        }
    return std::make_unique<CVaroToolbarMenuButton>(0, subMenu, -1, text.c_str());
}

int CVaroMenuBar::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroToolBar::OnCreate(create) == -1)
        return -1;
    char name[64] = {};
    if (!LoadStringA(AfxGetResourceHandle(), IDS_VARO_MENU_BAR, name, sizeof name))
        strcpy(name, "Menu Bar");
    SetWindowText(name);
    barStyle |= VARO_CBRS_HIDE_INPLACE;
    ownerFrame = VaroGetParentFrame(this);
    UpdateSystemButtonSize();
    return 0;
}

void CVaroMenuBar::UpdateSystemButtonSize()
{
    // The caption glyph's own frame takes part of the metric's cell.
    RECT cell = {0, 0, GetSystemMetrics(SM_CXMENUSIZE), GetSystemMetrics(SM_CYMENUSIZE)};
    const MemoryDcHandle dc(::CreateCompatibleDC(nullptr));
    const BitmapHandle bitmap(::CreateBitmap(cell.right, cell.bottom, 1, 1, nullptr));
    if (dc && bitmap) {
        const SelectedObject selected(dc.Get(), bitmap.Get());
        ::DrawFrameControl(dc.Get(), &cell, DFC_CAPTION, DFCS_ADJUSTRECT);
    }
    systemButtonSize = {cell.right - cell.left, cell.bottom - cell.top};
}

void CVaroMenuBar::OnSettingChange(UINT flags, LPCSTR section)
{
    CVaroToolBar::OnSettingChange(flags, section);
    UpdateSystemButtonSize();
    AdjustLocations();
    Invalidate();
}

int CVaroMenuBar::SetHotButton(int index)
{
    const int hot = CVaroToolBar::SetHotButton(index);
    ArmShowAllTimer();
    return hot;
}

void CVaroMenuBar::OnItemClicked(CVaroToolbarMenuButton* item)
{
    SetHotButtonByPointer(item->popupMenu ? item : nullptr);
    ArmShowAllTimer();
}

void CVaroMenuBar::ArmShowAllTimer()
{
    if (!m_hWnd)
        return;
    KillTimer(showAllTimer);
    int openIndex = -1;
    if (GetDroppedDownMenuButton(openIndex))
        SetTimer(showAllTimer, showAllDelay, nullptr);
    else
        showAllCommands = FALSE;
}

void CVaroMenuBar::OnTimer(UINT_PTR id)
{
    if (id != showAllTimer) {
        CVaroToolBar::OnTimer(id);
        return;
    }
    KillTimer(showAllTimer);
    int openIndex = -1;
    CVaroToolbarMenuButton* open = GetDroppedDownMenuButton(openIndex);
    if (!open || !open->popupMenu)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (HitTest(cursor) == openIndex && !open->popupMenu->GetMenuBar()->allShown)
        open->popupMenu->ShowAllCommands();
}

void CVaroMenuBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    const int index = HitTest(point);
    auto* item = dynamic_cast<CVaroToolbarMenuButton*>(GetButton(index));
    // Without basic commands personalised menus hide nothing: a double click is two clicks.
    if (!item || dynamic_cast<CVaroToolbarSystemMenuButton*>(item) || showAllCommands || !recentlyUsedMenus ||
        basicCommands.empty() || !usageCount.HasEnoughInformation() || IsCustomizeMode()) {
        CVaroToolBar::OnLButtonDblClk(flags, point);
        return;
    }
    // Opens the item's menu again with every command it has.
    if (item->popupMenu)
        item->popupMenu->SendMessage(WM_CLOSE);
    showAllCommands = TRUE;
    if (!item->IsDisabled())
        item->OnClick(this, FALSE);
    SetHotButtonByPointer(item);
    InvalidateButton(index);
    UpdateWindow();
}

void CVaroMenuBar::CreateFromMenu(HMENU menu, BOOL isDefault, BOOL force)
{
    if (::GetFocus() == m_hWnd)
        if (CWnd* frame = VaroGetParentFrame(this))
            frame->SetFocus();
    // The menu shown already keeps its items (and the user's place in them).
    if (menu == currentMenu && !force && !IsCustomizeMode())
        return;
    // The items of the menu left, with the user's edits, come back when the
    // menu is shown again.
    if (CVaroTearOffManager* tearOff = GetTearOffManager()) {
        if (currentMenu)
            tearOff->Reset(currentMenu);
        if (menu)
            tearOff->SetupTearOffMenus(menu);
    }
    // The child's buttons are no items of the menu: they come back after it.
    const BOOL wasMaximized = maximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (currentMenu)
        GetMenuHash().SaveMenuBar(currentMenu, this);
    currentMenu = menu;
    if (isDefault)
        defaultMenu = menu;
    const DWORD side = GetCurrentAlignment();
    if (force || !GetMenuHash().LoadMenuBar(menu, this))
        BuildFromMenu(menu);
    else
        // The snapshot knows the side the bar had then; it stays where it is now.
        SetAlignment(side);
    if (wasMaximized)
        SetMaximizeMode(TRUE, ActiveMDIChild(), FALSE);
    if (m_hWnd) {
        AdjustLayout();
        if (!parentDockBar)
            RecalcSizeIfChanged(TRUE);
    }
}

void CVaroMenuBar::BuildFromMenu(HMENU menu)
{
    RemoveAllButtonsButChevron();
    const int count = menu && IsMenu(menu) ? GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const std::string text = MenuItemString(menu, position, MF_BYPOSITION);
        const UINT id = GetMenuItemID(menu, position);
        std::unique_ptr<CVaroToolbarButton> item;
        if (HMENU subMenu = GetSubMenu(menu, position)) {
            std::string label = text;
            const UINT tearOffId = GetTearOffManager() ? CVaroTearOffManager::ExtractTearOffId(label) : 0;
            std::unique_ptr<CVaroToolbarMenuButton> menuItem = CreateMenuItem(subMenu, label);
            menuItem->SetTearOffId(tearOffId);
            item = std::move(menuItem);
        } else if (id == 0) {
            InsertSeparator(-1);
            continue;
        } else {
            item = std::make_unique<CVaroToolbarButton>(id, -1, text.c_str());
        }
        item->showText = TRUE;
        item->showImage = FALSE;
        if (GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
            item->style |= VARO_TBBS_DISABLED;
        InsertButton(item);
    }
    if (helpComboId != 0 && CommandToIndex(helpComboId) < 0) {
        std::unique_ptr<CVaroToolbarButton> combo =
            std::make_unique<CHelpComboBoxButton>(helpComboId, helpComboWidth, helpComboPrompt);
        InsertButton(combo);
    }
}

SIZE CVaroMenuBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    if (buttons.empty())
        return CVaroToolBar::CalcFixedLayout(stretch, horizontal);
    return CalcLayout((stretch ? 0x1 : 0) | (horizontal ? 0x2 : 0));
}

SIZE CVaroMenuBar::CalcLayout(DWORD mode, int length)
{
    if (!parentDockBar || floating)
        return CVaroToolBar::CalcLayout(mode, length);
    const BOOL horizontal = (mode & 0x2) != 0;
    hotIndex = -1;
    UpdateAnyImage();
    RECT row = dockBarRow ? dockBarRow->GetRowClientRect() : RECT{};
    if (IsRectEmpty(&row))
        parentDockBar->GetClientRect(&row);
    RECT insets = {};
    DeflateForBorders(insets, horizontal);
    const int left = insets.left, top = insets.top, right = -insets.right, bottom = -insets.bottom;
    textLabelRowHeight = CalcMaxTextLabelHeight();
    RebuildMnemonics();
    if (horizontal) {
        const int width = row.right - row.left;
        const HelpComboBoxOutOfFlow apart(GetHelpComboBox());
        WrapToolBar(width - left - right - 1);
        const SIZE size = CalcSize(FALSE);
        return {width + (left + right) / 2, size.cy + top + bottom};
    }
    const int height = row.bottom - row.top;
    const SIZE size = CalcSize(TRUE);
    return {size.cx + left + right, height + (top + bottom) / 2};
}

void CVaroMenuBar::UpdateAnyImage()
{
    anyImage = FALSE;
    for (const auto& button : buttons)
        if (button->showImage && button->GetImage() >= 0)
            anyImage = TRUE;
}

HFONT CVaroMenuBar::GetMenuFont(BOOL horizontal)
{
    return horizontal ? uiGlobals.fontRegular.Get() : uiGlobals.fontVertDown.Get();
}

int CVaroMenuBar::GetFloatPopupDirection(const CVaroToolbarButton* button) const
{
    const int index = ButtonToIndex(button);
    if (!floating || index < 0)
        return -1;
    BOOL anyWrap = FALSE;
    for (const auto& item : buttons)
        anyWrap = anyWrap || item->wrap;
    if (!anyWrap)
        return -1;
    if (index == 0 || buttons[index - 1]->wrap)
        return 4;
    if (button->wrap)
        return 3;
    for (int i = 0; i < index; ++i)
        if (buttons[i]->wrap)
            return 1;
    return 2;
}

BOOL CVaroMenuBar::LoadButtonTextFromCommand(CVaroToolbarButton* button)
{
    if (!currentMenu || button->id == 0 || button->id == static_cast<UINT>(-1))
        return FALSE;
    std::string text = MenuItemString(currentMenu, button->id, MF_BYCOMMAND);
    if (!text.empty()) {
        button->text = std::move(text);
        return TRUE;
    }
    return CVaroToolBar::LoadButtonTextFromCommand(button);
}

int CVaroMenuBar::GetAvailableExpandSize() const
{
    return 0xFFFF;
}

int CVaroMenuBar::GetRowHeight() const
{
    const int candidate = anyImage ? GetButtonSize().cy : sharedButtonSize.cy - 2;
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    return std::max(candidate, horizontal ? uiGlobals.textHeight : uiGlobals.textHeightVert);
}

int CVaroMenuBar::GetColumnWidth() const
{
    return anyImage ? GetButtonSize().cx : sharedButtonSize.cx - 2;
}

BOOL CVaroMenuBar::IsTextOnlyButton(const CVaroToolbarButton* button) const
{
    return menuMode || dynamic_cast<const CVaroToolbarMenuButton*>(button) != nullptr;
}

INT_PTR CVaroMenuBar::OnToolHitTest(CPoint point, tagTOOLINFOA* info) const
{
    const int index = HitTest(point);
    if (index >= 0 && dynamic_cast<CVaroToolbarMenuButton*>(buttons[index].get()))
        return -1;
    return CVaroToolBar::OnToolHitTest(point, info);
}

void CVaroMenuBar::MoveHighlight(BOOL forward)
{
    const int count = GetCount() - (GetChevron() ? 1 : 0) - mdiButtonCount;
    if (count <= 0)
        return;
    int index = hotIndex;
    for (int step = 0; step < count; ++step) {
        index = ((index + (forward ? 1 : -1)) % count + count) % count;
        if (!buttons[index]->IsSeparator())
            break;
    }
    const int old = hotIndex;
    hotIndex = navigationIndex = index;
    InvalidateButton(old);
    InvalidateButton(index);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, index + 1);
}

// Keys while an item is highlighted from the keyboard and no menu is open.
BOOL CVaroMenuBar::PreTranslateMessage(MSG* msg)
{
    int open = -1;
    if (msg->message != WM_KEYDOWN || hotIndex < 0 || GetDroppedDownMenuButton(open))
        return CVaroToolBar::PreTranslateMessage(msg);
    UINT key = static_cast<UINT>(msg->wParam);
    const BOOL rightToLeft = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (key == VK_TAB)
        key = GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
    if (rightToLeft && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    CVaroToolbarButton* hot = GetButton(hotIndex);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        MoveHighlight(key == VK_RIGHT);
        return TRUE;
    case VK_DOWN:
    case VK_RETURN:
        if (DropDownMenu(hot))
            return TRUE;
        if (key == VK_RETURN && hot) {
            if (hot->id != 0 && hot->id != static_cast<UINT>(-1))
                PlayMenuSound(MenuSoundCommand);
            ProcessCommand(hot);
            Deactivate();
        }
        return TRUE;
    case VK_ESCAPE:
        Deactivate();
        // The next menu opened starts personalised again.
        showAllCommands = FALSE;
        return TRUE;
    default:
        return TranslateChar(key) || CVaroToolBar::PreTranslateMessage(msg);
    }
}
