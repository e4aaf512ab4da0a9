// Painting the day view: the time grid with working hours, selection and
// hour lines, the duration strips of long appointments, the all-day area,
// the appointments, the time bar with the current-time marker, and the
// date captions.
#include "planner/PlannerViewDay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerDayLayout.h"
#include "planner/PlannerManagerCtrl.h"
#include "planner/PlannerViewDrawing.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

using namespace planner;

namespace {

void HorizontalLine(HDC dc, int left, int right, int y)
{
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, right, y);
}

void VerticalLine(HDC dc, int x, int top, int bottom)
{
    MoveToEx(dc, x, top, nullptr);
    LineTo(dc, x, bottom);
}

CString TimeDesignator(LCTYPE type)
{
    char text[80] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
    return CString(text);
}

} // namespace

void CVaroPlannerViewDay::OnPaint(CDC* dc, const CRect& rect)
{
    const HDC hdc = dc->GetSafeHdc();
    OnDrawClient(dc, m_clientRect);
    OnDrawDurationBars(dc);
    if (m_allDayHeight != 0) {
        const CRect allDay(m_clientRect.left, m_clientRect.top - m_allDayHeight, m_clientRect.right, m_clientRect.top);
        OnDrawAllDayArea(dc, allDay);
        const int saved = SaveDC(hdc);
        IntersectClipRect(hdc, allDay.left, allDay.top, allDay.right, allDay.bottom);
        OnDrawAppointments(dc, allDay, ZeroDate());
        RestoreDC(hdc, saved);
    }
    {
        const int saved = SaveDC(hdc);
        IntersectClipRect(hdc, m_clientRect.left, m_clientRect.top, m_clientRect.right, m_clientRect.bottom);
        OnDrawAppointments(dc, m_clientRect, ZeroDate());
        RestoreDC(hdc, saved);
    }
    if (!m_timeBarRect.IsRectEmpty())
        OnDrawTimeBar(dc, m_timeBarRect, IsTodayShown());
    if (m_headerHeight != 0)
        OnDrawCaptions(dc, CRect(m_clientRect.left, rect.top, rect.right, rect.top + m_headerHeight));
    UpdateToolTipsAfterPaint();
}

void CVaroPlannerViewDay::OnDrawClient(CDC* dc, const CRect& rectIn)
{
    const HDC hdc = dc->GetSafeHdc();
    const int m = GetTimeScaleMinutes(), r = 60 / m, rows = 1440 / m, h = std::max(m_rowHeight, 1);
    CRect rect = rectIn;
    rect.OffsetRect(0, -m_scrollPosition * h);
    OnFillBackground(dc, rectIn, FALSE);

    const int firstWorking = GetFirstWorkingMinute() / m + r * GetFirstWorkingHour();
    const int lastWorking = r * GetLastWorkingHour() + GetLastWorkingMinute() / m;
    const int firstVisible = m_scrollPosition;
    const int lastVisible = std::min(m_scrollPosition + rectIn.Height() / h + 1, rows);
    const COleDateTime low = std::min(m_selectionStart, m_selectionEnd);
    const COleDateTime high = std::max(m_selectionStart, m_selectionEnd);
    const bool wholeDays = low == DayOf(low) && high == DayEnd(high);

    PenHandle hourPens[2] = {PenHandle(CreatePen(PS_SOLID, 1, GetLineColor(FALSE, TRUE))),
                             PenHandle(CreatePen(PS_SOLID, 1, GetLineColor(TRUE, TRUE)))};
    PenHandle rowPens[2] = {PenHandle(CreatePen(PS_SOLID, 1, GetLineColor(FALSE, FALSE))),
                            PenHandle(CreatePen(PS_SOLID, 1, GetLineColor(TRUE, FALSE)))};
    BrushHandle selection(CreateSolidBrush(GetVisualManager()->GetPlannerHourLineColor(this)));
    const int saved = SaveDC(hdc);
    for (size_t day = 0; day < m_dayRects.size(); ++day) {
        const COleDateTime date = m_dateStart + Days(static_cast<LONG>(day));
        const CRect& column = m_dayRects[day];
        const bool weekend = date.GetDayOfWeek() == 1 || date.GetDayOfWeek() == 7;
        for (int i = firstVisible; i < lastVisible; ++i) {
            const int top = rect.top + i * h;
            const CRect row(column.left + 7, top, column.right, top + h - 1);
            const bool working = !weekend && i >= firstWorking && i < lastWorking;
            const COleDateTime time = DayOf(date) + COleDateTimeSpan(0, 0, i * m, 0);
            if (!wholeDays && IsDateSelected(time))
                FillRect(hdc, &row, selection);
            else if (working)
                OnFillBackground(dc, row, TRUE);
            SelectObject(hdc, ((i + 1) % r == 0 ? hourPens : rowPens)[working ? 1 : 0]);
            HorizontalLine(hdc, row.left, row.right, row.bottom);
        }
    }
    PenHandle separator(CreatePen(PS_SOLID, 1, GetVisualManager()->GetPlannerSeparatorColor(this)));
    SelectObject(hdc, separator);
    for (size_t day = 0; day < m_dayRects.size(); ++day) {
        const CRect& column = m_dayRects[day];
        const CRect strip(column.left, column.top, column.left + 6, column.bottom);
        FillRect(hdc, &strip, uiGlobals.brushWindow);
        if (day > 0)
            VerticalLine(hdc, column.left, column.top, column.bottom);
        VerticalLine(hdc, column.left + 6, column.top, column.bottom);
    }
    RestoreDC(hdc, saved);
}

