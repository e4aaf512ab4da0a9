#pragma once
// The plain arithmetic of the time-frequency maps: intensities as pixel
// values, and the complex Hamming-windowed kernels of the wavelet map with
// the analysis of one block of samples against them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace colormap {

// A power (full scale 1.0) as a map pixel: -90 dB or less is 0, each dB
// above it 256/90 steps, clamped to 255.
uint8_t IntensityPixel(double power);
// The intensity in dB that a pixel value stands for.
double PixelDecibels(int value);

class WaveletKernels
{
public:
    struct Settings
    {
        long sampleRate;
        int rows;               // H
        int coherence;          // Q: kernel length in periods of the row's frequency
        long lowestFrequency;   // fmin, Hz
        long highestFrequency;  // fmax, Hz
    };

    // The settings as analysed: the highest frequency at most half the
    // sample rate, the lowest at least 1 Hz and below the highest.
    static Settings Checked(Settings settings);

    // Builds the row kernels; stops early (leaving the rest empty) when
    // abort is set, reporting each row done through rowDone(row).
    void Build(const Settings& settings, const std::atomic<bool>& abort,
               const std::function<void(int row)>& rowDone = {});

    // The block length L that the analysis of one column reads.
    int BlockLength() const { return m_nBlockLength; }
    int Rows() const { return static_cast<int>(m_kernels.size()); }
    // Row i's frequency in Hz.
    double RowFrequency(int row) const;
    int KernelLength(int row) const { return static_cast<int>(m_kernels[row].real.size()); }

    // The pixel of each row for the block of BlockLength() samples, written
    // to rows[i * rowStride].
    void Analyse(const float* block, uint8_t* rows, std::size_t rowStride) const;

private:
    Settings m_settings{};
    int m_nBlockLength = 0;
    struct Kernel
    {
        std::vector<float> real, imaginary;
    };
    std::vector<Kernel> m_kernels;
};

} // namespace colormap
