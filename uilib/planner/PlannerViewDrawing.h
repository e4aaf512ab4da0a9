#pragma once
// What the planner views share to paint appointments.
#include <windows.h>

#include "classlib/core/Geometry.h"
#include "classlib/core/String.h"

class CDC;
class CVaroAppointment;
class CVaroPlannerView;

namespace planner {

// The control's appointment drawing flags.
enum DrawFlags : DWORD { drawGradient = 1, drawRounded = 2, drawSelectionFrame = 4 };

struct AppointmentColors
{
    COLORREF fill = 0;
    // The gradient's second colour.
    COLORREF second = 0;
    COLORREF border = 0;
    COLORREF selectionBorder = 0;
    COLORREF text = 0;
};

// The user locale's clock: 24 hours, or 12 with AM and PM.
BOOL Is24HourFormat();
AppointmentColors AppointmentColorsOf(CVaroPlannerView* view, const CVaroAppointment& appointment, DWORD flags);
int TextWidth(HDC dc, const CString& text);
// Draws the series mark, the appointment's images and its description into
// the area (centred when asked and they fit); sets cut when something did
// not fit. Answers where the images and text start.
int DrawImagesAndText(CDC* dc, const CVaroAppointment& appointment, CRect area, BOOL centre, BOOL& cut);
// A gradient with the gradient flag, else a plain fill when fillDefault.
void FillAppointment(CDC* dc, const CRect& rect, const AppointmentColors& colors, DWORD flags, BOOL fillDefault);

} // namespace planner