void CVaroPlannerViewDay::OnDrawDurationBars(CDC* dc)
{
    const HDC hdc = dc->GetSafeHdc();
    if (m_dayRects.empty())
        return;
    const TimeGrid grid{m_dayRects[0].top - m_scrollPosition * m_rowHeight, m_rowHeight, GetTimeScaleMinutes(), 1};
    for (const CVaroAppointmentArray* list : LaidOutLists()) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            const CVaroAppointment* appointment = list->GetAt(i);
            if (!appointment || !appointment->IsLong() || IsHiddenDragSource(*appointment) ||
                appointment->GetDurationColor() == plannerAutoColor)
                continue;
            for (CRect strip : DurationStrips(*appointment, m_dayRects, m_dateStart, m_dateEnd, grid, 7)) {
                strip.DeflateRect(1, 1);
                FillSolidRect(hdc, strip, appointment->GetDurationColor());
            }
        }
    }
}

void CVaroPlannerViewDay::OnDrawAllDayArea(CDC* dc, const CRect& rect)
{
    const HDC hdc = dc->GetSafeHdc();
    CVaroVisualManager* look = GetVisualManager();
    look->OnFillPlannerWorkingHours(hdc, this, rect);
    if (m_dayRects.size() > 1) {
        PenHandle separator(CreatePen(PS_SOLID, 1, look->GetPlannerSeparatorColor(this)));
        SelectedObject pen(hdc, separator);
        for (size_t day = 1; day < m_dayRects.size(); ++day)
            VerticalLine(hdc, m_dayRects[day].left, rect.top, rect.bottom - 1);
    }
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    for (size_t day = 0; day < m_dayRects.size(); ++day) {
        const COleDateTime date = DayOf(m_dateStart + Days(static_cast<LONG>(day)));
        const BOOL fullySelected = day < m_fullySelectedDays.size() && m_fullySelectedDays[day];
        look->OnFillPlannerDayColumn(hdc, this, CRect(m_dayRects[day].left, rect.top, m_dayRects[day].right,
                                                      rect.bottom - 1),
                                     date == today, fullySelected);
    }
}

