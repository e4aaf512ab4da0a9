#include "planner/PlannerPrint.h"

#include <algorithm>
#include <cstdio>

#include "classlib/docview/PreviewView.h"
#include "classlib/gdi/DC.h"
#include "planner/Appointment.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"
#include "planner/PlannerView.h"
#include "planner/PlannerViewDrawing.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNCREATE(CVaroPlannerPrint, CObject)

using namespace planner;

namespace {

CString LowerCase(CString text)
{
    CharLowerBuffA(const_cast<LPSTR>(static_cast<LPCSTR>(text)), text.GetLength());
    return text;
}

TEXTMETRICA MetricsWith(HDC dc, HFONT font)
{
    SelectedObject selected(dc, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    return metrics;
}

LOGFONTA LogFontOf(HFONT font)
{
    LOGFONTA logFont = {};
    GetObjectA(font, sizeof logFont, &logFont);
    return logFont;
}

} // namespace

CVaroPlannerPrint::CVaroPlannerPrint()
    : m_date(ZeroDate()), m_dateStart(ZeroDate()), m_dateEnd(ZeroDate()), m_lightBrush(CreateSolidBrush(RGB(228, 228, 228))),
      m_darkBrush(CreateSolidBrush(RGB(192, 192, 192))), m_pen(CreatePen(PS_SOLID, 0, RGB(0, 0, 0))),
      m_printTime(ZeroDate())
{
}

CVaroPlannerPrint::~CVaroPlannerPrint()
{
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
        CVaroAppointment* appointment = m_appointments[i];
        if (appointment && appointment->IsRecurrenceClone())
            delete appointment;
        else if (appointment)
            appointment->ResetPrint();
    }
}

int CVaroPlannerPrint::DayCount() const
{
    return planner::DayCount(m_dateStart, m_dateEnd);
}

void CVaroPlannerPrint::ResetAppointmentsPrint()
{
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i)
        if (m_appointments[i])
            m_appointments[i]->ResetPrint();
}

BOOL CVaroPlannerPrint::OnPreparePrinting(CPrintInfo* info, CVaroPlannerManagerCtrl* planner)
{
    m_planner = planner;
    if (info) {
        // The planner always prints one page.
        info->SetMinPage(1);
        info->SetMaxPage(1);
        info->m_pPD->m_pd.Flags |= PD_NOPAGENUMS | PD_NOSELECTION;
    }
    return TRUE;
}

void CVaroPlannerPrint::OnBeginPrinting(CDC* dc, CPrintInfo* info, CVaroPlannerManagerCtrl* planner)
{
    if (!planner || !planner->GetSafeHwnd() || !info || !dc || !dc->GetSafeHdc())
        return;
    m_planner = planner;
    m_firstPagePending = TRUE;
    m_date = planner->GetDate();
    m_dateStart = planner->GetDateStart();
    m_dateEnd = planner->GetDateEnd();
    SetDate(m_date);
    SetCompressWeekend(planner->IsCompressWeekend());
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i)
        if (m_appointments[i] && m_appointments[i]->IsRecurrenceClone())
            delete m_appointments[i];
    m_appointments.RemoveAll();
    planner->QueryAppointments(m_appointments, m_dateStart, m_dateEnd);

    LOGFONTA logFont = LogFontOf(reinterpret_cast<HFONT>(planner->SendMessage(WM_GETFONT)));
    HDC screen = GetDC(nullptr);
    const int screenX = GetDeviceCaps(screen, LOGPIXELSX), screenY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int printerX = GetDeviceCaps(dc->GetSafeHdc(), LOGPIXELSX);
    const int printerY = GetDeviceCaps(dc->GetSafeHdc(), LOGPIXELSY);
    logFont.lfHeight = MulDiv(logFont.lfHeight, printerY, screenY);
    logFont.lfWidth = MulDiv(logFont.lfWidth, printerX, screenX);
    m_dx = std::max(1, RoundToInt(double(printerX) / screenX));
    m_dy = std::max(1, RoundToInt(double(printerY) / screenY));
    m_regularFont.Reset(CreateFontIndirectA(&logFont));
    m_pageArea.SetRectEmpty();
    m_headerBand.SetRectEmpty();
    m_footerBand.SetRectEmpty();
    m_printTime = COleDateTime::GetCurrentTime();
    m_currentPage = 0;
}

