#include "plugins/DirectXPlugIn.h"

#include <string>

#include "classlib/com/GuidString.h"

namespace {

// The library that serves the class in process; empty for none.
std::string InProcessServer(REFCLSID clsid)
{
    const std::string key = "CLSID\\" + GuidToString(clsid) + "\\InprocServer32";
    char path[MAX_PATH * 2] = {};
    DWORD size = sizeof path - 1;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path,
                     &size) != ERROR_SUCCESS)
        return {};
    return path;
}

} // namespace

CComPtr<IAudioTransform> CreateDirectXPlugIn(REFCLSID clsid, HRESULT* pResult)
{
    CComPtr<IDirectXTransformSetup> setup;
    CComPtr<IAudioTransform> wrapper;
    HRESULT result = CreateEngineObject(CLSID_DirectXTransform, IID_IDirectXTransformSetup, &setup);
    if (SUCCEEDED(result))
        result = setup.QueryInterface(&wrapper);
    // No filter: the host makes the class's own.
    if (SUCCEEDED(result))
        result = setup->SetFilter(nullptr, clsid);
    if (pResult)
        *pResult = result;
    if (FAILED(result))
        wrapper.Release();
    return wrapper;
}

bool IsPlugInClass(REFCLSID clsid)
{
    const std::string server = InProcessServer(clsid);
    return !server.empty() && lstrcmpiA(server.c_str(), InProcessServer(CLSID_DirectXTransform).c_str()) != 0;
}
