// The planner control's window messages: input goes to the current view,
// with the mouse capture, the drag start, Tab between appointments and the
// parent's notifications around it; double-buffered painting; fonts; and
// one tooltip per appointment whose text did not fit.
#include "planner/PlannerManagerCtrl.h"

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/TooltipManager.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerViewDay.h"
#include "theme/GlobalData.h"

using namespace planner;

namespace {

CPoint PointOf(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

LRESULT CVaroPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_capturePending) {
        if (message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_CANCEL)) {
            if (!m_draggingOut && m_currentView)
                m_currentView->RestoreCaptured();
            CancelMode();
        } else if (message >= WM_LBUTTONDBLCLK && message <= WM_MOUSEWHEEL) {
            CancelMode();
        }
    }
    if (message == CVaroTooltipManager::UpdateMessage()) {
        if (m_toolTip && m_toolTip->GetSafeHwnd() && (wParam & VARO_TOOLTIP_TYPE_PLANNER)) {
            ClearToolTips();
            if (CVaroTooltipManager::CreateToolTip(m_toolTip, this, VARO_TOOLTIP_TYPE_PLANNER))
                UpdateToolTips();
        }
        return 0;
    }
    if (!m_currentView && message != WM_DESTROY && message != WM_NCDESTROY)
        return CWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCTA>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SIZE:
        Default();
        AdjustLayout(TRUE);
        return 0;
    case WM_SETFONT:
        m_currentView->SetFont(reinterpret_cast<HFONT>(wParam));
        AdjustLayout(TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_currentView->GetFont() ? m_currentView->GetFont()
                                                                  : static_cast<HFONT>(uiGlobals.fontRegular));
    case WM_TIMER:
        if (!m_currentView->OnTimer(static_cast<UINT_PTR>(wParam)))
            return Default();
        return 0;
    case WM_TIMECHANGE:
        if (type == plannerDay || type == plannerWorkWeek)
            m_currentView->OnTimer(CVaroPlannerViewDay::timeLineTimerId);
        return 0;
    case WM_SETCURSOR:
        if (m_currentView->OnSetCursor())
            return TRUE;
        return Default();
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        return OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam));
    case WM_RBUTTONDOWN:
        SetFocus();
        if (!m_currentView->OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)))
            return Default();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_MOUSEWHEEL: {
        m_currentView->EndEditAppointments();
        const COleDateTime date = GetDate();
        const BOOL handled = m_currentView->OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        if (handled && (type == plannerWeek || type == plannerMonth) && date != GetDate())
            OnDateChanged();
        return handled;
    }
    case WM_VSCROLL: {
        const COleDateTime date = GetDate();
        m_currentView->OnVScroll(LOWORD(wParam), HIWORD(wParam));
        if ((type == plannerWeek || type == plannerMonth) && date != GetDate())
            OnDateChanged();
        return 0;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CANCELMODE:
        CancelMode();
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->code == TTN_NEEDTEXTA && header->idFrom <= 0xFFFF)
            return OnNeedToolTipText(header);
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Mouse

void CVaroPlannerManagerCtrl::OnLButtonDown(UINT keys, CPoint point)
{
    SetFocus();
    const int hit = HitTest(point);
    if (hit == hitUpIcon || hit == hitDownIcon) {
        if (NotifyParent(VARO_PLANNER_ICONUPDOWN_CLICK, hit))
            return;
        if (hit == hitDownIcon && (type == plannerWeek || type == plannerMonth)) {
            SetRedraw(FALSE);
            const COleDateTime day = m_currentView->GetDateFromPoint(point);
            SetType(plannerDay, FALSE);
            if (day != GetDate())
                SetDate(day, TRUE);
            SetRedraw(TRUE);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            UpdateWindow();
            return;
        }
    }
    const COleDateTime date = GetDate();
    if (m_currentView->OnLButtonDown(keys, point))
        BeginMouseCapture(point);
    else
        Default();
    if (m_currentView && date != GetDate())
        OnDateChanged();
}

