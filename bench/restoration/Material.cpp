#include "Material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>

namespace restoration {

bool WavReader::Open(const std::string& path)
{
    m_file.open(path, std::ios::binary);
    char riff[12] = {};
    if (!m_file.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0)
        return false;
    int format = 0;
    for (char chunk[8]; m_file.read(chunk, 8);) {
        std::uint32_t size = 0;
        std::memcpy(&size, chunk + 4, 4);
        auto skip = std::streamoff(size) + (size & 1);
        if (std::memcmp(chunk, "data", 4) == 0) {
            m_data = m_file.tellg();
            const std::size_t frameBytes = std::size_t(channels) * (m_bits / 8);
            m_file.seekg(0, std::ios::end);
            const auto available = std::size_t(m_file.tellg() - m_data);
            m_file.seekg(m_data);
            frames = frameBytes == 0 ? 0 : std::min<std::size_t>(size, available) / frameBytes;
            return channels > 0 && ((format == 1 && m_bits == 16) || (format == 3 && m_bits == 32));
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            char body[26] = {};
            const std::uint32_t length = std::min<std::uint32_t>(size, 26);
            if (size < 16 || !m_file.read(body, length))
                return false;
            std::uint16_t tag = 0, count = 0, bits = 0;
            std::uint32_t samplesPerSecond = 0;
            std::memcpy(&tag, body, 2);
            std::memcpy(&count, body + 2, 2);
            std::memcpy(&samplesPerSecond, body + 4, 4);
            std::memcpy(&bits, body + 14, 2);
            if (tag == 0xFFFE && size >= 26)
                std::memcpy(&tag, body + 24, 2);
            format = tag;
            m_bits = bits;
            channels = count;
            rate = int(samplesPerSecond);
            skip -= length;
        }
        m_file.seekg(skip, std::ios::cur);
    }
    return false;
}

void WavReader::Rewind()
{
    m_file.clear();
    m_file.seekg(m_data);
}

std::size_t WavReader::Read(std::size_t count, std::vector<float>& samples)
{
    const std::size_t wanted = count * std::size_t(channels);
    samples.resize(wanted);
    if (m_bits == 32) {
        m_file.read(reinterpret_cast<char*>(samples.data()), std::streamsize(wanted * 4));
        samples.resize(std::size_t(m_file.gcount()) / 4);
    } else {
        m_raw.resize(wanted);
        m_file.read(reinterpret_cast<char*>(m_raw.data()), std::streamsize(wanted * 2));
        samples.resize(std::size_t(m_file.gcount()) / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(m_raw[i]) / 32768.0f;
    }
    samples.resize(samples.size() - samples.size() % std::size_t(channels));
    return samples.size() / std::size_t(channels);
}

bool ReadWav(const std::string& path, Audio& audio)
{
    WavReader reader;
    if (!reader.Open(path))
        return false;
    audio.rate = reader.rate;
    audio.channels = reader.channels;
    return reader.Read(reader.frames, audio.samples) == reader.frames;
}

bool WavWriter::Open(const std::string& path, int rate, int channels, std::size_t frames)
{
    m_file.open(path, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) { m_file.write(reinterpret_cast<const char*>(&value), bytes); };
    const auto data = std::uint32_t(frames * std::size_t(channels) * 4);
    m_file.write("RIFF", 4);
    put(36 + data, 4);
    m_file.write("WAVEfmt ", 8);
    put(16, 4);
    put(3, 2);
    put(std::uint32_t(channels), 2);
    put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate * channels * 4), 4);
    put(std::uint32_t(channels * 4), 2);
    put(32, 2);
    m_file.write("data", 4);
    put(data, 4);
    return bool(m_file);
}

bool WavWriter::Write(std::span<const float> samples)
{
    m_file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 4));
    return bool(m_file);
}

bool WriteWav(const std::string& path, const Audio& audio)
{
    WavWriter writer;
    return writer.Open(path, audio.rate, audio.channels, audio.Frames()) && writer.Write(audio.samples);
}

