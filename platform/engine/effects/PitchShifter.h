#pragma once
// Shifts the pitch of a stream while keeping its length, over SoundTouch
// (time-domain stretching plus resampling). SoundTouch hands out its output
// in uneven pieces after a start-up delay; this class evens that out with a
// fixed delay of Latency() frames (silence first), so that every block in
// gives exactly as many frames out. Feeding Latency() frames of silence at
// the end brings out the rest.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace audiocore {

class PitchShifter
{
public:
    static constexpr double kMaxSemitones = 24.0;

    PitchShifter();
    ~PitchShifter();
    PitchShifter(PitchShifter&&) noexcept;
    PitchShifter& operator=(PitchShifter&&) noexcept;

    // Configure and Reset start a new stream.
    void Configure(int rate, int channels);
    void SetSemitones(double semitones);
    // Delays by at least this many frames (to keep in step with other voices).
    void SetMinimumLatency(std::size_t frames);
    void Reset();

    // The fixed delay for the current rate and shift.
    std::size_t Latency() const { return m_latency; }
    // Replaces frames x channels samples by the shifted stream's next frames.
    void Process(float* samples, std::size_t frames);

private:
    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    int m_rate = 44100;
    int m_channels = 1;
    double m_semitones = 0.0;
    std::size_t m_minimumLatency = 0;
    std::size_t m_latency = 0;
    std::size_t m_silenceOwed = 0; // frames of the fixed delay not yet handed out
    std::deque<float> m_ready;     // shifted samples not yet handed out
    std::vector<float> m_receive;
};

} // namespace audiocore
