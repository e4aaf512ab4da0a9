#include "planner/AppointmentStorage.h"

#include "planner/Appointment.h"
#include "planner/PlannerDates.h"

IMPLEMENT_DYNCREATE(CVaroAppointmentStorage, CVaroAppointmentBaseStorage)

namespace {

bool SameTimesOfDay(const CVaroAppointment& first, const CVaroAppointment& second)
{
    return first.GetStart().GetHour() == second.GetStart().GetHour() &&
           first.GetStart().GetMinute() == second.GetStart().GetMinute() &&
           first.GetFinish().GetHour() == second.GetFinish().GetHour() &&
           first.GetFinish().GetMinute() == second.GetFinish().GetMinute();
}

bool StartsEarlierInDay(const CVaroAppointment& first, const CVaroAppointment& second)
{
    int firstHour = first.GetStart().GetHour(), secondHour = second.GetStart().GetHour();
    return firstHour < secondHour ||
           (firstHour == secondHour && first.GetStart().GetMinute() < second.GetStart().GetMinute());
}

void AppendAppointments(CVaroAppointmentArray& result, const CVaroAppointmentArray& more)
{
    for (INT_PTR i = 0; i < more.GetSize(); ++i)
        result.Add(more[i]);
}

} // namespace

CVaroAppointmentStorage::CVaroAppointmentStorage()
{
    m_years.InitHashTable(planner::mapHashSize);
    m_series.InitHashTable(planner::mapHashSize);
}

CVaroAppointmentStorage::~CVaroAppointmentStorage()
{
    RemoveAll();
}

void CVaroAppointmentStorage::Release(CVaroAppointment* appointment) const
{
    if (m_autoDelete)
        delete appointment;
}

CVaroAppointmentStorage::DayList* CVaroAppointmentStorage::FindDay(const COleDateTime& date) const
{
    DayMap* days = nullptr;
    DayList* list = nullptr;
    if (!m_years.Lookup(date.GetYear(), days) || !days->Lookup(date.GetDayOfYear(), list))
        return nullptr;
    return list;
}

BOOL CVaroAppointmentStorage::Add(CVaroAppointment* appointment)
{
    if (!appointment)
        return FALSE;
    if (appointment->IsRecurrence() && AddRecurrence(appointment))
        return TRUE;

    const COleDateTime& start = appointment->GetStart();
    DayMap*& days = m_years[start.GetYear()];
    if (!days) {
        days = new DayMap;
        days->InitHashTable(planner::mapHashSize);
    }
    DayList*& list = (*days)[start.GetDayOfYear()];
    if (!list)
        list = new DayList;

    POSITION insertAfter = nullptr;
    for (POSITION pos = list->GetTailPosition(); pos && !insertAfter;) {
        POSITION here = pos;
        if (SameTimesOfDay(*list->GetPrev(pos), *appointment))
            insertAfter = here;
    }
    if (insertAfter) {
        list->InsertAfter(insertAfter, appointment);
    } else {
        POSITION insertBefore = nullptr;
        for (POSITION pos = list->GetHeadPosition(); pos && !insertBefore;) {
            POSITION here = pos;
            if (StartsEarlierInDay(*appointment, *list->GetNext(pos)))
                insertBefore = here;
        }
        if (insertBefore)
            list->InsertBefore(insertBefore, appointment);
        else
            list->AddTail(appointment);
    }

    if (!planner::IsSameDay(start, appointment->GetFinish())) {
        m_multiDay.Add(appointment);
        CVaroAppointment::SortAppointments(m_multiDay.GetData(), static_cast<int>(m_multiDay.GetSize()));
    }
    return TRUE;
}

BOOL CVaroAppointmentStorage::Update(CVaroAppointment* appointment, const COleDateTime& oldDate, BOOL forceAdd)
{
    if (!appointment)
        return FALSE;
    if (appointment->IsRecurrence())
        return UpdateOccurrence(appointment, oldDate);

    BOOL autoDelete = m_autoDelete;
    m_autoDelete = FALSE;
    COleDateTime start = appointment->GetStart(), finish = appointment->GetFinish();
    // Found under the day it was filed under.
    if (!planner::IsZeroDate(oldDate))
        appointment->SetInterval(oldDate, oldDate);
    BOOL removed = Remove(appointment);
    appointment->SetInterval(start, finish);
    if (removed || forceAdd)
        Add(appointment);
    m_autoDelete = autoDelete;
    return removed || forceAdd;
}

bool CVaroAppointmentStorage::RecordOccurrence(CVaroAppointment* clone, BOOL deleted) const
{
    CVaroAppointment* series = FindRecurrence(clone->GetRecurrenceID());
    if (!series || !series->GetRecurrence())
        return false;
    CVaroAppointmentPropertyList values;
    clone->GetProperties(values);
    series->GetRecurrence()->AddException(clone->GetRecurrenceDate(), values, deleted);
    return true;
}

BOOL CVaroAppointmentStorage::AddRecurrence(CVaroAppointment* appointment)
{
    if (!appointment)
        return FALSE;
    if (appointment->IsRecurrenceClone()) {
        if (!FindRecurrence(appointment->GetRecurrenceID()))
            return FALSE;
        RecordOccurrence(appointment, FALSE);
        delete appointment;
        return TRUE;
    }
    DWORD id = appointment->GetRecurrenceID();
    if (id == 0) {
        id = ++m_lastRecurrenceId;
        appointment->SetRecurrenceID(id);
    } else if (m_lastRecurrenceId < id) {
        m_lastRecurrenceId = id;
    }
    CVaroAppointment* replaced = FindRecurrence(id);
    if (replaced && replaced != appointment)
        Release(replaced);
    m_series.SetAt(id, appointment);
    return TRUE;
}

