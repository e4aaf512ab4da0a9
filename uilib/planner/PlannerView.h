#pragma once
// The base of the planner's layouts (day, work week, week, month). A view is
// not a window: the planner control feeds it its messages and asks it to
// lay out, hit-test and paint into the control's client area. The view owns
// the geometry (shown dates, day rectangles), the date selection, the
// mapping between points and dates, scrolling, and where the appointments
// that the control queried are placed; it never owns appointments.
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "classlib/core/Collections.h"
#include "classlib/core/Geometry.h"
#include "classlib/core/OleDateTime.h"
#include "classlib/core/String.h"
#include "classlib/ole/DropEffect.h"
#include "planner/AppointmentPropertyList.h"
#include "planner/Recurrence.h"

class CDC;
class COleDataObject;
class CVaroAppointment;
class CVaroAppointmentBaseStorage;
class CVaroAppointmentDrawStructEx;
class CVaroPlannerManagerCtrl;

// The hit codes shared by the views and the control.
enum PlannerHit : int {
    hitNowhere = 0,
    hitTimeBar = 1,
    hitHeader = 2,
    hitAllDayArea = 3,
    hitClientArea = 4,
    hitDayCaption = 5,
    hitUpIcon = 6,
    hitDownIcon = 7,
    hitAppointment = 8,
    hitAppointmentMove = 9,
    hitAppointmentTop = 10,
    hitAppointmentBottom = 11,
    hitAppointmentLeft = 12,
    hitAppointmentRight = 13
};

namespace planner {

// Minutes per time row of a time-scale code (anything unknown: 60).
int MinutesPerTimeDelta(int timeScale);
// Days between the first and last shown date, both included.
int DayCount(const COleDateTime& first, const COleDateTime& last);
int RoundToInt(double value);
// The start of the week holding the date; firstWeekday 1 Sunday, 2 Monday ...
COleDateTime GetWeekStart(const COleDateTime& date, int firstWeekday);
// The last second of the date's day.
COleDateTime DayEnd(const COleDateTime& date);
// From 00:00 to the day's last second.
inline const COleDateTimeSpan lastSecondOfDay(0, 23, 59, 59);
BOOL IsAppointmentOnDay(const CVaroAppointment& appointment, const COleDateTime& day);
// The time of day in minutes.
int MinutesOfDay(const COleDateTime& date);
// The date format picture applied to the date in the user's locale.
CString FormatDate(const COleDateTime& date, const char* picture);
// Whether an appointment's piece shows in the area: strictly, whole and above
// the area's bottom; else more than one pixel of it.
BOOL IsPieceVisible(const CRect& piece, const CRect& area, BOOL strict);
// A month cell's piece of an appointment: the free row of the cell's list, or
// for a long appointment that continues a bar from the previous cell of its
// week row (bar: that cell's piece, else empty) the bar's row. A list too
// short for the bar's row (the half cell of a compressed weekend) gets an
// empty piece, so that the bar ends whole in the cell before it and this cell
// counts the appointment as hidden.
CRect MonthCellPiece(const CRect& list, int row, int step, int height, const CRect& bar);
// The caption of the month's weekday column that starts at the day ("Sat/Sun"
// where Saturday and Sunday share a column); moves the day to the next column's.
CString NextWeekdayCaption(COleDateTime& day, BOOL compressWeekend, const char* picture);

} // namespace planner

class CVaroPlannerView : public CObject
{
    DECLARE_DYNAMIC(CVaroPlannerView)
public:
    CVaroPlannerView();
    ~CVaroPlannerView() override;

