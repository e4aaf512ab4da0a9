#include "docking/BarContainerManager.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "docking/BarContainer.h"
#include "docking/BaseTabbedBar.h"
#include "docking/DockingControlBar.h"
#include "docking/DockManager.h"
#include "docking/GlobalUtils.h"
#include "docking/LayoutGeometry.h"
#include "docking/MiniFrameWnd.h"
#include "docking/MultiMiniFrameWnd.h"
#include "docking/Slider.h"
#include "docking/SmartDockingManager.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNCREATE(CVaroBarContainerManager, CObject)

using layout::End;
using layout::Length;
using layout::Start;
using layout::WindowRectOf;

namespace {

// The side bits of a side code.
DWORD SideOf(DWORD side)
{
    return side & 0xF000;
}

BOOL IsSideHorizontal(DWORD side)
{
    return (SideOf(side) & (VARO_CBRS_ALIGN_TOP | VARO_CBRS_ALIGN_BOTTOM)) != 0;
}

// The smart-docking guides shown over the pane's frame, or null.
const CVaroSmartDockingManager* ShownSmartDocking(const CVaroDockingControlBar* pane)
{
    CVaroDockManager* dockManager = CVaroGlobalUtils::GetDockManager(pane->GetParent());
    const CVaroSmartDockingManager* smart = dockManager ? dockManager->GetSmartDockingManagerIfCreated() : nullptr;
    return smart && smart->IsStarted() && smart->AreMarkersVisible() ? smart : nullptr;
}

} // namespace

std::vector<UINT> CVaroBarContainerManager::TabIdsOf(const CVaroDockingControlBar* pane)
{
    std::vector<UINT> ids;
    const auto* tabbed = dynamic_cast<const CVaroBaseTabbedBar*>(pane);
    if (!tabbed)
        return ids;
    std::list<CVaroDockingControlBar*> tabs;
    tabbed->GetTabbedBars(tabs);
    for (const CVaroDockingControlBar* tab : tabs)
        if (tab->m_hWnd)
            ids.push_back(static_cast<UINT>(tab->GetDlgCtrlID()));
    return ids;
}

CVaroBarContainerManager::~CVaroBarContainerManager()
{
    if (!ownsTree)
        return;
    for (CVaroSlider* slider : sliders)
        slider->SetManager(nullptr);
    CVaroBarContainer::Dispose(root);
}

BOOL CVaroBarContainerManager::Create(CWnd* site, CVaroSlider* slider)
{
    dockSite = site;
    defaultSlider = slider;
    root = new CVaroBarContainer(this);
    return TRUE;
}

BOOL CVaroBarContainerManager::IsRightToLeft() const
{
    return layout::IsRightToLeft(dockSite);
}

RECT CVaroBarContainerManager::ToDockSite(const RECT& screen) const
{
    return layout::ToClient(dockSite, screen);
}

void CVaroBarContainerManager::AddControlBar(CVaroDockingControlBar* pane)
{
    if (!root)
        return;
    root->SetBar(pane, TRUE);
    panes.push_back(pane);
}

BOOL CVaroBarContainerManager::InsertControlBar(CVaroDockingControlBar* pane, CVaroDockingControlBar* neighbour,
                                                DWORD side)
{
    if (std::find(panes.begin(), panes.end(), neighbour) == panes.end())
        return FALSE;
    return InsertBar(neighbour, pane, side);
}

BOOL CVaroBarContainerManager::CalcInsertRects(const RECT& neighbour, SIZE newSize, SIZE newMinimum, DWORD side,
                                               BOOL mirror, RECT& newRect, RECT& sliderRect, RECT& neighbourRect,
                                               DWORD& sliderStyle, BOOL& newIsLeft) const
{
    side = SideOf(side);
    if (side != VARO_CBRS_ALIGN_LEFT && side != VARO_CBRS_ALIGN_RIGHT && side != VARO_CBRS_ALIGN_TOP &&
        side != VARO_CBRS_ALIGN_BOTTOM)
        return FALSE;
    const BOOL vertical = IsSideHorizontal(side);
    const int wanted = std::max(Length(newSize, vertical), Length(newMinimum, vertical));
    const int length = std::min(Length(neighbour, vertical) / 2, wanted);
    sliderStyle = vertical ? VARO_SLIDER_HORIZONTAL : VARO_SLIDER_VERTICAL;
    // Right to left mirrors the left and right sides only: top stays above bottom.
    newIsLeft = vertical ? side == VARO_CBRS_ALIGN_TOP : (side == VARO_CBRS_ALIGN_LEFT) != (mirror != 0);
    constexpr int thickness = innerSliderThickness;
    newRect = sliderRect = neighbourRect = neighbour;
    if (newIsLeft) {
        End(newRect, vertical) = Start(neighbour, vertical) + length;
        Start(sliderRect, vertical) = End(newRect, vertical);
        End(sliderRect, vertical) = Start(sliderRect, vertical) + thickness;
        Start(neighbourRect, vertical) = End(sliderRect, vertical);
    } else {
        Start(newRect, vertical) = End(neighbour, vertical) - length;
        End(sliderRect, vertical) = Start(newRect, vertical);
        Start(sliderRect, vertical) = End(sliderRect, vertical) - thickness;
        End(neighbourRect, vertical) = Start(sliderRect, vertical);
    }
    return TRUE;
}

