#include "effects/SegmentStream.h"

#include "effects/SimdMath.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace audiocore {

namespace {

// Below this many frames a block is not worth a thread per channel.
constexpr std::size_t kThreadedFrames = 4096;
// Each participant in a run of guesses takes this many segments in a row:
// on short blocks fewer threads take part, each of which would first touch
// its scratch (pages the system supplies dearly, most of all on a virtual
// machine) for only a segment or two, and wake for it.
constexpr std::size_t kGuessesInARow = 4;

// One past the last of the samples where a and b differ bit for bit (-0
// and +0 are not the same input), 0 where they are the same.
std::size_t DifferUntil(const float* a, const float* b, std::size_t count)
{
    if (std::memcmp(a, b, count * sizeof(float)) == 0)
        return 0;
    while (std::memcmp(a + count - 1, b + count - 1, sizeof(float)) == 0)
        --count;
    return count;
}

} // namespace

void SegmentStream::Configure(std::size_t hop, std::size_t before, std::size_t after)
{
    m_hop = hop;
    m_before = before;
    m_after = after;
    Reset();
}

void SegmentStream::Reset()
{
    m_window.assign(m_before, 0.0f);
    m_window.reserve(m_before + 2 * m_hop + m_after);
    m_out.assign(Latency(), 0.0f);
    m_outRead = 0;
    m_guessing = true;
    m_begin = m_before;
    m_end = std::string::npos;
}

void SegmentStream::EndInput()
{
    m_end = std::min(m_end, m_window.size());
}

SegmentStream::Audio SegmentStream::AudioOf(std::size_t k) const
{
    const std::size_t at = k * m_hop;
    const auto clip = [&](std::size_t i) { return std::clamp(i, at, at + Whole()) - at; };
    return {clip(m_begin), clip(m_end)};
}

void SegmentStream::Run(std::size_t k, std::size_t slot, std::span<float> window, const CarryingSegment& segment) const
{
    const Audio audio = AudioOf(k);
    if (audio.end > m_before)
        segment(slot, k, window.subspan(audio.first, audio.end - audio.first), m_before - audio.first);
}

std::size_t SegmentStream::Segments() const
{
    return m_window.size() < Whole() ? 0 : (m_window.size() - Whole()) / m_hop + 1;
}

void SegmentStream::Emit(std::size_t k)
{
    const auto hop = Window(k).subspan(m_before, m_hop);
    m_out.insert(m_out.end(), hop.begin(), hop.end());
}

void SegmentStream::Finish(std::size_t segments, float* samples, std::size_t count)
{
    const std::size_t taken = segments * m_hop;
    m_window.erase(m_window.begin(), m_window.begin() + std::ptrdiff_t(taken));
    m_begin -= std::min(m_begin, taken);
    if (m_end != std::string::npos)
        m_end -= std::min(m_end, taken);
    // The queue always holds at least count samples: it starts with the
    // latency and gains a hop for every hop taken in.
    std::copy(m_out.begin() + std::ptrdiff_t(m_outRead), m_out.begin() + std::ptrdiff_t(m_outRead + count), samples);
    m_outRead += count;
    if (m_outRead > 4 * m_hop + 4096) {
        m_out.erase(m_out.begin(), m_out.begin() + std::ptrdiff_t(m_outRead));
        m_outRead = 0;
    }
}

void SegmentStream::ProcessInStep(std::span<SegmentStream* const> streams, std::span<float* const> samples,
                                  std::size_t count, const SegmentsInStep& segment)
{
    if (streams.empty())
        return;
    for (std::size_t c = 0; c < streams.size(); ++c)
        streams[c]->m_window.insert(streams[c]->m_window.end(), samples[c], samples[c] + count);
    // Alike and fed alike, the streams hold the same segments.
    const std::size_t segments = streams.front()->Segments();
    std::vector<std::span<float>> windows(streams.size());
    for (std::size_t k = 0; k < segments; ++k) {
        for (std::size_t c = 0; c < streams.size(); ++c)
            windows[c] = streams[c]->Window(k);
        segment(windows, streams.front()->m_before);
        for (SegmentStream* stream : streams)
            stream->Emit(k);
    }
    for (std::size_t c = 0; c < streams.size(); ++c)
        streams[c]->Finish(segments, samples[c], count);
}

namespace {

// Segments that carry nothing.
class NoCarry final : public SegmentStream::Carry
{
public:
    void Expect(std::size_t) override {}
    bool Holds(std::size_t) const override { return true; }
    void Pass(std::size_t) override {}
};

} // namespace

