#include "planner/AppointmentDrawStruct.h"

void CVaroAppointmentDrawStruct::Reset()
{
    m_rect.SetRectEmpty();
    m_border = 0;
    m_visible = FALSE;
}

void CVaroAppointmentDrawStructEx::Reset()
{
    CVaroAppointmentDrawStruct::Reset();
    m_toolTipNeeded = FALSE;
    m_editRect.SetRectEmpty();
    m_toolTipRect.SetRectEmpty();
}
