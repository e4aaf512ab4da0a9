#pragma once
// Where one piece of an appointment was drawn or printed: its rectangle,
// whether it holds the appointment's start and finish day (which decides
// where it can be resized) and whether it is visible. The extended record
// of the screen adds where the in-place edit and the tool tip go.
#include "classlib/core/Geometry.h"

class CVaroAppointmentDrawStruct
{
public:
    enum Border : DWORD { borderStart = 1, borderFinish = 2 };

    CVaroAppointmentDrawStruct() = default;
    virtual ~CVaroAppointmentDrawStruct() = default;
    // Empty rectangle, no borders, not visible.
    virtual void Reset();

    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    DWORD GetBorder() const { return m_border; }
    void SetBorder(DWORD border) { m_border = border; }
    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible) { m_visible = visible; }

private:
    CRect m_rect;
    DWORD m_border = 0;
    BOOL m_visible = FALSE;
};

class CVaroAppointmentDrawStructEx : public CVaroAppointmentDrawStruct
{
public:
    void Reset() override;

    BOOL IsToolTipNeeded() const { return m_toolTipNeeded; }
    void SetToolTipNeeded(BOOL needed) { m_toolTipNeeded = needed; }
    const CRect& GetEditRect() const { return m_editRect; }
    void SetEditRect(const CRect& rect) { m_editRect = rect; }
    const CRect& GetToolTipRect() const { return m_toolTipRect; }
    void SetToolTipRect(const CRect& rect) { m_toolTipRect = rect; }

private:
    BOOL m_toolTipNeeded = FALSE;
    CRect m_editRect;
    CRect m_toolTipRect;
};
