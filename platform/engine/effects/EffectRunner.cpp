#include "effects/EffectRunner.h"
#include "effects/EffectState.h"
#include "effects/SimdMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

namespace {

bool AllFinite(std::span<const float> samples)
{
    // x * 0 is zero for every finite sample and NaN for a NaN or an
    // infinity, and a sum of zeros stays zero: four lanes at a time.
    Vector4 lanes{};
    std::size_t i = 0;
    for (; i + 4 <= samples.size(); i += 4)
        lanes += Load4(samples.data() + i) * 0.0f;
    float sum = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    for (; i < samples.size(); ++i)
        sum += samples[i] * 0.0f;
    return sum == 0.0f;
}

} // namespace

EffectRunner::EffectRunner(std::unique_ptr<Effect> effect) : m_effect(std::move(effect)) {}

RunStatus EffectRunner::Init(int rate, int channels)
{
    m_channels = 0;
    m_rate = 0;
    m_running = false;
    if (rate <= 0 || rate > kMaxRate || channels <= 0 || channels > kMaxChannels ||
        !m_effect->Configure(rate, channels))
        return RunStatus::BadFormat;
    m_rate = rate;
    m_channels = channels;
    return RunStatus::Ok;
}

void EffectRunner::Reset()
{
    if (IsInitialised())
        m_effect->Reset();
    m_running = false;
}

void EffectRunner::SetBypass(bool bypass)
{
    m_bypass = bypass;
}

void EffectRunner::Restart()
{
    m_effect->Reset();
    m_running = true;
    m_trim = m_effect->Latency();
    m_owed = 0;
}

void EffectRunner::RunEffect(float* samples, std::size_t frames)
{
    m_effect->Process(samples, frames);
    // The effects are written not to produce them, but a NaN must never
    // reach a recording: silence it and start the effect afresh.
    const std::size_t count = frames * std::size_t(m_channels);
    if (!AllFinite({samples, count})) {
        for (std::size_t i = 0; i < count; ++i)
            if (!std::isfinite(samples[i]))
                samples[i] = 0.0f;
        m_effect->Reset();
    }
}

RunStatus EffectRunner::Process(std::span<float> block, std::vector<float>& out, bool& replaced)
{
    replaced = false;
    out.clear();
    if (!IsInitialised())
        return RunStatus::NotInitialised;
    const std::size_t channels = std::size_t(m_channels);
    if (block.size() % channels != 0)
        return RunStatus::BadBlock;
    if (!AllFinite(block))
        return RunStatus::BadSamples;
    const std::size_t frames = block.size() / channels;

    if (m_bypass) {
        // The frames the effect still owed go out first, so that what
        // follows stays in step with the input.
        if (m_running) {
            Drain(out);
            out.insert(out.end(), block.begin(), block.end());
            replaced = true;
            m_effect->Reset();
            m_running = false;
        }
        return RunStatus::Ok;
    }
    if (!m_running)
        Restart();

    if (m_effect->ChangesLength()) {
        m_effect->ProcessResized(block.data(), frames, out);
        replaced = true;
        return RunStatus::Ok;
    }
    RunEffect(block.data(), frames);
    m_owed += frames;
    const std::size_t dropped = std::min(m_trim, frames);
    m_trim -= dropped;
    m_owed -= frames - dropped;
    if (dropped > 0) {
        out.assign(block.begin() + std::ptrdiff_t(dropped * channels), block.end());
        replaced = true;
    }
    return RunStatus::Ok;
}

void EffectRunner::Drain(std::vector<float>& out)
{
    if (m_effect->ChangesLength()) {
        m_effect->FlushResized(out);
        return;
    }
    const std::size_t channels = std::size_t(m_channels);
    const std::size_t fed = m_effect->Latency();
    std::vector<float> zeros(fed * channels, 0.0f);
    m_effect->EndInput();
    if (fed > 0)
        RunEffect(zeros.data(), fed);
    const std::size_t skip = std::min(m_trim, fed);
    const std::size_t take = std::min(m_owed, fed - skip);
    out.insert(out.end(), zeros.begin() + std::ptrdiff_t(skip * channels),
               zeros.begin() + std::ptrdiff_t((skip + take) * channels));
    m_trim = 0;
    m_owed = 0;
}

RunStatus EffectRunner::Flush(std::vector<float>& out)
{
    out.clear();
    if (!IsInitialised())
        return RunStatus::NotInitialised;
    if (!m_running)
        return RunStatus::Ok;
    Drain(out);
    if (!m_effect->ChangesLength()) {
        const std::size_t tail = m_effect->TailFrames();
        if (tail > 0) {
            std::vector<float> ringing(tail * std::size_t(m_channels), 0.0f);
            RunEffect(ringing.data(), tail);
            out.insert(out.end(), ringing.begin(), ringing.end());
        }
    }
    m_effect->Reset();
    m_running = false;
    return RunStatus::Ok;
}

std::vector<std::uint8_t> EffectRunner::SaveState() const
{
    EffectState state;
    state.key = m_effect->StateKey();
    state.version = m_effect->StateVersion();
    state.values = m_effect->Values();
    state.extra = m_effect->SaveExtra();
    return EffectStateCodec::Encode(state);
}

bool EffectRunner::LoadState(std::span<const std::uint8_t> bytes)
{
    const auto state = EffectStateCodec::Decode(bytes);
    // A state saved before a parameter was added has fewer values: the new
    // ones take their initial values.
    if (!state || state->key != m_effect->StateKey() || state->version != m_effect->StateVersion() ||
        state->values.size() > m_effect->Parameters().size())
        return false;
    const auto info = m_effect->Parameters();
    for (std::size_t i = 0; i < state->values.size(); ++i)
        if (!(state->values[i] >= info[i].minimum && state->values[i] <= info[i].maximum))
            return false;
    if (!m_effect->LoadExtra(state->extra))
        return false;
    for (std::size_t i = 0; i < info.size(); ++i)
        m_effect->SetParameter(i, i < state->values.size() ? state->values[i] : info[i].initial);
    return true;
}

} // namespace audiocore
