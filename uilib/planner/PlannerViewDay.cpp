// The day view's geometry, layouts, point-to-time mapping, selection,
// keyboard, scrolling and current-time timer.
#include "planner/PlannerViewDay.h"

#include <algorithm>
#include <cmath>

#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerDayLayout.h"
#include "planner/PlannerManagerCtrl.h"

IMPLEMENT_DYNCREATE(CVaroPlannerViewDay, CVaroPlannerView)

using namespace planner;

namespace {

const COleDateTimeSpan oneSecond(0, 0, 0, 1);

COleDateTimeSpan Minutes(int minutes)
{
    return COleDateTimeSpan(0, minutes / 60, minutes % 60, 0);
}

int WholeHours(double value)
{
    return static_cast<int>(value);
}

int MinutesOf(double value)
{
    return static_cast<int>((value - std::trunc(value)) * 100 + 0.05);
}

// The start of the row that holds the date (seconds 59 ask for the row's end).
COleDateTime SnapToRow(const COleDateTime& date, int m)
{
    const COleDateTime day = DayOf(date);
    const int minute = date.GetMinute();
    if (date.GetSecond() == 59)
        return day + COleDateTimeSpan(0, date.GetHour(), m * (minute / m + 1) - 1, 59);
    return day + COleDateTimeSpan(0, date.GetHour(), m * (minute / m), 0);
}

} // namespace

CVaroPlannerViewDay::CVaroPlannerViewDay()
{
    m_dateEnd = m_dateStart + lastSecondOfDay;
    m_lastTimeLine = ZeroDate();
}

CVaroPlannerViewDay::~CVaroPlannerViewDay()
{
    StopTimeLineTimer(FALSE);
}

// Working hours

int CVaroPlannerViewDay::GetFirstWorkingHour() const
{
    return WholeHours(planner ? planner->GetFirstWorkingHour() : 9.0);
}

int CVaroPlannerViewDay::GetFirstWorkingMinute() const
{
    return MinutesOf(planner ? planner->GetFirstWorkingHour() : 9.0);
}

int CVaroPlannerViewDay::GetLastWorkingHour() const
{
    return WholeHours(planner ? planner->GetLastWorkingHour() : 18.0);
}

int CVaroPlannerViewDay::GetLastWorkingMinute() const
{
    return MinutesOf(planner ? planner->GetLastWorkingHour() : 18.0);
}

COleDateTime CVaroPlannerViewDay::FirstWorkingRow(const COleDateTime& day) const
{
    const int m = GetTimeScaleMinutes();
    return DayOf(day) + COleDateTimeSpan(0, GetFirstWorkingHour(), m * (GetFirstWorkingMinute() / m), 0);
}

COleDateTimeSpan CVaroPlannerViewDay::GetMinimumDuration() const
{
    return Minutes(GetTimeScaleMinutes());
}

// Dates and selection

COleDateTime CVaroPlannerViewDay::CalculateFirstDate(const COleDateTime& date) const
{
    if (m_dateStart <= date && date <= m_dateEnd)
        return m_dateStart;
    return date < m_dateStart ? m_dateStart - Days(1) : m_dateStart + Days(1);
}

COleDateTime CVaroPlannerViewDay::GetNextRangeStart() const
{
    return m_dateStart + Days(1);
}

COleDateTime CVaroPlannerViewDay::GetPreviousRangeStart() const
{
    return m_dateStart - Days(1);
}

void CVaroPlannerViewDay::SetDate(const COleDateTime& date)
{
    const int days = GetViewDuration();
    m_dateStart = DayOf(date);
    m_dateEnd = m_dateStart + Days(days - 1) + lastSecondOfDay;
    CVaroPlannerView::SetDate(date);
}

void CVaroPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    m_dateStart = DayOf(start);
    m_dateEnd = DayOf(start) + Days(WholeDays(end - start)) + lastSecondOfDay;
    SetDate(start);
}

