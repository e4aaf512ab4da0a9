// The waveform display's playback and scrubbing: a worker feeds the device
// while a timer follows its play position.
#include "WaveDisplay.h"

#include "classlib/com/SafeArray.h"

#include <algorithm>
#include <cmath>

namespace {

const UINT kPlaybackTimerMs = 30;
const LONG kDeviceBufferMs = 200;
// Scrubbing writes short slices into a short buffer so that the sound stays
// close to the mouse.
const LONG kScrubBufferMs = 60;
const LONG kScrubSliceMs = 20;
// The fastest a scrub moves through the audio, in times normal speed.
const LONGLONG kScrubFastest = 4;
const LONGLONG kFeedFrames = 4096;

} // namespace

STDMETHODIMP CWaveDisplay::Play(LONG fromCursor, LONG loop)
{
    if (!m_reader || m_length == 0)
        return E_UNEXPECTED;
    StopPlayback();
    // From the cursor: the selection (from the cursor when it paused inside
    // it), or from the cursor to the end when nothing is selected. Else the
    // whole recording.
    LONGLONG from = 0;
    LONGLONG to = m_length;
    if (fromCursor) {
        from = m_cursor;
        if (m_selectionEnd > m_selectionStart) {
            if (from < m_selectionStart || from >= m_selectionEnd)
                from = m_selectionStart;
            to = m_selectionEnd;
        }
    }
    m_looping = loop != 0;
    m_loopFrom = m_selectionEnd > m_selectionStart && fromCursor ? m_selectionStart : from;
    return StartPlayback(from, to);
}

