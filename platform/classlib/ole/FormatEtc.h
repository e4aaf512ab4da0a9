#pragma once
// The format a data object call asks about: the caller's own description when
// it gives one, else the whole content of cfFormat in the given media.
#include <ole2.h>

inline FORMATETC FormatFor(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed)
{
    if (lpFormatEtc)
        return *lpFormatEtc;
    return FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
}
