// The bitmap look: planner colours and fills, in a fixed blue palette or,
// when the style asks for it, a fixed grey one.
#include "planner/PlannerViews.h"
#include "theme/GlobalData.h"
#include "theme/LookPainting.h"
#include "theme/VisualManager2007.h"

namespace {

struct PlannerPalette
{
    COLORREF secondBackground, nonWorkingBackground, background;
    COLORREF caption[4];
    COLORREF fill, nonWorkDay, nonWorkOther, hourLine, separator;
};

constexpr PlannerPalette blue = {RGB(165, 191, 225), RGB(230, 237, 247), RGB(213, 225, 241),
                                 {RGB(214, 226, 241), RGB(228, 236, 246), RGB(208, 222, 239), RGB(194, 212, 235)},
                                 RGB(230, 237, 247), RGB(230, 237, 247), RGB(165, 191, 225), RGB(41, 76, 122),
                                 RGB(93, 140, 201)};
constexpr PlannerPalette grey = {RGB(199, 203, 209), RGB(232, 234, 236), RGB(221, 224, 227),
                                 {RGB(211, 214, 218), RGB(220, 223, 226), RGB(203, 206, 212), RGB(180, 186, 193)},
                                 RGB(232, 234, 236), RGB(232, 234, 236), RGB(199, 203, 209), RGB(76, 83, 92),
                                 RGB(145, 153, 164)};

bool IsDayView(CVaroPlannerView* view)
{
    return view && view->IsKindOf(RUNTIME_CLASS(CVaroPlannerViewDay));
}

bool IsMonthView(CVaroPlannerView* view)
{
    return view && view->IsKindOf(RUNTIME_CLASS(CVaroPlannerViewMonth));
}

void FillWith(HDC dc, const RECT& rect, COLORREF color)
{
    BrushHandle brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush);
}

} // namespace

COLORREF CVaroVisualManager2007::GetPlannerViewBackgroundColor(CVaroPlannerView* view, BOOL nonWorking, BOOL second)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetPlannerViewBackgroundColor(view, nonWorking, second);
    const PlannerPalette& palette = m_bPlannerBlack ? grey : blue;
    return second ? palette.secondBackground : nonWorking ? palette.nonWorkingBackground : palette.background;
}

COLORREF CVaroVisualManager2007::OnFillPlannerCaption(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today,
                                                      BOOL selected, BOOL noLine)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnFillPlannerCaption(dc, view, rect, today, selected, noLine);
    const bool day = IsDayView(view), month = IsMonthView(view);
    if (month && m_plannerDrawingMode)
        return m_clrPlannerNcText;
    if (day && !today)
        InflateRect(&rect, -1, -1);
    if (month && !today)
        rect.bottom -= 1;
    CVaroDrawManager draw(dc);
    COLORREF border = none;
    if (today) {
        const int middle = rect.top + RectHeight(rect) / 2;
        draw.FillTwoPartGradient({rect.left, rect.top, rect.right, middle}, m_clrPlannerTodayCaption1Start,
                                 m_clrPlannerTodayCaption1Finish, m_clrPlannerTodayCaption1Finish,
                                 m_clrPlannerTodayCaption1Start, FALSE, 50);
        draw.FillTwoPartGradient({rect.left, middle, rect.right, rect.bottom}, m_clrPlannerTodayCaption2Start,
                                 m_clrPlannerTodayCaption2Finish, m_clrPlannerTodayCaption2Finish,
                                 m_clrPlannerTodayCaption2Start, FALSE, 50);
        border = m_clrPlannerTodayBorder;
    } else {
        const COLORREF* stops = (m_bPlannerBlack ? grey : blue).caption;
        draw.FillTwoPartGradient(rect, stops[0], stops[1], stops[2], stops[3], TRUE, 50);
        if (!day)
            border = GetPlannerBaseColor(view);
    }
    if (border != none) {
        if (!day)
            InflateRect(&rect, 1, 0);
        Draw3dRect(dc, rect, border, border);
    }
    return RGB(0, 0, 0);
}

void CVaroVisualManager2007::OnDrawPlannerCaptionText(HDC dc, CVaroPlannerView* view, RECT rect,
                                                      const std::string& text, COLORREF textColor, int alignment,
                                                      BOOL highlight)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnDrawPlannerCaptionText(dc, view, rect, text, textColor, alignment, highlight);
        return;
    }
    InflateRect(&rect, -2, 0);
    const COLORREF old = SetTextColor(dc, textColor);
    DrawTextA(dc, text.c_str(), int(text.size()), &rect, UINT(alignment) | DT_SINGLELINE | DT_VCENTER);
    SetTextColor(dc, old);
}

