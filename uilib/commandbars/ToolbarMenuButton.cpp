#include "commandbars/ToolbarMenuButton.h"
#include "classlib/gdi/Menu.h"

#include <algorithm>

#include "classlib/windows/Wnd.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/TearOffManager.h"
#include "commandbars/ToolBar.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/ToolBarImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolbarMenuButton, CVaroToolbarButton)

namespace {

// The task pane's Back and Forward commands.
constexpr UINT taskPaneBack = 17020;
constexpr UINT taskPaneForward = 17021;

BOOL IsRealCommand(UINT id)
{
    return id != 0 && id != static_cast<UINT>(-1);
}

} // namespace

CVaroToolbarMenuButton::CVaroToolbarMenuButton(UINT command, HMENU menu, int imageIndex, const char* label,
                                               BOOL user)
{
    id = command;
    userImage = user;
    SetImage(imageIndex);
    text = label ? label : "";
    CreateFromMenu(menu);
}

CVaroToolbarMenuButton::~CVaroToolbarMenuButton()
{
    if (popupMenu)
        popupMenu->parentButton = nullptr;
    SetTearOffId(0);
}

void CVaroToolbarMenuButton::SetTearOffId(UINT newId)
{
    if (newId == tearOffId)
        return;
    if (CVaroTearOffManager* manager = GetTearOffManager()) {
        manager->SetInUse(tearOffId, FALSE);
        manager->SetInUse(newId, TRUE);
    }
    tearOffId = newId;
}

void CVaroToolbarMenuButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarButton::CopyFrom(other);
    const auto* menuButton = dynamic_cast<const CVaroToolbarMenuButton*>(&other);
    if (!menuButton)
        return;
    defaultItem = menuButton->defaultItem;
    menuOnly = menuButton->menuOnly;
    radio = menuButton->radio;
    messageWindow = menuButton->messageWindow;
    palette = menuButton->palette;
    paletteRows = menuButton->paletteRows;
    extraArrow = menuButton->extraArrow;
    opensBeside = menuButton->opensBeside;
    SetTearOffId(menuButton->tearOffId);
    subItems.clear();
    for (const auto& item : menuButton->subItems)
        if (auto copy = item->Clone())
            subItems.push_back(std::move(copy));
}

void CVaroToolbarMenuButton::CreateFromMenu(HMENU menu)
{
    subItems.clear();
    if (!menu || !IsMenu(menu))
        return;
    const UINT defaultCommand = GetMenuDefaultItem(menu, FALSE, 0);
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        std::unique_ptr<CVaroToolbarMenuButton> item(
            static_cast<CVaroToolbarMenuButton*>(GetRuntimeClass()->CreateObject()));
        if (!item)
            continue;
        item->id = GetMenuItemID(menu, position);
        item->text = MenuItemString(menu, position, MF_BYPOSITION);
        if (HMENU subMenu = GetSubMenu(menu, position)) {
            if (GetTearOffManager())
                item->SetTearOffId(CVaroTearOffManager::ExtractTearOffId(item->text));
            item->CreateFromMenu(subMenu);
        }
        const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        if (state & MF_SEPARATOR && !GetSubMenu(menu, position))
            item->style |= VARO_TBBS_SEPARATOR;
        if (state & MF_MENUBREAK)
            item->style |= VARO_TBBS_BREAK;
        if (state & (MF_GRAYED | MF_DISABLED))
            item->style |= VARO_TBBS_DISABLED;
        item->defaultItem = IsRealCommand(item->id) && item->id == defaultCommand;
        subItems.push_back(std::move(item));
    }
}

