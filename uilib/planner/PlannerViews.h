#pragma once
// Planner views and the planner control as the looks see them.
#include <windows.h>

#include "classlib/core/Object.h"

// The planner's "automatic" colour marker.
constexpr COLORREF plannerAutoColor = 0xFF000000;

class CVaroPlannerManagerCtrl : public CObject
{
    DECLARE_DYNAMIC(CVaroPlannerManagerCtrl)
public:
    COLORREF color = plannerAutoColor;
    // Above 1 for the multi-day views.
    int type = 0;
};

class CDC;
class CVaroAppointment;
class CVaroAppointmentDrawStruct;
class CVaroAppointmentDrawStructEx;

class CVaroPlannerView : public CObject
{
    DECLARE_DYNAMIC(CVaroPlannerView)
public:
    // Draws one piece of an appointment; the view records in the piece where
    // the in-place edit and the tool tip go.
    virtual void DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStructEx* piece);

    CVaroPlannerManagerCtrl* planner = nullptr;
};

// What prints the planner's appointments.
class CVaroPlannerPrint : public CObject
{
    DECLARE_DYNAMIC(CVaroPlannerPrint)
public:
    virtual void DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStruct* piece);
};

class CVaroPlannerViewDay : public CVaroPlannerView
{
    DECLARE_DYNAMIC(CVaroPlannerViewDay)
};

class CVaroPlannerViewWorkWeek : public CVaroPlannerViewDay
{
    DECLARE_DYNAMIC(CVaroPlannerViewWorkWeek)
};

class CVaroPlannerViewWeek : public CVaroPlannerView
{
    DECLARE_DYNAMIC(CVaroPlannerViewWeek)
};

class CVaroPlannerViewMonth : public CVaroPlannerView
{
    DECLARE_DYNAMIC(CVaroPlannerViewMonth)
};

