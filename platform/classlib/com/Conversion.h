#pragma once
// ANSI <-> wide text for strings that cross COM. A conversion that fails
// (no memory, a length out of range or an unknown code page) throws the class library's
// memory exception, as the program expects of its BSTR conversions.
#include <windows.h>

#include <string>
#include <string_view>

std::wstring AnsiToWide(std::string_view text, UINT codePage = CP_ACP);
std::string WideToAnsi(std::wstring_view text, UINT codePage = CP_ACP);
