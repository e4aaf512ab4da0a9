#include "ribbon/RibbonPanel.h"

#include <algorithm>
#include <climits>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/GdiHandle.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonLabel.h"
#include "ribbon/RibbonPaletteIcon.h"
#include "ribbon/RibbonPanelMenu.h"
#include "ribbon/RibbonSeparator.h"
#include "theme/GlobalData.h"
#include "ribbon/RibbonScale.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonPanel, CObject)

namespace {

// Default buttons take their command ids from here, downwards.
int nextDefaultButtonId = -10;

constexpr int largeRow = 999;
constexpr int widthStep = 16;




} // namespace

CVaroRibbonPanel::CVaroRibbonPanel() : CVaroRibbonPanel(nullptr) {}

CVaroRibbonPanel::CVaroRibbonPanel(const char* panelName, HICON icon) : name(panelName ? panelName : "")
{
    defaultButton.SetID(static_cast<UINT>(nextDefaultButtonId--));
    defaultButton.SetText(name.c_str());
    defaultButton.image = icon;
    defaultButton.panel = this;
    launchButton.panel = this;
}

CVaroRibbonPanel::~CVaroRibbonPanel() = default;

CVaroBaseRibbonElement* CVaroRibbonPanel::GetParentMenuOwner() const
{
    if (parentMenuBar && parentMenuBar->GetSafeHwnd())
        if (auto* popup = dynamic_cast<CVaroPopupMenu*>(parentMenuBar->GetParent()))
            if (auto* owner = dynamic_cast<CVaroBaseRibbonElement*>(popup->GetParentRibbonElement()))
                return owner;
    return parentMenuOwner;
}

void CVaroRibbonPanel::SetParentCategory(CVaroRibbonCategory* owner)
{
    category = owner;
    defaultButton.SetParentCategory(owner);
    launchButton.SetParentCategory(owner);
    for (auto& element : elements)
        element->SetParentCategory(owner);
}

void CVaroRibbonPanel::SetParentMenu(CVaroRibbonPanelMenuBar* bar)
{
    parentMenuBar = bar;
    defaultButton.SetParentMenu(bar);
    launchButton.SetParentMenu(bar);
    for (auto& element : elements)
        element->SetParentMenu(bar);
}

void CVaroRibbonPanel::Add(CVaroBaseRibbonElement* element)
{
    element->SetParentCategory(category);
    element->SetParentMenu(parentMenuBar);
    if (!element->IsAlignableInRow() && columnLayout)
        for (const auto& present : elements)
            if (!present->IsAlignableInRow()) {
                columnLayout = FALSE;
                break;
            }
    elements.emplace_back(element);
}

void CVaroRibbonPanel::AddSeparator()
{
    Add(new CVaroRibbonSeparator(FALSE));
}

void CVaroRibbonPanel::RemoveAll()
{
    highlightedElement = nullptr;
    elements.clear();
    columnLayout = TRUE;
}

int CVaroRibbonPanel::GetHeight(HDC dc)
{
    defaultButton.SetParentCategory(category);
    defaultButton.MeasureText(dc);
    int height = defaultButton.GetRegularSize(dc).cy;
    for (auto& element : elements) {
        element->MeasureText(dc);
        height = std::max<int>(height, element->GetRegularSize(dc).cy);
    }
    return height + marginY + 1;
}

SIZE CVaroRibbonPanel::MeasureCaption(HDC dc) const
{
    if (noCaption)
        return {0, 0};
    SIZE text = {};
    GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &text);
    SIZE size = {text.cx + 4 * marginX, text.cy + marginY};
    if (launchButton.HasCommand())
        size.cx += marginX + size.cy;
    return size;
}

void CVaroRibbonPanel::ComputeWidths(HDC dc, int height)
{
    RECT workArea = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    defaultButton.SetParentCategory(category);
    defaultButton.MeasureText(dc);
    const int collapsedWidth = defaultButton.GetRegularSize(dc).cx;
    const int captionWidth = MeasureCaption(dc).cx;
    widths.clear();
    chosenWidthIndex = 0;
    if (menuLayout) {
        // A menu is as wide as its widest item.
        ArrangeAsMenu(dc, RECT{});
        widths.push_back(RectWidth(rect));
        return;
    }
    computingWidths = TRUE;
    if (columnLayout && !noCaption) {
        int trial = unboundedHeight;
        int last = INT_MAX;
        while (trial > 2 * marginX) {
            Arrange(dc, {0, 0, trial, height});
            const int produced = RectWidth(rect);
            if (produced >= last) {
                trial -= widthStep;
                continue;
            }
            if (produced <= collapsedWidth)
                break;
            widths.push_back(produced);
            last = produced;
            if (produced <= captionWidth)
                break;
            trial = produced - widthStep;
        }
    } else {
        for (int rows = 1; rows < 20; ++rows) {
            for (int trial = collapsedWidth + 1; trial < RectWidth(workArea); trial += widthStep) {
                Arrange(dc, {0, 0, trial, height});
                const int produced = RectWidth(rect);
                if (!widths.empty() && produced > widths.back())
                    break;
                if (rowCount == rows && produced > 0) {
                    if (rows == 2 && !noCaption)
                        widths.clear();
                    widths.push_back(produced);
                    break;
                }
            }
        }
    }
    widths.push_back(collapsedWidth);
    computingWidths = FALSE;
}

