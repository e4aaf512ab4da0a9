#pragma once
// The planner's window: a calendar of appointments in one of four layouts
// (day, work week, week, month) in which the user selects, resizes, edits,
// copies, cuts, pastes, drags and drops appointments. It owns the storage,
// the four views (one current), the clock faces, the scroll bar, the
// tooltips and the drop target. Every change of the set of appointments
// passes through it: it asks its parent window first and reports afterwards
// with registered window messages.
#include <windows.h>

#include <array>
#include <memory>

#include "classlib/controls/ScrollBar.h"
#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/core/List.h"
#include "classlib/gdi/ImageList.h"
#include "classlib/windows/Wnd.h"
#include "planner/PlannerDropTarget.h"
#include "planner/AppointmentBaseStorage.h"
#include "planner/PlannerView.h"

class CFile;
class CArchive;
class CPrintInfo;
class CVaroCalendar;
class CVaroPlannerClockIcons;
class CVaroPlannerPrint;

// The planner's "automatic" colour marker.
constexpr COLORREF plannerAutoColor = 0xFF000000;

enum PlannerType : int { plannerDay = 0, plannerWorkWeek = 1, plannerWeek = 2, plannerMonth = 3 };

enum PlannerChangeOperation : int {
    operationNone = 0,
    operationCut = 1,
    operationPaste = 2,
    operationDrag = 3,
    operationDrop = 4
};

// The messages the control sends its parent.
namespace planner {
extern const UINT VARO_PLANNER_ADD_APPOINTMENT;
extern const UINT VARO_PLANNER_BEFORE_UPDATE_APPOINTMENT;
extern const UINT VARO_PLANNER_UPDATE_APPOINTMENT;
extern const UINT VARO_PLANNER_REMOVE_APPOINTMENT;
extern const UINT VARO_PLANNER_REMOVE_ALL_APPOINTMENTS;
extern const UINT VARO_PLANNER_TYPE_CHANGED;
extern const UINT VARO_PLANNER_DATE_CHANGED;
extern const UINT VARO_PLANNER_LBUTTONDBLCLK;
extern const UINT VARO_PLANNER_KEYDOWN;
extern const UINT VARO_PLANNER_ICONUPDOWN_CLICK;
extern const UINT VARO_PLANNER_DROP_APPOINTMENTS;
extern const UINT VARO_PLANNER_DRAG_APPOINTMENTS;
extern const UINT VARO_PLANNER_BEGIN_CHANGE_OPERATION;
extern const UINT VARO_PLANNER_END_CHANGE_OPERATION;
} // namespace planner

class CVaroPlannerManagerCtrl : public CWnd
{
    DECLARE_DYNCREATE(CVaroPlannerManagerCtrl)
public:
    // The in-place edit of an appointment is the child with this id.
    static constexpr UINT editCtrlId = 2;

    explicit CVaroPlannerManagerCtrl(CRuntimeClass* storageClass = nullptr, CRuntimeClass* clockIconsClass = nullptr);
    ~CVaroPlannerManagerCtrl() override;

