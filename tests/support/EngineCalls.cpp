#include "EngineCalls.h"

#include "classlib/com/ComBSTR.h"
#include "classlib/com/SafeArray.h"

namespace engine_calls {

bool RunToEnd(IUnknown* object, DWORD timeoutMs)
{
    CComQIPtr<ICoreTask> task(object);
    if (!task || task->Start() != S_OK)
        return false;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        VARIANT_BOOL running = VARIANT_TRUE;
        if (FAILED(task->IsRunning(&running)))
            return false;
        if (running == VARIANT_FALSE)
            return true;
        if (timeoutMs != INFINITE && GetTickCount64() - start >= timeoutMs)
            break;
        // Short naps: benches time the tasks by this loop.
        Sleep(1);
    }
    task->Abort();
    return false;
}

bool ListVstFolders(const std::vector<std::string>& folders)
{
    CComSafeArray list;
    if (FAILED(list.Create(VT_BSTR, ULONG(folders.size()))))
        return false;
    for (size_t i = 0; i < folders.size(); ++i) {
        CComBSTR folder(folders[i].c_str());
        if (FAILED(list.PutElement(LONG(i), static_cast<BSTR>(folder))))
            return false;
    }
    auto scanner = Create<IPlugInScanner>(CLSID_PlugInScanner);
    return scanner && SUCCEEDED(scanner->SetVstFolders(list.Get()));
}

} // namespace engine_calls