BOOL CVaroBarContainerManager::InsertBar(CVaroDockingControlBar* neighbour, CVaroDockingControlBar* pane, DWORD side)
{
    if (!root)
        return FALSE;
    const DWORD sideBits = SideOf(side);
    auto place = std::find(panes.begin(), panes.end(), neighbour);
    if (sideBits == VARO_CBRS_ALIGN_LEFT || sideBits == VARO_CBRS_ALIGN_TOP)
        panes.insert(place, pane);
    else if (sideBits == VARO_CBRS_ALIGN_RIGHT || sideBits == VARO_CBRS_ALIGN_BOTTOM)
        panes.insert(place + 1, pane);
    else
        return FALSE;

    const RECT paneRect = WindowRectOf(pane);
    const SIZE paneSize = {paneRect.right - paneRect.left, paneRect.bottom - paneRect.top};
    RECT newRect, sliderRect, neighbourRect;
    DWORD sliderStyle;
    BOOL newIsLeft;
    CalcInsertRects(ToDockSite(WindowRectOf(neighbour)), paneSize, pane->GetMinSize(), side, IsRightToLeft(),
                    newRect, sliderRect, neighbourRect, sliderStyle, newIsLeft);
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    pane->SetWindowPosDeferred(nullptr, newRect.left, newRect.top, newRect.right - newRect.left,
                               newRect.bottom - newRect.top, flags, nullptr);
    neighbour->SetWindowPosDeferred(nullptr, neighbourRect.left, neighbourRect.top,
                                    neighbourRect.right - neighbourRect.left, neighbourRect.bottom - neighbourRect.top,
                                    flags, nullptr);
    CVaroSlider* slider = CreateSlider(sliderRect, sliderStyle);
    if (!slider)
        return FALSE;
    auto* node = new CVaroBarContainer(this, newIsLeft ? pane : neighbour, newIsLeft ? neighbour : pane, slider);
    if (!root->ReplaceBarWithContainer(node, !newIsLeft)) {
        delete node;
        return FALSE;
    }
    return TRUE;
}

BOOL CVaroBarContainerManager::AddContainer(CVaroDockingControlBar* pane, CVaroBarContainer* subtree, DWORD side)
{
    if (!root)
        return FALSE;
    RECT subtreeRect;
    subtree->GetContainerRect(subtreeRect, FALSE);
    SIZE subtreeMinimum;
    subtree->GetMinSize(subtreeMinimum);
    const SIZE subtreeSize = {subtreeRect.right - subtreeRect.left, subtreeRect.bottom - subtreeRect.top};
    RECT newRect, sliderRect, paneRect;
    DWORD sliderStyle;
    BOOL subtreeIsLeft;
    if (!CalcInsertRects(ToDockSite(WindowRectOf(pane)), subtreeSize, subtreeMinimum, side, FALSE, newRect,
                         sliderRect, paneRect, sliderStyle, subtreeIsLeft))
        return FALSE;
    // Without a slider nothing may have moved yet.
    CVaroSlider* slider = CreateSlider(sliderRect, sliderStyle);
    if (!slider)
        return FALSE;
    pane->MoveBar(paneRect, TRUE, nullptr);
    HDWP none = nullptr;
    subtree->ResizeContainer(newRect, none, TRUE);
    subtree->MoveContainer(newRect.left, newRect.top);
    auto* node = new CVaroBarContainer(this, nullptr, nullptr, slider);
    node->SetBar(pane, !subtreeIsLeft);
    node->SetChild(subtree, subtreeIsLeft);
    ::SetWindowPos(slider->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!root->ReplaceBarWithContainer(node, !subtreeIsLeft)) {
        node->SetChild(nullptr, subtreeIsLeft);
        RemoveSlider(slider);
        delete node;   // and its slider's window
        return FALSE;
    }
    return TRUE;
}

