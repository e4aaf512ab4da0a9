// Message boxes and texts that carry the application's name in place of
// the placeholder "§APPNAME§".
#pragma once

#include "classlib/core/String.h"

// The text with every placeholder replaced by the application's name.
CString ReplaceAppName(CString text);

// Shows the string resource with OK only.
void AppMessageBox(UINT nIDString);
// Shows an already formatted text with OK only.
void AppMessageBoxText(const CString& text);
