#pragma once
// Pages inside a compiled help file (.chm), as the HTML help window names
// them ("mk:@MSITStore:C:\dir\file.chm::/page.htm", or with "its:" or
// "ms-its:"), read from the file's storage through the system's help file
// storage (itss). The system's URL protocol for them delivers no data under
// Wine, so the storage is asked directly.
#include <string>

#include "PageFetch.h"

bool IsHelpFileAddress(const std::string& address);
FetchedPage FetchHelpFilePage(const std::string& address);