void SegmentStream::Process(float* samples, std::size_t count, WorkerPool& pool, const SpreadSegment& segment)
{
    NoCarry none;
    Process(samples, count, pool, none,
            [&](std::size_t slot, std::size_t, std::span<float> window, std::size_t start) {
                segment(slot, window, start);
            });
}

void SegmentStream::Process(float* samples, std::size_t count, WorkerPool& pool, Carry& carry,
                            const CarryingSegment& segment)
{
    m_window.insert(m_window.end(), samples, samples + count);
    const std::size_t segments = Segments(), whole = Whole();
    carry.Expect(segments);
    const bool guessed = m_guessing && segments > 1 && pool.ThreadCount() > 1;
    if (guessed) {
        m_made.resize(segments * whole);
        pool.Run((segments + kGuessesInARow - 1) / kGuessesInARow, [&](std::size_t slot, std::size_t row) {
            for (std::size_t k = row * kGuessesInARow; k < std::min(segments, (row + 1) * kGuessesInARow); ++k) {
                const auto made = std::span(m_made).subspan(k * whole, whole);
                const auto window = Window(k);
                std::copy(window.begin(), window.end(), made.begin());
                Run(k, slot, made, segment);
            }
        });
    }
    // A window is still as the input made it while every sample changed so
    // far lies before it: the segments only change their own windows, and
    // the windows move on.
    std::size_t changedEnd = 0, changed = 0;
    for (std::size_t k = 0; k < segments; ++k) {
        const auto window = Window(k);
        const bool unchanged = changedEnd <= k * m_hop;
        changed += unchanged ? 0 : 1;
        std::size_t end = 0;
        if (guessed && unchanged && carry.Holds(k)) {
            const float* made = m_made.data() + k * whole;
            end = DifferUntil(made + m_before, window.data() + m_before, whole - m_before);
            end += end > 0 ? m_before : 0;
            // Past `end` the guess left the window's samples as they are.
            if (end > 0)
                std::copy(made + m_before, made + end, window.begin() + std::ptrdiff_t(m_before));
        } else {
            m_input.assign(window.begin(), window.end());
            Run(k, 0, window, segment);
            end = DifferUntil(m_input.data(), window.data(), whole);
        }
        if (end > 0)
            changedEnd = std::max(changedEnd, k * m_hop + end);
        carry.Pass(k);
        Emit(k);
    }
    // Where most windows change (dense crackle), guesses cost more than
    // they save: the next segments run one after another until fewer do.
    m_guessing = 2 * changed <= segments;
    Finish(segments, samples, count);
}

// Stereo, by far the most common, four frames at a time.
void Deinterleave(const float* interleaved, std::size_t frames, std::vector<std::vector<float>>& rows)
{
    const std::size_t channels = rows.size();
    std::size_t i = 0;
    if (channels == 2)
        for (float *left = rows[0].data(), *right = rows[1].data(); i + 4 <= frames; i += 4) {
            const Vector4 a = Load4(interleaved + 2 * i), b = Load4(interleaved + 2 * i + 4);
            Store4(left + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
            Store4(right + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
        }
    for (; i < frames; ++i)
        for (std::size_t c = 0; c < channels; ++c)
            rows[c][i] = interleaved[i * channels + c];
}

void Interleave(const std::vector<std::vector<float>>& rows, std::size_t frames, float* interleaved)
{
    const std::size_t channels = rows.size();
    std::size_t i = 0;
    if (channels == 2)
        for (const float *left = rows[0].data(), *right = rows[1].data(); i + 4 <= frames; i += 4) {
            const Vector4 l = Load4(left + i), r = Load4(right + i);
            Store4(interleaved + 2 * i, _mm_unpacklo_ps(l, r));
            Store4(interleaved + 2 * i + 4, _mm_unpackhi_ps(l, r));
        }
    for (; i < frames; ++i)
        for (std::size_t c = 0; c < channels; ++c)
            interleaved[i * channels + c] = rows[c][i];
}

void ChannelRunner::Run(float* interleaved, std::size_t frames, std::size_t channels, const ChannelFunction& fn)
{
    if (channels == 1) {
        fn(0, interleaved, frames);
        return;
    }
    m_scratch.resize(channels);
    for (std::vector<float>& row : m_scratch)
        row.resize(frames);
    Deinterleave(interleaved, frames, m_scratch);
    const auto run = [&](std::size_t, std::size_t c) { fn(c, m_scratch[c].data(), frames); };
    if (frames >= kThreadedFrames)
        m_pool.Run(channels, run);
    else
        for (std::size_t c = 0; c < channels; ++c)
            run(0, c);
    Interleave(m_scratch, frames, interleaved);
}

} // namespace audiocore
