#include "PlannerTestSupport.h"
#include "planner/AppointmentEdit.h"
#include "planner/AppointmentPropertyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

const double oneDay = 1.0;

CString LocaleAnswer(LCTYPE type)
{
    char answer[80] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, answer, sizeof answer);
    return answer;
}

} // namespace

TEST(Appointment, AllDayKeepsWholeDaysAndIncludesTheFinishDay)
{
    CVaroAppointment oneDayLong;
    oneDayLong.SetAllDay(TRUE);
    oneDayLong.SetInterval(Date(2024, 5, 3), Date(2024, 5, 3));
    oneDayLong.SetDescription("Holiday");
    EXPECT_DOUBLE_EQ(oneDayLong.GetDuration().GetTotalDays(), oneDay);
    EXPECT_EQ(oneDayLong.GetToolTipText(), CString("Holiday"));

    CVaroAppointment meeting;
    meeting.SetInterval(Date(2024, 5, 3, 14, 30), Date(2024, 5, 4, 9));
    meeting.SetAllDay(TRUE);
    EXPECT_EQ(meeting.GetStart(), Date(2024, 5, 3));
    EXPECT_EQ(meeting.GetFinish(), Date(2024, 5, 4));
    EXPECT_DOUBLE_EQ(meeting.GetDuration().GetTotalDays(), 2 * oneDay);
    meeting.SetInterval(Date(2024, 5, 6, 8), Date(2024, 5, 6, 17));
    EXPECT_EQ(meeting.GetFinish(), Date(2024, 5, 6));
}

TEST(Appointment, ToolTipJoinsTimesAndACutDescription)
{
    CVaroAppointment appointment;
    appointment.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10));
    appointment.SetDescription(CString('x', 300));
    CString expected = appointment.GetStartTimeText() + "-" + appointment.GetFinishTimeText() + "\r\n" +
                       CString('x', 256);
    EXPECT_FALSE(appointment.GetStartTimeText().IsEmpty());
    EXPECT_EQ(appointment.GetToolTipText(), expected);

    appointment.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 9));
    appointment.SetDescription("");
    EXPECT_EQ(appointment.GetToolTipText(), appointment.GetStartTimeText());
}

TEST(Appointment, TimesComeFromTheUserLocale)
{
    CString separator = LocaleAnswer(LOCALE_STIME);
    bool leadingZero = LocaleAnswer(LOCALE_ITLZERO) == "1";
    CString text;
    CVaroAppointment::FormatTime(text, Date(2024, 5, 3, 9, 5), TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, FALSE);
    EXPECT_EQ(text, CString(leadingZero ? "09" : "9") + separator + "05");
    CVaroAppointment::FormatTime(text, Date(2024, 5, 3, 21, 5, 7), TIME_FORCE24HOURFORMAT, FALSE);
    EXPECT_EQ(text, CString("21") + separator + "05" + separator + "07");

    SYSTEMTIME time = {2024, 5, 5, 3, 21, 5, 0, 0};
    char expected[260] = {};
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, expected, sizeof expected);
    CVaroAppointment::FormatTime(text, Date(2024, 5, 3, 21, 5), TIME_NOSECONDS, TRUE);
    EXPECT_EQ(text, CString(expected));
    if (LocaleAnswer(LOCALE_ITIME) != "1") {
        CVaroAppointment::FormatTime(text, Date(2024, 5, 3, 21, 5), TIME_NOSECONDS, FALSE);
        EXPECT_NE(text.Find(LocaleAnswer(LOCALE_S2359)), -1) << text.GetString();
    }
}

