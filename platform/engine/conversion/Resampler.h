#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiocore {

// How a conversion keeps time with its input.
enum class Latency {
    // After each block the output holds exactly the frames due for all
    // input so far (floor(input frames * out rate / in rate)), so a caller
    // that never flushes loses nothing: for what plays or is shown as it
    // comes.
    None,
    // The output lags the input by the resampler's look-ahead and catches
    // up at finish(); converted at the very high quality of a whole file's
    // conversion, block by block the same whatever the block sizes.
    Allowed,
};

// Streaming sample-rate conversion over libsoxr, time-aligned with the
// input. Without latency, the few frames at the end of each block that
// libsoxr cannot give yet (it needs a little look-ahead) are estimated
// instead: a windowed sinc over the input and its continuation by linear
// prediction, and its own later versions of them are dropped.
class Resampler {
public:
    Resampler(long inRate, long outRate, int channels, Latency latency = Latency::None);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Appends the converted frames of the next input block to out.
    void process(const float* in, std::size_t frames, std::vector<float>& out);
    // Appends what is still due for all input so far (nothing without
    // latency); the stream ends with it.
    void finish(std::vector<float>& out);

private:
    // The estimating kernel of one output frame: the input frame its first
    // weight applies to, and the weights, already divided by their sum.
    struct Kernel {
        std::int64_t first = 0;
        std::vector<double> weights;
    };

    // Runs frames of input (none: the end of the stream) through libsoxr
    // into m_ready, dropping what was estimated for an earlier block.
    void runResampler(const float* in, std::size_t frames);
    // Hands out of m_ready up to the frame due, an output frame count.
    void handOut(std::uint64_t due, std::vector<float>& out);
    // The estimating kernels and the input they reach.
    void prepareEstimates();
    void keepHistory(const float* in, std::size_t frames);
    void predict(std::size_t frames);
    // Appends the estimates of output frames m_emitted up to due.
    void estimateTail(std::uint64_t due, std::vector<float>& out);
    // The first input frame of the output frame's kernel; weights is pointed
    // at its weights, which stay valid until the next call.
    std::int64_t kernelAt(std::uint64_t outputFrame, const std::vector<double>*& weights);
    Kernel makeKernel(double t) const;
    double kaiser(double r2) const;
    float inputSample(std::int64_t frame, int channel) const;

    void* m_soxr = nullptr;
    long m_inRate, m_outRate;
    int m_channels;
    Latency m_latency;
    std::uint64_t m_inputFrames = 0;     // pushed so far
    std::uint64_t m_emitted = 0;         // output frames handed out
    std::uint64_t m_produced = 0;        // output frames the resampler gave
    std::vector<float> m_ready;          // resampler output not yet handed out, from frame m_emitted
    std::vector<float> m_history;        // the most recent input frames
    std::uint64_t m_historyStart = 0;    // input frame index of m_history[0]
    std::vector<float> m_prediction;     // the input as predicted past its newest frame
    double m_cutoff = 1.0;               // of the estimating kernel, relative to the input Nyquist
    double m_halfWidth = 0.0;            // of the estimating kernel, in input frames
    std::vector<double> m_kaiserTable;   // the kernel's window over (x / half width)^2
    // The kernels repeat with the output frame's phase: every m_period
    // output frames are m_periodInput input frames. Empty when the period is
    // too long to keep, and each kernel is made when it is needed.
    std::vector<Kernel> m_phaseKernels;
    std::uint64_t m_period = 0;
    std::int64_t m_periodInput = 0;
    Kernel m_kernel;                     // made by kernelAt without phase kernels
    std::vector<double> m_predictionWindow;
    std::vector<float> m_span;           // the input the tail's kernels reach, interleaved
    std::vector<float> m_scratch;
};

} // namespace audiocore