BOOL CVaroPlannerViewDay::IsDateSelected(const COleDateTime& date) const
{
    const COleDateTime earlier = std::min(m_selectionStart, m_selectionEnd);
    if (IsSameDay(date, m_selectionStart) && IsSameDay(date, m_selectionEnd) && date.GetHour() == earlier.GetHour() &&
        date.GetMinute() == earlier.GetMinute() && date.GetSecond() == earlier.GetSecond())
        return TRUE;
    return CVaroPlannerView::IsDateSelected(date);
}

void CVaroPlannerViewDay::SetSelection(const COleDateTime& startIn, const COleDateTime& endIn, BOOL redraw)
{
    if (!m_active)
        return;
    const int m = GetTimeScaleMinutes();
    COleDateTime start = startIn, end = endIn;
    if (start != end) {
        start = SnapToRow(start, m);
        end = SnapToRow(end, m);
    }
    auto rowStart = [m](const COleDateTime& date) { return date - COleDateTimeSpan(0, 0, m - 1, 59); };
    auto rowEnd = [m](const COleDateTime& date) { return date + COleDateTimeSpan(0, 0, m - 1, 59); };
    if (start <= end) {
        if (start.GetSecond() == 59)
            start = rowStart(start);
        if (end.GetSecond() == 0)
            end = rowEnd(end);
    } else {
        if (end.GetSecond() == 59)
            end = rowStart(end);
        if (start.GetSecond() == 0)
            start = rowEnd(start);
    }
    const int days = GetViewDuration();
    if (static_cast<int>(m_fullySelectedDays.size()) == days) {
        const COleDateTime low = std::min(start, end), high = std::max(start, end);
        for (int i = 0; i < days; ++i) {
            const COleDateTime day = m_dateStart + Days(i);
            m_fullySelectedDays[i] = day >= low && day + lastSecondOfDay <= high;
        }
    }
    CVaroPlannerView::SetSelection(start, end, redraw);
}

COleDateTime CVaroPlannerViewDay::GetDateFromPoint(const CPoint& point) const
{
    const int h = std::max(m_rowHeight, 1);
    const int m = GetTimeScaleMinutes();
    COleDateTime day = m_date;
    if (m_timeBarRect.PtInRect(point)) {
        day = m_date;
    } else if (GetViewDuration() > 1) {
        const int width = std::max(RoundToInt(double(m_clientRect.right - m_clientRect.left) / GetViewDuration()), 1);
        const int index = std::max(0L, (point.x - m_clientRect.left) / width);
        day = DayOf(std::min(m_dateStart + Days(index), m_dateEnd));
    }
    if (point.y < m_clientRect.top && m_scrollPosition == 0)
        return day;
    const int row = (m_scrollPosition * h + point.y - m_clientRect.top) / h;
    return day + Minutes(m * row);
}

// Layout

void CVaroPlannerViewDay::GetCaptionFormats(CStringArray& formats) const
{
    for (const char* format : dayCaptionFormats)
        formats.Add(format);
}

int CVaroPlannerViewDay::CountAllDayRows() const
{
    const int days = GetViewDuration();
    std::vector<int> counts(static_cast<size_t>(std::max(days, 0)), 0);
    for (const CVaroAppointmentArray* list : LaidOutLists()) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            const CVaroAppointment* appointment = list->GetAt(i);
            if (!appointment || !appointment->IsLong())
                continue;
            COleDateTime first = std::max(DayOf(appointment->GetStart()), DayOf(m_dateStart));
            COleDateTime endDay = DayOf(appointment->GetFinish()) + Days(1);
            const COleDateTime finish = appointment->GetFinish();
            if (!appointment->IsAllDay() && finish == DayOf(finish))
                endDay = DayOf(finish);
            for (COleDateTime day = first; day < endDay; day += Days(1)) {
                const int index = WholeDays(day - DayOf(m_dateStart));
                if (index >= days)
                    break;
                ++counts[index];
            }
        }
    }
    return counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
}

