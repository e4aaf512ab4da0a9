#pragma once
// Channel Mixer: each of the first two output channels is a weighted sum of
// the first two input channels (an output x input gain matrix), optionally
// inverted. Further channels pass unchanged; a mono recording uses only the
// left-to-left gain.

#include <cstddef>

namespace audiocore {

class ChannelMixer
{
public:
    static constexpr double kMinGain = -2.0, kMaxGain = 2.0;

    struct Settings
    {
        double gain[2][2] = {{1.0, 0.0}, {0.0, 1.0}}; // [output][input]
        bool invert[2] = {false, false};
    };

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset() {}
    void Process(float* samples, std::size_t frames);

private:
    Settings m_settings;
    float m_matrix[2][2] = {{1.0f, 0.0f}, {0.0f, 1.0f}}; // with the inversion applied
    int m_channels = 0;
};

} // namespace audiocore
