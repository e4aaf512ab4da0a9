// The planner control's four layouts on a real window: where days and
// appointments go, by the rules of each view.
#include <gtest/gtest.h>

#include "PlannerWindowSupport.h"
#include "planner/PlannerClockIcons.h"
#include "planner/PlannerDates.h"

using namespace planner_testing;

namespace {

// A Wednesday.
const COleDateTime wednesday = Date(2026, 3, 11);

class PlannerViewsTest : public ::testing::Test
{
protected:
    PlannerHost host;
    CVaroPlannerManagerCtrl& planner = host.Planner();

    void Show(int type, const COleDateTime& date = wednesday, int timeScale = 1)
    {
        // The date first: a layout shown later takes its range around it.
        planner.SetTimeScale(timeScale);
        planner.SetType(plannerDay, FALSE);
        planner.SetDate(date, FALSE);
        planner.SetType(type, FALSE);
        planner.AdjustLayout(TRUE);
    }

    CVaroPlannerView& View() { return *planner.GetCurrentView(); }
};

TEST_F(PlannerViewsTest, ANewControlSelectsTodaysFirstWorkingRow)
{
    PlannerHost fresh;
    CVaroPlannerManagerCtrl& control = fresh.Planner();
    const COleDateTime today = planner::DayOf(COleDateTime::GetCurrentTime());
    EXPECT_EQ(control.GetType(), plannerDay);
    EXPECT_TIME(control.GetDateStart(), today);
    EXPECT_EQ(control.GetViewDuration(), 1);
    EXPECT_TIME(control.GetSelectionStart(), today + COleDateTimeSpan(0, 9, 0, 0));
    EXPECT_TIME(control.GetSelectionEnd(), today + COleDateTimeSpan(0, 9, 59, 59));
}

TEST_F(PlannerViewsTest, OverlappingAppointmentsShareTheDayInColumns)
{
    Show(plannerDay);
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "first"),
                     NewAppointment(Date(2026, 3, 11, 9, 30), Date(2026, 3, 11, 10, 30), "second"),
                     NewAppointment(Date(2026, 3, 11, 10), Date(2026, 3, 11, 11), "third"),
                     NewAppointment(Date(2026, 3, 11, 14, 10), Date(2026, 3, 11, 14, 50), "alone")});
    const CRect day = View().GetDayRects().at(0);
    const int h = View().GetRowHeight(), top0 = day.top - View().GetScrollPosition() * h;
    const int w = day.Width() / 2;
    const CRect first = Find(planner, "first")->GetDrawRect();
    const CRect second = Find(planner, "second")->GetDrawRect();
    const CRect third = Find(planner, "third")->GetDrawRect();
    // Rows of 30 minutes: 09:00 is row 18.
    EXPECT_EQ(first.top, top0 + 18 * h - 1);
    EXPECT_EQ(first.bottom, top0 + 20 * h - 1);
    EXPECT_EQ(first.left, day.left);
    EXPECT_EQ(third.left, day.left);
    EXPECT_EQ(first.right, day.left + w - 3);
    EXPECT_EQ(third.right, day.left + w - 3);
    EXPECT_EQ(second.left, day.left + w);
    EXPECT_EQ(second.right, day.right - 6);
    // 14:10-14:50 covers the rows of 14:00 and 14:30 and has the column alone.
    const CRect alone = Find(planner, "alone")->GetDrawRect();
    EXPECT_EQ(alone.top, top0 + 28 * h - 1);
    EXPECT_EQ(alone.bottom, top0 + 30 * h - 1);
    EXPECT_EQ(alone.left, day.left);
    EXPECT_EQ(alone.right, day.right - 6);
}

TEST_F(PlannerViewsTest, AllDayAppointmentsStackInTheAllDayArea)
{
    Show(plannerDay);
    AddAll(planner, {NewAppointment(wednesday, wednesday, "a", TRUE), NewAppointment(wednesday, wednesday, "b", TRUE),
                     NewAppointment(wednesday - planner::Days(1), wednesday + planner::Days(1), "c", TRUE)});
    auto& day = static_cast<CVaroPlannerViewDay&>(View());
    const int h = day.GetRowHeight(), header = day.GetHeaderHeight();
    EXPECT_GE(day.GetAllDayHeight(), 3 * (h + 2));
    std::vector<LONG> tops;
    for (const char* name : {"a", "b", "c"})
        tops.push_back(Find(planner, name)->GetDrawRect(wednesday).top);
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(tops, (std::vector<LONG>{header + 1, header + 1 + h + 2, header + 1 + 2 * (h + 2)}));
    EXPECT_EQ(day.HitTestArea(CPoint(day.GetDayRects()[0].left + 20, header + 2)), hitAllDayArea);
}

