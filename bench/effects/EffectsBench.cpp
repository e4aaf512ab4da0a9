// effects-bench: runs every editing effect over SECONDS of stereo 44.1 kHz
// audio in blocks of 16384 frames, times it, times SoX's nearest effect on a
// WAV file of the same length, and prints both in times real time. Both are
// timed in CPU seconds (ours: this process's; SoX's: its process's), so
// that other work on a shared machine changes the ratio far less than it
// changes wall-clock times. Then the
// pitch and time quality checks: a 440 Hz tone transposed up seven
// semitones must measure 659.3 Hz and a 2x time stretch must keep 440 Hz,
// both within 0.5 Hz.
//
//   effects-bench --seconds N --sox-input FILE.wav [--only NAME]
//
// --only times just the effects whose name contains NAME.
#include "effects/AdjustVolume.h"
#include "effects/ChannelMixer.h"
#include "effects/Chorus.h"
#include "effects/Distortion.h"
#include "effects/DynamicProcessor.h"
#include "effects/Echo.h"
#include "effects/Equalizer.h"
#include "effects/Fades.h"
#include "effects/Flanger.h"
#include "effects/Harmonizer.h"
#include "effects/Limiter.h"
#include "effects/MultibandCompressor.h"
#include "effects/Reverb.h"
#include "effects/StereoEnhancer.h"
#include "effects/TimeStretch.h"
#include "effects/Transpose.h"
#include "effects/VolumeCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

using namespace audiocore;

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kBlock = 16384;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// User and system time of the children waited for so far.
double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Job
{
    const char* name;
    std::function<std::unique_ptr<Effect>()> make;
    const char* sox; // SoX's nearest effect
};

template <class EffectClass>
std::function<std::unique_ptr<Effect>()> With(std::initializer_list<std::pair<int, float>> values)
{
    std::vector<std::pair<int, float>> settings(values);
    return [settings] {
        auto e = std::make_unique<EffectClass>();
        for (const auto& [index, value] : settings)
            if (!e->SetParameter(std::size_t(index), value))
                std::fprintf(stderr, "%s refuses parameter %d = %g\n", e->StateKey(), index, double(value));
        return std::unique_ptr<Effect>(std::move(e));
    };
}

std::vector<Job> Jobs()
{
    const auto eqGain = [](int band) { return int(Equalizer::BandParameterIndex(band, Equalizer::BandGain)); };
    return {
        {"Adjust Volume", With<AdjustVolume>({{AdjustVolume::Left, 3.0f}, {AdjustVolume::Right, -2.0f}}), "vol 3dB"},
        {"Freehand Volume Curve", [] {
             auto e = std::make_unique<VolumeCurve>();
             e->SetPoints({{0.0, -6.0}, {0.3, 0.0}, {0.7, 3.0}, {1.0, -12.0}});
             return std::unique_ptr<Effect>(std::move(e)); }, "fade q 600 -0 600"},
        {"Fades", With<Fades>({{Fades::Curve, float(Fades::SCurve)}}), "fade h 0 -0 3600"},
        {"Channel Mixer", With<ChannelMixer>({{ChannelMixer::LeftFromLeft, 0.5f}, {ChannelMixer::LeftFromRight, 0.5f},
                                             {ChannelMixer::RightFromLeft, 0.5f}, {ChannelMixer::RightFromRight, 0.5f},
                                             {ChannelMixer::InvertRight, 1.0f}}),
         "remix 1v0.5,2v0.5 1v-0.5,2v-0.5"},
        {"Dynamic Processor", With<DynamicProcessor>({}), "compand 0.01,0.1 6:-70,-70,-20,-20,0,-15"},
        {"Limiter", With<Limiter>({}), "compand 0.005,0.1 -6,-6,0,-1"},
        {"Multiband Compressor", With<MultibandCompressor>({}),
         "mcompand \"0.01,0.15 6:-40,-20,0,-10\" 200 \"0.01,0.15 6:-40,-20,0,-10\" 2000 \"0.01,0.15 6:-40,-20,0,-10\" 8000 \"0.01,0.15 6:-40,-20,0,-10\""},
        {"Echo", With<Echo>({{Echo::HighCut, 5000.0f}}), "echo 0.8 0.8 300 0.4"},
        {"Reverb", With<Reverb>({}), "reverb 50 50 60"},
        {"Flanger", With<Flanger>({}), "flanger"},
        {"Chorus", With<Chorus>({}), "chorus 0.6 0.9 20 0.4 0.8 2 -s 25 0.3 1.1 2 -t"},
        {"Distortion", With<Distortion>({}), "overdrive 20"},
        {"Harmonizer", With<Harmonizer>({}), "pitch 400"},
        {"Transpose", With<Transpose>({{Transpose::Semitones, 7.0f}}), "pitch 700"},
        {"Time Stretch", With<TimeStretch>({{TimeStretch::Factor, 2.0f}}), "tempo 0.5"},
        {"Equalizer", With<Equalizer>({{eqGain(0), 3.0f}, {eqGain(1), 3.0f}, {eqGain(2), 3.0f},
                                       {eqGain(3), 3.0f}, {eqGain(4), 3.0f}, {eqGain(5), 3.0f}}),
         "bass 3 80 equalizer 250 1q 3 equalizer 1000 1q 3 equalizer 3000 1q 3 equalizer 6000 1q 3 treble 3 12000"},
        {"Stereo Enhancer", With<StereoEnhancer>({}), "remix 1v0.75,2v-0.25 1v-0.25,2v0.75"},
    };
}

