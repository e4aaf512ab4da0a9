#include "docking/DockBarRow.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "docking/AutoHideToolBar.h"
#include "docking/ControlBar.h"
#include "docking/DockBar.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroDockBarRow, CObject)

namespace {

// A bar's place along the row while a layout is worked out.
struct Slot
{
    CVaroControlBar* bar;
    int start;
    int length;
    int minLength;
};

int Start(const RECT& rect, BOOL horizontal)
{
    return horizontal ? rect.left : rect.top;
}

int Length(const RECT& rect, BOOL horizontal)
{
    return horizontal ? rect.right - rect.left : rect.bottom - rect.top;
}

int Thickness(const RECT& rect, BOOL horizontal)
{
    return horizontal ? rect.bottom - rect.top : rect.right - rect.left;
}

} // namespace

CVaroDockBarRow::CVaroDockBarRow(CVaroDockBar* dockBar, int offset, int height)
    : offset(offset), height(height), dockBar(dockBar)
{
}

BOOL CVaroDockBarRow::IsHorizontal() const
{
    return dockBar->IsHorizontal();
}

BOOL CVaroDockBarRow::CountsAsVisible(const CVaroControlBar* bar) const
{
    return includeHidden || (bar->GetStyle() & WS_VISIBLE);
}

std::vector<CVaroControlBar*> CVaroDockBarRow::VisibleBars() const
{
    std::vector<CVaroControlBar*> visibleBars;
    for (CVaroControlBar* bar : bars)
        if (CountsAsVisible(bar))
            visibleBars.push_back(bar);
    return visibleBars;
}

int CVaroDockBarRow::RowLength() const
{
    return dockBar->GetLength();
}

RECT CVaroDockBarRow::GetRowClientRect() const
{
    const int length = RowLength();
    return IsHorizontal() ? RECT{0, offset, length, offset + height} : RECT{offset, 0, offset + height, length};
}

SIZE CVaroDockBarRow::CalcFixedLayout(BOOL stretch, BOOL horizontal) const
{
    if (!visible)
        return horizontal ? SIZE{32767, 0} : SIZE{0, 32767};
    int along = 0, across = 0;
    for (CVaroControlBar* bar : VisibleBars()) {
        const SIZE size = bar->CalcFixedLayout(stretch, horizontal);
        along += horizontal ? size.cx : size.cy;
        across = std::max<int>(across, horizontal ? size.cy : size.cx);
    }
    if (across > 0)
        across += extraThickness;
    return horizontal ? SIZE{along, across} : SIZE{across, along};
}

BOOL CVaroDockBarRow::HasExclusiveBar() const
{
    return std::any_of(bars.begin(), bars.end(), [](CVaroControlBar* bar) { return !bar->CanShareRow(); });
}

int CVaroDockBarRow::FreeLength(BOOL fullSize) const
{
    int free = RowLength();
    for (CVaroControlBar* bar : VisibleBars())
        free -= Length(fullSize ? bar->GetFullSizeRect() : bar->GetRectInParent(), IsHorizontal());
    return free;
}

int CVaroDockBarRow::GetMaxBarThickness() const
{
    int thickness = 0;
    for (CVaroControlBar* bar : VisibleBars())
        thickness = std::max(thickness, Thickness(bar->GetRectInParent(), IsHorizontal()));
    return thickness > 0 ? thickness + extraThickness : 0;
}

