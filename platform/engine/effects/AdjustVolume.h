#pragma once
// Adjust Volume: a fixed gain in decibels per channel. The first channel
// takes the left gain, every further channel the right one (a mono recording
// uses only the left).

#include <cstddef>

namespace audiocore {

class AdjustVolume
{
public:
    static constexpr double kMinDb = -60.0, kMaxDb = 24.0;

    struct Settings
    {
        double leftDb = 0.0;
        double rightDb = 0.0;
    };

    // Values outside the range are clamped.
    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset() {}
    void Process(float* samples, std::size_t frames);

private:
    Settings m_settings;
    int m_channels = 0;
    float m_left = 1.0f, m_right = 1.0f;
};

} // namespace audiocore
