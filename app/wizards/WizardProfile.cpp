#include "WizardProfile.h"

#include "classlib/app/WinApp.h"

namespace {

const char kSection[] = "Wizard";
const char kDirect[] = "LPDirect";

} // namespace

bool IsRecordPlayerDirect()
{
    return AfxGetApp()->GetProfileInt(kSection, kDirect, 1) != 0;
}

void SetRecordPlayerDirect(bool bDirect)
{
    AfxGetApp()->WriteProfileInt(kSection, kDirect, bDirect ? 1 : 0);
}
