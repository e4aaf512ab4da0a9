#include "devices/WaveDevices.h"

#include "classlib/core/KernelHandle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr size_t kOutputBufferCount = 8;
// A recording loses what the device hears while every buffer waits to be
// read: a second of 20 ms buffers rides out a busy machine's stalls.
constexpr size_t kInputBufferCount = 50;

WAVEFORMATEX PcmFormat(long rate, int channels)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(channels);
    format.nSamplesPerSec = DWORD(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

short ToPcm(float sample)
{
    const float scaled = std::nearbyint(sample * 32768.0f);
    return short(std::clamp(scaled, -32768.0f, 32767.0f));
}

} // namespace

// A ring of equally sized wave headers and the event the device signals
// whenever one is done.
class WaveBuffers
{
public:
    WaveBuffers(size_t count, size_t samplesEach)
        : m_event(CreateEventA(nullptr, FALSE, FALSE, nullptr)), m_buffers(count)
    {
        if (!m_event)
            throw std::runtime_error("no event for the wave device");
        for (auto& buffer : m_buffers) {
            buffer.samples.resize(samplesEach);
            buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
            buffer.header.dwBufferLength = DWORD(samplesEach * sizeof(short));
        }
    }
    HANDLE Event() const { return m_event.Get(); }
    WAVEHDR& Header(size_t i) { return m_buffers[i].header; }
    short* Samples(size_t i) { return m_buffers[i].samples.data(); }
    size_t SamplesEach() const { return m_buffers[0].samples.size(); }
    size_t Count() const { return m_buffers.size(); }
    // A buffer handed to the device is busy until the device marks it done.
    void MarkQueued(size_t i)
    {
        m_buffers[i].header.dwFlags &= ~WHDR_DONE;
        m_buffers[i].queued = true;
    }
    bool Busy(size_t i) const { return m_buffers[i].queued && !(m_buffers[i].header.dwFlags & WHDR_DONE); }
    bool AllDone() const
    {
        for (size_t i = 0; i < Count(); ++i)
            if (Busy(i))
                return false;
        return true;
    }
    void WaitForDone(size_t i)
    {
        while (Busy(i))
            WaitForSingleObject(m_event.Get(), 100);
        m_buffers[i].queued = false;
    }

private:
    struct Buffer
    {
        WAVEHDR header{};
        std::vector<short> samples;
        bool queued = false;
    };
    KernelHandle m_event;
    std::vector<Buffer> m_buffers;
};

std::vector<std::string> WaveOutDeviceNames()
{
    std::vector<std::string> names;
    for (UINT i = 0, n = waveOutGetNumDevs(); i < n; ++i) {
        WAVEOUTCAPSA caps{};
        names.push_back(waveOutGetDevCapsA(i, &caps, sizeof caps) == MMSYSERR_NOERROR ? caps.szPname : "");
    }
    return names;
}

std::vector<std::string> WaveInDeviceNames()
{
    std::vector<std::string> names;
    for (UINT i = 0, n = waveInGetNumDevs(); i < n; ++i) {
        WAVEINCAPSA caps{};
        names.push_back(waveInGetDevCapsA(i, &caps, sizeof caps) == MMSYSERR_NOERROR ? caps.szPname : "");
    }
    return names;
}

WaveOutOutput::WaveOutOutput(UINT device, long rate, int channels, std::uint64_t bufferFrames)
    : m_buffers(std::make_unique<WaveBuffers>(
          kOutputBufferCount, std::max<size_t>(256, size_t(bufferFrames) / kOutputBufferCount) * size_t(channels))),
      m_channels(channels)
{
    WAVEFORMATEX format = PcmFormat(rate, channels);
    if (waveOutOpen(&m_device, device, &format, DWORD_PTR(m_buffers->Event()), 0, CALLBACK_EVENT) != MMSYSERR_NOERROR)
        throw std::runtime_error("the playback device cannot be opened");
    for (size_t i = 0; i < m_buffers->Count(); ++i)
        waveOutPrepareHeader(m_device, &m_buffers->Header(i), sizeof(WAVEHDR));
}

