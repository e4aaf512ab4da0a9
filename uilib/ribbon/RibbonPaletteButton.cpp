#include "ribbon/RibbonPaletteButton.h"

#include <algorithm>
#include <map>

#include "classlib/gdi/GdiHandle.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonButtonsGroup.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonLabel.h"
#include "ribbon/RibbonPaletteIcon.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonScale.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonPaletteButton, CVaroRibbonButton)

namespace {

// The picture last chosen per command, shared by every gallery.
std::map<UINT, int>& Selections()
{
    static std::map<UINT, int> selections;
    return selections;
}

constexpr int controlIconCount = 3;

} // namespace

CVaroRibbonPaletteButton::CVaroRibbonPaletteButton()
{
    split = FALSE;
}

CVaroRibbonPaletteButton::CVaroRibbonPaletteButton(UINT command, const char* text, int smallImage, int largeImage,
                                                   SIZE itemSize)
    : CVaroRibbonButton(command, text, smallImage, largeImage)
{
    split = FALSE;
    images.SetImageSize(itemSize);
}

CVaroRibbonPaletteButton::~CVaroRibbonPaletteButton() = default;

void CVaroRibbonPaletteButton::AddGroup(const char* caption, int firstImage)
{
    groupNames.emplace_back(caption ? caption : "");
    groupStarts.push_back(firstImage);
    DeleteItems();
}

SIZE CVaroRibbonPaletteButton::GetItemSize() const
{
    const SIZE size = images.GetImageSize();
    if (!RibbonScaleActive())
        return size;
    const double grow = (uiGlobals.imageScale - 1.0) * 0.5 + 1.0;
    return {static_cast<int>(size.cx * grow + 0.5), static_cast<int>(size.cy * grow + 0.5)};
}

int CVaroRibbonPaletteButton::GetPaddedIconHeight() const
{
    return GetItemSize().cy + (smallIcons ? 0 : 8);
}

int CVaroRibbonPaletteButton::LookupSelection(UINT command)
{
    const auto found = Selections().find(command);
    return found == Selections().end() ? -1 : found->second;
}

void CVaroRibbonPaletteButton::StoreSelection(int index) const
{
    Selections()[SelectionKey()] = index;
}

// --- Items -------------------------------------------------------------------------------

void CVaroRibbonPaletteButton::BuildItems()
{
    DeleteItems();
    size_t group = 0;
    for (int i = 0; i < images.GetCount(); ++i) {
        if (group < groupStarts.size() && groupStarts[group] == i) {
            auto label = std::make_unique<CVaroRibbonLabel>(groupNames[group].c_str());
            label->SetParentCategory(parentCategory);
            items.push_back(std::move(label));
            ++group;
        }
        auto icon = std::make_unique<CVaroRibbonPaletteIcon>(this, i);
        icon->checked = i == selectedIndex;
        items.push_back(std::move(icon));
    }
    for (int index : {CVaroRibbonPaletteIcon::ScrollUp, CVaroRibbonPaletteIcon::ScrollDown,
                      CVaroRibbonPaletteIcon::Menu})
        items.push_back(std::make_unique<CVaroRibbonPaletteIcon>(this, index));
    for (auto& item : items) {
        item->SetParentCategory(parentCategory);
        item->SetParentRibbonBar(dynamic_cast<CVaroRibbonBar*>(parentBar));
        item->SetParentMenu(parentMenuBar);
        item->disabled = disabled;
    }
}

void CVaroRibbonPaletteButton::DeleteItems()
{
    items.clear();
}

int CVaroRibbonPaletteButton::ImageIconCount() const
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& item) {
        auto* icon = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get());
        return icon && icon->index >= 0;
    }));
}

CVaroRibbonPaletteIcon* CVaroRibbonPaletteButton::ControlIcon(int index) const
{
    for (auto& item : items)
        if (auto* icon = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get()); icon && icon->index == index)
            return icon;
    return nullptr;
}

void CVaroRibbonPaletteButton::CollectMenuItems(std::vector<CVaroBaseRibbonElement*>& found)
{
    if (items.empty())
        BuildItems();
    for (auto& sub : subElements)
        found.push_back(sub.get());
    for (auto& item : items) {
        auto* icon = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get());
        if (!icon || icon->index >= 0)
            found.push_back(item.get());
    }
}