void CVaroPlannerViewDay::AdjustRects(CDC*, const CRect& clientRect)
{
    if (IsTodayShown())
        StartTimeLineTimer(FALSE);
    else
        StopTimeLineTimer(FALSE);
    const int rows = 1440 / GetTimeScaleMinutes();
    const int givenHeight = m_rowHeight;
    int h = m_rowHeight;
    m_timeBarRect = clientRect;
    m_timeBarRect.right = clientRect.left + 3 * h + 5;
    m_clientRect.left = m_timeBarRect.right;

    int allDayRows = std::max(CountAllDayRows(), 1);
    h = std::max(h, clientRect.Height() / (allDayRows + 1 + rows));
    m_headerHeight = h;
    m_clientRect.top += m_headerHeight;
    m_allDayHeight = allDayRows * (h + 2);
    const int fill = (m_clientRect.bottom - m_headerHeight - clientRect.top - m_allDayHeight) / rows;
    if (givenHeight < fill)
        h = fill;
    m_rowHeight = h;
    const int d = m_clientRect.bottom - m_clientRect.top;
    if (d < m_allDayHeight) {
        m_allDayHeight = d;
    } else {
        const int whole = (d - m_allDayHeight) / h;
        m_allDayHeight = whole < rows ? d - whole * h : d - rows * h;
    }
    m_clientRect.top += m_allDayHeight;
    AdjustScrollSizes();
    SetSelection(m_selectionStart, m_selectionEnd, FALSE);
}

void CVaroPlannerViewDay::AdjustScrollSizes()
{
    const int rows = 1440 / GetTimeScaleMinutes();
    m_scrollPage = m_clientRect.Height() / std::max(m_rowHeight, 1);
    m_scrollMaximum = rows - 1;
    m_scrollPosition = std::max(0, std::min(m_scrollPosition, rows - m_scrollPage));
    CVaroPlannerView::AdjustScrollSizes();
}

void CVaroPlannerViewDay::AdjustDayRects()
{
    const int days = GetViewDuration();
    const int width = RoundToInt(double(m_clientRect.Width()) / days);
    for (int i = 0; i < days; ++i) {
        const int right = i == days - 1 ? m_clientRect.right : m_clientRect.left + (i + 1) * width;
        m_dayRects.emplace_back(m_clientRect.left + i * width, m_clientRect.top, right, m_clientRect.bottom);
    }
    m_fullySelectedDays.assign(static_cast<size_t>(days), FALSE);
}

void CVaroPlannerViewDay::PlaceTimedAppointments(const COleDateTime& day, const CRect& column,
                                                 std::vector<CVaroAppointment*>& longList)
{
    const TimeGrid grid{column.top - m_scrollPosition * m_rowHeight, m_rowHeight, GetTimeScaleMinutes(), 1};
    std::vector<CVaroAppointment*> dayList;
    std::vector<CRect> rects;
    for (const CVaroAppointmentArray* list : LaidOutLists()) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            CVaroAppointment* appointment = list->GetAt(i);
            if (!appointment || !IsAppointmentOnDay(*appointment, day))
                continue;
            if (appointment->IsLong()) {
                if (std::find(longList.begin(), longList.end(), appointment) == longList.end())
                    longList.push_back(appointment);
                continue;
            }
            CRect rect;
            if (!TimedPieceRect(*appointment, day, column, grid, 6, rect))
                continue;
            dayList.push_back(appointment);
            rects.push_back(rect);
        }
    }
    ArrangeOverlapColumns(rects, column, IsDrawShadow() ? 3 : 0);
    for (size_t i = 0; i < dayList.size(); ++i)
        dayList[i]->SetDrawRect(rects[i], day);
}