STDMETHODIMP CWaveDisplay::Stop()
{
    StopPlayback();
    Redraw();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::Pause()
{
    // The cursor stays where playback was, so that Play continues from there.
    if (!m_playing)
        return S_FALSE;
    // Where the device is now: on a busy machine the timer that follows it
    // may not have run since playback got well past its last look.
    ReadPlayPosition();
    const LONGLONG reached = m_playPosition;
    StopPlayback();
    if (reached >= 0)
        m_cursor = reached;
    Redraw();
    return S_OK;
}

HRESULT CWaveDisplay::OpenDevice(LONG bufferMs)
{
    // The recording's device is the program's: playing through it lights the
    // meters attached to it and honours the device chosen in the settings.
    // A device without a recording device is only a fallback.
    CComPtr<IUnknown> shared;
    HRESULT result = m_audio ? m_audio->GetDevice(&shared) : S_FALSE;
    if (FAILED(result))
        return result;
    if (shared) {
        result = shared->QueryInterface(IID_IAudioDevice, reinterpret_cast<void**>(&m_device));
        if (FAILED(result))
            return result;
        // Another player's stream must keep its position.
        SHORT busy = 0;
        result = m_device->IsBusy(&busy);
        if (SUCCEEDED(result) && busy)
            result = HRESULT_FROM_WIN32(ERROR_BUSY);
        if (FAILED(result)) {
            m_device.Release();
            return result;
        }
    } else {
        if (!m_ownDevice) {
            result = m_ownDevice.CoCreateInstance(CLSID_MmePlaybackDriver, nullptr, CLSCTX_INPROC_SERVER);
            if (FAILED(result))
                return result;
        }
        m_device = m_ownDevice;
    }
    result = m_device->SetOption(bufferMs);
    if (SUCCEEDED(result))
        result = m_device->SetFormat(m_rate, static_cast<SHORT>(m_channels), 32);
    return result;
}

HRESULT CWaveDisplay::StartPlayback(LONGLONG from, LONGLONG to)
{
    if (from >= to)
        return S_FALSE;
    HRESULT result = OpenDevice(kDeviceBufferMs);
    if (SUCCEEDED(result))
        result = m_device->SetStreamPosition(from);
    if (FAILED(result))
        return result;
    m_playFrom = from;
    m_playTo = to;
    m_playPosition = from;
    m_stopFeeding = false;
    m_fed = false;
    m_playing = true;
    try {
        m_feeder = std::thread(&CWaveDisplay::FeedDevice, this, from, to);
    } catch (...) {
        m_playing = false;
        return E_OUTOFMEMORY;
    }
    if (Window())
        SetTimer(Window(), kPlaybackTimer, kPlaybackTimerMs, nullptr);
    Redraw();
    return S_OK;
}

void CWaveDisplay::FeedDevice(LONGLONG from, LONGLONG to)
{
    // Both the device and the audio object may be called from any thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComQIPtr<IAudioWriter> writer(m_device.p);
    if (writer && SUCCEEDED(writer->BeginWrite())) {
        for (LONGLONG pos = from; pos < to && !m_stopFeeding;) {
            const LONGLONG frames = std::min(kFeedFrames, to - pos);
            CComSafeArray block;
            if (FAILED(block.Create(VT_R4, static_cast<ULONG>(frames * m_channels))) ||
                FAILED(m_reader->ReadBlock(pos, block.GetAddress())) || FAILED(writer->WriteBlock(block.Get())))
                break;
            pos += frames;
        }
        writer->EndWrite();
    }
    m_fed = true;
    if (SUCCEEDED(com))
        CoUninitialize();
}

void CWaveDisplay::StopPlayback()
{
    if (Window())
        KillTimer(Window(), kPlaybackTimer);
    m_stopFeeding = true;
    if (m_feeder.joinable())
        m_feeder.join();
    if (m_scrubbing) {
        m_cursor = m_scrubPosition;
        m_scrubbing = false;
        if (std::exchange(m_tracking, Tracking::None) == Tracking::Scrub && GetCapture() == Window())
            ReleaseCapture();
    }
    m_playing = false;
    m_playPosition = -1;
    m_device.Release();
}

void CWaveDisplay::ReadPlayPosition()
{
    LONGLONG position = m_playPosition;
    if (m_device && SUCCEEDED(m_device->GetPlayPosition(&position)))
        m_playPosition = std::clamp(position, m_playFrom, m_playTo);
}

void CWaveDisplay::FollowPlayback()
{
    if (m_scrubbing) {
        m_cursor = m_scrubPosition;
        if (m_fed)   // the device failed: scrubbing cannot go on
            StopPlayback();
        Redraw();
        return;
    }
    if (!m_playing)
        return;
    ReadPlayPosition();
    if (m_fed) {
        // Everything was written and the device drained it: the range is over.
        StopPlayback();
        if (m_looping)
            StartPlayback(m_loopFrom, m_playTo);
    }
    Redraw();
}

// --- Scrubbing --------------------------------------------------------------------------

void CWaveDisplay::StartScrub(LONGLONG frame)
{
    StopPlayback();
    if (!m_reader || m_length == 0 || m_rate <= 0 || FAILED(OpenDevice(kScrubBufferMs))) {
        ReleaseCapture();
        return;
    }
    m_tracking = Tracking::Scrub;
    m_cursor = frame;
    m_scrubTarget = frame;
    m_scrubPosition = frame;
    m_stopFeeding = false;
    m_fed = false;
    m_scrubbing = true;
    try {
        m_feeder = std::thread(&CWaveDisplay::FeedScrub, this);
    } catch (...) {
        m_scrubbing = false;
        m_tracking = Tracking::None;
        ReleaseCapture();
        return;
    }
    SetTimer(Window(), kPlaybackTimer, kPlaybackTimerMs, nullptr);
    Redraw();
}

void CWaveDisplay::FeedScrub()
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const LONGLONG sliceFrames = std::max<LONGLONG>(1, LONGLONG(m_rate) * kScrubSliceMs / 1000);
    const LONGLONG fastest = sliceFrames * kScrubFastest;
    CComQIPtr<IAudioWriter> writer(m_device.p);
    CComSafeArray slice;
    if (writer && SUCCEEDED(slice.Create(VT_R4, static_cast<ULONG>(sliceFrames * m_channels))) &&
        SUCCEEDED(writer->BeginWrite())) {
        // The device takes each slice at its own pace; a mouse that stands
        // still is heard as silence.
        while (!m_stopFeeding) {
            const LONGLONG from = m_scrubPosition;
            const LONGLONG step = std::clamp<LONGLONG>(m_scrubTarget - from, -fastest, fastest);
            if (FAILED(FillScrubSlice(from, step, slice.Get())) || FAILED(writer->WriteBlock(slice.Get())))
                break;
            m_scrubPosition = from + step;
        }
        writer->EndWrite();
    }
    m_fed = true;
    if (SUCCEEDED(com))
        CoUninitialize();
}

HRESULT CWaveDisplay::FillScrubSlice(LONGLONG from, LONGLONG step, SAFEARRAY* slice) const
{
    SafeArrayData<float> out;
    HRESULT result = out.Open(slice, VT_R4);
    if (FAILED(result))
        return result;
    const LONGLONG outFrames = LONGLONG(out.Size()) / m_channels;
    const LONGLONG frames = std::abs(step);
    std::fill(out.Data(), out.Data() + outFrames * m_channels, 0.0f);
    if (frames == 0)
        return S_OK;
    CComSafeArray source;
    result = source.Create(VT_R4, static_cast<ULONG>(frames * m_channels));
    // The frames passed over, squeezed or stretched into the slice;
    // backwards when the mouse moved left.
    if (SUCCEEDED(result))
        result = m_reader->ReadBlock(std::min(from, from + step), source.GetAddress());
    SafeArrayData<float> in;
    if (SUCCEEDED(result))
        result = in.Open(source.Get(), VT_R4);
    if (SUCCEEDED(result) && LONGLONG(in.Size()) < frames * m_channels)
        result = E_UNEXPECTED;
    if (FAILED(result))
        return result;
    for (LONGLONG i = 0; i < outFrames; ++i) {
        const LONGLONG passed = i * frames / outFrames;
        const LONGLONG index = step > 0 ? passed : frames - 1 - passed;
        std::copy_n(in.Data() + index * m_channels, m_channels, out.Data() + i * m_channels);
    }
    return S_OK;
}
