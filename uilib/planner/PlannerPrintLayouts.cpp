#include "planner/PlannerPrintLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "classlib/docview/PreviewView.h"
#include "classlib/gdi/DC.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerDayLayout.h"
#include "planner/PlannerManagerCtrl.h"
#include "planner/PlannerView.h"
#include "planner/PlannerViewDrawing.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNCREATE(CVaroPlannerPrintDay, CVaroPlannerPrint)
IMPLEMENT_DYNCREATE(CVaroPlannerPrintWeek, CVaroPlannerPrint)
IMPLEMENT_DYNCREATE(CVaroPlannerPrintMonth, CVaroPlannerPrint)
IMPLEMENT_DYNCREATE(CVaroPlannerPrintDual, CVaroPlannerPrint)

using namespace planner;

namespace {

void HollowFrame(HDC dc, HPEN pen, CRect rect)
{
    SelectedObject selectedPen(dc, pen), brush(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// Regular font and transparent text for a body, put back on destruction.
class BodyScope
{
public:
    BodyScope(HDC dc, HFONT font) : m_dc(dc), m_font(dc, font), m_mode(SetBkMode(dc, TRANSPARENT)) {}
    ~BodyScope() { SetBkMode(m_dc, m_mode); }
    BodyScope(const BodyScope&) = delete;
    BodyScope& operator=(const BodyScope&) = delete;

private:
    HDC m_dc;
    SelectedObject m_font;
    int m_mode;
};

bool IsLongAppointment(const CVaroAppointment& appointment)
{
    return appointment.IsLong() != FALSE;
}

} // namespace

// The day

int CVaroPlannerPrintDay::Minutes() const
{
    return MinutesPerTimeDelta(m_timeScale);
}

void CVaroPlannerPrintDay::SetDate(const COleDateTime& date)
{
    m_dateStart = DayOf(date);
    m_dateEnd = m_dateStart + lastSecondOfDay;
}

void CVaroPlannerPrintDay::GetCaptionFormats(CStringArray& formats) const
{
    for (const char* format : dayCaptionFormats)
        formats.Add(format);
}

int CVaroPlannerPrintDay::CountAllDayRows() const
{
    const int days = DayCount();
    std::vector<int> counts(static_cast<size_t>(std::max(days, 1)), 0);
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
        const CVaroAppointment* appointment = m_appointments[i];
        if (!appointment || !IsLongAppointment(*appointment))
            continue;
        COleDateTime last = DayOf(appointment->GetFinish());
        if (!appointment->IsAllDay() && appointment->GetFinish() == last)
            last -= Days(1);
        for (COleDateTime day = std::max(DayOf(appointment->GetStart()), DayOf(m_dateStart));
             day <= last && day <= m_dateEnd; day += Days(1))
            ++counts[WholeDays(day - DayOf(m_dateStart))];
    }
    return std::max(1, *std::max_element(counts.begin(), counts.end()));
}

void CVaroPlannerPrintDay::AdjustRects(CDC*, const CRect& pageArea)
{
    const int rows = 1440 / Minutes();
    const int days = DayCount();
    const int captionRows = days > 1 ? 1 : 0;
    const int allDayRows = CountAllDayRows();
    const int fontRow = m_rowHeight;
    m_timeBar.SetRect(pageArea.left, pageArea.top, pageArea.left + 5 * m_dx + 3 * fontRow, pageArea.bottom);
    m_pageArea.left = m_timeBar.right;
    m_rowHeight = std::max(fontRow, m_pageArea.Height() / (allDayRows + captionRows + rows));
    m_captionHeight = m_rowHeight * captionRows;
    const int oldTop = m_pageArea.top;
    m_pageArea.top += m_captionHeight;
    m_allDayHeight = allDayRows * (m_rowHeight + 2 * m_dy);
    const int candidate = (m_pageArea.bottom - m_captionHeight - oldTop - m_allDayHeight) / rows;
    if (candidate > fontRow)
        m_rowHeight = candidate;
    const int remaining = m_pageArea.Height();
    if (remaining < m_allDayHeight) {
        m_allDayHeight = remaining;
    } else {
        const int fit = (remaining - m_allDayHeight) / m_rowHeight;
        m_allDayHeight = remaining - m_rowHeight * std::min(fit, rows);
    }
    m_pageArea.top += m_allDayHeight;
}

void CVaroPlannerPrintDay::AdjustDayRects()
{
    const int days = DayCount();
    const int w = RoundToInt(double(m_pageArea.Width()) / days);
    for (int i = 0; i < days; ++i)
        m_dayRects.emplace_back(m_pageArea.left + i * w, m_pageArea.top,
                                i == days - 1 ? m_pageArea.right : m_pageArea.left + (i + 1) * w, m_pageArea.bottom);
}

void CVaroPlannerPrintDay::AdjustAppointments()
{
    if (m_appointments.IsEmpty() || static_cast<int>(m_dayRects.size()) != DayCount())
        return;
    ResetAppointmentsPrint();
    const TimeGrid grid{m_pageArea.top, m_rowHeight, Minutes(), m_dy};
    std::vector<CVaroAppointment*> longList;
    for (size_t index = 0; index < m_dayRects.size(); ++index) {
        const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(index)));
        std::vector<CVaroAppointment*> dayList;
        std::vector<CRect> rects;
        for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
            CVaroAppointment* appointment = m_appointments[i];
            if (!appointment || !IsAppointmentOnDay(*appointment, day))
                continue;
            if (IsLongAppointment(*appointment)) {
                if (std::find(longList.begin(), longList.end(), appointment) == longList.end())
                    longList.push_back(appointment);
                continue;
            }
            CRect rect;
            if (TimedPieceRect(*appointment, day, m_dayRects[index], grid, 6 * m_dx, rect)) {
                dayList.push_back(appointment);
                rects.push_back(rect);
            }
        }
        ArrangeOverlapColumns(rects, m_dayRects[index], 3 * m_dx);
        for (size_t i = 0; i < dayList.size(); ++i)
            dayList[i]->SetPrintRect(rects[i], day);
    }
    const int bandTop = m_pageArea.top - m_allDayHeight - m_captionHeight + m_dy;
    std::vector<CRect> bars;
    for (CVaroAppointment* appointment : longList) {
        CRect bar;
        for (size_t index = 0; index < m_dayRects.size(); ++index) {
            const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(index)));
            if (!IsAppointmentOnDay(*appointment, day))
                continue;
            const CRect piece(m_dayRects[index].left, bandTop, m_dayRects[index].right, bandTop + m_rowHeight);
            bar = bar.IsRectEmpty() ? piece : CRect(bar.left, bar.top, piece.right, bar.bottom);
        }
        bars.push_back(bar);
    }
    const std::vector<LONG> tops = StackBars(bars, m_rowHeight + 2 * m_dy);
    for (size_t k = 0; k < longList.size(); ++k)
        for (size_t index = 0; index < m_dayRects.size(); ++index) {
            const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(index)));
            if (IsAppointmentOnDay(*longList[k], day))
                longList[k]->SetPrintRect(
                    CRect(m_dayRects[index].left, tops[k], m_dayRects[index].right, tops[k] + m_rowHeight), day);
        }
    for (size_t index = 0; index < m_dayRects.size(); ++index)
        UpdateVisibility(DayOf(m_dateStart + Days(static_cast<LONG>(index))), m_pageArea, FALSE);
}

