#include "PlannerTestSupport.h"
#include "planner/AppointmentPropertyList.h"

#include <comdef.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<CVaroImageList> Images(std::initializer_list<int> indices)
{
    auto images = std::make_unique<CVaroImageList>();
    for (int index : indices)
        images->AddTail(index);
    return images;
}

std::vector<BYTE> StoredList(CVaroAppointmentPropertyList& list)
{
    return Stored([&](CArchive& ar) { list.Serialize(ar); });
}

} // namespace

TEST(PropertyList, EqualityFollowsIdentifiersTypesAndValues)
{
    struct Case {
        const char* name;
        std::function<CVaroAppointmentBaseProperty*()> first, second;
        bool equal;
    };
    const Case cases[] = {
        {"same colour", [] { return new CVaroAppointmentProperty(255L); },
         [] { return new CVaroAppointmentProperty(255L); }, true},
        {"other colour", [] { return new CVaroAppointmentProperty(255L); },
         [] { return new CVaroAppointmentProperty(256L); }, false},
        {"same text", [] { return new CVaroAppointmentProperty(CString("Lunch")); },
         [] { return new CVaroAppointmentProperty(CString("Lunch")); }, true},
        {"text case", [] { return new CVaroAppointmentProperty(CString("Lunch")); },
         [] { return new CVaroAppointmentProperty(CString("lunch")); }, false},
        {"same date", [] { return new CVaroAppointmentProperty(Date(2024, 5, 3, 10)); },
         [] { return new CVaroAppointmentProperty(Date(2024, 5, 3, 10)); }, true},
        {"number against text", [] { return new CVaroAppointmentProperty(1L); },
         [] { return new CVaroAppointmentProperty(CString("1")); }, false},
        {"images in order", [] { return new CVaroAppointmentPropertyImages(*Images({1, 2, 3})); },
         [] { return new CVaroAppointmentPropertyImages(*Images({1, 2, 3})); }, true},
        {"images reordered", [] { return new CVaroAppointmentPropertyImages(*Images({3, 1, 2})); },
         [] { return new CVaroAppointmentPropertyImages(*Images({1, 2, 3})); }, false},
        {"empty images against an empty value", [] { return new CVaroAppointmentPropertyImages; },
         [] { return new CVaroAppointmentProperty; }, false},
    };
    for (const Case& c : cases) {
        CVaroAppointmentPropertyList first, second;
        first.Add(3, c.first());
        second.Add(3, c.second());
        EXPECT_EQ(first.IsEqual(second), c.equal) << c.name;
        EXPECT_EQ(second.IsEqual(first), c.equal) << c.name;
    }
}

TEST(PropertyList, OneMorePropertyMakesListsDiffer)
{
    CVaroAppointmentPropertyList first, second;
    first.Add(3, new CVaroAppointmentProperty(7L));
    second.Add(3, new CVaroAppointmentProperty(7L));
    second.Add(4, new CVaroAppointmentProperty(7L));
    EXPECT_TRUE(first.IsDifferent(second));
    EXPECT_TRUE(second.IsDifferent(first));
}

TEST(PropertyList, AddRefusesAnIdentifierAlreadyPresent)
{
    CVaroAppointmentPropertyList list;
    EXPECT_TRUE(list.Add(1, new CVaroAppointmentProperty(1L)));
    CVaroAppointmentProperty second(2L);
    EXPECT_FALSE(list.Add(1, &second));
    EXPECT_EQ(list.GetAs<CVaroAppointmentProperty>(1)->GetLong(), 1);
}

TEST(PropertyList, ConversionsAndTheirFailures)
{
    CVaroAppointmentProperty span(COleDateTimeSpan(0, 14, 30, 0));
    EXPECT_DOUBLE_EQ(span.GetDateTimeSpan().GetTotalDays(), (14 * 60 + 30) / 1440.0);
    CVaroAppointmentProperty farSpan(COleDateTimeSpan(4000000.0));
    EXPECT_EQ(farSpan.GetDateTimeSpan().GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_TRUE(CVaroAppointmentProperty(true).GetBool());
    EXPECT_FALSE(CVaroAppointmentProperty(false).GetBool());
    EXPECT_EQ(CVaroAppointmentProperty(CString("Dentist")).GetString(), CString("Dentist"));

    CVaroAppointmentProperty notADate(CString("not a date"));
    try {
        notADate.GetDateTime();
        ADD_FAILURE() << "a text that is not a date converted";
    } catch (const _com_error& error) {
        EXPECT_TRUE(FAILED(error.Error()));
    }
}

TEST(PropertyList, CopyFromMakesEqualIndependentCopies)
{
    CVaroAppointmentPropertyList source, copy;
    source.Add(2, new CVaroAppointmentProperty(CString("Review")));
    source.Add(6, new CVaroAppointmentPropertyImages(*Images({4, 5})));
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.IsEqual(source));
    EXPECT_NE(copy.Get(2), source.Get(2));
    EXPECT_TRUE(copy.Get(6)->IsKindOf(RUNTIME_CLASS(CVaroAppointmentPropertyImages)));
}

TEST(PropertyList, AppointmentPropertiesSurviveTheArchive)
{
    CVaroAppointment appointment;
    appointment.SetInterval(Date(2024, 5, 3, 9, 15), Date(2024, 5, 3, 11));
    appointment.SetDescription("Budget review");
    appointment.SetBackgroundColor(RGB(10, 20, 30));
    appointment.SetImages(*Images({2, 0}));
    CVaroAppointmentPropertyList list, loaded;
    appointment.GetProperties(list);
    ASSERT_EQ(list.GetCount(), 8);

    loaded.Add(99, new CVaroAppointmentProperty(1L));
    LoadFrom(StoredList(list), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsEqual(list));
    EXPECT_FALSE(loaded.PropertyExists(99));
}

TEST(PropertyList, DamagedArchivesAreRefusedAndChangeNothing)
{
    CVaroAppointmentPropertyList list;
    list.Add(2, new CVaroAppointmentProperty(CString("Kept")));
    list.Add(5, new CVaroAppointmentProperty(CString("Kept too")));
    const std::vector<BYTE> good = StoredList(list);

    std::vector<BYTE> truncated(good.begin(), good.end() - 3);
    std::vector<BYTE> hugeCount = good;
    hugeCount[0] = hugeCount[1] = hugeCount[2] = hugeCount[3] = 0xFF;
    // The second property written as a back reference to the first object.
    CVaroAppointmentPropertyList twice;
    twice.Add(1, new CVaroAppointmentProperty(1L));
    std::vector<BYTE> backReference = Stored([&](CArchive& ar) {
        CVaroAppointmentBaseProperty* property = twice.Get(1);
        ar << DWORD(2) << DWORD(1);
        ar.WriteObject(property);
        ar << DWORD(2);
        ar.WriteObject(property);
    });
    // A class that is not a property.
    CVaroAppointmentPropertyList inner;
    std::vector<BYTE> wrongClass = Stored([&](CArchive& ar) {
        ar << DWORD(1) << DWORD(1);
        ar.WriteObject(&inner);
    });

    for (const auto& damaged : {truncated, hugeCount, backReference, wrongClass}) {
        CVaroAppointmentPropertyList target;
        target.CopyFrom(list);
        EXPECT_TRUE(LoadRefused(damaged, [&](CArchive& ar) { target.Serialize(ar); }));
        EXPECT_TRUE(target.IsEqual(list));
    }
}
