#include "planner/Appointment.h"

#include "classlib/files/Archive.h"
#include "classlib/windows/Wnd.h"
#include "planner/AppointmentEdit.h"
#include "planner/AppointmentProperty.h"
#include "planner/AppointmentPropertyList.h"
#include "planner/PlannerArchive.h"
#include "planner/PlannerDates.h"
#include "planner/Recurrence.h"
#include "planner/RecurrenceBaseRule.h"

#include <memory>
#include <utility>

IMPLEMENT_SERIAL(CVaroAppointment, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

const COLORREF appointmentAutomaticColor = 0xFF000000; // CLR_DEFAULT
const int appointmentToolTipLimit = 256;
// Locale answers such as the AM and PM designators can be 15 characters.
const int localeAnswerLength = 80;
const int timeTextLength = 260;

CString UserLocaleText(LCTYPE type)
{
    char answer[localeAnswerLength] = {};
    if (!GetLocaleInfoA(LOCALE_USER_DEFAULT, type, answer, localeAnswerLength))
        return CString();
    return CString(answer);
}

// A literal inside a time picture.
CString QuotedPictureText(CString text)
{
    text.Replace("'", "''");
    return "'" + text + "'";
}

char UpperInitialOf(const CString& text)
{
    char initial[2] = {text[0], 0};
    CharUpperBuffA(initial, 1);
    return initial[0];
}

} // namespace

CVaroAppointment::CVaroAppointment()
    : m_background(appointmentAutomaticColor), m_durationBar(appointmentAutomaticColor), m_foreground(appointmentAutomaticColor)
{
    UpdateTimeTexts();
}

CVaroAppointment::~CVaroAppointment()
{
    DestroyEditCtrl();
    delete m_recurrence;
}

// Values

void CVaroAppointment::SetInterval(const COleDateTime& start, const COleDateTime& finish)
{
    bool changed = false;
    if (m_start != start) {
        m_start = start;
        changed = true;
    }
    if (m_finish != finish) {
        m_finish = finish;
        changed = true;
    }
    if (m_allDay) {
        if (m_start.GetStatus() == COleDateTime::valid)
            m_start = planner::DayOf(m_start);
        if (m_finish.GetStatus() == COleDateTime::valid)
            m_finish = planner::DayOf(m_finish);
    }
    if (changed)
        UpdateTimeTexts();
}

void CVaroAppointment::SetAllDay(BOOL allDay)
{
    allDay = allDay ? TRUE : FALSE;
    if (m_allDay == allDay)
        return;
    m_allDay = allDay;
    if (m_allDay)
        SetInterval(m_start, m_finish);
    UpdateTimeTexts();
}

COleDateTimeSpan CVaroAppointment::GetDuration() const
{
    COleDateTimeSpan duration = m_finish - m_start;
    if (m_allDay)
        duration += planner::Days(1);
    return duration;
}

BOOL CVaroAppointment::IsMultiDay() const
{
    COleDateTimeSpan span = m_finish - m_start;
    return span.GetStatus() == COleDateTimeSpan::valid && span.GetTotalDays() >= 1.0;
}

void CVaroAppointment::SetDescription(const CString& description)
{
    if (m_description.Compare(description) != 0)
        m_description = description;
}

void CVaroAppointment::UpdateTimeTexts()
{
    FormatTime(m_startText, m_start, TIME_NOSECONDS, FALSE);
    FormatTime(m_finishText, m_finish, TIME_NOSECONDS, FALSE);
}

void CVaroAppointment::FormatTime(CString& text, const COleDateTime& date, DWORD flags, BOOL localeDefault)
{
    text.Empty();
    SYSTEMTIME time = {};
    if (!date.GetAsSystemTime(time))
        return;
    CString picture;
    if (!localeDefault) {
        bool clock24 = (flags & TIME_FORCE24HOURFORMAT) || UserLocaleText(LOCALE_ITIME) == "1";
        picture = clock24 ? "H" : "h";
        if (UserLocaleText(LOCALE_ITLZERO) == "1")
            picture += picture;
        if (!(flags & TIME_NOMINUTESORSECONDS)) {
            CString separator = QuotedPictureText(UserLocaleText(LOCALE_STIME));
            picture += separator + "mm";
            if (!(flags & TIME_NOSECONDS))
                picture += separator + "ss";
        }
        if (!clock24 || (flags & TIME_NOTIMEMARKER)) {
            bool morning = date.GetStatus() != COleDateTime::valid || date.GetHour() < 12;
            CString marker = QuotedPictureText(UserLocaleText(morning ? LOCALE_S1159 : LOCALE_S2359));
            CString position = UserLocaleText(LOCALE_ITIMEMARKPOSN);
            if (position == "0")
                picture += marker;
            else if (position == "1")
                picture = marker + picture;
        }
    }
    char formatted[timeTextLength] = {};
    if (GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &time, localeDefault ? nullptr : picture.GetString(),
                       formatted, timeTextLength))
        text = formatted;
}