// --- Layout ------------------------------------------------------------------------------

SIZE CVaroRibbonPaletteButton::GetRegularSize(HDC dc)
{
    if (parentMenuBar || images.GetCount() == 0 || quickAccess || toolbarMode)
        return CVaroRibbonButton::GetRegularSize(dc);
    if (items.empty())
        BuildItems();
    const SIZE I = GetItemSize();
    const SIZE S = parentCategory ? parentCategory->GetImageSize(FALSE) : SIZE{16, 16};
    int width;
    if (1.5 * S.cx < I.cx) {
        width = 3 * I.cx + 24;
        smallIcons = FALSE;
    } else {
        width = 6 * I.cx;
        smallIcons = TRUE;
    }
    width += GetArrowWidth() + 12;
    return {width, CVaroRibbonButton::GetRegularSize(dc).cy};
}

SIZE CVaroRibbonPaletteButton::GetCompactSize(HDC dc)
{
    return quickAccess || toolbarMode ? CVaroRibbonButton::GetCompactSize(dc) : GetRegularSize(dc);
}

void CVaroRibbonPaletteButton::OnAfterLayout(HDC dc)
{
    CVaroRibbonButton::OnAfterLayout(dc);
    firstVisibleRow = lastScrollRow = 0;
    if (items.empty())
        BuildItems();
    const SIZE I = GetItemSize();
    if (parentMenuBar || compactMode || quickAccess || toolbarMode || I.cx <= 0 || I.cy <= 0 ||
        IsRectEmpty(&rect)) {
        columns = rows = 0;
        for (auto& item : items)
            item->SetRect(RECT{});
        return;
    }
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int itemWidth = I.cx, itemHeight = I.cy;
    columns = std::max(0, (width - GetArrowWidth() - 12) / itemWidth);
    rows = height / itemHeight;
    // Whole padded cells only: a row that does not fit would spill out of the panel.
    const int p = smallIcons ? 0 : 4;
    rows = std::max(1, std::min(rows, (height - 2 * p) / (itemHeight + 2 * p)));
    const int count = ImageIconCount();
    if (columns > 0) {
        lastScrollRow = count / columns - rows;
        if (count % columns != 0)
            ++lastScrollRow;
        lastScrollRow = std::max(0, lastScrollRow);
    }
    PlaceItems();
    RECT column = rect;
    InflateRect(&column, -2, -2);
    column.left = column.right - (GetArrowWidth() + 6);
    const int third = (column.bottom - column.top) / 3 - 1;
    int top = column.top;
    for (int index : {CVaroRibbonPaletteIcon::ScrollUp, CVaroRibbonPaletteIcon::ScrollDown}) {
        if (CVaroRibbonPaletteIcon* icon = ControlIcon(index))
            icon->SetRect(column.left, top, column.right, top + third);
        top += third;
    }
    if (CVaroRibbonPaletteIcon* menuIcon = ControlIcon(CVaroRibbonPaletteIcon::Menu))
        menuIcon->SetRect(column.left, top, column.right, column.bottom);
}

void CVaroRibbonPaletteButton::PlaceItems()
{
    const SIZE I = GetItemSize();
    const int p = smallIcons ? 0 : 4;
    RECT area = rect;
    InflateRect(&area, 0, -p);
    const int cellWidth = static_cast<int>(I.cx) + 2 * p, cellHeight = static_cast<int>(I.cy) + 2 * p;
    const int offset = std::max(0, static_cast<int>((area.bottom - area.top) - rows * cellHeight) / 2);
    int position = 0;
    for (auto& item : items) {
        auto* icon = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get());
        if (!icon) {
            item->SetRect(RECT{});
            continue;
        }
        if (icon->index < 0)
            continue;
        const int row = columns > 0 ? position / columns : 0, column = columns > 0 ? position % columns : 0;
        ++position;
        if (columns <= 0 || row < firstVisibleRow || row >= firstVisibleRow + rows) {
            icon->SetRect(RECT{});
            continue;
        }
        const int left = area.left + 4 + column * cellWidth;
        const int top = area.top + offset + (row - firstVisibleRow) * cellHeight;
        icon->SetRect(left, top, left + cellWidth, top + cellHeight);
    }
    if (CVaroRibbonPaletteIcon* up = ControlIcon(CVaroRibbonPaletteIcon::ScrollUp))
        up->disabled = disabled || firstVisibleRow <= 0;
    if (CVaroRibbonPaletteIcon* down = ControlIcon(CVaroRibbonPaletteIcon::ScrollDown))
        down->disabled = disabled || firstVisibleRow >= lastScrollRow;
}

