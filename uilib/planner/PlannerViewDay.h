#pragma once
// One or more whole days side by side over a vertical time grid: a time bar
// with the hours at the left, a caption per day, an all-day area for all-day
// and multi-day appointments, and the scrollable rows of the time scale.
// Overlapping appointments share their day column side by side; a marker in
// the time bar shows the current time while today is shown.
#include "planner/PlannerView.h"

class CVaroPlannerViewDay : public CVaroPlannerView
{
    DECLARE_DYNCREATE(CVaroPlannerViewDay)
public:
    static constexpr UINT_PTR timeLineTimerId = 1974;

    CVaroPlannerViewDay();
    ~CVaroPlannerViewDay() override;

    COleDateTime CalculateFirstDate(const COleDateTime& date) const override;
    BOOL IsDateSelected(const COleDateTime& date) const override;
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;
    COleDateTime GetDateFromPoint(const CPoint& point) const override;
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
    BOOL IsDrawShadow() const override { return TRUE; }
    void GetCaptionFormats(CStringArray& formats) const override;
    void AdjustRects(CDC* dc, const CRect& clientRect) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustScrollSizes() override;
    BOOL IsAppointmentArea(int area) const override;
    int HitTestArea(const CPoint& point) const override;
    void UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict) override;
    void OnPaint(CDC* dc, const CRect& rect) override;
    void OnDrawClient(CDC* dc, const CRect& rect) override;
    DWORD OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) override;
    void DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStructEx* piece) override;
    BOOL OnMouseMove(UINT keys, const CPoint& point) override;
    void OnVScroll(UINT code, UINT position) override;
    BOOL OnLButtonDown(UINT keys, const CPoint& point) override;
    BOOL OnKeyDown(UINT key) override;
    BOOL OnTimer(UINT_PTR id) override;
    CRect GetRect() const override;
    DROPEFFECT OnDragScroll(DWORD, const CPoint&) override { return DROPEFFECT_SCROLL; }
    DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keys, const CPoint& point) override;
    void OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous) override;
    void OnDeactivate() override;
    COleDateTimeSpan GetMinimumDuration() const override;
    void BeginEditAppointment(CVaroAppointment* appointment) override;
    void AddUpDownRect(DWORD flags, const CRect& dayRect) override;

    virtual void OnDrawCaptions(CDC* dc, const CRect& rect);
    virtual void OnDrawAllDayArea(CDC* dc, const CRect& rect);
    virtual void OnDrawTimeLine(CDC* dc, const CRect& rect);
    virtual void OnDrawTimeBar(CDC* dc, const CRect& rect, BOOL showNow);
    virtual void OnDrawDurationBars(CDC* dc);
    virtual COleDateTime GetNextRangeStart() const;
    virtual COleDateTime GetPreviousRangeStart() const;

    BOOL IsTodayShown() const;
    void StartTimeLineTimer(BOOL fire);
    void StopTimeLineTimer(BOOL repaint);
    int GetFirstWorkingHour() const;
    int GetFirstWorkingMinute() const;
    int GetLastWorkingHour() const;
    int GetLastWorkingMinute() const;

    const CRect& GetTimeBarRect() const { return m_timeBarRect; }
    int GetHeaderHeight() const { return m_headerHeight; }
    int GetAllDayHeight() const { return m_allDayHeight; }
    BOOL IsTimeLineTimerRunning() const { return m_timeLineTimer != 0; }

protected:
    // The first working row of the day: its date and time.
    COleDateTime FirstWorkingRow(const COleDateTime& day) const;
    // Selects whole days from the anchor's day to the clicked day.
    void SelectWholeDays(const COleDateTime& day, BOOL extend);
    // The all-day rows the long appointments need on the busiest shown day.
    int CountAllDayRows() const;
    void PlaceTimedAppointments(const COleDateTime& day, const CRect& column,
                                std::vector<CVaroAppointment*>& longList);
    void PlaceLongAppointments(const std::vector<CVaroAppointment*>& longList);
    void MoveSelectionByKey(UINT key, BOOL shift);
    void AdaptDroppedAppointments(CVaroAppointmentArray& appointments) override;
    BOOL DropAreaChanged(const CPoint& point) override;

    CRect m_timeBarRect;
    int m_headerHeight = 0;
    int m_allDayHeight = 0;
    COleDateTime m_lastTimeLine;
    UINT_PTR m_timeLineTimer = 0;
    std::vector<BOOL> m_fullySelectedDays;
    // The area under the pointer during the last drag-over.
    int m_dragArea = 0;
};