void CVaroPlannerPrintDay::UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict)
{
    const CRect band(rect.left, rect.top - m_allDayHeight, rect.right, rect.top);
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
        CVaroAppointment* appointment = m_appointments[i];
        if (!appointment || (!IsZeroDate(date) && !IsAppointmentOnDay(*appointment, date)))
            continue;
        const CRect area = IsLongAppointment(*appointment) ? band : rect;
        appointment->SetVisiblePrint(IsPieceVisible(appointment->GetPrintRect(date), area, strict), date);
    }
}

void CVaroPlannerPrintDay::OnPrint(CDC* dc, CPrintInfo* info)
{
    CVaroPlannerPrint::OnPrint(dc, info);
    const HDC hdc = dc->GetSafeHdc();
    {
        BodyScope scope(hdc, m_regularFont);
        DrawBody(dc);
        DrawDurationBars(dc);
        if (m_allDayHeight != 0)
            DrawAllDayArea(dc, CRect(m_pageArea.left, m_pageArea.top - m_allDayHeight, m_pageArea.right, m_pageArea.top));
        DrawAppointments(dc, m_pageArea, ZeroDate());
        if (!m_timeBar.IsRectEmpty())
            DrawTimeBar(dc, m_timeBar);
        if (m_captionHeight != 0)
            DrawCaptions(dc, CRect(m_pageArea.left, m_pageArea.top - m_allDayHeight - m_captionHeight, m_pageArea.right,
                                   m_pageArea.top - m_allDayHeight));
    }
    CRect frame(m_timeBar.left, m_pageArea.top - m_allDayHeight - m_captionHeight, m_pageArea.right,
                m_pageArea.bottom);
    frame.InflateRect(m_dx, m_dy);
    HollowFrame(hdc, m_pen, frame);
}

