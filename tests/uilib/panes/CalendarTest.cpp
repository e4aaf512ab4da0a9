// The month calendar, its bar and its menu button: calendar arithmetic
// against Python's datetime, hit tests, selection with the mouse (Ctrl
// toggling), navigation, and the picked date travelling to the buttons.
#include <gtest/gtest.h>

#include <sstream>

#include "PickersTestSupport.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "panes/Calendar.h"
#include "panes/CalendarBar.h"
#include "panes/CalendarMenuButton.h"
#include "panes/CalendarPopup.h"

using namespace pickers_testing;

namespace {

COleDateTime Date(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// A calendar alone in a host window, one month wide, showing June 2026
// (1 June 2026 is a Monday).
struct HostedCalendar : ::testing::Test
{
    HostWindow host;
    CVaroCalendar calendar;

    void SetUp() override
    {
        calendar.SetMultipleSelection(TRUE);
        ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &host, 1));
        calendar.SetOwner(&host);
        calendar.SetWeekNumbers(TRUE);
        calendar.SetWindowPos(nullptr, 10, 10, calendar.GetMonthWidth() + 4, calendar.GetMonthHeight() + 4,
                              SWP_NOZORDER);
        calendar.SetFirstMonth(2026, 6);
        testing_support::Pump(30);
    }
    POINT Centre(const COleDateTime& date) const { return ScreenCentre(calendar, calendar.DayCellRect(date)); }
    // The screen point of the week-number column in a row of the first block.
    POINT WeekNumberPoint(int row) const
    {
        const RECT block = calendar.MonthBlockRect(0);
        const RECT first = calendar.DayCellRect(Date(2026, 6, 1));
        POINT point = {block.left + 2, first.top + row * calendar.GetRowHeight() + calendar.GetRowHeight() / 2};
        ::ClientToScreen(calendar.m_hWnd, &point);
        return point;
    }
    int Notifications() const { return host.Count(CVaroCalendar::SelectionChangedMessage()); }
    std::vector<COleDateTime> Selection() const
    {
        std::vector<COleDateTime> dates;
        calendar.CollectSelection(dates);
        return dates;
    }
};

void Drag(POINT from, POINT to, BOOL ctrl = FALSE)
{
    if (ctrl) {
        CtrlDrag(WindowFromPoint(from), from, to);
        return;
    }
    testing_support::MouseDown(from);
    testing_support::MoveMouse({(from.x + to.x) / 2, (from.y + to.y) / 2});
    testing_support::MoveMouse(to);
    testing_support::MouseUp();
    testing_support::Pump(60);
}

} // namespace

TEST(CalendarArithmetic, MonthsWeekdaysAndWeekNumbersMatchDatetime)
{
    const std::vector<std::string> months = RunPeer("calendar {OUT}");
    ASSERT_EQ(months.size(), 201u * 12);
    for (const std::string& line : months) {
        std::istringstream fields(line);
        int year = 0, month = 0, days = 0, weekday = 0, dayOfYear = 0, week = 0;
        fields >> year >> month >> days >> weekday >> dayOfYear >> week;
        const long first = CVaroCalendar::DayNumber(year, month, 1);
        ASSERT_EQ(CVaroCalendar::DaysInMonth(year, month), days) << line;
        ASSERT_EQ(CVaroCalendar::Weekday(first), weekday) << line;
        ASSERT_EQ(CVaroCalendar::FromDayNumber(first).GetDayOfYear(), dayOfYear) << line;
        ASSERT_EQ(CVaroCalendar::FirstRowWeekNumber(year, month, 0), week) << line;
    }
    EXPECT_EQ(CVaroCalendar::DaysInMonth(2026, 13), 0);
}

TEST(CalendarArithmetic, AYearStartingOnSaturdayHasWeekTwoInItsSecondRow)
{
    // 1 January 2022 was a Saturday: the first row holds only that day.
    EXPECT_EQ(CVaroCalendar::Weekday(CVaroCalendar::DayNumber(2022, 1, 1)), 7);
    EXPECT_EQ(CVaroCalendar::FirstRowWeekNumber(2022, 1, 0), 1);
    EXPECT_EQ(CVaroCalendar::FirstRowWeekNumber(2022, 2, 0), 6);
}

