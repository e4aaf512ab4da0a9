#include "docking/BarContainer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "classlib/app/WinThread.h"
#include "docking/BarContainerManager.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockingControlBar.h"
#include "docking/LayoutGeometry.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/TabbedControlBar.h"
#include "frames/BaseTabWnd.h"

IMPLEMENT_DYNAMIC(CVaroBarContainer, CObject)

using layout::End;
using layout::Length;
using layout::Start;
using layout::WindowRectOf;

namespace {

// Deletes the parked nodes when the program ends.
struct ReleasedNodeList
{
    std::vector<CVaroBarContainer*> nodes;
    ~ReleasedNodeList()
    {
        for (CVaroBarContainer* node : nodes)
            delete node;
    }
};

SIZE Larger(SIZE a, SIZE b)
{
    return {std::max(a.cx, b.cx), std::max(a.cy, b.cy)};
}

// A side of the saved tree: the pane's id, or a tabbed pane with its tabs'
// panes and its tab window; a tabbed pane without tabs is no pane.
SavedSide SideRecord(const CVaroDockingControlBar* pane)
{
    SavedSide side;
    if (!pane || !pane->m_hWnd)
        return side;
    const auto* tabbed = dynamic_cast<const CVaroBaseTabbedBar*>(pane);
    if (pane->GetDlgCtrlID() != -1 || !tabbed) {
        side.paneId = pane->GetDlgCtrlID() == -1 ? 0 : pane->GetDlgCtrlID();
        return side;
    }
    const std::vector<UINT> ids = CVaroBarContainerManager::TabIdsOf(pane);
    CVaroBaseTabWnd* tabs = tabbed->GetTabWindow();
    if (ids.empty() || !tabs)
        return side;
    SavedTabbedPane leaf;
    leaf.tabIds.assign(ids.begin(), ids.end());
    leaf.alignment = pane->GetCurrentAlignment();
    leaf.visible = pane->IsBarVisible() ? 1 : 0;
    const RECT& floating = pane->recentDockInfo.recentFloatingRect;
    const RECT& docked = pane->recentDockInfo.recentDockedRect;
    leaf.recentFloating = {floating.left, floating.top, floating.right, floating.bottom};
    leaf.recentDocked = {docked.left, docked.top, docked.right, docked.bottom};
    leaf.recentFloatingFlag = pane->recentFloating ? 1 : 0;
    leaf.windowStyle = pane->GetStyle();
    leaf.tabWindow = tabbed->TabWindowRecord();
    side.tabbed = leaf;
    return side;
}

// A remembered share that says nothing about the split (0 or 100) is an even one.
int UsablePercent(int percent)
{
    return percent == 0 || percent == 100 ? 50 : percent;
}

// A tabbed pane made again from its record in the dock site, without its
// tabs yet: the panes its tab ids name join it when the layout is applied.
// Null when it cannot be made; its side then stays empty.
CVaroDockingControlBar* MakeTabbedPane(const SavedTabbedPane& record, CWnd* site)
{
    if (!site || !site->m_hWnd || record.tabIds.empty())
        return nullptr;
    auto* tabbed = static_cast<CVaroBaseTabbedBar*>(RUNTIME_CLASS(CVaroTabbedControlBar)->CreateObject());
    const auto rectOf = [](const SavedRect& saved) { return RECT{saved.left, saved.top, saved.right, saved.bottom}; };
    tabbed->recentDockInfo.recentDockedRect = rectOf(record.recentDocked);
    tabbed->recentDockInfo.recentFloatingRect = rectOf(record.recentFloating);
    // Hidden until the layout is applied, and shown then as saved. Having
    // no id of its own, it floats in a frame of several panes, whose saved
    // tree is the only place that can bring it back.
    if (!tabbed->Create("", site, tabbed->recentDockInfo.recentDockedRect, TRUE, static_cast<UINT>(-1),
                        (record.windowStyle & ~WS_VISIBLE) | VARO_CBRS_FLOAT_MULTI, VARO_CBRS_TABBED, 0xF)) {
        delete tabbed;
        return nullptr;
    }
    tabbed->SetAutoDestroy(TRUE);
    tabbed->KeepSavedTabs(record.tabWindow);
    tabbed->recentFloating = record.recentFloatingFlag != 0;
    tabbed->recordedVisible = record.visible != 0;
    if (record.alignment & VARO_CBRS_ALIGN_ANY)
        tabbed->SetAlignment(record.alignment & VARO_CBRS_ALIGN_ANY);
    return tabbed;
}

} // namespace

std::vector<CVaroBarContainer*>& CVaroBarContainer::ReleasedNodes()
{
    static ReleasedNodeList list;
    return list.nodes;
}

CVaroBarContainer::CVaroBarContainer(CVaroBarContainerManager* manager, CVaroDockingControlBar* leftPane,
                                     CVaroDockingControlBar* rightPane, CVaroSlider* slider)
    : leftPane(leftPane), rightPane(rightPane), slider(slider), manager(manager)
{
}

CVaroBarContainer::~CVaroBarContainer()
{
    destroyed = TRUE;
    Dispose(leftChild);
    Dispose(rightChild);
    if (slider && !slider->IsDefault() && slider->m_hWnd)
        slider->DestroyWindow();
}

void CVaroBarContainer::Dispose(CVaroBarContainer*& node)
{
    if (!node)
        return;
    CVaroBarContainer* going = node;
    node = nullptr;
    if (going->refCount <= 0) {
        delete going;
        return;
    }
    // A pane may still come back to the node: it waits, emptied, until the
    // last reference goes or the program ends.
    going->destroyed = TRUE;
    Dispose(going->leftChild);
    Dispose(going->rightChild);
    if (going->slider && !going->slider->IsDefault() && going->slider->m_hWnd)
        going->slider->DestroyWindow();
    going->slider = nullptr;
    going->leftPane = going->rightPane = nullptr;
    going->parent = nullptr;
    ReleasedNodes().push_back(going);
}