void CVaroPlannerPrintDay::DrawHeader(CDC* dc)
{
    if (m_headerBand.IsRectEmpty())
        return;
    const HDC hdc = dc->GetSafeHdc();
    CRect textRect = FillHeaderBand(hdc);
    const int mode = SetBkMode(hdc, TRANSPARENT);
    SelectedObject font(hdc, m_headerFont);
    const CString date = FormatDate(m_date, "d MMMM yyyy");
    DrawTextA(hdc, date, date.GetLength(), &textRect, 0);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(hdc, &metrics);
    LOGFONTA logFont = {};
    GetObjectA(m_headerFont, sizeof logFont, &logFont);
    logFont.lfHeight = logFont.lfHeight * 2 / 3;
    logFont.lfWeight = FW_NORMAL;
    FontHandle weekdayFont(CreateFontIndirectA(&logFont));
    SelectedObject smaller(hdc, weekdayFont);
    textRect.top += metrics.tmHeight;
    const CString weekday = FormatDate(m_date, "dddd");
    DrawTextA(hdc, weekday, weekday.GetLength(), &textRect, 0);
    SetBkMode(hdc, mode);
}

void CVaroPlannerPrintDay::DrawBody(CDC* dc)
{
    const HDC hdc = dc->GetSafeHdc();
    const int lines = std::min(m_pageArea.Height() / std::max(m_rowHeight, 1), (60 / Minutes()) * 24);
    SelectedObject pen(hdc, m_pen);
    for (const CRect& day : m_dayRects)
        for (int i = 0; i < lines; ++i) {
            const int y = day.top + m_rowHeight - m_dy + i * m_rowHeight;
            Line(hdc, day.left + 7 * m_dx, y, day.right, y);
        }
    for (size_t i = 0; i < m_dayRects.size(); ++i) {
        const CRect& day = m_dayRects[i];
        const CRect strip(day.left, day.top, day.left + 6 * m_dx, day.bottom);
        FillRect(hdc, &strip, uiGlobals.brushWindow);
        if (i > 0)
            Line(hdc, day.left, day.top, day.left, day.bottom);
        Line(hdc, day.left + 6 * m_dx, day.top, day.left + 6 * m_dx, day.bottom);
    }
}

void CVaroPlannerPrintDay::DrawAllDayArea(CDC* dc, const CRect& rect)
{
    const HDC hdc = dc->GetSafeHdc();
    FillRect(hdc, &rect, m_lightBrush);
    SelectedObject pen(hdc, m_pen);
    for (size_t i = 1; i < m_dayRects.size(); ++i)
        Line(hdc, m_dayRects[i].left, rect.top, m_dayRects[i].left, rect.bottom - m_dy);
    Line(hdc, rect.left, rect.bottom - m_dy, rect.right, rect.bottom - m_dy);
}

void CVaroPlannerPrintDay::DrawCaptions(CDC* dc, const CRect& rect)
{
    FillCaptionBackground(dc, rect, m_dayRects.empty() ? 0 : m_dayRects[0].Width());
    for (size_t i = 0; i < m_dayRects.size(); ++i)
        DrawDateCaption(dc, CRect(m_dayRects[i].left, rect.top, m_dayRects[i].right, rect.bottom),
                        m_dateStart + Days(static_cast<LONG>(i)), TRUE, TRUE, m_lightBrush);
}

