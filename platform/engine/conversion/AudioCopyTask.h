#pragma once
// AudioCopyTask: copies an audio object into a writer (the playback device,
// a storage) as a task, block by block from its start.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "formats/CoreTask.h"

#include <mutex>

class CAudioCopyTask : public ComObjectRoot,
                       public IDispatchImpl<IAudioCopyTask, &IID_IAudioCopyTask, &LIBID_AudioCore>,
                       public CCoreTask
{
public:
    ~CAudioCopyTask() override;

    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP Init(IUnknown* audioObject, IUnknown* writer) override;

private:
    HRESULT CanStart() override;
    HRESULT RunTask() override;
    std::string TaskName() override { return "Copying audio"; }

    std::mutex m_lock;
    CComPtr<IAudioReader> m_source;
    CComPtr<IAudioWriter> m_target;
    CFreeThreadedMarshaler m_marshaler;
};
