// A task that the engine or a filter provides, seen as one of the program's
// tasks: each operation is passed to the engine task.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "tasks/AudioTask.h"

class CCoreTaskWrapper : public IAudioTask
{
public:
    // Takes its own reference; the task may be null.
    explicit CCoreTaskWrapper(ICoreTask* pTask);
    CCoreTaskWrapper(const CCoreTaskWrapper&) = delete;
    CCoreTaskWrapper& operator=(const CCoreTaskWrapper&) = delete;

    // True only for S_OK, not for other success codes.
    bool Start() override;
    void Abort() override;
    bool IsRunning() override;
    float GetProgress() override;
    CString GetName() override;

private:
    CComPtr<ICoreTask> m_pTask;
};