// Ten seconds of two tones and noise, repeated for as long as needed.
std::vector<float> Material()
{
    std::vector<float> s(std::size_t(kRate) * 10 * kChannels);
    unsigned seed = 1;
    for (std::size_t i = 0; i < s.size() / kChannels; ++i) {
        const double t = double(i) / kRate;
        for (int c = 0; c < kChannels; ++c) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = (double(seed >> 8) / double(1u << 24) - 0.5) * 0.2;
            s[i * kChannels + std::size_t(c)] =
                float(0.25 * std::sin(2 * std::numbers::pi * 220.0 * t) + 0.2 * std::sin(2 * std::numbers::pi * (330.0 + c) * t) + noise);
        }
    }
    return s;
}

double TimeOurs(const Job& job, const std::vector<float>& material, std::int64_t frames)
{
    auto effect = job.make();
    effect->Configure(kRate, kChannels);
    effect->SetRange(0, frames);
    effect->Reset();
    std::vector<float> block(kBlock * kChannels), out;
    const std::size_t loopFrames = material.size() / kChannels;
    double checksum = 0.0;
    const double start = ProcessCpuSeconds();
    for (std::int64_t done = 0; done < frames;) {
        const std::size_t n = std::size_t(std::min<std::int64_t>(kBlock, frames - done));
        const std::size_t from = std::size_t(done) % loopFrames;
        const std::size_t first = std::min(n, loopFrames - from);
        std::memcpy(block.data(), &material[from * kChannels], first * kChannels * sizeof(float));
        std::memcpy(block.data() + first * kChannels, material.data(), (n - first) * kChannels * sizeof(float));
        if (effect->ChangesLength()) {
            out.clear();
            effect->ProcessResized(block.data(), n, out);
            checksum += out.empty() ? 0.0f : out[0];
        } else {
            effect->Process(block.data(), n);
            checksum += block[0];
        }
        done += std::int64_t(n);
    }
    const double seconds = ProcessCpuSeconds() - start;
    if (!std::isfinite(checksum))
        std::fprintf(stderr, "%s produced a non-finite sample\n", job.name);
    return seconds;
}

double TimeSox(const std::string& input, const char* effect)
{
    const std::string command = "sox -q \"" + input + "\" -t f32 /dev/null " + effect + " 2>/dev/null";
    const double start = ChildrenCpuSeconds();
    const int status = std::system(command.c_str());
    const double seconds = ChildrenCpuSeconds() - start;
    return status == 0 ? seconds : -1.0;
}

