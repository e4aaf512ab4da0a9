#include "classlib/core/Time.h"

#include "classlib/core/Exceptions.h"
#include "classlib/files/Archive.h"

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + static_cast<LONGLONG>(24) * lDays)))
{
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 ||
        nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMin;
    tm.tm_sec = nSec;
    tm.tm_isdst = nDST;
    m_time = _mktime64(&tm);
    if (m_time == -1)
        AfxThrowInvalidArgException();
}

CTime::CTime(const SYSTEMTIME& st, int nDST) : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

CTime::CTime(const FILETIME& ft, int nDST)
{
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st))
        AfxThrowInvalidArgException();
    *this = CTime(st, nDST);
}

CTime CTime::GetCurrentTime()
{
    return CTime(_time64(nullptr));
}

std::tm CTime::LocalTm() const
{
    std::tm tm{};
    if (_localtime64_s(&tm, &m_time) != 0)
        AfxThrowInvalidArgException();
    return tm;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    std::tm tm{};
    if (_localtime64_s(&tm, &m_time) != 0)
        return FALSE;
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

CString CTime::FormatTm(LPCSTR pszFormat, const std::tm& tm)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    char buffer[512];
    size_t length = std::strftime(buffer, sizeof buffer, pszFormat, &tm);
    return CString(buffer, static_cast<int>(length));
}

CString CTime::Format(LPCSTR pszFormat) const
{
    return FormatTm(pszFormat, LocalTm());
}

CString CTime::FormatGmt(LPCSTR pszFormat) const
{
    std::tm tm{};
    if (_gmtime64_s(&tm, &m_time) != 0)
        AfxThrowInvalidArgException();
    return FormatTm(pszFormat, tm);
}

CArchive& operator<<(CArchive& ar, CTime time)
{
    return ar << static_cast<LONGLONG>(time.GetTime());
}

CArchive& operator>>(CArchive& ar, CTime& rtime)
{
    LONGLONG value;
    ar >> value;
    rtime = CTime(value);
    return ar;
}

CArchive& operator<<(CArchive& ar, CTimeSpan span)
{
    return ar << static_cast<LONGLONG>(span.GetTimeSpan());
}

CArchive& operator>>(CArchive& ar, CTimeSpan& rspan)
{
    LONGLONG value;
    ar >> value;
    rspan = CTimeSpan(value);
    return ar;
}
