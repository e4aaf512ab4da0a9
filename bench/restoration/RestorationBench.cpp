// restoration-bench: scores the restoration effects on degraded copies of
// clean recordings, beside SoX where SoX has a tool, and times the chain.
//
//   restoration-bench degrade CLEAN.wav DIR [SEED]
//                                              writes DIR/<kind>.wav for each damage, the
//                                              clicks and hiss drawn from SEED (default 17)
//   restoration-bench score NAME SEED CLEAN.wav DIR [KIND...]
//                                              prints one row per damage (and clean material),
//                                              or only the KINDs' (reads DIR/<kind>.sox.wav where
//                                              SoX made one); NAME and SEED label the rows
//   restoration-bench damage CLEAN.wav KIND OUT.wav [SEED]
//                                              writes one damage (or "all" of them) of CLEAN
//   restoration-bench chain IN.wav OUT.wav     runs the chain click filter -> noise reduction
//                                              -> declipper at its shipped settings
//   restoration-bench speed FILE...            where the chain's time goes, in process
//   restoration-bench declip-speed FILE...     the declipper's speed on clipped files
//   restoration-bench phono                    the Phono Filter against the RIAA curve
//   restoration-bench restore KIND IN.wav OUT.wav
//                                              writes the restoration the score of KIND runs
//   restoration-bench ceiling CLEAN.wav DAMAGED.wav SEED [COUNT]
//                                              how far repairs of the clicks damage (drawn from
//                                              SEED) can go with every click's place known, where
//                                              the click filter loses, and the COUNT (default 15)
//                                              clicks it leaves most of
//   restoration-bench crackle-ceiling CLEAN.wav DAMAGED.wav SEED [crackle1]
//                                              how far a repair of the crackle damage (drawn
//                                              from SEED; crackle1: the single-sample crackle)
//                                              could go with the music's own model and with
//                                              the damaged file's, the bumps' places known or
//                                              found
//   restoration-bench where KIND CLEAN.wav DIR [COUNT]
//                                              the COUNT (default 20) stretches of 64 frames
//                                              where the restoration of DIR/<kind>.wav is
//                                              furthest from the clean file
//
// Score = SNR of the processed file against the clean one (best gain match)
// minus the SNR of the degraded file, over the programme (after the first
// second, which holds only the noise the profile is taken from), at the
// shipped settings and at the best of three amounts (the rows of the
// decrackler alone at the amount they name); beside it the
// log-spectral distance from the clean file of the degraded file, of the
// restoration at the shipped settings and of SoX's.
// bench/restoration/run makes the material and drives it.

#include "CrackleCeiling.h"
#include "Material.h"
#include "NormalEquations.h"
#include "SpectralDistance.h"
#include "effects/ArModel.h"
#include "effects/ClickFilter.h"
#include "effects/DecayingClick.h"
#include "effects/Declipper.h"
#include "effects/EffectRunner.h"
#include "effects/NoiseReduction.h"
#include "effects/PhonoFilter.h"
#include "fft/RealFft.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace audiocore;
using namespace restoration;