void CVaroPlannerViewDay::PlaceLongAppointments(const std::vector<CVaroAppointment*>& longList)
{
    const int h = m_rowHeight;
    std::vector<CRect> firstPieces;
    for (CVaroAppointment* appointment : longList) {
        COleDateTime firstDay;
        bool placed = false;
        for (size_t i = 0; i < m_dayRects.size(); ++i) {
            const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(i)));
            if (!IsAppointmentOnDay(*appointment, day))
                continue;
            const CRect bar(m_dayRects[i].left, m_headerHeight + 1, m_dayRects[i].right, m_headerHeight + 1 + h);
            appointment->SetDrawRect(bar, day);
            if (!placed)
                firstDay = day;
            placed = true;
        }
        // The first segment holds the consecutive days merged into it: a bar
        // over several days keeps clear of every bar on any of them.
        firstPieces.push_back(placed ? appointment->GetDrawRect(firstDay) : CRect());
    }
    const std::vector<LONG> tops = StackBars(firstPieces, h + 2);
    for (size_t k = 0; k < longList.size(); ++k) {
        // Every piece of the bar keeps its row.
        const CVaroAppointmentDSExMap& pieces = longList[k]->GetDSDraw();
        for (INT_PTR p = 0; p < pieces.GetCount(); ++p) {
            CRect rect = pieces.GetAt(p).drawStruct->GetRect();
            rect.MoveToY(tops[k]);
            pieces.GetAt(p).drawStruct->SetRect(rect);
        }
        if (pieces.IsEmpty()) {
            CRect rect = longList[k]->GetDrawRect();
            rect.MoveToY(tops[k]);
            longList[k]->SetDrawRect(rect);
        }
    }
}

void CVaroPlannerViewDay::AdjustAppointments()
{
    if (!HasAppointments() || static_cast<int>(m_dayRects.size()) != GetViewDuration()) {
        ClearUpDownRects();
        return;
    }
    ResetAppointmentsDraw();
    std::vector<CVaroAppointment*> longList;
    for (size_t i = 0; i < m_dayRects.size(); ++i)
        PlaceTimedAppointments(DayOf(m_dateStart + Days(static_cast<LONG>(i))), m_dayRects[i], longList);
    PlaceLongAppointments(longList);
    for (size_t i = 0; i < m_dayRects.size(); ++i)
        UpdateVisibility(DayOf(m_dateStart + Days(static_cast<LONG>(i))), m_clientRect, FALSE);
    UpdateUpDownRects(FALSE);
    MarkLayoutDone();
}

void CVaroPlannerViewDay::UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict)
{
    const CRect allDay(rect.left, rect.top - m_allDayHeight, rect.right, rect.top);
    for (const CVaroAppointmentArray* list : LaidOutLists()) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            CVaroAppointment* appointment = list->GetAt(i);
            if (!appointment || (!IsZeroDate(date) && !IsAppointmentOnDay(*appointment, date)))
                continue;
            const CRect area = appointment->IsLong() ? allDay : rect;
            appointment->SetVisibleDraw(IsPieceVisible(appointment->GetDrawRect(date), area, strict), date);
        }
    }
}

void CVaroPlannerViewDay::AddUpDownRect(DWORD flags, const CRect&)
{
    const CSize icon = planner->GetUpDownIconSize();
    if ((flags & 1) && m_upRects.empty()) {
        const int top = m_timeBarRect.top + m_headerHeight + m_allDayHeight + 1;
        m_upRects.emplace_back(m_timeBarRect.right - icon.cx, top, m_timeBarRect.right, top + icon.cy);
    }
    if ((flags & 2) && m_downRects.empty())
        m_downRects.emplace_back(m_timeBarRect.right - icon.cx, m_timeBarRect.bottom - icon.cy - 1,
                                 m_timeBarRect.right, m_timeBarRect.bottom - 1);
}

