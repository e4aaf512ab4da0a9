#include "classlib/com/GuidString.h"

#include <cstdio>

std::string GuidToString(REFGUID guid)
{
    char text[39];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

std::optional<GUID> GuidFromString(std::string_view text)
{
    // CLSIDFromString would also take ProgIDs and look them up; a GUID field
    // must be exactly a GUID.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    wchar_t wide[39];
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (i > 0 && i < 37 && (dash ? c != '-' : !hex))
            return std::nullopt;
        wide[i] = static_cast<wchar_t>(c);
    }
    wide[38] = L'\0';
    GUID guid;
    if (FAILED(IIDFromString(wide, &guid)))
        return std::nullopt;
    return guid;
}
