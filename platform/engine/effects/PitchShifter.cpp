#include "effects/PitchShifter.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>

namespace audiocore {

PitchShifter::PitchShifter() : m_touch(std::make_unique<soundtouch::SoundTouch>()) {}
PitchShifter::~PitchShifter() = default;
PitchShifter::PitchShifter(PitchShifter&&) noexcept = default;
PitchShifter& PitchShifter::operator=(PitchShifter&&) noexcept = default;

void PitchShifter::Configure(int rate, int channels)
{
    m_rate = rate;
    m_channels = channels;
    Reset();
}

void PitchShifter::SetSemitones(double semitones)
{
    // Takes effect at once without a break; the delay is set anew at Reset.
    m_semitones = std::clamp(semitones, -kMaxSemitones, kMaxSemitones);
    m_touch->setPitchSemiTones(m_semitones);
}

void PitchShifter::SetMinimumLatency(std::size_t frames)
{
    m_minimumLatency = frames;
    Reset();
}

void PitchShifter::Reset()
{
    m_touch->clear();
    m_touch->setSampleRate(unsigned(m_rate));
    m_touch->setChannels(unsigned(m_channels));
    m_touch->setPitchSemiTones(m_semitones);
    // The start-up delay plus one output sequence covers the most SoundTouch
    // ever holds back.
    m_latency = std::size_t(m_touch->getSetting(SETTING_INITIAL_LATENCY) +
                            m_touch->getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE));
    m_latency = std::max(m_latency, m_minimumLatency);
    m_silenceOwed = m_latency;
    m_ready.clear();
}

void PitchShifter::Process(float* samples, std::size_t frames)
{
    const std::size_t channels = std::size_t(m_channels);
    m_touch->putSamples(samples, unsigned(frames));
    m_receive.resize(std::max<std::size_t>(4096, frames) * channels);
    while (unsigned got = m_touch->receiveSamples(m_receive.data(), unsigned(m_receive.size() / channels)))
        m_ready.insert(m_ready.end(), m_receive.begin(), m_receive.begin() + std::ptrdiff_t(got * channels));

    std::size_t i = 0;
    const std::size_t silent = std::min(frames, m_silenceOwed);
    std::fill(samples, samples + silent * channels, 0.0f);
    m_silenceOwed -= silent;
    i = silent * channels;
    const std::size_t wanted = frames * channels - i;
    const std::size_t available = std::min(wanted, m_ready.size());
    std::copy_n(m_ready.begin(), available, samples + i);
    m_ready.erase(m_ready.begin(), m_ready.begin() + std::ptrdiff_t(available));
    // Never reached with the delay above; silence rather than stale samples.
    std::fill(samples + i + available, samples + frames * channels, 0.0f);
}

} // namespace audiocore
