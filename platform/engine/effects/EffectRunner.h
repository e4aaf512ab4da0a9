#pragma once
// Runs an Effect as a transform: checks the format and every block, passes
// audio through unchanged while bypassed, aligns the output with the input
// (the effect's latency is trimmed from the front and handed out at Flush
// with the tail), and keeps the settings as versioned bytes. Not thread-safe:
// the COM layer serialises calls.

#include "effects/Effect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace audiocore {

enum class RunStatus
{
    Ok,
    NotInitialised, // Process or Flush before Init
    BadFormat,      // Init with a rate or channel count the effect refuses
    BadBlock,       // a block that is not a whole number of frames
    BadSamples,     // NaN or infinite input
};

class EffectRunner
{
public:
    static constexpr int kMaxChannels = 256;
    static constexpr int kMaxRate = 1536000;

    explicit EffectRunner(std::unique_ptr<Effect> effect);

    Effect& GetEffect() { return *m_effect; }
    const Effect& GetEffect() const { return *m_effect; }

    RunStatus Init(int rate, int channels);
    bool IsInitialised() const { return m_channels > 0; }
    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }

    void Reset();
    void SetBypass(bool bypass);
    bool Bypass() const { return m_bypass; }

    // The block is processed in place, or, when replaced comes back true, out
    // holds the frames that replace it (fewer at the start of a run while the
    // effect's latency is trimmed, or another length altogether).
    RunStatus Process(std::span<float> block, std::vector<float>& out, bool& replaced);
    // The frames still held at the end of a run (latency and tail); the
    // effect is then ready for a new run.
    RunStatus Flush(std::vector<float>& out);

    std::vector<std::uint8_t> SaveState() const;
    // Refuses damaged or foreign bytes, or values the effect does not
    // accept, and then changes nothing. A state of fewer values (saved
    // before parameters were added) leaves the rest at their initial values.
    bool LoadState(std::span<const std::uint8_t> bytes);

private:
    void Restart();
    void Drain(std::vector<float>& out);
    void RunEffect(float* samples, std::size_t frames);

    std::unique_ptr<Effect> m_effect;
    int m_rate = 0;
    int m_channels = 0;
    bool m_bypass = false;
    bool m_running = false;       // the effect holds frames of the current run
    std::size_t m_trim = 0;       // output frames still to drop at the front
    std::size_t m_owed = 0;       // input frames whose output has not left yet
};

} // namespace audiocore
