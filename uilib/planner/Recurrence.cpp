#include "planner/Recurrence.h"

#include "classlib/files/Archive.h"
#include "planner/Appointment.h"
#include "planner/PlannerArchive.h"
#include "planner/PlannerDates.h"
#include "planner/RecurrenceBaseRule.h"

#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CVaroRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Times compared to the second: dates built from parts and dates built by
// adding spans may differ in their last bits.
bool SameMomentToTheSecond(const COleDateTime& first, const COleDateTime& second)
{
    if (first.GetStatus() != second.GetStatus())
        return false;
    const double halfSecond = 0.5 / (24.0 * 60 * 60);
    return std::fabs(first.m_dt - second.m_dt) < halfSecond;
}

COleDateTime DatePropertyOf(const CVaroAppointmentPropertyList& list, DWORD id)
{
    COleDateTime date;
    ApplyValueProperty(list, id, [&](const CVaroAppointmentProperty& p) { date = p.GetDateTime(); });
    return date;
}

bool OccurrenceTouches(const COleDateTime& start, const COleDateTime& finish, const COleDateTime& from, const COleDateTime& to)
{
    return (from <= start && start <= to) || (from <= finish && finish <= to) || (start < from && finish > to);
}

} // namespace

CVaroRecurrence::CVaroRecurrence()
{
    m_exceptions.InitHashTable(planner::mapHashSize);
}

CVaroRecurrence::~CVaroRecurrence()
{
    RemoveAllExceptions();
}

void CVaroRecurrence::SetRule(const CVaroRecurrenceBaseRule* rule)
{
    if (!rule)
        return;
    std::unique_ptr<CVaroRecurrenceBaseRule> copy(rule->CreateCopy());
    if (!copy)
        return;
    RemoveAllExceptions();
    m_rule = std::move(copy);
}

void CVaroRecurrence::RemoveAllExceptions()
{
    for (POSITION pos = m_exceptions.GetStartPosition(); pos;) {
        COleDateTime date;
        XVaroRecurrenceException* record;
        m_exceptions.GetNextAssoc(pos, date, record);
        delete record;
    }
    m_exceptions.RemoveAll();
}

CVaroRecurrence::XVaroRecurrenceException* CVaroRecurrence::LookupException(const COleDateTime& date) const
{
    XVaroRecurrenceException* record = nullptr;
    return m_exceptions.Lookup(date, record) ? record : nullptr;
}

void CVaroRecurrence::PutException(const COleDateTime& date, XVaroRecurrenceException* record)
{
    XVaroRecurrenceException* old = LookupException(date);
    if (old != record)
        delete old;
    m_exceptions.SetAt(date, record);
}

CVaroAppointment* CVaroRecurrence::CreateOccurrence(const COleDateTime& date)
{
    if (!m_appointment)
        return nullptr;
    XVaroRecurrenceException* record = LookupException(date);
    if (record && record->deleted)
        return nullptr;
    CVaroAppointment* clone = CVaroAppointment::CreateRecurrenceClone(m_appointment, date);
    if (clone && record)
        clone->SetProperties(record->properties);
    return clone;
}

void CVaroRecurrence::QueryOccurrences(CVaroAppointmentArray& result, const COleDateTime& from, const COleDateTime& to)
{
    result.RemoveAll();
    std::vector<COleDateTime> listed;
    for (POSITION pos = m_exceptions.GetStartPosition(); pos;) {
        COleDateTime date;
        XVaroRecurrenceException* record;
        m_exceptions.GetNextAssoc(pos, date, record);
        if (record->deleted || !OccurrenceTouches(record->start, record->finish, from, to))
            continue;
        if (CVaroAppointment* clone = CreateOccurrence(date)) {
            result.Add(clone);
            listed.push_back(date);
        }
    }
    if (!m_rule || !m_appointment)
        return;

    COleDateTime occurrence = m_rule->GetDateStart();
    const COleDateTime& start = m_appointment->GetStart();
    const COleDateTime& finish = m_appointment->GetFinish();
    if (!planner::IsSameDay(start, finish) && occurrence < from) {
        // Occurrences that began before the range may still reach into it.
        LONG days = std::lround(m_appointment->GetDuration().GetTotalDays());
        COleDateTime before = from - planner::Days(days);
        if (before > occurrence)
            occurrence = m_rule->GetFirstOccurrence(before);
    } else if (occurrence <= to && occurrence <= from) {
        occurrence = m_rule->GetFirstOccurrence(from);
    }
    while (!planner::IsZeroDate(occurrence) && occurrence <= to) {
        if (!IsException(occurrence)) {
            if (CVaroAppointment* clone = CreateOccurrence(occurrence)) {
                if (clone->GetFinish() == from)
                    delete clone;
                else
                    result.Add(clone);
            }
        }
        COleDateTime next = m_rule->GetNextOccurrence(occurrence);
        if (!planner::IsZeroDate(next) && !(occurrence < next))
            break;
        occurrence = next;
    }
}

