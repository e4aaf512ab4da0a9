#pragma once
// Time Stretch: the duration changes by a factor while the pitch stays, over
// SoundTouch. The result is another length than the input: the frames of a
// whole run come out as round(input frames x factor), the last of them when
// the run is flushed.

#include "effects/Effect.h"

#include <memory>

namespace soundtouch {
class SoundTouch;
}

namespace audiocore {

class TimeStretch final : public Effect
{
public:
    enum ParameterIndex { Factor };

    TimeStretch();
    ~TimeStretch() override;
    static std::span<const ParameterInfo> ParameterTable();

    const char* StateKey() const override { return "TimeStretch"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void Process(float*, std::size_t) override {}
    bool ChangesLength() const override { return true; }
    // Appends the output for the frames given.
    void ProcessResized(const float* samples, std::size_t frames, std::vector<float>& out) override;
    // Appends the rest of the run's output and starts a new run.
    void FlushResized(std::vector<float>& out) override;

protected:
    void ParametersChanged() override;

private:
    void Receive(std::vector<float>& out);

    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    int m_rate = 44100;
    int m_channels = 0;
    double m_factor = 1.0; // of the current run
    std::int64_t m_framesIn = 0;
    std::int64_t m_framesOut = 0;
    std::vector<float> m_receive;
};

} // namespace audiocore