TEST(Appointment, OrderingRules)
{
    struct Case {
        const char* name;
        COleDateTime firstStart, firstFinish;
        const char* firstText;
        BOOL firstAllDay;
        COleDateTime secondStart, secondFinish;
        const char* secondText;
        int expected;
    };
    const COleDateTime nine = Date(2024, 5, 3, 9), ten = Date(2024, 5, 3, 10), eleven = Date(2024, 5, 3, 11);
    const Case cases[] = {
        {"earlier start first", nine, ten, "b", FALSE, ten, eleven, "a", -1},
        {"longer first on equal starts", nine, eleven, "", FALSE, nine, ten, "", -1},
        {"all-day before a short one the same day", Date(2024, 5, 3), Date(2024, 5, 3), "", TRUE, Date(2024, 5, 3),
         ten, "", -1},
        {"multi-day before an earlier short one the same day", Date(2024, 5, 3, 12), Date(2024, 5, 5), "", FALSE,
         nine, ten, "", -1},
        {"lower-case a before capital B", nine, ten, "apple", FALSE, nine, ten, "Banana", -1},
        {"capital before lower-case of the same letter", nine, ten, "Apple", FALSE, nine, ten, "apple", -1},
        {"equal", nine, ten, "same", FALSE, nine, ten, "same", 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CVaroAppointment> first(NewAppointment(c.firstStart, c.firstFinish, c.firstText, c.firstAllDay));
        std::unique_ptr<CVaroAppointment> second(NewAppointment(c.secondStart, c.secondFinish, c.secondText));
        EXPECT_EQ(CVaroAppointment::CompareAppointments(first.get(), second.get()), c.expected) << c.name;
        EXPECT_EQ(CVaroAppointment::CompareAppointments(second.get(), first.get()), -c.expected) << c.name;
    }
}

TEST(Appointment, SortingLargeAndDegenerateInputs)
{
    // Sorted, reversed, all equal and sawtooth inputs far beyond the sort's
    // stack of pending ranges.
    const int count = 20000;
    const std::function<int(int)> patterns[] = {
        [](int i) { return i; },
        [](int i) { return count - i; },
        [](int) { return 7; },
        [](int i) { return i % 3; },
        [](int i) { return (i * 7919) % 1000; },
    };
    for (const auto& minuteOf : patterns) {
        std::vector<std::unique_ptr<CVaroAppointment>> owned;
        std::vector<CVaroAppointment*> items;
        for (int i = 0; i < count; ++i) {
            COleDateTime start = Date(2024, 5, 3) + COleDateTimeSpan(0, 0, minuteOf(i), 0);
            owned.emplace_back(NewAppointment(start, start + COleDateTimeSpan(0, 0, 30, 0)));
            items.push_back(owned.back().get());
        }
        std::vector<CVaroAppointment*> sorted = items;
        CVaroAppointment::SortAppointments(sorted.data(), count);
        for (int i = 1; i < count; ++i)
            ASSERT_LE(CVaroAppointment::CompareAppointments(sorted[i - 1], sorted[i]), 0) << i;
        std::sort(items.begin(), items.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(items, sorted);
    }
}

TEST(Appointment, HitTestingEdgesAndAreas)
{
    CVaroAppointment shortOne;
    shortOne.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10));
    shortOne.SetDrawRect(CRect(10, 100, 110, 160));
    shortOne.SetEditRect(CRect(20, 100, 110, 160));
    shortOne.SetToolTipRect(CRect(20, 100, 110, 160));

    CVaroAppointment longOne;
    longOne.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 5, 10));
    longOne.SetDrawRect(CRect(10, 100, 110, 120));
    longOne.SetEditRect(CRect(30, 100, 110, 120));
    longOne.SetToolTipRect(CRect(30, 100, 110, 120));

    struct Case {
        const CVaroAppointment* appointment;
        POINT point;
        CVaroAppointment::Hit expected;
    };
    const Case cases[] = {
        {&shortOne, {50, 100}, CVaroAppointment::hitTopEdge},
        {&shortOne, {50, 104}, CVaroAppointment::hitTopEdge},
        {&shortOne, {50, 105}, CVaroAppointment::hitInside},
        {&shortOne, {50, 156}, CVaroAppointment::hitBottomEdge},
        {&shortOne, {15, 130}, CVaroAppointment::hitMove},
        {&shortOne, {200, 130}, CVaroAppointment::hitNowhere},
        {&longOne, {30, 110}, CVaroAppointment::hitLeftEdge},
        {&longOne, {34, 110}, CVaroAppointment::hitLeftEdge},
        {&longOne, {35, 110}, CVaroAppointment::hitInside},
        {&longOne, {106, 110}, CVaroAppointment::hitRightEdge},
        {&longOne, {12, 110}, CVaroAppointment::hitMove},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.appointment->HitTest(c.point), c.expected) << c.point.x << "," << c.point.y;

    // Pieces: the resize edges exist only where the piece holds the start or
    // the finish.
    longOne.ResetDraw();
    longOne.SetDrawRect(CRect(10, 100, 110, 120), Date(2024, 5, 3));
    longOne.SetDrawRect(CRect(0, 140, 110, 160), Date(2024, 5, 5));
    longOne.SetVisibleDraw(TRUE, Date(2024, 5, 3));
    longOne.SetVisibleDraw(TRUE, Date(2024, 5, 5));
    EXPECT_EQ(longOne.HitTest(CPoint(107, 110)), CVaroAppointment::hitInside);
    EXPECT_EQ(longOne.HitTest(CPoint(107, 150)), CVaroAppointment::hitRightEdge);
    EXPECT_EQ(longOne.HitTest(CPoint(2, 150)), CVaroAppointment::hitInside);
    longOne.SetVisibleDraw(FALSE, Date(2024, 5, 5));
    EXPECT_EQ(longOne.HitTest(CPoint(107, 150)), CVaroAppointment::hitNowhere);
}

