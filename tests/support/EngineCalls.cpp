#include "EngineCalls.h"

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

} // namespace engine_calls
