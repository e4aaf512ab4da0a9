#include "Material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>

namespace restoration {

bool ReadWav(const std::string& path, Audio& audio)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return false;
    std::size_t at = 12;
    int format = 0, bits = 0;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        const char* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            std::uint16_t tag = 0, channels = 0, bitsPerSample = 0;
            std::uint32_t rate = 0;
            std::memcpy(&tag, body, 2);
            std::memcpy(&channels, body + 2, 2);
            std::memcpy(&rate, body + 4, 4);
            std::memcpy(&bitsPerSample, body + 14, 2);
            if (tag == 0xFFFE && size >= 26)
                std::memcpy(&tag, body + 24, 2);
            format = tag;
            bits = bitsPerSample;
            audio.channels = channels;
            audio.rate = int(rate);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            size = std::min<std::uint32_t>(size, std::uint32_t(bytes.size() - at - 8));
            if (format == 1 && bits == 16) {
                audio.samples.resize(size / 2);
                for (std::size_t i = 0; i < audio.samples.size(); ++i) {
                    std::int16_t v = 0;
                    std::memcpy(&v, body + 2 * i, 2);
                    audio.samples[i] = float(v) / 32768.0f;
                }
            } else if (format == 3 && bits == 32) {
                audio.samples.resize(size / 4);
                std::memcpy(audio.samples.data(), body, audio.samples.size() * 4);
            } else {
                return false;
            }
            return audio.channels > 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

bool WriteWav(const std::string& path, const Audio& audio)
{
    std::ofstream file(path, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) { file.write(reinterpret_cast<const char*>(&value), bytes); };
    const std::uint32_t data = std::uint32_t(audio.samples.size() * 4);
    file.write("RIFF", 4);
    put(36 + data, 4);
    file.write("WAVEfmt ", 8);
    put(16, 4);
    put(3, 2);
    put(std::uint32_t(audio.channels), 2);
    put(std::uint32_t(audio.rate), 4);
    put(std::uint32_t(audio.rate * audio.channels * 4), 4);
    put(std::uint32_t(audio.channels * 4), 2);
    put(32, 2);
    file.write("data", 4);
    put(data, 4);
    file.write(reinterpret_cast<const char*>(audio.samples.data()), std::streamsize(data));
    return bool(file);
}

// The damages, each a function of the clean audio.
const char* const kDamages[6] = {"clicks", "crackle", "white", "pink", "clip30", "clip50"};

namespace {

// Clicks of random sign and size at random places after the lead-in, the
// same in every channel: a jump that decays as e^(-k/4) (a record's click)
// or a half sine (a crackle's bump).
enum class Shape { Decaying, Bump };

void AddClicks(Audio& audio, Shape shape, std::size_t shortest, std::size_t longest, double perSecond, double low,
               double high, unsigned seed)
{
    std::mt19937 random(seed);
    const std::size_t frames = audio.Frames(), lead = std::size_t(audio.rate);
    std::uniform_int_distribution<std::size_t> where(lead, frames - longest - 1), length(shortest, longest);
    std::uniform_real_distribution<double> size(low, high);
    const auto count = std::size_t(perSecond * double(frames - lead) / audio.rate);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = where(random), len = length(random);
        const double a = size(random) * (random() % 2 ? 1.0 : -1.0);
        for (std::size_t i = 0; i < len; ++i) {
            const double value = shape == Shape::Decaying ? std::exp(-double(i) / 4.0)
                                                          : std::sin(std::numbers::pi * (double(i) + 0.5) / double(len));
            for (int c = 0; c < audio.channels; ++c)
                audio.samples[(at + i) * std::size_t(audio.channels) + std::size_t(c)] += float(a * value);
        }
    }
}

// Hiss at -40 dBFS RMS, white or pink (Paul Kellet's filter), independent
// per channel.
void AddHiss(Audio& audio, bool pink, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> noise(audio.samples.size());
    for (int c = 0; c < audio.channels; ++c) {
        double b[7] = {};
        for (std::size_t i = std::size_t(c); i < noise.size(); i += std::size_t(audio.channels)) {
            const double w = normal(random);
            if (!pink) {
                noise[i] = w;
                continue;
            }
            b[0] = 0.99886 * b[0] + w * 0.0555179;
            b[1] = 0.99332 * b[1] + w * 0.0750759;
            b[2] = 0.96900 * b[2] + w * 0.1538520;
            b[3] = 0.86650 * b[3] + w * 0.3104856;
            b[4] = 0.55000 * b[4] + w * 0.5329522;
            b[5] = -0.7616 * b[5] - w * 0.0168980;
            noise[i] = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
            b[6] = w * 0.115926;
        }
    }
    double power = 0.0;
    for (double x : noise)
        power += x * x;
    const double scale = 0.01 / std::sqrt(power / double(noise.size()));
    for (std::size_t i = 0; i < noise.size(); ++i)
        audio.samples[i] += float(noise[i] * scale);
}

void ClipAt(Audio& audio, float level)
{
    for (float& x : audio.samples)
        x = std::clamp(x, -level, level);
}

void Clip(Audio& audio, double share)
{
    float peak = 0.0f;
    for (float x : audio.samples)
        peak = std::max(peak, std::fabs(x));
    ClipAt(audio, float(peak * share));
}

// Clipped at the level that a share of the frames after the lead-in
// reach in some channel.
void ClipFrames(Audio& audio, double share)
{
    const std::size_t channels = std::size_t(audio.channels), lead = std::size_t(audio.rate);
    std::vector<float> peaks;
    for (std::size_t f = lead; f < audio.Frames(); ++f) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(audio.samples[f * channels + c]));
        peaks.push_back(peak);
    }
    if (peaks.empty())
        return;
    auto at = peaks.begin() + std::ptrdiff_t(double(peaks.size()) * (1.0 - share));
    std::nth_element(peaks.begin(), at, peaks.end());
    ClipAt(audio, *at);
}

} // namespace