BOOL CVaroAppointmentStorage::UpdateOccurrence(CVaroAppointment* appointment, const COleDateTime&)
{
    if (appointment && appointment->IsRecurrenceClone())
        RecordOccurrence(appointment, FALSE);
    return TRUE;
}

BOOL CVaroAppointmentStorage::Remove(CVaroAppointment* appointment)
{
    if (!appointment)
        return FALSE;
    // A clone whose series is unknown was filed as a single appointment.
    bool filedAsSingle = appointment->IsRecurrenceClone() && !FindRecurrence(appointment->GetRecurrenceID());
    if (appointment->IsRecurrence() && !filedAsSingle)
        return RemoveRecurrence(appointment);

    const COleDateTime& start = appointment->GetStart();
    DayMap* days = nullptr;
    DayList* list = nullptr;
    if (!m_years.Lookup(start.GetYear(), days) || !days->Lookup(start.GetDayOfYear(), list))
        return FALSE;
    POSITION pos = list->Find(appointment);
    if (!pos)
        return FALSE;
    list->RemoveAt(pos);
    if (list->IsEmpty()) {
        delete list;
        days->RemoveKey(start.GetDayOfYear());
        if (days->IsEmpty()) {
            delete days;
            m_years.RemoveKey(start.GetYear());
        }
    }
    for (INT_PTR i = 0; i < m_multiDay.GetSize(); ++i) {
        if (m_multiDay[i] == appointment) {
            m_multiDay.RemoveAt(i);
            break;
        }
    }
    Release(appointment);
    return TRUE;
}

BOOL CVaroAppointmentStorage::RemoveRecurrence(CVaroAppointment* appointment)
{
    if (!appointment)
        return FALSE;
    DWORD id = appointment->GetRecurrenceID();
    CVaroAppointment* series = FindRecurrence(id);
    if (!appointment->IsRecurrenceClone()) {
        if (series) {
            m_series.RemoveKey(id);
            Release(series);
        }
        return TRUE;
    }
    RecordOccurrence(appointment, TRUE);
    delete appointment;
    return TRUE;
}

BOOL CVaroAppointmentStorage::RemoveAllRecurrences()
{
    for (POSITION pos = m_series.GetStartPosition(); pos;) {
        DWORD id;
        CVaroAppointment* series;
        m_series.GetNextAssoc(pos, id, series);
        Release(series);
    }
    m_series.RemoveAll();
    return TRUE;
}

void CVaroAppointmentStorage::ForEachDay(const std::function<void(DayList&)>& visit) const
{
    for (POSITION yearPos = m_years.GetStartPosition(); yearPos;) {
        int year;
        DayMap* days;
        m_years.GetNextAssoc(yearPos, year, days);
        for (POSITION dayPos = days->GetStartPosition(); dayPos;) {
            int day;
            DayList* list;
            days->GetNextAssoc(dayPos, day, list);
            visit(*list);
        }
    }
}

BOOL CVaroAppointmentStorage::RemoveAll()
{
    RemoveAllRecurrences();
    ForEachDay([this](DayList& list) {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            Release(list.GetNext(pos));
        delete &list;
    });
    for (POSITION pos = m_years.GetStartPosition(); pos;) {
        int year;
        DayMap* days;
        m_years.GetNextAssoc(pos, year, days);
        delete days;
    }
    m_years.RemoveAll();
    m_multiDay.RemoveAll();
    return TRUE;
}

void CVaroAppointmentStorage::Query(CVaroAppointmentArray& result, const COleDateTime& from, const COleDateTime& to)
{
    result.RemoveAll();
    for (POSITION pos = m_series.GetStartPosition(); pos;) {
        DWORD id;
        CVaroAppointment* series;
        m_series.GetNextAssoc(pos, id, series);
        if (CVaroRecurrence* recurrence = series->GetRecurrence()) {
            CVaroAppointmentArray occurrences;
            recurrence->QueryOccurrences(occurrences, from, to);
            AppendAppointments(result, occurrences);
        }
    }
    LONG dayCount = planner::WholeDays(to - from) + 1;
    for (LONG i = 0; i < dayCount; ++i) {
        if (DayList* list = FindDay(from + planner::Days(i))) {
            for (POSITION pos = list->GetHeadPosition(); pos;)
                result.Add(list->GetNext(pos));
        }
    }
    // Multi-day appointments that began before the range and reach into it;
    // one that ends at midnight of the first day does not.
    COleDateTime fromDay = planner::DayOf(from);
    for (INT_PTR i = 0; i < m_multiDay.GetSize() && m_multiDay[i]->GetStart() < from; ++i) {
        CVaroAppointment* appointment = m_multiDay[i];
        if (appointment->GetFinish() < from)
            continue;
        if (!appointment->IsAllDay() && appointment->GetFinish() == fromDay)
            continue;
        result.Add(appointment);
    }
    if (!result.IsEmpty())
        CVaroAppointment::SortAppointments(result.GetData(), static_cast<int>(result.GetSize()));
}

void CVaroAppointmentStorage::GetAll(CVaroAppointmentArray& result)
{
    ForEachDay([&result](DayList& list) {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            result.Add(list.GetNext(pos));
    });
    for (POSITION pos = m_series.GetStartPosition(); pos;) {
        DWORD id;
        CVaroAppointment* series;
        m_series.GetNextAssoc(pos, id, series);
        result.Add(series);
    }
}

CVaroAppointment* CVaroAppointmentStorage::FindRecurrence(DWORD id) const
{
    CVaroAppointment* series = nullptr;
    return m_series.Lookup(id, series) ? series : nullptr;
}