void CVaroRibbonPanel::Collapse(int defaultWidth)
{
    for (auto& element : elements)
        element->SetRect(RECT{});
    rect.right = rect.left + defaultWidth;
    defaultButton.SetRect(rect);
    rowCount = 0;
    captionShown = FALSE;
    captionRect = {};
    collapsed = TRUE;
    collapsing = TRUE;
}

void CVaroRibbonPanel::MoveElements(int dx, int dy)
{
    for (auto& element : elements)
        if (!IsRectEmpty(&element->rect))
            OffsetRect(&element->rect, dx, dy);
}

void CVaroRibbonPanel::Arrange(HDC dc, RECT area)
{
    captionRect = {};
    galleryIconArea = {};
    if (gallery) {
        ArrangeAsGallery(dc, area);
        return;
    }
    if (menuLayout) {
        ArrangeAsMenu(dc, area);
        return;
    }
    defaultButton.SetParentCategory(category);
    defaultButton.panel = this;
    launchButton.SetParentCategory(category);
    launchButton.panel = this;
    defaultButton.MeasureText(dc);
    const int defaultWidth = defaultButton.GetRegularSize(dc).cx;
    rect = area;
    collapsing = FALSE;
    if (defaultWidth + marginX >= RectWidth(area) && !computingWidths) {
        Collapse(defaultWidth);
        return;
    }
    defaultButton.SetRect(RECT{});
    collapsed = FALSE;
    captionShown = !noCaption;
    const SIZE caption = captionSize = MeasureCaption(dc);
    const int W = RectWidth(area) - marginX;
    const BOOL unbounded = area.bottom >= unboundedHeight;
    const int H = unbounded ? unboundedHeight : RectHeight(area) - marginY - caption.cy;
    origin = {area.left + marginX, area.top + marginY};
    for (auto& element : elements) {
        element->MeasureText(dc);
        element->compactMode = noCaption;
        element->toolbarMode = noCaption;
        element->row = -1;
    }
    int contentWidth;
    if (!columnLayout || noCaption) {
        ArrangeRows(dc, W, H, unbounded);
        if (collapsing) {
            Collapse(defaultWidth);
            return;
        }
        contentWidth = fullWidth;
    } else {
        if (!ArrangeColumns(dc, W, H)) {
            Collapse(defaultWidth);
            return;
        }
        contentWidth = GetProducedWidth();
    }
    if (!unbounded && !noCaption && (!columnLayout || noCaption)) {
        // Rows: the content is centred vertically.
        int top = INT_MAX, bottom = INT_MIN;
        for (auto& element : elements)
            if (!IsRectEmpty(&element->rect)) {
                top = std::min<int>(top, element->rect.top);
                bottom = std::max<int>(bottom, element->rect.bottom);
            }
        if (top != INT_MAX) {
            const int offset = (origin.y + origin.y + H - top - bottom) / 2;
            if (offset != 1)
                MoveElements(0, offset - 1);
        }
    }
    if (contentWidth < caption.cx) {
        MoveElements((caption.cx - contentWidth) / 2, 0);
        contentWidth = caption.cx;
    }
    rect.right = contentWidth < defaultWidth ? rect.left + marginX + defaultWidth
                                             : rect.left + 2 * marginX + contentWidth;
    hasLaunchButton = launchButton.HasCommand();
    if (hasLaunchButton) {
        const int side = caption.cy;
        launchRect = {rect.right - 1 - side, rect.bottom - 1 - side, rect.right - 1, rect.bottom - 1};
        launchButton.SetRect(launchRect);
    } else {
        launchRect = {};
        launchButton.SetRect(RECT{});
    }
    if (captionShown)
        captionRect = {rect.left, rect.bottom - caption.cy - 1, rect.right, rect.bottom};
}