void CVaroPlannerManagerCtrl::BeginMouseCapture(const CPoint& point)
{
    if (m_capturePending)
        return;
    m_pressPoint = m_currentPoint = point;
    m_currentView->BeginCapture(m_pressPoint);
    m_previousCapture = ::SetCapture(GetSafeHwnd());
    m_capturePending = TRUE;
}

void CVaroPlannerManagerCtrl::EndMouseCapture()
{
    if (!m_capturePending)
        return;
    m_capturePending = FALSE;
    ::ReleaseCapture();
    if (m_previousCapture) {
        ::SetCapture(m_previousCapture);
        m_previousCapture = nullptr;
    }
    if (m_currentView)
        m_currentView->EndCapture();
    m_pressPoint = m_currentPoint = CPoint();
}

BOOL CVaroPlannerManagerCtrl::IsDragThresholdPassed() const
{
    if (m_draggingOut || !m_currentView || !m_currentView->CanBeginDragDrop() || m_selected.IsEmpty())
        return FALSE;
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    const CRect around(m_pressPoint.x - cx / 2, m_pressPoint.y - cy / 2, m_pressPoint.x + cx / 2 + 1,
                       m_pressPoint.y + cy / 2 + 1);
    return !around.PtInRect(m_currentPoint);
}

void CVaroPlannerManagerCtrl::OnMouseMove(UINT keys, CPoint point)
{
    if (m_capturePending) {
        m_currentPoint = point;
        if (IsDragThresholdPassed() && (keys & MK_LBUTTON)) {
            BeginDragOut();
            return;
        }
    }
    if (m_currentView && !m_currentView->OnMouseMove(keys, point))
        Default();
}

void CVaroPlannerManagerCtrl::OnLButtonUp(UINT keys, CPoint point)
{
    const BOOL wasPending = m_capturePending;
    const COleDateTime captureStart = m_currentView->GetCaptureStartDate();
    const COleDateTime captureCurrent = m_currentView->GetCaptureCurrentDate();
    EndDragState();
    EndMouseCapture();
    if (!m_currentView->OnLButtonUp(keys, point))
        Default();
    if (wasPending && captureStart != captureCurrent && m_selected.IsEmpty()) {
        COleDateTime start = std::min(captureStart, captureCurrent), end = std::max(captureStart, captureCurrent);
        if (type == plannerDay || type == plannerWorkWeek)
            end += m_currentView->GetMinimumDuration();
        OnSelectTimeRange(start, end);
    }
}

LRESULT CVaroPlannerManagerCtrl::OnLButtonDblClk(UINT keys, CPoint point)
{
    if (!m_currentView->OnLButtonDblClk(keys, point))
        Default();
    return NotifyParent(VARO_PLANNER_LBUTTONDBLCLK, keys, MAKELPARAM(point.x, point.y));
}

void CVaroPlannerManagerCtrl::CancelMode()
{
    EndDragState();
    EndMouseCapture();
    Default();
}

// Keyboard

void CVaroPlannerManagerCtrl::SelectNextAppointment()
{
    CVaroAppointment* taken = nullptr;
    if (m_selected.GetCount() >= 2) {
        taken = m_selected.GetTail();
        ClearAppointmentSelection(FALSE);
    } else if (m_selected.GetCount() == 1) {
        CVaroAppointment* current = m_selected.GetHead();
        for (INT_PTR i = 0; i < m_queried.GetSize(); ++i)
            if (m_queried[i] == current) {
                for (INT_PTR j = i + 1; j < m_queried.GetSize() && !taken; ++j)
                    taken = m_queried[j];
                break;
            }
        if (taken != current)
            ClearAppointmentSelection(taken == nullptr);
    } else {
        for (INT_PTR i = 0; i < m_queried.GetSize() && !taken; ++i)
            taken = m_queried[i];
    }
    if (taken)
        SelectAppointment(taken, !taken->IsSelected(), TRUE);
}

void CVaroPlannerManagerCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const COleDateTime date = GetDate();
    if (!m_currentView->OnKeyDown(key)) {
        if (key == VK_TAB && !m_queried.IsEmpty())
            SelectNextAppointment();
        Default();
    }
    if (m_currentView && date != GetDate())
        OnDateChanged();
    NotifyParent(VARO_PLANNER_KEYDOWN, key, MAKELPARAM(repeat, flags));
}

