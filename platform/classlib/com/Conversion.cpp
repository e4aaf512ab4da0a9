#include "classlib/com/Conversion.h"

#include <climits>

#include "classlib/core/Exceptions.h"

std::wstring AnsiToWide(std::string_view text, UINT codePage)
{
    if (text.empty())
        return {};
    if (text.size() > INT_MAX)
        AfxThrowMemoryException();
    const int sourceLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), sourceLength, nullptr, 0);
    if (length <= 0)
        AfxThrowMemoryException();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, 0, text.data(), sourceLength, wide.data(), length) != length)
        AfxThrowMemoryException();
    return wide;
}

std::string WideToAnsi(std::wstring_view text, UINT codePage)
{
    if (text.empty())
        return {};
    if (text.size() > INT_MAX)
        AfxThrowMemoryException();
    const int sourceLength = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage, 0, text.data(), sourceLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        AfxThrowMemoryException();
    std::string ansi(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(codePage, 0, text.data(), sourceLength, ansi.data(), length, nullptr, nullptr) != length)
        AfxThrowMemoryException();
    return ansi;
}
