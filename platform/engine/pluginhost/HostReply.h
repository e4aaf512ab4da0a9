#pragma once

// What the plug-in host's COM objects share: each method's body runs through
// HostReply, so that no exception leaves the process through COM and the
// reason of a failure is kept for the engine's GetError.

#include <windows.h>

#include <new>
#include <string>
#include <string_view>

#include "classlib/com/Conversion.h"

// A BSTR's text in the program's code page.
inline std::string TextOf(BSTR text)
{
    return WideToAnsi(text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view());
}

// The text as a new BSTR for the caller.
inline HRESULT ToBstr(const std::string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocString(AnsiToWide(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The body's result; on failure its reason in error (the host's own reason
// when the body left none).
template <class Host, class Body>
HRESULT HostReply(std::string& error, const Host& host, Body&& body) noexcept
{
    HRESULT result = E_FAIL;
    try {
        error.clear();
        result = body();
        if (FAILED(result) && error.empty())
            error = host.Error();
    } catch (const std::bad_alloc&) {
        result = E_OUTOFMEMORY;
    } catch (...) {
        result = E_FAIL;
    }
    return result;
}
