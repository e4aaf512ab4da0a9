#pragma once
// TransformFilter: puts an IAudioTransform into a DirectShow graph. The
// transform is initialised with the format its input pin connects with and
// reset whenever the graph starts. Each sample goes through Process; a block
// the transform returns replaced (of any length) is delivered in its place,
// a two-dimensional one delivers nothing. At end of stream the transform's
// Flush tail goes downstream before the end-of-stream itself.
#include <windows.h>
#include <strmif.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "dshow/BaseFilter.h"
#include "dshow/InputPin.h"
#include "dshow/OutputPin.h"

#include <mutex>

class CTransformFilter : public ComObjectRoot, public CBaseFilter, public ITransformFilterConfig
{
public:
    CTransformFilter();
    HRESULT FindInterface(REFIID iid, void** object);

    // ITransformFilterConfig
    STDMETHODIMP SetTransform(IAudioTransform* transform) override;

protected:
    HRESULT OnActivate() override;

private:
    class InputPin : public CInputPin
    {
    public:
        explicit InputPin(CTransformFilter* owner) : CInputPin(owner, L"Input"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;

    protected:
        HRESULT CompleteConnect(IPin*) override;
        HRESULT OnReceive(IMediaSample* sample) override { return m_owner->Transform(sample); }
        HRESULT OnEndOfStream() override { return m_owner->EndStream(); }
        HRESULT OnBeginFlush() override { return m_owner->m_output.DeliverBeginFlush(); }
        HRESULT OnEndFlush() override
        {
            m_owner->m_positioned = false;
            return m_owner->m_output.DeliverEndFlush();
        }

    private:
        CTransformFilter* m_owner;
    };

    class OutputPin : public COutputPin
    {
    public:
        explicit OutputPin(CTransformFilter* owner) : COutputPin(owner, L"Output"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;
        bool GetMediaType(int index, CMediaType& type) override;

    private:
        CTransformFilter* m_owner;
    };

    HRESULT Transform(IMediaSample* sample);
    HRESULT EndStream();
    // Delivers a block the transform handed back; the caller keeps it.
    HRESULT DeliverResult(SAFEARRAY* result);

    InputPin m_input;
    OutputPin m_output;
    CComPtr<IAudioTransform> m_transform;
    std::mutex m_streamLock;
    LONGLONG m_outputPosition = 0;   // frame position of the next output frame
    bool m_positioned = false;
};