CRect CVaroPlannerViewDay::GetRect() const
{
    CRect rect = m_clientRect;
    rect.left = m_timeBarRect.left;
    return rect;
}

// Hit tests

int CVaroPlannerViewDay::HitTestArea(const CPoint& point) const
{
    if (m_timeBarRect.PtInRect(point)) {
        if (point.y < m_timeBarRect.top + m_headerHeight + m_allDayHeight)
            return hitNowhere;
        if (m_upRects.size() == 1 && m_upRects[0].PtInRect(point))
            return hitUpIcon;
        if (m_downRects.size() == 1 && m_downRects[0].PtInRect(point))
            return hitDownIcon;
        return hitTimeBar;
    }
    if (point.x < m_clientRect.left || point.x > m_clientRect.right)
        return hitNowhere;
    if (point.y >= 0 && point.y < m_headerHeight)
        return hitHeader;
    if (point.y >= m_headerHeight && point.y < m_headerHeight + m_allDayHeight)
        return hitAllDayArea;
    return m_clientRect.PtInRect(point) ? hitClientArea : hitNowhere;
}

BOOL CVaroPlannerViewDay::IsAppointmentArea(int area) const
{
    return area == hitClientArea || area == hitAllDayArea;
}

// Activation and scrolling

void CVaroPlannerViewDay::OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous)
{
    if (m_active)
        return;
    planner = owner;
    if (previous)
        m_date = previous->GetDate();
    m_dateStart = DayOf(m_date);
    m_dateEnd = m_dateStart + lastSecondOfDay;
    const COleDateTime start = FirstWorkingRow(m_date);
    const COleDateTime end = start + Minutes(GetTimeScaleMinutes()) - oneSecond;
    m_selectionStart = start;
    m_selectionEnd = end;
    CVaroPlannerView::OnActivate(owner, previous);
    SetSelection(start, end, TRUE);
}

void CVaroPlannerViewDay::OnDeactivate()
{
    StopTimeLineTimer(FALSE);
    CVaroPlannerView::OnDeactivate();
}

void CVaroPlannerViewDay::OnVScroll(UINT code, UINT position)
{
    const std::optional<int> target = ScrollTarget(code, position);
    if (!target)
        return;
    const int next = std::max(0, std::min(*target, m_scrollMaximum - m_scrollPage + 1));
    if (next == m_scrollPosition)
        return;
    m_scrollPosition = next;
    CVaroPlannerView::OnVScroll(code, position);
}

// Mouse

void CVaroPlannerViewDay::SelectWholeDays(const COleDateTime& day, BOOL extend)
{
    COleDateTime start = day, end = DayEnd(day);
    if (extend) {
        const COleDateTime anchor = DayOf(m_selectionStart);
        if (anchor <= day) {
            start = anchor;
        } else {
            start = DayEnd(anchor);
            end = day;
        }
    }
    if (day == m_date && start == m_selectionStart && end == m_selectionEnd)
        return;
    m_date = day;
    SetSelection(start, end, TRUE);
}

BOOL CVaroPlannerViewDay::OnLButtonDown(UINT keys, const CPoint& point)
{
    const int hit = HitTest(point);
    if (hit != hitHeader && hit != hitAllDayArea)
        return CVaroPlannerView::OnLButtonDown(keys, point);
    planner->ClearAppointmentSelection(FALSE);
    const COleDateTime day = DayOf(GetDateFromPoint(point));
    SelectWholeDays(day, (keys & MK_SHIFT) != 0);
    RedrawOwner();
    return TRUE;
}

BOOL CVaroPlannerViewDay::OnMouseMove(UINT keys, const CPoint& point)
{
    const int area = HitTestArea(point);
    if (planner && planner->IsCaptured() && !planner->IsDragging() && !m_captured &&
        (area == hitHeader || area == hitAllDayArea)) {
        const COleDateTime day = DayOf(GetDateFromPoint(point));
        if (day != DayOf(m_captureCurrent) || area != m_currentAreaHit) {
            m_captureCurrent = day;
            m_currentAreaHit = area;
            SelectWholeDays(day, TRUE);
        }
        return TRUE;
    }
    return CVaroPlannerView::OnMouseMove(keys, point);
}

