#include "docking/AutoHideDockBar.h"

#include <algorithm>

#include "classlib/gdi/PaintDC.h"
#include "docking/AutoHideToolBar.h"
#include "docking/DockBarRow.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroAutoHideDockBar, CVaroDockBar)

BEGIN_MESSAGE_MAP(CVaroAutoHideDockBar, CVaroDockBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CVaroAutoHideDockBar::CanAcceptBar(const CVaroBaseControlBar* bar) const
{
    return bar && bar->IsKindOf(RUNTIME_CLASS(CVaroAutoHideToolBar));
}

void CVaroAutoHideDockBar::DockControlBar(CVaroControlBar* bar, int, const RECT* rect)
{
    const BOOL horizontal = IsHorizontal();
    const SIZE size = bar->CalcFixedLayout(FALSE, horizontal);
    const int rowThickness = (horizontal ? size.cy : size.cx) + rowExtraThickness;
    if (std::find(bars.begin(), bars.end(), bar) != bars.end())
        return;
    if (bar->parentDockBar != this)
        bar->SetParentDockBar(this);
    CVaroDockBarRow* row = nullptr;
    if (rows.empty()) {
        row = InsertRow(-1, rowThickness);
        row->extraThickness = rowExtraThickness;
        // Strips keep their gap on the side away from the frame edge.
        row->extraThicknessFirst = (GetCurrentAlignment() & (VARO_CBRS_ALIGN_RIGHT | VARO_CBRS_ALIGN_BOTTOM)) != 0;
    } else {
        row = rows.front().get();
    }
    row->AddControlBar(bar, rect, TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    bars.push_back(bar);
    RecalcFrameLayout();
    RECT client;
    GetClientRect(&client);
    OnFrameSizeChanged(client);
}

void CVaroAutoHideDockBar::OnFrameSizeChanged(const RECT&)
{
    if (rows.empty())
        return;
    rows.front()->ArrangeAutoHideBars(firstOffset + uiGlobals.autoHideBarMargin, uiGlobals.autoHideBarSpacing);
    if (GetVisualManager()->HasOverlappedAutoHideButtons())
        rows.front()->RedrawBars();
}

void CVaroAutoHideDockBar::UnSetAutoHideModeForGroup(CVaroAutoHideToolBar* strip)
{
    if (!strip) {
        // Strips leave the dock bar while their panes are restored: walk a copy.
        std::vector<CVaroAutoHideToolBar*> firsts;
        for (CVaroControlBar* bar : bars)
            if (auto* candidate = dynamic_cast<CVaroAutoHideToolBar*>(bar); candidate && candidate->firstInGroup)
                firsts.push_back(candidate);
        for (CVaroAutoHideToolBar* first : firsts)
            UnSetAutoHideModeForGroup(first);
        return;
    }
    std::vector<CVaroControlBar*> group;
    if (strip->dockBarRow)
        group = strip->dockBarRow->CollectGroup(strip);
    if (group.empty()) {
        strip->UnSetAutoHideMode(nullptr);
        return;
    }
    CVaroDockingControlBar* firstPane = nullptr;
    BOOL first = TRUE;
    for (CVaroControlBar* bar : group) {
        auto* member = dynamic_cast<CVaroAutoHideToolBar*>(bar);
        if (!member)
            continue;
        if (first) {
            firstPane = member->GetFirstPane();
            member->UnSetAutoHideMode(nullptr);
            first = FALSE;
        } else {
            member->UnSetAutoHideMode(firstPane);
        }
    }
}

void CVaroAutoHideDockBar::OnPaint()
{
    CPaintDC paint(this);
    CVaroMemDC memory(paint.GetSafeHdc(), m_hWnd);
    RECT client;
    GetClientRect(&client);
    GetVisualManager()->OnFillBarBackground(memory.GetDC(), this, client, client, FALSE);
}
