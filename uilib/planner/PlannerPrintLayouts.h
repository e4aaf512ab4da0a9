#pragma once
// The planner's printed layouts: one day with its time bar, a week as a
// diary page, a month grid, and a day beside its week.
#include <memory>

#include "planner/PlannerPrint.h"

class CVaroPlannerPrintDay : public CVaroPlannerPrint
{
    DECLARE_DYNCREATE(CVaroPlannerPrintDay)
public:
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormats(CStringArray& formats) const override;
    void AdjustRects(CDC* dc, const CRect& pageArea) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void UpdateVisibility(const COleDateTime& date, const CRect& rect, BOOL strict) override;
    void DrawHeader(CDC* dc) override;
    void DrawBody(CDC* dc) override;
    void DrawAppointment(CDC* dc, CVaroAppointment* appointment, CVaroAppointmentDrawStruct* segment) override;

    virtual void DrawCaptions(CDC* dc, const CRect& rect);
    virtual void DrawAllDayArea(CDC* dc, const CRect& rect);
    virtual void DrawTimeBar(CDC* dc, const CRect& rect);
    virtual void DrawDurationBars(CDC* dc);

    const CRect& GetTimeBar() const { return m_timeBar; }
    int GetAllDayHeight() const { return m_allDayHeight; }

private:
    int Minutes() const;
    int CountAllDayRows() const;

    CRect m_timeBar;
    int m_captionHeight = 0;
    int m_allDayHeight = 0;
    int m_timeScale = 0;
};

class CVaroPlannerPrintWeek : public CVaroPlannerPrint
{
    DECLARE_DYNCREATE(CVaroPlannerPrintWeek)
public:
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormats(CStringArray& formats) const override;
    CString GetHeaderText() const override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void DrawBody(CDC* dc) override;
};

class CVaroPlannerPrintMonth : public CVaroPlannerPrint
{
    DECLARE_DYNCREATE(CVaroPlannerPrintMonth)
public:
    void SetCompressWeekend(BOOL compress) override { m_compressWeekend = compress; }
    BOOL IsCompressWeekend() const override { return m_compressWeekend; }
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormats(CStringArray& formats) const override;
    CString GetHeaderText() const override;
    void AdjustRects(CDC* dc, const CRect& pageArea) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void DrawBody(CDC* dc) override;

    virtual void DrawWeekdayCaptions(CDC* dc, const CRect& rect);

private:
    COleDateTime WeekStartOf(const COleDateTime& date) const;

    int m_captionHeight = 0;
    BOOL m_compressWeekend = TRUE;
};

class CVaroPlannerPrintDual : public CVaroPlannerPrint
{
    DECLARE_DYNCREATE(CVaroPlannerPrintDual)
public:
    CVaroPlannerPrintDual();

    void OnBeginPrinting(CDC* dc, CPrintInfo* info, CVaroPlannerManagerCtrl* planner) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void SetDrawHeader(BOOL draw) override;
    void CalcHeaderRect(CDC*) override {}

    CVaroPlannerPrintDay& GetDayPrint() { return *m_day; }
    CVaroPlannerPrintWeek& GetWeekPrint() { return *m_week; }

private:
    std::unique_ptr<CVaroPlannerPrintDay> m_day;
    std::unique_ptr<CVaroPlannerPrintWeek> m_week;
};
