// The day layouts as they paint, read back from a bitmap: working hours
// shaded on weekdays only, and the duration strips of a multi-day
// appointment down the days it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "PlannerWindowSupport.h"
#include "classlib/gdi/DC.h"
#include "planner/PlannerDates.h"

using namespace planner_testing;

namespace {

// Rows of an hour, all of a day in view.
constexpr int hourRows = 0;

class PlannerPaintTest : public ::testing::Test
{
protected:
    PlannerHost host{SIZE{700, 900}};
    CVaroPlannerManagerCtrl& planner = host.Planner();

    // The days from first to last side by side, in rows of an hour.
    void ShowDays(const COleDateTime& first, const COleDateTime& last)
    {
        planner.SetTimeScale(hourRows);
        planner.SetType(plannerDay, FALSE);
        planner.SetDateInterval(first, last);
        planner.AdjustLayout(TRUE);
    }

    // The control painted as on the screen.
    std::unique_ptr<DibSurface> Paint()
    {
        CRect client;
        planner.GetClientRect(&client);
        auto surface = std::make_unique<DibSurface>(client.Width(), client.Height());
        CDC dc;
        dc.Attach(surface->Dc());
        planner.OnDraw(&dc);
        dc.Detach();
        return surface;
    }

    CVaroPlannerView& View() { return *planner.GetCurrentView(); }

    // The middle of the row of the hour in the day's column.
    int RowMiddle(int hour)
    {
        const int h = View().GetRowHeight();
        return View().GetDayRects().at(0).top + (hour - View().GetScrollPosition()) * h + h / 2;
    }
};

// Two by two pixels, sorted: a fill's look whatever its pattern's phase.
std::array<COLORREF, 4> Block(const DibSurface& surface, int x, int y)
{
    std::array<COLORREF, 4> block = {surface.Pixel(x, y), surface.Pixel(x + 1, y), surface.Pixel(x, y + 1),
                                     surface.Pixel(x + 1, y + 1)};
    std::sort(block.begin(), block.end());
    return block;
}

TEST_F(PlannerPaintTest, WorkingHoursAreShadedOnWeekdaysOnly)
{
    // Friday and Saturday; the selection away on another day.
    ShowDays(Date(2026, 3, 13), Date(2026, 3, 14));
    planner.SetSelection(Date(2026, 3, 20, 9), Date(2026, 3, 20, 9, 59, 59), FALSE);
    ASSERT_EQ(View().GetDayRects().size(), 2u);
    const auto surface = Paint();
    for (int day = 0; day < 2; ++day) {
        const int x = View().GetDayRects()[day].left + 30;
        const bool differ = Block(*surface, x, RowMiddle(11)) != Block(*surface, x, RowMiddle(20));
        EXPECT_EQ(differ, day == 0) << "day " << day;
    }
}

TEST_F(PlannerPaintTest, AMultiDayAppointmentsDurationStripRunsFromItsStartToItsFinish)
{
    // Monday 22:00 to Wednesday 02:00, shown Monday to Wednesday.
    ShowDays(Date(2026, 3, 9), Date(2026, 3, 11));
    CVaroAppointment* night = NewAppointment(Date(2026, 3, 9, 22), Date(2026, 3, 11, 2), "night session");
    const COLORREF strip = RGB(255, 0, 0);
    night->SetDurationColor(strip);
    AddAll(planner, {night});
    ASSERT_EQ(View().GetDayRects().size(), 3u);
    // The whole day in view, so that every hour below can be read.
    ASSERT_EQ(View().GetScrollPosition(), 0);
    ASSERT_LE(RowMiddle(23), View().GetDayRects()[0].bottom);
    const auto surface = Paint();
    const struct
    {
        int day, hour;
        bool painted;
    } cases[] = {{0, 21, false}, {0, 22, true}, {0, 23, true},  {1, 0, true},
                 {1, 12, true},  {1, 23, true}, {2, 1, true},   {2, 2, false}};
    for (const auto& c : cases) {
        const int x = View().GetDayRects()[c.day].left + 3;
        EXPECT_EQ(surface->Pixel(x, RowMiddle(c.hour)) == strip, c.painted) << "day " << c.day << " " << c.hour << ":00";
    }
}

TEST_F(PlannerPaintTest, ATimedAppointmentsStripCoversItsMinutesWithinItsRows)
{
    // 10:15 to 10:40 in rows of 30 minutes: the rows of 10:00 and 10:30, the
    // strip from half-way down the first to a third into the second.
    planner.SetTimeScale(1);
    planner.SetType(plannerDay, FALSE);
    planner.SetDate(Date(2026, 3, 11), FALSE);
    CVaroAppointment* check = NewAppointment(Date(2026, 3, 11, 10, 15), Date(2026, 3, 11, 10, 40), "check");
    const COLORREF strip = RGB(0, 0, 255);
    check->SetDurationColor(strip);
    AddAll(planner, {check});
    const CRect rect = Find(planner, "check")->GetDrawRect();
    ASSERT_GE(rect.Height(), 2 * View().GetRowHeight() - 2);
    const auto surface = Paint();
    const struct
    {
        double down;
        bool painted;
    } cases[] = {{0.15, false}, {0.35, true}, {0.55, true}, {0.8, false}};
    for (const auto& c : cases) {
        const int y = rect.top + static_cast<int>(rect.Height() * c.down);
        EXPECT_EQ(surface->Pixel(rect.left + 3, y) == strip, c.painted) << c.down;
    }
}

} // namespace
