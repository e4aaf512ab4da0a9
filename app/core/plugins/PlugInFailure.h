// Telling the user that a plug-in failed: the program's message naming the
// plug-in, with the plug-in host's account of what happened beneath it.
#pragma once

#include "classlib/core/String.h"

// The calling thread's error information, as a failing plug-in call left
// it; empty when there is none.
CString TakePlugInFault();

// The plug-in failure message for the plug-in of that name, with the fault
// (when there is one) beneath it.
void ShowPlugInFailure(LPCSTR lpszName, const CString& strFault);
