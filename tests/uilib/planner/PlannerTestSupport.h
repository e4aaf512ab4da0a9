#pragma once
// Dates, archives and appointments for the planner's tests.
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "planner/Appointment.h"
#include "planner/Recurrence.h"
#include "planner/RecurrenceRuleDaily.h"

#include <functional>
#include <vector>

inline COleDateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

inline std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

inline void LoadFrom(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    std::vector<BYTE> copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Whether loading the bytes throws the archive exception (released here).
inline bool LoadRefused(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        LoadFrom(bytes, read);
    } catch (CException* e) {
        bool archive = e->IsKindOf(RUNTIME_CLASS(CArchiveException));
        e->Delete();
        return archive;
    }
    return false;
}

inline CVaroAppointment* NewAppointment(const COleDateTime& start, const COleDateTime& finish,
                                        const char* description = "", BOOL allDay = FALSE)
{
    auto* appointment = new CVaroAppointment;
    appointment->SetAllDay(allDay);
    appointment->SetInterval(start, finish);
    appointment->SetDescription(description);
    return appointment;
}

// A daily series with the given times of day.
inline CVaroAppointment* NewDailySeries(DWORD id, const char* description, const COleDateTime& start,
                                        const COleDateTimeSpan& timeStart, const COleDateTimeSpan& timeFinish)
{
    CVaroRecurrenceRuleDaily rule;
    rule.SetDateStart(start);
    rule.SetTimeStart(timeStart);
    rule.SetTimeFinish(timeFinish);
    auto* recurrence = new CVaroRecurrence;
    recurrence->SetRule(&rule);
    auto* series = new CVaroAppointment;
    series->SetDescription(description);
    series->SetRecurrence(recurrence);
    series->SetRecurrenceID(id);
    return series;
}