void CVaroRibbonPanel::ArrangeRows(HDC dc, int W, int H, BOOL unbounded)
{
    const size_t count = elements.size();
    std::vector<SIZE> sizes(count);
    for (size_t i = 0; i < count; ++i)
        sizes[i] = elements[i]->GetSize(dc);
    const int left = origin.x, top = origin.y;
    int x = 0;
    if (!noCaption) {
        // Large elements (and a column-preferring follower of one) stand at the left.
        BOOL previousLarge = FALSE;
        int largeHeight = 0;
        for (size_t i = 0; i < count; ++i) {
            CVaroBaseRibbonElement& element = *elements[i];
            const SIZE compact = element.GetCompactSize(dc);
            const BOOL large = compact.cx == sizes[i].cx && compact.cy == sizes[i].cy &&
                               !IsEmptySize(element.GetImageSize(0));
            const BOOL follower = !large && previousLarge && element.PrefersColumnLayout();
            if (large || follower) {
                const int height = unbounded ? sizes[i].cy : (follower ? largeHeight : H);
                element.SetRect(left + x, top, left + x + sizes[i].cx, top + height);
                element.row = largeRow;
                x += sizes[i].cx;
                if (large)
                    largeHeight = height;
            }
            previousLarge = large;
        }
    }
    const int rowStart = x;
    fullWidth = x;
    int rowTop = 0, rowHeight = 0, rowNumber = 0;
    std::vector<size_t> rowItems;
    auto closeRow = [&] {
        for (size_t index : rowItems) {
            CVaroBaseRibbonElement& element = *elements[index];
            if (element.IsStretchable()) {
                element.rect.bottom = element.rect.top + rowHeight;
            } else if (const int shift = (rowHeight - RectHeight(element.rect)) / 2; shift >= 0) {
                OffsetRect(&element.rect, 0, shift);
            }
        }
        rowItems.clear();
        rowTop += rowHeight + (noCaption ? marginY : 0);
        rowHeight = 0;
        x = rowStart;
        ++rowNumber;
    };
    std::vector<size_t> order;
    for (size_t i = 0; i < count; ++i)
        if (elements[i]->row == -1) {
            if (IsEmptySize(sizes[i]) || elements[i]->PrefersColumnLayout())
                elements[i]->SetRect(RECT{});
            else
                order.push_back(i);
        }
    for (size_t k = 0; k < order.size();) {
        if (x == rowStart) {
            // A row starts with the widest element still unplaced.
            size_t widest = k;
            for (size_t j = k + 1; j < order.size(); ++j)
                if (sizes[order[j]].cx > sizes[order[widest]].cx)
                    widest = j;
            std::rotate(order.begin() + k, order.begin() + widest, order.begin() + widest + 1);
        }
        const size_t i = order[k];
        CVaroBaseRibbonElement& element = *elements[i];
        const SIZE size = sizes[i];
        if (x + size.cx > W) {
            if (x == rowStart) {
                collapsing = TRUE;
                return;
            }
            closeRow();
            continue;
        }
        if (!unbounded && rowTop + size.cy > H) {
            collapsing = TRUE;
            return;
        }
        element.SetRect(left + x, top + rowTop, left + x + size.cx, top + rowTop + size.cy);
        element.row = rowNumber;
        rowHeight = std::max<int>(rowHeight, size.cy);
        rowItems.push_back(i);
        x += size.cx;
        fullWidth = std::max(fullWidth, x);
        ++k;
    }
    fullWidth += marginX;
    rowCount = rowNumber + 1;
    if (stretchLast && rowHeight > 0 && !rowItems.empty()) {
        RECT& last = elements[rowItems.back()]->rect;
        last.bottom = last.top + rowHeight;
    }
    int lowest = top;
    for (auto& element : elements)
        if (!IsRectEmpty(&element->rect))
            lowest = std::max<int>(lowest, element->rect.bottom);
    if (unbounded) {
        rect.bottom = lowest + captionSize.cy;
    } else if (!noCaption && rowCount > 1) {
        const int spacing = (top + H - lowest) / (2 * rowCount);
        if (spacing > 0)
            for (auto& element : elements)
                if (!IsRectEmpty(&element->rect) && element->row >= 1 && element->row != largeRow)
                    OffsetRect(&element->rect, 0, element->row * spacing);
    }
}

int CVaroRibbonPanel::FinishColumn(HDC dc, const Column& column, int H)
{
    if (column.items.empty())
        return -1;
    const BOOL anyCompact = std::any_of(column.items.begin(), column.items.end(),
                                        [this](size_t i) { return elements[i]->compactMode; });
    if (anyCompact) {
        int y = origin.y, widest = 0;
        for (size_t i : column.items) {
            CVaroBaseRibbonElement& element = *elements[i];
            element.compactMode = TRUE;
            const SIZE size = element.GetCompactSize(dc);
            element.SetRect(origin.x + column.x, y, origin.x + column.x + size.cx, y + size.cy);
            y += size.cy;
            widest = std::max<int>(widest, size.cx);
        }
        if (column.items.size() == 1)
            elements[column.items.front()]->StretchToHeight(dc, H);
        return widest;
    }
    if (column.items.size() == 1)
        elements[column.items.front()]->StretchToHeight(dc, H);
    return -1;
}

