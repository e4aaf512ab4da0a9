#include "WaveletKernels.h"

#include <algorithm>
#include <cmath>

namespace colormap {

namespace {

const float kTwoPi = 6.2831855f;
const double kSilence = -90.0;
const double kStepsPerDecibel = 2.8444445;

// Four running sums, so that the additions need not wait for each other.
double DotProduct(const float* a, const float* b, int length)
{
    float sums[4] = {};
    int j = 0;
    for (; j + 4 <= length; j += 4)
        for (int k = 0; k < 4; ++k)
            sums[k] += a[j + k] * b[j + k];
    double sum = static_cast<double>(sums[0]) + sums[1] + sums[2] + sums[3];
    for (; j < length; ++j)
        sum += static_cast<double>(a[j]) * b[j];
    return sum;
}

} // namespace

uint8_t IntensityPixel(double power)
{
    const double decibels = power > 1e-9 ? 10.0 * std::log10(power) : kSilence;
    const double value = (decibels - kSilence) * kStepsPerDecibel;
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

double PixelDecibels(int value)
{
    return value / 255.0 * 90.0 - 90.0;
}

WaveletKernels::Settings WaveletKernels::Checked(Settings settings)
{
    // Frequencies above half the sample rate would only show aliases, and a
    // lowest frequency of 0 Hz an endless kernel.
    const long nyquist = std::max(1L, settings.sampleRate / 2);
    settings.highestFrequency = std::clamp(settings.highestFrequency, 1L, nyquist);
    settings.lowestFrequency = std::clamp(settings.lowestFrequency, 1L, settings.highestFrequency);
    settings.coherence = std::max(settings.coherence, 1);
    settings.rows = std::max(settings.rows, 1);
    return settings;
}

void WaveletKernels::Build(const Settings& settings, const std::atomic<bool>& abort,
                           const std::function<void(int row)>& rowDone)
{
    m_settings = Checked(settings);
    const Settings& s = m_settings;
    const double ratio = std::pow(static_cast<double>(s.lowestFrequency) / s.highestFrequency, 1.0 / s.rows);
    m_nBlockLength = static_cast<int>(static_cast<int64_t>(s.coherence) * s.sampleRate / s.lowestFrequency);
    m_kernels.assign(static_cast<size_t>(s.rows), {});
    double scale = 1.0;
    for (int row = 0; row < s.rows; ++row, scale *= ratio) {
        if (abort)
            break;
        // Q periods of the row's frequency, never longer than the block.
        const int length = std::min(static_cast<int>(scale * m_nBlockLength), m_nBlockLength);
        const float step = static_cast<float>(s.lowestFrequency / (static_cast<double>(s.sampleRate) * scale));
        Kernel& kernel = m_kernels[row];
        kernel.real.resize(static_cast<size_t>(length));
        kernel.imaginary.resize(static_cast<size_t>(length));
        for (int j = 0; j < length; ++j) {
            const double window = 0.54 - 0.46 * std::cos(kTwoPi * j / length);
            const double phase = kTwoPi * step * (j - length / 2);
            kernel.real[j] = static_cast<float>(window * std::cos(phase));
            kernel.imaginary[j] = static_cast<float>(window * std::sin(phase));
        }
        if (rowDone)
            rowDone(row);
    }
}

double WaveletKernels::RowFrequency(int row) const
{
    const Settings& s = m_settings;
    return s.lowestFrequency * std::pow(static_cast<double>(s.highestFrequency) / s.lowestFrequency,
                                        static_cast<double>(row) / s.rows);
}

void WaveletKernels::Analyse(const float* block, uint8_t* rows, std::size_t rowStride) const
{
    // Power relative to a full-scale sine under a kernel as long as the block.
    const double half = m_nBlockLength / 2;
    const double norm = half > 0 ? 1.0 / (half * half) : 0.0;
    for (size_t row = 0; row < m_kernels.size(); ++row) {
        const Kernel& kernel = m_kernels[row];
        const int length = static_cast<int>(kernel.real.size());
        // The kernel lies over the centre of the block.
        const float* x = block + (m_nBlockLength - length) / 2;
        const double re = DotProduct(kernel.real.data(), x, length);
        const double im = DotProduct(kernel.imaginary.data(), x, length);
        rows[row * rowStride] = IntensityPixel((re * re + im * im) * norm);
    }
}

} // namespace colormap
