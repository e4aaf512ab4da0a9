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
// Within a frame, what lies more than 60 dB under its loudest bin is
// masked by it: the dynamic range of the comparison.
constexpr double kRange = 1e-6;

// The frame's power spectrum.
void PowerSpectrum(audiocore::RealFft& fft, const std::vector<float>& window, const Audio& audio, std::size_t channel,
                   std::size_t start, float gain, std::vector<float>& buffer, std::vector<double>& power)
{
    for (std::size_t i = 0; i < kFrame; ++i)
        buffer[i] = window[i] * gain * audio.samples[(start + i) * std::size_t(audio.channels) + channel];
    fft.transform(buffer.data());
    for (std::size_t bin = 0; bin <= kFrame / 2; ++bin)
        power[bin] = double(buffer[2 * bin]) * buffer[2 * bin] + double(buffer[2 * bin + 1]) * buffer[2 * bin + 1];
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
    const double floorPower = 1e-10 * windowSum * windowSum / 4.0;
    const float gain = float(BestGain(clean, processed));
    const std::size_t from = std::size_t(clean.rate);
    const std::size_t frames = std::min(clean.Frames(), processed.Frames());
    std::vector<float> buffer(kFrame + 2);
    std::vector<double> cleanPower(kFrame / 2 + 1), processedPower(kFrame / 2 + 1);
    double total = 0.0;
    std::size_t count = 0;
    for (std::size_t channel = 0; channel < std::size_t(clean.channels); ++channel)
        for (std::size_t start = from; start + kFrame <= frames; start += kHop) {
            PowerSpectrum(fft, window, clean, channel, start, 1.0f, buffer, cleanPower);
            PowerSpectrum(fft, window, processed, channel, start, gain, buffer, processedPower);
            const double loudest = *std::max_element(cleanPower.begin(), cleanPower.end());
            const double floor = std::max(floorPower, loudest * kRange);
            double sum = 0.0;
            for (std::size_t bin = 0; bin < cleanPower.size(); ++bin) {
                const double difference =
                    10.0 * std::log10(std::max(cleanPower[bin], floor) / std::max(processedPower[bin], floor));
                sum += difference * difference;
            }
            total += std::sqrt(sum / double(cleanPower.size()));
            ++count;
        }
    return count > 0 ? total / double(count) : 0.0;
}

} // namespace restoration
