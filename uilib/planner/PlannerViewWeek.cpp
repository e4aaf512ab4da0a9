#include "planner/PlannerViewWeek.h"

#include <algorithm>

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroPlannerViewCells, CVaroPlannerView)
IMPLEMENT_DYNCREATE(CVaroPlannerViewWeek, CVaroPlannerViewCells)

using namespace planner;

namespace {

constexpr int weekPage = 1, weekMaximum = 50, weekMiddle = 25;

} // namespace

// What the week and month views share

COleDateTime CVaroPlannerViewCells::WeekStartOf(const COleDateTime& date, BOOL mondayForSunday) const
{
    int firstWeekday = CVaroPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    if (mondayForSunday && firstWeekday == 1)
        firstWeekday = 2;
    return GetWeekStart(DayOf(date), firstWeekday);
}

CRect CVaroPlannerViewCells::ListArea(const CRect& cell) const
{
    CRect area = cell;
    area.top = cell.top + m_rowHeight + 1;
    area.DeflateRect(1, 0);
    return area;
}

void CVaroPlannerViewCells::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw)
{
    if (start > end && !IsSameDay(start, end))
        CVaroPlannerView::SetSelection(DayEnd(start), DayOf(end), redraw);
    else
        CVaroPlannerView::SetSelection(DayOf(start), DayEnd(end), redraw);
}

void CVaroPlannerViewCells::OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous)
{
    if (m_active)
        return;
    planner = owner;
    // The cells keep the date and the days selected in the view before.
    if (previous) {
        m_date = previous->GetDate();
        m_selectionStart = previous->GetSelectionStart();
        m_selectionEnd = previous->GetSelectionEnd();
    }
    m_dateStart = CalculateFirstDate(m_date);
    m_dateEnd = m_dateStart + Days(ShownDays() - 1) + lastSecondOfDay;
    if (m_date < m_dateStart || m_date > m_dateEnd)
        m_date = m_dateStart;
    SetSelection(m_selectionStart, m_selectionEnd, FALSE);
    CVaroPlannerView::OnActivate(owner, previous);
}

void CVaroPlannerViewCells::OnVScroll(UINT code, UINT position)
{
    const std::optional<int> target = ScrollTarget(code, position);
    if (!target)
        return;
    const int next = *target;
    if (next == m_scrollPosition)
        return;
    const LONG days = (next - m_scrollPosition) * 7L;
    m_scrollPosition = next;
    m_date += Days(days);
    m_dateStart += Days(days);
    m_dateEnd += Days(days);
    SetSelection(m_selectionStart + Days(days), m_selectionEnd + Days(days), TRUE);
    RequeryAppointments();
    CVaroPlannerView::OnVScroll(code, position);
}

void CVaroPlannerViewCells::AddUpDownRect(DWORD, const CRect& dayRect)
{
    const CSize icon = planner->GetUpDownIconSize();
    m_downRects.emplace_back(dayRect.right - icon.cx, dayRect.bottom - icon.cy, dayRect.right, dayRect.bottom);
}

int CVaroPlannerViewCells::HitTestArea(const CPoint& point) const
{
    const int area = CVaroPlannerView::HitTestArea(point);
    if (area != hitClientArea)
        return area;
    for (const CRect& day : m_dayRects) {
        const CRect cell(day.left, day.top, day.right + 1, day.bottom + 1);
        if (cell.PtInRect(point))
            return point.y < day.top + std::min(m_rowHeight, day.Height()) ? hitDayCaption : hitClientArea;
    }
    return area;
}

void CVaroPlannerViewCells::SetShowEndTime(BOOL show)
{
    if (m_showEndTime == show)
        return;
    m_showEndTime = show;
    AdjustLayout(TRUE);
}

void CVaroPlannerViewCells::SetShowTimeAsClock(BOOL show)
{
    if (m_timeAsClock == show)
        return;
    m_timeAsClock = show;
    AdjustLayout(TRUE);
}