namespace {

// The noise analysis's frames: the channels mixed with one weight,
// Hamming windows of 2048 frames, the engine Fourier object's magnitudes
// (1025 bins), for `count` frames a hop apart (reading silence past the end).
template <class Visit>
void ForEachSpectrum(const Audio& audio, float weight, std::size_t hop, std::size_t count, Visit&& visit)
{
    RealFft fft;
    fft.setLength(2048);
    std::vector<float> window(2048), buffer(2050), magnitudes(1025);
    RealFft::fillWindow(1, window.data(), 2048, 1.0);
    for (std::size_t frame = 0; frame < count; ++frame) {
        const std::size_t at = frame * hop;
        for (std::size_t n = 0; n < 2048; ++n) {
            float sum = 0.0f;
            if (at + n < audio.Frames())
                for (int c = 0; c < audio.channels; ++c)
                    sum += audio.samples[(at + n) * std::size_t(audio.channels) + std::size_t(c)];
            buffer[n] = sum * weight * window[n];
        }
        fft.transform(buffer.data());
        fft.magnitudes(buffer.data(), magnitudes.data(), 1025);
        visit(magnitudes);
    }
}

// The noise analysis's average form over the first second.
std::vector<float> LeadInProfile(const Audio& audio)
{
    std::vector<float> profile(1025, 0.0f);
    const std::size_t frames = (std::size_t(audio.rate) - 2048) / 1024 + 1;
    ForEachSpectrum(audio, 1.0f / float(audio.channels), 1024, frames, [&](const std::vector<float>& magnitudes) {
        for (std::size_t k = 0; k < 1025; ++k)
            profile[k] += magnitudes[k] / float(frames);
    });
    return profile;
}

// The noise analysis's automatic form over the whole recording, as the
// Cleaning Wizard runs it: each bin's level histogram in classes of 1 dB
// over the channels' sum, its mean three deviations down, raised by 15 dB.
std::vector<float> AutomaticProfile(const Audio& audio)
{
    constexpr int kClasses = 100;
    constexpr std::size_t kEstimateFrames = 5000;
    const std::size_t length = audio.Frames();
    const std::size_t hop = 2 * length / 2048 < kEstimateFrames ? 1024 : length / kEstimateFrames;
    const std::size_t frames = (length + hop - 1) / hop;
    const double scale = 1.0 / (std::sqrt(1024.0) * 0.54);
    std::vector<std::uint32_t> histograms(1025 * kClasses, 0);
    ForEachSpectrum(audio, 1.0f, hop, frames, [&](const std::vector<float>& magnitudes) {
        for (std::size_t k = 0; k < 1025; ++k) {
            const double v = magnitudes[k] * scale;
            const double level = v > 1e-5 ? std::trunc(20.0 * std::log10(v) + 100.0) : 0.0;
            ++histograms[k * kClasses + std::size_t(std::clamp(level, 0.0, kClasses - 1.0))];
        }
    });
    std::vector<float> profile(1025);
    for (std::size_t k = 0; k < 1025; ++k) {
        const std::uint32_t* counts = &histograms[k * kClasses];
        double mean = 0.0, variance = 0.0;
        for (int c = 0; c < kClasses; ++c)
            mean += c * double(counts[c]) / double(frames);
        for (int c = 0; c < kClasses; ++c)
            variance += counts[c] * (c - mean) * (c - mean) / double(frames);
        const double level = mean - 3.0 * std::sqrt(variance) + 15.0 - 100.0;
        profile[k] = float(std::pow(10.0, level / 20.0) / scale);
    }
    return profile;
}

// Runs blocks through the effects in order, as the program's transform
// task does.
class ChainRunner
{
public:
    ChainRunner(std::vector<std::unique_ptr<Effect>> effects, int rate, int channels)
    {
        for (auto& effect : effects) {
            m_runners.emplace_back(std::move(effect));
            m_runners.back().Init(rate, channels);
        }
    }
    // The block in place; after the last, it holds the effects' tails too.
    void Run(std::vector<float>& block, bool last)
    {
        for (auto& runner : m_runners) {
            bool isReplaced = false;
            runner.Process(block, m_replaced, isReplaced);
            if (isReplaced)
                block.swap(m_replaced);
            if (last) {
                runner.Flush(m_replaced);
                block.insert(block.end(), m_replaced.begin(), m_replaced.end());
            }
        }
    }

private:
    std::vector<EffectRunner> m_runners;
    std::vector<float> m_replaced;
};

// The program's transform task's blocks.
constexpr std::size_t kBlockFrames = 16384;

Audio RunChain(std::vector<std::unique_ptr<Effect>> effects, const Audio& input)
{
    ChainRunner chain(std::move(effects), input.rate, input.channels);
    Audio output{input.rate, input.channels, {}};
    // Room for all of it up front: growing the output would copy it over
    // and over, time that belongs to the bench and not to the effects.
    output.samples.reserve(input.samples.size() + 2 * kBlockFrames * std::size_t(input.channels));
    const std::size_t step = kBlockFrames * std::size_t(input.channels);
    std::vector<float> block;
    for (std::size_t first = 0; first <= input.samples.size(); first += step) {
        const bool last = first + step > input.samples.size();
        block.assign(input.samples.begin() + std::ptrdiff_t(first),
                     input.samples.begin() + std::ptrdiff_t(std::min(input.samples.size(), first + step)));
        chain.Run(block, last);
        output.samples.insert(output.samples.end(), block.begin(), block.end());
    }
    return output;
}

// The setting of an effect's parameter: a value from 0 to 1, or the one
// it ships with.
constexpr float kShipped = -1.0f;
// The three amounts the best score is taken from.
constexpr float kAmounts[] = {0.25f, 0.5f, 0.75f};

void Set(Effect& effect, std::size_t parameter, float amount)
{
    if (amount != kShipped)
        effect.SetParameter(parameter, amount);
}

// threads: 0 as many as the processor has.
std::unique_ptr<Effect> MakeClickFilter(float declick, float decrackle, std::size_t threads = 0)
{
    auto effect = std::make_unique<ClickFilter>();
    Set(*effect, ClickFilter::Declick, declick);
    Set(*effect, ClickFilter::Decrackle, decrackle);
    effect->SetThreadCount(threads);
    return effect;
}

std::unique_ptr<Effect> MakeNoiseReduction(const std::vector<float>& profile, float amount, std::size_t threads = 0)
{
    auto effect = std::make_unique<NoiseReduction>();
    Set(*effect, NoiseReduction::Amount, amount);
    if (!profile.empty())
        effect->SetProfile(profile);
    effect->SetThreadCount(threads);
    return effect;
}

std::unique_ptr<Effect> MakeDeclipper(float amount, std::size_t threads = 0)
{
    auto effect = std::make_unique<Declipper>();
    Set(*effect, Declipper::Amount, amount);
    effect->SetThreadCount(threads);
    return effect;
}

// The rows of the decrackler alone on single-sample crackle, declicking
// off and decrackling at the amount each names (in %), which their score
// at the shipped settings stands for: the amount a user sets must matter.
constexpr const char* kDecracklingAlone[] = {"crackle1-20", "crackle1-30", "crackle1-60", "crackle1-90"};

bool DecracklingAlone(const std::string& kind, float& decrackle)
{
    if (std::find(std::begin(kDecracklingAlone), std::end(kDecracklingAlone), kind) == std::end(kDecracklingAlone))
        return false;
    decrackle = float(std::stoi(kind.substr(kind.find('-') + 1))) / 100.0f;
    return true;
}

// The restoration a kind of damage calls for, its own parameter at the
// amount (the other's shipped). The clean rows run each effect of the chain
// at its shipped settings.
Audio Restore(const std::string& kind, const Audio& damaged, float amount)
{
    std::vector<std::unique_ptr<Effect>> chain;
    if (kind == "clicks")
        chain.push_back(MakeClickFilter(amount, kShipped));
    else if (kind == "crackle" || kind == "crackle1")
        chain.push_back(MakeClickFilter(kShipped, amount));
    else if (float decrackle = 0.0f; DecracklingAlone(kind, decrackle))
        chain.push_back(MakeClickFilter(0.0f, decrackle));
    else if (kind == "white" || kind == "pink")
        chain.push_back(MakeNoiseReduction(LeadInProfile(damaged), amount));
    else if (kind == "white-auto" || kind == "pink-auto")
        chain.push_back(MakeNoiseReduction(AutomaticProfile(damaged), amount));
    else if (kind == "white-none" || kind == "pink-none")
        chain.push_back(MakeNoiseReduction({}, amount));
    else if (kind == "clean-click")
        chain.push_back(MakeClickFilter(kShipped, kShipped));
    else if (kind == "clean-noise")
        chain.push_back(MakeNoiseReduction({}, kShipped));
    else
        chain.push_back(MakeDeclipper(amount));
    return RunChain(std::move(chain), damaged);
}

int Degrade(const std::string& cleanPath, const std::string& folder, unsigned seed)
{
    Audio clean;
    if (!ReadWav(cleanPath, clean))
        return std::fprintf(stderr, "cannot read %s\n", cleanPath.c_str()), 1;
    for (const char* kind : kDamages)
        if (!WriteWav(folder + "/" + kind + ".wav", Damaged(clean, kind, seed)))
            return std::fprintf(stderr, "cannot write into %s\n", folder.c_str()), 1;
    return 0;
}

// A seed as the command line gives it; false for anything but a number.
bool ParseSeed(const std::string& text, unsigned& seed)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value > 0xFFFFFFFFul)
        return false;
    seed = unsigned(value);
    return true;
}