// --- Drawing -----------------------------------------------------------------------------

void CVaroRibbonPaletteButton::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    if (!IsShownInline()) {
        const BOOL wasCompact = compactMode;
        compactMode = FALSE;
        CVaroRibbonButton::OnAfterLayout(dc);
        CVaroRibbonButton::OnDraw(dc);
        compactMode = wasCompact;
        CVaroRibbonButton::OnAfterLayout(dc);
        return;
    }
    RECT frame = rect;
    InflateRect(&frame, -2, -2);
    GetVisualManager()->OnDrawRibbonPaletteBorder(dc, this, frame);
    images.SetTransparentColor(uiGlobals.colorButtonFace);
    for (auto& item : items)
        item->OnDraw(dc);
}

// --- Mouse and keys ----------------------------------------------------------------------

CVaroBaseRibbonElement* CVaroRibbonPaletteButton::HitTest(POINT point)
{
    if (disabled)
        return nullptr;
    if (!IsShownInline())
        return this;
    for (auto& item : items)
        if (PtInRect(&item->rect, point))
            return item.get();
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonPaletteButton::FindPressed()
{
    for (auto& item : items)
        if (CVaroBaseRibbonElement* found = item->FindPressed())
            return found;
    return CVaroRibbonButton::FindPressed();
}

CVaroBaseRibbonElement* CVaroRibbonPaletteButton::FindHighlighted()
{
    if (IsShownInline()) {
        for (auto& item : items)
            if (CVaroBaseRibbonElement* found = item->FindHighlighted())
                return found;
        return nullptr;
    }
    return CVaroRibbonButton::FindHighlighted();
}

CVaroBaseRibbonElement* CVaroRibbonPaletteButton::FindDroppedDown()
{
    if (CVaroRibbonPaletteIcon* menuIcon = ControlIcon(CVaroRibbonPaletteIcon::Menu); menuIcon && menuIcon->droppedDown)
        return menuIcon;
    return CVaroRibbonButton::FindDroppedDown();
}

void CVaroRibbonPaletteButton::OnItemClicked(CVaroRibbonPaletteIcon* icon)
{
    if (!icon)
        return;
    switch (icon->index) {
    case CVaroRibbonPaletteIcon::Menu:
        OpenPopup();
        return;
    case CVaroRibbonPaletteIcon::ScrollDown:
    case CVaroRibbonPaletteIcon::ScrollUp:
        firstVisibleRow = icon->index == CVaroRibbonPaletteIcon::ScrollDown
                              ? std::min(firstVisibleRow + 1, lastScrollRow)
                              : std::max(firstVisibleRow - 1, 0);
        PlaceItems();
        Redraw();
        return;
    default:
        break;
    }
    int position = 0;
    for (auto& item : items) {
        auto* each = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get());
        if (!each || each->index < 0)
            continue;
        each->checked = each == icon;
        if (each == icon)
            selectedIndex = position;
        ++position;
    }
    if (IsRectEmpty(&icon->rect) && columns > 0) {
        firstVisibleRow = std::min(lastScrollRow, selectedIndex / columns);
        PlaceItems();
    }
    Redraw();
    StoreSelection(icon->index);
}

void CVaroRibbonPaletteButton::SetSelection(int index)
{
    selectedIndex = index;
    for (auto& item : items)
        if (auto* icon = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get()); icon && icon->index >= 0)
            icon->checked = icon->index == index;
    StoreSelection(index);
    Redraw();
}

void CVaroRibbonPaletteButton::SetMenuCommandPending(BOOL pending)
{
    notifyMenuCommand = pending;
    if (auto* from = dynamic_cast<CVaroRibbonPaletteButton*>(source))
        from->notifyMenuCommand = pending;
}

UINT CVaroRibbonPaletteButton::GetID() const
{
    if (notifyMenuCommand) {
        notifyMenuCommand = FALSE;
        return menuCommand;
    }
    return id;
}

