#include "docking/RecentDockInfo.h"

#include "classlib/docview/FrameWnd.h"
#include "docking/BarContainer.h"
#include "docking/DockingControlBar.h"
#include "docking/LayoutGeometry.h"
#include "docking/MiniFrameWnd.h"
#include "docking/Slider.h"

CVaroRecentContainerInfo::~CVaroRecentContainerInfo()
{
    // Releasing here lets a collapsed node go as soon as no pane may return to it.
    Hold(nullptr, nullptr);
}

void CVaroRecentContainerInfo::Hold(CVaroBarContainer* node, CVaroBarContainer* tabbed)
{
    if (node)
        node->AddRef();
    if (tabbed)
        tabbed->AddRef();
    CVaroBarContainer* oldNode = container;
    CVaroBarContainer* oldTabbed = tabbedContainer;
    container = node;
    tabbedContainer = tabbed;
    if (oldNode)
        oldNode->Release();
    if (oldTabbed)
        oldTabbed->Release();
}

void CVaroRecentContainerInfo::StoreDockInfo(CVaroBarContainer* node, CVaroDockingControlBar* pane,
                                             CVaroDockingControlBar* tabbedPane, RECT& rect)
{
    if (node)
        firstInContainer = node->IsLeftBar(tabbedPane ? tabbedPane : pane);
    if (pane && pane->m_hWnd)
        pane->GetWindowRect(&rect);
    if (tabbedPane) {
        Hold(nullptr, node);
        percentage = tabbedPane->rememberedPercent;
    } else {
        Hold(node, nullptr);
        if (pane)
            percentage = pane->rememberedPercent;
    }
}

void CVaroRecentContainerInfo::SetInfo(const CVaroRecentContainerInfo& source)
{
    Hold(source.container, source.tabbedContainer);
    percentage = source.percentage;
    paneOrder = source.paneOrder;
}

void CVaroRecentContainerInfo::Copy(const CVaroRecentContainerInfo& source)
{
    SetInfo(source);
    firstInContainer = source.firstInContainer;
}

void CVaroRecentDockInfo::SetInfo(BOOL docked, const CVaroRecentDockInfo& source)
{
    if (docked) {
        recentFrameAlignment = source.recentFrameAlignment;
        recentDockBar = source.recentDockBar;
        recentRow = source.recentRow;
        recentRowIndex = source.recentRowIndex;
        recentDockedRect = source.recentDockedRect;
        recentDefaultSlider = source.recentDefaultSlider;
        dockedInfo.SetInfo(source.dockedInfo);
    } else {
        recentFloatingRect = source.recentFloatingRect;
        recentMiniFrame = source.recentMiniFrame;
        recentFloatingContainerRect = source.recentFloatingContainerRect;
        floatingInfo.SetInfo(source.floatingInfo);
    }
}

void CVaroRecentDockInfo::Copy(const CVaroRecentDockInfo& source)
{
    SetInfo(TRUE, source);
    SetInfo(FALSE, source);
    dockedInfo.firstInContainer = source.dockedInfo.firstInContainer;
    floatingInfo.firstInContainer = source.floatingInfo.firstInContainer;
}

void CVaroRecentDockInfo::StoreDockInfo(CVaroBarContainer* node, CVaroDockingControlBar* tabbedPane)
{
    auto* pane = dynamic_cast<CVaroDockingControlBar*>(owner);
    if (!pane)
        return;
    if (CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame(FALSE)) {
        const HWND previous = recentMiniFrame;
        recentMiniFrame = miniFrame->m_hWnd;
        floatingInfo.StoreDockInfo(node, pane, tabbedPane, recentFloatingContainerRect);
        recentFloatingContainerRect = layout::ToClient(miniFrame, recentFloatingContainerRect);
        recentFloatingRect = layout::WindowRectOf(miniFrame);
        // The frame the pane left may be empty now and close itself.
        if (previous && previous != recentMiniFrame)
            ::PostMessageA(previous, ::RegisterWindowMessageA("VaroMSG_CHECKEMPTYMINIFRAME"), 0, 0);
        return;
    }
    const CVaroSlider* slider = (tabbedPane ? tabbedPane : pane)->GetDefaultSlider();
    if (slider) {
        dockedInfo.StoreDockInfo(node, pane, tabbedPane, recentDockedRect);
        recentDockedRect = layout::ToClient(pane->GetDockSiteFrame(), recentDockedRect);
        recentDefaultSlider = slider->m_hWnd;
        recentFrameAlignment = slider->GetCurrentAlignment();
        return;
    }
    recentMiniFrame = nullptr;
    floatingInfo.StoreDockInfo(nullptr, pane, nullptr, recentFloatingContainerRect);
}

CVaroSlider* CVaroRecentDockInfo::GetRecentDefaultSlider() const
{
    if (!recentDefaultSlider || !::IsWindow(recentDefaultSlider))
        return nullptr;
    return dynamic_cast<CVaroSlider*>(CWnd::FromHandlePermanent(recentDefaultSlider));
}