int RestoreFile(const std::string& kind, const std::string& inPath, const std::string& outPath)
{
    Audio damaged;
    if (!ReadWav(inPath, damaged))
        return std::fprintf(stderr, "cannot read %s\n", inPath.c_str()), 1;
    return WriteWav(outPath, Restore(kind, damaged, kShipped)) ? 0 : 1;
}

// Where the error left after a restoration sits: stretches of 64 frames of
// one channel, largest first, each with its share of all the error left,
// the error the damage itself made there and the frames it touched.
int Where(const std::string& kind, const std::string& cleanPath, const std::string& folder, std::size_t count)
{
    Audio clean, damaged;
    if (!ReadWav(cleanPath, clean) || !ReadWav(folder + "/" + kind.substr(0, kind.find('-')) + ".wav", damaged))
        return std::fprintf(stderr, "cannot read the clean or the %s file\n", kind.c_str()), 1;
    const Audio restored = Restore(kind, damaged, kShipped);
    const std::size_t channels = std::size_t(clean.channels), frames = std::min(clean.Frames(), restored.Frames());
    constexpr std::size_t kLength = 64;
    struct Stretch
    {
        std::size_t first, channel;
        double left, damage;
        std::size_t damagedFirst, damagedEnd;
    };
    std::vector<Stretch> stretches;
    double total = 0.0;
    for (std::size_t c = 0; c < channels; ++c)
        for (std::size_t first = std::size_t(clean.rate); first < frames; first += kLength) {
            Stretch stretch{first, c, 0.0, 0.0, frames, 0};
            for (std::size_t i = first; i < std::min(frames, first + kLength); ++i) {
                const std::size_t at = i * channels + c;
                stretch.left += std::pow(double(restored.samples[at]) - clean.samples[at], 2);
                const double damage = double(damaged.samples[at]) - clean.samples[at];
                stretch.damage += damage * damage;
                if (damage != 0.0) {
                    stretch.damagedFirst = std::min(stretch.damagedFirst, i);
                    stretch.damagedEnd = i + 1;
                }
            }
            total += stretch.left;
            stretches.push_back(stretch);
        }
    count = std::min(count, stretches.size());
    std::partial_sort(stretches.begin(), stretches.begin() + std::ptrdiff_t(count), stretches.end(),
                      [](const Stretch& a, const Stretch& b) { return a.left > b.left; });
    double shown = 0.0;
    std::printf("%9s %7s %6s %10s %10s  %s\n", "frame", "channel", "share", "left", "damage", "damaged frames");
    for (std::size_t k = 0; k < count; ++k) {
        const Stretch& s = stretches[k];
        shown += s.left;
        std::printf("%9zu %7zu %5.1f%% %10.3g %10.3g  ", s.first, s.channel, 100.0 * s.left / total, s.left, s.damage);
        if (s.damagedEnd > 0)
            std::printf("%zu-%zu\n", s.damagedFirst, s.damagedEnd);
        else
            std::printf("none\n");
    }
    std::printf("these hold %.1f%% of the error left\n", 100.0 * shown / std::max(total, 1e-300));
    return 0;
}

// Clicks whose prediction errors meet (closer than the model's order)
// form one group: their repairs depend on each other.
std::vector<std::vector<Click>> ClickGroups(std::vector<Click> clicks, std::size_t order)
{
    std::sort(clicks.begin(), clicks.end(), [](const Click& a, const Click& b) { return a.at < b.at; });
    std::vector<std::vector<Click>> groups;
    std::size_t end = 0;
    for (const Click& click : clicks) {
        if (groups.empty() || click.at >= end + order)
            groups.emplace_back();
        groups.back().push_back(click);
        end = std::max(groups.back().size() == 1 ? 0 : end, click.at + click.length);
    }
    return groups;
}

// One channel of interleaved audio.
std::vector<float> ChannelOf(const Audio& audio, std::size_t c)
{
    std::vector<float> out(audio.Frames());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = audio.samples[i * std::size_t(audio.channels) + c];
    return out;
}

// The repairs of one group of clicks in one channel with their places
// known, each written over the damaged samples into its own copy of the
// damaged channel: the extent rebuilt by the model's interpolation, the
// decaying shape fitted at the known start and end (the decay time among
// the click filter's, as its repair fits it, and known), and the clicks'
// exact shapes with only their amplitudes fitted.
struct KnownRepairs
{
    std::vector<float> interpolated, fitted, fittedDecay, exact;
};

// Each click's shape taken away as DecayingClick fits it at the click's
// start and end, with decay times among `decayTimes`; false where none
// fits. Two clicks are fitted as a pair.
bool FitKnownShapes(const std::vector<Click>& group, const ArModel& model, std::vector<float>& work, std::size_t lo,
                    std::size_t end, std::span<const double> decayTimes, double variance)
{
    DecayingClick decay;
    const std::size_t f = group.front().at - lo;
    if (group.size() == 2 && group[1].at > group[0].at) {
        const std::size_t second = group[1].at - lo;
        if (!decay.FitPair(model, work, f, f, second, second, end - lo, decayTimes, variance))
            return false;
        decay.Remove(work);
        return true;
    }
    for (const Click& click : group) {
        const std::size_t at = click.at - lo;
        if (!decay.Fit(model, work, at, at, at + click.length, decayTimes, variance))
            return false;
        decay.Remove(work);
    }
    return true;
}