void CVaroPlannerPrintDay::DrawTimeBar(CDC* dc, const CRect& rect)
{
    const HDC hdc = dc->GetSafeHdc();
    const int m = Minutes(), r = 60 / m, h = m_rowHeight;
    const BOOL clock24 = Is24HourFormat();
    FillRect(hdc, &rect, m_lightBrush);
    SelectedObject pen(hdc, m_pen);
    LOGFONTA logFont = {};
    GetObjectA(m_regularFont, sizeof logFont, &logFont);
    logFont.lfHeight *= 2;
    FontHandle bigFont(CreateFontIndirectA(&logFont));
    const int limit = rect.top + m_captionHeight + m_allDayHeight;
    const int y0 = limit - m_dy;
    const COLORREF oldText = SetTextColor(hdc, m_textColor);
    for (int hour = 0; hour < 24; ++hour) {
        const int top = y0 + hour * r * h, bottom = top + r * h;
        for (int row = 1; row < r && r > 2; ++row)
            Line(hdc, rect.right - 5 * m_dy - 18 * m_dx, top + row * h, rect.right - 5 * m_dy, top + row * h);
        Line(hdc, rect.left + 5 * m_dx, bottom, rect.right - 5 * m_dy, bottom);
        const int shown = clock24 ? hour : (hour % 12 == 0 ? 12 : hour % 12);
        char text[64] = {};
        if (r == 1) {
            if (!clock24 && hour % 12 == 0) {
                char designator[80] = {};
                GetLocaleInfoA(LOCALE_USER_DEFAULT, hour == 0 ? LOCALE_S1159 : LOCALE_S2359, designator,
                               sizeof designator);
                std::snprintf(text, sizeof text, "12 %s", designator);
            } else {
                std::snprintf(text, sizeof text, "%2d:00", shown);
            }
            CRect cell(rect.left + 5 * m_dx, top, rect.right - 5 * m_dy, bottom);
            DrawTextA(hdc, text, -1, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        } else {
            CRect minutes(rect.right - 5 * m_dy - 18 * m_dx, top, rect.right - 5 * m_dy, top + h);
            DrawTextA(hdc, "00", 2, &minutes, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            std::snprintf(text, sizeof text, "%d", shown);
            SelectedObject font(hdc, bigFont);
            CRect cell(rect.left + 5 * m_dx, top, rect.right - 5 * m_dy - 18 * m_dx, bottom);
            DrawTextA(hdc, text, -1, &cell, DT_RIGHT | DT_SINGLELINE);
        }
    }
    const CRect corner(rect.left, rect.top, rect.right, limit);
    FillRect(hdc, &corner, m_lightBrush);
    Line(hdc, rect.left, limit - m_dy, rect.right - 5 * m_dx, limit - m_dy);
    Line(hdc, rect.right - m_dx, rect.top, rect.right - m_dx, rect.bottom);
    SetTextColor(hdc, oldText);
}

void CVaroPlannerPrintDay::DrawDurationBars(CDC* dc)
{
    const HDC hdc = dc->GetSafeHdc();
    if (m_dayRects.empty())
        return;
    const TimeGrid grid{m_dayRects[0].top, m_rowHeight, Minutes(), m_dy};
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
        const CVaroAppointment* appointment = m_appointments[i];
        if (!appointment || appointment->IsAllDay() || !appointment->IsMultiDay())
            continue;
        const COLORREF color = appointment->GetDurationColor() == plannerAutoColor ? m_frameColor
                                                                                   : appointment->GetDurationColor();
        for (CRect strip : DurationStrips(*appointment, m_dayRects, m_dateStart, m_dateEnd, grid, 7 * m_dx)) {
            strip.DeflateRect(m_dx, 0);
            FillSolidRect(hdc, strip, color);
        }
    }
}

void CVaroPlannerPrintDay::DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStruct* segment)
{
    if (!dc || !appointment || !segment)
        return;
    const HDC hdc = dc->GetSafeHdc();
    const BOOL isLong = IsLongAppointment(*appointment);
    const DWORD border = segment->GetBorder();
    const int m = Minutes();
    CRect rect = segment->GetRect();
    if (isLong)
        rect.DeflateRect(4 * m_dx, 0);
    const COLORREF fill = appointment->GetBackgroundColor() == plannerAutoColor ? RGB(255, 255, 255)
                                                                               : appointment->GetBackgroundColor();
    FillSolidRect(hdc, rect, fill);
    const COLORREF text = appointment->GetForegroundColor() == plannerAutoColor ? m_textColor
                                                                               : appointment->GetForegroundColor();
    const COLORREF oldText = SetTextColor(hdc, text);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    CRect content = rect;
    if (!isLong) {
        const COleDateTime start = appointment->GetStart(), finish = appointment->GetFinish();
        const CRect strip(rect.left, rect.top, rect.left + 6 * m_dx, rect.bottom);
        FillSolidRect(hdc, strip, RGB(255, 255, 255));
        const COLORREF duration = appointment->GetDurationColor() == plannerAutoColor
                                      ? m_frameColor
                                      : appointment->GetDurationColor();
        if (start == finish) {
            const POINT corners[3] = {{strip.left, strip.top}, {strip.right, strip.top}, {strip.right, strip.top + 6 * m_dx}};
            BrushHandle brush(CreateSolidBrush(duration));
            SelectedObject selectedBrush(hdc, brush), pen(hdc, m_pen);
            Polygon(hdc, corners, 3);
        } else {
            const int first = MinutesOfDay(start) / m;
            const int finishMinutes = IsSameDay(start, finish) ? MinutesOfDay(finish) : 1440;
            const int last = (finishMinutes + m - 1) / m;
            const double k = double(strip.Height()) / std::max(last - first, 1);
            FillSolidRect(hdc,
                          CRect(strip.left, strip.top + RoundToInt(k * (double(MinutesOfDay(start)) / m - first)),
                                strip.right, strip.bottom - RoundToInt(k * (last - double(finishMinutes) / m))),
                          duration);
        }
        {
            PenHandle framePen(CreatePen(PS_SOLID, 0, m_frameColor));
            SelectedObject pen(hdc, framePen);
            Line(hdc, rect.left + 6 * m_dx, rect.top, rect.left + 6 * m_dx, rect.bottom);
        }
        content.left = rect.left + 7 * m_dx;
        const bool offRow = MinutesOfDay(start) % m != 0 || MinutesOfDay(finish) % m != 0;
        if (offRow) {
            CString times = appointment->GetStartTimeText();
            if (start != finish)
                times += "-" + appointment->GetFinishTimeText();
            CRect timeRect(content.left + 4 * m_dx, content.top + m_dy, content.right, content.bottom);
            DrawTextA(hdc, times, times.GetLength(), &timeRect, DT_NOPREFIX);
            const int used = TextWidth(hdc, times) + TextWidth(hdc, " ");
            TEXTMETRICA metrics = {};
            GetTextMetricsA(hdc, &metrics);
            if (content.Width() - used < TextWidth(hdc, appointment->GetDescription()) + 4 * m_dx &&
                content.Height() >= 2 * metrics.tmHeight) {
                content.top += metrics.tmHeight;
                content.left = rect.left + 7 * m_dx;
            } else {
                content.left += used;
            }
        }
    }
    DrawDescription(hdc, appointment->GetDescription(), content, isLong);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);

    PenHandle framePen(CreatePen(PS_SOLID, 0, m_frameColor));
    SelectedObject pen(hdc, framePen);
    const DWORD both = CVaroAppointmentDrawStruct::borderStart | CVaroAppointmentDrawStruct::borderFinish;
    if (isLong && border != both) {
        Line(hdc, rect.left, rect.top, rect.right, rect.top);
        Line(hdc, rect.left, rect.bottom - m_dy, rect.right, rect.bottom - m_dy);
        if (border & CVaroAppointmentDrawStruct::borderStart)
            Line(hdc, rect.left, rect.top, rect.left, rect.bottom);
        if (border & CVaroAppointmentDrawStruct::borderFinish)
            Line(hdc, rect.right - m_dx, rect.top, rect.right - m_dx, rect.bottom);
    } else {
        SelectedObject brush(hdc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom);
    }
}