void CVaroPlannerViewDay::BeginEditAppointment(CVaroAppointment* appointment)
{
    if (!appointment || !HasOwnerWindow())
        return;
    if (appointment->IsLong() || appointment->GetEditRect().top >= m_clientRect.top)
        appointment->StartEdit(planner);
}

// Drag and drop

BOOL CVaroPlannerViewDay::DropAreaChanged(const CPoint& point)
{
    int area = HitTestArea(point);
    if (area == hitHeader && m_dragArea == hitAllDayArea)
        area = hitAllDayArea;
    const BOOL changed = area != m_dragArea;
    m_dragArea = area;
    return changed;
}

void CVaroPlannerViewDay::AdaptDroppedAppointments(CVaroAppointmentArray& appointments)
{
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        CVaroAppointment* appointment = appointments[i];
        if (m_dragArea == hitAllDayArea && !appointment->IsLong()) {
            appointment->SetAllDay(TRUE);
            appointment->SetInterval(m_captureCurrent, m_captureCurrent);
        } else if (m_dragArea != hitAllDayArea && appointment->IsLong()) {
            appointment->SetAllDay(FALSE);
            appointment->SetInterval(m_captureCurrent, m_captureCurrent);
        }
    }
}

DROPEFFECT CVaroPlannerViewDay::OnDragOver(COleDataObject* dataObject, DWORD keys, const CPoint& point)
{
    const DROPEFFECT effect = CVaroPlannerView::OnDragOver(dataObject, keys, point);
    if (m_dropState != 0 && m_dragArea == hitAllDayArea)
        m_dropState = 2;
    return effect;
}

// Keyboard

void CVaroPlannerViewDay::MoveSelectionByKey(UINT key, BOOL shift)
{
    const int m = GetTimeScaleMinutes();
    const COleDateTimeSpan row = Minutes(m);
    auto toRowStart = [m](const COleDateTime& date) {
        return date.GetSecond() == 59 ? date - COleDateTimeSpan(0, 0, m - 1, 59) : date;
    };
    COleDateTime start = toRowStart(m_selectionStart), end = toRowStart(m_selectionEnd);
    bool startFollows = !shift;
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT: {
        const int before = m_scrollPosition;
        OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
        if (m_scrollPosition == before)
            end = key == VK_PRIOR ? DayOf(m_date) : DayOf(m_date) + COleDateTimeSpan(0, 23, 60 - m, 0);
        else if (key == VK_PRIOR)
            end -= Minutes(m_scrollPage * m);
        else
            end += Minutes(m_scrollPage * m);
        break;
    }
    case VK_HOME:
        end = FirstWorkingRow(m_date);
        break;
    case VK_END: {
        int hour = GetLastWorkingHour(), minute = m * (GetLastWorkingMinute() / m);
        if (minute < m) {
            --hour;
            minute = 60 - m;
        } else {
            minute -= m;
        }
        end = DayOf(m_date) + COleDateTimeSpan(0, hour, minute, 0);
        break;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        const bool left = key == VK_LEFT;
        COleDateTimeSpan step = Days(1);
        if (left && IsSameDay(end, m_dateStart))
            step = m_dateStart - GetPreviousRangeStart();
        else if (!left && IsSameDay(end, m_dateEnd))
            step = GetNextRangeStart() - m_dateStart;
        if (step != Days(1))
            startFollows = true;
        end = left ? end - step : end + step;
        if (startFollows)
            start = left ? start - step : start + step;
        startFollows = false;
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const bool up = key == VK_UP;
        const COleDateTime moved = up ? end - row : end + row;
        const bool many = GetViewDuration() > 1;
        if (up && moved < m_dateStart) {
            if (many) {
                end -= m_dateStart - GetPreviousRangeStart();
                startFollows = true;
            } else {
                end = DayOf(m_date);
            }
        } else if (!up && moved > m_dateEnd) {
            if (many) {
                end += GetNextRangeStart() - m_dateStart;
                startFollows = true;
            } else {
                end = DayOf(m_date) + COleDateTimeSpan(0, 23, 60 - m, 0);
            }
        } else {
            end = moved;
        }
        break;
    }
    default:
        return;
    }
    if (startFollows)
        start = end;

    if (!IsSameDay(end, m_date)) {
        m_date = DayOf(end);
        if (m_date < m_dateStart || m_date > m_dateEnd) {
            const int days = GetViewDuration();
            m_dateStart = CalculateFirstDate(m_date);
            m_dateEnd = m_dateStart + Days(days - 1) + lastSecondOfDay;
            m_selectionStart = start;
            m_selectionEnd = end;
            RequeryAppointments();
            SetSelection(start, end, FALSE);
            AdjustLayout(TRUE);
            return;
        }
    }
    SetSelection(start, end, TRUE);
    // Keep the end's row in sight.
    const int endRow = MinutesOfDay(end) / m;
    if (key == VK_HOME && (endRow < m_scrollPosition || endRow >= m_scrollPosition + m_scrollPage))
        OnVScroll(SB_THUMBPOSITION, endRow);
    else if (key == VK_END && (endRow < m_scrollPosition || endRow >= m_scrollPosition + m_scrollPage))
        OnVScroll(SB_THUMBPOSITION, std::max(0, endRow - m_scrollPage + 1));
    else if (key == VK_UP && MinutesOfDay(start) / m < m_scrollPosition)
        OnVScroll(SB_LINEUP, 0);
    else if ((key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT) && endRow >= m_scrollPosition + m_scrollPage)
        OnVScroll(SB_LINEDOWN, 0);
}

