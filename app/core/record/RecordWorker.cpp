// The recording worker: reads the input driver block by block, processes
// each block, feeds the meters and the monitor, and stores the blocks while
// the page records.
#include <algorithm>
#include <cmath>

#include <oleauto.h>

#include "DeviceSettings.h"
#include "EngineServices.h"
#include "filters/IIR2Filter.h"
#include "record/RecordState.h"
#include "tasks/BlockStream.h"

namespace {

// What the playback device's option 40 asks of it: to take the blocks that
// the recording monitor writes.
const long kMonitorOption = 40;

// Plays the recorded blocks on the playback device when the input driver
// cannot monitor by itself. A device that cannot be made leaves the
// recording going without monitoring.
class CPlaybackMonitor
{
public:
    CPlaybackMonitor(long nRate, short nChannels)
    {
        int nDeviceIndex = 0;
        const CLSID driver = ReadDeviceSettings(false, nDeviceIndex);
        CComPtr<IAudioDevice> device;
        if (FAILED(CreateEngineObject(driver, IID_IAudioDevice, &device.p)))
            return;
        device->SelectDevice(nDeviceIndex);
        device->SetOption(kMonitorOption);
        if (FAILED(device->QueryInterface(IID_IAudioWriter, reinterpret_cast<void**>(&m_writer.p))) ||
            FAILED(m_writer->SetFormat(nRate, nChannels)))
            m_writer.Release();
    }
    ~CPlaybackMonitor()
    {
        if (m_bBegun)
            m_writer->EndWrite();
    }

    // The first block only begins the playback; later ones are played.
    void Play(SAFEARRAY* pBlock)
    {
        if (!m_writer)
            return;
        if (m_bBegun)
            m_writer->WriteBlock(pBlock);
        else
            m_bBegun = SUCCEEDED(m_writer->BeginWrite());
    }

private:
    CComPtr<IAudioWriter> m_writer;
    bool m_bBegun = false;
};

float BlockPeakOf(const float* pSamples, size_t nCount)
{
    float peak = 0.0f;
    for (size_t i = 0; i < nCount; ++i)
        peak = std::max(peak, std::fabs(pSamples[i]));
    return peak;
}

class CRecordWorker
{
public:
    explicit CRecordWorker(RecordState& state) : m_state(state), m_storage(state.writer) {}