WaveOutOutput::~WaveOutOutput()
{
    waveOutReset(m_device);
    for (size_t i = 0; i < m_buffers->Count(); ++i)
        waveOutUnprepareHeader(m_device, &m_buffers->Header(i), sizeof(WAVEHDR));
    waveOutClose(m_device);
}

void WaveOutOutput::write(const float* frames, std::size_t count)
{
    // The ring is filled in order; each buffer goes to the device when full.
    const size_t samples = count * size_t(m_channels);
    const size_t each = m_buffers->SamplesEach();
    for (size_t done = 0; done < samples;) {
        const size_t index = size_t(m_written / each) % m_buffers->Count();
        const size_t at = size_t(m_written % each);
        if (at == 0)
            m_buffers->WaitForDone(index);
        const size_t n = std::min(samples - done, each - at);
        short* target = m_buffers->Samples(index);
        for (size_t i = 0; i < n; ++i)
            target[at + i] = ToPcm(frames[done + i]);
        done += n;
        m_written += n;
        if (at + n == each)
            Send(index, each);
    }
}

void WaveOutOutput::Send(size_t index, size_t samples)
{
    WAVEHDR& header = m_buffers->Header(index);
    header.dwBufferLength = DWORD(samples * sizeof(short));
    m_buffers->MarkQueued(index);
    waveOutWrite(m_device, &header, sizeof header);
}

std::uint64_t WaveOutOutput::played() const
{
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(m_device, &time, sizeof time) != MMSYSERR_NOERROR || time.wType != TIME_SAMPLES)
        return 0;
    return time.u.sample;
}

void WaveOutOutput::drain()
{
    const size_t each = m_buffers->SamplesEach();
    const size_t at = size_t(m_written % each);
    if (at != 0) {
        Send(size_t(m_written / each) % m_buffers->Count(), at);
        m_written += each - at;
    }
    while (!m_buffers->AllDone())
        WaitForSingleObject(m_buffers->Event(), 100);
}

WaveInInput::WaveInInput(UINT device, long rate, int channels)
    : m_buffers(std::make_unique<WaveBuffers>(kInputBufferCount, size_t(std::max(rate / 50, 64L)) * size_t(channels))),
      m_channels(channels)
{
    WAVEFORMATEX format = PcmFormat(rate, channels);
    if (waveInOpen(&m_device, device, &format, DWORD_PTR(m_buffers->Event()), 0, CALLBACK_EVENT) != MMSYSERR_NOERROR)
        throw std::runtime_error("the recording device cannot be opened");
    for (size_t i = 0; i < m_buffers->Count(); ++i) {
        WAVEHDR& header = m_buffers->Header(i);
        waveInPrepareHeader(m_device, &header, sizeof header);
        m_buffers->MarkQueued(i);
        waveInAddBuffer(m_device, &header, sizeof header);
    }
    waveInStart(m_device);
}

WaveInInput::~WaveInInput()
{
    waveInReset(m_device);
    for (size_t i = 0; i < m_buffers->Count(); ++i)
        waveInUnprepareHeader(m_device, &m_buffers->Header(i), sizeof(WAVEHDR));
    waveInClose(m_device);
}

void WaveInInput::read(float* frames, std::size_t count)
{
    const size_t samples = count * size_t(m_channels);
    for (size_t done = 0; done < samples;) {
        WAVEHDR& header = m_buffers->Header(m_next);
        if (m_offset == 0)
            m_buffers->WaitForDone(m_next);
        const size_t recorded = header.dwBytesRecorded / sizeof(short);
        const short* source = m_buffers->Samples(m_next);
        const size_t n = std::min(samples - done, recorded - std::min(recorded, m_offset));
        for (size_t i = 0; i < n; ++i)
            frames[done + i] = float(source[m_offset + i]) / 32768.0f;
        done += n;
        m_offset += n;
        if (m_offset >= recorded) {
            m_buffers->MarkQueued(m_next);
            waveInAddBuffer(m_device, &header, sizeof header);
            m_next = (m_next + 1) % m_buffers->Count();
            m_offset = 0;
        }
    }
}
