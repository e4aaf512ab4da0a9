#include "conversion/Resampler.h"
#include "fft/Bessel.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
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

} // namespace

Resampler::Resampler(long inRate, long outRate, int channels)
    : inRate_(inRate), outRate_(outRate), channels_(channels)
{
    if (inRate < 1 || outRate < 1 || channels < 1)
        throw std::invalid_argument("bad resampler format");
    cutoff_ = 0.97 * std::min(1.0, double(outRate) / double(inRate));
    halfWidth_ = kSincZeroCrossings / cutoff_;
    kaiserTable_.resize(4097);
    const double norm = besselI0(kKaiserBeta);
    for (std::size_t i = 0; i < kaiserTable_.size(); ++i) {
        const double r2 = double(i) / double(kaiserTable_.size() - 1);
        kaiserTable_[i] = besselI0(kKaiserBeta * std::sqrt(1.0 - r2)) / norm;
    }
    soxr_error_t error = nullptr;
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_ = soxr_create(double(inRate), double(outRate), unsigned(channels), &error, nullptr, &quality, &runtime);
    if (error || !soxr_)
        throw std::runtime_error("the resampler cannot be created");
}

Resampler::~Resampler()
{
    soxr_delete(handle(soxr_));
}

float Resampler::inputSample(std::int64_t frame, int channel) const
{
    // Before the start is silence; past the newest frame is the prediction.
    if (frame < 0)
        return 0.0f;
    const std::size_t ch = std::size_t(channels_);
    if (frame >= std::int64_t(inputFrames_)) {
        std::size_t ahead = std::size_t(frame - std::int64_t(inputFrames_));
        return ahead < prediction_.size() / ch ? prediction_[ahead * ch + std::size_t(channel)] : 0.0f;
    }
    std::int64_t index = std::max<std::int64_t>(frame - std::int64_t(historyStart_), 0);
    return history_[std::size_t(index) * ch + std::size_t(channel)];
}

// Continues each channel past the newest input with a linear predictor
// (autocorrelation method, Levinson-Durbin) fitted to the recent input, so
// the estimating kernel below can stay symmetric and full width.
void Resampler::predict(std::size_t frames)
{
    constexpr int kOrder = 32;
    const std::size_t ch = std::size_t(channels_);
    const std::size_t have = history_.size() / ch;
    const std::size_t span = std::min<std::size_t>(have, 2048);
    prediction_.assign(frames * ch, 0.0f);
    for (std::size_t c = 0; c < ch; ++c) {
        std::vector<double> x(span + frames, 0.0);
        for (std::size_t i = 0; i < span; ++i)
            x[i] = history_[(have - span + i) * ch + c];
        const int order = int(std::min<std::size_t>(kOrder, span / 2));
        std::vector<double> windowed(span);
        for (std::size_t i = 0; i < span; ++i)
            windowed[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (double(i) + 0.5) / double(span)));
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
            prediction_[(n - span) * ch + c] = float(value);
        }
    }
}

// A Kaiser-windowed sinc at the output frame's input time, low-pass at the
// lower of the two Nyquist frequencies, reaching into the predicted input.
// The weights serve all channels.
void Resampler::estimate(std::uint64_t outputFrame, float* out)
{
    const double t = double(outputFrame) * double(inRate_) / double(outRate_);
    const std::int64_t first = std::int64_t(std::ceil(t - halfWidth_));
    const std::int64_t last = std::int64_t(std::floor(t + halfWidth_));
    // sin(pi * cutoff * x) for x = n - t by rotation from one n to the next.
    const double step = std::numbers::pi * cutoff_;
    double sine = std::sin(step * (double(first) - t)), cosine = std::cos(step * (double(first) - t));
    const double stepSine = std::sin(step), stepCosine = std::cos(step);
    weights_.clear();
    double total = 0.0;
    for (std::int64_t n = first; n <= last; ++n) {
        const double x = double(n) - t;
        const double r2 = (x / halfWidth_) * (x / halfWidth_);
        double w = 0.0;
        if (r2 < 1.0) {
            const double arg = step * x;
            w = (std::abs(arg) < 1e-9 ? 1.0 : sine / arg) * kaiser(r2);
        }
        weights_.push_back(w);
        total += w;
        const double nextSine = sine * stepCosine + cosine * stepSine;
        cosine = cosine * stepCosine - sine * stepSine;
        sine = nextSine;
    }
    for (int c = 0; c < channels_; ++c) {
        double sum = 0.0;
        for (std::size_t k = 0; k < weights_.size(); ++k)
            sum += weights_[k] * double(inputSample(first + std::int64_t(k), c));
        out[c] = float(sum / total);
    }
}

// The Kaiser window at (x / half width)^2, from a table.
double Resampler::kaiser(double r2) const
{
    const double at = r2 * double(kaiserTable_.size() - 1);
    const std::size_t i = std::min(std::size_t(at), kaiserTable_.size() - 2);
    const double f = at - double(i);
    return kaiserTable_[i] + f * (kaiserTable_[i + 1] - kaiserTable_[i]);
}

void Resampler::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    const std::size_t ch = std::size_t(channels_);
    history_.insert(history_.end(), in, in + frames * ch);
    if (history_.size() > kHistoryFrames * ch) {
        std::size_t drop = history_.size() / ch - kHistoryFrames;
        history_.erase(history_.begin(), history_.begin() + std::ptrdiff_t(drop * ch));
        historyStart_ += drop;
    }
    inputFrames_ += frames;

    // Run the block through the resampler, collecting whatever it gives.
    std::size_t room = std::size_t(double(frames) * double(outRate_) / double(inRate_)) + 256;
    scratch_.resize(room * ch);
    std::size_t consumed = 0;
    do {
        std::size_t used = 0, given = 0;
        soxr_error_t error = soxr_process(handle(soxr_), in + consumed * ch, frames - consumed, &used,
                                          scratch_.data(), room, &given);
        if (error)
            throw std::runtime_error("resampling failed");
        consumed += used;
        // Frames already interpolated for an earlier block are dropped.
        std::uint64_t skip = emitted_ > produced_ ? std::min<std::uint64_t>(emitted_ - produced_, given) : 0;
        ready_.insert(ready_.end(), scratch_.begin() + std::ptrdiff_t(skip * ch), scratch_.begin() + std::ptrdiff_t(given * ch));
        produced_ += given;
        if (used == 0 && given == 0)
            break;
    } while (consumed < frames);

    const std::uint64_t due = inputFrames_ * std::uint64_t(outRate_) / std::uint64_t(inRate_);
    const std::size_t take = std::size_t(std::min<std::uint64_t>(due - emitted_, ready_.size() / ch));
    out.insert(out.end(), ready_.begin(), ready_.begin() + std::ptrdiff_t(take * ch));
    ready_.erase(ready_.begin(), ready_.begin() + std::ptrdiff_t(take * ch));
    emitted_ += take;
    if (emitted_ < due)
        predict(std::size_t(std::ceil(halfWidth_)) + 2);
    for (; emitted_ < due; ++emitted_) {
        out.resize(out.size() + ch);
        estimate(emitted_, out.data() + out.size() - ch);
    }
}

} // namespace audiocore