// The model of the music between the clicks marked in `clicked` over the
// window, and the variance of its errors there; false when it gives none.
bool ModelBetweenClicks(const std::vector<float>& window, const std::vector<bool>& clicked, std::size_t order,
                        ArModel& model, double& variance)
{
    std::vector<ArModel::Stretch> stretches;
    for (std::size_t i = 0; i < window.size();) {
        std::size_t j = i;
        while (j < window.size() && !clicked[j])
            ++j;
        if (j > i)
            stretches.push_back({i, j});
        while (j < window.size() && clicked[j])
            ++j;
        i = j;
    }
    if (!model.Estimate(window, order, stretches))
        return false;
    double energy = 0.0;
    std::size_t count = 0;
    model.ForEachError(window, order, window.size(), [&](std::size_t n, double e) {
        for (std::size_t k = n - order; k <= n; ++k)
            if (clicked[k])
                return;
        energy += e * e;
        ++count;
    });
    variance = count > 0 ? energy / double(count) : 0.0;
    return count > 0;
}

// The clicks' exact shapes (the damage's decay, e^(-k/4)) taken away from
// the window's samples at the amplitudes that leave the least prediction
// error over [f, e + order): the normal equations G a = U^T e of each
// shape's errors u_k. Written into `out` from frame lo + f on.
void TakeAwayExactShapes(const std::vector<Click>& group, const ArModel& model, const std::vector<float>& window,
                         std::size_t lo, std::size_t f, std::size_t e, std::vector<float>& out)
{
    const std::size_t k = group.size(), order = model.Order(), high = e + order;
    const auto shape = [](std::size_t i) { return std::exp(-double(i) / 4.0); };
    std::vector<std::vector<double>> u(k, std::vector<double>(high - f, 0.0));
    std::vector<double> errors(high - f, 0.0);
    model.ForEachError(window, f, high, [&](std::size_t n, double x) { errors[n - f] = x; });
    const auto& a = model.Coefficients();
    for (std::size_t j = 0; j < k; ++j) {
        std::vector<float> alone(window.size(), 0.0f);
        for (std::size_t i = 0; i < group[j].length; ++i)
            alone[group[j].at - lo + i] = float(shape(i));
        for (std::size_t n = f; n < high; ++n)
            for (std::size_t m = 0; m <= order; ++m)
                u[j][n - f] += a[m] * alone[n - m];
    }
    std::vector<double> g(k * k, 0.0), rhs(k, 0.0);
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t n = 0; n < errors.size(); ++n) {
            for (std::size_t j = 0; j < k; ++j)
                g[i * k + j] += u[i][n] * u[j][n];
            rhs[i] += u[i][n] * errors[n];
        }
    const std::vector<double> amplitude = SolveNormalEquations(g, rhs);
    for (std::size_t j = 0; j < k; ++j)
        for (std::size_t i = 0; i < group[j].length; ++i)
            out[group[j].at + i] -= float(amplitude[j] * shape(i));
}

void RepairKnownGroup(const std::vector<Click>& group, const std::vector<Click>& all, std::span<const float> damaged,
                      std::size_t order, std::span<const double> decayTimes, KnownRepairs& out)
{
    constexpr std::size_t kContext = 768;
    const std::size_t first = group.front().at;
    std::size_t end = 0;
    for (const Click& click : group)
        end = std::max(end, click.at + click.length);
    const std::size_t lo = first > kContext + order ? first - kContext : 0;
    const std::size_t hi = std::min(damaged.size(), end + kContext);
    const std::vector<float> window(damaged.begin() + std::ptrdiff_t(lo), damaged.begin() + std::ptrdiff_t(hi));
    std::vector<bool> clicked(window.size(), false);
    for (const Click& click : all)
        for (std::size_t i = click.at; i < click.at + click.length; ++i)
            if (i >= lo && i < hi)
                clicked[i - lo] = true;
    ArModel model;
    double variance = 0.0;
    const std::size_t f = first - lo, e = end - lo;
    if (!ModelBetweenClicks(window, clicked, order, model, variance) || f < order || e + order > window.size())
        return;

    std::vector<float> work = window;
    std::vector<bool> known(e - f, true);
    for (const Click& click : group)
        for (std::size_t i = click.at; i < click.at + click.length; ++i)
            known[i - first] = false;
    if (model.Interpolate(work, f, e, known))
        std::copy(work.begin() + std::ptrdiff_t(f), work.begin() + std::ptrdiff_t(e),
                  out.interpolated.begin() + std::ptrdiff_t(first));

    // The damage's decay time, known.
    const std::vector<double> clickDecay{4.0};
    for (auto [times, into] : {std::pair{decayTimes, &out.fitted}, std::pair{std::span<const double>(clickDecay),
                                                                              &out.fittedDecay}}) {
        work = window;
        if (FitKnownShapes(group, model, work, lo, end, times, variance))
            std::copy(work.begin() + std::ptrdiff_t(f), work.begin() + std::ptrdiff_t(e),
                      into->begin() + std::ptrdiff_t(first));
    }
    TakeAwayExactShapes(group, model, window, lo, f, e, out.exact);
}

