#pragma once
// Time Stretch: the duration changes by a factor while the pitch stays, over
// SoundTouch. The result is another length than the input: the frames of a
// whole run come out as round(input frames x factor), the last of them when
// the run is flushed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace audiocore {

class TimeStretch
{
public:
    struct Settings
    {
        double factor = 1.0; // new length / old length, 0.25 .. 4
    };

    TimeStretch();
    ~TimeStretch();

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset();
    // Appends the output for the frames given.
    void Process(const float* samples, std::size_t frames, std::vector<float>& out);
    // Appends the rest of the run's output and starts a new run.
    void Flush(std::vector<float>& out);

private:
    void Receive(std::vector<float>& out);

    Settings m_settings;
    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    int m_rate = 44100;
    int m_channels = 0;
    std::int64_t m_framesIn = 0;
    std::int64_t m_framesOut = 0;
    std::vector<float> m_receive;
};

} // namespace audiocore