void CVaroBarContainerManager::ReparentToDockSite(const std::vector<CVaroDockingControlBar*>& movingPanes,
                                                  const std::vector<CVaroSlider*>& movingSliders, CWnd* site) const
{
    for (CVaroDockingControlBar* pane : movingPanes)
        ::SetParent(pane->m_hWnd, site->m_hWnd);
    for (CVaroSlider* slider : movingSliders)
        ::SetParent(slider->m_hWnd, site->m_hWnd);
}

BOOL CVaroBarContainerManager::AddContainerManagerNextTo(CVaroDockingControlBar* pane, DWORD side,
                                                         CVaroBarContainerManager* other, BOOL copy)
{
    std::vector<CVaroDockingControlBar*> movingPanes;
    std::vector<CVaroSlider*> movingSliders;
    other->GetVisibleBarsAndSliders(&movingPanes, &movingSliders);
    BOOL left = FALSE;
    if (!root || !FindContainer(pane, left) || std::find(panes.begin(), panes.end(), pane) == panes.end())
        return FALSE;
    CVaroBarContainer* subtree = other->root;
    if (copy) {
        subtree = other->root->DetachVisibleParts(root);
        subtree->SetContainerManager(this, TRUE);
    }
    ReparentToDockSite(movingPanes, movingSliders, dockSite);
    if (!AddContainer(pane, subtree, side)) {
        // The other group keeps its panes, in its tree and its lists.
        ReparentToDockSite(movingPanes, movingSliders, other->dockSite);
        if (copy)
            other->root->ReattachVisibleParts(subtree);
        return FALSE;
    }
    if (copy)
        other->RemoveVisibleBarsAndSliders();
    const DWORD sideBits = SideOf(side);
    auto place = std::find(panes.begin(), panes.end(), pane);
    if (sideBits == VARO_CBRS_ALIGN_LEFT || sideBits == VARO_CBRS_ALIGN_TOP)
        panes.insert(place, movingPanes.begin(), movingPanes.end());
    else
        panes.insert(place + 1, movingPanes.begin(), movingPanes.end());
    for (CVaroSlider* slider : movingSliders)
        AddSliderToList(slider);
    if (!copy) {
        other->ownsTree = FALSE;
        subtree->SetContainerManager(this, TRUE);
    }
    for (CVaroDockingControlBar* listed : panes) {
        listed->ShowCaption(TRUE);
        ::RedrawWindow(listed->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    root->CheckSliderVisibility();
    root->CalcPercents();
    return TRUE;
}

BOOL CVaroBarContainerManager::AddContainerManager(CVaroBarContainerManager* other, BOOL beforeDraggable)
{
    CVaroDockManager* dockManager = CVaroGlobalUtils::GetDockManager(dockSite);
    if (!root || !root->IsContainerEmpty() || !dockManager)
        return FALSE;
    panes.clear();
    sliders.clear();
    std::vector<CVaroDockingControlBar*> movingPanes;
    std::vector<CVaroSlider*> movingSliders;
    other->GetVisibleBarsAndSliders(&movingPanes, &movingSliders);
    CVaroBarContainer* subtree = other->root->DetachVisibleParts(root);
    other->RemoveVisibleBarsAndSliders();
    root->SetChild(subtree, TRUE);
    subtree->SetContainerManager(this, TRUE);
    ReparentToDockSite(movingPanes, movingSliders, dockSite);
    panes = movingPanes;
    for (CVaroSlider* slider : movingSliders)
        AddSliderToList(slider);
    CVaroDockingControlBar* previous = nullptr;
    for (CVaroDockingControlBar* pane : panes) {
        if (defaultSlider) {
            pane->SetDefaultSlider(defaultSlider->m_hWnd);
            pane->SetAlignment(defaultSlider->GetCurrentAlignment());
        }
        // The group stays in its order where it goes before the first draggable bar.
        if (beforeDraggable && previous)
            dockManager->InsertControlBar(pane, previous, TRUE);
        else
            dockManager->AddControlBar(pane, !beforeDraggable, beforeDraggable);
        previous = pane;
        pane->ShowCaption(TRUE);
    }
    root->CheckSliderVisibility();
    root->CalcPercents();
    return TRUE;
}

BOOL CVaroBarContainerManager::AddManagerBarsAsTabs(CVaroDockingControlBar* pane, CVaroBarContainerManager* other)
{
    BOOL left = FALSE;
    if (!FindContainer(pane, left) || std::find(panes.begin(), panes.end(), pane) == panes.end())
        return FALSE;
    std::vector<CVaroDockingControlBar*> moving;
    other->GetVisibleBarsAndSliders(&moving, nullptr);
    CVaroDockingControlBar* target = pane;
    for (CVaroDockingControlBar* movingPane : moving) {
        CVaroDockingControlBar* tabbed = nullptr;
        movingPane->AttachToTabbedBar(target, 1, TRUE, &tabbed);
        if (tabbed)
            target = tabbed;
    }
    return TRUE;
}

CVaroDockingControlBar* CVaroBarContainerManager::AddRecentControlBar(CVaroDockingControlBar* pane,
                                                                      CVaroBarContainer* recentNode)
{
    if (!root || !recentNode || !root->FindSubContainer(recentNode, CVaroBarContainer::ByNode))
        return nullptr;
    const auto rebuildSlider = [this](CVaroBarContainer* node) {
        if (node->GetSlider() || !node->GetRememberedSliderStyle())
            return;
        node->SetSlider(CreateSlider(node->GetRememberedSliderRect(), node->GetRememberedSliderStyle()));
    };
    if (!recentNode->IsContainerEmpty()) {
        rebuildSlider(recentNode);
    } else {
        for (CVaroBarContainer* node = recentNode; node && node != root; node = node->GetParentContainer())
            rebuildSlider(node);
    }
    CVaroDockingControlBar* answer = recentNode->AddRecentControlBar(pane);
    if (answer != pane)
        return answer;
    root->CheckSliderVisibility();
    // Back after the nearest pane that preceded it and is still listed.
    const BOOL docked = !(dockSite && dockSite->IsKindOf(RUNTIME_CLASS(CVaroMiniFrameWnd)));
    const std::vector<HWND>& order = pane->recentDockInfo.GetRecentBarList(docked);
    auto own = std::find(order.begin(), order.end(), pane->m_hWnd);
    auto place = panes.begin();
    for (auto before = std::make_reverse_iterator(own); before != order.rend(); ++before) {
        auto listed = std::find_if(panes.begin(), panes.end(),
                                   [handle = *before](const CVaroDockingControlBar* p) { return p->m_hWnd == handle; });
        if (listed != panes.end()) {
            place = listed + 1;
            break;
        }
    }
    panes.insert(place, pane);
    return pane;
}

void CVaroBarContainerManager::OnSliderMove(CVaroSlider* slider, UINT, int delta, HDWP& deferred)
{
    if (slider != defaultSlider) {
        if (CVaroBarContainer* node = root ? root->FindSubContainer(slider, CVaroBarContainer::BySlider) : nullptr)
            node->OnMoveSlider(delta, deferred);
        return;
    }
    RECT group;
    GetWindowRect(group);
    group = ToDockSite(group);
    SIZE minimum;
    GetMinSize(minimum);
    const BOOL mirrored = IsRightToLeft();
    switch (slider->GetCurrentAlignment()) {
    case VARO_CBRS_ALIGN_LEFT:
        (mirrored ? group.left : group.right) += delta;
        group.right = std::max<LONG>(group.right, group.left + minimum.cx);
        break;
    case VARO_CBRS_ALIGN_TOP:
        group.bottom += delta;
        group.bottom = std::max<LONG>(group.bottom, group.top + minimum.cy);
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        (mirrored ? group.right : group.left) += delta;
        group.left = std::min<LONG>(group.left, group.right - minimum.cx);
        break;
    case VARO_CBRS_ALIGN_BOTTOM:
        group.top += delta;
        group.top = std::min<LONG>(group.top, group.bottom - minimum.cy);
        break;
    default:
        break;
    }
    ResizeContainers(group, deferred);
}

void CVaroBarContainerManager::GetSliderLimits(CVaroSlider* slider, int& lower, int& upper, int& hint) const
{
    lower = upper = 0;
    hint = -1;
    if (!root)
        return;
    const RECT own = WindowRectOf(slider);
    if (slider != defaultSlider) {
        CVaroBarContainer* node = root->FindSubContainer(slider, CVaroBarContainer::BySlider);
        if (!node)
            return;
        RECT rect;
        node->GetContainerRect(rect, FALSE);
        SIZE leftMinimum, rightMinimum;
        node->GetMinSizeLeft(leftMinimum);
        node->GetMinSizeRight(rightMinimum);
        if (slider->IsHorizontal()) {
            lower = leftMinimum.cy + rect.top - own.top + 1;
            upper = rect.bottom - rightMinimum.cy - own.bottom - 1;
        } else {
            lower = leftMinimum.cx + rect.left - own.left;
            upper = rect.right - rightMinimum.cx - own.right - 1;
        }
        hint = node->GetSliderHint();
        return;
    }
    RECT group;
    root->GetContainerRect(group, FALSE);
    SIZE minimum;
    root->GetMinSize(minimum);
    InflateRect(&group, -minimum.cx, -minimum.cy);
    RECT area = {};
    if (CVaroDockManager* dockManager = CVaroGlobalUtils::GetDockManager(dockSite)) {
        area = dockManager->GetDockSiteBounds();
        if (dockSite && dockSite->m_hWnd)
            ::MapWindowPoints(dockSite->m_hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    }
    InflateRect(&area, -defaultSliderMargin, -defaultSliderMargin);
    switch (slider->GetCurrentAlignment()) {
    case VARO_CBRS_ALIGN_LEFT:
        lower = group.left - own.left + 1;
        upper = area.right - own.right - 1;
        break;
    case VARO_CBRS_ALIGN_TOP:
        lower = group.top - own.top + 1;
        upper = area.bottom - own.bottom - 1;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        lower = area.left - own.left + 1;
        upper = group.right - own.right - 1;
        break;
    case VARO_CBRS_ALIGN_BOTTOM:
        lower = area.top - own.top + 1;
        upper = group.bottom - own.bottom - 1;
        break;
    default:
        break;
    }
    hint = root->GetSliderHint();
}

void CVaroBarContainerManager::GetWindowRect(RECT& rect) const
{
    rect = {};
    if (root)
        root->GetContainerRect(rect, FALSE);
}

void CVaroBarContainerManager::GetUncoveredRect(RECT& rect) const
{
    GetWindowRect(rect);
    const auto cut = [&rect](const CWnd* window) {
        const RECT covered = WindowRectOf(window);
        RECT rest;
        if (SubtractRect(&rest, &rect, &covered))
            rect = rest;
    };
    for (const CVaroDockingControlBar* pane : panes)
        cut(pane);
    for (const CVaroSlider* slider : sliders)
        cut(slider);
}

BOOL CVaroBarContainerManager::RemoveControlBar(CVaroDockingControlBar* pane)
{
    BOOL left = FALSE;
    CVaroBarContainer* node = root ? FindContainer(pane, left) : nullptr;
    if (!node)
        return FALSE;
    node->RemoveControlBar(pane, left ? 0 : 1);
    root->CheckSliderVisibility();
    if (CVaroSlider* slider = node->GetSlider(); slider && slider->m_hWnd)
        slider->ShowWindow(SW_HIDE);
    auto listed = std::find(panes.begin(), panes.end(), pane);
    if (listed == panes.end())
        return TRUE;
    std::vector<HWND> order;
    for (const CVaroDockingControlBar* other : panes)
        order.push_back(other->m_hWnd);
    const BOOL docked = !(dockSite && dockSite->IsKindOf(RUNTIME_CLASS(CVaroMiniFrameWnd)));
    pane->recentDockInfo.SetRecentBarList(order, docked);
    panes.erase(listed);
    return TRUE;
}

void CVaroBarContainerManager::ResizeContainers(const RECT& rect, HDWP& deferred)
{
    if (root)
        root->ResizeContainer(rect, deferred, FALSE);
}

void CVaroBarContainerManager::StretchContainers(DWORD sideCode, BOOL grow, int delta, HDWP& deferred)
{
    if (root)
        root->StretchContainer(grow ? delta : -delta, sideCode == 1 || sideCode == 2, TRUE, TRUE, deferred);
}

BOOL CVaroBarContainerManager::ReplaceControlBar(CVaroDockingControlBar* oldPane, CVaroDockingControlBar* newPane)
{
    auto listed = std::find(panes.begin(), panes.end(), oldPane);
    if (listed == panes.end()) {
        panes.push_back(newPane);
        return TRUE;
    }
    BOOL left = FALSE;
    CVaroBarContainer* node = FindContainer(oldPane, left);
    if (!node)
        return TRUE;
    node->SetBar(newPane, left);
    *listed = newPane;
    return TRUE;
}

BOOL CVaroBarContainerManager::OnShowControlBar(CVaroDockingControlBar*, BOOL)
{
    if (root)
        root->CheckSliderVisibility();
    return IsRootContainerVisible();
}

BOOL CVaroBarContainerManager::IsRootContainerVisible() const
{
    return root && root->IsContainerVisible();
}

void CVaroBarContainerManager::GetMinSize(SIZE& size) const
{
    size = {0, 0};
    if (root)
        root->GetMinSize(size);
}

int CVaroBarContainerManager::GetVisibleBarCount() const
{
    return static_cast<int>(std::count_if(panes.begin(), panes.end(), layout::HasVisibleStyle));
}

void CVaroBarContainerManager::ShowCaptions(BOOL show)
{
    for (CVaroDockingControlBar* pane : panes)
        pane->ShowCaption(show);
}

void CVaroBarContainerManager::HideAll()
{
    for (CVaroDockingControlBar* pane : panes)
        pane->ShowWindow(SW_HIDE);
    for (CVaroSlider* slider : sliders)
        slider->ShowWindow(SW_HIDE);
}

BOOL CVaroBarContainerManager::CanFloat() const
{
    return std::any_of(panes.begin(), panes.end(), [](const CVaroDockingControlBar* p) { return p->CanFloat(); });
}

BOOL CVaroBarContainerManager::CanBeDragged() const
{
    return std::any_of(panes.begin(), panes.end(), [](const CVaroDockingControlBar* p) { return p->CanBeDragged(); });
}

BOOL CVaroBarContainerManager::CanBeAttached() const
{
    return std::all_of(panes.begin(), panes.end(), [](const CVaroDockingControlBar* p) { return p->CanBeAttached(); });
}

CVaroDockingControlBar* CVaroBarContainerManager::DockTargetAtPoint(POINT point, DWORD& side, BOOL& asTab) const
{
    side = VARO_CBRS_ALIGN_LEFT;
    asTab = FALSE;
    BOOL inTabArea = FALSE, onCaption = FALSE;
    CVaroDockingControlBar* pane =
        ControlBarFromPoint(point, CVaroDockManager::dockSensitivity, TRUE, inTabArea, onCaption);
    if (!pane)
        return nullptr;
    if (inTabArea || onCaption) {
        asTab = TRUE;
        return pane;
    }
    return CVaroGlobalUtils::FindDockSide(point, *pane, CVaroDockManager::dockSensitivity, FALSE, VARO_CBRS_ALIGN_ANY,
                                          side)
               ? pane
               : nullptr;
}

RECT CVaroBarContainerManager::ExpectedDockedRect(const CVaroDockingControlBar* pane, DWORD side, BOOL asTab)
{
    RECT expected = WindowRectOf(pane);
    if (asTab)
        return expected;
    const int halfWidth = RectWidth(expected) / 2, halfHeight = RectHeight(expected) / 2;
    switch (side) {
    case VARO_CBRS_ALIGN_LEFT:
        expected.right = expected.left + halfWidth;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        expected.left = expected.right - halfWidth;
        break;
    case VARO_CBRS_ALIGN_TOP:
        expected.bottom = expected.top + halfHeight;
        break;
    default:
        expected.top = expected.bottom - halfHeight;
        break;
    }
    return expected;
}

CVaroDockingControlBar* CVaroBarContainerManager::ControlBarFromPoint(POINT point, int sensitivity, BOOL exactOnly,
                                                                      BOOL& inTabArea, BOOL& onCaption) const
{
    inTabArea = FALSE;
    for (CVaroDockingControlBar* pane : panes) {
        RECT top, bottom;
        pane->GetTabAreas(top, bottom);
        if (PtInRect(&top, point) || PtInRect(&bottom, point)) {
            inTabArea = TRUE;
            return pane;
        }
        if (pane->HitTest(point, TRUE) == 2) {
            onCaption = TRUE;
            return pane;
        }
        RECT rect = WindowRectOf(pane);
        if (!PtInRect(&rect, point))
            continue;
        // Under the smart-docking guides all of the pane counts; its central
        // group's centre marker makes it a tab target, its side markers not.
        if (const CVaroSmartDockingManager* smart = ShownSmartDocking(pane)) {
            const int marker = smart->GetHighlightedMarker();
            if (marker == VARO_SD_CENTRE)
                onCaption = TRUE;
            else if (marker >= VARO_SD_CENTRAL_LEFT && marker <= VARO_SD_CENTRAL_BOTTOM)
                onCaption = FALSE;
            return pane;
        }
        InflateRect(&rect, -sensitivity, -sensitivity);
        // The middle of a pane is not near its edges.
        if (!(sensitivity != 0 && PtInRect(&rect, point)))
            return pane;
    }
    if (exactOnly)
        return nullptr;
    for (CVaroDockingControlBar* pane : panes) {
        RECT rect = WindowRectOf(pane);
        InflateRect(&rect, sensitivity, sensitivity);
        if (PtInRect(&rect, point))
            return pane;
    }
    return nullptr;
}

BOOL CVaroBarContainerManager::CheckForMiniFrameCaption(POINT screen, CVaroDockingControlBar*& pane) const
{
    auto* miniFrame = dynamic_cast<CVaroMultiMiniFrameWnd*>(dockSite);
    if (!miniFrame || !miniFrame->m_hWnd || GetVisibleBarCount() > 1)
        return FALSE;
    RECT border, caption;
    miniFrame->GetBorderSize(border);
    miniFrame->GetCaptionRect(caption);
    // The caption lies above the client area, in window coordinates.
    POINT point = screen;
    miniFrame->ScreenToClient(&point);
    point.x += border.left;
    point.y += border.top + miniFrame->GetCaptionHeight();
    if (!PtInRect(&caption, point))
        return FALSE;
    pane = GetFirstVisibleBar();
    return pane != nullptr;
}

CVaroDockingControlBar* CVaroBarContainerManager::GetFirstBar() const
{
    return panes.empty() ? nullptr : panes.front();
}

CVaroDockingControlBar* CVaroBarContainerManager::GetFirstVisibleBar() const
{
    auto found = std::find_if(panes.begin(), panes.end(), layout::HasVisibleStyle);
    return found == panes.end() ? nullptr : *found;
}

void CVaroBarContainerManager::SetBarsResizing(BOOL resizing)
{
    for (CVaroDockingControlBar* pane : panes)
        pane->SetSliderDragFlag(resizing);
}

void CVaroBarContainerManager::RemoveSlider(CVaroSlider* slider)
{
    auto listed = std::find(sliders.begin(), sliders.end(), slider);
    if (listed != sliders.end()) {
        sliders.erase(listed);
        slider->SetManager(nullptr);
    }
    if (CVaroBarContainer* node = root ? root->FindSubContainer(slider, CVaroBarContainer::BySlider) : nullptr)
        node->SetSlider(nullptr);
}

void CVaroBarContainerManager::StoreRecentDockInfo(CVaroDockingControlBar* pane)
{
    BOOL left = FALSE;
    if (CVaroBarContainer* node = FindContainer(pane, left))
        node->StoreRecentDockInfo(pane);
}

CVaroBarContainer* CVaroBarContainerManager::FindContainer(CVaroDockingControlBar* pane, BOOL& left) const
{
    if (!root)
        return nullptr;
    if (CVaroBarContainer* node = root->FindSubContainer(pane, CVaroBarContainer::ByLeftPane)) {
        left = TRUE;
        return node;
    }
    left = FALSE;
    return root->FindSubContainer(pane, CVaroBarContainer::ByRightPane);
}

CVaroSlider* CVaroBarContainerManager::CreateSlider(const RECT& rect, DWORD style, int id)
{
    if (id == -1)
        id = nextSliderId++;
    else if (id >= nextSliderId)
        nextSliderId = id + 1;
    if (std::any_of(sliders.begin(), sliders.end(), [id](const CVaroSlider* s) { return s->GetSliderID() == id; }))
        id = nextSliderId++;
    auto* slider = static_cast<CVaroSlider*>(RUNTIME_CLASS(CVaroSlider)->CreateObject());
    slider->Init(FALSE, nullptr);
    if (!slider->CreateEx(0, style, rect, dockSite, static_cast<UINT>(id))) {
        delete slider;
        return nullptr;
    }
    slider->ShowWindow(SW_SHOW);
    AddSliderToList(slider);
    return slider;
}

void CVaroBarContainerManager::AddSliderToList(CVaroSlider* slider)
{
    slider->SetManager(this);
    sliders.push_back(slider);
}

int CVaroBarContainerManager::GetNodeCount() const
{
    return root ? root->GetNodeCount() : 0;
}

int CVaroBarContainerManager::GetTotalRefCount() const
{
    return root ? root->GetTotalRefCount() : 0;
}

void CVaroBarContainerManager::NotifyDefaultSlider()
{
    if (defaultSlider)
        defaultSlider->CheckGroup();
}

void CVaroBarContainerManager::RemoveNonValidBars()
{
    if (root)
        root->RemoveNonValidBars();
}

BOOL CVaroBarContainerManager::CheckBarValid(CVaroDockingControlBar* pane)
{
    if (pane->m_hWnd && ::IsWindow(pane->m_hWnd) &&
        (pane->GetDlgCtrlID() != -1 || !TabIdsOf(pane).empty()))
        return TRUE;
    panes.erase(std::remove(panes.begin(), panes.end(), pane), panes.end());
    return FALSE;
}

void CVaroBarContainerManager::GetVisibleBarsAndSliders(std::vector<CVaroDockingControlBar*>* visiblePanes,
                                                        std::vector<CVaroSlider*>* visibleSliders) const
{
    if (visiblePanes)
        std::copy_if(panes.begin(), panes.end(), std::back_inserter(*visiblePanes), layout::HasVisibleStyle);
    if (visibleSliders)
        std::copy_if(sliders.begin(), sliders.end(), std::back_inserter(*visibleSliders), layout::HasVisibleStyle);
}

void CVaroBarContainerManager::RemoveVisibleBarsAndSliders()
{
    std::erase_if(panes, layout::HasVisibleStyle);
    std::erase_if(sliders, layout::HasVisibleStyle);
}

CVaroDockingControlBar* CVaroBarContainerManager::FindTabbedBarByTabId(UINT id) const
{
    return root ? root->FindTabbedBarByTabId(id) : nullptr;
}

SavedGroup CVaroBarContainerManager::ToRecord()
{
    SavedGroup record;
    if (!root)
        return record;
    root->ReleaseEmptyContainers();
    CVaroBarContainer::PurgeReleasedNodes();
    // A group whose last pane went gives up its root as it empties.
    if (!root)
        return record;
    record.root = root->ToRecord();
    for (const CVaroDockingControlBar* pane : panes) {
        if (!pane->m_hWnd)
            continue;
        const int id = pane->GetDlgCtrlID();
        if (id != -1) {
            record.panes.push_back({id, 0});
            continue;
        }
        const std::vector<UINT> tabs = TabIdsOf(pane);
        if (!tabs.empty())
            record.panes.push_back({-1, static_cast<std::int32_t>(tabs.front())});
    }
    return record;
}

BOOL CVaroBarContainerManager::FromRecord(const SavedGroup& record)
{
    if (!root)
        return FALSE;
    CWnd* owner = defaultSlider ? static_cast<CWnd*>(defaultSlider->GetDockSiteFrame()) : nullptr;
    if (!owner && dockSite && dockSite->IsKindOf(RUNTIME_CLASS(CVaroMiniFrameWnd)))
        owner = dockSite->GetParent();
    CVaroDockManager* dockManager = CVaroGlobalUtils::GetDockManager(owner);
    if (!dockManager)
        return FALSE;
    root->FromRecord(record.root);
    for (const SavedPaneEntry& entry : record.panes) {
        if (entry.id == -1) {
            if (CVaroDockingControlBar* tabbed = root->FindTabbedBarByTabId(static_cast<UINT>(entry.firstTabId)))
                panes.push_back(tabbed);
            continue;
        }
        // Wherever the pane is now: docked, floating or a tab.
        auto* pane =
            dynamic_cast<CVaroDockingControlBar*>(dockManager->FindBarByID(static_cast<UINT>(entry.id), TRUE));
        if (!pane || std::find(panes.begin(), panes.end(), pane) != panes.end())
            continue;
        if (root->SetUpByID(entry.id, pane))
            panes.push_back(pane);
    }
    return TRUE;
}