TEST_F(HostedCalendar, HitTestsFindEveryDayAndTheNeighbouringMonths)
{
    for (int day = 1; day <= 30; ++day) {
        const RECT cell = calendar.DayCellRect(Date(2026, 6, day));
        int adjacent = 9;
        const COleDateTime hit =
            calendar.HitTestDay({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}, &adjacent);
        ASSERT_EQ(hit, Date(2026, 6, day));
        EXPECT_EQ(adjacent, 0);
    }
    // Sunday 31 May fills the first cell; 1 July follows the 30th.
    const RECT may = calendar.DayCellRect(Date(2026, 5, 31));
    int adjacent = 0;
    EXPECT_EQ(calendar.HitTestDay({may.left + 1, may.top + 1}, &adjacent), Date(2026, 5, 31));
    EXPECT_EQ(adjacent, -1);
    const RECT july = calendar.DayCellRect(Date(2026, 7, 1));
    EXPECT_EQ(calendar.HitTestDay({july.left + 1, july.top + 1}, &adjacent), Date(2026, 7, 1));
    EXPECT_EQ(adjacent, 1);
    EXPECT_EQ(calendar.HitTestDay({0, 0}).GetStatus(), COleDateTime::null);
    // Week rows start on Sunday; the caption lies between the arrows.
    EXPECT_EQ(calendar.HitTestWeekRow({may.left + 1, may.top + calendar.GetRowHeight() + 1}, FALSE),
              Date(2026, 6, 7));
    EXPECT_EQ(calendar.HitTestCaption({calendar.GetMonthWidth() / 2, 3}), 0);
    EXPECT_EQ(calendar.HitTestCaption({2, 3}), -1);
    EXPECT_EQ(calendar.GetFirstWeekNumber(0), 23);
}

TEST_F(HostedCalendar, DragSelectsTheDaysBetweenAndCtrlTogglesThem)
{
    Drag(Centre(Date(2026, 6, 3)), Centre(Date(2026, 6, 10)));
    std::vector<COleDateTime> selected = Selection();
    ASSERT_EQ(selected.size(), 8u);
    EXPECT_EQ(selected.front(), Date(2026, 6, 3));
    EXPECT_EQ(selected.back(), Date(2026, 6, 10));
    EXPECT_EQ(Notifications(), 1);

    // With Ctrl over 8 to 12 June: 8 to 10 drop out, 11 and 12 come in.
    Drag(Centre(Date(2026, 6, 8)), Centre(Date(2026, 6, 12)), TRUE);
    selected = Selection();
    ASSERT_EQ(selected.size(), 7u);
    EXPECT_TRUE(calendar.IsSelected(Date(2026, 6, 7)));
    EXPECT_FALSE(calendar.IsSelected(Date(2026, 6, 9)));
    EXPECT_TRUE(calendar.IsSelected(Date(2026, 6, 12)));
}

TEST_F(HostedCalendar, ClickOnAWeekNumberSelectsItsSevenDaysFromSunday)
{
    testing_support::MouseDown(WeekNumberPoint(2));
    testing_support::MouseUp();
    testing_support::Pump(60);
    const std::vector<COleDateTime> selected = Selection();
    ASSERT_EQ(selected.size(), 7u);
    EXPECT_EQ(selected.front(), Date(2026, 6, 14));
    EXPECT_EQ(selected.front().GetDayOfWeek(), 1);
    EXPECT_EQ(selected.back(), Date(2026, 6, 20));
}

TEST_F(HostedCalendar, ClickOnAGreyDayStepsBackAndSelectsIt)
{
    calendar.SetMultipleSelection(FALSE);
    const POINT may = Centre(Date(2026, 5, 31));
    testing_support::MouseDown(may);
    testing_support::MouseUp();
    testing_support::Pump(60);
    EXPECT_EQ(calendar.GetFirstMonth(), 5);
    EXPECT_TRUE(calendar.IsSelected(Date(2026, 5, 31)));
    EXPECT_EQ(calendar.GetSelectionCount(), 1);
}

TEST_F(HostedCalendar, SteppingFromTheThirtyFirstOfJanuaryLandsOnTheLastOfFebruary)
{
    for (int year : {2026, 2028}) {
        calendar.SetFirstMonth(year, 1);
        calendar.PickDay(Date(year, 1, 31));
        const int before = Notifications();
        calendar.StepMonthForward();
        EXPECT_TRUE(calendar.IsSelected(Date(year, 2, year == 2028 ? 29 : 28))) << year;
        EXPECT_EQ(calendar.GetSelectionCount(), 1);
        EXPECT_EQ(Notifications(), before + 1);
    }
}