void CVaroPlannerPrint::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    if (m_firstPagePending) {
        CalcLayout(dc, info);
        m_firstPagePending = FALSE;
    }
    m_currentPage = static_cast<int>(info->m_nCurPage);
    DrawHeader(dc);
    DrawFooter(dc);
}

void CVaroPlannerPrint::CalcLayout(CDC* dc, CPrintInfo* info)
{
    const HDC hdc = dc->GetSafeHdc();
    m_pageArea = info->m_rectDraw;
    if (m_drawHeader) {
        CalcHeaderRect(dc);
        if (!m_headerBand.IsRectEmpty())
            m_pageArea.top = m_headerBand.bottom + 6 * m_dy;
    }
    if (m_drawFooter) {
        CalcFooterRect(dc);
        if (!m_footerBand.IsRectEmpty())
            m_pageArea.bottom = m_footerBand.top - 6 * m_dy;
    }
    SelectedObject font(hdc, m_regularFont);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(hdc, &metrics);
    m_rowHeight = metrics.tmHeight + 4 * m_dy;
    m_pageArea.DeflateRect(m_dx, m_dy);
    AdjustRects(dc, m_pageArea);
    m_dayRects.clear();
    AdjustDayRects();
    AdjustCaptionFormat(dc);
    AdjustAppointments();
}

void CVaroPlannerPrint::CalcHeaderRect(CDC* dc)
{
    LOGFONTA logFont = LogFontOf(m_regularFont);
    logFont.lfHeight *= 3;
    logFont.lfWeight = FW_BOLD;
    m_headerFont.Reset(CreateFontIndirectA(&logFont));
    const int t = MetricsWith(dc->GetSafeHdc(), m_headerFont).tmHeight;
    m_headerBand.SetRect(m_pageArea.left, m_pageArea.top, m_pageArea.right, m_pageArea.top + 2 * (t + 2 * m_dy));
}

void CVaroPlannerPrint::CalcFooterRect(CDC* dc)
{
    LOGFONTA logFont = LogFontOf(m_regularFont);
    m_footerFont.Reset(CreateFontIndirectA(&logFont));
    const int t = MetricsWith(dc->GetSafeHdc(), m_footerFont).tmHeight;
    m_footerBand.SetRect(m_pageArea.left, m_pageArea.bottom - t - 4 * m_dy, m_pageArea.right, m_pageArea.bottom);
}

void CVaroPlannerPrint::AdjustCaptionFormat(CDC* dc)
{
    CStringArray formats;
    GetCaptionFormats(formats);
    SelectedObject font(dc->GetSafeHdc(), m_regularFont);
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) {
        m_captionFormat = formats[i];
        bool fits = true;
        for (size_t day = 0; day < m_dayRects.size() && fits; ++day)
            fits = TextWidth(dc->GetSafeHdc(), FormatDate(m_dateStart + Days(static_cast<LONG>(day)), m_captionFormat)) <=
                   m_dayRects[day].Width();
        if (fits)
            return;
    }
}

void CVaroPlannerPrint::UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict)
{
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
        CVaroAppointment* appointment = m_appointments[i];
        if (!appointment || (!IsZeroDate(date) && !IsAppointmentOnDay(*appointment, date)))
            continue;
        appointment->SetVisiblePrint(IsPieceVisible(appointment->GetPrintRect(date), rect, strict), date);
    }
}

