#pragma once
// Equalizer: six parametric bands in series, each a second-order section of
// a chosen shape (shelves, peak, low-pass, high-pass) with its frequency,
// gain and Q, and an output gain.

#include "effects/Biquad.h"

#include <array>
#include <cstddef>

namespace audiocore {

class Equalizer
{
public:
    static constexpr int kBands = 6;
    enum class Shape { Off, LowShelf, Peak, HighShelf, LowPass, HighPass };

    struct Band
    {
        Shape shape = Shape::Peak;
        double frequency = 1000.0;
        double gainDb = 0.0;
        double q = 0.71;
    };

    struct Settings
    {
        std::array<Band, kBands> band = {{{Shape::LowShelf, 80.0, 0.0, 0.71},
                                          {Shape::Peak, 250.0, 0.0, 1.0},
                                          {Shape::Peak, 1000.0, 0.0, 1.0},
                                          {Shape::Peak, 3000.0, 0.0, 1.0},
                                          {Shape::Peak, 6000.0, 0.0, 1.0},
                                          {Shape::HighShelf, 12000.0, 0.0, 0.71}}};
        double outputDb = 0.0;
    };

    void SetSettings(const Settings& s);
    const Settings& GetSettings() const { return m_settings; }

    bool Configure(int rate, int channels);
    void Reset();
    void Process(float* samples, std::size_t frames);

    // The magnitude response in dB at a frequency, for the page's curve.
    double ResponseDb(double frequency) const;

private:
    void Prepare();

    Settings m_settings;
    int m_rate = 44100;
    int m_channels = 0;
    std::array<Biquad, kBands> m_filters;
    std::array<bool, kBands> m_active = {};
    float m_output = 1.0f;
};

} // namespace audiocore