BOOL CVaroPlannerManagerCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolCount > 0 && m_toolTip && m_toolTip->GetSafeHwnd())
        m_toolTip->RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// Painting

void CVaroPlannerManagerCtrl::OnDraw(CDC* dc)
{
    CRect rect;
    GetClientRect(&rect);
    rect.right = m_currentView->GetRect().right;
    m_currentView->OnPaint(dc, rect);
}

void CVaroPlannerManagerCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect rect;
    GetClientRect(&rect);
    rect.right = m_currentView->GetRect().right;
    MemoryDcHandle memory(CreateCompatibleDC(paint.GetSafeHdc()));
    BitmapHandle bitmap(memory ? CreateCompatibleBitmap(paint.GetSafeHdc(), rect.Width(), rect.Height()) : nullptr);
    if (!memory || !bitmap) {
        SetBkMode(paint.GetSafeHdc(), TRANSPARENT);
        SelectedObject font(paint.GetSafeHdc(), reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        OnDraw(&paint);
        return;
    }
    {
        SelectedObject selectedBitmap(memory, bitmap);
        CDC dc;
        dc.Attach(memory);
        SetBkMode(memory, TRANSPARENT);
        SelectedObject font(memory, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        OnDraw(&dc);
        BitBlt(paint.GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, SRCCOPY);
        dc.Detach();
    }
}

// Tooltips

void CVaroPlannerManagerCtrl::UpdateToolTips()
{
    ClearToolTips();
    if (!m_showToolTips)
        return;
    for (INT_PTR i = 0; i < m_queried.GetSize(); ++i)
        if (m_queried[i])
            AddToolTip(m_queried[i]);
}

void CVaroPlannerManagerCtrl::AddToolTip(CVaroAppointment* appointment)
{
    if (!appointment || !m_toolTip || !m_toolTip->GetSafeHwnd())
        return;
    const BOOL vertical = type == plannerDay || type == plannerWorkWeek;
    auto addTool = [&](CRect rect) {
        appointment->AdjustToolTipRect(rect, vertical);
        m_toolTip->AddTool(this, LPSTR_TEXTCALLBACKA, rect, ++m_toolCount);
    };
    const CVaroAppointmentDSExMap& pieces = appointment->GetDSDraw();
    if (pieces.IsEmpty()) {
        if (appointment->IsVisibleDraw() && (m_toolTipsForAll || appointment->IsToolTipNeeded()))
            addTool(appointment->GetToolTipRect());
        return;
    }
    for (INT_PTR i = 0; i < pieces.GetCount(); ++i) {
        const auto* piece = static_cast<const CVaroAppointmentDrawStructEx*>(pieces.GetAt(i).drawStruct.get());
        if (piece && piece->IsVisible() && (m_toolTipsForAll || piece->IsToolTipNeeded()))
            addTool(piece->GetToolTipRect());
    }
}

void CVaroPlannerManagerCtrl::ClearToolTips()
{
    if (m_toolCount > 0 && m_toolTip && m_toolTip->GetSafeHwnd())
        for (int id = 1; id <= m_toolCount; ++id)
            m_toolTip->DelTool(this, id);
    m_toolCount = 0;
}

BOOL CVaroPlannerManagerCtrl::OnNeedToolTipText(NMHDR* header)
{
    if (!m_showToolTips || m_toolCount == 0 || !m_toolTip || header->hwndFrom != m_toolTip->GetSafeHwnd())
        return FALSE;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    const CVaroAppointment* appointment = GetAppointmentFromPoint(point);
    if (!appointment)
        return FALSE;
    // The tooltip keeps the text pointer until the next request.
    static CString text;
    text = appointment->GetToolTipText();
    if (text.IsEmpty())
        return FALSE;
    reinterpret_cast<NMTTDISPINFOA*>(header)->lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
    m_toolTip->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    return TRUE;
}