// How far the clicks' repair could go with every click's place, length and
// sign known (taken by drawing the clicks again from the seed), against the
// click filter at its shipped settings; and where the filter loses: at
// clicks it left as they were (missed), at clicks it repaired but left a
// quarter or more of their damage (partly), at the clicks it repaired well
// (each with the stretch its repair may reach), and away from every click
// (music it changed).
int Ceiling(const std::string& cleanPath, const std::string& damagedPath, unsigned seed, std::size_t count)
{
    Audio clean, damaged;
    if (!ReadWav(cleanPath, clean) || !ReadWav(damagedPath, damaged) || clean.Frames() != damaged.Frames() ||
        clean.channels != damaged.channels)
        return std::fprintf(stderr, "cannot read the clean and the damaged file, or they differ in size\n"), 1;
    const std::size_t channels = std::size_t(clean.channels), frames = clean.Frames();
    const std::size_t order = ClickFilter::ModelOrder(clean.rate);
    const std::vector<double> decayTimes = ClickFilter::DecayTimes(clean.rate);
    const std::vector<Click> clicks = DecayingClicks(clean, seed);
    const std::vector<std::vector<Click>> groups = ClickGroups(clicks, order);
    const Audio filtered = Restore("clicks", damaged, kShipped);
    // How far past a click the filter's repair of it may reach: its longest
    // click's tail and the model's order.
    const std::size_t reach = std::size_t(clean.rate) * 32 / 44100 + order;

    Audio interpolated = damaged, fitted = damaged, fittedDecay = damaged, exact = damaged;
    // The filter's output with the clicks it missed or repaired partly
    // taken away as the decaying shapes fitted at their known places.
    Audio mended = filtered;
    // Error energies of the filter's output by where they lie.
    enum Where { Missed, Partly, Well, Away, kWheres };
    double energy[kWheres] = {}, damage[kWheres] = {};
    std::size_t tally[kWheres] = {};
    struct Left
    {
        std::size_t at, length, channel;
        double amplitude, share, left;
        Where where;
    };
    std::vector<Left> lefts;
    std::vector<bool> inClick(frames, false);
    for (const Click& click : clicks)
        for (std::size_t i = click.at; i < click.at + click.length; ++i)
            inClick[i] = true;
    for (std::size_t c = 0; c < channels; ++c) {
        const std::vector<float> d = ChannelOf(damaged, c), x = ChannelOf(clean, c), y = ChannelOf(filtered, c);
        KnownRepairs repairs{d, d, d, d};
        std::vector<bool> counted(frames, false);
        for (const std::vector<Click>& group : groups) {
            RepairKnownGroup(group, clicks, d, order, decayTimes, repairs);
            std::size_t end = 0;
            for (const Click& click : group)
                end = std::max(end, click.at + click.length);
            const std::size_t first = group.front().at;
            bool changed = false;
            for (std::size_t i = first - order; i < std::min(frames, end + order); ++i)
                changed = changed || y[i] != d[i];
            double left = 0.0, made = 0.0;
            for (std::size_t i = first - order; i < std::min(frames, end + reach); ++i)
                if (!counted[i]) {
                    counted[i] = true;
                    left += std::pow(double(y[i]) - x[i], 2);
                    made += std::pow(double(d[i]) - x[i], 2);
                }
            const double share = made > 0.0 ? left / made : 0.0;
            const Where where = !changed ? Missed : share >= 0.25 ? Partly : Well;
            if (where != Well)
                for (std::size_t i = first - order; i < std::min(frames, end + reach); ++i)
                    if (!inClick[i] || (i >= first && i < end))
                        mended.samples[i * channels + c] = repairs.fitted[i];
            energy[where] += left;
            damage[where] += made;
            ++tally[where];
            lefts.push_back({first, end - first, c, group.front().amplitude, share, left, where});
        }
        for (std::size_t i = std::size_t(clean.rate); i < frames; ++i)
            if (!counted[i])
                energy[Away] += std::pow(double(y[i]) - x[i], 2);
        for (std::size_t i = 0; i < frames; ++i) {
            interpolated.samples[i * channels + c] = repairs.interpolated[i];
            fitted.samples[i * channels + c] = repairs.fitted[i];
            fittedDecay.samples[i * channels + c] = repairs.fittedDecay[i];
            exact.samples[i * channels + c] = repairs.exact[i];
        }
    }
    const double before = SnrDb(clean, damaged);
    std::printf("degraded SNR %.2f dB; %zu clicks in %zu groups (clicks closer than the model's order together)\n",
                before, clicks.size(), groups.size());
    std::printf("gain of the click filter at its shipped settings  %+7.2f dB\n", SnrDb(clean, filtered) - before);
    std::printf("gain with every click's place known:\n");
    std::printf("  the extent interpolated                         %+7.2f dB\n", SnrDb(clean, interpolated) - before);
    std::printf("  the decaying shape fitted, decay time unknown   %+7.2f dB\n", SnrDb(clean, fitted) - before);
    std::printf("  the decaying shape fitted, decay time known     %+7.2f dB\n", SnrDb(clean, fittedDecay) - before);
    std::printf("  the exact shape's amplitude fitted              %+7.2f dB\n", SnrDb(clean, exact) - before);
    std::printf("  the filter, and the decaying shape fitted where it missed a click or left a quarter of it %+7.2f dB\n",
                SnrDb(clean, mended) - before);
    double total = 0.0, signal = 0.0;
    for (double e : energy)
        total += e;
    for (std::size_t i = std::size_t(clean.rate) * channels; i < clean.samples.size(); ++i)
        signal += double(clean.samples[i]) * clean.samples[i];
    const char* names[kWheres] = {"missed", "partly repaired", "repaired well", "away from clicks"};
    std::printf("the filter's error left (%.2f dB below the music), by where it lies:\n",
                10.0 * std::log10(signal / total));
    for (int w = 0; w < kWheres; ++w) {
        if (w == Away)
            std::printf("  %-17s %24s  %5.1f%% of the error", names[w], "", 100.0 * energy[w] / total);
        else
            std::printf("  %-17s %4zu groups x channels  %5.1f%% of the error", names[w], tally[w],
                        100.0 * energy[w] / total);
        if (w != Away)
            std::printf(" (%5.1f%% of their damage left)", 100.0 * energy[w] / std::max(damage[w], 1e-300));
        std::printf("; without it the gain would be %+.2f dB\n",
                    10.0 * std::log10(signal / std::max(total - energy[w], 1e-300)) - before);
    }
    count = std::min(count, lefts.size());
    std::partial_sort(lefts.begin(), lefts.begin() + std::ptrdiff_t(count), lefts.end(),
                      [](const Left& a, const Left& b) { return a.left > b.left; });
    std::printf("%9s %6s %7s %9s %7s %10s  %s\n", "frame", "length", "channel", "amplitude", "left", "energy",
                "repair");
    for (std::size_t i = 0; i < count; ++i) {
        const Left& l = lefts[i];
        std::printf("%9zu %6zu %7zu %+9.3f %6.0f%% %10.3g  %s\n", l.at, l.length, l.channel, l.amplitude,
                    100.0 * l.share, l.left, names[l.where]);
    }
    return 0;
}

