// Painting one piece of an appointment in the week and month views: fill,
// outline, times as text or clock faces, images and the description. The
// piece records where its text went (tool tip and in-place edit) and
// whether the text had to be cut.
#include "planner/PlannerViewDrawing.h"

#include <algorithm>

#include "classlib/gdi/DC.h"
#include "classlib/gdi/GdiHandle.h"
#include "planner/Appointment.h"
#include "planner/PlannerClockIcons.h"
#include "planner/PlannerDates.h"
#include "planner/PlannerManagerCtrl.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

using namespace planner;

namespace {

CRect DeviceRect(HDC dc, CRect rect)
{
    LPtoDP(dc, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

namespace planner {

BOOL Is24HourFormat()
{
    char answer[80] = {};
    if (!GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ITIME, answer, sizeof answer))
        return TRUE;
    return answer[0] == '1';
}

AppointmentColors AppointmentColorsOf(CVaroPlannerView* view, const CVaroAppointment& appointment, DWORD flags)
{
    AppointmentColors colors;
    colors.fill = colors.second = appointment.GetBackgroundColor();
    colors.border = colors.selectionBorder = uiGlobals.colorWindowFrame;
    colors.text = appointment.GetForegroundColor();
    GetVisualManager()->GetPlannerAppointmentColors(view, appointment.IsSelected(), !appointment.IsLong(), flags,
                                                    colors.fill, colors.second, colors.border, colors.selectionBorder,
                                                    colors.text);
    return colors;
}

int TextWidth(HDC dc, const CString& text)
{
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text, text.GetLength(), &extent);
    return extent.cx;
}

int DrawImagesAndText(CDC* dc, const CVaroAppointment& appointment, CRect area, BOOL centre, BOOL& cut)
{
    const HDC hdc = dc->GetSafeHdc();
    std::vector<int> images;
    if (appointment.IsRecurrenceClone())
        images.push_back(appointment.IsException() ? 1 : 0);
    const CVaroImageList& own = appointment.GetImages();
    for (POSITION pos = own.GetHeadPosition(); pos;)
        images.push_back(own.GetNext(pos));
    const int imageWidth = CVaroPlannerManagerCtrl::GetPlannerImageSize().cx;
    const CString text = appointment.GetDescription();
    const int wanted = static_cast<int>(images.size()) * imageWidth + 4 + TextWidth(hdc, text);
    if (centre && wanted < area.Width())
        area.left += (area.Width() - wanted) / 2;
    const int textStart = area.left;
    for (size_t i = 0; i < images.size() && imageWidth > 0; ++i) {
        // The series mark needs half an image of room to spare.
        const int needed = i == 0 && appointment.IsRecurrenceClone() ? imageWidth * 3 / 2 : imageWidth;
        if (area.Width() < needed) {
            cut = TRUE;
            break;
        }
        const int top = area.top + (area.Height() - CVaroPlannerManagerCtrl::GetPlannerImageSize().cy) / 2;
        CVaroPlannerManagerCtrl::DrawPlannerImage(dc, CPoint(area.left, top), images[i]);
        area.left += imageWidth;
    }
    CRect textRect(area.left + 4, area.top, area.right - 1, area.bottom);
    if (TextWidth(hdc, text) > textRect.Width())
        cut = TRUE;
    DrawTextA(hdc, text, text.GetLength(), &textRect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    return textStart;
}

void FillAppointment(CDC* dc, const CRect& rect, const AppointmentColors& colors, DWORD flags, BOOL fillDefault)
{
    if (flags & drawGradient) {
        CVaroDrawManager(dc->GetSafeHdc()).FillGradient(rect, colors.fill, colors.second, TRUE);
    } else if (fillDefault) {
        FillSolidRect(dc->GetSafeHdc(), rect, colors.fill);
    }
}

} // namespace planner

void CVaroPlannerView::DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStructEx* piece)
{
    if (!dc || !dc->GetSafeHdc() || !appointment || !piece || !planner)
        return;
    const HDC hdc = dc->GetSafeHdc();
    const DWORD flags = planner->GetDrawFlags();
    const BOOL isLong = appointment->IsLong();
    const BOOL selected = appointment->IsSelected();
    const DWORD border = piece->GetBorder();
    const BOOL holdsStart = (border & CVaroAppointmentDrawStruct::borderStart) != 0;
    const BOOL holdsFinish = (border & CVaroAppointmentDrawStruct::borderFinish) != 0;
    const AppointmentColors colors = AppointmentColorsOf(this, *appointment, flags);

    // A short appointment that crosses midnight shows the day's part of it.
    COleDateTime start = appointment->GetStart(), finish = appointment->GetFinish();
    CString startText = appointment->GetStartTimeText(), finishText = appointment->GetFinishTimeText();
    if (!isLong && !IsSameDay(start, finish)) {
        if (holdsStart && !holdsFinish) {
            finish = DayOf(finish);
            CVaroAppointment::FormatTime(finishText, finish, TIME_NOSECONDS, FALSE);
        } else if (holdsFinish && !holdsStart) {
            start = DayOf(finish);
            CVaroAppointment::FormatTime(startText, start, TIME_NOSECONDS, FALSE);
        }
    }

    CRect rect = piece->GetRect();
    const int inset = isLong ? 3 : (selected && (flags & drawSelectionFrame)) ? 3 : (flags & drawSelectionFrame) ? 3 : 5;
    if (!isLong || holdsStart)
        rect.left += inset;
    if (!isLong || holdsFinish)
        rect.right -= inset;

    const int saved = SaveDC(hdc);
    if (flags & drawRounded) {
        // Clip regions are in device units: a DC drawn at an offset (a
        // container painting the control) keeps the corners where they are.
        const CRect device = DeviceRect(hdc, rect);
        RegionHandle region(CreateRoundRectRgn(device.left, device.top, device.right + 1, device.bottom + 1, 5, 5));
        if (isLong && !holdsStart) {
            RegionHandle strip(CreateRectRgn(device.left, device.top, device.left + 4, device.bottom));
            CombineRgn(region, region, strip, RGN_OR);
        }
        if (isLong && !holdsFinish) {
            RegionHandle strip(CreateRectRgn(device.right - 4, device.top, device.right, device.bottom));
            CombineRgn(region, region, strip, RGN_OR);
        }
        ExtSelectClipRgn(hdc, region, RGN_AND);
    }

    // Fill
    if (!isLong && selected && !(flags & drawSelectionFrame)) {
        FillSolidRect(hdc, rect, colors.fill);
        rect.DeflateRect((flags & drawRounded) ? 3 : 5, 0);
    } else {
        FillAppointment(dc, rect, colors, flags, isLong || appointment->GetBackgroundColor() != plannerAutoColor);
    }

    // Outline
    const COLORREF frame = colors.selectionBorder;
    if (isLong) {
        const bool complete = holdsStart && holdsFinish;
        if (complete || (flags & drawRounded)) {
            FrameWithColor(hdc, rect, frame);
        } else {
            FillSolidRect(hdc, rect.left, rect.top, rect.Width(), 1, frame);
            FillSolidRect(hdc, rect.left, rect.bottom - 1, rect.Width(), 1, frame);
            if (holdsStart)
                FillSolidRect(hdc, rect.left, rect.top, 1, rect.Height(), frame);
            if (holdsFinish)
                FillSolidRect(hdc, rect.right - 1, rect.top, 1, rect.Height(), frame);
        }
        if (selected)
            FrameWithColor(hdc, Inflated(rect, -1, -1), frame);
    } else if (selected && (flags & drawSelectionFrame)) {
        FrameWithColor(hdc, rect, frame);
        FrameWithColor(hdc, Inflated(rect, -1, -1), frame);
    }

    const COLORREF oldText = SetTextColor(hdc, colors.text);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    CRect area = Inflated(rect, -1, 0);
    CVaroPlannerClockIcons* clocks = planner->GetClockIcons();
    const CSize clock = clocks ? clocks->GetIconSize() : CSize();
    BOOL cut = FALSE;
    if ((IsShowTimeAsClock() || isLong) && clock.cx > 0) {
        const int top = area.top + (area.Height() - clock.cy) / 2;
        if (isLong) {
            if (holdsStart && start != DayOf(start)) {
                clocks->DrawIcon(dc, CPoint(area.left + 1, top), start);
                area.left += clock.cx + 3;
            }
            if (holdsFinish && finish != DayOf(finish)) {
                clocks->DrawIcon(dc, CPoint(area.right - clock.cx, top), finish);
                area.right -= clock.cx + 3;
            }
        } else if (area.Width() >= 3 * clock.cx) {
            clocks->DrawIcon(dc, CPoint(area.left + 1, top), start);
            area.left += clock.cx + 3;
            if (IsShowEndTime() && area.Width() >= 4 * clock.cx) {
                clocks->DrawIcon(dc, CPoint(area.left, top), finish);
                area.left += clock.cx + 3;
            }
        }
    } else if (!isLong) {
        const CString sample = Is24HourFormat() ? "23:59" : "23:59PM";
        const int column = TextWidth(hdc, sample);
        if (area.Width() >= 2 * column) {
            CRect startRect(area.left, area.top, area.left + column, area.bottom);
            DrawTextA(hdc, startText, startText.GetLength(), &startRect, DT_NOPREFIX | DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
            area.left += column + 2;
            if (IsShowEndTime() && area.Width() >= 3 * column && start != finish) {
                CRect finishRect(area.left, area.top, area.left + column, area.bottom);
                DrawTextA(hdc, finishText, finishText.GetLength(), &finishRect,
                          DT_NOPREFIX | DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
                area.left += column + 2;
            }
        }
    }
    const int textLeft = DrawImagesAndText(dc, *appointment, area, isLong, cut);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
    RestoreDC(hdc, saved);

    CRect textArea(textLeft, rect.top, rect.right, rect.bottom);
    textArea.DeflateRect(1, 1);
    piece->SetToolTipRect(textArea);
    CRect editArea = textArea;
    if (isLong)
        editArea = Inflated(rect, -1, -1);
    piece->SetEditRect(editArea);
    piece->SetToolTipNeeded(cut);
}
