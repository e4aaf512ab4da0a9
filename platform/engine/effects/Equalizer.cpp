#include "effects/Equalizer.h"

#include "effects/EffectMath.h"

#include <algorithm>
#include <cmath>

namespace audiocore {

void Equalizer::SetSettings(const Settings& s)
{
    for (std::size_t b = 0; b < m_settings.band.size(); ++b) {
        const Band& in = s.band[b];
        Band& out = m_settings.band[b];
        out.shape = int(in.shape) >= int(Shape::Off) && int(in.shape) <= int(Shape::HighPass) ? in.shape : Shape::Off;
        out.frequency = ClampSetting(in.frequency, 20.0, 20000.0, 1000.0);
        out.gainDb = ClampSetting(in.gainDb, -24.0, 24.0, 0.0);
        out.q = ClampSetting(in.q, 0.1, 10.0, 0.71);
    }
    m_settings.outputDb = ClampSetting(s.outputDb, -24.0, 24.0, 0.0);
    if (m_channels > 0)
        Prepare();
}

bool Equalizer::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_rate = rate;
    m_channels = channels;
    Prepare();
    return true;
}

void Equalizer::Prepare()
{
    for (std::size_t b = 0; b < m_filters.size(); ++b) {
        const Band& band = m_settings.band[b];
        // Bands above what the rate can hold are left out rather than folded.
        const bool audible = band.frequency < 0.49 * m_rate;
        BiquadCoefficients c;
        switch (band.shape) {
        case Shape::LowShelf: c = BiquadCoefficients::LowShelf(band.frequency, band.q, band.gainDb, m_rate); break;
        case Shape::Peak: c = BiquadCoefficients::Peak(band.frequency, band.q, band.gainDb, m_rate); break;
        case Shape::HighShelf: c = BiquadCoefficients::HighShelf(band.frequency, band.q, band.gainDb, m_rate); break;
        case Shape::LowPass: c = BiquadCoefficients::LowPass(band.frequency, band.q, m_rate); break;
        case Shape::HighPass: c = BiquadCoefficients::HighPass(band.frequency, band.q, m_rate); break;
        case Shape::Off: break;
        }
        const bool flat = band.shape == Shape::Off ||
                          (band.gainDb == 0.0 && band.shape != Shape::LowPass && band.shape != Shape::HighPass);
        m_active[b] = audible && !flat;
        m_filters[b].SetCoefficients(m_active[b] ? c : BiquadCoefficients{});
        m_filters[b].SetChannels(m_channels);
    }
    m_output = float(DbToGain(m_settings.outputDb));
}

void Equalizer::Reset()
{
    for (Biquad& f : m_filters)
        f.Reset();
}

void Equalizer::Process(float* samples, std::size_t frames)
{
    for (std::size_t b = 0; b < m_filters.size(); ++b)
        if (m_active[b])
            m_filters[b].Process(samples, frames, m_channels);
    if (m_output != 1.0f)
        for (std::size_t i = 0; i < frames * std::size_t(m_channels); ++i)
            samples[i] *= m_output;
}

double Equalizer::ResponseDb(double frequency) const
{
    double db = m_settings.outputDb;
    for (std::size_t b = 0; b < m_filters.size(); ++b)
        if (m_active[b])
            db += GainToDb(std::abs(m_filters[b].Coefficients().Response(frequency, m_rate)));
    return db;
}

} // namespace audiocore