TEST_F(PlannerViewsTest, ABarOverSeveralDaysKeepsClearOfABarStartingOnALaterDay)
{
    // Wednesday 16:00 to Friday 11:00 over the work week, and Thursday all day.
    Show(plannerWorkWeek);
    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 16), Date(2026, 3, 13, 11), "trip"),
                     NewAppointment(Date(2026, 3, 12), Date(2026, 3, 12), "delivery", TRUE)});
    auto& day = static_cast<CVaroPlannerViewDay&>(View());
    const int h = day.GetRowHeight(), header = day.GetHeaderHeight();
    const CRect trip = Find(planner, "trip")->GetDrawRect(wednesday);
    const CRect delivery = Find(planner, "delivery")->GetDrawRect(Date(2026, 3, 12));
    EXPECT_EQ(trip, CRect(day.GetDayRects()[2].left, header + 1, day.GetDayRects()[4].right, header + 1 + h));
    EXPECT_EQ(delivery.top, header + 1 + h + 2);
}

TEST_F(PlannerViewsTest, WorkWeekShowsMondayToFridayAndMidnightEndsStayOnTheirDay)
{
    // A Sunday shows the work week before it.
    Show(plannerWorkWeek, Date(2026, 3, 15));
    EXPECT_TIME(planner.GetDateStart(), Date(2026, 3, 9));
    EXPECT_TIME(planner.GetDateEnd(), Date(2026, 3, 13, 23, 59, 59));
    ASSERT_EQ(View().GetDayRects().size(), 5u);
    AddAll(planner, {NewAppointment(Date(2026, 3, 10, 23), Date(2026, 3, 11), "late")});
    CVaroAppointment* late = Find(planner, "late");
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->GetDrawRect(Date(2026, 3, 10)).IsRectEmpty());
    EXPECT_FALSE(planner::IsAppointmentOnDay(*late, Date(2026, 3, 11)));
    const CRect tuesday = View().GetDayRects()[1];
    EXPECT_EQ(View().GetDateFromPoint(Centre(tuesday)).GetDay(), 10);
}

TEST_F(PlannerViewsTest, WeekCellsSplitTheWeekendAndStackAppointments)
{
    Show(plannerWeek);
    EXPECT_TIME(planner.GetDateStart(), Date(2026, 3, 9)); // Monday
    const std::vector<CRect>& days = View().GetDayRects();
    ASSERT_EQ(days.size(), 7u);
    const CRect client = View().GetRect();
    const int e = client.Width() / 2, b = client.Height() / 3;
    EXPECT_EQ(days[0], CRect(client.left, client.top, client.left + e, client.top + b));
    EXPECT_EQ(days[2], CRect(client.left, client.top + 2 * (b + 1), client.left + e, client.bottom));
    EXPECT_EQ(days[3], CRect(client.left + e + 1, client.top, client.right, client.top + b));
    const int lastTop = client.top + 2 * (b + 1), middle = lastTop + (client.bottom - lastTop) / 2;
    EXPECT_EQ(days[5], CRect(client.left + e + 1, lastTop, client.right, middle));
    EXPECT_EQ(days[6], CRect(client.left + e + 1, middle + 1, client.right, client.bottom));

    AddAll(planner, {NewAppointment(Date(2026, 3, 11, 9), Date(2026, 3, 11, 10), "one"),
                     NewAppointment(Date(2026, 3, 11, 11), Date(2026, 3, 11, 12), "two")});
    const int h = View().GetRowHeight();
    const int areaTop = days[2].top + h + 1;
    EXPECT_EQ(Find(planner, "one")->GetDrawRect(), CRect(days[2].left + 1, areaTop, days[2].right - 1, areaTop + h));
    EXPECT_EQ(Find(planner, "two")->GetDrawRect().top, areaTop + h + 2);
    EXPECT_EQ(View().HitTestArea(CPoint(days[2].left + 5, days[2].top + 2)), hitDayCaption);
}