void CVaroPlannerViewDay::OnDrawCaptions(CDC* dc, const CRect& rect)
{
    if (m_dayRects.empty())
        return;
    OnDrawHeader(dc, rect, m_dayRects[0].Width());
    const COleDateTime today = DayOf(COleDateTime::GetCurrentTime());
    for (size_t day = 0; day < m_dayRects.size(); ++day) {
        const COleDateTime date = DayOf(m_dateStart + Days(static_cast<LONG>(day)));
        const CRect caption(m_dayRects[day].left, rect.top, m_dayRects[day].right, rect.bottom);
        GetVisualManager()->PreparePlannerDrawing(1);
        const COLORREF color = OnFillCaption(dc, caption, date == today, FALSE, FALSE);
        OnDrawDateCaption(dc, caption, date, color, 1, FALSE);
    }
}

void CVaroPlannerViewDay::OnDrawTimeLine(CDC* dc, const CRect& rect)
{
    GetVisualManager()->OnDrawPlannerHeader(dc->GetSafeHdc(), this, rect);
}

void CVaroPlannerViewDay::OnDrawTimeBar(CDC* dc, const CRect& rect, BOOL showNow)
{
    const HDC hdc = dc->GetSafeHdc();
    const int m = GetTimeScaleMinutes(), r = 60 / m, h = m_rowHeight;
    const BOOL clock24 = Is24HourFormat();
    const CString am = clock24 ? CString() : TimeDesignator(LOCALE_S1159);
    const CString pm = clock24 ? CString() : TimeDesignator(LOCALE_S2359);
    CVaroVisualManager* look = GetVisualManager();
    COLORREF lineColor = 0;
    const COLORREF textColor = look->OnFillPlannerTimeBar(hdc, this, rect, lineColor);
    const COLORREF oldText = SetTextColor(hdc, textColor);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    PenHandle line(CreatePen(PS_SOLID, 1, lineColor));
    SelectedObject pen(hdc, line);
    const UINT format = r == 1 ? DT_RIGHT | DT_VCENTER | DT_SINGLELINE : DT_RIGHT | DT_SINGLELINE;
    LOGFONTA logFont = {};
    GetObjectA(GetDrawFont(), sizeof logFont, &logFont);
    logFont.lfHeight *= 2;
    FontHandle bigFont(CreateFontIndirectA(&logFont));

    const int limit = rect.top + m_headerHeight + m_allDayHeight;
    const int y0 = limit - m_scrollPosition * h - 1;
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, rect.left, limit, rect.right, rect.bottom);
    if (showNow) {
        const double hours = m_lastTimeLine.GetHour() + m_lastTimeLine.GetMinute() / 60.0;
        const int y = y0 + RoundToInt(hours * r * h);
        OnDrawTimeLine(dc, CRect(rect.left + 5, y - h / (r < 2 ? 4 : 2), rect.right, y));
    }
    bool firstShown = true;
    for (int hour = 0; hour < 24; ++hour) {
        const int top = y0 + hour * r * h, bottom = top + r * h;
        if (bottom < limit)
            continue;
        if (r > 2)
            for (int row = 1; row < r; ++row)
                if (top + row * h > limit)
                    HorizontalLine(hdc, rect.right - 5 - 18, rect.right - 5, top + row * h);
        HorizontalLine(hdc, rect.left + 5, rect.right - 5, bottom);
        const int shownHour = clock24 ? hour : (hour % 12 == 0 ? 12 : hour % 12);
        char text[64] = {};
        if (r == 1) {
            if (!clock24 && hour % 12 == 0)
                std::snprintf(text, sizeof text, "12 %s", static_cast<LPCSTR>(hour == 0 ? am : pm));
            else
                std::snprintf(text, sizeof text, "%2d:00", shownHour);
            CRect cell(rect.left + 5, top, rect.right - 5, bottom);
            DrawTextA(hdc, text, -1, &cell, format);
        } else {
            const bool fullyShown = top >= limit - 1;
            CString minutes = "00";
            if (!clock24 && (hour % 12 == 0 || (fullyShown && firstShown)))
                minutes = hour < 12 ? am : pm;
            CRect minuteCell(rect.right - 23, top, rect.right - 5, top + h);
            DrawTextA(hdc, minutes, minutes.GetLength(), &minuteCell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            std::snprintf(text, sizeof text, "%d", shownHour);
            SelectedObject font(hdc, bigFont);
            CRect hourCell(rect.left + 5, top, rect.right - 23, bottom);
            DrawTextA(hdc, text, -1, &hourCell, format);
            if (fullyShown)
                firstShown = false;
        }
    }
    RestoreDC(hdc, saved);
    const CRect corner(rect.left, rect.top, rect.right, limit);
    COLORREF cornerLine = 0;
    look->OnFillPlannerTimeBar(hdc, this, corner, cornerLine);
    HorizontalLine(hdc, rect.left, rect.right - 5, limit - 1);
    VerticalLine(hdc, rect.right - 1, rect.top, rect.bottom);
    OnDrawUpDownIcons(dc);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
}

