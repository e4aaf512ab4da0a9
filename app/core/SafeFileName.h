// Names that come from recordings, tags or the user, used as file names:
// made safe for the file system so that a file written under them lands in
// the chosen folder and nowhere else.
#pragma once

#include "classlib/core/String.h"

// The name with every character that a file name cannot hold (path
// separators, drive colons, wildcards, control characters) replaced by "_",
// trailing dots and spaces dropped, and device names ("CON", "LPT1" ...)
// given a "_"; an empty result becomes "_".
CString MakeSafeFileName(const CString& name);
