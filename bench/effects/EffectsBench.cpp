// effects-bench: runs every editing effect over a stereo 44.1 kHz WAV file,
// read in blocks of 16384 frames and written as 32-bit float to /dev/null,
// and SoX's nearest effect over the same file written the same way; prints
// both in times real time. Both are timed in CPU seconds (ours: this
// process's; SoX's: its process's), so that other work on a shared machine
// changes the ratio far less than it changes wall-clock times. Then the
// pitch and time quality checks: a 440 Hz tone transposed up seven
// semitones must measure 659.3 Hz and a 2x time stretch must keep 440 Hz,
// both within 0.5 Hz.
//
//   effects-bench --input FILE.wav [--only NAME] [--repeat N]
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
#include "Material.h"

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

// The effect over the whole file as a program that streams it would run
// it: read a block, process it, write it.
double TimeOurs(const Job& job, const std::string& input)
{
    restoration::WavReader reader;
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (!reader.Open(input) || reader.rate != kRate || reader.channels != kChannels || sink == nullptr) {
        std::fprintf(stderr, "cannot read %s as stereo %d Hz or write /dev/null\n", input.c_str(), kRate);
        if (sink != nullptr)
            std::fclose(sink);
        return -1.0;
    }
    auto effect = job.make();
    effect->Configure(kRate, kChannels);
    effect->SetRange(0, std::int64_t(reader.frames));
    effect->Reset();
    std::vector<float> block, out;
    bool finite = true;
    const double start = ProcessCpuSeconds();
    for (std::size_t n; (n = reader.Read(kBlock, block)) > 0;) {
        const std::vector<float>* written = &block;
        if (effect->ChangesLength()) {
            out.clear();
            effect->ProcessResized(block.data(), n, out);
            written = &out;
        } else {
            effect->Process(block.data(), n);
        }
        finite = finite && (written->empty() || std::isfinite(written->front()));
        std::fwrite(written->data(), sizeof(float), written->size(), sink);
    }
    if (effect->ChangesLength()) {
        out.clear();
        effect->FlushResized(out);
        std::fwrite(out.data(), sizeof(float), out.size(), sink);
    }
    const double seconds = ProcessCpuSeconds() - start;
    std::fclose(sink);
    if (!finite)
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
    int repeat = 1;
    std::string input, only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--input") == 0)
            input = argv[i + 1];
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        else if (std::strcmp(argv[i], "--repeat") == 0)
            repeat = std::atoi(argv[i + 1]);
    }
    restoration::WavReader reader;
    if (input.empty() || repeat < 1 || !reader.Open(input)) {
        std::fprintf(stderr, "usage: effects-bench --input FILE.wav [--only NAME] [--repeat N]\n");
        return 2;
    }
    const double seconds = double(reader.frames) / kRate;
    std::printf("%-24s %12s   %-12s %12s %8s\n", "effect", "ours x rt", "SoX", "SoX x rt", "ratio");
    for (const Job& job : Jobs()) {
        if (std::string(job.name).find(only) == std::string::npos)
            continue;
        // Each side's best of `repeat` runs, taken in turn: a busy moment
        // of the machine slows one run, never the best.
        double oursSeconds = 0.0, soxSeconds = 0.0;
        for (int run = 0; run < repeat; ++run) {
            const double t = TimeOurs(job, input);
            if (t < 0.0)
                return 2;
            oursSeconds = run == 0 ? t : std::min(oursSeconds, t);
            const double u = TimeSox(input, job.sox);
            soxSeconds = run == 0 || u <= 0.0 ? u : std::min(soxSeconds, u);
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
