#pragma once
#include "classlib/windows/Wnd.h"

#include <commctrl.h>

class COleDateTime;

class CDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID, or GDT_NONE when a DTS_SHOWNONE control is unchecked.
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const
    { return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest))); }
    // A null time unchecks a DTS_SHOWNONE control.
    BOOL SetTime(const SYSTEMTIME* pTimeNew);
    // A null time (status null) reads back from an unchecked DTS_SHOWNONE control.
    BOOL GetTime(COleDateTime& timeDest) const;
    // A null time unchecks the control; an invalid one is refused.
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetFormat(LPCSTR pstrFormat) { return static_cast<BOOL>(SendMessage(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(pstrFormat))); }
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
};
