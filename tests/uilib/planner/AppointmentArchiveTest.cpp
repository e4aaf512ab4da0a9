#include "PlannerTestSupport.h"
#include "planner/Recurrence.h"
#include "planner/RecurrenceRuleDaily.h"
#include "planner/RecurrenceRuleWeekly.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Little-endian bytes as the archive writes them.
struct Bytes {
    std::vector<BYTE> data;
    template <class T>
    Bytes& operator<<(T value)
    {
        BYTE raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        data.insert(data.end(), raw, raw + sizeof(T));
        return *this;
    }
    Bytes& Text(const char* text)
    {
        *this << static_cast<BYTE>(std::strlen(text));
        data.insert(data.end(), text, text + std::strlen(text));
        return *this;
    }
    Bytes& Date(const COleDateTime& date) { return *this << LONG(0) << date.m_dt; }
};

std::vector<BYTE> StoredAppointment(CVaroAppointment& appointment)
{
    return Stored([&](CArchive& ar) { appointment.Serialize(ar); });
}

// A weekly series on Monday and Wednesday, 09:00-10:00, from 6 May 2024.
std::unique_ptr<CVaroAppointment> WeeklySeries()
{
    CVaroRecurrenceRuleWeekly rule;
    rule.SetDateStart(Date(2024, 5, 6));
    rule.SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    rule.SetTimeFinish(COleDateTimeSpan(0, 10, 0, 0));
    rule.SetDays(CVaroRecurrenceRuleWeekly::dayMonday | CVaroRecurrenceRuleWeekly::dayWednesday);
    auto* recurrence = new CVaroRecurrence;
    recurrence->SetRule(&rule);
    auto series = std::make_unique<CVaroAppointment>();
    series->SetDescription("Team sync");
    series->SetRecurrence(recurrence);
    series->SetRecurrenceID(1);
    return series;
}

} // namespace

TEST(AppointmentArchive, FieldsAreWrittenInTheirOrder)
{
    CVaroAppointment appointment;
    appointment.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10, 30));
    appointment.SetDescription("Hi");
    appointment.SetBackgroundColor(RGB(1, 2, 3));
    CVaroImageList images;
    images.AddTail(4);
    images.AddTail(1);
    appointment.SetImages(images);

    Bytes expected;
    expected.Date(Date(2024, 5, 3, 9)).Date(Date(2024, 5, 3, 10, 30)).Text("Hi");
    expected << LONG(0) << DWORD(RGB(1, 2, 3)) << DWORD(0xFF000000) << DWORD(0xFF000000) << LONG(0);
    expected << WORD(2) << LONG(4) << LONG(1);
    EXPECT_EQ(StoredAppointment(appointment), expected.data);
}

