#include "classlib/core/OleDateTime.h"

#include "classlib/files/Archive.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace {

constexpr double kMinDate = -657434.0;       // 1 January 100
constexpr double kMaxDate = 2958466.0;       // just after 31 December 9999
constexpr LONGLONG kEpochOffset = 25569;     // 1 January 1970 as a DATE
constexpr LONGLONG kSecondsPerDay = 86400;

// Days since 1 January 1970 of a day of the proleptic Gregorian calendar.
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

void CivilFromDays(LONGLONG z, int& year, int& month, int& day)
{
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<LONGLONG>(yoe) + era * 400 + (month <= 2));
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// A DATE as a number that grows steadily with time: before 1899 the stored
// fraction counts forward from midnight while the day counts backwards.
double ToLinear(DATE dt)
{
    if (dt >= 0)
        return dt;
    double day = std::trunc(dt);
    return day - (dt - day);
}

DATE FromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    double day = std::floor(linear);
    double fraction = linear - day;
    return fraction == 0 ? day : day - fraction;
}

} // namespace

// COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc)
{
}

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    m_span = lDays + nHours / 24.0 + nMins / (24.0 * 60) + nSecs / static_cast<double>(kSecondsPerDay);
    m_status = valid;
}

LONGLONG COleDateTimeSpan::TotalSeconds() const
{
    return std::llround(m_span * kSecondsPerDay);
}

LONG COleDateTimeSpan::GetDays() const
{
    return static_cast<LONG>(TotalSeconds() / kSecondsPerDay);
}

LONG COleDateTimeSpan::GetHours() const
{
    return static_cast<LONG>(TotalSeconds() / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(TotalSeconds() / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(TotalSeconds() % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    if (m_status != valid || other.m_status != valid)
        result.m_status = invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    return m_status == other.m_status && m_span == other.m_span;
}

// COleDateTime

COleDateTime::COleDateTime(const VARIANT& varSrc)
{
    VARIANT date;
    VariantInit(&date);
    if (SUCCEEDED(VariantChangeType(&date, const_cast<VARIANT*>(&varSrc), 0, VT_DATE))) {
        m_dt = date.date;
        CheckRange();
    } else {
        m_dt = 0;
        m_status = invalid;
    }
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc)
{
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
}

COleDateTime::COleDateTime(__time64_t timeSrc)
{
    std::tm local{};
    if (_localtime64_s(&local, &timeSrc) != 0) {
        m_status = invalid;
        return;
    }
    SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return COleDateTime(now);
}

void COleDateTime::CheckRange()
{
    double linear = ToLinear(m_dt);
    m_status = (std::isfinite(m_dt) && linear >= kMinDate && linear < kMaxDate) ? valid : invalid;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    bool ok = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
              nDay <= DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 &&
              nSec >= 0 && nSec <= 59;
    if (!ok) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    LONGLONG day = DaysFromCivil(nYear, nMonth, nDay) + kEpochOffset;
    double linear = day + (nHour * 3600 + nMin * 60 + nSec) / static_cast<double>(kSecondsPerDay);
    m_dt = FromLinear(linear);
    m_status = valid;
    return 0;
}

bool COleDateTime::GetParts(Parts& parts) const
{
    if (m_status != valid)
        return false;
    double linear = ToLinear(m_dt);
    LONGLONG day = static_cast<LONGLONG>(std::floor(linear));
    LONGLONG seconds = std::llround((linear - day) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {
        ++day;
        seconds -= kSecondsPerDay;
    }
    LONGLONG civil = day - kEpochOffset;
    CivilFromDays(civil, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    parts.dayOfWeek = static_cast<int>(((civil % 7) + 7 + 4) % 7) + 1; // 1 January 1970 was a Thursday
    parts.dayOfYear = static_cast<int>(civil - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

int COleDateTime::GetYear() const
{
    Parts parts;
    return GetParts(parts) ? parts.year : -1;
}

int COleDateTime::GetMonth() const
{
    Parts parts;
    return GetParts(parts) ? parts.month : -1;
}

int COleDateTime::GetDay() const
{
    Parts parts;
    return GetParts(parts) ? parts.day : -1;
}

int COleDateTime::GetHour() const
{
    Parts parts;
    return GetParts(parts) ? parts.hour : -1;
}

int COleDateTime::GetMinute() const
{
    Parts parts;
    return GetParts(parts) ? parts.minute : -1;
}

int COleDateTime::GetSecond() const
{
    Parts parts;
    return GetParts(parts) ? parts.second : -1;
}

int COleDateTime::GetDayOfWeek() const
{
    Parts parts;
    return GetParts(parts) ? parts.dayOfWeek : -1;
}

int COleDateTime::GetDayOfYear() const
{
    Parts parts;
    return GetParts(parts) ? parts.dayOfYear : -1;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    Parts parts;
    if (!GetParts(parts))
        return FALSE;
    sysTime.wYear = static_cast<WORD>(parts.year);
    sysTime.wMonth = static_cast<WORD>(parts.month);
    sysTime.wDay = static_cast<WORD>(parts.day);
    sysTime.wDayOfWeek = static_cast<WORD>(parts.dayOfWeek - 1);
    sysTime.wHour = static_cast<WORD>(parts.hour);
    sysTime.wMinute = static_cast<WORD>(parts.minute);
    sysTime.wSecond = static_cast<WORD>(parts.second);
    sysTime.wMilliseconds = 0;
    return TRUE;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        result.m_status = invalid;
        return result;
    }
    result.m_dt = FromLinear(ToLinear(m_dt) + span.m_span);
    result.CheckRange();
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan result(ToLinear(m_dt) - ToLinear(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    return result;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    return m_status == other.m_status && m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return ToLinear(m_dt) < ToLinear(other.m_dt);
}

UINT HashKey(const COleDateTime& key)
{
    ULONGLONG bits;
    static_assert(sizeof bits == sizeof key.m_dt);
    std::memcpy(&bits, &key.m_dt, sizeof bits);
    return static_cast<UINT>(bits ^ (bits >> 32));
}

namespace {

template <class STATUS>
STATUS ReadStatus(CArchive& ar)
{
    LONG status;
    ar >> status;
    if (status < -1 || status > 2)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return static_cast<STATUS>(status);
}

} // namespace

CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc)
{
    return ar << static_cast<LONG>(dateSrc.m_status) << dateSrc.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc)
{
    dateSrc.m_status = ReadStatus<COleDateTime::DateTimeStatus>(ar);
    ar >> dateSrc.m_dt;
    // A value outside the calendar is not taken as a valid date.
    if (dateSrc.m_status == COleDateTime::valid)
        dateSrc = COleDateTime(dateSrc.m_dt);
    return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc)
{
    return ar << static_cast<LONG>(spanSrc.m_status) << spanSrc.m_span;
}

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& spanSrc)
{
    spanSrc.m_status = ReadStatus<COleDateTimeSpan::DateTimeSpanStatus>(ar);
    return ar >> spanSrc.m_span;
}
