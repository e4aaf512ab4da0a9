#include "PlannerTestSupport.h"
#include "planner/AppointmentStorage.h"
#include "planner/RecurrenceRuleDaily.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The descriptions of what a query answers; the occurrences it made (the
// answers the storage does not hold) are deleted.
std::vector<CString> Queried(CVaroAppointmentStorage& storage, const COleDateTime& from, const COleDateTime& to)
{
    CVaroAppointmentArray result, held;
    storage.Query(result, from, to);
    storage.GetAll(held);
    std::vector<CString> descriptions;
    for (INT_PTR i = 0; i < result.GetSize(); ++i) {
        descriptions.push_back(result[i]->GetDescription());
        bool isHeld = std::find(held.GetData(), held.GetData() + held.GetSize(), result[i]) !=
                      held.GetData() + held.GetSize();
        if (!isHeld)
            delete result[i];
    }
    return descriptions;
}

COleDateTime EndOfDay(int year, int month, int day)
{
    return Date(year, month, day, 23, 59, 59);
}

CVaroAppointment* NewSeries(DWORD id, const char* description)
{
    return NewDailySeries(id, description, Date(2024, 5, 1), COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0));
}

} // namespace

TEST(Storage, MultiDayAppointmentsReachTheDaysTheyCover)
{
    CVaroAppointmentStorage storage;
    storage.Add(NewAppointment(Date(2024, 5, 3, 22), Date(2024, 5, 4, 2), "night shift"));
    storage.Add(NewAppointment(Date(2024, 5, 3, 10), Date(2024, 5, 4), "to midnight"));
    storage.Add(NewAppointment(Date(2024, 5, 3), Date(2024, 5, 4), "two days", TRUE));
    storage.Add(NewAppointment(Date(2024, 5, 4, 9), Date(2024, 5, 4, 10), "breakfast"));

    EXPECT_EQ(Queried(storage, Date(2024, 5, 4), EndOfDay(2024, 5, 4)),
              (std::vector<CString>{"two days", "night shift", "breakfast"}));
    EXPECT_EQ(Queried(storage, Date(2024, 5, 5), EndOfDay(2024, 5, 5)).size(), 0u);
    EXPECT_EQ(Queried(storage, Date(2024, 5, 3), EndOfDay(2024, 5, 3)),
              (std::vector<CString>{"two days", "to midnight", "night shift"}));
}

TEST(Storage, SeriesIdentifiersAndTheirOccurrences)
{
    CVaroAppointmentStorage storage;
    storage.Add(NewSeries(5, "five"));
    storage.Add(NewSeries(3, "three"));
    CVaroAppointment* fresh = NewSeries(0, "fresh");
    storage.Add(fresh);
    EXPECT_EQ(storage.FindRecurrence(5)->GetDescription(), CString("five"));
    EXPECT_EQ(storage.FindRecurrence(3)->GetDescription(), CString("three"));
    EXPECT_EQ(fresh->GetRecurrenceID(), 6u);
    EXPECT_TRUE(storage.IsEmpty());
    EXPECT_EQ(Queried(storage, Date(2024, 5, 2), EndOfDay(2024, 5, 2)).size(), 3u);

    // A changed occurrence handed back is recorded in its series and deleted.
    std::unique_ptr<CVaroAppointment> clone(storage.FindRecurrence(5)->GetRecurrence()->CreateOccurrence(Date(2024, 5, 2)));
    clone->SetDescription("five, moved");
    EXPECT_TRUE(storage.Add(clone.release()));
    EXPECT_TRUE(storage.FindRecurrence(5)->GetRecurrence()->IsException(Date(2024, 5, 2)));
    std::vector<CString> day = Queried(storage, Date(2024, 5, 2), EndOfDay(2024, 5, 2));
    EXPECT_NE(std::find(day.begin(), day.end(), CString("five, moved")), day.end());

    // Removing an occurrence deletes it from the series.
    EXPECT_TRUE(storage.Remove(storage.FindRecurrence(3)->GetRecurrence()->CreateOccurrence(Date(2024, 5, 2))));
    EXPECT_EQ(Queried(storage, Date(2024, 5, 2), EndOfDay(2024, 5, 2)).size(), 2u);
    EXPECT_TRUE(storage.Remove(storage.FindRecurrence(3)));
    EXPECT_EQ(storage.FindRecurrence(3), nullptr);
}

TEST(Storage, UpdateMovesAnAppointmentBetweenDays)
{
    CVaroAppointmentStorage storage;
    CVaroAppointment* appointment = NewAppointment(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10), "moved");
    storage.Add(appointment);
    appointment->SetInterval(Date(2024, 5, 7, 9), Date(2024, 5, 7, 10));
    EXPECT_TRUE(storage.Update(appointment, Date(2024, 5, 3, 9), FALSE));
    EXPECT_EQ(Queried(storage, Date(2024, 5, 3), EndOfDay(2024, 5, 3)).size(), 0u);
    EXPECT_EQ(Queried(storage, Date(2024, 5, 7), EndOfDay(2024, 5, 7)), std::vector<CString>{"moved"});

    // Not found under the day given: refused, and the new interval is kept.
    appointment->SetInterval(Date(2024, 5, 8, 9), Date(2024, 5, 8, 11));
    EXPECT_FALSE(storage.Update(appointment, Date(2024, 5, 1, 9), FALSE));
    EXPECT_EQ(appointment->GetStart(), Date(2024, 5, 8, 9));
    EXPECT_EQ(appointment->GetFinish(), Date(2024, 5, 8, 11));
}

TEST(Storage, DayListsKeepTimeOrderAndEmptyMapsAreFreed)
{
    CVaroAppointmentStorage storage;
    CVaroAppointment* late = NewAppointment(Date(2023, 12, 30, 15), Date(2023, 12, 30, 16), "late");
    CVaroAppointment* early = NewAppointment(Date(2023, 12, 30, 8), Date(2023, 12, 30, 9), "early");
    storage.Add(late);
    storage.Add(early);
    CVaroAppointmentArray all;
    storage.GetAll(all);
    ASSERT_EQ(all.GetSize(), 2);
    EXPECT_EQ(all[0], early);
    EXPECT_EQ(all[1], late);

    EXPECT_TRUE(storage.Remove(late));
    EXPECT_TRUE(storage.Remove(early));
    EXPECT_TRUE(storage.IsEmpty());
    EXPECT_FALSE(storage.Remove(nullptr));
    CVaroAppointment stranger;
    EXPECT_FALSE(storage.Remove(&stranger));
}

TEST(Storage, AnOccurrenceWithoutItsSeriesIsKeptAsASingleAppointment)
{
    CVaroAppointmentStorage storage;
    std::unique_ptr<CVaroAppointment> series(NewSeries(8, "gone"));
    CVaroAppointment* orphan = series->GetRecurrence()->CreateOccurrence(Date(2024, 5, 2));
    EXPECT_TRUE(storage.Add(orphan));
    EXPECT_EQ(Queried(storage, Date(2024, 5, 2), EndOfDay(2024, 5, 2)), std::vector<CString>{"gone"});
    EXPECT_TRUE(storage.Remove(orphan));
    EXPECT_TRUE(storage.IsEmpty());
}
