#pragma once
// One dated item of the planner: start and finish, a description, three
// colours, image indices, an all-day flag and, for a recurring series, its
// recurrence. It also carries where the last layout put it on the screen
// and on paper, whole or in per-day pieces, for hit tests, tool tips and
// in-place editing.
#include "classlib/core/Geometry.h"
#include "classlib/core/OleDateTime.h"
#include "classlib/core/String.h"
#include "planner/AppointmentDSMap.h"
#include "planner/AppointmentPropertyImages.h"

class CDC;
class CWnd;
class CVaroAppointmentPropertyList;
class CVaroPlannerPrint;
class CVaroPlannerView;
class CVaroRecurrence;

class CVaroAppointment : public CObject
{
    DECLARE_SERIAL(CVaroAppointment)
public:
    // Property identifiers.
    enum PropertyId : DWORD {
        propStart = 0,
        propFinish = 1,
        propDescription = 2,
        propBackground = 3,
        propDurationBar = 4,
        propForeground = 5,
        propImages = 6,
        propAllDay = 7,
        propCount = 8
    };
    // Hit-test codes.
    enum Hit { hitNowhere = 0, hitInside, hitMove, hitTopEdge, hitBottomEdge, hitLeftEdge, hitRightEdge };

    CVaroAppointment();
    ~CVaroAppointment() override;

    void Serialize(CArchive& ar) override;
    virtual CString GetDescription() const { return m_description; }
    virtual CString GetToolTipText() const;
    virtual BOOL CanBeEdited() const { return TRUE; }
    // Whether the appointment goes onto the clipboard and into drags.
    virtual BOOL CanCopy() const { return TRUE; }
    // Ends in-place editing; the text is kept unless cancelled.
    virtual BOOL EndEdit(BOOL cancel);
    virtual void GetProperties(CVaroAppointmentPropertyList& list) const;
    // Applies the properties present; any change makes a clone an exception.
    virtual void SetProperties(const CVaroAppointmentPropertyList& list);
    virtual Hit HitTest(const POINT& point) const;
    // Draws the piece of the date (a null date: every visible piece, or the
    // whole appointment) through the view.
    virtual void OnDraw(CDC* dc, CVaroPlannerView* view, const COleDateTime& date);
    virtual void OnDrawAll(CDC* dc, CVaroPlannerView* view);
    // Prints through the print renderer set with SetPrinter.
    virtual void OnPrint(CDC* dc);
    virtual BOOL StartEdit(CWnd* parent);
    virtual CWnd* CreateEditCtrl(CWnd* parent);
    virtual void DestroyEditCtrl();

    // Values
    const COleDateTime& GetStart() const { return m_start; }
    const COleDateTime& GetFinish() const { return m_finish; }
    // An all-day appointment keeps both ends at 00:00 of their days.
    void SetInterval(const COleDateTime& start, const COleDateTime& finish);
    BOOL IsAllDay() const { return m_allDay; }
    void SetAllDay(BOOL allDay);
    // All-day appointments include their finish day.
    COleDateTimeSpan GetDuration() const;
    BOOL IsMultiDay() const;
    // All-day or multi-day: drawn as a bar.
    BOOL IsLong() const { return m_allDay || IsMultiDay(); }
    void SetDescription(const CString& description);
    COLORREF GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(COLORREF color) { m_background = color; }
    COLORREF GetDurationColor() const { return m_durationBar; }
    void SetDurationColor(COLORREF color) { m_durationBar = color; }
    COLORREF GetForegroundColor() const { return m_foreground; }
    void SetForegroundColor(COLORREF color) { m_foreground = color; }
    const CVaroImageList& GetImages() const { return m_images; }
    void SetImages(const CVaroImageList& images) { CopyImageIndices(m_images, images); }
    BOOL IsSelected() const { return m_selected; }
    void SetSelected(BOOL selected) { m_selected = selected; }
    const CString& GetStartTimeText() const { return m_startText; }
    const CString& GetFinishTimeText() const { return m_finishText; }
    void UpdateTimeTexts();

    // Recurrence
    BOOL IsRecurrence() const { return m_recurring; }
    DWORD GetRecurrenceID() const { return m_recurrenceId; }
    void SetRecurrenceID(DWORD id) { m_recurrenceId = id; }
    BOOL IsRecurrenceClone() const { return m_clone; }
    BOOL IsException() const { return m_exception; }
    void SetException(BOOL exception) { m_exception = exception; }
    const COleDateTime& GetRecurrenceDate() const { return m_recurrenceDate; }
    CVaroRecurrence* GetRecurrence() const { return m_recurrence; }
    // Takes ownership of the recurrence (nullptr: no longer recurring).
    void SetRecurrence(CVaroRecurrence* recurrence);
    void RemoveRecurrence();
    // A series takes its start and finish from its rule.
    void ApplyRecurrenceStart();