// The week

void CVaroPlannerPrintWeek::SetDate(const COleDateTime& date)
{
    m_dateStart = GetWeekStart(DayOf(date), 2);
    m_dateEnd = m_dateStart + Days(6) + lastSecondOfDay;
}

void CVaroPlannerPrintWeek::GetCaptionFormats(CStringArray& formats) const
{
    for (const char* format : {"dddd d MMMM", "dddd d MMM", "ddd d MMM", "ddd d"})
        formats.Add(format);
}

CString CVaroPlannerPrintWeek::GetHeaderText() const
{
    const char* format = m_dateStart.GetYear() == m_dateEnd.GetYear() ? "d MMMM" : "d MMMM yyyy";
    return FormatDate(m_dateStart, format) + " -\r" + FormatDate(m_dateEnd, format);
}

void CVaroPlannerPrintWeek::AdjustDayRects()
{
    const CRect& p = m_pageArea;
    const int w = p.Width() / 2, h = p.Height() / 3;
    const int left = p.left, middle = p.left + w;
    m_dayRects.emplace_back(left, p.top, middle, p.top + h);
    m_dayRects.emplace_back(left, p.top + h + m_dy, middle, p.top + 2 * h + m_dy);
    m_dayRects.emplace_back(left, p.top + 2 * (h + m_dy), middle, p.bottom);
    m_dayRects.emplace_back(middle + m_dx, p.top, p.right, p.top + h);
    m_dayRects.emplace_back(middle + m_dx, p.top + h + m_dy, p.right, p.top + 2 * h + m_dy);
    const int slotTop = p.top + 2 * (h + m_dy), split = slotTop + h / 2;
    m_dayRects.emplace_back(middle + m_dx, slotTop, p.right, split);
    m_dayRects.emplace_back(middle + m_dx, split + m_dy, p.right, slotTop + h);
}