TEST_F(HostedCalendar, MarksOutsideTheShownMonthsAreDropped)
{
    calendar.ReplaceMarks({Date(2026, 6, 5), Date(2026, 8, 5), Date(2025, 6, 5)}, TRUE);
    EXPECT_TRUE(calendar.IsMarked(2026, 6, 5));
    EXPECT_FALSE(calendar.IsMarked(2026, 8, 5));
    EXPECT_FALSE(calendar.IsMarked(2025, 6, 5));
}

TEST_F(HostedCalendar, HeldArrowKeepsSteppingTheMonths)
{
    const POINT next = ScreenCentre(calendar, calendar.GetNextArrowRect());
    testing_support::MouseDown(next);
    testing_support::Pump(20);
    EXPECT_EQ(calendar.GetFirstMonth(), 7);
    // Each tick steps while the pointer stays on the arrow.
    for (int tick = 0; tick < 11; ++tick)
        calendar.SendMessage(WM_TIMER, 1);
    testing_support::MouseUp();
    testing_support::Pump(20);
    EXPECT_EQ(calendar.GetFirstYear() * 12 + calendar.GetFirstMonth(), 2026 * 12 + 7 + 11);
}

TEST(CalendarBar, DefaultBarShowsWeekNumbersAndAStyleWithoutMultipleSelectionClears)
{
    HostWindow host;
    CVaroCalendarBar bar;
    EXPECT_EQ(bar.GetCalendarStyle(), 0x1Bu);
    ASSERT_TRUE(bar.Create(&host, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 5, TRUE));
    bar.SetOwner(&host);
    EXPECT_TRUE(bar.GetCalendar().HasWeekNumbers());
    EXPECT_TRUE(bar.GetCalendar().IsMultipleSelection());
    bar.GetCalendar().SelectDay(Date(2026, 6, 2), TRUE, FALSE, FALSE);
    bar.GetCalendar().SelectDay(Date(2026, 6, 3), TRUE, FALSE, FALSE);
    bar.ApplyCalendarStyle(0, CVaroCalendarBar::MultipleSelection);
    EXPECT_EQ(bar.GetCalendar().GetSelectionCount(), 0);
    EXPECT_FALSE(bar.GetCalendar().IsMultipleSelection());
    EXPECT_EQ(host.Count(CVaroCalendar::SelectionChangedMessage()), 1);
}

TEST(CalendarBar, TornOffCopyKeepsTheDateInSingleSelectionWithWeekNumbers)
{
    HostWindow host;
    CVaroCalendarBar source(Date(2026, 3, 15), 33000);
    CVaroCalendarBar copy(source, 33000, FALSE);
    ASSERT_TRUE(copy.Create(&host, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 6, FALSE));
    EXPECT_TRUE(copy.GetCalendar().IsSelected(Date(2026, 3, 15)));
    EXPECT_FALSE(copy.GetCalendar().IsMultipleSelection());
    EXPECT_TRUE(copy.GetCalendar().HasWeekNumbers());
    EXPECT_EQ(copy.GetCalendar().GetFirstMonth(), 3);
    EXPECT_TRUE(copy.notify);
    EXPECT_EQ(copy.commandId, 33000u);
}

TEST(CalendarBar, PopupOfAButtonShowsItsDateWithoutWeekNumbers)
{
    HostWindow host;
    // A popup deletes itself with its window.
    auto* popup = new CCalendarPopup(Date(2026, 3, 15), 33000);
    CVaroCalendarBar* bar = popup->GetCalendarBar();
    ASSERT_EQ(popup->GetMenuBar(), bar);
    ASSERT_TRUE(popup->Create(&host, 200, 200, nullptr));
    testing_support::Pump(30);
    EXPECT_TRUE(bar->GetCalendar().IsSelected(Date(2026, 3, 15)));
    EXPECT_EQ(bar->GetCalendar().GetFirstMonth(), 3);
    EXPECT_FALSE(bar->GetCalendar().HasWeekNumbers());
    EXPECT_FALSE(bar->GetCalendar().IsMultipleSelection());
    popup->DestroyWindow();
}