BOOL CVaroBarContainer::IgnoresVisibility() const
{
    const CVaroSlider* defaultSlider = manager ? manager->GetDefaultSlider() : nullptr;
    return defaultSlider && defaultSlider->IsAutoHideMode();
}

BOOL CVaroBarContainer::Counts(const CVaroDockingControlBar* pane) const
{
    return pane && (IgnoresVisibility() || layout::HasVisibleStyle(pane));
}

BOOL CVaroBarContainer::Counts(const CVaroBarContainer* child) const
{
    return child && (IgnoresVisibility() || child->IsContainerVisible());
}

int CVaroBarContainer::SliderThickness() const
{
    return slider ? slider->GetThickness() : 0;
}

RECT CVaroBarContainer::ToDockSite(const RECT& screen) const
{
    return layout::ToClient(manager ? manager->GetDockSite() : nullptr, screen);
}

int CVaroBarContainer::Occupants() const
{
    return (leftPane ? 1 : 0) + (rightPane ? 1 : 0) + (leftChild ? 1 : 0) + (rightChild ? 1 : 0);
}

void CVaroBarContainer::GetContainerRect(RECT& rect, BOOL ignoreVisibility) const
{
    rect = {};
    const BOOL all = ignoreVisibility || IgnoresVisibility();
    for (const CVaroDockingControlBar* pane : {leftPane, rightPane}) {
        if (!pane || !(all || layout::HasVisibleStyle(pane)))
            continue;
        RECT part = WindowRectOf(pane);
        if (IsRectEmpty(&part)) {
            const SIZE minimum = pane->GetMinSize();
            if (part.right == part.left)
                part.right = part.left + minimum.cx;
            if (part.bottom == part.top)
                part.bottom = part.top + minimum.cy;
        }
        UnionRect(&rect, &rect, &part);
    }
    for (const CVaroBarContainer* child : {leftChild, rightChild}) {
        if (!child || !(all || child->IsContainerVisible()))
            continue;
        RECT part;
        child->GetContainerRect(part, FALSE);
        UnionRect(&rect, &rect, &part);
    }
}

void CVaroBarContainer::GetMinSize(SIZE& size) const
{
    const auto paneMinimum = [this](const CVaroDockingControlBar* pane) {
        return Counts(pane) ? pane->GetMinSize() : SIZE{0, 0};
    };
    const auto childMinimum = [this](const CVaroBarContainer* child) {
        SIZE minimum = {0, 0};
        if (Counts(child))
            child->GetMinSize(minimum);
        return minimum;
    };
    const SIZE parts[] = {paneMinimum(leftPane), paneMinimum(rightPane), childMinimum(leftChild),
                          childMinimum(rightChild)};
    if (!slider || (!IgnoresVisibility() && !layout::HasVisibleStyle(slider))) {
        // One side shows at most.
        size = Larger(parts[0], parts[1]);
        if (Counts(leftChild))
            size = parts[2];
        if (Counts(rightChild))
            size = parts[3];
        return;
    }
    const BOOL vertical = IsContainerHorizontal();
    int across = 0, along = slider->GetThickness();
    for (const SIZE& part : parts) {
        across = std::max(across, static_cast<int>(Length(part, !vertical)));
        along += Length(part, vertical);
    }
    size = vertical ? SIZE{across, along} : SIZE{along, across};
}

void CVaroBarContainer::GetMinSizeLeft(SIZE& size) const
{
    SIZE child = {0, 0};
    if (Counts(leftChild))
        leftChild->GetMinSize(child);
    size = Larger(Counts(leftPane) ? leftPane->GetMinSize() : SIZE{0, 0}, child);
}

void CVaroBarContainer::GetMinSizeRight(SIZE& size) const
{
    SIZE child = {0, 0};
    if (Counts(rightChild))
        rightChild->GetMinSize(child);
    size = Larger(Counts(rightPane) ? rightPane->GetMinSize() : SIZE{0, 0}, child);
}

int CVaroBarContainer::GetSliderHint() const
{
    int hint = -1;
    for (const CVaroDockingControlBar* pane : {leftPane, rightPane})
        if (pane)
            hint = std::max(hint, pane->GetSliderHint());
    for (const CVaroBarContainer* child : {leftChild, rightChild})
        if (child)
            hint = std::max(hint, child->GetSliderHint());
    return hint;
}