void CVaroPlannerPrintWeek::AdjustAppointments()
{
    if (m_appointments.IsEmpty() || static_cast<int>(m_dayRects.size()) != DayCount())
        return;
    ResetAppointmentsPrint();
    for (size_t index = 0; index < m_dayRects.size(); ++index) {
        const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(index)));
        CRect area = m_dayRects[index];
        area.top += m_rowHeight + 2 * m_dy;
        area.DeflateRect(m_dx, 0);
        int row = 0;
        for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
            CVaroAppointment* appointment = m_appointments[i];
            if (!appointment || !IsAppointmentOnDay(*appointment, day))
                continue;
            const int top = area.top + row++ * (m_rowHeight + 2 * m_dy);
            appointment->SetPrintRect(CRect(area.left, top, area.right, top + m_rowHeight), day);
        }
        UpdateVisibility(day, area, TRUE);
    }
}

void CVaroPlannerPrintWeek::DrawBody(CDC* dc)
{
    if (static_cast<int>(m_dayRects.size()) != DayCount())
        return;
    const HDC hdc = dc->GetSafeHdc();
    for (size_t i = 0; i < m_dayRects.size(); ++i) {
        const CRect& day = m_dayRects[i];
        DrawDateCaption(dc, CRect(day.left, day.top, day.right, day.top + m_rowHeight),
                        m_dateStart + Days(static_cast<LONG>(i)), FALSE, TRUE, m_lightBrush);
    }
    SelectedObject pen(hdc, m_pen);
    Line(hdc, m_dayRects[0].right, m_pageArea.top, m_dayRects[0].right, m_pageArea.bottom);
    for (const CRect& day : m_dayRects)
        if (day.top != m_pageArea.top)
            Line(hdc, day.left, day.top - m_dy, day.right, day.top - m_dy);
}

void CVaroPlannerPrintWeek::OnPrint(CDC* dc, CPrintInfo* info)
{
    CVaroPlannerPrint::OnPrint(dc, info);
    const HDC hdc = dc->GetSafeHdc();
    {
        BodyScope scope(hdc, m_regularFont);
        DrawBody(dc);
        DrawAppointments(dc, CRect(), ZeroDate());
    }
    HollowFrame(hdc, m_pen, CRect(m_pageArea.left - m_dx, m_pageArea.top - m_dy, m_pageArea.right + m_dx,
                                  m_pageArea.bottom + m_dy));
}

// The month

COleDateTime CVaroPlannerPrintMonth::WeekStartOf(const COleDateTime& date) const
{
    int firstWeekday = CVaroPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    if (m_compressWeekend && firstWeekday == 1)
        firstWeekday = 2;
    return GetWeekStart(DayOf(date), firstWeekday);
}

void CVaroPlannerPrintMonth::SetDate(const COleDateTime& date)
{
    if (!IsZeroDate(m_dateStart) && DayCount() >= 14)
        return;
    COleDateTime first;
    first.SetDate(date.GetYear(), date.GetMonth(), 1);
    m_dateStart = WeekStartOf(first);
    m_dateEnd = m_dateStart + Days(34) + lastSecondOfDay;
}

void CVaroPlannerPrintMonth::GetCaptionFormats(CStringArray& formats) const
{
    formats.Add("dddd");
    formats.Add("ddd");
}

CString CVaroPlannerPrintMonth::GetHeaderText() const
{
    COleDateTime a = m_dateStart, b = DayOf(m_dateEnd);
    if ((a + Days(7)).GetMonth() != a.GetMonth())
        a += Days(7);
    if ((b - Days(7)).GetMonth() != b.GetMonth())
        b -= Days(7);
    CString text = FormatDate(a, "MMMM yyyy");
    if (a.GetMonth() != b.GetMonth())
        text += " -\r" + FormatDate(b, "MMMM yyyy");
    return text;
}

