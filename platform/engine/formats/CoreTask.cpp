#include "formats/CoreTask.h"

#include "EngineSupport.h"
#include "classlib/com/ComBSTR.h"

STDMETHODIMP CCoreTask::Start()
{
    return Guarded([&] {
        if (m_running.load())
            return E_UNEXPECTED;
        const HRESULT ready = CanStart();
        if (ready != S_OK)
            return FAILED(ready) ? ready : E_UNEXPECTED;
        if (m_thread.joinable())
            m_thread.join();
        m_abort = false;
        m_progress = 0.0f;
        m_result = S_OK;
        m_running = true;
        // The run keeps the object alive: an owner may let go of it while
        // it works.
        AddRef();
        try {
            m_thread = std::thread([this] { Work(); });
        } catch (...) {
            m_running = false;
            Release();
            throw;
        }
        return S_OK;
    });
}

void CCoreTask::Work()
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    m_result = Guarded([&] { return RunTask(); });
    if (m_abort.load() && SUCCEEDED(m_result.load()))
        m_result = E_ABORT;
    if (SUCCEEDED(initialised))
        CoUninitialize();
    m_running = false;
    Release();   // may be the last reference: nothing of this object is touched after it
}

void CCoreTask::StopTask()
{
    m_abort = true;
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    else if (m_thread.joinable())
        m_thread.detach();
}

STDMETHODIMP CCoreTask::Abort()
{
    StopTask();
    return S_OK;
}

STDMETHODIMP CCoreTask::IsRunning(VARIANT_BOOL* running)
{
    if (!running)
        return E_POINTER;
    *running = m_running.load() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CCoreTask::GetProgress(float* progress)
{
    if (!progress)
        return E_POINTER;
    *progress = m_progress.load();
    return S_OK;
}

STDMETHODIMP CCoreTask::GetName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = nullptr;
    return Guarded([&] {
        *name = CComBSTR(TaskName().c_str()).Detach();
        return *name ? S_OK : E_OUTOFMEMORY;
    });
}