void CVaroPlannerViewCells::SelectKeyTarget(COleDateTime target, BOOL shift)
{
    bool scrolled = false;
    if (target < m_dateStart) {
        OnVScroll(SB_LINEUP, 0);
        scrolled = true;
    } else if (target >= DayOf(m_dateEnd) + Days(1)) {
        OnVScroll(SB_LINEDOWN, 0);
        scrolled = true;
    }
    if (shift && !scrolled) {
        if (target <= m_date)
            m_date = target;
        SetSelection(m_selectionStart, target, TRUE);
    } else {
        m_date = target;
        SetSelection(target, target, TRUE);
    }
}

BOOL CVaroPlannerViewCells::MoveSelectionByKey(UINT key, int horizontalStep, int verticalStep, int pageCode)
{
    const BOOL shift = GetKeyState(VK_SHIFT) < 0;
    const COleDateTime end = DayOf(m_selectionEnd);
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
        OnVScroll(key == VK_PRIOR ? pageCode : pageCode + 1, 0);
        SetSelection(m_date, m_date, TRUE);
        return TRUE;
    case VK_HOME:
    case VK_END: {
        COleDateTime target = WeekStartOf(m_date, IsKindOf(RUNTIME_CLASS(CVaroPlannerViewWeek)) || IsCompressWeekend());
        if (key == VK_END)
            target += Days(6);
        COleDateTime other = target;
        if (shift && key == VK_HOME) {
            other = m_date;
        } else if (shift) {
            other = target;
            target = end;
        }
        m_date = target;
        SetSelection(m_date, other, TRUE);
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
        SelectKeyTarget(end + Days(key == VK_LEFT ? -horizontalStep : horizontalStep), shift);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        SelectKeyTarget(end + Days(key == VK_UP ? -verticalStep : verticalStep), shift);
        return TRUE;
    default:
        return FALSE;
    }
}

void CVaroPlannerViewCells::DrawDayCell(CDC* dc, int index, const CRect& band, const CString& text, BOOL today,
                                        BOOL selected, BOOL noLine)
{
    CVaroVisualManager* look = GetVisualManager();
    look->SetPlannerContext(today, selected);
    const COleDateTime day = m_dateStart + Days(index);
    OnFillBackground(dc, m_dayRects[index], IsKindOf(RUNTIME_CLASS(CVaroPlannerViewWeek)) ? TRUE : day.GetMonth() % 2);
    look->PreparePlannerDrawing(0);
    const COLORREF color = OnFillCaption(dc, band, today, selected, noLine);
    OnDrawCaptionText(dc, band, text, color, 2, today && selected);
}

// The week view

CVaroPlannerViewWeek::CVaroPlannerViewWeek()
{
    m_dateEnd = m_dateStart + Days(6) + lastSecondOfDay;
}

COleDateTime CVaroPlannerViewWeek::CalculateFirstDate(const COleDateTime& date) const
{
    return WeekStartOf(date, TRUE);
}

void CVaroPlannerViewWeek::SetDate(const COleDateTime& date)
{
    m_dateStart = CalculateFirstDate(date);
    m_dateEnd = m_dateStart + Days(6) + lastSecondOfDay;
    CVaroPlannerView::SetDate(date);
}

void CVaroPlannerViewWeek::GetCaptionFormats(CStringArray& formats) const
{
    for (const char* format : {"dddd d MMMM", "dddd d MMM", "ddd d MMM", "ddd d"})
        formats.Add(format);
}

void CVaroPlannerViewWeek::AdjustRects(CDC*, const CRect&)
{
    AdjustScrollSizes();
}

void CVaroPlannerViewWeek::AdjustScrollSizes()
{
    if (m_scrollPage != weekPage && m_scrollMaximum != weekMaximum) {
        m_scrollPage = weekPage;
        m_scrollMaximum = weekMaximum;
        m_scrollPosition = weekMiddle;
    }
    CVaroPlannerView::AdjustScrollSizes();
}