void CVaroPlannerPrintMonth::AdjustRects(CDC*, const CRect&)
{
    m_captionHeight = m_rowHeight;
    m_pageArea.top += m_captionHeight;
}

void CVaroPlannerPrintMonth::AdjustDayRects()
{
    const CRect& p = m_pageArea;
    const int weeks = DayCount() / 7;
    const int columns = m_compressWeekend ? 6 : 7;
    const int w = RoundToInt(double(p.Width()) / columns) - m_dx;
    const int h = RoundToInt(double(p.Height()) / weeks) - m_dy;
    for (int week = 0; week < weeks; ++week) {
        const int top = p.top + week * (h + m_dy);
        const int bottom = week == weeks - 1 ? p.bottom : top + h;
        int column = 0;
        for (int d = 0; d < 7; ++d) {
            const int weekday = (m_dateStart + Days(week * 7 + d)).GetDayOfWeek();
            const int left = p.left + column * (w + m_dx);
            const int right = column == columns - 1 ? p.right : left + w;
            if (m_compressWeekend && weekday == 7) {
                m_dayRects.emplace_back(left, top, right, top + h / 2);
            } else if (m_compressWeekend && weekday == 1) {
                m_dayRects.emplace_back(left, top + h / 2 + m_dy, right, bottom);
                ++column;
            } else {
                m_dayRects.emplace_back(left, top, right, bottom);
                ++column;
            }
        }
    }
}

void CVaroPlannerPrintMonth::AdjustAppointments()
{
    if (m_appointments.IsEmpty() || static_cast<int>(m_dayRects.size()) != DayCount())
        return;
    ResetAppointmentsPrint();
    const int step = m_rowHeight + 2 * m_dy;
    for (size_t index = 0; index < m_dayRects.size(); ++index) {
        const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(index)));
        const CRect& cell = m_dayRects[index];
        CRect area = cell;
        area.top += m_rowHeight + 2 * m_dy;
        area.DeflateRect(m_dx, 0);
        const bool continuesRow = index > 0 && cell.top == m_dayRects[index - 1].top;
        std::set<int> used;
        for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
            CVaroAppointment* appointment = m_appointments[i];
            if (!appointment || !IsAppointmentOnDay(*appointment, day))
                continue;
            int row = 0;
            while (used.count(row))
                ++row;
            CRect bar;
            if (IsLongAppointment(*appointment) && continuesRow && !appointment->GetDSPrint().IsEmpty())
                bar = appointment->GetPrintRect(day - Days(1));
            const CRect rect = MonthCellPiece(area, row, step, m_rowHeight, bar);
            appointment->SetPrintRect(rect, day);
            used.insert((rect.top - area.top) / step);
        }
        UpdateVisibility(day, area, TRUE);
    }
}

void CVaroPlannerPrintMonth::DrawBody(CDC* dc)
{
    const HDC hdc = dc->GetSafeHdc();
    if (static_cast<int>(m_dayRects.size()) != DayCount())
        return;
    {
        PenHandle gridPen(CreatePen(PS_SOLID, 0, uiGlobals.colorButtonText));
        SelectedObject pen(hdc, gridPen);
        for (int d = 1; d < 7; ++d)
            if (m_dayRects[d].left != m_dayRects[d - 1].left)
                Line(hdc, m_dayRects[d].left - m_dx, m_pageArea.top, m_dayRects[d].left - m_dx, m_pageArea.bottom);
        for (int week = 0; week < DayCount() / 7; ++week) {
            const CRect& last = m_dayRects[week * 7 + 6];
            Line(hdc, m_pageArea.left, last.bottom, m_pageArea.right, last.bottom);
            for (int d = 0; d < 7 && m_compressWeekend; ++d)
                if ((m_dateStart + Days(week * 7 + d)).GetDayOfWeek() == 7)
                    Line(hdc, m_dayRects[week * 7 + d].left, m_dayRects[week * 7 + d].bottom,
                         m_dayRects[week * 7 + d].right, m_dayRects[week * 7 + d].bottom);
        }
    }
    SelectedObject font(hdc, m_regularFont);
    for (size_t i = 0; i < m_dayRects.size(); ++i) {
        const CRect& cell = m_dayRects[i];
        if (cell.Height() + 2 * m_dy < m_rowHeight)
            continue;
        const COleDateTime day = DayOf(m_dateStart + Days(static_cast<LONG>(i)));
        CString text = FormatDate(day, "d");
        const bool newYear = day.GetDay() == 1 && day.GetMonth() == 1;
        if (i == 0 || day.GetDay() == 1) {
            text = FormatDate(day, "d MMMM") + (newYear ? FormatDate(day, " yyyy") : CString());
            if (TextWidth(hdc, text) > cell.Width() - 4 * m_dx)
                text = FormatDate(day, "d MMM") + (newYear ? FormatDate(day, " yy") : CString());
        }
        DrawCaption(dc, CRect(cell.left, cell.top, cell.right, cell.top + m_rowHeight + m_dy), text, FALSE, TRUE,
                    day.GetMonth() == m_date.GetMonth() ? static_cast<HBRUSH>(m_lightBrush)
                                                        : static_cast<HBRUSH>(m_darkBrush));
    }
}

