#include "classlib/controls/CommonControls.h"

#include <commctrl.h>

#include <atomic>

BOOL AfxInitCommonControls(DWORD dwIccClasses)
{
    static std::atomic<DWORD> registered{0};
    if ((registered.load() & dwIccClasses) == dwIccClasses)
        return TRUE;
    INITCOMMONCONTROLSEX init = {sizeof(init), dwIccClasses};
    if (!::InitCommonControlsEx(&init))
        return FALSE;
    registered.fetch_or(dwIccClasses);
    return TRUE;
}