    virtual COleDateTime CalculateFirstDate(const COleDateTime& date) const { return date; }
    virtual BOOL IsDateSelected(const COleDateTime& date) const;
    virtual void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE);
    virtual COleDateTime GetDateFromPoint(const CPoint& point) const;
    virtual CVaroAppointment* GetAppointmentFromPoint(const CPoint& point) const;
    virtual void SetDate(const COleDateTime& date);
    virtual void SetDateInterval(const COleDateTime&, const COleDateTime&) {}
    virtual void SetCompressWeekend(BOOL) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual void SetShowEndTime(BOOL) {}
    virtual BOOL IsShowEndTime() const { return FALSE; }
    virtual void SetShowTimeAsClock(BOOL) {}
    virtual BOOL IsShowTimeAsClock() const { return FALSE; }
    virtual BOOL IsDrawShadow() const { return FALSE; }
    virtual void RequeryAppointments();
    virtual void GetCaptionFormats(CStringArray& formats) const = 0;
    virtual void AdjustLayout(BOOL redraw = TRUE);
    virtual void AdjustRects(CDC* dc, const CRect& clientRect) = 0;
    virtual void AdjustDayRects() = 0;
    virtual void AdjustAppointments() = 0;
    virtual void AdjustCaptionFormat(CDC* dc);
    virtual void AdjustScrollSizes();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    // Whether appointments can be hit in an area that HitTestArea answers.
    virtual BOOL IsAppointmentArea(int area) const { return area == hitClientArea || area == hitNowhere; }
    virtual DROPEFFECT HitTestDrop(DWORD keys, const CPoint& point) const;
    virtual void UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict);
    virtual void ClearUpDownRects();
    virtual void UpdateUpDownRects(BOOL anyHidden);
    virtual void OnPaint(CDC* dc, const CRect& rect) = 0;
    virtual void OnDrawClient(CDC* dc, const CRect& rect) = 0;
    virtual DWORD OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date);
    virtual void OnDrawUpDownIcons(CDC* dc);
    virtual void OnDrawHeader(CDC* dc, const CRect& rect, int columnWidth);
    virtual void OnDrawCaptionText(CDC* dc, const CRect& rect, const CString& text, COLORREF color, int align,
                                   BOOL highlight);
    virtual void OnDrawDateCaption(CDC* dc, const CRect& rect, const COleDateTime& date, COLORREF color, int align,
                                   BOOL highlight);
    // Draws one piece of an appointment; the view records in the piece where
    // the in-place edit and the tool tip go.
    virtual void DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStructEx* piece);
    virtual BOOL OnMouseWheel(int delta);
    virtual BOOL OnMouseMove(UINT keys, const CPoint& point);
    virtual BOOL OnSetCursor();
    virtual void OnVScroll(UINT code, UINT position);
    virtual BOOL OnLButtonDown(UINT keys, const CPoint& point);
    virtual BOOL OnLButtonUp(UINT keys, const CPoint& point);
    virtual BOOL OnRButtonDown(UINT keys, const CPoint& point);
    virtual BOOL OnLButtonDblClk(UINT keys, const CPoint& point);
    virtual BOOL OnKeyDown(UINT key) = 0;
    virtual BOOL OnTimer(UINT_PTR id);
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll);
    virtual CRect GetRect() const { return m_clientRect; }
    virtual DROPEFFECT OnDragScroll(DWORD, const CPoint&) { return DROPEFFECT_NONE; }
    virtual DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keys, const CPoint& point);
    virtual HFONT SetFont(HFONT font);
    virtual void OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous);
    virtual void OnDeactivate();
    virtual BOOL CanBeginDragDrop() const;
    virtual BOOL IsResizeHit(int hit) const;
    virtual COleDateTimeSpan GetMinimumDuration() const { return COleDateTimeSpan(1, 0, 0, 0); }
    // Starts a mouse edit or a drag from the client point where the button went down.
    virtual void BeginCapture(const CPoint& point);
    virtual void EndCapture();
    virtual void RestoreCaptured();
    virtual BOOL IsCaptureUnchanged() const;
    virtual void BeginEditAppointment(CVaroAppointment* appointment);
    virtual void EndEditAppointments();
    virtual COLORREF GetLineColor(BOOL working, BOOL hourLine);
    virtual void OnFillBackground(CDC* dc, const CRect& rect, BOOL working);
    virtual COLORREF OnFillCaption(CDC* dc, const CRect& rect, BOOL today, BOOL selected, BOOL noLine);
    virtual void AddUpDownRect(DWORD, const CRect&) {}

    // Deletes the drop preview; the control calls it when a drag leaves it and after a drop.
    void ClearDropPreview();

    // State the control and the tests read.
    BOOL IsActive() const { return m_active; }
    const COleDateTime& GetDate() const { return m_date; }
    const COleDateTime& GetDateStart() const { return m_dateStart; }
    const COleDateTime& GetDateEnd() const { return m_dateEnd; }
    int GetViewDuration() const { return planner::DayCount(m_dateStart, m_dateEnd); }
    const COleDateTime& GetSelectionStart() const { return m_selectionStart; }
    const COleDateTime& GetSelectionEnd() const { return m_selectionEnd; }
    const std::vector<CRect>& GetDayRects() const { return m_dayRects; }
    const std::vector<CRect>& GetUpRects() const { return m_upRects; }
    const std::vector<CRect>& GetDownRects() const { return m_downRects; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetScrollPosition() const { return m_scrollPosition; }
    const CString& GetCaptionFormat() const { return m_captionFormat; }
    const COleDateTime& GetCaptureStartDate() const { return m_captureStart; }
    const COleDateTime& GetCaptureCurrentDate() const { return m_captureCurrent; }
    int GetDropState() const { return m_dropState; }
    const CVaroAppointmentArray& GetDropAppointments() const { return m_dropAppointments; }
    HFONT GetFont() const { return m_font; }

    // The control the view is bound to (null while inactive); the looks read it too.
    CVaroPlannerManagerCtrl* planner = nullptr;

protected:
    // The queried appointments, then the preview ones when they take part.
    std::vector<const CVaroAppointmentArray*> LaidOutLists() const;
    BOOL IsPreviewShown() const;
    // A selected source of the control's own moving drag that has left its place.
    BOOL IsHiddenDragSource(const CVaroAppointment& appointment) const;
    BOOL HasAppointments() const;
    void ResetAppointmentsDraw();
    void MarkLayoutDone() { m_layoutDone = TRUE; }
    // The control's tooltip rebuild after the first paint that followed a layout.
    void UpdateToolTipsAfterPaint();
    void RedrawOwner() const;
    BOOL HasOwnerWindow() const;
    int GetTimeScaleMinutes() const;
    // Reads the dragged appointments into the preview, shifted as the drag says.
    BOOL RebuildDropPreview(COleDataObject* dataObject);
    // Fits dragged appointments to the area under the pointer (the day views).
    virtual void AdaptDroppedAppointments(CVaroAppointmentArray&) {}
    // The pointer moved to another area that changes the preview (the day views).
    virtual BOOL DropAreaChanged(const CPoint&) { return FALSE; }
    // The view's font, else the library's regular one.
    HFONT GetDrawFont() const;
    void StopEditTimer();
    // The scroll position a scroll bar code asks for, unbounded (none for
    // codes that do not scroll).
    std::optional<int> ScrollTarget(UINT code, UINT position) const;
    // A key ends a mouse edit in progress, and does nothing else.
    BOOL CancelCaptureByKey();
    // The header fill and a separator every step pixels.
    void DrawHeader(CDC* dc, const CRect& rect, int columnWidth, int step);

    CRect m_clientRect;
    int m_rowHeight = 0;
    int m_scrollPosition = 0;
    int m_scrollMaximum = 0;
    int m_scrollPage = 0;
    COleDateTime m_date;
    COleDateTime m_dateStart;
    COleDateTime m_dateEnd;
    COleDateTime m_selectionStart;
    COleDateTime m_selectionEnd;
    std::vector<CRect> m_dayRects;
    std::vector<CRect> m_upRects;
    std::vector<CRect> m_downRects;
    COleDateTime m_captureStart;
    COleDateTime m_captureCurrent;
    int m_dropState = 0;
    CString m_captionFormat;
    HFONT m_font = nullptr;
    BOOL m_active = FALSE;
    std::unique_ptr<CVaroAppointmentBaseStorage> m_dropStorage;
    CVaroAppointmentArray m_dropAppointments;
    UINT_PTR m_editTimer = 0;
    HCURSOR m_cursorHorizontal = nullptr;
    HCURSOR m_cursorVertical = nullptr;
    CVaroAppointment* m_captured = nullptr;
    int m_captureHit = 0;
    COleDateTime m_capturedStart;
    BOOL m_captureChanged = FALSE;
    CVaroAppointmentPropertyList m_oldTimes;
    int m_captureAreaHit = 0;
    int m_currentAreaHit = 0;
    BOOL m_layoutDone = FALSE;
};
