#include "SpectralDistance.h"

#include "fft/RealFft.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace restoration {

namespace {

constexpr std::size_t kFrame = 2048;
constexpr std::size_t kHop = kFrame / 2;

// The frame's log power spectrum in dB, floored.
void LogSpectrum(audiocore::RealFft& fft, const std::vector<float>& window, const Audio& audio, std::size_t channel,
                 std::size_t start, float gain, float floorPower, std::vector<float>& buffer, std::vector<double>& db)
{
    for (std::size_t i = 0; i < kFrame; ++i)
        buffer[i] = window[i] * gain * audio.samples[(start + i) * std::size_t(audio.channels) + channel];
    fft.transform(buffer.data());
    for (std::size_t bin = 0; bin <= kFrame / 2; ++bin) {
        const double power = double(buffer[2 * bin]) * buffer[2 * bin] + double(buffer[2 * bin + 1]) * buffer[2 * bin + 1];
        db[bin] = 10.0 * std::log10(std::max(power, double(floorPower)));
    }
}

} // namespace

double LogSpectralDistanceDb(const Audio& clean, const Audio& processed)
{
    audiocore::RealFft fft;
    fft.setLength(kFrame);
    std::vector<float> window(kFrame);
    double windowSum = 0.0;
    for (std::size_t i = 0; i < kFrame; ++i) {
        window[i] = float(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(kFrame)));
        windowSum += window[i];
    }
    // A full-scale sine on a bin reaches (sum of the window / 2) squared.
    const float floorPower = float(1e-10 * windowSum * windowSum / 4.0);
    const float gain = float(BestGain(clean, processed));
    const std::size_t from = std::size_t(clean.rate);
    const std::size_t frames = std::min(clean.Frames(), processed.Frames());
    std::vector<float> buffer(kFrame + 2);
    std::vector<double> cleanDb(kFrame / 2 + 1), processedDb(kFrame / 2 + 1);
    double total = 0.0;
    std::size_t count = 0;
    for (std::size_t channel = 0; channel < std::size_t(clean.channels); ++channel)
        for (std::size_t start = from; start + kFrame <= frames; start += kHop) {
            LogSpectrum(fft, window, clean, channel, start, 1.0f, floorPower, buffer, cleanDb);
            LogSpectrum(fft, window, processed, channel, start, gain, floorPower, buffer, processedDb);
            double sum = 0.0;
            for (std::size_t bin = 0; bin < cleanDb.size(); ++bin)
                sum += (cleanDb[bin] - processedDb[bin]) * (cleanDb[bin] - processedDb[bin]);
            total += std::sqrt(sum / double(cleanDb.size()));
            ++count;
        }
    return count > 0 ? total / double(count) : 0.0;
}

} // namespace restoration
