#pragma once
// The MME (WinMM) sound devices behind the engine's default drivers: 16-bit
// PCM through a ring of wave headers, signalled by an event.

#include <windows.h>
#include <mmsystem.h>

#include "devices/AudioEndpoint.h"

#include <memory>
#include <string>
#include <vector>

// Names of the machine's wave devices; empty when it has none.
std::vector<std::string> WaveOutDeviceNames();
std::vector<std::string> WaveInDeviceNames();

class WaveBuffers;

class WaveOutOutput : public audiocore::AudioOutput
{
public:
    // Throws std::runtime_error when the device cannot be opened.
    WaveOutOutput(UINT device, long rate, int channels, std::uint64_t bufferFrames);
    ~WaveOutOutput() override;

    void write(const float* frames, std::size_t count) override;
    std::uint64_t played() const override;
    void drain() override;

private:
    void Send(size_t index, size_t samples);

    HWAVEOUT m_device = nullptr;
    std::unique_ptr<WaveBuffers> m_buffers;
    int m_channels;
    std::uint64_t m_written = 0;   // samples put into the ring
};

class WaveInInput : public audiocore::AudioInput
{
public:
    WaveInInput(UINT device, long rate, int channels);
    ~WaveInInput() override;

    void read(float* frames, std::size_t count) override;

private:
    HWAVEIN m_device = nullptr;
    std::unique_ptr<WaveBuffers> m_buffers;
    int m_channels;
    size_t m_next = 0;           // the buffer read next
    size_t m_offset = 0;         // samples already taken from it
};
