#include "SafeFileName.h"

#include <cstring>

namespace {

const char kForbidden[] = "\\/:*?\"<>|";

bool IsDeviceName(const CString& name)
{
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5",
                                           "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4",
                                           "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // "con.wav" and "con .txt" name the device as well.
    CString stem = name;
    const int nDot = stem.Find('.');
    if (nDot >= 0)
        stem = stem.Left(nDot);
    stem.TrimRight(' ');
    for (const char* device : kDevices) {
        if (stem.CompareNoCase(device) == 0)
            return true;
    }
    return false;
}

} // namespace

CString MakeSafeFileName(const CString& name)
{
    CString safe = name;
    for (int i = 0; i < safe.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(safe[i]);
        if (c < 32 || std::strchr(kForbidden, c) != nullptr)
            safe.SetAt(i, '_');
    }
    safe.TrimRight(". ");
    if (safe.IsEmpty())
        return "_";
    if (IsDeviceName(safe))
        safe.Insert(0, '_');
    return safe;
}