Audio Damaged(const Audio& clean, const std::string& kind, unsigned seed)
{
    Audio audio = clean;
    // Each damage draws from its own generator; the default seed gives the
    // clicks 11, the crackle 17 and the hiss 23.
    if (kind == "clicks")
        AddClicks(audio, Shape::Decaying, 1, 20, 4.0, 0.3, 0.9, seed - 6);
    else if (kind == "crackle")
        AddClicks(audio, Shape::Bump, 1, 3, 200.0, 0.01, 0.05, seed);
    else if (kind == "white" || kind == "pink")
        AddHiss(audio, kind == "pink", seed + 6);
    else if (kind == "clip30")
        Clip(audio, 0.3);
    else if (kind == "clip50")
        Clip(audio, 0.5);
    else if (kind == "all") {
        audio = Damaged(Damaged(Damaged(clean, "clicks", seed), "crackle", seed), "white", seed);
        ClipFrames(audio, 0.02);
    }
    return audio;
}

double SnrDb(const Audio& clean, const Audio& processed)
{
    const std::size_t from = std::size_t(clean.rate * clean.channels);
    const std::size_t count = std::min(clean.samples.size(), processed.samples.size());
    double cp = 0.0, pp = 0.0, cc = 0.0;
    for (std::size_t i = from; i < count; ++i) {
        cp += double(clean.samples[i]) * processed.samples[i];
        pp += double(processed.samples[i]) * processed.samples[i];
        cc += double(clean.samples[i]) * clean.samples[i];
    }
    const double gain = pp > 0.0 ? cp / pp : 0.0;
    double error = 0.0;
    for (std::size_t i = from; i < count; ++i)
        error += std::pow(clean.samples[i] - gain * processed.samples[i], 2);
    return 10.0 * std::log10(cc / std::max(error, 1e-30));
}

} // namespace restoration
