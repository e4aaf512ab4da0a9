#pragma once
// Two to six whole weeks as rows of day cells under a header of weekday
// names; Saturday and Sunday may share one column. All-day and multi-day
// appointments come first in a cell and keep their row across a week row.
#include "planner/PlannerViewWeek.h"

class CVaroPlannerViewMonth : public CVaroPlannerViewCells
{
    DECLARE_DYNCREATE(CVaroPlannerViewMonth)
public:
    CVaroPlannerViewMonth();

    COleDateTime CalculateFirstDate(const COleDateTime& date) const override;
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
    void SetCompressWeekend(BOOL compress) override;
    BOOL IsCompressWeekend() const override { return m_compressWeekend; }
    void GetCaptionFormats(CStringArray& formats) const override;
    void AdjustRects(CDC* dc, const CRect& clientRect) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustScrollSizes() override;
    int HitTestArea(const CPoint& point) const override;
    DROPEFFECT HitTestDrop(DWORD keys, const CPoint& point) const override;
    void OnPaint(CDC* dc, const CRect& rect) override;
    void OnDrawClient(CDC* dc, const CRect& rect) override;
    void OnDrawHeader(CDC* dc, const CRect& rect, int columnWidth) override;
    BOOL OnKeyDown(UINT key) override;
    void OnActivate(CVaroPlannerManagerCtrl* owner, const CVaroPlannerView* previous) override;

    // The weekday header.
    virtual void OnDrawCaptions(CDC* dc, const CRect& rect);

    int GetHeaderHeight() const { return m_headerHeight; }

protected:
    int ShownDays() const override { return m_dayCount; }

private:
    COleDateTime MonthWeekStart(const COleDateTime& date) const;

    int m_headerHeight = 0;
    int m_dayCount = 35;
    BOOL m_compressWeekend = TRUE;
};