BOOL CVaroRibbonPanel::ArrangeColumns(HDC dc, int W, int H)
{
    const size_t count = elements.size();
    std::vector<Column> finished;
    Column open;
    int y = 0, openWidth = 0;
    BOOL madeCompact = FALSE;
    auto finishOpen = [&] {
        const int reported = FinishColumn(dc, open, H);
        const int width = reported >= 0 ? reported : openWidth;
        const int next = open.x + width;
        if (!open.items.empty())
            finished.push_back(open);
        open = Column{};
        open.x = next;
        openWidth = 0;
        y = 0;
    };
    for (size_t i = 0; i < count;) {
        CVaroBaseRibbonElement& element = *elements[i];
        const SIZE size = element.GetSize(dc);
        if (IsEmptySize(size)) {
            element.SetRect(RECT{});
            ++i;
            continue;
        }
        if (element.PrefersColumnLayout()) {
            finishOpen();
            element.SetRect(origin.x + open.x, origin.y, origin.x + open.x + size.cx, origin.y + H);
            open.items.push_back(i);
            finished.push_back(open);
            open = Column{};
            open.x = finished.back().x + size.cx;
            ++i;
            continue;
        }
        const int height = element.IsWholePanelHeight() ? H : size.cy;
        if (y + height > H) {
            if (y == 0)
                return FALSE;
            finishOpen();
            continue;
        }
        if (open.x + size.cx > W) {
            if (!element.compactMode) {
                element.compactMode = TRUE;
                madeCompact = TRUE;
                continue;
            }
            // The nearest earlier element that is not compact yet gives way.
            size_t j = i;
            while (j > 0 && (elements[j - 1]->compactMode || IsRectEmpty(&elements[j - 1]->rect)))
                --j;
            if (j == 0)
                return FALSE;
            --j;
            elements[j]->compactMode = TRUE;
            madeCompact = TRUE;
            // Resume from it: its column loses it and everything after it.
            auto holds = [j](const Column& column) {
                return std::find(column.items.begin(), column.items.end(), j) != column.items.end();
            };
            if (!holds(open)) {
                auto at = std::find_if(finished.begin(), finished.end(), holds);
                if (at == finished.end())
                    return FALSE;
                open = *at;
                finished.erase(at, finished.end());
            }
            open.items.erase(std::find(open.items.begin(), open.items.end(), j), open.items.end());
            y = elements[j]->rect.top - origin.y;
            openWidth = 0;
            for (size_t k : open.items)
                openWidth = std::max<int>(openWidth, RectWidth(elements[k]->rect));
            i = j;
            continue;
        }
        element.SetRect(origin.x + open.x, origin.y + y, origin.x + open.x + size.cx, origin.y + y + height);
        open.items.push_back(i);
        openWidth = std::max<int>(openWidth, size.cx);
        y += height;
        ++i;
    }
    fullWidth = GetProducedWidth();
    if (madeCompact && !finished.empty() && finished.back().items.size() == 1 && !open.items.empty()) {
        // A lone large element before the last column makes room under itself.
        // It turns compact only when the last column fits under it: a compact
        // button is often wider than its large form and would otherwise run
        // over the column beside it.
        CVaroBaseRibbonElement& alone = *elements[finished.back().items.front()];
        if (!alone.compactMode && !alone.PrefersColumnLayout()) {
            const SIZE compact = alone.GetCompactSize(dc);
            int stacked = compact.cy;
            for (size_t k : open.items)
                stacked += RectHeight(elements[k]->rect);
            if (stacked <= H) {
                alone.compactMode = TRUE;
                alone.SetRect(alone.rect.left, origin.y, alone.rect.left + compact.cx, origin.y + compact.cy);
                int below = alone.rect.bottom;
                for (size_t k : open.items) {
                    RECT& moved = elements[k]->rect;
                    OffsetRect(&moved, alone.rect.left - moved.left, below - moved.top);
                    below = moved.bottom;
                }
                open.x = finished.back().x;
                finished.back().items.insert(finished.back().items.end(), open.items.begin(), open.items.end());
                open = finished.back();
                finished.pop_back();
            }
        }
    }
    FinishColumn(dc, open, H);
    return TRUE;
}

void CVaroRibbonPanel::ArrangeAsMenu(HDC dc, RECT area)
{
    rect = area;
    int y = area.top, widest = 0;
    for (auto& element : elements) {
        element->MeasureText(dc);
        element->toolbarMode = FALSE;
        const SIZE size = element->GetSize(dc);
        if (IsEmptySize(size)) {
            element->SetRect(RECT{});
            continue;
        }
        const int width = IsRectEmpty(&area) || RectWidth(area) <= 0 ? size.cx : RectWidth(area);
        element->SetRect(area.left, y, area.left + width, y + size.cy);
        widest = std::max<int>(widest, size.cx);
        y += size.cy;
    }
    rect.right = rect.left + std::max(widest, RectWidth(area));
    rect.bottom = y;
    defaultButton.SetRect(RECT{});
    collapsed = FALSE;
    captionShown = FALSE;
}

