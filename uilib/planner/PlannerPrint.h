#pragma once
// Printing what the planner shows as one page: the page frame (header band
// with a caption, footer band with the print time and page number), the
// printer-unit scale, the fonts, and appointments printed as bars. The
// layouts derive from it: day, week, month, and a day beside its week.
#include <windows.h>

#include <vector>

#include "classlib/core/Collections.h"
#include "classlib/core/Geometry.h"
#include "classlib/core/OleDateTime.h"
#include "classlib/core/String.h"
#include "classlib/gdi/GdiHandle.h"
#include "planner/Recurrence.h"

class CDC;
class CPrintInfo;
class CVaroAppointment;
class CVaroAppointmentDrawStruct;
class CVaroPlannerManagerCtrl;

class CVaroPlannerPrint : public CObject
{
    DECLARE_DYNCREATE(CVaroPlannerPrint)
public:
    CVaroPlannerPrint();
    ~CVaroPlannerPrint() override;

    virtual void SetCompressWeekend(BOOL) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual BOOL OnPreparePrinting(CPrintInfo* info, CVaroPlannerManagerCtrl* planner);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info, CVaroPlannerManagerCtrl* planner);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void SetDrawHeader(BOOL draw) { m_drawHeader = draw; }
    virtual void SetDrawFooter(BOOL draw) { m_drawFooter = draw; }
    // The layouts pick their printed range around the date.
    virtual void SetDate(const COleDateTime&) {}
    virtual void GetCaptionFormats(CStringArray&) const {}
    virtual CString GetHeaderText() const { return CString(); }
    virtual void CalcLayout(CDC* dc, CPrintInfo* info);
    virtual void AdjustRects(CDC*, const CRect&) {}
    virtual void AdjustDayRects() {}
    virtual void AdjustAppointments() {}
    virtual void CalcHeaderRect(CDC* dc);
    virtual void CalcFooterRect(CDC* dc);
    virtual void AdjustCaptionFormat(CDC* dc);
    virtual void UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict);
    virtual void DrawHeader(CDC* dc);
    virtual void DrawFooter(CDC* dc);
    virtual void DrawBody(CDC*) {}
    virtual DWORD DrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date);
    virtual void FillCaptionBackground(CDC* dc, const CRect& rect, int columnWidth);
    virtual void DrawDateCaption(CDC* dc, const CRect& rect, const COleDateTime& date, BOOL centred, BOOL underline,
                                 HBRUSH brush);
    virtual void DrawCaption(CDC* dc, const CRect& rect, const CString& text, BOOL centred, BOOL underline,
                             HBRUSH brush);
    // Prints one segment of an appointment as a bar.
    virtual void DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStruct* segment);

    // What the tests and the layouts read.
    const CRect& GetPageArea() const { return m_pageArea; }
    const CRect& GetHeaderBand() const { return m_headerBand; }
    const CRect& GetFooterBand() const { return m_footerBand; }
    const std::vector<CRect>& GetDayRects() const { return m_dayRects; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetDx() const { return m_dx; }
    int GetDy() const { return m_dy; }
    const COleDateTime& GetDateStart() const { return m_dateStart; }
    const COleDateTime& GetDateEnd() const { return m_dateEnd; }
    const CString& GetCaptionFormat() const { return m_captionFormat; }
    const CVaroAppointmentArray& GetPrintedAppointments() const { return m_appointments; }

protected:
    int DayCount() const;
    // Every printed appointment's print segments and visibility cleared.
    void ResetAppointmentsPrint();
    HFONT GetRegularFont() const { return m_regularFont; }
    HPEN GetPen() const { return m_pen; }
    // An appointment's description in the rest of its bar, centred in a long
    // one's bar where it fits.
    void DrawDescription(HDC hdc, const CString& description, const CRect& area, BOOL isLong) const;
    // Fills and outlines the header band; answers where its text goes.
    CRect FillHeaderBand(HDC hdc) const;

    CVaroAppointmentArray m_appointments;
    CRect m_pageArea;
    int m_rowHeight = 0;
    COleDateTime m_date;
    COleDateTime m_dateStart;
    COleDateTime m_dateEnd;
    std::vector<CRect> m_dayRects;
    BrushHandle m_lightBrush;
    BrushHandle m_darkBrush;
    PenHandle m_pen;
    COLORREF m_frameColor = 0;
    COLORREF m_textColor = 0;
    int m_dx = 1;
    int m_dy = 1;
    CRect m_headerBand;
    CRect m_footerBand;
    BOOL m_drawHeader = TRUE;
    BOOL m_drawFooter = TRUE;
    FontHandle m_regularFont;
    FontHandle m_headerFont;
    FontHandle m_footerFont;
    COleDateTime m_printTime;
    int m_currentPage = 0;
    CString m_captionFormat;
    BOOL m_firstPagePending = TRUE;
    CVaroPlannerManagerCtrl* m_planner = nullptr;
};
