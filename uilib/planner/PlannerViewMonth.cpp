#include "planner/PlannerViewMonth.h"

#include <algorithm>
#include <set>

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"
#include "planner/PlannerViewDrawing.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroPlannerViewMonth, CVaroPlannerViewCells)

using namespace planner;

namespace {

constexpr int monthPage = 5, monthMaximum = 250, monthMiddle = 125;
constexpr int defaultDays = 35;

} // namespace

CVaroPlannerViewMonth::CVaroPlannerViewMonth()
{
    m_dateEnd = m_dateStart + Days(defaultDays - 1) + lastSecondOfDay;
}

COleDateTime CVaroPlannerViewMonth::MonthWeekStart(const COleDateTime& date) const
{
    return WeekStartOf(date, m_compressWeekend);
}

COleDateTime CVaroPlannerViewMonth::CalculateFirstDate(const COleDateTime& date) const
{
    COleDateTime first;
    first.SetDate(date.GetYear(), date.GetMonth(), 1);
    return MonthWeekStart(first);
}

void CVaroPlannerViewMonth::SetDate(const COleDateTime& date)
{
    if (date < m_dateStart || date > m_dateEnd) {
        m_dateStart = MonthWeekStart(date);
        m_dateEnd = m_dateStart + Days(m_dayCount - 1) + lastSecondOfDay;
    }
    CVaroPlannerView::SetDate(date);
}

void CVaroPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& end)
{
    const int days = WholeDays(end - start);
    m_dayCount = std::clamp((days + 6) / 7 * 7, 14, 42);
    m_dateStart = MonthWeekStart(start);
    m_dateEnd = m_dateStart + Days(m_dayCount - 1) + lastSecondOfDay;
    if (m_date < m_dateStart || m_date > m_dateEnd)
        m_date = m_dateStart;
    SetDate(m_date);
}

void CVaroPlannerViewMonth::SetCompressWeekend(BOOL compress)
{
    if (m_compressWeekend == compress)
        return;
    m_compressWeekend = compress;
    if (CVaroPlannerManagerCtrl::GetFirstDayOfWeek() == 1) {
        AdjustLayout(TRUE);
        return;
    }
    m_dateStart = MonthWeekStart(m_dateStart);
    m_dateEnd = m_dateStart + Days(m_dayCount - 1) + lastSecondOfDay;
    SetDate(m_date);
}

void CVaroPlannerViewMonth::GetCaptionFormats(CStringArray& formats) const
{
    formats.Add("dddd");
    formats.Add("ddd");
}

void CVaroPlannerViewMonth::AdjustRects(CDC*, const CRect&)
{
    m_headerHeight = m_rowHeight;
    AdjustScrollSizes();
    m_clientRect.top += m_headerHeight;
}

void CVaroPlannerViewMonth::AdjustScrollSizes()
{
    if (m_scrollPage != monthPage && m_scrollMaximum != monthMaximum) {
        m_scrollPage = monthPage;
        m_scrollMaximum = monthMaximum;
        m_scrollPosition = monthMiddle;
    }
    CVaroPlannerView::AdjustScrollSizes();
}

void CVaroPlannerViewMonth::AdjustDayRects()
{
    const int weeks = m_dayCount / 7;
    const int columns = m_compressWeekend ? 6 : 7;
    const int cw = RoundToInt(double(m_clientRect.Width()) / columns) - 1;
    const int rh = RoundToInt(double(m_clientRect.Height()) / weeks) - 1;
    for (int week = 0; week < weeks; ++week) {
        const int top = m_clientRect.top + week * (rh + 1);
        const int bottom = week == weeks - 1 ? m_clientRect.bottom : top + rh;
        int column = 0;
        for (int d = 0; d < 7; ++d) {
            const COleDateTime day = m_dateStart + Days(week * 7 + d);
            const int left = m_clientRect.left + column * (cw + 1);
            const int right = column == columns - 1 ? m_clientRect.right : left + cw;
            const int weekday = day.GetDayOfWeek();
            if (m_compressWeekend && weekday == 7) {
                m_dayRects.emplace_back(left, top, right, top + rh / 2);
                continue;
            }
            if (m_compressWeekend && weekday == 1) {
                m_dayRects.emplace_back(left, top + rh / 2 + 1, right, bottom);
            } else {
                m_dayRects.emplace_back(left, top, right, bottom);
            }
            ++column;
        }
    }
}

void CVaroPlannerViewMonth::AdjustAppointments()
{
    if (!HasAppointments() || static_cast<int>(m_dayRects.size()) != m_dayCount) {
        ClearUpDownRects();
        return;
    }
    ResetAppointmentsDraw();
    std::vector<CVaroAppointment*> longList, shortList;
    for (const CVaroAppointmentArray* list : LaidOutLists())
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            if (CVaroAppointment* appointment = list->GetAt(i))
                (appointment->IsLong() ? longList : shortList).push_back(appointment);
    CVaroAppointment::SortAppointments(longList.data(), static_cast<int>(longList.size()));
    const int step = m_rowHeight + 2;
    for (size_t index = 0; index < m_dayRects.size(); ++index) {
        const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(index)));
        const CRect& cell = m_dayRects[index];
        const CRect area = ListArea(cell);
        const bool continuesRow = index > 0 && cell.top == m_dayRects[index - 1].top;
        std::set<int> taken;
        auto place = [&](CVaroAppointment* appointment) {
            if (!IsAppointmentOnDay(*appointment, day))
                return;
            int row = 0;
            while (taken.count(row))
                ++row;
            CRect bar;
            if (appointment->IsLong() && continuesRow && !appointment->GetDSDraw().IsEmpty())
                bar = appointment->GetDrawRect(day - Days(1));
            const CRect rect = MonthCellPiece(area, row, step, m_rowHeight, bar);
            appointment->SetDrawRect(rect, day);
            taken.insert((rect.top - area.top) / step);
        };
        for (CVaroAppointment* appointment : longList)
            place(appointment);
        for (CVaroAppointment* appointment : shortList)
            place(appointment);
        UpdateVisibility(day, area, TRUE);
    }
    UpdateUpDownRects(TRUE);
    MarkLayoutDone();
}