HMENU CVaroToolbarMenuButton::BuildMenu() const
{
    if (subItems.empty() && IsRealCommand(id) && !menuOnly)
        return nullptr;
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return nullptr;
    for (const auto& item : subItems) {
        UINT flags = MF_STRING;
        if (item->style & VARO_TBBS_BREAK)
            flags |= MF_MENUBREAK;
        if (item->style & VARO_TBBS_DISABLED)
            flags |= MF_GRAYED;
        if (item->style & VARO_TBBS_CHECKED)
            flags |= MF_CHECKED;
        BOOL appended;
        const auto* menuItem = dynamic_cast<const CVaroToolbarMenuButton*>(item.get());
        if (item->IsSeparator() || (item->id == 0 && !(menuItem && !menuItem->subItems.empty()))) {
            appended = AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else if (menuItem && menuItem->IsSubMenu()) {
            HMENU subMenu = menuItem->BuildMenu();
            // A menu that can be torn off carries its id in its text.
            std::string label = item->text;
            if (menuItem->IsTearOffMenu()) {
                flags |= MF_MENUBARBREAK;
                if (GetTearOffManager())
                    CVaroTearOffManager::SetTearOffId(menuItem->tearOffId, label);
            }
            appended = subMenu && AppendMenuA(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu),
                                              label.c_str());
            if (!appended && subMenu)
                DestroyMenu(subMenu);
        } else {
            appended = AppendMenuA(menu, flags, item->id, item->text.c_str());
        }
        if (!appended) {
            DestroyMenu(menu);
            return nullptr;
        }
        if (menuItem && menuItem->defaultItem)
            SetMenuDefaultItem(menu, item->id, FALSE);
    }
    return menu;
}

CVaroPopupMenu* CVaroToolbarMenuButton::CreatePopupMenuObject()
{
    return new CVaroPopupMenu;
}

