#include "docking/DockBar.h"

#include <algorithm>
#include <cstdlib>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/DC.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/ToolBar.h"
#include "docking/ControlBar.h"
#include "docking/DockBarRow.h"
#include "docking/DockManager.h"
#include "docking/ReBar.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroDockBar, CVaroBaseControlBar)

BEGIN_MESSAGE_MAP(CVaroDockBar, CVaroBaseControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

UINT IdOfSide(DWORD side)
{
    switch (side) {
    case VARO_CBRS_ALIGN_LEFT:
        return VARO_DOCKBAR_LEFT;
    case VARO_CBRS_ALIGN_RIGHT:
        return VARO_DOCKBAR_RIGHT;
    case VARO_CBRS_ALIGN_BOTTOM:
        return VARO_DOCKBAR_BOTTOM;
    default:
        return VARO_DOCKBAR_TOP;
    }
}

} // namespace

CVaroDockBar::CVaroDockBar() = default;
CVaroDockBar::~CVaroDockBar() = default;

BOOL CVaroDockBar::Create(DWORD alignment, CFrameWnd* frame)
{
    const DWORD side = alignment & VARO_CBRS_ALIGN_ANY;
    EnableDocking(GetEnabledAlignment() | side);
    SetAlignment(side);
    RECT rect;
    frame->GetClientRect(&rect);
    switch (side) {
    case VARO_CBRS_ALIGN_LEFT:
        rect.right = 0;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        rect.left = rect.right;
        break;
    case VARO_CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom;
        break;
    default:
        rect.bottom = rect.top;
        break;
    }
    dockBarId = IdOfSide(side);
    dockSiteFrame = frame;
    length = IsHorizontal() ? rect.right - rect.left : rect.bottom - rect.top;
    const std::string className = uiGlobals.RegisterWindowClass("VaroDockBar");
    return CWnd::CreateEx(0, className.c_str(), nullptr,
                          side | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, frame, dockBarId);
}

void CVaroDockBar::AdjustLayout()
{
    for (CVaroControlBar* bar : bars)
        bar->AdjustLayout();
}

SIZE CVaroDockBar::CalcFixedLayout(BOOL, BOOL)
{
    for (const auto& row : rows) {
        if (!row->IsVisible())
            continue;
        const int needed = Thickness(row->CalcFixedLayout(FALSE, IsHorizontal()));
        if (needed > 0 && needed != row->height)
            ResizeRow(row.get(), needed, FALSE);
    }
    RECT window;
    GetWindowRect(&window);
    return {window.right - window.left, window.bottom - window.top};
}

BOOL CVaroDockBar::IsDragMode() const
{
    return std::any_of(bars.begin(), bars.end(), [](CVaroControlBar* bar) { return bar->GetDragMode(); });
}

int CVaroDockBar::IndexOf(const CVaroDockBarRow* row) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == row)
            return static_cast<int>(i);
    return -1;
}

int CVaroDockBar::GetRowIndex(const CVaroDockBarRow* row) const
{
    return std::max(IndexOf(row), 0);
}

CVaroDockBarRow* CVaroDockBar::RowFromClientPoint(POINT point) const
{
    for (const auto& row : rows) {
        const RECT rect = row->GetRowClientRect();
        if (row->IsVisible() && PtInRect(&rect, point))
            return row.get();
    }
    return nullptr;
}

CVaroDockBarRow* CVaroDockBar::RowOfBar(const CVaroBaseControlBar* bar) const
{
    for (const auto& row : rows)
        if (std::find(row->bars.begin(), row->bars.end(), bar) != row->bars.end())
            return row.get();
    return nullptr;
}

CVaroControlBar* CVaroDockBar::FindBarByID(UINT id) const
{
    for (CVaroControlBar* bar : bars) {
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
        if (auto* rebar = dynamic_cast<CVaroReBar*>(bar))
            if (CVaroControlBar* band = rebar->FindBandBar(id))
                return band;
    }
    return nullptr;
}