TEST(AppointmentArchive, ASeriesWithChangedAndDeletedOccurrencesRoundTrips)
{
    auto series = WeeklySeries();
    CVaroRecurrence* recurrence = series->GetRecurrence();
    std::unique_ptr<CVaroAppointment> changed(recurrence->CreateOccurrence(Date(2024, 5, 8)));
    changed->SetDescription("Sync with guests");
    CVaroAppointmentPropertyList changedValues;
    changed->GetProperties(changedValues);
    recurrence->AddException(Date(2024, 5, 8), changedValues, FALSE);
    recurrence->AddException(Date(2024, 5, 13), changedValues, TRUE);

    CVaroAppointment loaded;
    LoadFrom(StoredAppointment(*series), [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_TRUE(loaded.IsRecurrence());
    CVaroRecurrence* loadedRecurrence = loaded.GetRecurrence();
    ASSERT_NE(loadedRecurrence, nullptr);
    EXPECT_EQ(loadedRecurrence->GetAppointment(), &loaded);
    // A new rule has no rule id until it has been loaded; the values match.
    CVaroAppointmentPropertyList savedValues, loadedValues;
    recurrence->GetRule()->GetProperties(savedValues);
    loadedRecurrence->GetRule()->GetProperties(loadedValues);
    EXPECT_TRUE(loadedValues.IsEqual(savedValues));
    EXPECT_EQ(loadedRecurrence->GetRule()->GetID(), DWORD(CVaroRecurrenceBaseRule::kindWeekly));
    EXPECT_EQ(loaded.GetStart(), Date(2024, 5, 6, 9));
    EXPECT_EQ(loaded.GetFinish(), Date(2024, 5, 6, 10));
    EXPECT_EQ(loadedRecurrence->GetExceptionCount(), 2);
    auto* changedRecord = loadedRecurrence->LookupException(Date(2024, 5, 8));
    ASSERT_NE(changedRecord, nullptr);
    EXPECT_TRUE(changedRecord->properties.IsEqual(recurrence->LookupException(Date(2024, 5, 8))->properties));
    auto* deletedRecord = loadedRecurrence->LookupException(Date(2024, 5, 13));
    ASSERT_NE(deletedRecord, nullptr);
    EXPECT_TRUE(deletedRecord->deleted);
    EXPECT_TRUE(deletedRecord->properties.IsEmpty());
}

TEST(AppointmentArchive, ARuleWithoutItsIdentifierTakesItsKinds)
{
    // Written as an older library wrote it: schema 1, no rule id.
    const char name[] = "CVaroRecurrenceRuleWeekly";
    Bytes bytes;
    bytes << WORD(0xFFFF) << WORD(1) << WORD(sizeof name - 1);
    bytes.data.insert(bytes.data.end(), name, name + sizeof name - 1);
    bytes.Date(Date(2024, 5, 6)) << LONG(0) << 0.375 << LONG(0) << 0.4166 << LONG(0);
    bytes.Date(COleDateTime()) << LONG(10) << LONG(2) << DWORD(5);

    std::unique_ptr<CObject> object;
    LoadFrom(bytes.data, [&](CArchive& ar) { object.reset(ar.ReadObject(RUNTIME_CLASS(CVaroRecurrenceBaseRule))); });
    auto* rule = dynamic_cast<CVaroRecurrenceRuleWeekly*>(object.get());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetID(), DWORD(CVaroRecurrenceBaseRule::kindWeekly));
    EXPECT_EQ(rule->GetInterval(), 2);
    EXPECT_EQ(rule->GetDays(), 5u);
}

TEST(AppointmentArchive, AnIntervalOfZeroFromAnArchiveBecomesOne)
{
    CVaroRecurrenceRuleDaily daily;
    daily.SetDateStart(Date(2024, 5, 6));
    CVaroRecurrenceRuleWeekly weekly;
    weekly.SetDateStart(Date(2024, 5, 6));
    for (CVaroRecurrenceBaseRule* rule : {static_cast<CVaroRecurrenceBaseRule*>(&daily),
                                          static_cast<CVaroRecurrenceBaseRule*>(&weekly)}) {
        std::vector<BYTE> bytes = Stored([&](CArchive& ar) { ar.WriteObject(rule); });
        // The interval is the daily rule's last field and the weekly rule's
        // last but one.
        size_t at = bytes.size() - (rule == &daily ? 4 : 8);
        std::memset(&bytes[at], 0, 4);
        std::unique_ptr<CObject> object;
        LoadFrom(bytes, [&](CArchive& ar) { object.reset(ar.ReadObject(RUNTIME_CLASS(CVaroRecurrenceBaseRule))); });
        auto* loaded = static_cast<CVaroRecurrenceBaseRule*>(object.get());
        EXPECT_EQ(loaded->GetNextOccurrence(Date(2024, 5, 6)), Date(2024, 5, rule == &daily ? 7 : 13));
        EXPECT_EQ(loaded->GetFirstOccurrence(Date(2024, 6, 1)), Date(2024, 6, rule == &daily ? 1 : 3));
    }
}

TEST(AppointmentArchive, DamagedArchivesAreRefusedAndChangeNothing)
{
    auto series = WeeklySeries();
    const std::vector<BYTE> good = StoredAppointment(*series);

    CVaroAppointment plain;
    plain.SetInterval(Date(2024, 5, 3, 9), Date(2024, 5, 3, 10));
    std::vector<BYTE> hugeImageCount = StoredAppointment(plain);
    hugeImageCount.resize(hugeImageCount.size() - 2);
    Bytes tail;
    tail << WORD(0xFFFF) << DWORD(0xFFFFFFF0);
    hugeImageCount.insert(hugeImageCount.end(), tail.data.begin(), tail.data.end());

    // A recurrence object that is a property list.
    std::vector<BYTE> wrongClass = StoredAppointment(plain);
    wrongClass.resize(wrongClass.size() - 6);
    CVaroAppointmentPropertyList notARecurrence;
    Bytes recurring;
    recurring << LONG(1) << DWORD(3);
    recurring.Date(COleDateTime()) << LONG(0);
    wrongClass.insert(wrongClass.end(), recurring.data.begin(), recurring.data.end());
    std::vector<BYTE> listObject = Stored([&](CArchive& ar) { ar.WriteObject(&notARecurrence); });
    wrongClass.insert(wrongClass.end(), listObject.begin(), listObject.end());
    wrongClass.push_back(0);
    wrongClass.push_back(0);

    std::vector<BYTE> truncated(good.begin(), good.end() - 5);
    for (const auto& damaged : {hugeImageCount, wrongClass, truncated}) {
        CVaroAppointment target;
        target.SetInterval(Date(2024, 1, 2, 3), Date(2024, 1, 2, 4));
        target.SetDescription("Untouched");
        EXPECT_TRUE(LoadRefused(damaged, [&](CArchive& ar) { target.Serialize(ar); }));
        EXPECT_EQ(target.GetDescription(), CString("Untouched"));
        EXPECT_EQ(target.GetStart(), Date(2024, 1, 2, 3));
        EXPECT_FALSE(target.IsRecurrence());
    }
}