BOOL CVaroToolbarMenuButton::OpenPopupMenu(CWnd* window)
{
    if (popupMenu)
        return FALSE;
    if (!window)
        window = parentBar;
    if (!window || !window->m_hWnd)
        return FALSE;
    HMENU menu = BuildMenu();
    if (!menu && !HasOwnPopupContent())
        return FALSE;
    CVaroPopupMenu* popup = CreatePopupMenuObject();
    if (!popup) {
        if (menu)
            DestroyMenu(menu);
        return FALSE;
    }
    auto* popupBar = dynamic_cast<CVaroPopupMenuBar*>(parentBar);
    auto* menuBar = dynamic_cast<CVaroMenuBar*>(parentBar);
    POINT point;
    if (popupBar) {
        CWnd* parentMenu = popupBar->GetParent();
        RECT parentWindow;
        parentMenu->GetWindowRect(&parentWindow);
        POINT top = {0, rect.top - 2};
        popupBar->ClientToScreen(&top);
        const int offset = GetVisualManager()->GetSubMenuOffset();
        const BOOL rightToLeft = (parentMenu->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        point = {rightToLeft ? parentWindow.left - offset : parentWindow.right + offset, top.y};
        popup->dropDirection = rightToLeft ? 4 : 3;
    } else if (menuBar && !menuBar->IsHorizontal()) {
        point = {rect.right, rect.top};
        window->ClientToScreen(&point);
        popup->dropDirection = 3;
    } else {
        point = opensBeside ? POINT{rect.right - 1, rect.top}
                            : POINT{popup->rightAlign ? rect.right : rect.left, rect.bottom - 1};
        window->ClientToScreen(&point);
        popup->dropDirection = 1;
    }
    popup->parentButton = this;
    popupMenu = popup;
    if (!popup->Create(window, point.x, point.y, menu)) {
        popupMenu = nullptr;
        return FALSE;
    }
    // Open now (by a key, a click or a mnemonic), the sub-menu no longer
    // waits for the hover delay that reaching its row started: a key that
    // closes it before that delay is over must not see it open again.
    if (popupBar && popupBar->pendingOpen == this)
        popupBar->StartPopupMenuTimer(nullptr);
    if (popupMenu) {
        CVaroPopupMenu* containing = popupBar ? dynamic_cast<CVaroPopupMenu*>(popupBar->GetParent()) : nullptr;
        popupMenu->messageWindow = messageWindow ? messageWindow : containing ? containing->messageWindow
                                                                              : popupMenu->messageWindow;
    }
    return popupMenu != nullptr;
}

BOOL CVaroToolbarMenuButton::OnClick(CWnd* parent, BOOL delayed)
{
    clickedOnArrow = FALSE;
    if (!inMenu && !delayed && dropDown) {
        if (IsRealCommand(id)) {
            POINT cursor;
            GetCursorPos(&cursor);
            parent->ScreenToClient(&cursor);
            if (!PtInRect(&dropDownRect, cursor))
                return FALSE;
        }
        clickedOnArrow = TRUE;
    }
    if (!clickedOnArrow && IsRealCommand(id) && !dropDown && !menuOnly && subItems.empty())
        return FALSE;
    auto* toolBar = dynamic_cast<CVaroToolBar*>(parent);
    // A menu row's sub-menu that the resting pointer or an earlier click
    // opened stays open: a click or the show delay on the row asks to open it,
    // never to take it away under the user's eyes.
    if (popupMenu && dynamic_cast<CVaroPopupMenuBar*>(parent))
        return TRUE;
    if (popupMenu) {
        popupMenu->closeParent = FALSE;
        popupMenu->SendMessage(WM_CLOSE);
    } else if (auto* popupBar = dynamic_cast<CVaroPopupMenuBar*>(parent);
               popupBar && delayed && !CVaroToolBar::IsCustomizeMode()) {
        popupBar->StartPopupMenuTimer(this);
    } else {
        if (toolBar) {
            int index = -1;
            if (CVaroToolbarMenuButton* open = toolBar->GetDroppedDownMenuButton(index); open && open != this)
                open->OnCancelMode();
        }
        if (!OpenPopupMenu(parent))
            return FALSE;
    }
    if (auto* menuBar = dynamic_cast<CVaroMenuBar*>(parent))
        menuBar->OnItemClicked(this);
    if (parent && parent->m_hWnd) {
        RECT area = rect;
        InflateRect(&area, 2, 2);
        parent->RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return TRUE;
}

void CVaroToolbarMenuButton::OnCancelMode()
{
    if (popupMenu && popupMenu->m_hWnd && !popupMenu->IsInCommand()) {
        if (CVaroPopupMenuBar* bar = popupMenu->GetMenuBar())
            for (int i = 0; i < bar->GetCount(); ++i)
                bar->GetButton(i)->OnCancelMode();
        popupMenu->UpdateParentMenu();
        popupMenu->closeParent = FALSE;
        popupMenu->SendMessage(WM_CLOSE);
    }
    popupMenu = nullptr;
    holdHighlight = FALSE;
    if (parentBar && parentBar->m_hWnd) {
        RECT area = rect;
        InflateRect(&area, 2, 2);
        parentBar->RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void CVaroToolbarMenuButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarButton::OnParentChanged(parent);
    if (auto* menuBar = dynamic_cast<CVaroMenuBar*>(parent)) {
        showText = TRUE;
        showImage = FALSE;
        dropDown = (id != 0 && !subItems.empty()) || menuBar->showArrows;
        inMenu = FALSE;
    } else if (dynamic_cast<CVaroPopupMenuBar*>(parent)) {
        inMenu = TRUE;
        showText = TRUE;
        showImage = FALSE;
        dropDown = id == 0 || !subItems.empty();
    } else {
        inMenu = FALSE;
        dropDown = id == 0 || !subItems.empty();
    }
}

BOOL CVaroToolbarMenuButton::CompareWith(const CVaroToolbarButton& other) const
{
    const auto* menuButton = dynamic_cast<const CVaroToolbarMenuButton*>(&other);
    if (!menuButton || id != other.id || subItems.size() != menuButton->subItems.size())
        return FALSE;
    for (size_t i = 0; i < subItems.size(); ++i)
        if (!subItems[i]->CompareWith(*menuButton->subItems[i]))
            return FALSE;
    return TRUE;
}

SIZE CVaroToolbarMenuButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL onHorizontalBar)
{
    horizontal = onHorizontalBar;
    if (!visible)
        return {0, 0};
    int arrowRoom = 0;
    if (inMenu)
        arrowRoom = (onHorizontalBar ? uiGlobals.textWidth : uiGlobals.textHeight) - 2;
    else if (dropDown)
        arrowRoom = (onHorizontalBar ? CVaroMenuImages::Size().cx : CVaroMenuImages::Size().cy) *
                        (CVaroToolBar::largeIcons ? 2 : 1) -
                    2;
    SIZE size = CVaroToolbarButton::CalculateSize(dc, defaultSize, onHorizontalBar);
    if (inMenu) {
        if (auto* bar = dynamic_cast<CVaroToolBar*>(parentBar))
            size.cy = bar->GetRowHeight();
        if (CVaroDropDownList* list = HostingList())
            size = list->GetMenuItemSize(dc, defaultSize, this, size.cx, size.cy);
        size.cx += arrowRoom + defaultSize.cx + 6;
    } else if (dropDown) {
        (onHorizontalBar ? size.cx : size.cy) += arrowRoom + 2 * GetVisualManager()->GetMenuImageMargin();
    }
    return size;
}

void CVaroToolbarMenuButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL onHorizontalBar,
                                    BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    if (inMenu) {
        DrawMenuItem(dc, area, images, customizeMode, highlighted, grayDisabled);
        return;
    }
    dropDownRect = {};
    CVaroVisualManager* look = GetVisualManager();
    const UINT savedStyle = style;
    if (look->IsMenuFlatLook())
        style &= ~(VARO_TBBS_CHECKED | VARO_TBBS_PRESSED);
    if (popupMenu)
        style |= VARO_TBBS_PRESSED;
    FillInterior(dc, area, highlighted || popupMenu);
    RECT content = area;
    if (dropDown) {
        const SIZE glyph = CVaroMenuImages::Size();
        if (onHorizontalBar) {
            content.right -= glyph.cx + 2 * look->GetMenuImageMargin();
            dropDownRect = {content.right, area.top, area.right, area.bottom};
        } else {
            content.bottom -= glyph.cy + 1;
            dropDownRect = {area.left, content.bottom, area.right, area.bottom};
        }
    }
    noFill = TRUE;
    CVaroToolbarButton::OnDraw(dc, content, images, onHorizontalBar, customizeMode, FALSE, FALSE, grayDisabled);
    noFill = FALSE;
    if (dropDown)
        CVaroMenuImages::DrawCentered(dc, onHorizontalBar && !menuOnly ? CVaroMenuImages::ArrowDown
                                                                      : CVaroMenuImages::ArrowRight,
                                      dropDownRect, IsDisabled() ? CVaroMenuImages::Gray : CVaroMenuImages::Black);
    if (!customizeMode && drawBorder) {
        if (style & (VARO_TBBS_PRESSED | VARO_TBBS_CHECKED))
            look->OnDrawButtonBorder(dc, this, area, ButtonsIsPressed);
        else if (highlighted && !(style & (VARO_TBBS_DISABLED | VARO_TBBS_INDETERMINATE)))
            look->OnDrawButtonBorder(dc, this, area, ButtonsIsHighlighted);
    }
    style = savedStyle;
}

CVaroDropDownList* CVaroToolbarMenuButton::HostingList() const
{
    const auto* popupBar = dynamic_cast<const CVaroPopupMenuBar*>(parentBar);
    return popupBar ? popupBar->dropDownList : nullptr;
}

void CVaroToolbarMenuButton::DrawMenuItem(HDC dc, RECT area, CVaroToolBarImages* images, BOOL customizeMode,
                                          BOOL highlighted, BOOL grayDisabled)
{
    CVaroVisualManager* look = GetVisualManager();
    const BOOL disabled = customizeMode ? !IsEditable() : IsDisabled();
    highlighted = highlighted || (popupMenu && !holdHighlight);
    if (CVaroDropDownList* list = HostingList()) {
        list->OnDrawMenuItem(dc, this, highlighted);
        return;
    }
    COLORREF textColor = look->GetMenuItemTextColor(this, highlighted, disabled);
    const auto* popupBar = dynamic_cast<CVaroPopupMenuBar*>(parentBar);
    const BOOL isDefault = IsRealCommand(id) && popupBar && popupBar->defaultItemId == id;
    SelectedObject font(dc, isDefault ? uiGlobals.fontBold.Get() : nullptr);

    const int margin = look->GetMenuImageMargin();
    const SIZE imageSize = CVaroToolBar::GetMenuImageSize();
    RECT cell = {area.left + margin, area.top, area.left + margin + imageSize.cx, area.bottom};
    InflateRect(&cell, 1, -1);

    // The user shows some commands without image in menus; the task pane's Back and Forward never have one.
    const BOOL withoutImage = (IsRealCommand(id) && GetCommandManager()->IsMenuItemWithoutImage(id)) ||
                              id == taskPaneBack || id == taskPaneForward;
    const int shownImage = withoutImage ? -1 : GetImage();
    BOOL drewImage = FALSE;
    if ((style & VARO_TBBS_CHECKED) && shownImage >= 0)
        FillInterior(dc, cell, FALSE);
    if (shownImage >= 0 && images && images->GetCount() > shownImage) {
        const SIZE stripImage = images->GetImageSize();
        const POINT at = {(cell.left + cell.right - stripImage.cx) / 2, (cell.top + cell.bottom - stripImage.cy) / 2};
        imageRect = {at.x, at.y, at.x + stripImage.cx, at.y + stripImage.cy};
        drewImage = images->Draw(dc, at.x, at.y, shownImage, FALSE, disabled && grayDisabled);
    }
    if (style & VARO_TBBS_CHECKED) {
        if (drewImage)
            look->OnDrawButtonBorder(dc, this, cell, ButtonsIsPressed);
        else
            look->OnDrawMenuCheck(dc, this, cell, highlighted, radio);
    }

    RECT textArea = area;
    textArea.left = cell.right + margin + 2 + 3;
    if (highlighted) {
        RECT band = area;
        band.left = (drewImage || (style & VARO_TBBS_CHECKED)) ? cell.right - 1 : cell.left;
        band.right = area.right - 1;
        look->OnHighlightMenuItem(dc, this, band, textColor);
    }

    const size_t tab = text.find('\t');
    const std::string label = text.substr(0, tab);
    const std::string shortcut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
    const int glyphWidth = CVaroMenuImages::Size().cx;
    RECT shortcutArea = textArea;
    shortcutArea.right = area.right - glyphWidth - 3;
    SetBkMode(dc, TRANSPARENT);
    if (disabled && !highlighted && look->IsEmbossDisabledImage()) {
        SetTextColor(dc, uiGlobals.colorButtonHighlight);
        RECT shadow = textArea;
        OffsetRect(&shadow, 1, 1);
        DrawTextA(dc, label.c_str(), -1, &shadow, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    SetTextColor(dc, textColor);
    DrawTextA(dc, label.c_str(), -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!shortcut.empty())
        DrawTextA(dc, shortcut.c_str(), -1, &shortcutArea, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);

    if (IsSubMenu() || menuOnly) {
        SelectedObject marlett(dc, uiGlobals.fontMarlett.Get());
        RECT arrow = area;
        arrow.right -= 2;
        const BOOL rightToLeft = parentBar && parentBar->m_hWnd && (parentBar->GetExStyle() & WS_EX_LAYOUTRTL);
        DrawTextA(dc, rightToLeft ? "3" : "4", 1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

ArchiveButton CVaroToolbarMenuButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarButton::ToArchive();
    archived.kind = ArchiveButtonKind::Menu;
    archived.tearOffId = tearOffId;
    archived.palette = palette;
    archived.paletteRows = paletteRows;
    for (const auto& item : subItems)
        archived.subItems.push_back(item->ToArchive());
    return archived;
}

void CVaroToolbarMenuButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarButton::FromArchive(archived);
    SetTearOffId(archived.tearOffId);
    palette = archived.palette != 0;
    paletteRows = archived.paletteRows;
    subItems.clear();
    for (const ArchiveButton& item : archived.subItems)
        subItems.push_back(CreateFromArchive(item));
}

int CVaroToolbarMenuButton::DrawInCustomizeList(HDC dc, RECT row, BOOL selected)
{
    CVaroToolbarButton::DrawInCustomizeList(dc, row, selected);
    if (id == 0 || !subItems.empty())
        GetVisualManager()->OnDrawMenuArrowOnCustomizeList(dc, row, selected);
    return row.right - row.left;
}