void CVaroDockBar::OffsetRowsAfter(int index, int delta)
{
    for (size_t i = index + 1; i < rows.size(); ++i)
        rows[i]->Move(delta);
}

CVaroDockBarRow* CVaroDockBar::InsertRow(int index, int height)
{
    if (index < 0 || index > static_cast<int>(rows.size()))
        index = static_cast<int>(rows.size());
    int offset = 0;
    for (int i = 0; i < index; ++i)
        if (rows[i]->IsVisible())
            offset += rows[i]->height;
    ResizeDockBar(height, TRUE);
    rows.insert(rows.begin() + index, std::make_unique<CVaroDockBarRow>(this, offset, height));
    OffsetRowsAfter(index, height);
    return rows[index].get();
}

void CVaroDockBar::RemoveRow(CVaroDockBarRow* row)
{
    const int index = IndexOf(row);
    if (index < 0)
        return;
    if (row->IsVisible()) {
        OffsetRowsAfter(index, -row->height);
        ResizeDockBar(-row->height, TRUE);
    }
    rows.erase(rows.begin() + index);
}

int CVaroDockBar::ResizeRow(CVaroDockBarRow* row, int newHeight, BOOL relayout)
{
    const int index = IndexOf(row);
    const int delta = newHeight - row->height;
    if (index < 0 || delta == 0)
        return 0;
    if (delta < 0 && !row->IsEmpty() && newHeight < Thickness(row->CalcFixedLayout(FALSE, IsHorizontal())))
        return 0;
    row->Resize(delta);
    if (row->IsVisible()) {
        OffsetRowsAfter(index, delta);
        ResizeDockBar(delta, relayout);
    }
    return delta;
}

void CVaroDockBar::ShowRow(CVaroDockBarRow* row, BOOL show, BOOL relayout)
{
    const int index = IndexOf(row);
    if (index < 0)
        return;
    const int delta = show ? row->height : -row->height;
    OffsetRowsAfter(index, delta);
    ResizeDockBar(delta, relayout);
}

void CVaroDockBar::RemoveEmptyRows()
{
    for (size_t i = rows.size(); i-- > 0;)
        if (rows[i]->IsEmpty())
            RemoveRow(rows[i].get());
}

void CVaroDockBar::SwapRows(CVaroDockBarRow* first, CVaroDockBarRow* second)
{
    int a = IndexOf(first), b = IndexOf(second);
    if (a < 0 || b < 0 || std::abs(a - b) != 1)
        return;
    if (a > b)
        std::swap(a, b);
    CVaroDockBarRow* upper = rows[a].get();
    CVaroDockBarRow* lower = rows[b].get();
    const int upperHeight = upper->height;
    upper->Move(lower->height);
    lower->Move(-upperHeight);
    std::swap(rows[a], rows[b]);
    RepositionBars();
}

void CVaroDockBar::ResizeDockBar(int delta, BOOL relayout)
{
    if (delta == 0)
        return;
    RECT window;
    GetWindowRect(&window);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&window), 2);
    switch (GetCurrentAlignment()) {
    case VARO_CBRS_ALIGN_LEFT:
        window.right += delta;
        break;
    case VARO_CBRS_ALIGN_RIGHT:
        window.left -= delta;
        break;
    case VARO_CBRS_ALIGN_BOTTOM:
        window.top -= delta;
        break;
    default:
        window.bottom += delta;
        break;
    }
    MoveBar(window, TRUE, nullptr);
    if (relayout)
        RecalcFrameLayout();
}

