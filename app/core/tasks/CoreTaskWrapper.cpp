#include "tasks/CoreTaskWrapper.h"

CCoreTaskWrapper::CCoreTaskWrapper(ICoreTask* pTask) : m_pTask(pTask)
{
}

bool CCoreTaskWrapper::Start()
{
    return m_pTask && m_pTask->Start() == S_OK;
}

void CCoreTaskWrapper::Abort()
{
    if (m_pTask)
        m_pTask->Abort();
}

bool CCoreTaskWrapper::IsRunning()
{
    VARIANT_BOOL running = VARIANT_FALSE;
    return m_pTask && SUCCEEDED(m_pTask->IsRunning(&running)) && running == VARIANT_TRUE;
}

float CCoreTaskWrapper::GetProgress()
{
    float progress = 0.0f;
    if (!m_pTask || FAILED(m_pTask->GetProgress(&progress)))
        return 0.0f;
    return progress;
}

CString CCoreTaskWrapper::GetName()
{
    BSTR name = nullptr;
    if (!m_pTask || FAILED(m_pTask->GetName(&name)))
        return CString();
    CString text(name);
    SysFreeString(name);
    return text;
}