DWORD CVaroPlannerViewDay::OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date)
{
    CRect overlap;
    const bool timed = overlap.IntersectRect(rect, m_clientRect) != FALSE;
    std::vector<CVaroAppointment*> selected;
    DWORD hidden = 0;
    for (const CVaroAppointmentArray* list : LaidOutLists()) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            CVaroAppointment* appointment = list->GetAt(i);
            if (!appointment || appointment->IsLong() == timed || IsHiddenDragSource(*appointment))
                continue;
            if (!IsZeroDate(date) && !IsAppointmentOnDay(*appointment, date))
                continue;
            if (!IsZeroDate(date) && !appointment->IsVisibleDraw(date)) {
                hidden |= appointment->GetDrawRect(date).bottom <= rect.top ? 1 : 2;
                continue;
            }
            const BOOL ownSource = list != &m_dropAppointments && planner->IsDragging() && appointment->IsSelected();
            if (appointment->IsSelected() && !ownSource) {
                selected.push_back(appointment);
                continue;
            }
            if (ownSource)
                appointment->SetSelected(FALSE);
            appointment->OnDraw(dc, this, date);
            if (ownSource)
                appointment->SetSelected(TRUE);
        }
    }
    // The selected ones lie on top.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CVaroAppointment* appointment = *it;
        if (!IsZeroDate(date)) {
            CRect grown = appointment->GetDrawRect(date);
            grown.InflateRect(0, 5);
            CRect shown;
            if (timed ? !shown.IntersectRect(grown, rect) : !appointment->IsVisibleDraw(date))
                continue;
        }
        appointment->OnDraw(dc, this, date);
    }
    return hidden;
}