void CVaroPlannerPrintMonth::DrawWeekdayCaptions(CDC* dc, const CRect& rect)
{
    if (m_dayRects.empty())
        return;
    FillCaptionBackground(dc, rect, m_dayRects[0].Width());
    COleDateTime day = WeekStartOf(m_date);
    const int width = m_dayRects[0].Width();
    int left = rect.left;
    for (int column = 0; column < (m_compressWeekend ? 6 : 7); ++column) {
        const CString text = NextWeekdayCaption(day, m_compressWeekend, m_captionFormat);
        DrawCaption(dc, CRect(left, rect.top, left + width, rect.bottom), text, TRUE, TRUE, m_lightBrush);
        left += width + m_dx;
    }
}

void CVaroPlannerPrintMonth::OnPrint(CDC* dc, CPrintInfo* info)
{
    CVaroPlannerPrint::OnPrint(dc, info);
    const HDC hdc = dc->GetSafeHdc();
    {
        BodyScope scope(hdc, m_regularFont);
        DrawBody(dc);
        if (m_captionHeight != 0)
            DrawWeekdayCaptions(dc, CRect(m_pageArea.left, m_pageArea.top - m_captionHeight, m_pageArea.right,
                                          m_pageArea.top));
        DrawAppointments(dc, CRect(), ZeroDate());
    }
    HollowFrame(hdc, m_pen, CRect(m_pageArea.left - m_dx, m_pageArea.top - m_captionHeight - m_dy,
                                  m_pageArea.right + m_dx, m_pageArea.bottom + m_dy));
}

// A day beside its week

CVaroPlannerPrintDual::CVaroPlannerPrintDual()
    : m_day(static_cast<CVaroPlannerPrintDay*>(RUNTIME_CLASS(CVaroPlannerPrintDay)->CreateObject())),
      m_week(static_cast<CVaroPlannerPrintWeek*>(RUNTIME_CLASS(CVaroPlannerPrintWeek)->CreateObject()))
{
}

void CVaroPlannerPrintDual::SetDrawHeader(BOOL draw)
{
    CVaroPlannerPrint::SetDrawHeader(draw);
    m_day->SetDrawHeader(draw);
    m_week->SetDrawHeader(draw);
}

void CVaroPlannerPrintDual::OnBeginPrinting(CDC* dc, CPrintInfo* info, CVaroPlannerManagerCtrl* planner)
{
    if (!planner || !planner->GetSafeHwnd())
        return;
    CVaroPlannerPrint::OnBeginPrinting(dc, info, planner);
    for (CVaroPlannerPrint* half : {static_cast<CVaroPlannerPrint*>(m_day.get()),
                                    static_cast<CVaroPlannerPrint*>(m_week.get())}) {
        half->SetDrawFooter(FALSE);
        half->OnBeginPrinting(dc, info, planner);
    }
}

void CVaroPlannerPrintDual::OnPrint(CDC* dc, CPrintInfo* info)
{
    const CRect remembered = info->m_rectDraw;
    CVaroPlannerPrint::OnPrint(dc, info);
    const CRect page = m_pageArea;
    info->m_rectDraw.SetRect(page.left, page.top, page.left + page.Width() / 2 - 3 * m_dx, page.bottom);
    m_day->AdjustAppointments();
    m_day->OnPrint(dc, info);
    info->m_rectDraw.SetRect(info->m_rectDraw.right + 6 * m_dx, page.top, page.right, page.bottom);
    m_week->AdjustAppointments();
    m_week->OnPrint(dc, info);
    info->m_rectDraw = remembered;
}
