#pragma once
// Registers the common-control window classes of the given ICC_ groups the
// first time a control of them is created in this process.
#include "classlib/core/Base.h"

BOOL AfxInitCommonControls(DWORD dwIccClasses);