void CVaroRecurrence::AddException(const COleDateTime& date, const CVaroAppointmentPropertyList& properties,
                                   BOOL deleted)
{
    if (!m_appointment)
        return;
    XVaroRecurrenceException* record = LookupException(date);
    COleDateTime start, finish;
    CVaroAppointmentPropertyList changes;
    if (!deleted) {
        CVaroAppointmentPropertyList series;
        m_appointment->GetProperties(series);
        start = DatePropertyOf(properties, CVaroAppointment::propStart);
        finish = DatePropertyOf(properties, CVaroAppointment::propFinish);
        COleDateTimeSpan timeStart, timeFinish;
        if (m_rule) {
            timeStart = m_rule->GetTimeStart();
            timeFinish = m_rule->GetTimeFinish();
        }
        bool timesChanged = !SameMomentToTheSecond(start, date + timeStart) || !SameMomentToTheSecond(finish, date + timeFinish);
        if (record) {
            // The series as already changed for this date.
            const CVaroAppointmentPropertyList& recorded = record->properties;
            timesChanged = timesChanged || recorded.PropertyExists(CVaroAppointment::propStart) ||
                           recorded.PropertyExists(CVaroAppointment::propFinish);
            for (POSITION pos = recorded.GetStartPosition(); pos;) {
                DWORD id;
                CVaroAppointmentBaseProperty* property;
                recorded.GetNextProperty(pos, id, property);
                CVaroAppointmentBaseProperty* seriesProperty = series.Get(id);
                if (id != CVaroAppointment::propStart && id != CVaroAppointment::propFinish && seriesProperty)
                    seriesProperty->CopyFrom(*property);
            }
        }
        for (POSITION pos = series.GetStartPosition(); pos;) {
            DWORD id;
            CVaroAppointmentBaseProperty* seriesProperty;
            series.GetNextProperty(pos, id, seriesProperty);
            CVaroAppointmentBaseProperty* occurrenceProperty = properties.Get(id);
            if (!occurrenceProperty)
                continue;
            bool isTime = id == CVaroAppointment::propStart || id == CVaroAppointment::propFinish;
            if (isTime && !timesChanged)
                continue;
            if (isTime || seriesProperty->IsDifferent(*occurrenceProperty)) {
                if (CVaroAppointmentBaseProperty* copy = ClonePropertyOf(*occurrenceProperty))
                    changes.Add(id, copy);
            }
        }
        if (changes.IsEmpty())
            return;
    }
    if (!record) {
        record = new XVaroRecurrenceException;
        PutException(date, record);
    }
    if (deleted) {
        record->deleted = deleted;
        record->properties.RemoveAll();
        return;
    }
    record->start = start;
    record->finish = finish;
    for (POSITION pos = changes.GetStartPosition(); pos;) {
        DWORD id;
        CVaroAppointmentBaseProperty* change;
        changes.GetNextProperty(pos, id, change);
        if (CVaroAppointmentBaseProperty* existing = record->properties.Get(id))
            existing->CopyFrom(*change);
        else if (CVaroAppointmentBaseProperty* copy = ClonePropertyOf(*change))
            record->properties.Add(id, copy);
    }
}

void CVaroRecurrence::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_rule.get());
        ar << static_cast<DWORD>(m_exceptions.GetCount());
        for (POSITION pos = m_exceptions.GetStartPosition(); pos;) {
            COleDateTime date;
            XVaroRecurrenceException* record;
            m_exceptions.GetNextAssoc(pos, date, record);
            ar << date << record->start << record->finish << static_cast<LONG>(record->deleted);
            if (!record->deleted)
                ar.WriteObject(&record->properties);
        }
        return;
    }

    // Read whole, then applied.
    auto rule = planner::ReadOwned<CVaroRecurrenceBaseRule>(ar, RUNTIME_CLASS(CVaroRecurrenceBaseRule), true);
    DWORD count = 0;
    ar >> count;
    const ULONGLONG smallestRecord = 3 * (sizeof(LONG) + sizeof(double)) + sizeof(LONG);
    planner::CheckCount(ar, count, planner::maxArchivedExceptions, smallestRecord);
    std::vector<std::pair<COleDateTime, std::unique_ptr<XVaroRecurrenceException>>> records;
    for (DWORD i = 0; i < count; ++i) {
        COleDateTime date;
        auto record = std::make_unique<XVaroRecurrenceException>();
        LONG deleted = 0;
        ar >> date >> record->start >> record->finish >> deleted;
        record->deleted = deleted ? TRUE : FALSE;
        if (!deleted)
            record->properties.CopyFrom(*planner::ReadOwned<CVaroAppointmentPropertyList>(ar, RUNTIME_CLASS(CVaroAppointmentPropertyList)));
        records.emplace_back(date, std::move(record));
    }

    RemoveAllExceptions();
    SetRule(rule.get());
    for (auto& [date, record] : records)
        PutException(date, record.release());
}