CString CVaroAppointment::GetToolTipText() const
{
    CString text;
    if (!m_allDay) {
        text = m_startText;
        if (m_start != m_finish)
            text += "-" + m_finishText;
    }
    if (!m_description.IsEmpty()) {
        if (!text.IsEmpty())
            text += "\r\n";
        text += m_description.GetLength() > appointmentToolTipLimit ? m_description.Left(appointmentToolTipLimit) : m_description;
    }
    return text;
}

// Ordering

int CVaroAppointment::CompareAppointments(const CVaroAppointment* first, const CVaroAppointment* second)
{
    if (first == second)
        return 0;
    if (planner::IsSameDay(first->m_start, second->m_start)) {
        bool firstLong = first->IsLong(), secondLong = second->IsLong();
        if (firstLong != secondLong)
            return firstLong ? -1 : 1;
    }
    if (first->m_start < second->m_start)
        return -1;
    if (second->m_start < first->m_start)
        return 1;
    COleDateTimeSpan firstDuration = first->GetDuration(), secondDuration = second->GetDuration();
    if (firstDuration > secondDuration)
        return -1;
    if (firstDuration < secondDuration)
        return 1;
    const CString& a = first->m_description;
    const CString& b = second->m_description;
    bool sameInitial = !a.IsEmpty() && !b.IsEmpty() && UpperInitialOf(a) == UpperInitialOf(b);
    int result = sameInitial ? a.Compare(b) : a.CompareNoCase(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void CVaroAppointment::SortAppointments(CVaroAppointment** appointments, int count)
{
    // Quicksort on an explicit stack of pending ranges. The smaller part is
    // sorted first and the larger one waits on the stack, so the stack never
    // holds more than log2(count) ranges.
    const int stackSize = 2048;
    int lowStack[stackSize];
    int highStack[stackSize];
    int pending = 0;
    int low = 0, high = count - 1;
    for (;;) {
        while (low < high) {
            CVaroAppointment* pivot = appointments[(low + high) / 2];
            int left = low, right = high;
            while (left <= right) {
                while (left < high && CompareAppointments(appointments[left], pivot) < 0)
                    ++left;
                while (right > low && CompareAppointments(appointments[right], pivot) > 0)
                    --right;
                if (left <= right) {
                    if (left < right)
                        std::swap(appointments[left], appointments[right]);
                    ++left;
                    --right;
                }
            }
            // [low, right] and [left, high] remain.
            if (right - low < high - left) {
                if (left < high) {
                    lowStack[pending] = left;
                    highStack[pending++] = high;
                }
                high = right;
            } else {
                if (low < right) {
                    lowStack[pending] = low;
                    highStack[pending++] = right;
                }
                low = left;
            }
        }
        if (pending == 0)
            break;
        --pending;
        low = lowStack[pending];
        high = highStack[pending];
    }
}

// Properties

void CVaroAppointment::GetProperties(CVaroAppointmentPropertyList& list) const
{
    list.RemoveAll();
    list.Add(propStart, new CVaroAppointmentProperty(m_start));
    list.Add(propFinish, new CVaroAppointmentProperty(m_finish));
    list.Add(propDescription, new CVaroAppointmentProperty(m_description));
    list.Add(propBackground, new CVaroAppointmentProperty(static_cast<long>(m_background)));
    list.Add(propDurationBar, new CVaroAppointmentProperty(static_cast<long>(m_durationBar)));
    list.Add(propForeground, new CVaroAppointmentProperty(static_cast<long>(m_foreground)));
    list.Add(propImages, new CVaroAppointmentPropertyImages(m_images));
    list.Add(propAllDay, new CVaroAppointmentProperty(m_allDay != FALSE));
}

void CVaroAppointment::SetProperties(const CVaroAppointmentPropertyList& list)
{
    if (list.IsEmpty())
        return;
    bool timesGiven = false;
    ApplyValueProperty(list, propStart, [&](const CVaroAppointmentProperty& p) {
        m_start = p.GetDateTime();
        timesGiven = true;
    });
    ApplyValueProperty(list, propFinish, [&](const CVaroAppointmentProperty& p) {
        m_finish = p.GetDateTime();
        timesGiven = true;
    });
    ApplyValueProperty(list, propAllDay, [&](const CVaroAppointmentProperty& p) { SetAllDay(p.GetBool()); });
    if (timesGiven)
        UpdateTimeTexts();
    ApplyValueProperty(list, propDescription, [&](const CVaroAppointmentProperty& p) { SetDescription(p.GetString()); });
    ApplyValueProperty(list, propBackground,
                  [&](const CVaroAppointmentProperty& p) { m_background = static_cast<COLORREF>(p.GetLong()); });
    ApplyValueProperty(list, propDurationBar,
                  [&](const CVaroAppointmentProperty& p) { m_durationBar = static_cast<COLORREF>(p.GetLong()); });
    ApplyValueProperty(list, propForeground,
                  [&](const CVaroAppointmentProperty& p) { m_foreground = static_cast<COLORREF>(p.GetLong()); });
    if (const auto* images = list.GetAs<CVaroAppointmentPropertyImages>(propImages))
        SetImages(images->GetImages());
    if (m_clone)
        m_exception = TRUE;
}

// Recurrence

void CVaroAppointment::RemoveRecurrence()
{
    m_recurring = FALSE;
    m_recurrenceId = 0;
    m_clone = FALSE;
    m_exception = FALSE;
    m_recurrenceDate = COleDateTime();
    delete m_recurrence;
    m_recurrence = nullptr;
}

void CVaroAppointment::SetRecurrence(CVaroRecurrence* recurrence)
{
    RemoveRecurrence();
    if (!recurrence)
        return;
    m_recurring = TRUE;
    m_recurrence = recurrence;
    m_recurrence->SetAppointment(this);
    ApplyRecurrenceStart();
}

void CVaroAppointment::ApplyRecurrenceStart()
{
    if (!m_recurring || m_clone || !m_recurrence || !m_recurrence->GetRule())
        return;
    CVaroRecurrenceBaseRule& rule = *m_recurrence->GetRule();
    rule.CorrectStart();
    SetAllDay(FALSE);
    SetInterval(rule.GetDateStart() + rule.GetTimeStart(), rule.GetDateStart() + rule.GetTimeFinish());
}

CVaroAppointment* CVaroAppointment::CreateRecurrenceClone(const CVaroAppointment* series, const COleDateTime& date)
{
    if (!series || series->m_clone || series->m_recurrenceId == 0)
        return nullptr;
    std::unique_ptr<CObject> object(series->GetRuntimeClass()->CreateObject());
    auto* clone = DYNAMIC_DOWNCAST(CVaroAppointment, object.get());
    if (!clone)
        return nullptr;
    CVaroAppointmentPropertyList properties;
    series->GetProperties(properties);
    clone->SetProperties(properties);
    COleDateTimeSpan span = clone->m_finish - clone->m_start;
    COleDateTime start(date.GetYear(), date.GetMonth(), date.GetDay(), clone->m_start.GetHour(),
                       clone->m_start.GetMinute(), clone->m_start.GetSecond());
    clone->SetInterval(start, start + span);
    clone->m_recurring = TRUE;
    clone->m_recurrenceId = series->m_recurrenceId;
    clone->m_recurrenceDate = date;
    clone->m_clone = TRUE;
    clone->m_exception = FALSE;
    object.release();
    return clone;
}

// Archive

void CVaroAppointment::ResetForLoad()
{
    DestroyEditCtrl();
    m_selected = FALSE;
    m_allDay = FALSE;
    m_drawRect.SetRectEmpty();
    m_printRect.SetRectEmpty();
    m_editRect.SetRectEmpty();
    m_toolTipRect.SetRectEmpty();
    m_drawn = TRUE;
    m_printed = TRUE;
    m_toolTipNeeded = FALSE;
    m_images.RemoveAll();
    RemoveRecurrence();
    m_printer = nullptr;
}

void CVaroAppointment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_start << m_finish << m_description;
        ar << static_cast<LONG>(m_allDay) << m_background << m_durationBar << m_foreground;
        ar << static_cast<LONG>(m_recurring);
        if (m_recurring) {
            ar << m_recurrenceId << m_recurrenceDate << static_cast<LONG>(m_clone);
            if (m_clone)
                ar << static_cast<LONG>(m_exception);
            else
                ar.WriteObject(m_recurrence);
        }
        ar.WriteCount(m_images.GetCount());
        WriteImageIndices(ar, m_images);
        return;
    }

    // Read whole, then applied: a damaged archive changes nothing.
    COleDateTime start, finish, recurrenceDate;
    CString description;
    LONG allDay = 0, recurring = 0, clone = 0, exception = 0;
    COLORREF background = 0, durationBar = 0, foreground = 0;
    DWORD recurrenceId = 0;
    std::unique_ptr<CVaroRecurrence> recurrence;
    ar >> start >> finish >> description >> allDay >> background >> durationBar >> foreground >> recurring;
    if (recurring) {
        ar >> recurrenceId >> recurrenceDate >> clone;
        if (clone)
            ar >> exception;
        else
            recurrence = planner::ReadOwned<CVaroRecurrence>(ar, RUNTIME_CLASS(CVaroRecurrence), true);
    }
    CVaroImageList images;
    ReadImageIndices(ar, ar.ReadCount(), images);

    ResetForLoad();
    m_start = start;
    m_finish = finish;
    m_description = description;
    SetAllDay(allDay);
    m_background = background;
    m_durationBar = durationBar;
    m_foreground = foreground;
    if (recurring) {
        m_recurring = TRUE;
        m_recurrenceId = recurrenceId;
        m_recurrenceDate = recurrenceDate;
        m_clone = clone ? TRUE : FALSE;
        m_exception = exception ? TRUE : FALSE;
        if (recurrence)
            SetRecurrence(recurrence.release());
    }
    CopyImageIndices(m_images, images);
    UpdateTimeTexts();
}