void CVaroRibbonPanel::ArrangeAsGallery(HDC dc, RECT area)
{
    // The gallery's labels and pictures flow in rows beside a scroll bar,
    // a label heading each group on a row of its own; the other elements
    // (the gallery's menu items) stack under them.
    rect = area;
    const BOOL unbounded = RectHeight(area) <= 0 || area.bottom >= unboundedHeight;
    if (unbounded)
        rect.bottom = rect.top + unboundedHeight;
    int menuHeight = 0;
    for (auto& element : elements)
        if (!IsGalleryItem(*element)) {
            element->MeasureText(dc);
            menuHeight += element->GetRegularSize(dc).cy;
        }
    galleryIconArea = rect;
    galleryIconArea.bottom -= menuHeight;
    // The scroll bar's room; a mirrored popup shows it at the left.
    if (!unbounded)
        galleryIconArea.right -= GetSystemMetrics(SM_CXVSCROLL);
    int x = galleryIconArea.left, y = galleryIconArea.top, rowHeight = 0;
    for (auto& element : elements) {
        if (!IsGalleryItem(*element))
            continue;
        element->MeasureText(dc);
        const SIZE size = element->GetRegularSize(dc);
        const BOOL label = !element->IsKindOf(RUNTIME_CLASS(CVaroRibbonPaletteIcon));
        if (label || x + size.cx > galleryIconArea.right) {
            if (x > galleryIconArea.left)
                y += rowHeight;
            x = galleryIconArea.left;
            rowHeight = 0;
        }
        const int width = label ? RectWidth(galleryIconArea) : size.cx;
        element->SetRect(x, y, x + width, y + size.cy);
        rowHeight = std::max<int>(rowHeight, size.cy);
        x += width;
        if (label) {
            y += rowHeight;
            rowHeight = 0;
            x = galleryIconArea.left;
        }
        if (element->IsKindOf(RUNTIME_CLASS(CVaroRibbonPaletteIcon)))
            scrollLine = size.cy;
    }
    const int contentBottom = y + rowHeight;
    if (unbounded) {
        galleryIconArea.bottom = contentBottom;
        rect.bottom = contentBottom + menuHeight;
    }
    scrollMaximum = contentBottom - galleryIconArea.top;
    scrollPage = RectHeight(galleryIconArea);
    scrollOffset = std::clamp(scrollOffset, 0, std::max(0, scrollMaximum - scrollPage));
    // The laid-out places are kept, so that scrolling needs no new layout.
    galleryPlaces.clear();
    for (auto& element : elements)
        galleryPlaces.push_back(element->rect);
    ScrollGalleryItems();
    int menuTop = galleryIconArea.bottom;
    for (auto& element : elements)
        if (!IsGalleryItem(*element)) {
            const int height = element->GetRegularSize(dc).cy;
            element->SetRect(rect.left, menuTop, rect.right, menuTop + height);
            menuTop += height;
        }
    defaultButton.SetRect(RECT{});
    collapsed = FALSE;
    captionShown = FALSE;
}

BOOL CVaroRibbonPanel::IsGalleryItem(const CVaroBaseRibbonElement& element) const
{
    return element.IsKindOf(RUNTIME_CLASS(CVaroRibbonPaletteIcon)) ||
           element.IsKindOf(RUNTIME_CLASS(CVaroRibbonLabel));
}

void CVaroRibbonPanel::ScrollGalleryItems()
{
    for (size_t i = 0; i < elements.size() && i < galleryPlaces.size(); ++i) {
        if (!IsGalleryItem(*elements[i]))
            continue;
        RECT place = galleryPlaces[i];
        OffsetRect(&place, 0, -scrollOffset);
        RECT overlap;
        // Only what shows in the picture area can be hit.
        elements[i]->SetRect(IntersectRect(&overlap, &place, &galleryIconArea) ? place : RECT{});
    }
}

BOOL CVaroRibbonPanel::ScrollGallery(int offset)
{
    const int clamped = std::clamp(offset, 0, std::max(0, scrollMaximum - scrollPage));
    if (clamped == scrollOffset)
        return FALSE;
    scrollOffset = clamped;
    ScrollGalleryItems();
    return TRUE;
}

int CVaroRibbonPanel::GetProducedWidth() const
{
    int right = rect.left;
    for (const auto& element : elements)
        if (!IsRectEmpty(&element->rect))
            right = std::max<int>(right, element->rect.right);
    return std::max(0, static_cast<int>(right - rect.left));
}

