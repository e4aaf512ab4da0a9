#pragma once
// Text crossing the filter's interfaces: BSTRs to and from the library's
// ANSI strings in the code page of the calling thread's locale.
#include <windows.h>
#include <oleauto.h>

#include <string>

std::string AnsiFromBstr(BSTR text);
// A new BSTR (empty for empty text), or null when memory runs out.
BSTR BstrFromAnsi(const std::string& text);