    // Clipboard
    virtual BOOL Cut();
    virtual BOOL CanCut() const;
    virtual BOOL Copy();
    virtual BOOL CanCopy() const;
    virtual BOOL Paste(const COleDateTime& date = COleDateTime());
    virtual BOOL CanPaste() const;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void AdjustLayout(BOOL redraw = TRUE);
    virtual void QueryAppointments(CVaroAppointmentArray& result, const COleDateTime& from, const COleDateTime& to);
    virtual void QueryAppointments();
    virtual void ClearQuery();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual BOOL OnPreparePrinting(CPrintInfo* info, CRuntimeClass* printClass = nullptr);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info, CRuntimeClass* printClass = nullptr);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // The print object of the print job under way; null outside one.
    CVaroPlannerPrint* GetPrint() const { return m_print; }
    virtual void OnSelectTimeRange(const COleDateTime& start, const COleDateTime& end);
    virtual BOOL OnDropToDate(COleDataObject* dataObject, DROPEFFECT dropEffect, const COleDateTime& date);
    virtual void OnDateChanged();
    virtual CRect GetDragScrollRect() const;
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll = TRUE);
    virtual BOOL OnDrop(COleDataObject* dataObject, DROPEFFECT dropEffect, const CPoint& point);
    virtual DROPEFFECT OnDragEnter(COleDataObject* dataObject, DWORD keys, const CPoint& point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keys, const CPoint& point);
    virtual DROPEFFECT OnDragScroll(DWORD keys, const CPoint& point);
    virtual void OnDraw(CDC* dc);
    virtual void UpdateToolTips();
    virtual void AddToolTip(CVaroAppointment* appointment);
    virtual void ClearToolTips();

    virtual CScrollBar* GetScrollBarCtrl(int bar) const;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Views and dates
    int GetType() const { return type; }
    void SetType(int newType, BOOL redraw = TRUE);
    CVaroPlannerView* GetView(int viewType) const;
    CVaroPlannerView* GetCurrentView() const { return m_currentView; }
    void SetDate(const COleDateTime& date, BOOL redraw = TRUE);
    COleDateTime GetDate() const { return m_currentView->GetDate(); }
    COleDateTime GetDateStart() const { return m_currentView->GetDateStart(); }
    COleDateTime GetDateEnd() const { return m_currentView->GetDateEnd(); }
    COleDateTime GetSelectionStart() const { return m_currentView->GetSelectionStart(); }
    COleDateTime GetSelectionEnd() const { return m_currentView->GetSelectionEnd(); }
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE);
    int GetViewDuration() const { return m_currentView->GetViewDuration(); }
    BOOL IsCompressWeekend() const { return m_currentView->IsCompressWeekend(); }
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end);
    CVaroAppointment* GetAppointmentFromPoint(const CPoint& point) const;
    int GetFirstWorkingMinute() const;
    // 0: weeks start on Sunday, 1: on Monday.
    static int GetFirstDayOfWeek();
    static BOOL IsClipboardFormatAvailable(COleDataObject* dataObject);
    static UINT GetClipboardFormat() { return clipboardFormat; }
    // The appointment drawing flags: 1 gradient, 2 rounded, 4 selection as a frame.
    DWORD GetDrawFlags() const;

    // Appointments
    BOOL AddAppointment(CVaroAppointment* appointment, BOOL query = TRUE, BOOL redraw = TRUE);
    BOOL UpdateAppointment(CVaroAppointment* appointment, const COleDateTime& previousStart, BOOL query = TRUE,
                           BOOL redraw = TRUE);
    void RemoveSelectedAppointments(BOOL query = TRUE, BOOL redraw = TRUE);
    BOOL RemoveAllAppointments(BOOL redraw = TRUE);
    void ClearAppointmentSelection(BOOL redraw = TRUE);
    void SelectAppointment(CVaroAppointment* appointment, BOOL select = TRUE, BOOL redraw = TRUE);
    void RestoreAppointmentSelection(const CList<CVaroAppointment*, CVaroAppointment*>& list, BOOL redraw = TRUE);
    INT_PTR GetSelectedAppointmentCount() const { return m_selected.GetCount(); }
    const CList<CVaroAppointment*, CVaroAppointment*>& GetSelectedAppointments() const { return m_selected; }
    const CVaroAppointmentArray& GetQueryedAppointments() const { return m_queried; }
    CVaroAppointmentArray& GetQueryedAppointments() { return m_queried; }
    CVaroAppointmentBaseStorage* GetStorage() const { return m_storage; }
    CRuntimeClass* GetStorageClass() const { return m_storage ? m_storage->GetRuntimeClass() : nullptr; }

    // Clipboard and drag archives
    static BOOL WriteAppointments(CArchive& ar, const CVaroAppointmentArray& appointments);
    static BOOL ReadAppointments(CArchive& ar, CVaroAppointmentArray& appointments, int viewType,
                                 const COleDateTime& date);
    static BOOL SaveAppointments(CFile& file, const CVaroAppointmentArray& appointments);
    static BOOL LoadAppointments(CFile& file, CVaroAppointmentArray& appointments, int viewType,
                                 const COleDateTime& date);
    static void ShiftAppointments(CVaroAppointmentArray& appointments, const COleDateTimeSpan& span, BOOL forward);
    BOOL SaveSelectedAppointments(CFile& file) const;
    BOOL PasteFromFile(CFile& file, const COleDateTime& date);

    BOOL ChangeOperation(int operation, BOOL result = TRUE);
    int GetChangeOperation() const { return m_changeOperation; }

    // The calendar kept in step with the planner (null: none).
    void SetCalendar(CVaroCalendar* calendar);
    CVaroCalendar* GetCalendar() const { return m_calendar; }
    void UpdateCalendarsSelection(CVaroCalendar* calendar = nullptr);
    void UpdateCalendarsState(CVaroCalendar* calendar = nullptr);

    // The small appointment images of every planner.
    static BOOL EnsurePlannerImages();
    static BOOL LoadPlannerImages(UINT resource, int imageWidth, COLORREF transparentColor);
    static void DrawPlannerImage(CDC* dc, const CPoint& point, int index);
    static CSize GetPlannerImageSize();

    // Settings the views read.
    BOOL IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(BOOL readOnly) { m_readOnly = readOnly; }
    double GetFirstWorkingHour() const { return m_firstWorkingHour; }
    double GetLastWorkingHour() const { return m_lastWorkingHour; }
    int GetTimeScale() const { return m_timeScale; }
    void SetTimeScale(int scale);
    BOOL IsNotifyParent() const { return m_notifyParent; }
    void SetNotifyParent(BOOL notify) { m_notifyParent = notify; }
    CVaroPlannerClockIcons* GetClockIcons() const { return m_clockIcons; }
    CSize GetUpDownIconSize() const { return CSize(m_iconWidth, m_iconHeight); }
    // The up (0) or down (1) icon; the caller destroys it.
    HICON GetUpDownIcon(int index) const;
    BOOL IsCaptured() const { return m_capturePending; }
    BOOL IsDragging() const { return m_draggingOut; }
    DROPEFFECT GetDragEffect() const { return m_lastDragOver; }
    CToolTipCtrl* GetToolTip() const { return m_toolTip.get(); }
    int GetToolCount() const { return m_toolCount; }

    // The view background's colour (plannerAutoColor: the look's); the looks read it.
    COLORREF color = plannerAutoColor;
    // The current layout (PlannerType); the looks read it.
    int type = plannerDay;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCTA create);
    void OnDestroy();

    // Input, painting and tooltips
    void OnLButtonDown(UINT keys, CPoint point);
    void OnLButtonUp(UINT keys, CPoint point);
    LRESULT OnLButtonDblClk(UINT keys, CPoint point);
    void OnMouseMove(UINT keys, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnPaint();
    BOOL OnNeedToolTipText(NMHDR* header);
    void BeginMouseCapture(const CPoint& point);
    void EndMouseCapture();
    void CancelMode();
    BOOL IsDragThresholdPassed() const;
    // Tab steps through the queried appointments.
    void SelectNextAppointment();

    // Drag and drop
    void BeginDragOut();
    void EndDragState();
    BOOL DropAppointments(CVaroAppointmentArray& dropped, DROPEFFECT dropEffect, BOOL ownDrag);
    // Clears the drop preview and reads the dragged appointments, moved to
    // the date in the layout's way (a zero date keeps their times).
    BOOL ReadDropped(COleDataObject* dataObject, CVaroAppointmentArray& dropped, int layout, const COleDateTime& date);
    // Ends the drop's change operation with its outcome, which it answers.
    BOOL EndDrop(BOOL ownDrag, BOOL result);

    // Sends a message to the parent when notifying is on; 0 otherwise.
    LRESULT NotifyParent(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL CanNotifyParent() const;
    void RedrawNow();
    BOOL IsLongInDayLayout(const CVaroAppointment& appointment) const;
    void RelayoutOrAdjust(BOOL relayout);

private:
    void CreateViews();
    void LoadUpDownIcons();
    POSITION FindSelected(CVaroAppointment* appointment) const;

    static UINT clipboardFormat;
    static int firstDayOfWeek;

    BOOL m_readOnly = FALSE;
    CScrollBar m_scrollBar;
    double m_firstWorkingHour = 9.0;
    double m_lastWorkingHour = 18.0;
    int m_changeOperation = operationNone;
    CVaroAppointmentArray m_queried;
    CList<CVaroAppointment*, CVaroAppointment*> m_selected;
    int m_timeScale = 0;
    CImageList m_upDownIcons;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    std::array<CVaroPlannerView*, 4> m_views = {};
    CVaroPlannerView* m_currentView = nullptr;
    CVaroPlannerDropTarget m_dropTarget;
    CVaroPlannerDropSource m_dropSource;
    BOOL m_capturePending = FALSE;
    HWND m_previousCapture = nullptr;
    CPoint m_pressPoint;
    CPoint m_currentPoint;
    BOOL m_draggingOut = FALSE;
    DROPEFFECT m_lastDragOver = DROPEFFECT_NONE;
    COleDateTime m_dropDate;
    BOOL m_dropRefused = FALSE;
    BOOL m_notifyParent = TRUE;
    COleDateTime m_calendarFirst;
    COleDateTime m_calendarLast;
    CVaroAppointmentBaseStorage* m_storage = nullptr;
    CVaroPlannerClockIcons* m_clockIcons = nullptr;
    CVaroPlannerPrint* m_print = nullptr;
    CVaroCalendar* m_calendar = nullptr;
    std::unique_ptr<CToolTipCtrl> m_toolTip;
    int m_toolCount = 0;
    BOOL m_showToolTips = TRUE;
    BOOL m_toolTipsForAll = FALSE;
    BOOL m_drawFlagsFromLook = TRUE;
    DWORD m_drawFlags = 0;
};
