#include "conversion/Resampler.h"
#include "fft/Bessel.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <numbers>
#include <stdexcept>

namespace audiocore {

namespace {

soxr_t handle(void* p) { return static_cast<soxr_t>(p); }

// Input frames kept for the interpolated tail; far more than the
// resampler's look-ahead.
constexpr std::size_t kHistoryFrames = 16384;
constexpr double kSincZeroCrossings = 24.0;
constexpr double kKaiserBeta = 8.0;
// Phase kernels are kept for rate pairs whose pattern repeats soon enough
// (every 160 output frames for 44.1 -> 48 kHz) and whose kernels fit in
// this many weights all together.
constexpr double kMaxPhaseWeights = 1 << 20;

} // namespace

Resampler::Resampler(long inRate, long outRate, int channels, Latency latency)
    : m_inRate(inRate), m_outRate(outRate), m_channels(channels), m_latency(latency)
{
    if (inRate < 1 || outRate < 1 || channels < 1)
        throw std::invalid_argument("bad resampler format");
    if (latency == Latency::None)
        prepareEstimates();
    soxr_error_t error = nullptr;
    // With time to look ahead, as good as a whole file's conversion gets;
    // otherwise the estimated tails limit the quality anyway.
    soxr_quality_spec_t quality = soxr_quality_spec(latency == Latency::Allowed ? SOXR_VHQ : SOXR_HQ, 0);
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    m_soxr = soxr_create(double(inRate), double(outRate), unsigned(channels), &error, nullptr, &quality, &runtime);
    if (error || !m_soxr)
        throw std::runtime_error("the resampler cannot be created");
}

void Resampler::prepareEstimates()
{
    const long inRate = m_inRate, outRate = m_outRate;
    m_cutoff = 0.97 * std::min(1.0, double(outRate) / double(inRate));
    m_halfWidth = kSincZeroCrossings / m_cutoff;
    m_kaiserTable.resize(4097);
    const double norm = besselI0(kKaiserBeta);
    for (std::size_t i = 0; i < m_kaiserTable.size(); ++i) {
        const double r2 = double(i) / double(m_kaiserTable.size() - 1);
        m_kaiserTable[i] = besselI0(kKaiserBeta * std::sqrt(1.0 - r2)) / norm;
    }
    const long common = std::gcd(inRate, outRate);
    if (double(outRate / common) * (2.0 * m_halfWidth + 2.0) <= kMaxPhaseWeights) {
        m_period = std::uint64_t(outRate / common);
        m_periodInput = inRate / common;
        for (std::uint64_t phase = 0; phase < m_period; ++phase)
            m_phaseKernels.push_back(makeKernel(double(phase) * double(inRate) / double(outRate)));
    }
}

Resampler::~Resampler()
{
    soxr_delete(handle(m_soxr));
}

float Resampler::inputSample(std::int64_t frame, int channel) const
{
    // Before the start is silence; past the newest frame is the prediction.
    if (frame < 0)
        return 0.0f;
    const std::size_t ch = std::size_t(m_channels);
    if (frame >= std::int64_t(m_inputFrames)) {
        std::size_t ahead = std::size_t(frame - std::int64_t(m_inputFrames));
        return ahead < m_prediction.size() / ch ? m_prediction[ahead * ch + std::size_t(channel)] : 0.0f;
    }
    std::int64_t index = std::max<std::int64_t>(frame - std::int64_t(m_historyStart), 0);
    return m_history[std::size_t(index) * ch + std::size_t(channel)];
}

// Continues each channel past the newest input with a linear predictor
// (autocorrelation method, Levinson-Durbin) fitted to the recent input, so
// the estimating kernel below can stay symmetric and full width.
void Resampler::predict(std::size_t frames)
{
    constexpr int kOrder = 32;
    const std::size_t ch = std::size_t(m_channels);
    const std::size_t have = m_history.size() / ch;
    const std::size_t span = std::min<std::size_t>(have, 2048);
    m_prediction.assign(frames * ch, 0.0f);
    if (m_predictionWindow.size() != span) {
        m_predictionWindow.resize(span);
        for (std::size_t i = 0; i < span; ++i)
            m_predictionWindow[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (double(i) + 0.5) / double(span));
    }
    for (std::size_t c = 0; c < ch; ++c) {
        std::vector<double> x(span + frames, 0.0);
        for (std::size_t i = 0; i < span; ++i)
            x[i] = m_history[(have - span + i) * ch + c];
        const int order = int(std::min<std::size_t>(kOrder, span / 2));
        std::vector<double> windowed(span);
        for (std::size_t i = 0; i < span; ++i)
            windowed[i] = x[i] * m_predictionWindow[i];
        std::vector<double> r(std::size_t(order) + 1, 0.0);
        for (int lag = 0; lag <= order; ++lag)
            for (std::size_t i = std::size_t(lag); i < span; ++i)
                r[std::size_t(lag)] += windowed[i] * windowed[i - std::size_t(lag)];
        std::vector<double> a(std::size_t(order) + 1, 0.0);
        if (order > 0 && r[0] > 1e-20) {
            r[0] *= 1.0 + 1e-9;
            double error = r[0];
            for (int i = 1; i <= order && error > 0.0; ++i) {
                double k = r[std::size_t(i)];
                for (int j = 1; j < i; ++j)
                    k -= a[std::size_t(j)] * r[std::size_t(i - j)];
                k /= error;
                std::vector<double> previous = a;
                a[std::size_t(i)] = k;
                for (int j = 1; j < i; ++j)
                    a[std::size_t(j)] = previous[std::size_t(j)] - k * previous[std::size_t(i - j)];
                error *= 1.0 - k * k;
            }
        }
        for (std::size_t n = span; n < span + frames; ++n) {
            double value = 0.0;
            for (int j = 1; j <= order && std::size_t(j) <= n; ++j)
                value += a[std::size_t(j)] * x[n - std::size_t(j)];
            x[n] = value;
            m_prediction[(n - span) * ch + c] = float(value);
        }
    }
}

// A Kaiser-windowed sinc at input time t, low-pass at the lower of the two
// Nyquist frequencies; it reaches into the predicted input.
Resampler::Kernel Resampler::makeKernel(double t) const
{
    Kernel kernel;
    kernel.first = std::int64_t(std::ceil(t - m_halfWidth));
    const std::int64_t last = std::int64_t(std::floor(t + m_halfWidth));
    // sin(pi * cutoff * x) for x = n - t by rotation from one n to the next.
    const double step = std::numbers::pi * m_cutoff;
    double sine = std::sin(step * (double(kernel.first) - t)), cosine = std::cos(step * (double(kernel.first) - t));
    const double stepSine = std::sin(step), stepCosine = std::cos(step);
    double total = 0.0;
    for (std::int64_t n = kernel.first; n <= last; ++n) {
        const double x = double(n) - t;
        const double r2 = (x / m_halfWidth) * (x / m_halfWidth);
        double w = 0.0;
        if (r2 < 1.0) {
            const double arg = step * x;
            w = (std::abs(arg) < 1e-9 ? 1.0 : sine / arg) * kaiser(r2);
        }
        kernel.weights.push_back(w);
        total += w;
        const double nextSine = sine * stepCosine + cosine * stepSine;
        cosine = cosine * stepCosine - sine * stepSine;
        sine = nextSine;
    }
    for (double& w : kernel.weights)
        w /= total;
    return kernel;
}

std::int64_t Resampler::kernelAt(std::uint64_t outputFrame, const std::vector<double>*& weights)
{
    if (m_period == 0) {
        m_kernel = makeKernel(double(outputFrame) * double(m_inRate) / double(m_outRate));
        weights = &m_kernel.weights;
        return m_kernel.first;
    }
    const Kernel& phase = m_phaseKernels[outputFrame % m_period];
    weights = &phase.weights;
    return std::int64_t(outputFrame / m_period) * m_periodInput + phase.first;
}

void Resampler::estimateTail(std::uint64_t due, std::vector<float>& out)
{
    const std::size_t ch = std::size_t(m_channels);
    // The input that the first and the last kernel reach, gathered once.
    const std::vector<double>* weights = nullptr;
    const std::int64_t spanFirst = kernelAt(m_emitted, weights);
    const std::int64_t spanEnd = kernelAt(due - 1, weights) + std::int64_t(weights->size());
    m_span.resize(std::size_t(spanEnd - spanFirst) * ch);
    for (std::int64_t frame = spanFirst; frame < spanEnd; ++frame)
        for (std::size_t c = 0; c < ch; ++c)
            m_span[std::size_t(frame - spanFirst) * ch + c] = inputSample(frame, int(c));

    for (; m_emitted < due; ++m_emitted) {
        const std::int64_t first = kernelAt(m_emitted, weights);
        const float* input = m_span.data() + std::size_t(first - spanFirst) * ch;
        for (std::size_t c = 0; c < ch; ++c) {
            double sum = 0.0;
            for (std::size_t k = 0; k < weights->size(); ++k)
                sum += (*weights)[k] * double(input[k * ch + c]);
            out.push_back(float(sum));
        }
    }
}

// The Kaiser window at (x / half width)^2, from a table.
double Resampler::kaiser(double r2) const
{
    const double at = r2 * double(m_kaiserTable.size() - 1);
    const std::size_t i = std::min(std::size_t(at), m_kaiserTable.size() - 2);
    const double f = at - double(i);
    return m_kaiserTable[i] + f * (m_kaiserTable[i + 1] - m_kaiserTable[i]);
}

void Resampler::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    if (m_latency == Latency::None)
        keepHistory(in, frames);
    m_inputFrames += frames;
    runResampler(in, frames);
    const std::uint64_t due = m_inputFrames * std::uint64_t(m_outRate) / std::uint64_t(m_inRate);
    handOut(due, out);
    if (m_latency == Latency::None && m_emitted < due) {
        predict(std::size_t(std::ceil(m_halfWidth)) + 2);
        estimateTail(due, out);
    }
}