void CVaroPlannerViewDay::DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStructEx* piece)
{
    if (!dc || !dc->GetSafeHdc() || !appointment || !piece || !planner)
        return;
    if (appointment->IsLong()) {
        // The all-day area follows the bars of the week and month views.
        CVaroPlannerView::DrawAppointment(dc, appointment, piece);
        return;
    }
    const HDC hdc = dc->GetSafeHdc();
    const DWORD flags = planner->GetDrawFlags();
    const BOOL selected = appointment->IsSelected();
    const DWORD border = piece->GetBorder();
    const AppointmentColors colors = AppointmentColorsOf(this, *appointment, flags);
    const int m = GetTimeScaleMinutes();
    CRect rect = piece->GetRect();

    // Shadow, fill and outline.
    if (!selected)
        CVaroDrawManager(hdc).DrawShadow(rect, 5, 100, 75);
    FillAppointment(dc, rect, colors, flags, TRUE);
    if (flags & drawRounded) {
        RegionHandle region(CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 5, 5));
        BrushHandle brush(CreateSolidBrush(selected ? colors.selectionBorder : colors.border));
        const int width = selected || (flags & drawSelectionFrame) ? 2 : 1;
        FrameRgn(hdc, region, brush, width, width);
    } else {
        FrameWithColor(hdc, rect, colors.border);
    }
    if (selected && !(flags & drawSelectionFrame)) {
        const COLORREF band = appointment->GetDurationColor() == plannerAutoColor ? uiGlobals.colorWindowFrame
                                                                                   : appointment->GetDurationColor();
        if (border & CVaroAppointmentDrawStruct::borderStart)
            FillSolidRect(hdc, CRect(rect.left + 1, rect.top - 5, rect.right - 1, rect.top), band);
        if (border & CVaroAppointmentDrawStruct::borderFinish)
            FillSolidRect(hdc, CRect(rect.left + 1, rect.bottom, rect.right - 1, rect.bottom + 5), band);
        FrameWithColor(hdc, Inflated(rect, 1, (flags & drawSelectionFrame) ? 0 : 5), colors.selectionBorder);
    }

    // The duration strip along the left side.
    const CRect strip(rect.left, rect.top, rect.left + 6, rect.bottom);
    FillRect(hdc, &strip, uiGlobals.brushWindow);
    const COleDateTime start = appointment->GetStart(), finish = appointment->GetFinish();
    if (start == finish) {
        const POINT corners[3] = {{strip.left, strip.top}, {strip.right, strip.top}, {strip.right, strip.top + 6}};
        BrushHandle brush(CreateSolidBrush(colors.border));
        PenHandle pen(CreatePen(PS_SOLID, 1, colors.border));
        SelectedObject selectedBrush(hdc, brush), selectedPen(hdc, pen);
        Polygon(hdc, corners, 3);
    } else {
        const int first = MinutesOfDay(start) / m;
        const int finishMinutes = IsSameDay(start, finish) ? MinutesOfDay(finish) : 1440;
        const int last = (finishMinutes + m - 1) / m;
        const int rows = std::max(last - first, 1);
        const double rowHeight = double(rect.Height()) / rows;
        CRect band(strip.left, rect.top + RoundToInt(rowHeight * (double(MinutesOfDay(start)) / m - first)), strip.right,
                   rect.bottom - RoundToInt(rowHeight * (last - double(finishMinutes) / m)));
        if (!(border & CVaroAppointmentDrawStruct::borderStart))
            band.top = rect.top;
        const COLORREF barColor = appointment->GetDurationColor() == plannerAutoColor
                                      ? uiGlobals.colorWindowFrame
                                      : appointment->GetDurationColor();
        FillSolidRect(hdc, band, barColor);
        FrameWithColor(hdc, band, colors.border);
    }
    FillSolidRect(hdc, rect.left + 6, rect.top, 1, rect.Height(), colors.border);

    // Times when they are not on row boundaries, then images and text.
    const COLORREF oldText = SetTextColor(hdc, colors.text);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    CRect area(rect.left + 7, rect.top + 1, rect.right - 1, rect.bottom - 1);
    const bool offRow = MinutesOfDay(start) % m != 0 || MinutesOfDay(finish) % m != 0 || start.GetSecond() ||
                        finish.GetSecond();
    const int lineHeight = m_rowHeight;
    if (offRow) {
        CString times = appointment->GetStartTimeText();
        if (start != finish)
            times += "-" + appointment->GetFinishTimeText();
        CRect timeRect(area.left + 2, area.top, area.right, area.top + lineHeight);
        DrawTextA(hdc, times, times.GetLength(), &timeRect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        const int used = TextWidth(hdc, times) + 6;
        if (area.Width() - used < TextWidth(hdc, appointment->GetDescription()) && area.Height() >= 2 * lineHeight)
            area.top += lineHeight;
        else
            area.left += used;
    }
    BOOL cut = FALSE;
    CRect firstLine(area.left, area.top, area.right, std::min<int>(area.bottom, area.top + lineHeight));
    DrawImagesAndText(dc, *appointment, firstLine, FALSE, cut);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);

    CRect textArea(rect.left + 8, rect.top, rect.right - 1, rect.bottom - 1);
    textArea.IntersectRect(textArea, m_clientRect);
    piece->SetToolTipRect(textArea);
    piece->SetEditRect(textArea);
    piece->SetToolTipNeeded(cut);
}
