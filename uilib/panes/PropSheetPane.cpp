#include "panes/PropSheetPane.h"

#include "panes/PropertySheet.h"

IMPLEMENT_DYNAMIC(CVaroPropSheetPane, CVaroOutlookBarPane)

BOOL CVaroPropSheetPane::OnSendCommand(const CVaroToolbarButton* button)
{
    const int index = ButtonToIndex(button);
    if (!sheet || index < 0)
        return FALSE;
    HCURSOR old = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    sheet->SetActivePage(index);
    ::SetCursor(old);
    return TRUE;
}