void CVaroDockBar::DockControlBar(CVaroControlBar* bar, int method, const RECT* rect)
{
    if (std::find(bars.begin(), bars.end(), bar) != bars.end())
        return;
    if (bar->parentDockBar != this)
        bar->SetParentDockBar(this);
    const BOOL horizontal = IsHorizontal();
    const int needed = Thickness(bar->CalcFixedLayout(FALSE, horizontal));

    CVaroDockBarRow* row = nullptr;
    BOOL beforeFirst = FALSE;
    RECT placement = {};
    const int recentIndex = bar->recentDockInfo.recentRowIndex;
    if (method == 1) {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        row = RowFromClientPoint(cursor);
        beforeFirst = horizontal ? cursor.y < 0 : cursor.x < 0;
        if (rect) {
            placement = *rect;
            ScreenToClient(&placement);
        }
    } else if (method == 2 || method == 4) {
        placement = bar->recentDockInfo.recentDockedRect;
        if (method == 2 && std::any_of(rows.begin(), rows.end(), [bar](const auto& candidate) {
                return candidate.get() == bar->recentDockInfo.recentRow;
            })) {
            row = bar->recentDockInfo.recentRow;
        } else if (restoringLayout) {
            while (static_cast<int>(rows.size()) <= recentIndex)
                InsertRow(-1, needed);
            row = rows[recentIndex].get();
        } else if (recentIndex < static_cast<int>(rows.size()) && method == 2) {
            row = rows[recentIndex].get();
        } else {
            const RECT* corner = method == 4 && rect ? rect : &placement;
            if (!IsRectEmpty(corner))
                row = RowFromClientPoint({corner->left, corner->top});
            if (method == 4 && rect)
                placement = *rect;
        }
    } else if (rect) {
        placement = *rect;
    }

    const BOOL shares = row && !row->HasExclusiveBar() && (bar->CanShareRow() || row->IsEmpty());
    if (!shares) {
        if (row)
            row = InsertRow(IndexOf(row) + 1, needed);
        else
            row = InsertRow(beforeFirst ? 0 : -1, needed);
    }
    if (!row)
        return;
    row->AddControlBar(bar, IsRectEmpty(&placement) ? nullptr : &placement, IsRectEmpty(&placement));
    bars.push_back(bar);
    RecalcFrameLayout();
    ShowWindow(SW_SHOWNOACTIVATE);
}

BOOL CVaroDockBar::DockBarNextTo(CVaroControlBar* bar, CVaroControlBar* target)
{
    CVaroDockBarRow* row = RowOfBar(target);
    if (!row)
        return FALSE;
    const SIZE size = bar->CalcFixedLayout(FALSE, IsHorizontal());
    const RECT anchor = target->GetRectInParent();
    RECT rect = IsHorizontal() ? RECT{anchor.left - 10 - size.cx, anchor.top, anchor.left - 10, anchor.bottom}
                               : RECT{anchor.left, anchor.top - 10 - size.cy, anchor.right, anchor.top - 10};
    bar->SetParentDockBar(this);
    row->includeHidden = TRUE;
    row->AddControlBar(bar, &rect);
    row->includeHidden = FALSE;
    bars.insert(std::find(bars.begin(), bars.end(), target), bar);
    RecalcFrameLayout();
    RepositionBars();
    return TRUE;
}

void CVaroDockBar::RemoveControlBar(CVaroBaseControlBar* bar)
{
    auto found = std::find(bars.begin(), bars.end(), bar);
    if (found == bars.end())
        return;
    bars.erase(found);
    if (CVaroDockBarRow* row = RowOfBar(bar))
        row->RemoveControlBar(static_cast<CVaroControlBar*>(bar));
}