void CVaroRibbonPanel::DoPaint(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    RECT clip = {}, overlap;
    GetClipBox(dc, &clip);
    if (!IntersectRect(&overlap, &rect, &clip))
        return;
    CVaroVisualManager* look = GetVisualManager();
    COLORREF text;
    if (noCaption || gallery)
        text = uiGlobals.colorMenuText;
    else
        text = look->OnDrawRibbonPanel(dc, this, rect, captionRect);
    if (captionShown && IntersectRect(&overlap, &captionRect, &clip))
        look->OnDrawRibbonPanelCaption(dc, this, captionRect);
    if (!IsRectEmpty(&launchButton.rect))
        launchButton.OnDraw(dc);
    const COLORREF old = SetTextColor(dc, text);
    if (IsCollapsed()) {
        defaultButton.OnDraw(dc);
    } else {
        for (auto& element : elements) {
            if (!IntersectRect(&overlap, &element->rect, &clip))
                continue;
            if (gallery && IsGalleryItem(*element)) {
                // Rows cut by scrolling show only inside the picture area.
                const int saved = SaveDC(dc);
                IntersectClipRect(dc, galleryIconArea.left, galleryIconArea.top, galleryIconArea.right,
                                  galleryIconArea.bottom);
                element->OnDraw(dc);
                RestoreDC(dc, saved);
                continue;
            }
            const BOOL showDropped = menuLayout && element->IsDroppedDown() && !highlightedElement;
            const BOOL was = element->highlighted;
            if (showDropped)
                element->highlighted = TRUE;
            element->OnDraw(dc);
            element->highlighted = was;
        }
    }
    SetTextColor(dc, old);
}

void CVaroRibbonPanel::OnUpdateCmdUI(CVaroRibbonCmdUI* update, CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (auto& element : elements)
        element->OnUpdateCmdUI(update, target, disableIfNoHandler);
    launchButton.OnUpdateCmdUI(update, target, disableIfNoHandler);
}

BOOL CVaroRibbonPanel::OfferControlNotification(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    for (auto& element : elements)
        if (element->OfferControlNotification(wParam, lParam, result))
            return TRUE;
    return FALSE;
}

void CVaroRibbonPanel::OnAfterLayout(HDC dc)
{
    for (auto& element : elements) {
        element->OnShow(!IsRectEmpty(&element->rect));
        element->OnAfterLayout(dc);
    }
    for (CVaroBaseRibbonElement* own : {static_cast<CVaroBaseRibbonElement*>(&defaultButton),
                                        static_cast<CVaroBaseRibbonElement*>(&launchButton)}) {
        own->OnShow(!IsRectEmpty(&own->rect));
        own->OnAfterLayout(dc);
    }
}

void CVaroRibbonPanel::OnShow(BOOL visible)
{
    for (auto& element : elements)
        element->OnShow(visible && !IsRectEmpty(&element->rect));
}

void CVaroRibbonPanel::RedrawElement(CVaroBaseRibbonElement* element)
{
    if (element)
        element->Redraw();
}

void CVaroRibbonPanel::OnLayoutDirectionChanged(BOOL rightToLeft)
{
    for (auto& element : elements)
        element->OnLayoutDirectionChanged(rightToLeft);
}

CVaroBaseRibbonElement* CVaroRibbonPanel::HitTest(POINT point, BOOL checkCaption)
{
    if (!IsRectEmpty(&defaultButton.rect) && PtInRect(&defaultButton.rect, point))
        return &defaultButton;
    if (!IsRectEmpty(&launchButton.rect) && PtInRect(&launchButton.rect, point))
        return &launchButton;
    for (auto& element : elements)
        if (PtInRect(&element->rect, point))
            return element->HitTest(point);
    if (checkCaption && PtInRect(&captionRect, point))
        return &defaultButton;
    return nullptr;
}

