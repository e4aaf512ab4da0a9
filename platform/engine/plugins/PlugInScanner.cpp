#include "plugins/PlugInScanner.h"

#include "EngineSupport.h"
#include "classlib/com/GuidString.h"
#include "classlib/com/Conversion.h"
#include "classlib/com/SafeArray.h"
#include "classlib/core/RegistryKey.h"
#include "plugins/VstFolders.h"

#include <set>

namespace {

const char kCategoryInstances[] = "CLSID\\{F3602B3F-0592-48DF-A4CD-674721E7EBEB}\\Instance";
const char kDirectXKey[] = "Software\\V-EKO\\Tarnwick 5\\Plug Ins\\DirectX";
// The program reads value names into buffers of 100 characters.
constexpr size_t kMaxName = 99;

std::string StringValue(HKEY key, const char* name)
{
    char data[512] = {};
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return std::string(data, strnlen(data, size));
}

// Cuts a name to the length the program can read and keeps it apart from
// those already taken.
std::string UniqueName(std::string name, std::set<std::string>& taken)
{
    if (name.size() > kMaxName)
        name.resize(kMaxName);
    std::string candidate = name;
    for (int n = 2; taken.count(candidate); ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        candidate = name.substr(0, kMaxName - suffix.size()) + suffix;
    }
    taken.insert(candidate);
    return candidate;
}

} // namespace

std::vector<std::pair<std::string, std::string>> FindDirectXPlugIns()
{
    std::vector<std::pair<std::string, std::string>> plugIns;
    RegistryKey instances;
    if (instances.Open(HKEY_CLASSES_ROOT, kCategoryInstances, KEY_READ) != ERROR_SUCCESS)
        return plugIns;
    std::set<std::string> taken;
    char subkey[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof subkey;
        if (RegEnumKeyExA(instances.Get(), i, subkey, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        RegistryKey instance;
        if (instance.Open(instances.Get(), subkey, KEY_READ) != ERROR_SUCCESS)
            continue;
        const std::string name = StringValue(instance.Get(), "FriendlyName");
        auto clsid = GuidFromString(StringValue(instance.Get(), "CLSID"));
        if (name.empty() || !clsid)
            continue;
        plugIns.emplace_back(UniqueName(name, taken), GuidToString(*clsid));
    }
    return plugIns;
}

HRESULT CPlugInScanner::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IPlugInScanner || iid == IID_IDispatch)
        return Answer(static_cast<IPlugInScanner*>(this), object);
    return E_NOINTERFACE;
}

STDMETHODIMP CPlugInScanner::Refresh(HWND)
{
    return Guarded([&] {
        const auto plugIns = FindDirectXPlugIns();
        LONG status = RegDeleteTreeA(HKEY_CURRENT_USER, kDirectXKey);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return HRESULT_FROM_WIN32(status);
        RegistryKey key;
        status = key.Create(HKEY_CURRENT_USER, kDirectXKey, KEY_SET_VALUE);
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
        for (const auto& [name, clsid] : plugIns) {
            status = RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid.c_str()),
                                    DWORD(clsid.size() + 1));
            if (status != ERROR_SUCCESS)
                break;
        }
        return HRESULT_FROM_WIN32(status);
    });
}

STDMETHODIMP CPlugInScanner::SetVstFolders(SAFEARRAY* folders)
{
    SafeArrayData<BSTR> listed;
    if (folders && FAILED(listed.Open(folders, VT_BSTR)))
        return E_INVALIDARG;
    return Guarded([&] {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < listed.Size(); ++i)
            if (BSTR folder = listed[i])
                paths.push_back(WideToAnsi(std::wstring_view(folder, SysStringLen(folder))));
        vst_folders::Set(paths);
        return S_OK;
    });
}