void CVaroBarContainer::OnShowControlBar(CVaroDockingControlBar* pane, BOOL show)
{
    if (show)
        return;
    CVaroDockingControlBar* otherPane = pane == leftPane ? rightPane : leftPane;
    CVaroBarContainer* otherChild = leftChild ? leftChild : rightChild;
    RECT whole;
    GetContainerRect(whole, TRUE);
    whole = ToDockSite(whole);
    if (otherPane) {
        ::SetWindowPos(otherPane->m_hWnd, nullptr, whole.left, whole.top, whole.right - whole.left,
                       whole.bottom - whole.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (otherChild) {
        HDWP none = nullptr;
        otherChild->ResizeContainer(whole, none, TRUE);
    }
}

void CVaroBarContainer::FindAndRemoveBar(CVaroDockingControlBar* pane)
{
    if (CVaroBarContainer* node = FindSubContainer(pane, ByLeftPane))
        node->RemoveControlBar(pane, 0);
    else if (CVaroBarContainer* other = FindSubContainer(pane, ByRightPane))
        other->RemoveControlBar(pane, 1);
}

CVaroBarContainer* CVaroBarContainer::NearestNonEmptyAncestor() const
{
    CVaroBarContainer* ancestor = parent;
    while (ancestor && ancestor->IsContainerEmpty())
        ancestor = ancestor->parent;
    return ancestor;
}

BOOL CVaroBarContainer::RemoveControlBar(CVaroDockingControlBar* pane, int side)
{
    if (side != 0 && side != 1)
        return FALSE;
    const BOOL left = side == 0;
    if (pane != (left ? leftPane : rightPane))
        return FALSE;
    RECT whole;
    GetContainerRect(whole, FALSE);
    const RECT paneRect = WindowRectOf(pane);
    (left ? leftPane : rightPane) = nullptr;
    if (CVaroDockingControlBar* other = left ? rightPane : leftPane) {
        other->ResizeBarToRect(whole);
        return TRUE;
    }
    HDWP batch = ::BeginDeferWindowPos(10);
    CVaroBarContainer* remaining = left ? rightChild : leftChild;
    if (remaining && !remaining->IsContainerEmpty()) {
        ResizeContainer(ToDockSite(whole), batch, FALSE);
    } else if (CVaroBarContainer* ancestor = NearestNonEmptyAncestor(); ancestor && ancestor->slider) {
        // The ancestor closes the gap the pane leaves.
        const BOOL vertical = ancestor->slider->IsHorizontal();
        const int gap = ancestor->slider->GetThickness() + 2 * Length(paneRect, vertical) + 2;
        if (ancestor->IsLeftPartEmpty(FALSE))
            ancestor->StretchContainer(-gap, !vertical, FALSE, TRUE, batch);
        else if (ancestor->IsRightPartEmpty(FALSE))
            ancestor->StretchContainer(gap, !vertical, TRUE, TRUE, batch);
    }
    if (batch)
        ::EndDeferWindowPos(batch);
    if (!slider) {
        leftPane = rightPane = nullptr;
        Dispose(leftChild);
        Dispose(rightChild);
    }
    return TRUE;
}

void CVaroBarContainer::StoreRecentDockInfo(CVaroDockingControlBar* pane)
{
    const CVaroSlider* defaultSlider = pane->GetDefaultSlider();
    if (defaultSlider && !pane->GetParentMiniFrame(FALSE) && defaultSlider->IsAutoHideMode())
        return;
    pane->recentDockInfo.StoreDockInfo(this, nullptr);
}

void CVaroBarContainer::MoveContainer(int x, int y)
{
    constexpr UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    RECT leftRect = {};
    if (leftPane) {
        leftRect = WindowRectOf(leftPane);
        ::SetWindowPos(leftPane->m_hWnd, nullptr, x, y, 0, 0, flags);
    } else if (leftChild) {
        leftChild->GetContainerRect(leftRect, FALSE);
    }
    if (leftChild)
        leftChild->MoveContainer(x, y);
    const BOOL vertical = IsContainerHorizontal();
    POINT next = {x, y};
    (vertical ? next.y : next.x) += Length(leftRect, vertical);
    if (slider) {
        ::SetWindowPos(slider->m_hWnd, nullptr, next.x, next.y, 0, 0, flags);
        (vertical ? next.y : next.x) += slider->GetThickness();
    }
    if (rightPane)
        ::SetWindowPos(rightPane->m_hWnd, nullptr, next.x, next.y, 0, 0, flags);
    if (rightChild)
        rightChild->MoveContainer(next.x, next.y);
}

int CVaroBarContainer::StretchContainer(int delta, BOOL alongX, BOOL atEnd, BOOL moveSlider, HDWP& deferred)
{
    if (alongX && layout::IsRightToLeft(AfxGetMainWnd()))
        delta = -delta;
    const int sign = delta >= 0 ? 1 : -1;
    SIZE available;
    CalcAvailableSpace(available, alongX ? delta : 0, alongX ? 0 : delta, atEnd);
    const int room = alongX ? available.cx : available.cy;
    const int applied = sign * std::min(std::abs(delta), std::abs(room));
    if (applied == 0)
        return 0;
    const BOOL alongSplit = slider && (slider->IsHorizontal() ? !alongX : alongX);
    if (alongSplit) {
        const int leftRoom = std::abs(CalcAvailablePartSpace(delta, leftPane, leftChild, atEnd));
        const int rightRoom = std::abs(CalcAvailablePartSpace(delta, rightPane, rightChild, atEnd));
        const int offset = leftRoom == rightRoom ? sign * (leftRoom / 2 + 1) : applied;
        if (moveSlider)
            slider->MoveSlider(alongX ? POINT{offset, 0} : POINT{0, offset});
        if (atEnd)
            StretchPart(applied, rightPane, rightChild, alongX, TRUE, deferred);
        else
            StretchPart(applied, leftPane, leftChild, alongX, FALSE, deferred);
        return applied;
    }
    StretchPart(applied, leftPane, leftChild, alongX, atEnd, deferred);
    StretchPart(applied, rightPane, rightChild, alongX, atEnd, deferred);
    if (moveSlider && slider) {
        RECT rect = WindowRectOf(slider);
        LONG& edge = slider->IsHorizontal() ? (atEnd ? rect.right : rect.left) : (atEnd ? rect.bottom : rect.top);
        edge += applied;
        if (layout::HasVisibleStyle(slider))
            deferred = slider->MoveBar(layout::ToClient(slider->GetParent(), rect), FALSE, deferred);
    }
    return applied;
}

int CVaroBarContainer::OnMoveSlider(int delta, HDWP& deferred)
{
    const BOOL vertical = IsContainerHorizontal();
    CWnd* site = slider ? slider->GetParent() : nullptr;
    for (const BOOL left : {TRUE, FALSE}) {
        RECT rect = {};
        SIZE minimum = {0, 0};
        CVaroDockingControlBar* pane = left ? leftPane : rightPane;
        CVaroBarContainer* child = left ? leftChild : rightChild;
        if (pane) {
            rect = WindowRectOf(pane);
            minimum = pane->GetMinSize();
        }
        if (child) {
            child->GetContainerRect(rect, FALSE);
            child->GetMinSize(minimum);
        }
        if (IsRectEmpty(&rect))
            continue;
        rect = layout::ToClient(site, rect);
        const int least = Length(minimum, vertical);
        if (left)
            End(rect, vertical) = std::max<LONG>(End(rect, vertical) + delta, Start(rect, vertical) + least);
        else
            Start(rect, vertical) = std::min<LONG>(Start(rect, vertical) + delta, End(rect, vertical) - least);
        if (pane)
            deferred = pane->MoveBar(rect, TRUE, deferred);
        if (child)
            child->ResizeContainer(rect, deferred, FALSE);
    }
    return delta;
}

void CVaroBarContainer::StretchPart(int delta, CVaroDockingControlBar* pane, CVaroBarContainer* child, BOOL alongX,
                                    BOOL atEnd, HDWP& deferred)
{
    if (pane) {
        RECT rect = WindowRectOf(pane);
        (atEnd ? End(rect, !alongX) : Start(rect, !alongX)) += delta;
        pane->ResizeBarToRect(rect);
    } else if (child) {
        child->StretchContainer(delta, alongX, atEnd, TRUE, deferred);
    }
}

int CVaroBarContainer::CalcAvailablePartSpace(int delta, CVaroDockingControlBar* pane, CVaroBarContainer* child,
                                              BOOL atEnd) const
{
    const BOOL vertical = IsContainerHorizontal();
    if (pane) {
        RECT rect = WindowRectOf(pane);
        (atEnd ? End(rect, vertical) : Start(rect, vertical)) += delta;
        return Length(pane->CalcResizeDelta(rect), vertical);
    }
    if (child) {
        SIZE available;
        child->CalcAvailableSpace(available, vertical ? 0 : delta, vertical ? delta : 0, atEnd);
        return Length(available, vertical);
    }
    return delta;
}

void CVaroBarContainer::CalcAvailableSpace(SIZE& available, int dx, int dy, BOOL atEnd) const
{
    RECT rect;
    GetContainerRect(rect, FALSE);
    const int oldWidth = rect.right - rect.left, oldHeight = rect.bottom - rect.top;
    if (atEnd) {
        rect.right += dx;
        rect.bottom += dy;
    } else {
        rect.left += dx;
        rect.top += dy;
    }
    SIZE minimum;
    GetMinSize(minimum);
    available = {dx, dy};
    if (rect.right - rect.left < minimum.cx) {
        available.cx = std::max(0, static_cast<int>(oldWidth - minimum.cx));
        if (dx < 0)
            available.cx = -available.cx;
    }
    if (rect.bottom - rect.top < minimum.cy) {
        available.cy = std::max(0, static_cast<int>(oldHeight - minimum.cy));
        if (dy < 0)
            available.cy = -available.cy;
    }
}

BOOL CVaroBarContainer::SideGeometry(BOOL left, RECT& rect, SIZE& minimum) const
{
    rect = {};
    minimum = {0, 0};
    const CVaroDockingControlBar* pane = left ? leftPane : rightPane;
    const CVaroBarContainer* child = left ? leftChild : rightChild;
    if (Counts(pane)) {
        rect = WindowRectOf(pane);
        minimum = pane->GetMinSize();
        return TRUE;
    }
    if (Counts(child)) {
        child->GetContainerRect(rect, FALSE);
        child->GetMinSize(minimum);
        return TRUE;
    }
    return FALSE;
}

int CVaroBarContainer::SplitLength(BOOL laying, int& oldLength, int& overridePercent) const
{
    RECT old, leftRect, rightRect;
    SIZE leftMinimum, rightMinimum;
    GetContainerRect(old, FALSE);
    SideGeometry(TRUE, leftRect, leftMinimum);
    SideGeometry(FALSE, rightRect, rightMinimum);
    const BOOL vertical = IsContainerHorizontal();
    oldLength = Length(old, vertical);
    const int leftLength = Length(leftRect, vertical), rightLength = Length(rightRect, vertical);
    overridePercent = -1;
    const BOOL sideNew = laying && (IsRectEmpty(&leftRect) || IsRectEmpty(&rightRect));
    if (leftLength + rightLength <= oldLength && !sideNew)
        return leftLength;
    overridePercent = 50;
    const auto remembered = [laying](const CVaroDockingControlBar* pane, const CVaroBarContainer* child) {
        const int percent = pane ? pane->rememberedPercent : child ? child->percent : 50;
        return laying ? UsablePercent(percent) : percent;
    };
    if (leftLength == oldLength) {
        // The right side is new: it takes its remembered share from the end.
        const int percent = remembered(rightPane, rightChild);
        overridePercent = 100 - percent;
        return oldLength - oldLength * percent / 100;
    }
    if (rightLength == oldLength) {
        const int percent = remembered(leftPane, leftChild);
        overridePercent = percent;
        return oldLength * percent / 100;
    }
    return leftLength;
}

void CVaroBarContainer::ResizeContainer(const RECT& rect, HDWP& deferred, BOOL redraw)
{
    const BOOL check = !IgnoresVisibility();
    const BOOL leftEmpty = IsLeftPartEmpty(check), rightEmpty = IsRightPartEmpty(check);
    if (leftEmpty && rightEmpty)
        return;
    if (leftEmpty || rightEmpty) {
        CVaroDockingControlBar* pane = rightEmpty ? leftPane : rightPane;
        CVaroBarContainer* child = rightEmpty ? leftChild : rightChild;
        if (pane)
            deferred = pane->MoveBar(rect, redraw, deferred);
        if (child)
            child->ResizeContainer(rect, deferred, redraw);
        return;
    }
    const BOOL vertical = IsContainerHorizontal();
    int oldLength, overridePercent;
    const int leftLength = SplitLength(TRUE, oldLength, overridePercent);
    double percent = oldLength > 0 ? static_cast<double>(leftLength) / oldLength * 100.0 : 50.0;
    if (percent == 0.0 || percent == 100.0)
        percent = 50.0;
    const int newLength = Length(rect, vertical);
    const int growth = newLength - oldLength;
    int newLeft = leftLength;
    // The left side receives or gives up its own share, so that growing and
    // shrinking back restores the split.
    if (growth != 0)
        newLeft += static_cast<int>(std::trunc(percent * growth / 100.0));
    else if (overridePercent >= 0)
        percent = overridePercent;
    const int thickness = SliderThickness();
    newLeft = std::clamp(newLeft, 0, std::max(0, newLength - thickness));

    RECT newLeftRect = rect, sliderRect = rect, newRightRect = rect;
    End(newLeftRect, vertical) = Start(newLeftRect, vertical) + newLeft;
    Start(sliderRect, vertical) = End(newLeftRect, vertical);
    End(sliderRect, vertical) = Start(sliderRect, vertical) + thickness;
    Start(newRightRect, vertical) = End(sliderRect, vertical);

    const int leftPercent = static_cast<int>(percent);
    if (leftPane) {
        deferred = leftPane->MoveBar(newLeftRect, redraw, deferred);
        leftPane->rememberedPercent = leftPercent;
    }
    if (leftChild) {
        leftChild->ResizeContainer(newLeftRect, deferred, redraw);
        leftChild->percent = leftPercent;
    }
    if (rightPane) {
        deferred = rightPane->MoveBar(newRightRect, redraw, deferred);
        rightPane->rememberedPercent = 100 - leftPercent;
    }
    if (rightChild) {
        rightChild->ResizeContainer(newRightRect, deferred, redraw);
        rightChild->percent = 100 - leftPercent;
    }
    if (slider && layout::HasVisibleStyle(slider))
        deferred = slider->MoveBar(sliderRect, redraw, deferred);
}

void CVaroBarContainer::ResizePartOfContainer(int delta, BOOL leftSide, HDWP& deferred)
{
    if (!slider)
        return;
    const BOOL vertical = IsContainerHorizontal();
    CVaroDockingControlBar* pane = leftSide ? leftPane : rightPane;
    CVaroBarContainer* child = leftSide ? leftChild : rightChild;
    RECT rect;
    SIZE minimum;
    if (child) {
        child->GetContainerRect(rect, FALSE);
        child->GetMinSize(minimum);
    } else if (pane) {
        rect = WindowRectOf(pane);
        minimum = pane->GetMinSize();
    } else {
        return;
    }
    const int least = Length(minimum, vertical);
    if (leftSide)
        End(rect, vertical) = std::max<LONG>(End(rect, vertical) + delta, Start(rect, vertical) + least);
    else
        Start(rect, vertical) = std::min<LONG>(Start(rect, vertical) + delta, End(rect, vertical) - least);
    rect = ToDockSite(rect);
    if (child)
        child->ResizeContainer(rect, deferred, FALSE);
    else
        deferred = pane->MoveBar(rect, FALSE, deferred);
}

CVaroBarContainer* CVaroBarContainer::DetachVisibleParts(CVaroBarContainer* newParent)
{
    auto* copy = new CVaroBarContainer(manager, leftPane, rightPane, slider);
    copy->parent = newParent;
    copy->percent = percent;
    // A visible pane moves to the copy; a hidden one stays here.
    if (layout::HasVisibleStyle(leftPane))
        leftPane = nullptr;
    else
        copy->leftPane = nullptr;
    if (layout::HasVisibleStyle(rightPane))
        rightPane = nullptr;
    else
        copy->rightPane = nullptr;
    if (leftChild)
        copy->SetChild(leftChild->DetachVisibleParts(copy), TRUE);
    if (rightChild)
        copy->SetChild(rightChild->DetachVisibleParts(copy), FALSE);
    if (slider && layout::HasVisibleStyle(slider)) {
        rememberedSliderStyle = slider->GetSliderStyle();
        ::GetClientRect(slider->m_hWnd, &rememberedSliderRect);
        rememberedHorizontal = slider->IsHorizontal();
        slider = nullptr;
    } else {
        copy->slider = nullptr;
    }
    return copy;
}

void CVaroBarContainer::ReattachVisibleParts(CVaroBarContainer* copy)
{
    TakeBackVisibleParts(copy);
    delete copy;
}

void CVaroBarContainer::TakeBackVisibleParts(CVaroBarContainer* copy)
{
    if (copy->leftPane)
        leftPane = std::exchange(copy->leftPane, nullptr);
    if (copy->rightPane)
        rightPane = std::exchange(copy->rightPane, nullptr);
    if (copy->slider)
        slider = std::exchange(copy->slider, nullptr);
    if (leftChild && copy->leftChild)
        leftChild->TakeBackVisibleParts(copy->leftChild);
    if (rightChild && copy->rightChild)
        rightChild->TakeBackVisibleParts(copy->rightChild);
}

void CVaroBarContainer::SetBar(CVaroDockingControlBar* pane, BOOL left)
{
    (left ? leftPane : rightPane) = pane;
}

void CVaroBarContainer::SetChild(CVaroBarContainer* child, BOOL left)
{
    (left ? leftChild : rightChild) = child;
    if (child)
        child->parent = this;
}

void CVaroBarContainer::AddSubContainer(CVaroBarContainer* child)
{
    const BOOL left = leftPane && (leftPane == child->leftPane || leftPane == child->rightPane);
    if (left)
        leftPane = nullptr;
    else
        rightPane = nullptr;
    SetChild(child, left);
}

BOOL CVaroBarContainer::ReplaceBarWithContainer(CVaroBarContainer* node, BOOL useLeftPane)
{
    CVaroDockingControlBar* pane = useLeftPane ? node->leftPane : node->rightPane;
    CVaroBarContainer* holder = FindSubContainer(pane, ByLeftPane);
    if (!holder)
        holder = FindSubContainer(pane, ByRightPane);
    if (!holder)
        return FALSE;
    holder->AddSubContainer(node);
    return TRUE;
}

CVaroBarContainer* CVaroBarContainer::FindSubContainer(const void* target, SearchKind kind)
{
    if (!target)
        return nullptr;
    const void* mine = kind == ByLeftPane ? static_cast<const void*>(leftPane)
                       : kind == ByRightPane ? static_cast<const void*>(rightPane)
                       : kind == BySlider    ? static_cast<const void*>(slider)
                                             : static_cast<const void*>(this);
    if (mine == target)
        return this;
    for (CVaroBarContainer* child : {leftChild, rightChild})
        if (child)
            if (CVaroBarContainer* found = child->FindSubContainer(target, kind))
                return found;
    return nullptr;
}

BOOL CVaroBarContainer::IsContainerEmpty() const
{
    return !leftPane && !rightPane && (!leftChild || leftChild->IsContainerEmpty()) &&
           (!rightChild || rightChild->IsContainerEmpty());
}

BOOL CVaroBarContainer::IsContainerVisible() const
{
    return layout::HasVisibleStyle(leftPane) || layout::HasVisibleStyle(rightPane) ||
           (leftChild && leftChild->IsContainerVisible()) || (rightChild && rightChild->IsContainerVisible());
}

BOOL CVaroBarContainer::IsLeftPartEmpty(BOOL checkVisibility) const
{
    if (leftPane && (!checkVisibility || layout::HasVisibleStyle(leftPane)))
        return FALSE;
    return !leftChild || leftChild->IsContainerEmpty() || (checkVisibility && !leftChild->IsContainerVisible());
}

BOOL CVaroBarContainer::IsRightPartEmpty(BOOL checkVisibility) const
{
    if (rightPane && (!checkVisibility || layout::HasVisibleStyle(rightPane)))
        return FALSE;
    return !rightChild || rightChild->IsContainerEmpty() || (checkVisibility && !rightChild->IsContainerVisible());
}

BOOL CVaroBarContainer::IsContainerHorizontal() const
{
    return slider ? slider->IsHorizontal() : rememberedHorizontal;
}

void CVaroBarContainer::CheckSliderVisibility()
{
    for (CVaroBarContainer* child : {leftChild, rightChild})
        if (child)
            child->CheckSliderVisibility();
    if (!slider || !slider->m_hWnd)
        return;
    const auto shows = [](const CVaroDockingControlBar* pane, const CVaroBarContainer* child) {
        return layout::HasVisibleStyle(pane) || (child && child->IsContainerVisible());
    };
    const BOOL both = shows(leftPane, leftChild) && shows(rightPane, rightChild);
    slider->ShowWindow(both ? SW_SHOW : SW_HIDE);
}

BOOL CVaroBarContainer::SetUpByID(int id, CVaroDockingControlBar* pane)
{
    if (leftPaneId == id && !leftPane) {
        leftPane = pane;
        return TRUE;
    }
    if (rightPaneId == id && !rightPane) {
        rightPane = pane;
        return TRUE;
    }
    for (CVaroBarContainer* child : {leftChild, rightChild})
        if (child && child->SetUpByID(id, pane))
            return TRUE;
    return FALSE;
}

CVaroDockingControlBar* CVaroBarContainer::FindTabbedBarByTabId(UINT id)
{
    if (leftPane && std::find(leftTabIds.begin(), leftTabIds.end(), id) != leftTabIds.end())
        return leftPane;
    if (rightPane && std::find(rightTabIds.begin(), rightTabIds.end(), id) != rightTabIds.end())
        return rightPane;
    for (CVaroBarContainer* child : {leftChild, rightChild})
        if (child)
            if (CVaroDockingControlBar* found = child->FindTabbedBarByTabId(id))
                return found;
    return nullptr;
}

std::vector<UINT>* CVaroBarContainer::GetTabIdList(const CVaroDockingControlBar* pane)
{
    if (pane && pane == leftPane)
        return &leftTabIds;
    if (pane && pane == rightPane)
        return &rightTabIds;
    return nullptr;
}

void CVaroBarContainer::SetContainerManager(CVaroBarContainerManager* owner, BOOL recursive)
{
    manager = owner;
    if (!recursive)
        return;
    for (CVaroBarContainer* child : {leftChild, rightChild})
        if (child)
            child->SetContainerManager(owner, TRUE);
}

int CVaroBarContainer::GetNodeCount() const
{
    return 1 + (leftChild ? leftChild->GetNodeCount() : 0) + (rightChild ? rightChild->GetNodeCount() : 0);
}

int CVaroBarContainer::GetTotalRefCount() const
{
    return refCount + (leftChild ? leftChild->GetTotalRefCount() : 0) +
           (rightChild ? rightChild->GetTotalRefCount() : 0);
}

void CVaroBarContainer::Release()
{
    if (--refCount > 0)
        return;
    // Not collapsed, the node is left alone from here: the group it roots
    // may have been emptied, and its slider gone with the whole tree.
    if (!destroyed && !CheckForEmpty())
        return;
    // No pane can come back to a collapsed node any more: it goes now.
    DeleteReleased(this);
}

void CVaroBarContainer::DeleteReleased(CVaroBarContainer* node)
{
    std::erase(ReleasedNodes(), node);
    delete node;
}

void CVaroBarContainer::PurgeReleasedNodes()
{
    std::vector<CVaroBarContainer*> unreferenced;
    for (CVaroBarContainer* node : ReleasedNodes())
        if (node->refCount <= 0)
            unreferenced.push_back(node);
    for (CVaroBarContainer* node : unreferenced)
        DeleteReleased(node);
}

void CVaroBarContainer::RemoveNonValidBars()
{
    if (!manager)
        return;
    for (CVaroDockingControlBar** pane : {&leftPane, &rightPane})
        if (*pane && !manager->CheckBarValid(*pane))
            *pane = nullptr;
    for (CVaroBarContainer* child : {leftChild, rightChild})
        if (child)
            child->RemoveNonValidBars();
}

void CVaroBarContainer::ReleaseEmptyContainers()
{
    if (leftChild)
        leftChild->ReleaseEmptyContainers();
    if (rightChild)
        rightChild->ReleaseEmptyContainers();
    if (manager && parent != manager->GetRoot())
        CheckForEmpty();
}

BOOL CVaroBarContainer::CheckForEmpty()
{
    if (Occupants() > 1 || refCount > 0)
        return FALSE;
    if ((slider && slider->IsDefault()) || !parent || !manager || parent == manager->GetRoot()) {
        if (manager)
            manager->NotifyDefaultSlider();
        return FALSE;
    }
    const BOOL left = parent->leftChild == this;
    if (left)
        parent->leftChild = nullptr;
    else if (parent->rightChild == this)
        parent->rightChild = nullptr;
    else
        return FALSE;
    if (leftPane || rightPane)
        parent->SetBar(leftPane ? leftPane : rightPane, left);
    else if (leftChild || rightChild)
        parent->SetChild(leftChild ? leftChild : rightChild, left);
    leftPane = rightPane = nullptr;
    leftChild = rightChild = nullptr;
    if (slider && slider->m_hWnd)
        slider->DestroyWindow();
    slider = nullptr;
    parent = nullptr;
    destroyed = TRUE;
    ReleasedNodes().push_back(this);
    return TRUE;
}

void CVaroBarContainer::CalcPercents()
{
    const BOOL check = !IgnoresVisibility();
    const BOOL leftEmpty = IsLeftPartEmpty(check), rightEmpty = IsRightPartEmpty(check);
    if (leftEmpty && rightEmpty)
        return;
    const auto assign = [](CVaroDockingControlBar* pane, CVaroBarContainer* child, int share) {
        if (child) {
            child->CalcPercents();
            child->percent = share;
        }
        if (pane)
            pane->rememberedPercent = share;
    };
    if (leftEmpty || rightEmpty) {
        assign(rightEmpty ? leftPane : rightPane, rightEmpty ? leftChild : rightChild, 100);
        return;
    }
    int oldLength, overridePercent;
    const int leftLength = SplitLength(FALSE, oldLength, overridePercent);
    double percent = oldLength > 0 ? static_cast<double>(leftLength) / oldLength * 100.0 : 50.0;
    if (overridePercent >= 0)
        percent = overridePercent;
    const int leftPercent = static_cast<int>(percent);
    assign(leftPane, leftChild, leftPercent);
    assign(rightPane, rightChild, 100 - leftPercent);
}

CVaroDockingControlBar* CVaroBarContainer::AddRecentControlBar(CVaroDockingControlBar* pane)
{
    CVaroRecentDockInfo& recent = pane->recentDockInfo;
    const BOOL docked = !(manager && manager->GetDockSite() &&
                          manager->GetDockSite()->IsKindOf(RUNTIME_CLASS(CVaroMiniFrameWnd)));
    const BOOL wasLeft = recent.IsRecentFirstInContainer(docked);
    if (wasLeft && leftChild)
        return leftChild->AddRecentControlBar(pane);
    if (!wasLeft && rightChild)
        return rightChild->AddRecentControlBar(pane);
    CVaroDockingControlBar* holder = wasLeft ? leftPane : rightPane;
    if (holder && holder != pane) {
        CVaroDockingControlBar* tabbed = nullptr;
        pane->AttachToTabbedBar(holder, 2, TRUE, &tabbed);
        if (!tabbed)
            return nullptr;
        if (manager && std::find(manager->GetBars().begin(), manager->GetBars().end(), holder) !=
                           manager->GetBars().end()) {
            manager->ReplaceControlBar(holder, tabbed);
        } else {
            if (manager)
                manager->AddBarToList(tabbed);
            SetBar(tabbed, wasLeft);
        }
        return tabbed;
    }

    // Where the pane goes: the node's place, else an ancestor's, else its own recent one.
    const BOOL wasEmpty = IsContainerEmpty();
    RECT node;
    GetContainerRect(node, FALSE);
    node = ToDockSite(node);
    CVaroBarContainer* ancestor = NearestNonEmptyAncestor();
    RECT target = node;
    if (IsRectEmpty(&target) && ancestor) {
        ancestor->GetContainerRect(target, FALSE);
        target = ToDockSite(target);
    }
    if (IsRectEmpty(&target))
        target = recent.GetRecentRect(docked);
    const SIZE minimum = pane->GetMinSize();
    target.right = target.left + std::max<LONG>(target.right - target.left, minimum.cx);
    target.bottom = target.top + std::max<LONG>(target.bottom - target.top, minimum.cy);

    const BOOL vertical = IsContainerHorizontal();
    const int thickness = SliderThickness();
    const int share = UsablePercent(recent.GetRecentPercentage(docked));
    if (!wasEmpty && slider) {
        const int nodeLength = Length(node, vertical);
        if (wasLeft) {
            Start(target, vertical) = Start(node, vertical);
            End(target, vertical) = Start(node, vertical) + share * nodeLength / 100;
        } else {
            End(target, vertical) = End(node, vertical);
            Start(target, vertical) =
                End(node, vertical) - (End(node, vertical) - nodeLength * (100 - share) / 100 - thickness -
                                       Start(node, vertical));
        }
    }
    HDWP batch = ::BeginDeferWindowPos(10);
    batch = pane->MoveBar(target, FALSE, batch);
    SetBar(pane, wasLeft);

    // The slider lies beside the pane; the other side keeps its own place
    // but for its edge next to the slider.
    CVaroDockingControlBar* otherPane = wasLeft ? rightPane : leftPane;
    CVaroBarContainer* otherChild = wasLeft ? rightChild : leftChild;
    RECT otherRect = {};
    if (otherPane)
        otherRect = WindowRectOf(otherPane);
    else if (otherChild)
        otherChild->GetContainerRect(otherRect, FALSE);
    otherRect = ToDockSite(otherRect);
    RECT sliderRect = node;
    if (wasLeft) {
        Start(sliderRect, vertical) = End(target, vertical);
        End(sliderRect, vertical) = Start(sliderRect, vertical) + thickness;
        Start(otherRect, vertical) = End(sliderRect, vertical);
    } else {
        End(sliderRect, vertical) = Start(target, vertical);
        Start(sliderRect, vertical) = End(sliderRect, vertical) - thickness;
        End(otherRect, vertical) = Start(sliderRect, vertical);
    }
    if (otherPane)
        batch = otherPane->MoveBar(otherRect, FALSE, batch);
    else if (otherChild)
        otherChild->ResizeContainer(otherRect, batch, FALSE);
    if (slider) {
        if (otherPane || (otherChild && !otherChild->IsContainerEmpty()))
            batch = slider->MoveBar(sliderRect, FALSE, batch);
        else
            slider->ShowWindow(SW_HIDE);
    }
    if (wasEmpty && ancestor && ancestor->slider) {
        // The ancestor's slider keeps its span and comes next to the pane;
        // the ancestor's other side gives up the pane's length and a slider.
        const BOOL ancestorVertical = ancestor->slider->IsHorizontal();
        const BOOL inLeft = ancestor->leftChild && ancestor->leftChild->FindSubContainer(this, ByNode);
        const int length = Length(target, ancestorVertical);
        const int step = ancestor->slider->GetThickness();
        RECT moved = ToDockSite(WindowRectOf(ancestor->slider));
        if (inLeft) {
            Start(moved, ancestorVertical) = End(target, ancestorVertical);
        } else {
            Start(moved, ancestorVertical) = Start(target, ancestorVertical) - step;
        }
        End(moved, ancestorVertical) = Start(moved, ancestorVertical) + step;
        batch = ancestor->slider->MoveBar(moved, FALSE, batch);
        ancestor->ResizePartOfContainer(inLeft ? length + step : -(length + step), !inLeft, batch);
    }
    if (batch)
        ::EndDeferWindowPos(batch);
    return pane;
}

SavedNode CVaroBarContainer::ToRecord() const
{
    SavedNode record;
    record.left = SideRecord(leftPane);
    record.right = SideRecord(rightPane);
    if (slider && slider->m_hWnd)
        record.slider = slider->ToRecord();
    if (leftChild)
        record.leftChild = std::make_unique<SavedNode>(leftChild->ToRecord());
    if (rightChild)
        record.rightChild = std::make_unique<SavedNode>(rightChild->ToRecord());
    return record;
}

void CVaroBarContainer::FromRecord(const SavedNode& record)
{
    leftPaneId = record.left.paneId;
    rightPaneId = record.right.paneId;
    CWnd* site = manager ? manager->GetDockSite() : nullptr;
    if (record.left.tabbed) {
        leftPaneId = -1;
        if ((leftPane = MakeTabbedPane(*record.left.tabbed, site)))
            leftTabIds.assign(record.left.tabbed->tabIds.begin(), record.left.tabbed->tabIds.end());
    }
    if (record.right.tabbed) {
        rightPaneId = -1;
        if ((rightPane = MakeTabbedPane(*record.right.tabbed, site)))
            rightTabIds.assign(record.right.tabbed->tabIds.begin(), record.right.tabbed->tabIds.end());
    }
    sliderId = record.slider ? record.slider->id : 0;
    if (record.slider && manager) {
        auto* inner = static_cast<CVaroSlider*>(RUNTIME_CLASS(CVaroSlider)->CreateObject());
        inner->Init(FALSE, manager->GetDockSite());
        if (inner->FromRecord(*record.slider)) {
            slider = inner;
            manager->AddSliderToList(inner);
        } else {
            delete inner;
        }
    }
    if (record.leftChild) {
        auto* child = new CVaroBarContainer(manager);
        SetChild(child, TRUE);
        child->FromRecord(*record.leftChild);
    }
    if (record.rightChild) {
        auto* child = new CVaroBarContainer(manager);
        SetChild(child, FALSE);
        child->FromRecord(*record.rightChild);
    }
}