    // Layout on the screen: the one-piece fields serve when the date is
    // null or there are no per-day pieces.
    void SetDrawRect(const CRect& rect, const COleDateTime& date = COleDateTime());
    CRect GetDrawRect(const COleDateTime& date = COleDateTime()) const;
    CRect GetEditRect(const COleDateTime& date = COleDateTime()) const;
    void SetEditRect(const CRect& rect) { m_editRect = rect; }
    CRect GetToolTipRect(const COleDateTime& date = COleDateTime()) const;
    void SetToolTipRect(const CRect& rect) { m_toolTipRect = rect; }
    BOOL IsVisibleDraw(const COleDateTime& date = COleDateTime()) const;
    void SetVisibleDraw(BOOL visible, const COleDateTime& date = COleDateTime());
    BOOL IsToolTipNeeded(const COleDateTime& date = COleDateTime()) const;
    void SetToolTipNeeded(BOOL needed) { m_toolTipNeeded = needed; }
    BOOL PointInDrawRect(const POINT& point) const;
    BOOL PointInToolTipRect(const POINT& point) const;
    void UpdateEditRect(const COleDateTime& date);
    void ResetDraw();
    const CVaroAppointmentDSExMap& GetDSDraw() const { return m_dsDraw; }
    // Shrinks a tool-tip rectangle away from the resize bands.
    void AdjustToolTipRect(CRect& rect, BOOL vertical) const;

    // Layout on paper
    void SetPrintRect(const CRect& rect, const COleDateTime& date = COleDateTime());
    CRect GetPrintRect(const COleDateTime& date = COleDateTime()) const;
    BOOL IsVisiblePrint(const COleDateTime& date = COleDateTime()) const;
    void SetVisiblePrint(BOOL visible, const COleDateTime& date = COleDateTime());
    void ResetPrint();
    const CVaroAppointmentDSMap& GetDSPrint() const { return m_dsPrint; }

    CWnd* GetEditCtrl() const { return m_editCtrl; }
    // Set by printing for the duration of one print call.
    void SetPrinter(CVaroPlannerPrint* printer) { m_printer = printer; }

    // -1 orders the first before the second.
    static int CompareAppointments(const CVaroAppointment* first, const CVaroAppointment* second);
    static void SortAppointments(CVaroAppointment** appointments, int count);
    // A new occurrence of the series on the date (its time of day kept), or
    // nullptr.
    static CVaroAppointment* CreateRecurrenceClone(const CVaroAppointment* series, const COleDateTime& date);
    // The time in the user locale's clock (flags of GetTimeFormat).
    static void FormatTime(CString& text, const COleDateTime& date, DWORD flags, BOOL localeDefault);

private:
    void ResetForLoad();
    Hit EdgeHit(const POINT& point, const CRect& rect, const CRect& editRect, const CRect& toolTipRect, DWORD border,
                bool finishFirst) const;
    void RecordPiece(CVaroAppointmentDSMap& map, CRect& onePiece, const CRect& rect, const COleDateTime& date);

    COleDateTime m_start;
    COleDateTime m_finish;
    CString m_description;
    CVaroImageList m_images;
    COLORREF m_background;
    COLORREF m_durationBar;
    COLORREF m_foreground;
    BOOL m_selected = FALSE;
    BOOL m_allDay = FALSE;
    CRect m_drawRect;
    CRect m_printRect;
    CRect m_editRect;
    CRect m_toolTipRect;
    BOOL m_drawn = TRUE;
    BOOL m_printed = TRUE;
    BOOL m_toolTipNeeded = FALSE;
    CVaroAppointmentDSExMap m_dsDraw;
    CVaroAppointmentDSMap m_dsPrint;
    CWnd* m_editCtrl = nullptr;
    BOOL m_recurring = FALSE;
    DWORD m_recurrenceId = 0;
    BOOL m_clone = FALSE;
    COleDateTime m_recurrenceDate;
    BOOL m_exception = FALSE;
    CVaroRecurrence* m_recurrence = nullptr;
    CVaroPlannerPrint* m_printer = nullptr;
    CString m_startText;
    CString m_finishText;
};