// The target of a row, met by the score at the shipped settings, or for
// declipping by the best of the three amounts.
const char* Target(const std::string& kind, double shipped, double best, double sox, bool& met)
{
    if (kind == "clicks")
        return met = shipped >= 15.0, ">= +15 dB";
    // Decrackling at 20 % shows how far the amount moves the score.
    if (kind == "crackle1-20")
        return met = true, "(none)";
    if (kind.starts_with("crackle"))
        return met = shipped >= 8.0, ">= +8 dB";
    if (kind.starts_with("clean"))
        return met = shipped >= -0.1, ">= -0.1 dB";
    if (kind == "white" || kind == "pink")
        return met = shipped >= sox + 3.0 && shipped >= 0.0, ">= SoX + 3 dB, >= 0";
    if (kind == "white-auto" || kind == "pink-auto")
        return met = shipped >= sox, ">= SoX";
    if (kind == "white-none" || kind == "pink-none")
        return met = shipped > 0.0, "> 0 dB";
    if (kind == "clip30")
        return met = best >= 6.0, "best >= +6 dB";
    return met = true, "(none)";
}

// The rows of the kinds asked for (all when none is named; a damage names
// its variants too), each scored at the shipped settings and at the best
// of three amounts.
int Score(const std::string& name, const std::string& seed, const std::string& cleanPath, const std::string& folder,
          const std::vector<std::string>& only)
{
    Audio clean;
    if (!ReadWav(cleanPath, clean))
        return std::fprintf(stderr, "cannot read %s\n", cleanPath.c_str()), 1;
    // Noise reduction three ways: with a profile of the quiet lead-in, with
    // the automatic profile and with none (its own tracker alone).
    std::vector<std::string> kinds;
    for (const std::string damage : kDamages) {
        kinds.push_back(damage);
        if (damage == "white" || damage == "pink") {
            kinds.push_back(damage + "-auto");
            kinds.push_back(damage + "-none");
        }
        if (damage == "crackle1")
            kinds.insert(kinds.end(), std::begin(kDecracklingAlone), std::end(kDecracklingAlone));
    }
    for (const char* clean : {"clean-click", "clean-noise", "clean-declip"})
        kinds.push_back(clean);
    int missed = 0;
    for (const std::string& kind : kinds) {
        const std::string file = kind.substr(0, kind.find('-'));
        if (!only.empty() && std::find(only.begin(), only.end(), file) == only.end())
            continue;
        Audio damaged;
        if (file == "clean")
            damaged = clean;
        else if (!ReadWav(folder + "/" + file + ".wav", damaged))
            return std::fprintf(stderr, "cannot read the %s file\n", file.c_str()), 1;
        // A clean file has no degraded SNR: its row shows what the effect
        // takes away, the share of the signal it changed in dB (0.1 dB:
        // 2.3 % of the energy).
        const bool isClean = file == "clean";
        const double before = isClean ? 0.0 : SnrDb(clean, damaged);
        const auto score = [&](const Audio& restored) {
            const double after = SnrDb(clean, restored);
            return isClean ? 10.0 * std::log10(1.0 - std::min(0.999, std::pow(10.0, -after / 10.0))) : after - before;
        };
        const Audio restored = Restore(kind, damaged, kShipped);
        const double shipped = score(restored);
        const double distanceBefore = LogSpectralDistanceDb(clean, damaged);
        const double distanceAfter = LogSpectralDistanceDb(clean, restored);
        double best = shipped;
        float fixedAmount = 0.0f;
        if (!isClean && !DecracklingAlone(kind, fixedAmount))
            for (float amount : kAmounts)
                best = std::max(best, score(Restore(kind, damaged, amount)));
        double sox = NAN;
        char soxDistance[16] = "-";
        Audio soxed;
        if (ReadWav(folder + "/" + file + ".sox.wav", soxed)) {
            sox = SnrDb(clean, soxed) - before;
            std::snprintf(soxDistance, sizeof soxDistance, "%.2f", LogSpectralDistanceDb(clean, soxed));
        }
        bool met = false;
        const char* target = Target(kind, shipped, best, sox, met);
        missed += met ? 0 : 1;
        char soxText[32] = "-";
        if (!std::isnan(sox))
            std::snprintf(soxText, sizeof soxText, "%+.2f", sox);
        std::printf("%-10s %4s %-12s %8.2f %+8.2f %+8.2f %7s %-7s %6.2f %6.2f %7s %s\n", name.c_str(), seed.c_str(),
                    kind.c_str(), before, shipped, best, soxText, met ? "met" : "NOT-MET", distanceBefore, distanceAfter,
                    soxDistance, target);
    }
    return missed == 0 ? 0 : 2;
}

// Realtime factors by the clock on the wall and by the processor time of
// all threads (which a loaded machine does not distort).
struct Factors
{
    double wall, processor;
};

bool ReadAll(const std::vector<std::string>& paths, std::vector<Audio>& files, double& audioSeconds)
{
    files.resize(paths.size());
    audioSeconds = 0.0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!ReadWav(paths[i], files[i]))
            return std::fprintf(stderr, "cannot read %s\n", paths[i].c_str()), false;
        audioSeconds += double(files[i].Frames()) / files[i].rate;
    }
    return true;
}

// stage: 0 the chain click filter -> noise reduction -> declipper, 1..3
// one of its effects; threads: 0 as many as the processor has.
Factors TimeChain(const std::vector<Audio>& files, double audioSeconds, int stage, std::size_t threads = 0)
{
    double seconds = 0.0, processorSeconds = 0.0;
    for (const Audio& audio : files) {
        std::vector<std::unique_ptr<Effect>> chain;
        if (stage == 0 || stage == 1)
            chain.push_back(MakeClickFilter(kShipped, kShipped, threads));
        if (stage == 0 || stage == 2)
            chain.push_back(MakeNoiseReduction(LeadInProfile(audio), kShipped, threads));
        if (stage == 0 || stage == 3)
            chain.push_back(MakeDeclipper(kShipped, threads));
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        const Audio out = RunChain(std::move(chain), audio);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        processorSeconds += double(std::clock() - processorStart) / CLOCKS_PER_SEC;
    }
    return Factors{audioSeconds / seconds, audioSeconds / processorSeconds};
}

// The best of a few rounds, which a passing load on the machine moves
// least.
Factors BestOfRounds(const std::vector<Audio>& files, double audioSeconds, int stage, std::size_t threads = 0)
{
    Factors best{0.0, 0.0};
    for (int round = 0; round < 3; ++round) {
        const Factors factors = TimeChain(files, audioSeconds, stage, threads);
        best = Factors{std::max(best.wall, factors.wall), std::max(best.processor, factors.processor)};
    }
    return best;
}