double Frequency(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[(i - 1) * kChannels] < 0.0f && s[i * kChannels] >= 0.0f) {
            const double a = s[(i - 1) * kChannels], b = s[i * kChannels];
            const double t = double(i - 1) + -a / (b - a);
            if (first < 0.0)
                first = t;
            last = t;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * double(kRate) / (last - first) : 0.0;
}

std::vector<float> Tone(std::size_t frames)
{
    std::vector<float> s(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i)
        s[i * kChannels] = s[i * kChannels + 1] = float(0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / kRate));
    return s;
}

bool QualityChecks()
{
    const std::size_t frames = std::size_t(kRate) * 4;
    auto up = Tone(frames);
    Transpose t;
    t.SetParameter(Transpose::Semitones, 7.0f);
    t.Configure(kRate, kChannels);
    for (std::size_t i = 0; i < frames; i += kBlock)
        t.Process(up.data() + i * kChannels, std::min(kBlock, frames - i));
    const double transposed = Frequency(up, kRate, frames);
    const double expected = 440.0 * std::pow(2.0, 7.0 / 12.0);

    auto in = Tone(frames);
    TimeStretch stretch;
    stretch.SetParameter(TimeStretch::Factor, 2.0f);
    stretch.Configure(kRate, kChannels);
    std::vector<float> out;
    stretch.ProcessResized(in.data(), frames, out);
    stretch.FlushResized(out);
    const std::size_t outFrames = out.size() / kChannels;
    const double stretched = Frequency(out, kRate, outFrames - kRate);

    const bool pitchOk = std::abs(transposed - expected) <= 0.5;
    const bool stretchOk = std::abs(stretched - 440.0) <= 0.5 && outFrames == 2 * frames;
    std::printf("\nquality\n");
    std::printf("  440 Hz up 7 semitones: %.2f Hz (target %.2f +/- 0.5)  %s\n", transposed, expected, pitchOk ? "ok" : "FAILED");
    std::printf("  440 Hz stretched 2x:   %.2f Hz, %zu -> %zu frames (target 440 +/- 0.5, twice the length)  %s\n",
                stretched, frames, outFrames, stretchOk ? "ok" : "FAILED");
    return pitchOk && stretchOk;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 3600, repeat = 1;
    std::string soxInput, only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--sox-input") == 0)
            soxInput = argv[i + 1];
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        else if (std::strcmp(argv[i], "--repeat") == 0)
            repeat = std::atoi(argv[i + 1]);
    }
    if (seconds < 1 || repeat < 1) {
        std::fprintf(stderr, "usage: effects-bench --seconds N [--sox-input FILE.wav] [--only NAME] [--repeat N]\n");
        return 2;
    }
    const std::int64_t frames = std::int64_t(seconds) * kRate;
    const auto material = Material();
    std::printf("%-24s %12s   %-12s %12s %8s\n", "effect", "ours x rt", "SoX", "SoX x rt", "ratio");
    for (const Job& job : Jobs()) {
        if (std::string(job.name).find(only) == std::string::npos)
            continue;
        // Each side's best of `repeat` runs, taken in turn: a busy moment
        // of the machine slows one run, never the best.
        double oursSeconds = 0.0, soxSeconds = 0.0;
        for (int run = 0; run < repeat; ++run) {
            const double t = TimeOurs(job, material, frames);
            oursSeconds = run == 0 ? t : std::min(oursSeconds, t);
            if (!soxInput.empty()) {
                const double u = TimeSox(soxInput, job.sox);
                soxSeconds = run == 0 || u <= 0.0 ? u : std::min(soxSeconds, u);
            }
        }
        const double ours = seconds / oursSeconds;
        std::string soxName(job.sox, std::strcspn(job.sox, " "));
        const double sox = soxSeconds > 0.0 ? seconds / soxSeconds : -1.0;
        if (sox > 0.0)
            std::printf("%-24s %12.1f   %-12s %12.1f %8.2f\n", job.name, ours, soxName.c_str(), sox, ours / sox);
        else
            std::printf("%-24s %12.1f   %-12s %12s %8s\n", job.name, ours, soxName.c_str(), "-", "-");
        std::fflush(stdout);
    }
    return QualityChecks() ? 0 : 1;
}