BOOL CVaroPlannerViewDay::OnKeyDown(UINT key)
{
    if (CancelCaptureByKey())
        return TRUE;
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        MoveSelectionByKey(key, GetKeyState(VK_SHIFT) < 0);
        return TRUE;
    default:
        return FALSE;
    }
}

// The current-time marker

BOOL CVaroPlannerViewDay::IsTodayShown() const
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return m_dateStart <= now && now <= m_dateEnd;
}

void CVaroPlannerViewDay::StartTimeLineTimer(BOOL fire)
{
    if (!HasOwnerWindow())
        return;
    if (!m_timeLineTimer) {
        m_lastTimeLine = COleDateTime::GetCurrentTime();
        m_timeLineTimer = planner->SetTimer(timeLineTimerId, 60000, nullptr);
    }
    if (fire)
        OnTimer(timeLineTimerId);
}

void CVaroPlannerViewDay::StopTimeLineTimer(BOOL repaint)
{
    if (!m_timeLineTimer && !repaint)
        return;
    if (m_timeLineTimer && planner && planner->GetSafeHwnd())
        planner->KillTimer(timeLineTimerId);
    m_timeLineTimer = 0;
    if (repaint)
        OnTimer(timeLineTimerId);
}

BOOL CVaroPlannerViewDay::OnTimer(UINT_PTR id)
{
    if (id != timeLineTimerId)
        return CVaroPlannerView::OnTimer(id);
    if (!HasOwnerWindow())
        return TRUE;
    const BOOL todayShown = IsTodayShown();
    if (!todayShown)
        StopTimeLineTimer(FALSE);
    m_lastTimeLine = COleDateTime::GetCurrentTime();
    CClientDC dc(planner);
    SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    SelectedObject font(dc.GetSafeHdc(), GetDrawFont());
    OnDrawTimeBar(&dc, m_timeBarRect, todayShown);
    return TRUE;
}