RECT CVaroRibbonPaletteButton::PlaceKeyTip(HDC dc, BOOL menuKey)
{
    if (!IsShownInline())
        return CVaroRibbonButton::PlaceKeyTip(dc, menuKey);
    const SIZE size = MeasureKeyTip(dc);
    if (IsEmptySize(size))
        return {};
    return {rect.right - size.cx / 2, rect.bottom - size.cy / 2, rect.right + size.cx - size.cx / 2,
            rect.bottom + size.cy - size.cy / 2};
}

BOOL CVaroRibbonPaletteButton::OnKey(BOOL menuKey)
{
    if (!IsOnScreen())
        return CVaroRibbonButton::OnKey(menuKey);
    if (disabled)
        return FALSE;
    // The popup goes on in key-tip mode.
    OpenPopup();
    return FALSE;
}

// --- Popup -------------------------------------------------------------------------------

SIZE CVaroRibbonPaletteButton::GetMenuSize() const
{
    const SIZE I = GetItemSize();
    const int e = smallIcons ? 6 : 0, q = smallIcons ? 0 : 8;
    // Room for the scroll bar beside the pictures.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    if (popupColumns > 0)
        return {popupColumns * (I.cx + q) + bar, 0};
    return {(4 + e) * (I.cx + q) + bar, (3 + e) * (I.cy + q)};
}

void CVaroRibbonPaletteButton::OpenPopup()
{
    CWnd* host = GetParentWnd();
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    if (disabled || !host || !host->GetSafeHwnd() || !bar || !bar->GetSafeHwnd())
        return;
    if (items.empty())
        BuildItems();
    if (const int chosen = LookupSelection(SelectionKey()); chosen >= 0)
        for (auto& item : items)
            if (auto* icon = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get()); icon && icon->index >= 0)
                icon->checked = icon->index == chosen;
    CVaroBaseRibbonElement* owner = this;
    if (IsShownInline() && !parentGroup)
        if (CVaroRibbonPaletteIcon* menuIcon = ControlIcon(CVaroRibbonPaletteIcon::Menu))
            owner = menuIcon;
    auto* popup = new CVaroRibbonPanelMenu(this);
    popup->GetRibbonMenuBar()->openedByElement = TRUE;
    const BOOL rightToLeft = (host->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    POINT at = {rightToLeft ? rect.right : rect.left, rect.bottom};
    const BOOL coversGallery = !quickAccess && !toolbarMode && !parentGroup &&
                               ((!compactMode && !parentMenuBar) || images.GetCount() == 0);
    if (coversGallery)
        at = {rightToLeft ? rect.right - 2 : rect.left + 2, rect.top + 2};
    host->ClientToScreen(&at);
    CWnd* parent = CWnd::GetSafeOwner(nullptr);
    if (!popup->Create(parent ? parent : host, at.x, at.y, nullptr, FALSE, TRUE))
        return;
    owner->SetDroppedDown(popup);
}

// --- Copies and state --------------------------------------------------------------------

void CVaroRibbonPaletteButton::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroRibbonButton::CopyFrom(from);
    const auto* gallery = dynamic_cast<const CVaroRibbonPaletteButton*>(&from);
    if (!gallery)
        return;
    groupNames = gallery->groupNames;
    groupStarts = gallery->groupStarts;
    menuCommand = gallery->menuCommand;
    gallery->images.CopyTo(images);
    images.SetImageSize(gallery->images.GetImageSize());
    selectedIndex = gallery->selectedIndex;
    value = gallery->value;
    popupColumns = gallery->popupColumns;
    smallIcons = gallery->smallIcons;
    BuildItems();
}

void CVaroRibbonPaletteButton::OnLayoutDirectionChanged(BOOL)
{
    images.Mirror();
}

void CVaroRibbonPaletteButton::OnEnable(BOOL enable)
{
    for (auto& item : items)
        item->disabled = !enable;
    if (enable)
        PlaceItems();
}

void CVaroRibbonPaletteButton::SetParentCategory(CVaroRibbonCategory* category)
{
    CVaroRibbonButton::SetParentCategory(category);
    for (auto& item : items)
        item->SetParentCategory(category);
}

void CVaroRibbonPaletteButton::SetParentRibbonBar(CVaroRibbonBar* bar)
{
    CVaroRibbonButton::SetParentRibbonBar(bar);
    for (auto& item : items)
        item->SetParentRibbonBar(bar);
}
