#pragma once
// AudioSinkFilter: the renderer at the end of our graphs. It writes what
// arrives into an IAudioWriter: the playback device's in a preview graph,
// the document storage's in a render graph. Channels outside the channel
// mask are taken unprocessed from the source reader at the frame position
// each sample carries (mask 0 passes everything unprocessed: bypass); in
// preview mode (1) that position wraps within the section like the source.
//
// The writer is begun when the graph leaves the stopped state and ended at
// end of stream, or at stop when the stream did not end.
#include <windows.h>
#include <strmif.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "dshow/BaseFilter.h"
#include "dshow/InputPin.h"

#include <atomic>
#include <mutex>
#include <vector>

class CAudioSinkFilter : public ComObjectRoot, public CBaseFilter, public ISinkFilterConfig
{
public:
    CAudioSinkFilter();
    HRESULT FindInterface(REFIID iid, void** object);

    // ISinkFilterConfig
    STDMETHODIMP SetWriter(IAudioWriter* writer) override;
    STDMETHODIMP SetSource(IUnknown* reader, LONGLONG start, LONGLONG end, LONG mode) override;
    STDMETHODIMP SetChannelMask(LONG mask) override;

protected:
    HRESULT OnActivate() override;
    void OnDeactivate() override;

private:
    class Pin : public CInputPin
    {
    public:
        explicit Pin(CAudioSinkFilter* owner) : CInputPin(owner, L"Input"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;

    protected:
        HRESULT OnReceive(IMediaSample* sample) override { return m_owner->Write(sample); }
        HRESULT OnEndOfStream() override { return m_owner->EndStream(); }

    private:
        CAudioSinkFilter* m_owner;
    };

    HRESULT Write(IMediaSample* sample);
    HRESULT EndStream();
    // Unprocessed frames from position into m_unprocessed, silence where the
    // section has none.
    HRESULT ReadUnprocessed(LONGLONG position, size_t frames);

    Pin m_pin;
    CComPtr<IAudioWriter> m_writer;
    CComPtr<IAudioReader> m_reader;
    LONGLONG m_start = 0;
    LONGLONG m_end = 0;
    long m_mode = 0;
    std::atomic<LONG> m_mask{-1};

    // Streaming state; the lock keeps a stop from ending the writer while a
    // sample is being written.
    std::mutex m_streamLock;
    bool m_writing = false;
    LONGLONG m_position = 0;
    std::vector<float> m_unprocessed;
};