TEST_F(PlannerViewsTest, WeekCellWithTooManyAppointmentsShowsTheDownIconThatOpensTheDay)
{
    Show(plannerWeek);
    std::vector<CVaroAppointment*> many;
    for (int i = 0; i < 30; ++i)
        planner.AddAppointment(NewAppointment(Date(2026, 3, 12, 8, i), Date(2026, 3, 12, 8, i + 1), "busy"), FALSE,
                               FALSE);
    planner.QueryAppointments();
    planner.AdjustLayout(TRUE);
    const CRect thursday = View().GetDayRects()[3];
    const CSize icon = planner.GetUpDownIconSize();
    ASSERT_GT(icon.cx, 0);
    ASSERT_EQ(View().GetDownRects().size(), 1u);
    EXPECT_EQ(View().GetDownRects()[0],
              CRect(thursday.right - icon.cx, thursday.bottom - icon.cy, thursday.right, thursday.bottom));
    EXPECT_EQ(View().HitTest(Centre(View().GetDownRects()[0])), hitDownIcon);

    // A click on it shows that day alone.
    const POINT down = host.Screen(Centre(View().GetDownRects()[0]));
    MoveMouse(down);
    MouseDown(down);
    MouseUp();
    Pump(50);
    EXPECT_EQ(planner.GetType(), plannerDay);
    EXPECT_EQ(planner.GetViewDuration(), 1);
    EXPECT_TIME(planner.GetDate(), Date(2026, 3, 12));
}

TEST_F(PlannerViewsTest, MonthBarsKeepTheirRowAcrossTheWeek)
{
    Show(plannerMonth);
    // March 2026 starts on a Sunday: the first shown week starts Monday 23 February.
    EXPECT_TIME(planner.GetDateStart(), Date(2026, 2, 23));
    ASSERT_EQ(View().GetDayRects().size(), 35u);
    AddAll(planner, {NewAppointment(Date(2026, 3, 9), Date(2026, 3, 11), "mon-wed", TRUE),
                     NewAppointment(Date(2026, 3, 10), Date(2026, 3, 12), "tue-thu", TRUE)});
    const int h = View().GetRowHeight();
    const auto row = [&](const char* name, const COleDateTime& day) {
        const int index = planner::WholeDays(day - planner.GetDateStart());
        const int areaTop = View().GetDayRects()[index].top + h + 1;
        return (Find(planner, name)->GetDrawRect(day).top - areaTop) / (h + 2);
    };
    EXPECT_EQ(row("mon-wed", Date(2026, 3, 9)), 0);
    EXPECT_EQ(row("tue-thu", Date(2026, 3, 10)), 1);
    // Thursday: row 0 is free, the bar keeps row 1.
    EXPECT_EQ(row("tue-thu", Date(2026, 3, 12)), 1);
    // One bar from Tuesday to Thursday, holding both ends.
    const CVaroAppointmentDSExMap& pieces = Find(planner, "tue-thu")->GetDSDraw();
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_EQ(pieces.GetAt(0).drawStruct->GetBorder(), 3u);
}

TEST_F(PlannerViewsTest, MonthWithCompressedWeekendStacksSaturdayOverSunday)
{
    Show(plannerMonth);
    const std::vector<CRect>& days = View().GetDayRects();
    const CRect client = View().GetRect();
    const int cw = planner::RoundToInt(client.Width() / 6.0) - 1;
    const int rh = planner::RoundToInt(client.Height() / 5.0) - 1;
    // Week 0: Monday 23 February .. Sunday 1 March.
    EXPECT_EQ(days[0], CRect(client.left, client.top, client.left + cw, client.top + rh));
    EXPECT_EQ(days[5], CRect(client.left + 5 * (cw + 1), client.top, client.right, client.top + rh / 2));
    EXPECT_EQ(days[6], CRect(client.left + 5 * (cw + 1), client.top + rh / 2 + 1, client.right, client.top + rh));
    EXPECT_EQ(View().HitTestArea(CPoint(client.left + 5, 2)), hitHeader);

    planner.GetCurrentView()->SetCompressWeekend(FALSE);
    EXPECT_EQ(View().GetDayRects()[6].left, client.left + 6 * (planner::RoundToInt(client.Width() / 7.0)));
}