void CVaroDockBarRow::AddControlBar(CVaroControlBar* bar, const RECT* rect, BOOL afterLast)
{
    const BOOL horizontal = IsHorizontal();
    int start = 0;
    if (rect && !IsRectEmpty(rect)) {
        start = Start(*rect, horizontal);
    } else if (afterLast) {
        for (CVaroControlBar* other : bars)
            start = std::max<int>(start, horizontal ? other->GetRectInParent().right : other->GetRectInParent().bottom);
        if (start > 0)
            start += 14;
    }
    const SIZE size = bar->CalcFixedLayout(FALSE, horizontal);
    const int across = offset + (extraThicknessFirst && !(rect && !IsRectEmpty(rect)) ? extraThickness : 0);
    if (horizontal)
        bar->SetWindowPos(nullptr, start, across, size.cx, size.cy,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else
        bar->SetWindowPos(nullptr, across, start, size.cx, size.cy,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    bar->dockBarRow = this;
    bar->StoreFullSizeRect();
    bars.push_back(bar);
    UpdateVisibility(TRUE);
    const int thickness = horizontal ? size.cy : size.cx;
    if (thickness > height)
        dockBar->ResizeRow(this, thickness, TRUE);
    ArrangeBars(bar);
}

void CVaroDockBarRow::AddControlBarFromRow(CVaroControlBar* bar, int start)
{
    const RECT window = bar->GetRectInParent();
    const RECT target = IsHorizontal() ? RECT{start, offset, start + window.right - window.left, 0}
                                       : RECT{offset, start, 0, start + window.bottom - window.top};
    AddControlBar(bar, &target);
}

void CVaroDockBarRow::RemoveControlBar(CVaroControlBar* bar)
{
    auto found = std::find(bars.begin(), bars.end(), bar);
    if (found == bars.end())
        return;
    bars.erase(found);
    bar->dockBarRow = nullptr;
    if (bars.empty()) {
        dockBar->RemoveRow(this);
        return;
    }
    ArrangeBars();
    UpdateVisibility(TRUE);
    const int thickness = GetMaxBarThickness();
    if (thickness > 0 && thickness < height)
        dockBar->ResizeRow(this, thickness, TRUE);
}

int CVaroDockBarRow::Resize(int delta)
{
    height += delta;
    for (CVaroControlBar* bar : bars)
        bar->OnSizeChanged();
    return delta;
}

void CVaroDockBarRow::Move(int delta)
{
    for (CVaroControlBar* bar : bars)
        bar->MoveBy(dockBar->GetCurrentAlignment(), delta);
    offset += delta;
}

void CVaroDockBarRow::ArrangeBars(CVaroControlBar* moved)
{
    const BOOL horizontal = IsHorizontal();
    const int rowLength = RowLength();
    std::vector<CVaroControlBar*> visibleBars = VisibleBars();
    if (visibleBars.empty() || rowLength <= 0)
        return;

    // Every bar wants its full-size place; order follows those places, the
    // moved bar winning ties, so a bar dragged past a neighbour's start
    // makes that neighbour jump to its other side.
    std::vector<Slot> slots;
    for (CVaroControlBar* bar : visibleBars) {
        // A bar that takes a row of its own wants the whole row, whatever its length now.
        if (!bar->CanShareRow())
            bar->StoreFullSizeRect();
        const RECT full = bar->GetFullSizeRect();
        const SIZE minimum = bar->GetMinSize();
        slots.push_back({bar, Start(full, horizontal), Length(full, horizontal),
                         std::min<int>(Length(full, horizontal), horizontal ? minimum.cx : minimum.cy)});
    }
    std::stable_sort(slots.begin(), slots.end(), [moved](const Slot& a, const Slot& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.bar == moved && b.bar != moved;
    });

    // Shrink from the last bar while the row is too short.
    int needed = -rowLength;
    for (const Slot& slot : slots)
        needed += slot.length;
    for (auto slot = slots.rbegin(); slot != slots.rend() && needed > 0; ++slot) {
        const int give = std::min(needed, slot->length - slot->minLength);
        slot->length -= give;
        needed -= give;
    }

    // Neighbours give way around the moved bar: the ones before it backwards,
    // the ones after it forwards; without a moved bar all go forwards.
    size_t anchor = 0;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].bar == moved)
            anchor = i;
    for (size_t i = anchor; i-- > 0;)
        slots[i].start = std::min(slots[i].start, slots[i + 1].start - slots[i].length);
    for (size_t i = anchor + 1; i < slots.size(); ++i)
        slots[i].start = std::max(slots[i].start, slots[i - 1].start + slots[i - 1].length);

    // Keep everything inside the row: first the end, then the start.
    int limit = rowLength;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        slot->start = std::min(slot->start, limit - slot->length);
        limit = slot->start;
    }
    limit = 0;
    for (Slot& slot : slots) {
        slot.start = std::max(slot.start, limit);
        limit = slot.start + slot.length;
    }

    // The list takes the new order; hidden bars keep their places in it.
    std::vector<CVaroControlBar*> ordered;
    for (const Slot& slot : slots)
        ordered.push_back(slot.bar);
    for (CVaroControlBar* bar : bars)
        if (std::find(ordered.begin(), ordered.end(), bar) == ordered.end())
            ordered.push_back(bar);
    bars = ordered;

    for (const Slot& slot : slots) {
        const RECT window = slot.bar->GetRectInParent();
        // A bar with a row of its own may wrap into more rows as the row's
        // length changes: it takes the thickness it wants at that length.
        const int thickness =
            Thickness(slot.bar->CanShareRow() ? window : slot.bar->GetFullSizeRect(), horizontal);
        const RECT target = horizontal ? RECT{slot.start, offset, slot.start + slot.length, offset + thickness}
                                       : RECT{offset, slot.start, offset + thickness, slot.start + slot.length};
        if (!EqualRect(&window, &target))
            slot.bar->SetWindowPos(nullptr, target.left, target.top, target.right - target.left,
                                   target.bottom - target.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CVaroDockBarRow::RoomFor(CVaroControlBar* bar, int& backward, int& forward) const
{
    const BOOL horizontal = IsHorizontal();
    const RECT window = bar->GetRectInParent();
    backward = -Start(window, horizontal);
    forward = RowLength() - (Start(window, horizontal) + Length(window, horizontal));
    BOOL after = FALSE;
    for (CVaroControlBar* other : VisibleBars()) {
        if (other == bar) {
            after = TRUE;
            continue;
        }
        const int length = Length(other->GetRectInParent(), horizontal);
        if (after)
            forward -= length;
        else
            backward += length;
    }
}

void CVaroDockBarRow::MoveBar(CVaroControlBar* bar, int delta)
{
    int backward = 0, forward = 0;
    RoomFor(bar, backward, forward);
    delta = std::clamp(delta, std::min(backward, 0), std::max(forward, 0));
    if (delta != 0) {
        // The bar's wish follows the mouse: its full-size place moves with it.
        RECT window = bar->GetRectInParent();
        OffsetRect(&window, IsHorizontal() ? delta : 0, IsHorizontal() ? 0 : delta);
        bar->SetWindowPos(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar->StoreFullSizeRect();
    }
    ArrangeBars(bar);
}

void CVaroDockBarRow::StoreFullSizeRects()
{
    for (CVaroControlBar* bar : bars)
        bar->StoreFullSizeRect();
}

void CVaroDockBarRow::UpdateVisibility(BOOL delay)
{
    const BOOL nowVisible = !VisibleBars().empty() ||
                            std::any_of(bars.begin(), bars.end(), [this](CVaroControlBar* bar) {
                                CWnd* frame = bar->GetDockSiteFrame();
                                return frame && !frame->IsWindowVisible() && bar->WasStateLoaded() &&
                                       bar->GetRecordedVisibleState();
                            });
    if (nowVisible == visible)
        return;
    visible = nowVisible;
    dockBar->ShowRow(this, visible, !delay);
}

BOOL CVaroDockBarRow::ShowControlBar(CVaroControlBar* bar, BOOL show, BOOL delay)
{
    if (std::find(bars.begin(), bars.end(), bar) == bars.end())
        return FALSE;
    bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    UpdateVisibility(delay);
    if (!delay)
        ArrangeBars(show ? bar : nullptr);
    return TRUE;
}

void CVaroDockBarRow::ArrangeAutoHideBars(int startOffset, int spacing)
{
    const BOOL horizontal = IsHorizontal();
    const BOOL overlapped = GetVisualManager()->HasOverlappedAutoHideButtons();
    int next = startOffset;
    for (CVaroControlBar* bar : VisibleBars()) {
        const RECT window = bar->GetRectInParent();
        const int thickness = Thickness(window, horizontal);
        auto* strip = dynamic_cast<CVaroAutoHideToolBar*>(bar);
        int start = next;
        if (strip && !strip->firstInGroup)
            start -= spacing + 1 + (overlapped ? thickness / 2 : 0);
        const int across = horizontal ? window.top : window.left;
        bar->SetWindowPos(nullptr, horizontal ? start : across, horizontal ? across : start, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (strip)
            strip->CalcFixedSize();
        next = start + Length(bar->GetRectInParent(), horizontal) + spacing;
    }
}

std::vector<CVaroControlBar*> CVaroDockBarRow::CollectGroup(const CVaroControlBar* bar) const
{
    std::vector<CVaroControlBar*> group;
    auto found = std::find(bars.begin(), bars.end(), bar);
    if (found == bars.end())
        return group;
    auto isFirst = [](CVaroControlBar* candidate) {
        auto* strip = dynamic_cast<CVaroAutoHideToolBar*>(candidate);
        return !strip || strip->firstInGroup;
    };
    auto first = found;
    while (first != bars.begin() && !isFirst(*first))
        --first;
    for (auto it = first; it != bars.end(); ++it) {
        group.push_back(*it);
        auto* strip = dynamic_cast<CVaroAutoHideToolBar*>(*it);
        if (!strip || strip->lastInGroup)
            break;
    }
    return group;
}

void CVaroDockBarRow::RedrawBars()
{
    for (CVaroControlBar* bar : bars)
        bar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}
