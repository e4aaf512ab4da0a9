#include "formats/ComponentList.h"

#include "classlib/com/GuidString.h"
#include "classlib/core/RegistryKey.h"

#include <string>

namespace {

const char kProgramKey[] = "Software\\V-EKO\\Tarnwick 5\\";

} // namespace

HRESULT WriteComponentListings(const ComponentListing* listings, size_t count, bool add)
{
    for (size_t i = 0; i < count; ++i) {
        const std::string key = std::string(kProgramKey) + listings[i].list;
        RegistryKey handle;
        LONG status = add ? handle.Create(HKEY_LOCAL_MACHINE, key.c_str(), KEY_SET_VALUE)
                          : handle.Open(HKEY_LOCAL_MACHINE, key.c_str(), KEY_SET_VALUE);
        if (status == ERROR_FILE_NOT_FOUND && !add)
            continue;
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
        if (add) {
            const std::string clsid = GuidToString(*listings[i].clsid);
            status = RegSetValueExA(handle.Get(), listings[i].valueName, 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(clsid.c_str()), DWORD(clsid.size() + 1));
        } else {
            status = RegDeleteValueA(handle.Get(), listings[i].valueName);
            if (status == ERROR_FILE_NOT_FOUND)
                status = ERROR_SUCCESS;
        }
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}
