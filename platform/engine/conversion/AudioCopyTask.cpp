#include "conversion/AudioCopyTask.h"

#include "EngineSupport.h"
#include "formats/FilterSupport.h"

#include <algorithm>

namespace {

constexpr LONG kCopyBlockFrames = 16384;

} // namespace

CAudioCopyTask::~CAudioCopyTask()
{
    StopTask();
}

HRESULT CAudioCopyTask::FinalConstruct()
{
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CAudioCopyTask::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IAudioCopyTask || iid == IID_IDispatch)
        return Answer(static_cast<IAudioCopyTask*>(this), object);
    if (iid == IID_ICoreTask)
        return Answer(static_cast<ICoreTask*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CAudioCopyTask::Init(IUnknown* audioObject, IUnknown* writer)
{
    if (!audioObject || !writer)
        return E_POINTER;
    CComPtr<IAudioReader> source;
    CComPtr<IAudioWriter> target;
    HRESULT result = audioObject->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&source));
    if (SUCCEEDED(result))
        result = writer->QueryInterface(IID_IAudioWriter, reinterpret_cast<void**>(&target));
    if (FAILED(result))
        return result;
    std::lock_guard guard(m_lock);
    m_source = source;
    m_target = target;
    return S_OK;
}

HRESULT CAudioCopyTask::CanStart()
{
    std::lock_guard guard(m_lock);
    return m_source && m_target ? S_OK : E_UNEXPECTED;
}

HRESULT CAudioCopyTask::RunTask()
{
    CComPtr<IAudioReader> source;
    CComPtr<IAudioWriter> target;
    {
        std::lock_guard guard(m_lock);
        source = m_source;
        target = m_target;
    }
    LONG rate = 0;
    SHORT channels = 0;
    LONGLONG length = 0;
    HRESULT result = source->GetFormat(&rate, &channels);
    if (SUCCEEDED(result))
        result = source->GetLength(&length);
    if (SUCCEEDED(result))
        result = target->SetFormat(rate, channels);
    if (SUCCEEDED(result))
        result = source->BeginRead();
    if (FAILED(result))
        return result;
    result = target->BeginWrite();
    if (FAILED(result)) {
        source->EndRead();
        return result;
    }
    SampleBlock in, out;
    for (LONGLONG pos = 0; pos < length && !Aborted() && SUCCEEDED(result);) {
        const LONG frames = LONG(std::min<LONGLONG>(kCopyBlockFrames, length - pos));
        const float* samples = nullptr;
        result = in.Read(source, pos, frames, channels, &samples);
        if (SUCCEEDED(result))
            result = out.Write(target, samples, size_t(frames) * size_t(channels));
        pos += frames;
        SetProgress(double(pos) / double(length));
    }
    const HRESULT ended = target->EndWrite();
    source->EndRead();
    return FAILED(result) ? result : ended;
}