BOOL CVaroDockBar::MoveControlBar(CVaroControlBar* bar, int dx, int dy)
{
    CVaroDockBarRow* row = bar->dockBarRow;
    if (!row)
        return FALSE;
    // Dragged off the dock bar: the bar floats where the cursor took it.
    CVaroBaseControlBar* site = nullptr;
    if (bar->CanFloat() && bar->FindDockSiteAtCursor(CVaroDockManager::dockSensitivity, site)) {
        bar->OffsetFullSizeRect((GetExStyle() & WS_EX_LAYOUTRTL) && bar->IsHorizontal() ? -dx : dx, dy);
        return bar->FloatBar(bar->GetFullSizeRectOnScreen(), 1, TRUE);
    }
    const BOOL horizontal = IsHorizontal();
    const RECT drag = bar->dragRect;
    const RECT rowRect = row->GetRowClientRect();
    const int thickness = horizontal ? drag.bottom - drag.top : drag.right - drag.left;
    const int d = horizontal ? std::min(rowRect.bottom - drag.bottom, rowRect.top - drag.top)
                             : std::min(rowRect.right - drag.right, rowRect.left - drag.left);
    const POINT centre = {(drag.left + drag.right) / 2, (drag.top + drag.bottom) / 2};
    CVaroDockBarRow* under = RowFromClientPoint(centre);
    const int start = horizontal ? drag.left : drag.top;
    const BOOL crossed = std::abs(d) > thickness * 2 / 3;

    if (crossed && row->bars.size() > 1 && d < row->height) {
        // Out of a shared row: into a new row of its own above or below.
        const int index = IndexOf(row);
        row->RemoveControlBar(bar);
        CVaroDockBarRow* newRow = InsertRow(d >= 0 ? index : index + 1, thickness);
        newRow->AddControlBarFromRow(bar, start);
        bar->dragRect = bar->GetRectInParent();
        RecalcFrameLayout();
    } else if (crossed && under && under != row) {
        if (row->HasExclusiveBar())
            SwapRows(under, row);
        else if (under->HasExclusiveBar())
            SwapRows(row, under);
        else {
            row->RemoveControlBar(bar);
            under->AddControlBarFromRow(bar, start);
        }
        bar->dragRect = bar->GetRectInParent();
        RecalcFrameLayout();
    } else if (std::abs(d) < row->height) {
        row->MoveBar(bar, horizontal ? dx : dy);
    }
    return FALSE;
}

void CVaroDockBar::OnFrameSizeChanged(const RECT& newRect)
{
    length = IsHorizontal() ? newRect.right - newRect.left : newRect.bottom - newRect.top;
    RepositionBars();
}

void CVaroDockBar::RepositionBars()
{
    for (const auto& row : rows)
        row->RepositionBars();
}

BOOL CVaroDockBar::ShowControlBar(CVaroBaseControlBar* bar, BOOL show, BOOL delay)
{
    CVaroDockBarRow* row = RowOfBar(bar);
    if (!row)
        return FALSE;
    return row->ShowControlBar(static_cast<CVaroControlBar*>(bar), show, delay);
}

CVaroBaseControlBar* CVaroDockBar::ControlBarFromPoint(POINT screen) const
{
    for (CVaroControlBar* bar : bars) {
        RECT window;
        bar->GetWindowRect(&window);
        if (PtInRect(&window, screen))
            return bar;
    }
    return nullptr;
}

void CVaroDockBar::RecalcFrameLayout()
{
    if (dockSiteFrame && dockSiteFrame->m_hWnd)
        dockSiteFrame->RecalcLayout();
}

BOOL CVaroDockBar::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    GetVisualManager()->OnFillBarBackground(dc->GetSafeHdc(), this, client, client, FALSE);
    return TRUE;
}

void CVaroDockBar::OnContextMenu(CWnd*, CPoint point)
{
    if (CVaroPopupMenu::GetActivePopup() || CVaroToolBar::IsCustomizeMode() || IsDragMode())
        return;
    // From the keyboard the menu opens at the dock bar's corner.
    if (point.x == -1 && point.y == -1) {
        RECT window;
        GetWindowRect(&window);
        point = CPoint(window.left, window.top);
    }
    if (CFrameWnd* owner = VaroGetTopLevelFrame(this))
        ShowBarsMenuFor(owner, point.x, point.y);
}

void CVaroDockBar::OnDestroy()
{
    if (CVaroDockManager* manager = GetDockManager())
        manager->RemoveControlBar(this, FALSE, FALSE);
    Default();
}