void Resampler::finish(std::vector<float>& out)
{
    if (m_latency == Latency::None)
        return;
    const std::uint64_t due = m_inputFrames * std::uint64_t(m_outRate) / std::uint64_t(m_inRate);
    if (m_emitted + m_ready.size() / std::size_t(m_channels) < due)
        runResampler(nullptr, 0);
    handOut(due, out);
    // Whatever libsoxr could not give (it rounds the length its own way)
    // is silence, so the stream is as long as promised.
    out.insert(out.end(), std::size_t(due - m_emitted) * std::size_t(m_channels), 0.0f);
    m_emitted = due;
}

void Resampler::keepHistory(const float* in, std::size_t frames)
{
    const std::size_t ch = std::size_t(m_channels);
    m_history.insert(m_history.end(), in, in + frames * ch);
    if (m_history.size() > kHistoryFrames * ch) {
        std::size_t drop = m_history.size() / ch - kHistoryFrames;
        m_history.erase(m_history.begin(), m_history.begin() + std::ptrdiff_t(drop * ch));
        m_historyStart += drop;
    }
}

void Resampler::runResampler(const float* in, std::size_t frames)
{
    const std::size_t ch = std::size_t(m_channels);
    // At the end libsoxr hands out its look-ahead, a few thousand frames.
    const std::size_t room = std::size_t(double(std::max<std::size_t>(frames, 8192)) * double(m_outRate) /
                                         double(m_inRate)) + 256;
    m_scratch.resize(room * ch);
    std::size_t consumed = 0;
    for (;;) {
        std::size_t used = 0, given = 0;
        soxr_error_t error = soxr_process(handle(m_soxr), in ? in + consumed * ch : nullptr, frames - consumed,
                                          &used, m_scratch.data(), room, &given);
        if (error)
            throw std::runtime_error("resampling failed");
        consumed += used;
        // Frames already estimated for an earlier block are dropped.
        std::uint64_t skip = m_emitted > m_produced ? std::min<std::uint64_t>(m_emitted - m_produced, given) : 0;
        m_ready.insert(m_ready.end(), m_scratch.begin() + std::ptrdiff_t(skip * ch),
                       m_scratch.begin() + std::ptrdiff_t(given * ch));
        m_produced += given;
        const bool stalled = used == 0 && given == 0;
        if (in ? consumed >= frames || stalled : given == 0)
            break;
    }
}

void Resampler::handOut(std::uint64_t due, std::vector<float>& out)
{
    const std::size_t ch = std::size_t(m_channels);
    const std::size_t take = std::size_t(std::min<std::uint64_t>(due - m_emitted, m_ready.size() / ch));
    out.insert(out.end(), m_ready.begin(), m_ready.begin() + std::ptrdiff_t(take * ch));
    m_ready.erase(m_ready.begin(), m_ready.begin() + std::ptrdiff_t(take * ch));
    m_emitted += take;
}

} // namespace audiocore