TEST(Appointment, ClonesTakeTheDateAndBecomeExceptionsWhenChanged)
{
    CVaroAppointment series;
    series.SetInterval(Date(2024, 6, 3, 14), Date(2024, 6, 3, 15, 30));
    series.SetDescription("Standup");
    EXPECT_EQ(CVaroAppointment::CreateRecurrenceClone(&series, Date(2024, 6, 10)), nullptr);
    series.SetRecurrenceID(4);

    std::unique_ptr<CVaroAppointment> clone(CVaroAppointment::CreateRecurrenceClone(&series, Date(2024, 6, 10)));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetStart(), Date(2024, 6, 10, 14));
    EXPECT_EQ(clone->GetFinish(), Date(2024, 6, 10, 15, 30));
    EXPECT_EQ(clone->GetDescription(), CString("Standup"));
    EXPECT_TRUE(clone->IsRecurrenceClone());
    EXPECT_EQ(clone->GetRecurrenceID(), 4u);
    EXPECT_EQ(clone->GetRecurrenceDate(), Date(2024, 6, 10));
    EXPECT_FALSE(clone->IsException());
    EXPECT_EQ(CVaroAppointment::CreateRecurrenceClone(clone.get(), Date(2024, 6, 11)), nullptr);

    CVaroAppointmentPropertyList empty, change;
    clone->SetProperties(empty);
    EXPECT_FALSE(clone->IsException());
    change.Add(CVaroAppointment::propDescription, new CVaroAppointmentProperty(CString("Moved standup")));
    clone->SetProperties(change);
    EXPECT_TRUE(clone->IsException());
    EXPECT_EQ(clone->GetDescription(), CString("Moved standup"));
}

TEST(Appointment, PropertiesWithWrongTypesAreLeftOut)
{
    CVaroAppointment appointment;
    appointment.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10));
    CVaroAppointmentPropertyList list;
    list.Add(CVaroAppointment::propStart, new CVaroAppointmentProperty(CString("soon")));
    list.Add(CVaroAppointment::propBackground, new CVaroAppointmentProperty(255L));
    appointment.SetProperties(list);
    EXPECT_EQ(appointment.GetStart(), Date(2024, 5, 3, 9));
    EXPECT_EQ(appointment.GetBackgroundColor(), RGB(255, 0, 0));
}

namespace {

struct EditHost {
    CWnd window;
    EditHost() { window.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0); }
    ~EditHost() { window.DestroyWindow(); }
};

void PressKey(CWnd* edit, WPARAM key)
{
    MSG msg = {edit->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {0, 0}};
    EXPECT_TRUE(edit->PreTranslateMessage(&msg));
}

} // namespace

TEST(Appointment, InPlaceEditKeepsOrCancelsTheText)
{
    EditHost host;
    CVaroAppointment series;
    series.SetInterval(Date(2024, 6, 3, 14), Date(2024, 6, 3, 15));
    series.SetRecurrenceID(2);
    series.SetDescription("Old");
    for (WPARAM key : {WPARAM(VK_ESCAPE), WPARAM(VK_RETURN)}) {
        std::unique_ptr<CVaroAppointment> clone(CVaroAppointment::CreateRecurrenceClone(&series, Date(2024, 6, 4)));
        clone->SetEditRect(CRect(5, 5, 200, 25));
        EXPECT_FALSE(clone->StartEdit(&host.window)) << "not selected";
        clone->SetSelected(TRUE);
        ASSERT_TRUE(clone->StartEdit(&host.window));
        CWnd* edit = clone->GetEditCtrl();
        edit->SetWindowText("New");
        // The control ends the edit from its own handler and goes away.
        PressKey(edit, key);
        EXPECT_EQ(clone->GetEditCtrl(), nullptr);
        bool kept = key == VK_RETURN;
        EXPECT_EQ(clone->GetDescription(), CString(kept ? "New" : "Old"));
        EXPECT_EQ(clone->IsException(), kept ? TRUE : FALSE);
    }
}