// Where the chain's time goes, in this process and without file I/O: the
// chain over every file (the best of three rounds, on all threads and on
// one), then each effect alone.
int Speed(const std::vector<std::string>& paths)
{
    std::vector<Audio> files;
    double audioSeconds = 0.0;
    if (!ReadAll(paths, files, audioSeconds))
        return 1;
    const Factors chain = BestOfRounds(files, audioSeconds, 0), alone = BestOfRounds(files, audioSeconds, 0, 1);
    std::printf("in process, without file I/O: chain %.0fx realtime (%.0fx per processor second; on one thread %.0fx)",
                chain.wall, chain.processor, alone.wall);
    const Factors click = BestOfRounds(files, audioSeconds, 1), noise = BestOfRounds(files, audioSeconds, 2),
                  declip = BestOfRounds(files, audioSeconds, 3);
    std::printf("; alone: click filter %.0fx (%.0fx), noise reduction %.0fx (%.0fx), declipper %.0fx (%.0fx)\n",
                click.wall, click.processor, noise.wall, noise.processor, declip.wall, declip.processor);
    return 0;
}

// Blocks handed from one thread of the chain's pipeline to the next. It
// holds only a few, so that the file streams through instead of piling up
// in front of the slowest stage.
class BlockQueue
{
public:
    struct Block
    {
        std::vector<float> samples;
        bool last = false;
    };

    void Push(Block block)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_blocks.size() < kHeld; });
        m_blocks.push_back(std::move(block));
        m_changed.notify_all();
    }
    Block Pop()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_blocks.empty(); });
        Block block = std::move(m_blocks.front());
        m_blocks.pop_front();
        m_changed.notify_all();
        return block;
    }

private:
    static constexpr std::size_t kHeld = 2;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_blocks;
};

// The blocks written go back to the reader: filled again, they have their
// memory at hand, where fresh blocks would ask the system for new pages
// every time.
class SpareBlocks
{
public:
    void Put(std::vector<float> samples)
    {
        const std::lock_guard lock(m_mutex);
        m_spare.push_back(std::move(samples));
    }
    std::vector<float> Take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_spare.empty())
            return {};
        std::vector<float> samples = std::move(m_spare.back());
        m_spare.pop_back();
        return samples;
    }

private:
    std::mutex m_mutex;
    std::vector<std::vector<float>> m_spare;
};

// The pipeline's blocks: long enough that the click filter's segments of
// one block keep every core busy and that threads hand over rarely, and
// a small share of the file, so that the stages overlap for most of it
// and the blocks in flight (fresh memory the system must supply page by
// page, dearly on a virtual machine) stay small on a short file: there
// the pages cost more than the hand-overs (a sixty-fourth of a nine-second
// file took a tenth less processor time than a thirty-second).
std::size_t PipelineFrames(std::size_t fileFrames)
{
    constexpr std::size_t kLeast = 4096, kMost = 65536, kShare = 64;
    return std::clamp(fileFrames / kShare, kLeast, kMost);
}

// One effect of the pipeline on a thread of its own: blocks from `in`
// through the effect to `out`, the last with the effect's tail. A block
// the effect fails on goes on empty, and so do the rest, so that the
// stages after it still see the last block and the run ends; failed tells.
void RunStage(EffectRunner& runner, BlockQueue& in, BlockQueue& out, bool& failed)
{
    std::vector<float> replaced;
    for (bool last = false; !last;) {
        BlockQueue::Block block = in.Pop();
        last = block.last;
        try {
            if (!failed) {
                bool isReplaced = false;
                failed = runner.Process(block.samples, replaced, isReplaced) != RunStatus::Ok;
                if (isReplaced)
                    block.samples.swap(replaced);
                if (last && !failed) {
                    failed = runner.Flush(replaced) != RunStatus::Ok;
                    block.samples.insert(block.samples.end(), replaced.begin(), replaced.end());
                }
            }
        } catch (...) {
            failed = true;
        }
        if (failed)
            block.samples.clear();
        out.Push(std::move(block));
    }
}

// The chain click filter -> noise reduction (with a profile of the first
// second) -> declipper at its shipped settings, from file to file a block
// at a time as SoX streams it: the program's run that the speed comparison
// times as a process of its own. Held whole, the file's pages cost more
// than some of the effects. The file is read, each effect run and the file
// written on threads of their own, each on its own block, as a pipeline;
// the output is the same as the effects' one after another.
int Chain(const std::string& inPath, const std::string& outPath)
{
    WavReader reader;
    if (!reader.Open(inPath))
        return std::fprintf(stderr, "cannot read %s\n", inPath.c_str()), 1;
    Audio leadIn{reader.rate, reader.channels, {}};
    reader.Read(std::size_t(reader.rate), leadIn.samples);
    reader.Rewind();
    WavWriter writer;
    if (!writer.Open(outPath, reader.rate, reader.channels, reader.frames))
        return std::fprintf(stderr, "cannot write %s\n", outPath.c_str()), 1;
    std::vector<EffectRunner> runners;
    runners.emplace_back(MakeClickFilter(kShipped, kShipped));
    runners.emplace_back(MakeNoiseReduction(LeadInProfile(leadIn), kShipped));
    runners.emplace_back(MakeDeclipper(kShipped));
    for (EffectRunner& runner : runners)
        if (runner.Init(reader.rate, reader.channels) != RunStatus::Ok)
            return std::fprintf(stderr, "cannot run the chain on %s\n", inPath.c_str()), 1;

    std::vector<BlockQueue> queues(runners.size() + 1);
    std::vector<char> failed(runners.size(), 0);
    SpareBlocks spare;
    std::vector<std::thread> threads;
    const std::size_t blockFrames = PipelineFrames(reader.frames);
    threads.emplace_back([&] {
        for (std::size_t first = 0; first <= reader.frames; first += blockFrames) {
            BlockQueue::Block block{spare.Take()};
            reader.Read(blockFrames, block.samples);
            block.last = first + blockFrames > reader.frames;
            queues.front().Push(std::move(block));
        }
    });
    for (std::size_t i = 0; i < runners.size(); ++i)
        threads.emplace_back([&, i] {
            bool stageFailed = false;
            RunStage(runners[i], queues[i], queues[i + 1], stageFailed);
            failed[i] = stageFailed;
        });
    bool written = true;
    for (bool last = false; !last;) {
        BlockQueue::Block block = queues.back().Pop();
        last = block.last;
        written = written && writer.Write(block.samples);
        spare.Put(std::move(block.samples));
    }
    for (std::thread& thread : threads)
        thread.join();
    if (std::find(failed.begin(), failed.end(), 1) != failed.end())
        return std::fprintf(stderr, "the chain failed on %s\n", inPath.c_str()), 1;
    if (!written)
        return std::fprintf(stderr, "cannot write %s\n", outPath.c_str()), 1;
    return 0;
}

