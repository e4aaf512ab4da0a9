#include "AnsiText.h"

std::string AnsiFromBstr(BSTR text)
{
    const int wideLength = static_cast<int>(SysStringLen(text));
    if (wideLength == 0)
        return std::string();
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_THREAD_ACP, 0, text, wideLength, result.data(), size, nullptr, nullptr);
    return result;
}

BSTR BstrFromAnsi(const std::string& text)
{
    const int length = static_cast<int>(text.size());
    const int size = length == 0 ? 0 : MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(size > 0 ? size : 0));
    if (result && size > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, result, size);
    return result;
}
