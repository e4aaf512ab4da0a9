#pragma once
// AudioSourceFilter: a push source that plays a section of an engine audio
// object (its IAudioReader) as float frames on one output pin. In render
// mode (0) it delivers the section once and ends the stream; in preview mode
// (1) it starts again at the section start whenever it reaches the end. The
// graph runs without a reference clock, so the renderer downstream paces it.
//
// GetPosition is the position of the next frame to deliver. A block counts
// as delivered once the filters downstream took it; the end of a render
// section counts once end-of-stream went downstream too, so a caller that
// sees the end may stop the graph without losing the tail. When streaming
// failed (a read failed, a filter downstream refused or crashed), the
// position stays where it stopped, GetPosition answers the failure and the
// graph hears EC_ERRORABORT.
#include <windows.h>
#include <strmif.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/SafeArray.h"
#include "dshow/BaseFilter.h"
#include "dshow/OutputPin.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CAudioSourceFilter : public ComObjectRoot, public CBaseFilter, public ISourceFilterConfig
{
public:
    CAudioSourceFilter();
    ~CAudioSourceFilter() override;
    HRESULT FindInterface(REFIID iid, void** object);

    // ISourceFilterConfig
    STDMETHODIMP SetReader(IUnknown* reader) override;
    STDMETHODIMP SetMode(LONG mode) override;
    STDMETHODIMP SetSection(LONGLONG start, LONGLONG end) override;
    STDMETHODIMP GetPosition(LONGLONG* position) override;
    STDMETHODIMP SetPosition(LONGLONG position) override;

    static constexpr long kBlockFrames = 4096;

protected:
    HRESULT OnRun() override;
    void OnPause() override;
    void OnDeactivate() override;

private:
    class Pin : public COutputPin
    {
    public:
        explicit Pin(CAudioSourceFilter* owner) : COutputPin(owner, L"Output"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;
        bool GetMediaType(int index, CMediaType& type) override;
        long BufferFrames() const override { return kBlockFrames; }

    private:
        CAudioSourceFilter* m_owner;
    };

    void Stream();
    // Delivers the block at position; false when streaming ends.
    bool DeliverBlock(LONGLONG position, LONGLONG end, CComSafeArray& block);
    void StopStreaming();
    void Fail(HRESULT result);

    Pin m_pin;
    CComPtr<IAudioReader> m_reader;
    long m_rate = 0;
    int m_channels = 0;
    std::atomic<long> m_mode{0};
    std::atomic<LONGLONG> m_start{0};
    std::atomic<LONGLONG> m_end{0};
    std::atomic<LONGLONG> m_position{0};
    std::atomic<HRESULT> m_failure{S_OK};   // of the current run

    std::thread m_thread;
    std::mutex m_streamLock;
    std::condition_variable m_wake;
    bool m_paused = false;
    std::atomic<bool> m_stopping{false};
};