void CVaroPlannerPrint::DrawDescription(HDC hdc, const CString& description, const CRect& area, BOOL isLong) const
{
    CRect textRect(area.left + 4 * m_dx, area.top + m_dy, area.right - m_dx, area.bottom);
    UINT format = DT_NOPREFIX;
    if (isLong && TextWidth(hdc, description) < textRect.Width())
        format |= DT_CENTER;
    DrawTextA(hdc, description, description.GetLength(), &textRect, format);
}

CRect CVaroPlannerPrint::FillHeaderBand(HDC hdc) const
{
    SelectedObject brush(hdc, m_lightBrush), pen(hdc, m_pen);
    Rectangle(hdc, m_headerBand.left, m_headerBand.top, m_headerBand.right, m_headerBand.bottom);
    CRect textRect = m_headerBand;
    textRect.DeflateRect(4 * m_dx, m_dy);
    return textRect;
}

void CVaroPlannerPrint::DrawHeader(CDC* dc)
{
    if (m_headerBand.IsRectEmpty())
        return;
    const HDC hdc = dc->GetSafeHdc();
    CRect textRect = FillHeaderBand(hdc);
    const CString text = GetHeaderText();
    if (!text.IsEmpty()) {
        SelectedObject font(hdc, m_headerFont);
        const int mode = SetBkMode(hdc, TRANSPARENT);
        DrawTextA(hdc, text, text.GetLength(), &textRect, 0);
        SetBkMode(hdc, mode);
    }
    Draw3dRect(hdc, m_headerBand, m_frameColor, m_frameColor);
}

void CVaroPlannerPrint::DrawFooter(CDC* dc)
{
    if (m_footerBand.IsRectEmpty())
        return;
    const HDC hdc = dc->GetSafeHdc();
    SelectedObject font(hdc, m_footerFont);
    const int mode = SetBkMode(hdc, TRANSPARENT);
    CRect textRect = m_footerBand;
    textRect.DeflateRect(0, m_dy);
    SYSTEMTIME time = {};
    m_printTime.GetAsSystemTime(time);
    char date[260] = {}, clock[260] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, clock, sizeof clock);
    const CString stamp = CString(date) + " " + clock;
    DrawTextA(hdc, stamp, stamp.GetLength(), &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    char page[32] = {};
    std::snprintf(page, sizeof page, "%d", m_currentPage);
    DrawTextA(hdc, page, -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(hdc, mode);
}

DWORD CVaroPlannerPrint::DrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date)
{
    DWORD hidden = 0;
    for (INT_PTR i = 0; i < m_appointments.GetSize(); ++i) {
        CVaroAppointment* appointment = m_appointments[i];
        if (!appointment)
            continue;
        if (!IsZeroDate(date)) {
            if (!IsAppointmentOnDay(*appointment, date))
                continue;
            if (!appointment->IsVisiblePrint(date)) {
                hidden |= rect.IsRectEmpty() || appointment->GetPrintRect(date).bottom <= rect.top ? 1 : 2;
                continue;
            }
        }
        appointment->SetPrinter(this);
        appointment->OnPrint(dc);
        appointment->SetPrinter(nullptr);
    }
    return hidden;
}

void CVaroPlannerPrint::FillCaptionBackground(CDC* dc, const CRect& rect, int)
{
    FillRect(dc->GetSafeHdc(), &rect, m_lightBrush);
}

void CVaroPlannerPrint::DrawDateCaption(CDC* dc, const CRect& rect, const COleDateTime& date, BOOL centred,
                                        BOOL underline, HBRUSH brush)
{
    DrawCaption(dc, rect, FormatDate(date, m_captionFormat), centred, underline, brush);
}