void CVaroPlannerViewWeek::AdjustDayRects()
{
    const int halfWidth = m_clientRect.Width() / 2, thirdHeight = m_clientRect.Height() / 3;
    int firstDay = CVaroPlannerManagerCtrl::GetFirstDayOfWeek();
    if (firstDay == 0)
        firstDay = 1;
    for (int cell = 0; cell < 6; ++cell) {
        const int column = cell / 3, row = cell % 3;
        const int left = column == 0 ? m_clientRect.left : m_clientRect.left + halfWidth + 1;
        const int right = column == 0 ? m_clientRect.left + halfWidth : m_clientRect.right;
        const int top = m_clientRect.top + row * (thirdHeight + 1);
        const int bottom = row == 2 ? m_clientRect.bottom : top + thirdHeight;
        if (cell + firstDay == 6) {
            const int middle = top + (bottom - top) / 2;
            m_dayRects.emplace_back(left, top, right, middle);
            m_dayRects.emplace_back(left, middle + 1, right, bottom);
        } else {
            m_dayRects.emplace_back(left, top, right, bottom);
        }
    }
}

void CVaroPlannerViewWeek::AdjustAppointments()
{
    if (!HasAppointments() || m_dayRects.size() != 7) {
        ClearUpDownRects();
        return;
    }
    ResetAppointmentsDraw();
    std::vector<const CVaroAppointmentArray*> lists = LaidOutLists();
    // The preview comes first here.
    std::reverse(lists.begin(), lists.end());
    for (size_t index = 0; index < m_dayRects.size(); ++index) {
        const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(index)));
        const CRect area = ListArea(m_dayRects[index]);
        int row = 0;
        for (const CVaroAppointmentArray* list : lists) {
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                CVaroAppointment* appointment = list->GetAt(i);
                if (!appointment || !IsAppointmentOnDay(*appointment, day))
                    continue;
                const int top = area.top + row++ * (m_rowHeight + 2);
                appointment->SetDrawRect(CRect(area.left, top, area.right, top + m_rowHeight), day);
            }
        }
        UpdateVisibility(day, area, TRUE);
    }
    UpdateUpDownRects(TRUE);
    MarkLayoutDone();
}

void CVaroPlannerViewWeek::OnPaint(CDC* dc, const CRect& rect)
{
    OnDrawClient(dc, rect);
    OnDrawAppointments(dc, CRect(), ZeroDate());
    OnDrawUpDownIcons(dc);
    UpdateToolTipsAfterPaint();
}

void CVaroPlannerViewWeek::OnDrawClient(CDC* dc, const CRect& rect)
{
    if (m_dayRects.size() != 7)
        return;
    const HDC hdc = dc->GetSafeHdc();
    {
        PenHandle separator(CreatePen(PS_SOLID, 1, GetVisualManager()->GetPlannerSeparatorColor(this)));
        SelectedObject pen(hdc, separator);
        MoveToEx(hdc, m_dayRects[0].right, rect.top, nullptr);
        LineTo(hdc, m_dayRects[0].right, rect.bottom);
        for (size_t i = 1; i < m_dayRects.size(); ++i) {
            if (m_dayRects[i].top == m_clientRect.top)
                continue;
            MoveToEx(hdc, m_dayRects[i].left, m_dayRects[i].top - 1, nullptr);
            LineTo(hdc, m_dayRects[i].right, m_dayRects[i].top - 1);
        }
    }
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    for (size_t i = 0; i < m_dayRects.size(); ++i) {
        const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(i)));
        const CRect& cell = m_dayRects[i];
        const CRect band(cell.left, cell.top, cell.right, cell.top + std::min(m_rowHeight, cell.Height()));
        DrawDayCell(dc, static_cast<int>(i), band, FormatDate(day, m_captionFormat), day == today,
                    IsDateSelected(day), FALSE);
    }
}

BOOL CVaroPlannerViewWeek::OnKeyDown(UINT key)
{
    if (CancelCaptureByKey())
        return TRUE;
    if (key == VK_LEFT || key == VK_RIGHT) {
        // Across the columns: three days, keeping the row across weeks.
        COleDateTime end = DayOf(m_selectionEnd);
        if (end == DayOf(m_dateStart) + Days(6))
            end -= Days(1);
        COleDateTime target = end + Days(key == VK_LEFT ? -3 : 3);
        if (target < m_dateStart)
            target -= Days(1);
        else if (target > DayOf(m_dateStart) + Days(6))
            target += Days(1);
        SelectKeyTarget(target, GetKeyState(VK_SHIFT) < 0);
        return TRUE;
    }
    return MoveSelectionByKey(key, 3, 1, SB_PAGEUP);
}