void CVaroVisualManager2007::OnFillPlannerBackground(HDC dc, CVaroPlannerView* view, RECT rect, BOOL working)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillPlannerBackground(dc, view, rect, working);
        return;
    }
    if (m_plannerContext[1])
        FillWith(dc, rect, (m_bPlannerBlack ? grey : blue).fill);
    else
        CVaroVisualManager2003::OnFillPlannerBackground(dc, view, rect, working);
    if (m_plannerContext[0] && !IsDayView(view)) {
        Draw3dRect(dc, {rect.left, rect.top, rect.right - 1, rect.bottom}, m_clrPlannerTodayBorder,
                   m_clrPlannerTodayBorder);
        Draw3dRect(dc, {rect.left - 1, rect.top, rect.right, rect.bottom + 1}, m_clrPlannerTodayBorder,
                   m_clrPlannerTodayBorder);
    }
}

COLORREF CVaroVisualManager2007::OnFillPlannerTimeBar(HDC dc, CVaroPlannerView* view, RECT rect, COLORREF& lineColor)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::OnFillPlannerTimeBar(dc, view, rect, lineColor);
    FillWith(dc, rect, m_clrPlannerNcArea);
    lineColor = m_clrPlannerNcLine;
    return m_clrPlannerNcText;
}

COLORREF CVaroVisualManager2007::GetPlannerDropIndicatorColor() const
{
    return CanDrawImage() ? RGB(7, 0, 0) : CVaroVisualManager2003::GetPlannerDropIndicatorColor();
}

void CVaroVisualManager2007::OnFillPlannerHeader(HDC dc, CVaroPlannerView* view, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillPlannerHeader(dc, view, rect);
        return;
    }
    FillWith(dc, rect, IsMonthView(view) ? m_clrPlannerNcArea : GetPlannerBaseColor(view));
}

void CVaroVisualManager2007::OnDrawPlannerHeaderBorder(HDC dc, CVaroPlannerView* view, RECT rect)
{
    if (!CanDrawImage())
        CVaroVisualManager2003::OnDrawPlannerHeaderBorder(dc, view, rect);
}

void CVaroVisualManager2007::OnFillPlannerWorkingHours(HDC dc, CVaroPlannerView* view, RECT rect)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillPlannerWorkingHours(dc, view, rect);
        return;
    }
    FillWith(dc, rect, GetPlannerViewBackgroundColor(view, FALSE, TRUE));
}

void CVaroVisualManager2007::OnFillPlannerDayColumn(HDC dc, CVaroPlannerView* view, RECT rect, BOOL today, int value)
{
    if (!CanDrawImage()) {
        CVaroVisualManager2003::OnFillPlannerDayColumn(dc, view, rect, today, value);
        return;
    }
    const RECT given = rect;
    rect.left += 1;
    if (value)
        FillWith(dc, rect, GetPlannerHourLineColor(view));
    if (today) {
        Draw3dRect(dc, {given.left + 1, given.top - 1, given.right - 1, given.bottom}, m_clrPlannerTodayBorder,
                   m_clrPlannerTodayBorder);
        Draw3dRect(dc, {given.left, given.top - 1, given.right, given.bottom + 1}, m_clrPlannerTodayBorder,
                   m_clrPlannerTodayBorder);
    }
}

DWORD CVaroVisualManager2007::GetPlannerDrawFlags() const
{
    return CanDrawImage() ? 7 : 0;
}

COLORREF CVaroVisualManager2007::GetPlannerHourLineColor(CVaroPlannerView* view)
{
    return CanDrawImage() ? (m_bPlannerBlack ? grey : blue).hourLine
                          : CVaroVisualManager2003::GetPlannerHourLineColor(view);
}

COLORREF CVaroVisualManager2007::GetPlannerSeparatorColor(CVaroPlannerView* view)
{
    return CanDrawImage() ? (m_bPlannerBlack ? grey : blue).separator
                          : CVaroVisualManager2003::GetPlannerSeparatorColor(view);
}

void CVaroVisualManager2007::SetPlannerContext(int first, int second)
{
    m_plannerContext[0] = first;
    m_plannerContext[1] = second;
}

COLORREF CVaroVisualManager2007::GetPlannerBaseColor(CVaroPlannerView* view)
{
    return CanDrawImage() ? m_clrPlannerWork : CVaroVisualManager2003::GetPlannerBaseColor(view);
}

COLORREF CVaroVisualManager2007::GetPlannerWorkColor(CVaroPlannerView* view)
{
    return CanDrawImage() ? RGB(255, 255, 255) : CVaroVisualManager2003::GetPlannerWorkColor(view);
}

COLORREF CVaroVisualManager2007::GetPlannerNonWorkColor(CVaroPlannerView* view)
{
    if (!CanDrawImage())
        return CVaroVisualManager2003::GetPlannerNonWorkColor(view);
    const PlannerPalette& palette = m_bPlannerBlack ? grey : blue;
    return IsDayView(view) ? palette.nonWorkDay : palette.nonWorkOther;
}