void CVaroPlannerPrint::DrawCaption(CDC* dc, const CRect& rect, const CString& text, BOOL centred, BOOL underline,
                                    HBRUSH brush)
{
    const HDC hdc = dc->GetSafeHdc();
    if (brush)
        FillRect(hdc, &rect, brush);
    CRect textRect = rect;
    textRect.DeflateRect(2 * m_dx, 0);
    const COLORREF old = SetTextColor(hdc, m_textColor);
    DrawTextA(hdc, text, text.GetLength(), &textRect,
              (centred ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, old);
    if (underline) {
        SelectedObject pen(hdc, m_pen);
        MoveToEx(hdc, rect.left, rect.bottom, nullptr);
        LineTo(hdc, rect.right, rect.bottom);
    }
}

void CVaroPlannerPrint::DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStruct* segment)
{
    if (!dc || !appointment || !segment)
        return;
    const HDC hdc = dc->GetSafeHdc();
    const BOOL isLong = appointment->IsLong();
    const BOOL zero = !isLong && appointment->GetStart() == appointment->GetFinish();
    const DWORD border = segment->GetBorder();
    CString startText = appointment->GetStartTimeText(), finishText = appointment->GetFinishTimeText();
    if (!isLong && !IsSameDay(appointment->GetStart(), appointment->GetFinish())) {
        CString midnight;
        CVaroAppointment::FormatTime(midnight, DayOf(appointment->GetFinish()), TIME_NOSECONDS, FALSE);
        if (border == CVaroAppointmentDrawStruct::borderStart)
            finishText = LowerCase(midnight);
        else if (border == CVaroAppointmentDrawStruct::borderFinish)
            startText = LowerCase(midnight);
    }
    CRect rect = segment->GetRect();
    rect.DeflateRect((isLong ? 3 : 5) * m_dx, 0);
    const COLORREF fill = appointment->GetBackgroundColor();
    if (fill != plannerAutoColor)
        FillSolidRect(hdc, rect, fill);
    else if (isLong)
        FillSolidRect(hdc, rect, RGB(255, 255, 255));
    const COLORREF text = appointment->GetForegroundColor() == plannerAutoColor ? m_textColor
                                                                               : appointment->GetForegroundColor();
    const COLORREF oldText = SetTextColor(hdc, text);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    if (isLong) {
        PenHandle framePen(CreatePen(PS_SOLID, 0, m_frameColor));
        SelectedObject pen(hdc, framePen);
        if (border == (CVaroAppointmentDrawStruct::borderStart | CVaroAppointmentDrawStruct::borderFinish)) {
            SelectedObject brush(hdc, GetStockObject(HOLLOW_BRUSH));
            Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom);
        } else {
            MoveToEx(hdc, rect.left, rect.top, nullptr);
            LineTo(hdc, rect.right, rect.top);
            MoveToEx(hdc, rect.left, rect.bottom - m_dy, nullptr);
            LineTo(hdc, rect.right, rect.bottom - m_dy);
            if (border & CVaroAppointmentDrawStruct::borderStart) {
                MoveToEx(hdc, rect.left, rect.top, nullptr);
                LineTo(hdc, rect.left, rect.bottom);
            }
            if (border & CVaroAppointmentDrawStruct::borderFinish) {
                MoveToEx(hdc, rect.right - m_dx, rect.top, nullptr);
                LineTo(hdc, rect.right - m_dx, rect.bottom);
            }
        }
    } else {
        CString sample;
        CVaroAppointment::FormatTime(sample, COleDateTime(2005, 1, 1, 23, 59, 0), TIME_NOSECONDS, FALSE);
        const int w = TextWidth(hdc, LowerCase(sample)), space = TextWidth(hdc, " ");
        if (rect.Width() >= 2 * w) {
            CRect column(rect.left, rect.top + m_dy, rect.left + w, rect.bottom);
            DrawTextA(hdc, startText, startText.GetLength(), &column, DT_NOPREFIX | DT_RIGHT);
            rect.left += w + space;
            if (rect.Width() >= 3 * w && !zero) {
                column.SetRect(rect.left, rect.top + m_dy, rect.left + w, rect.bottom);
                DrawTextA(hdc, finishText, finishText.GetLength(), &column, DT_NOPREFIX | DT_RIGHT);
                rect.left += w + space;
            }
        }
    }
    DrawDescription(hdc, appointment->GetDescription(), rect, isLong);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
}