int Damage(const std::string& cleanPath, const std::string& kind, const std::string& outPath, unsigned seed)
{
    Audio clean;
    if (!ReadWav(cleanPath, clean))
        return std::fprintf(stderr, "cannot read %s\n", cleanPath.c_str()), 1;
    return WriteWav(outPath, Damaged(clean, kind, seed)) ? 0 : 1;
}

// The declipper where it has work to do: the files above hold no clipping,
// which it only has to look for. Each file, then all of them together.
int DeclipSpeed(const std::vector<std::string>& paths)
{
    std::vector<Audio> files;
    double audioSeconds = 0.0;
    if (!ReadAll(paths, files, audioSeconds))
        return 1;
    double wall = 0.0, processor = 0.0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const double seconds = double(files[i].Frames()) / files[i].rate;
        const Factors declip = TimeChain({files[i]}, seconds, 3);
        wall += seconds / declip.wall;
        processor += seconds / declip.processor;
        // The signal's folder, the seed's and the file.
        const std::string& path = paths[i];
        std::size_t from = path.size();
        for (int part = 0; part < 3 && from != std::string::npos && from > 0; ++part)
            from = path.find_last_of('/', from - 1);
        std::printf("declipper on %-24s %6.2fx realtime (%.2fx per processor second)\n",
                    path.substr(from == std::string::npos ? 0 : from + 1).c_str(), declip.wall, declip.processor);
    }
    std::printf("declipper on clipped material: %.2fx realtime (%.2fx per processor second)\n", audioSeconds / wall,
                audioSeconds / processor);
    return 0;
}

// The response measured from the filter's impulse response.
int Phono()
{
    int missed = 0;
    for (int rate : {44100, 48000, 88200, 96000, 192000}) {
        Audio impulse;
        impulse.rate = rate;
        impulse.channels = 1;
        impulse.samples.assign(1 << 16, 0.0f);
        impulse.samples[0] = 1.0f;
        std::vector<std::unique_ptr<Effect>> chain;
        chain.push_back(std::make_unique<PhonoFilter>());
        const Audio response = RunChain(std::move(chain), impulse);
        RealFft fft;
        fft.setLength(impulse.samples.size());
        std::vector<float> buffer(impulse.samples.size() + 2);
        std::copy(response.samples.begin(), response.samples.begin() + std::ptrdiff_t(impulse.samples.size()),
                  buffer.begin());
        fft.transform(buffer.data());
        const auto at = [&](double f) {
            const auto k = std::size_t(std::lround(f * double(impulse.samples.size()) / rate));
            return 10.0 * std::log10(double(buffer[2 * k]) * buffer[2 * k] + double(buffer[2 * k + 1]) * buffer[2 * k + 1]);
        };
        const double reference = at(1000.0);
        double worst = 0.0;
        for (int i = 0; i <= 200; ++i) {
            const double f = 20.0 * std::pow(1000.0, i / 200.0);
            worst = std::max(worst, std::fabs(at(f) - reference - PhonoFilter::CurveDecibels(f)));
        }
        const bool met = worst <= 0.3;
        missed += met ? 0 : 1;
        std::printf("phono filter at %6d Hz: largest deviation from the RIAA curve 20 Hz - 20 kHz %.3f dB "
                    "(target <= 0.3 dB): %s\n",
                    rate, worst, met ? "met" : "NOT MET");
    }
    return missed == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    unsigned seed = kDefaultSeed;
    if ((args.size() == 3 || (args.size() == 4 && ParseSeed(args[3], seed))) && args[0] == "degrade")
        return Degrade(args[1], args[2], seed);
    if (args.size() >= 5 && args[0] == "score")
        return Score(args[1], args[2], args[3], args[4], {args.begin() + 5, args.end()});
    if (args.size() >= 2 && args[0] == "speed")
        return Speed({args.begin() + 1, args.end()});
    if (args.size() == 3 && args[0] == "chain")
        return Chain(args[1], args[2]);
    if ((args.size() == 4 || (args.size() == 5 && ParseSeed(args[4], seed))) && args[0] == "damage")
        return Damage(args[1], args[2], args[3], seed);
    if (args.size() >= 2 && args[0] == "declip-speed")
        return DeclipSpeed({args.begin() + 1, args.end()});
    if (args.size() == 1 && args[0] == "phono")
        return Phono();
    if (args.size() == 4 && args[0] == "restore")
        return RestoreFile(args[1], args[2], args[3]);
    if ((args.size() == 4 || args.size() == 5) && args[0] == "ceiling" && ParseSeed(args[3], seed))
        return Ceiling(args[1], args[2], seed, args.size() == 5 ? std::size_t(std::stoul(args[4])) : 15);
    if ((args.size() == 4 || (args.size() == 5 && args[4] == "crackle1")) && args[0] == "crackle-ceiling" &&
        ParseSeed(args[3], seed))
        return CrackleCeiling(args[1], args[2], seed, args.size() == 5);
    if ((args.size() == 4 || args.size() == 5) && args[0] == "where")
        return Where(args[1], args[2], args[3], args.size() == 5 ? std::size_t(std::stoul(args[4])) : 20);
    std::fprintf(stderr, "usage: restoration-bench degrade|damage|score|chain|speed|declip-speed|phono|restore|ceiling|crackle-ceiling|where ...\n");
    return 1;
}