void CVaroRibbonPanel::Highlight(BOOL on, POINT point)
{
    const BOOL wasHighlighted = highlighted;
    highlighted = on;
    CVaroBaseRibbonElement* candidate = nullptr;
    if (on) {
        candidate = HitTest(point);
        if (candidate)
            candidate->OnMouseMove(point);
    }
    if (candidate != highlightedElement) {
        if (CVaroRibbonBar* bar = category ? category->GetRibbonBar() : nullptr)
            bar->PopToolTip();
        if (highlightedElement) {
            highlightedElement->highlighted = highlightedElement->focused = FALSE;
            highlightedElement->Redraw();
        }
        highlightedElement = candidate;
        if (candidate) {
            if (!candidate->IsDisabled())
                candidate->highlighted = TRUE;
            candidate->Redraw();
        }
        if (CVaroBaseRibbonElement* owner = parentMenuBar ? GetParentMenuOwner() : nullptr)
            owner->OnPopupHighlightChanged(parentMenuBar, candidate);
    }
    if (wasHighlighted != highlighted || (!candidate && wasHighlighted))
        if (CWnd* host = GetParentWnd(); host && host->GetSafeHwnd() && !IsRectEmpty(&rect))
            ::RedrawWindow(host->GetSafeHwnd(), &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CVaroBaseRibbonElement* CVaroRibbonPanel::OnButtonPress(POINT point)
{
    CVaroBaseRibbonElement* element = highlightedElement;
    if (!element)
        return nullptr;
    CWnd* host = GetParentWnd();
    const HWND window = host ? host->GetSafeHwnd() : nullptr;
    element->pressed = TRUE;
    element->Redraw();
    element->OnLButtonDown(point);
    return window && ::IsWindow(window) ? element : nullptr;
}

void CVaroRibbonPanel::OnButtonRelease(POINT point)
{
    CVaroBaseRibbonElement* element = highlightedElement;
    if (!element)
        return;
    CWnd* host = GetParentWnd();
    const HWND window = host ? host->GetSafeHwnd() : nullptr;
    element->OnLButtonUp(point);
    if (window && ::IsWindow(window) && highlightedElement == element && element->pressed) {
        element->pressed = FALSE;
        element->Redraw();
    }
}

void CVaroRibbonPanel::DropHighlightedElement()
{
    if (CVaroBaseRibbonElement* element = highlightedElement) {
        highlightedElement = nullptr;
        element->highlighted = element->pressed = element->focused = FALSE;
        element->Redraw();
    }
}

void CVaroRibbonPanel::SetFocusedElement(CVaroBaseRibbonElement* element)
{
    if (element == highlightedElement && (!element || element->focused))
        return;
    if (highlightedElement) {
        highlightedElement->highlighted = highlightedElement->focused = FALSE;
        highlightedElement->Redraw();
    }
    highlightedElement = element;
    if (element) {
        element->highlighted = element->focused = TRUE;
        element->Redraw();
    }
    if (CVaroBaseRibbonElement* owner = parentMenuBar ? GetParentMenuOwner() : nullptr)
        owner->OnPopupHighlightChanged(parentMenuBar, element);
}

CVaroBaseRibbonElement* CVaroRibbonPanel::ProbeFrom(CVaroBaseRibbonElement* from, UINT key) const
{
    const RECT r = from->rect;
    const int dx = key == VK_RIGHT ? 5 : key == VK_LEFT ? -5 : 0;
    const int dy = key == VK_DOWN ? 5 : key == VK_UP ? -5 : 0;
    const BOOL vertical = dy != 0;
    auto probe = [&](POINT start) -> CVaroBaseRibbonElement* {
        for (int side = 0; side < 10; ++side) {
            const int offset = (side + 1) / 2 * 5 * (side % 2 ? 1 : -1);
            POINT at = start;
            if (vertical)
                at.x += offset;
            else
                at.y += offset;
            for (; PtInRect(&rect, at); at.x += dx, at.y += dy)
                for (const auto& element : elements)
                    if (element.get() != from && element->IsTabStop() && PtInRect(&element->rect, at))
                        return element->HitTest(at);
        }
        return nullptr;
    };
    const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    POINT start = centre;
    if (key == VK_DOWN)
        start.y = r.bottom + 1;
    else if (key == VK_UP)
        start.y = r.top - 1;
    else if (key == VK_RIGHT)
        start.x = r.right + 1;
    else
        start.x = r.left - 1;
    if (CVaroBaseRibbonElement* found = probe(start))
        return found;
    // Once more from the opposite edge of the panel.
    if (key == VK_DOWN)
        start.y = rect.top;
    else if (key == VK_UP)
        start.y = rect.bottom - 1;
    else if (key == VK_RIGHT)
        start.x = rect.left;
    else
        start.x = rect.right - 1;
    return probe(start);
}

BOOL CVaroRibbonPanel::OnKey(UINT key)
{
    if (elements.empty())
        return FALSE;
    if (key == VK_TAB)
        key = GetKeyState(VK_SHIFT) < 0 ? VK_UP : VK_DOWN;
    CVaroBaseRibbonElement* focused = highlightedElement && highlightedElement->focused ? highlightedElement : nullptr;
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        if (focused && !focused->IsDisabled())
            focused->OnKey(FALSE);
        return TRUE;
    case VK_DOWN:
    case VK_UP:
    case VK_LEFT:
    case VK_RIGHT: {
        if (menuLayout && focused) {
            if (key == VK_RIGHT && focused->HasMenu() && !focused->IsDroppedDown()) {
                focused->OpenPopup();
                return TRUE;
            }
            if (key == VK_LEFT && parentMenuBar && parentMenuBar->GetSafeHwnd()) {
                auto* popup = dynamic_cast<CVaroPopupMenu*>(parentMenuBar->GetParent());
                if (popup && popup->GetParentPopupMenu()) {
                    popup->CloseMenu(FALSE);
                    return TRUE;
                }
            }
        }
        CVaroBaseRibbonElement* next = nullptr;
        if (!focused)
            next = key == VK_DOWN || key == VK_RIGHT ? FindFirstTabStop() : FindLastTabStop();
        else
            next = ProbeFrom(focused, key);
        if (next)
            SetFocusedElement(next);
        return TRUE;
    }
    default:
        break;
    }
    for (auto& element : elements)
        if (element->HandleKey(key))
            return TRUE;
    const char wanted = static_cast<char>(toupper(static_cast<int>(key)));
    for (auto& element : elements) {
        const std::string& text = element->GetText();
        const size_t amp = text.find('&');
        if (amp == std::string::npos || amp + 1 >= text.size() || toupper(text[amp + 1]) != wanted)
            continue;
        SetFocusedElement(element.get());
        if (!element->IsDisabled())
            element->OnKey(FALSE);
        return TRUE;
    }
    return FALSE;
}

CWnd* CVaroRibbonPanel::GetParentWnd() const
{
    if (parentMenuBar)
        return parentMenuBar;
    return category ? category->GetRibbonBar() : nullptr;
}

CVaroRibbonPanelMenu* CVaroRibbonPanel::OpenCollapsedPopup(CVaroBaseRibbonElement* element)
{
    if (!element)
        element = &defaultButton;
    CWnd* host = element->GetParentWnd();
    if (!host || !host->GetSafeHwnd())
        return nullptr;
    if (widths.empty() && category) {
        CClientDC dc(host);
        const SelectedObject font(dc, uiGlobals.fontRegular);
        ComputeWidths(dc, category->GetPanelAreaHeight(dc));
    }
    auto* popup = new CVaroRibbonPanelMenu(this);
    RECT where = element->rect;
    host->ClientToScreen(&where);
    const BOOL rightToLeft = (host->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    element->SetDroppedDown(popup);
    if (!popup->Create(host, rightToLeft ? where.right : where.left, where.bottom, nullptr, FALSE, TRUE)) {
        element->SetDroppedDown(nullptr);
        return nullptr;
    }
    return popup;
}

CVaroBaseRibbonElement* CVaroRibbonPanel::FindByID(UINT command) const
{
    for (const auto& element : elements)
        if (CVaroBaseRibbonElement* found = element->FindByID(command))
            return found;
    if (launchButton.HasCommand() && launchButton.id == command)
        return const_cast<CVaroRibbonLaunchButton*>(&launchButton);
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonPanel::FindByData(DWORD_PTR value) const
{
    for (const auto& element : elements)
        if (CVaroBaseRibbonElement* found = element->FindByData(value))
            return found;
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonPanel::FindBySource(CVaroBaseRibbonElement* element) const
{
    for (const auto& own : elements)
        if (CVaroBaseRibbonElement* found = own->FindBySource(element))
            return found;
    return nullptr;
}

void CVaroRibbonPanel::CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) const
{
    for (const auto& element : elements)
        element->CollectByID(command, found);
}

void CVaroRibbonPanel::CollectElements(std::vector<CVaroBaseRibbonElement*>& found)
{
    for (auto& element : elements)
        found.push_back(element.get());
    if (launchButton.HasCommand())
        found.push_back(&launchButton);
    if (!IsMainPanel())
        found.push_back(&defaultButton);
}

CVaroBaseRibbonElement* CVaroRibbonPanel::FindPressed() const
{
    for (const auto& element : elements)
        if (CVaroBaseRibbonElement* found = element->FindPressed())
            return found;
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonPanel::FindDroppedDown()
{
    if (IsCollapsed())
        return defaultButton.FindDroppedDown();
    for (auto& element : elements)
        if (CVaroBaseRibbonElement* found = element->FindDroppedDown())
            return found;
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonPanel::FindFirstTabStop() const
{
    for (const auto& element : elements)
        if (element->IsTabStop() && !IsRectEmpty(&element->rect))
            return element.get();
    return nullptr;
}

CVaroBaseRibbonElement* CVaroRibbonPanel::FindLastTabStop() const
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if ((*it)->IsTabStop() && !IsRectEmpty(&(*it)->rect))
            return it->get();
    return nullptr;
}

BOOL CVaroRibbonPanel::Contains(const CVaroBaseRibbonElement* element) const
{
    if (element == &defaultButton || element == &launchButton)
        return TRUE;
    for (const auto& own : elements)
        if (own.get() == element)
            return TRUE;
    return FALSE;
}

void CVaroRibbonPanel::CopyFrom(const CVaroRibbonPanel& from)
{
    name = from.name;
    spareValue = from.spareValue;
    marginX = from.marginX;
    marginY = from.marginY;
    columnLayout = from.columnLayout;
    menuLayout = from.menuLayout;
    noCaption = from.noCaption;
    stretchLast = from.stretchLast;
    widths = from.widths;
    category = from.category;
    highlightedElement = nullptr;
    elements.clear();
    for (const auto& element : from.elements) {
        CVaroBaseRibbonElement* copy = CreateElementCopy(*element);
        if (!copy)
            continue;
        copy->SetSourceElement(element.get());
        elements.emplace_back(copy);
    }
    defaultButton.CopyFrom(from.defaultButton);
    defaultButton.SetSourceElement(const_cast<CVaroRibbonDefaultPanelButton*>(&from.defaultButton));
    defaultButton.panel = this;
    launchButton.CopyFrom(from.launchButton);
    launchButton.SetSourceElement(const_cast<CVaroRibbonLaunchButton*>(&from.launchButton));
    launchButton.panel = this;
}