TEST_F(PlannerViewsTest, AMonthBarEndsWholeBeforeAWeekendHalfTooShortForIt)
{
    // Five weeks in 300 pixels: a weekend half holds no row below its caption.
    PlannerHost small({700, 300});
    CVaroPlannerManagerCtrl& control = small.Planner();
    control.SetDate(wednesday, FALSE);
    control.SetType(plannerMonth, FALSE);
    AddAll(control, {NewAppointment(Date(2026, 3, 13), Date(2026, 3, 15), "trip", TRUE)});
    CVaroAppointment* trip = Find(control, "trip");
    ASSERT_NE(trip, nullptr);
    const COleDateTime friday = Date(2026, 3, 13), saturday = Date(2026, 3, 14);
    const CRect fridayCell =
        control.GetCurrentView()->GetDayRects().at(static_cast<size_t>(planner::WholeDays(friday - control.GetDateStart())));
    EXPECT_TRUE(trip->IsVisibleDraw(friday));
    EXPECT_LE(trip->GetDrawRect(friday).right, fridayCell.right);
    EXPECT_FALSE(trip->IsVisibleDraw(saturday));
}

TEST_F(PlannerViewsTest, SwitchingFromMonthToDayPutsTheSelectionOnTheFirstWorkingRow)
{
    Show(plannerMonth);
    planner.SetType(plannerDay);
    EXPECT_TIME(planner.GetSelectionStart(), planner.GetDateStart() + COleDateTimeSpan(0, 9, 0, 0));
    const auto notes = host.TakeNotifications();
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const Notification& n) {
        return n.message == planner::VARO_PLANNER_TYPE_CHANGED && n.wParam == plannerMonth && n.lParam == plannerDay;
    }));
}

TEST(PlannerClockIconsTest, FacesForEveryFiveMinutesFromTheStrips)
{
    CVaroPlannerClockIcons icons;
    EXPECT_EQ(icons.GetIconSize(), CSize(15, 15));
    EXPECT_EQ(icons.GetFaces().GetImageCount(), 288);
    const struct
    {
        int hour, minute, face;
    } cases[] = {{9, 0, 108}, {9, 25, 113}, {23, 55, 287}, {9, 60, 120}};
    for (const auto& c : cases)
        EXPECT_EQ(CVaroPlannerClockIcons::FaceIndex(c.hour, c.minute), c.face) << c.hour << ":" << c.minute;
}

TEST_F(PlannerViewsTest, KeysMoveTheSelectionByRowsAndDays)
{
    const COleDateTime monday = Date(2026, 3, 9);
    auto at = [](const COleDateTime& day, int hour, int minute, int second = 0) {
        return day + COleDateTimeSpan(0, hour, minute, second);
    };
    const struct
    {
        int type;
        COleDateTime from, fromEnd;
        WORD key;
        COleDateTime start, end;
    } cases[] = {
        // Rows of 30 minutes; the working day from 09:00 to 18:00.
        {plannerDay, at(wednesday, 10, 0), at(wednesday, 10, 29, 59), VK_DOWN, at(wednesday, 10, 30),
         at(wednesday, 10, 59, 59)},
        {plannerDay, at(wednesday, 10, 0), at(wednesday, 10, 29, 59), VK_HOME, at(wednesday, 9, 0),
         at(wednesday, 9, 29, 59)},
        {plannerDay, at(wednesday, 10, 0), at(wednesday, 10, 29, 59), VK_END, at(wednesday, 17, 30),
         at(wednesday, 17, 59, 59)},
        // Midnight of a one-day view is as far up as it goes.
        {plannerDay, at(wednesday, 0, 0), at(wednesday, 0, 29, 59), VK_UP, at(wednesday, 0, 0),
         at(wednesday, 0, 29, 59)},
        // From the week's Monday to the left: the Thursday of the week before.
        {plannerWeek, monday, at(monday, 23, 59, 59), VK_LEFT, monday - planner::Days(4),
         at(monday - planner::Days(4), 23, 59, 59)},
    };
    for (const auto& c : cases) {
        Show(c.type, c.from);
        planner.SetSelection(c.from, c.fromEnd, FALSE);
        PressChord({c.key});
        Pump(30);
        EXPECT_TIME(planner.GetSelectionStart(), c.start) << c.type << " key " << c.key;
        EXPECT_TIME(planner.GetSelectionEnd(), c.end) << c.type << " key " << c.key;
    }
}

} // namespace
