#pragma once
// The library's in-memory storage. Single appointments are filed by the
// year and day of the year of their start (multi-day ones also in a sorted
// side list); recurring series are kept by identifier and queried through
// their recurrences.
#include "classlib/core/List.h"
#include "planner/AppointmentBaseStorage.h"

#include <functional>

class CVaroAppointmentStorage : public CVaroAppointmentBaseStorage
{
    DECLARE_DYNCREATE(CVaroAppointmentStorage)
public:
    CVaroAppointmentStorage();
    ~CVaroAppointmentStorage() override;

    BOOL Add(CVaroAppointment* appointment) override;
    BOOL Update(CVaroAppointment* appointment, const COleDateTime& oldDate, BOOL forceAdd) override;
    BOOL Remove(CVaroAppointment* appointment) override;
    BOOL RemoveAll() override;
    void Query(CVaroAppointmentArray& result, const COleDateTime& from, const COleDateTime& to) override;
    void GetAll(CVaroAppointmentArray& result) override;
    BOOL IsEmpty() const override { return m_years.IsEmpty(); }
    CVaroAppointment* FindRecurrence(DWORD id) const override;

    // A series is kept by identifier (a new one gets the next free one); a
    // changed occurrence is recorded in its series and deleted.
    virtual BOOL AddRecurrence(CVaroAppointment* appointment);
    // Records a changed occurrence in its series.
    virtual BOOL UpdateOccurrence(CVaroAppointment* appointment, const COleDateTime& oldDate);
    // Deletes a series, or records an occurrence as deleted (the clone is
    // deleted in every case).
    virtual BOOL RemoveRecurrence(CVaroAppointment* appointment);
    virtual BOOL RemoveAllRecurrences();

    BOOL IsAutoDelete() const { return m_autoDelete; }
    void SetAutoDelete(BOOL autoDelete) { m_autoDelete = autoDelete; }

private:
    using DayList = CList<CVaroAppointment*, CVaroAppointment*>;
    using DayMap = CMap<int, int, DayList*, DayList*>;
    using YearMap = CMap<int, int, DayMap*, DayMap*>;
    using SeriesMap = CMap<DWORD, DWORD, CVaroAppointment*, CVaroAppointment*>;

    DayList* FindDay(const COleDateTime& date) const;
    // Calls visit with every day list, in the maps' order.
    void ForEachDay(const std::function<void(DayList&)>& visit) const;
    void Release(CVaroAppointment* appointment) const;
    // Records the clone's values in its series' recurrence.
    bool RecordOccurrence(CVaroAppointment* clone, BOOL deleted) const;

    BOOL m_autoDelete = TRUE;
    YearMap m_years;
    CVaroAppointmentArray m_multiDay;
    DWORD m_lastRecurrenceId = 0;
    SeriesMap m_series;
};