// The damages, each a function of the clean audio.
const char* const kDamages[7] = {"clicks", "crackle", "crackle1", "white", "pink", "clip30", "clip50"};

namespace {

// Clicks of random sign and size at random places after the lead-in, the
// same in every channel: a jump that decays as e^(-k/4) (a record's click)
// or a half sine (a crackle's bump).
enum class Shape { Decaying, Bump };

std::vector<Click> DrawClicks(const Audio& audio, std::size_t shortest, std::size_t longest, double perSecond,
                              double low, double high, unsigned seed)
{
    std::mt19937 random(seed);
    const std::size_t frames = audio.Frames(), lead = std::size_t(audio.rate);
    std::uniform_int_distribution<std::size_t> where(lead, frames - longest - 1), length(shortest, longest);
    std::uniform_real_distribution<double> size(low, high);
    const auto count = std::size_t(perSecond * double(frames - lead) / audio.rate);
    std::vector<Click> clicks;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = where(random), len = length(random);
        const double a = size(random) * (random() % 2 ? 1.0 : -1.0);
        clicks.push_back({at, len, a});
    }
    return clicks;
}

void AddClicks(Audio& audio, Shape shape, const std::vector<Click>& clicks)
{
    for (const Click& click : clicks)
        for (std::size_t i = 0; i < click.length; ++i) {
            const double value = shape == Shape::Decaying ? std::exp(-double(i) / 4.0) : BumpSample(click.length, i);
            for (int c = 0; c < audio.channels; ++c)
                audio.samples[(click.at + i) * std::size_t(audio.channels) + std::size_t(c)] +=
                    float(click.amplitude * value);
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

std::vector<Click> DecayingClicks(const Audio& clean, unsigned seed)
{
    return DrawClicks(clean, 1, 20, 4.0, 0.3, 0.9, seed - 6);
}

std::vector<Click> CrackleBumps(const Audio& clean, unsigned seed)
{
    return DrawClicks(clean, 1, 3, 200.0, 0.01, 0.05, seed);
}

std::vector<Click> SingleSampleCrackle(const Audio& clean, unsigned seed)
{
    return DrawClicks(clean, 1, 1, 300.0, 0.02, 0.12, seed + 3);
}

double BumpSample(std::size_t length, std::size_t i)
{
    return std::sin(std::numbers::pi * (double(i) + 0.5) / double(length));
}

Audio Damaged(const Audio& clean, const std::string& kind, unsigned seed)
{
    Audio audio = clean;
    // Each damage draws from its own generator; the default seed gives the
    // clicks 11, the crackle 17, the single-sample crackle 20 and the hiss
    // 23.
    if (kind == "clicks")
        AddClicks(audio, Shape::Decaying, DecayingClicks(clean, seed));
    else if (kind == "crackle")
        AddClicks(audio, Shape::Bump, CrackleBumps(clean, seed));
    else if (kind == "crackle1")
        AddClicks(audio, Shape::Bump, SingleSampleCrackle(clean, seed));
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

double BestGain(const Audio& clean, const Audio& processed)
{
    const std::size_t from = std::size_t(clean.rate * clean.channels);
    const std::size_t count = std::min(clean.samples.size(), processed.samples.size());
    double cp = 0.0, pp = 0.0;
    for (std::size_t i = from; i < count; ++i) {
        cp += double(clean.samples[i]) * processed.samples[i];
        pp += double(processed.samples[i]) * processed.samples[i];
    }
    return pp > 0.0 ? cp / pp : 0.0;
}

double SnrDb(const Audio& clean, const Audio& processed)
{
    const std::size_t from = std::size_t(clean.rate * clean.channels);
    const std::size_t count = std::min(clean.samples.size(), processed.samples.size());
    const double gain = BestGain(clean, processed);
    double cc = 0.0, error = 0.0;
    for (std::size_t i = from; i < count; ++i) {
        cc += double(clean.samples[i]) * clean.samples[i];
        error += std::pow(clean.samples[i] - gain * processed.samples[i], 2);
    }
    return 10.0 * std::log10(cc / std::max(error, 1e-30));
}

} // namespace restoration