int CVaroPlannerViewMonth::HitTestArea(const CPoint& point) const
{
    const int area = CVaroPlannerViewCells::HitTestArea(point);
    if (area == hitNowhere && point.x >= m_clientRect.left && point.x <= m_clientRect.right && point.y >= 0 &&
        point.y < m_headerHeight)
        return hitHeader;
    return area;
}

DROPEFFECT CVaroPlannerViewMonth::HitTestDrop(DWORD keys, const CPoint& point) const
{
    const int area = HitTestArea(point);
    if (area == hitNowhere || area == hitHeader)
        return DROPEFFECT_NONE;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CVaroPlannerViewMonth::OnPaint(CDC* dc, const CRect& rect)
{
    OnDrawClient(dc, m_clientRect);
    if (m_headerHeight != 0)
        OnDrawCaptions(dc, CRect(m_clientRect.left, rect.top, rect.right, rect.top + m_headerHeight));
    OnDrawAppointments(dc, CRect(), ZeroDate());
    OnDrawUpDownIcons(dc);
    UpdateToolTipsAfterPaint();
}

void CVaroPlannerViewMonth::OnDrawHeader(CDC* dc, const CRect& rect, int columnWidth)
{
    DrawHeader(dc, rect, columnWidth, columnWidth + 1);
}

void CVaroPlannerViewMonth::OnDrawCaptions(CDC* dc, const CRect& rect)
{
    if (m_dayRects.empty())
        return;
    const int width = m_dayRects[0].Width();
    OnDrawHeader(dc, rect, width);
    COleDateTime day = MonthWeekStart(m_date);
    int left = rect.left;
    const int columns = m_compressWeekend ? 6 : 7;
    for (int column = 0; column < columns; ++column) {
        const CString text = NextWeekdayCaption(day, m_compressWeekend, m_captionFormat);
        const CRect header(left, rect.top, left + width, rect.bottom);
        GetVisualManager()->PreparePlannerDrawing(1);
        const COLORREF color = OnFillCaption(dc, header, FALSE, FALSE, FALSE);
        OnDrawCaptionText(dc, header, text, color, 1, FALSE);
        left += width + 1;
    }
}

void CVaroPlannerViewMonth::OnDrawClient(CDC* dc, const CRect& rect)
{
    if (static_cast<int>(m_dayRects.size()) != m_dayCount)
        return;
    const HDC hdc = dc->GetSafeHdc();
    {
        PenHandle separator(CreatePen(PS_SOLID, 1, GetVisualManager()->GetPlannerSeparatorColor(this)));
        SelectedObject pen(hdc, separator);
        int drawn = 0;
        for (int i = 1; i < 7 && drawn < 6; ++i) {
            if (m_dayRects[i].left == m_dayRects[i - 1].left)
                continue;
            MoveToEx(hdc, m_dayRects[i].left - 1, rect.top, nullptr);
            LineTo(hdc, m_dayRects[i].left - 1, rect.bottom);
            ++drawn;
        }
        for (int week = 0; week < m_dayCount / 7; ++week) {
            const CRect& last = m_dayRects[week * 7 + 6];
            MoveToEx(hdc, rect.left, last.bottom, nullptr);
            LineTo(hdc, rect.right, last.bottom);
            if (m_compressWeekend)
                for (int d = 0; d < 7; ++d)
                    if ((m_dateStart + Days(week * 7 + d)).GetDayOfWeek() == 7) {
                        const CRect& saturday = m_dayRects[week * 7 + d];
                        MoveToEx(hdc, saturday.left, saturday.bottom, nullptr);
                        LineTo(hdc, saturday.right, saturday.bottom);
                    }
        }
    }
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    for (int i = 0; i < m_dayCount; ++i) {
        const CRect& cell = m_dayRects[i];
        if (cell.Height() < m_rowHeight - 2)
            continue;
        const COleDateTime day = DayOf(m_dateStart + Days(i));
        CRect band(cell.left, cell.top, cell.right, cell.top + m_rowHeight + 1);
        if (day == today)
            --band.bottom;
        CString text;
        if (i == 0 || day.GetDay() == 1) {
            text = FormatDate(day, "d MMMM");
            if (day.GetDay() == 1 && day.GetMonth() == 1)
                text += FormatDate(day, " yyyy");
            if (TextWidth(dc->GetSafeHdc(), text) > cell.Width() - 4) {
                text = FormatDate(day, "d MMM");
                if (day.GetDay() == 1 && day.GetMonth() == 1)
                    text += FormatDate(day, " yy");
            }
        } else {
            text = FormatDate(day, "d");
        }
        DrawDayCell(dc, i, band, text, day == today, IsDateSelected(day), TRUE);
    }
}

BOOL CVaroPlannerViewMonth::OnKeyDown(UINT key)
{
    if (CancelCaptureByKey())
        return TRUE;
    return MoveSelectionByKey(key, 1, 7, SB_PAGEUP);
}

void CVaroPlannerViewMonth::OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous)
{
    if (!m_active)
        m_dayCount = defaultDays;
    CVaroPlannerViewCells::OnActivate(owner, previous);
}
