#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace audiocore {

enum class WindowKind { Hamming = 1, Kaiser = 5 };

// Real-input FFT of an even length up to 65536. The transform works in
// place on N + 2 floats: N samples in, N/2 + 1 interleaved (re, im) bins out.
class RealFft {
public:
    static constexpr std::size_t kMaxLength = 65536;

    RealFft();
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    // False for an odd, zero or too large length; the old length then holds.
    bool setLength(std::size_t length);
    std::size_t length() const { return m_length; }
    void transform(float* buffer);
    // Back from N/2 + 1 bins (N + 2 floats) to N samples in place, scaled
    // by N (a transform and its inverse multiply by N).
    void inverse(float* buffer);

    // Bin magnitudes scaled so that a full-scale sine on a bin reaches
    // sum(window) / sqrt(N / 2): magnitude * sqrt(N / 2) / sum(window) = 1.
    void magnitudes(const float* transformed, float* out, std::size_t count) const;

    // Hamming (kind 1; the parameter is unused) or Kaiser (kind 5; the
    // parameter is beta). False for any other kind.
    static bool fillWindow(int kind, float* out, std::size_t length, double parameter);
    static void multiply(const float* a, const float* b, float* out, std::size_t length);

private:
    struct Plan;
    std::unique_ptr<Plan> m_plan;
    std::size_t m_length = 0;
    std::vector<float> m_input;
};

} // namespace audiocore