    // S_OK after a normal end; the failure otherwise.
    HRESULT Run()
    {
        HRESULT hr = Open();
        if (hr != S_OK)
            return hr;
        hr = m_reader->BeginRead();
        if (hr != S_OK)
            return hr;
        hr = m_storage->BeginWrite();
        if (hr == S_OK)
            hr = Loop();
        // What was stored before a failure stays the take's.
        m_storage->EndWrite();
        m_reader->EndRead();
        return hr;
    }

private:
    HRESULT Open()
    {
        if (!m_storage)
            return E_POINTER;
        // The filter tables hold no more channels.
        if (m_state.channels <= 0 || m_state.channels > kMaxRecordChannels || FramesPerBlock(m_state.sampleRate) <= 0)
            return E_INVALIDARG;
        HRESULT hr = CreateEngineObject(m_state.driver, IID_IAudioInputDevice, &m_input.p);
        if (hr != S_OK)
            return FAILED(hr) ? hr : E_NOINTERFACE;
        const long nRate = m_state.sampleRate;
        const short nChannels = m_state.channels;
        for (IAnalyzer* pMeter : {m_state.positionMeter, m_state.levelMeter})
            if (pMeter)
                pMeter->SetFormat(nRate, nChannels);
        hr = m_input->SetFormat(nRate, nChannels, m_state.sampleType);
        if (hr == S_OK)
            hr = m_input->SelectDevice(m_state.deviceIndex);
        if (hr != S_OK)
            return hr;
        if (FAILED(m_input->QueryInterface(IID_IInputMonitor, reinterpret_cast<void**>(&m_inputMonitor.p))))
            m_playbackMonitor = std::make_unique<CPlaybackMonitor>(nRate, nChannels);
        hr = m_input->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&m_reader.p));
        if (FAILED(hr))
            return hr;
        m_nBlockFrames = FramesPerBlock(nRate);
        hr = m_block.Create(VT_R4, ULONG(m_nBlockFrames) * ULONG(nChannels));
        return hr == S_OK ? m_storage->SetFormat(nRate, nChannels) : hr;
    }

    // Frames to read next: a whole block, or what is missing to the length
    // limit so that the take ends exactly there.
    int64_t NextBlockFrames()
    {
        if (m_state.stopMode != RecordState::StopAfterLength || !m_state.recording)
            return m_nBlockFrames;
        const int64_t nMissing = m_state.lengthLimit - (m_state.recorded - m_state.takeStart);
        if (nMissing <= 0) {
            m_state.recording = false;
            return m_nBlockFrames;
        }
        return std::min<int64_t>(nMissing, m_nBlockFrames);
    }

    HRESULT Loop()
    {
        const short nChannels = m_state.channels;
        while (!m_state.stopRequest) {
            HRESULT hr = m_block.Resize(ULONG(NextBlockFrames() * nChannels));
            if (FAILED(hr))
                return hr;
            m_reader->ReadBlock(0, m_block.GetAddress());
            const int64_t nFrames = int64_t(m_block.GetCount()) / nChannels;
            {
                SafeArrayData<float> samples(m_block);
                if (!samples)
                    return E_UNEXPECTED;
                ProcessRecordBlock(samples.Data(), nFrames, m_state);
            }
            const int64_t nRecorded = m_state.recorded;
            for (IAnalyzer* pMeter : {m_state.positionMeter, m_state.levelMeter})
                if (pMeter)
                    pMeter->AddBlock(nRecorded, m_block.Get());
            Monitor();
            if (!m_state.recording)
                WaitForStart();
            else if ((hr = Store(nFrames)) != S_OK)
                return hr;
        }
        return S_OK;
    }

    void Monitor()
    {
        if (m_inputMonitor)
            m_inputMonitor->SetMonitoring(m_state.monitor ? VARIANT_TRUE : VARIANT_FALSE);
        else if (m_state.monitor && m_playbackMonitor)
            m_playbackMonitor->Play(m_block.Get());
    }

    // The block that starts the take is not stored: the take begins with
    // the next one.
    void WaitForStart()
    {
        const int32_t nStartMode = m_state.startMode;
        const bool bStart =
            (nStartMode == RecordState::StartOnSignal && m_state.threshold <= m_state.blockPeak) ||
            (nStartMode == RecordState::StartAtTime && m_state.startTimeValid && LocalTimeInWholeSeconds() >= m_state.startTime);
        if (bStart) {
            m_state.startMode = RecordState::StartNone;
            m_state.recording = true;
        }
        m_nSilence = 0;
    }

    // Stores the block; the stop conditions end the run after it.
    HRESULT Store(int64_t nFrames)
    {
        if (m_state.threshold < m_state.blockPeak)
            m_nSilence = 0;
        else
            m_nSilence += nFrames;
        m_state.recorded += nFrames;
        const HRESULT hr = m_storage->WriteBlock(m_block.Get());
        const int32_t nStopMode = m_state.stopMode;
        if ((nStopMode == RecordState::StopOnSilence && m_nSilence >= m_state.silenceLimit) ||
            (nStopMode == RecordState::StopAfterLength &&
             m_state.recorded - m_state.takeStart >= m_state.lengthLimit))
            m_state.recording = false;
        return hr;
    }

    RecordState& m_state;
    CComPtr<IAudioWriter> m_storage;
    CComPtr<IAudioInputDevice> m_input;
    CComPtr<IInputMonitor> m_inputMonitor;
    std::unique_ptr<CPlaybackMonitor> m_playbackMonitor;
    CComPtr<IAudioReader> m_reader;
    CComSafeArray m_block;
    int64_t m_nBlockFrames = 0;
    int64_t m_nSilence = 0;
};

} // namespace

void ProcessRecordBlock(float* pSamples, int64_t nFrames, RecordState& state)
{
    const int nChannels = state.channels;
    const int nFiltered = std::min(nChannels, kMaxRecordChannels);
    const float fGain = state.gain;
    const bool bRiaa = state.riaa;
    const bool bCorrectDC = state.correctDC;
    for (int64_t f = 0; f < nFrames; ++f) {
        float* pFrame = pSamples + f * nChannels;
        for (int c = 0; c < nFiltered; ++c) {
            float x = pFrame[c] * fGain;
            if (bRiaa && state.riaaFilters[c])
                x = state.riaaFilters[c]->ProcessSample(x);
            if (bCorrectDC && state.dcFilters[c])
                x = state.dcFilters[c]->ProcessSample(x);
            pFrame[c] = x;
        }
    }
    const float fPeak = BlockPeakOf(pSamples, size_t(nFrames) * size_t(nChannels));
    state.blockPeak = fPeak;
    if (fPeak > state.peakHold)
        state.peakHold = fPeak;
}

double LocalTimeInWholeSeconds()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    now.wMilliseconds = 0;
    double date = 0.0;
    SystemTimeToVariantTime(&now, &date);
    return date;
}

UINT RecordThreadProc(LPVOID pParam)
{
    RecordState& state = *static_cast<RecordState*>(pParam);
    HRESULT hr = E_UNEXPECTED;
    {
        CWorkerCom com;
        try {
            hr = CRecordWorker(state).Run();
        } catch (...) {
            hr = E_UNEXPECTED;
        }
    }
    // The page stops waiting for the worker on either of these, so they come
    // last, once the storage writer has finished.
    if (hr == S_OK) {
        state.finished = true;
        return 0;
    }
    state.result = hr;
    return UINT(-1);
}
