#include "classlib/controls/DateTimeCtrl.h"

#include "classlib/controls/CommonControls.h"
#include "classlib/core/OleDateTime.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls(ICC_DATE_CLASSES);
    return CWnd::Create(DATETIMEPICK_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    // Some controls want a time even when told there is none.
    SYSTEMTIME none = {};
    WPARAM flag = pTimeNew != nullptr ? GDT_VALID : GDT_NONE;
    LPARAM time = reinterpret_cast<LPARAM>(pTimeNew != nullptr ? pTimeNew : &none);
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, flag, time));
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    SYSTEMTIME range[2] = {};
    WPARAM flags = 0;
    if (pMinRange != nullptr) {
        range[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange != nullptr) {
        range[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}

DWORD CDateTimeCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    SYSTEMTIME range[2] = {};
    DWORD flags = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    if (pMinRange != nullptr)
        *pMinRange = range[0];
    if (pMaxRange != nullptr)
        *pMaxRange = range[1];
    return flags;
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME time = {};
    switch (GetTime(&time)) {
    case GDT_VALID:
        timeDest = COleDateTime(time);
        return TRUE;
    case GDT_NONE:
        timeDest.SetStatus(COleDateTime::null);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    if (timeNew.GetStatus() == COleDateTime::null)
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    SYSTEMTIME time = {};
    return timeNew.GetStatus() == COleDateTime::valid && timeNew.GetAsSystemTime(time) && SetTime(&time);
}
