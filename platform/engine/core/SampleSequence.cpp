#include "SampleSequence.h"

#include "CoreError.h"

#include <algorithm>
#include <limits>

namespace audiocore {

namespace {

int64_t GranuleEnd(const SampleBlock& block, int64_t g)
{
    return std::min((g + 1) * kGranuleFrames, block.frames());
}

// First frame of step i when [0, length) is cut into steps equal steps.
int64_t StepBegin(int64_t length, int64_t steps, int64_t i)
{
    return (length / steps) * i + (length % steps) * i / steps;
}

int64_t StepOf(int64_t offset, int64_t length, int64_t steps)
{
    auto i = static_cast<int64_t>(static_cast<unsigned __int128>(offset) * static_cast<uint64_t>(steps) /
                                  static_cast<uint64_t>(length));
    while (i + 1 < steps && StepBegin(length, steps, i + 1) <= offset)
        ++i;
    while (i > 0 && StepBegin(length, steps, i) > offset)
        --i;
    return i;
}

void Merge(float* out, const MinMax& m)
{
    out[0] = std::min(out[0], m.min);
    out[1] = std::max(out[1], m.max);
}

} // namespace

SampleSequence::SampleSequence(int channels) : m_channels(channels)
{
    if (channels < 1 || channels > 8)
        ThrowInvalid("channel count out of range");
}

SampleSequence::Piece SampleSequence::MakePiece(std::shared_ptr<const SampleBlock> block, int64_t offset, int64_t frames)
{
    Piece piece{std::move(block), offset, frames, {}, {}};
    const SampleBlock& b = *piece.block;
    const int channels = b.channels();
    const int64_t end = offset + frames;
    const int64_t firstG = offset / kGranuleFrames;
    const int64_t lastG = (end - 1) / kGranuleFrames;
    std::vector<float> samples;
    auto measure = [&](int64_t from, int64_t to, std::vector<MinMax>& out) {
        samples.resize(static_cast<size_t>((to - from) * channels));
        b.Read(from, to - from, samples.data());
        out.resize(static_cast<size_t>(channels));
        MeasurePeaks(samples.data(), to - from, channels, out.data());
    };
    if (offset % kGranuleFrames != 0 || end < GranuleEnd(b, firstG))
        measure(offset, std::min(end, GranuleEnd(b, firstG)), piece.head);
    if (lastG != firstG && end < GranuleEnd(b, lastG))
        measure(lastG * kGranuleFrames, end, piece.tail);
    return piece;
}

void SampleSequence::AppendBlock(std::shared_ptr<const SampleBlock> block)
{
    if (block->channels() != m_channels)
        ThrowInvalid("block channel count differs from the sequence");
    if (block->frames() == 0)
        return;
    Piece piece{block, 0, block->frames(), {}, {}};
    m_starts.push_back(m_length);
    m_length += piece.frames;
    m_pieces.push_back(std::move(piece));
}

void SampleSequence::Reindex()
{
    m_starts.resize(m_pieces.size());
    m_length = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        m_starts[i] = m_length;
        m_length += m_pieces[i].frames;
    }
}

void SampleSequence::Coalesce()
{
    std::vector<Piece> merged;
    merged.reserve(m_pieces.size());
    for (Piece& piece : m_pieces) {
        if (!merged.empty()) {
            Piece& last = merged.back();
            if (last.block == piece.block && last.offset + last.frames == piece.offset) {
                last = MakePiece(last.block, last.offset, last.frames + piece.frames);
                continue;
            }
        }
        merged.push_back(std::move(piece));
    }
    m_pieces = std::move(merged);
    Reindex();
}

size_t SampleSequence::PieceAt(int64_t pos) const
{
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
    return static_cast<size_t>(it - m_starts.begin()) - 1;
}

size_t SampleSequence::SplitAt(int64_t pos)
{
    if (pos == m_length)
        return m_pieces.size();
    size_t i = PieceAt(pos);
    int64_t cut = pos - m_starts[i];
    if (cut == 0)
        return i;
    Piece whole = m_pieces[i];
    m_pieces[i] = MakePiece(whole.block, whole.offset, cut);
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    MakePiece(whole.block, whole.offset + cut, whole.frames - cut));
    Reindex();
    return i + 1;
}

void SampleSequence::Read(int64_t pos, int64_t count, float* out) const
{
    if (count <= 0)
        return;
    const int64_t end = pos + count;
    const int64_t from = std::clamp<int64_t>(pos, 0, m_length);
    const int64_t to = std::clamp<int64_t>(end, 0, m_length);
    std::fill(out, out + count * m_channels, 0.0f);
    if (from >= to)
        return;
    for (size_t i = PieceAt(from); i < m_pieces.size() && m_starts[i] < to; ++i) {
        const Piece& piece = m_pieces[i];
        int64_t a = std::max(from, m_starts[i]);
        int64_t b = std::min(to, m_starts[i] + piece.frames);
        piece.block->Read(piece.offset + (a - m_starts[i]), b - a, out + (a - pos) * m_channels);
    }
}

void SampleSequence::Peaks(int64_t start, int64_t end, int64_t steps, float* out) const
{
    if (steps <= 0)
        return;
    std::fill(out, out + steps * m_channels * 2, 0.0f);
    if (end <= start)
        return;
    if ((end - start) / steps >= 2 * kGranuleFrames)
        CoarsePeaks(start, end, steps, out);
    else
        ExactPeaks(start, end, steps, out);
}

void SampleSequence::CoarsePeaks(int64_t start, int64_t end, int64_t steps, float* out) const
{
    const int64_t length = end - start;
    const float inf = std::numeric_limits<float>::infinity();
    for (int64_t i = 0; i < steps * m_channels; ++i) {
        out[2 * i] = inf;
        out[2 * i + 1] = -inf;
    }
    const int64_t to = std::min(end, m_length);
    if (start < to) {
        for (size_t p = PieceAt(std::max<int64_t>(start, 0)); p < m_pieces.size() && m_starts[p] < to; ++p) {
            const Piece& piece = m_pieces[p];
            const SampleBlock& block = *piece.block;
            const int64_t base = m_starts[p] - piece.offset;   // sequence frame of block frame 0
            const int64_t firstG = piece.offset / kGranuleFrames;
            const int64_t lastG = (piece.offset + piece.frames - 1) / kGranuleFrames;
            const int64_t fromG = std::max(firstG, (std::max(start, m_starts[p]) - base) / kGranuleFrames);
            const int64_t toG = std::min(lastG, (to - 1 - base) / kGranuleFrames);
            for (int64_t g = fromG; g <= toG; ++g) {
                int64_t unitBegin = std::max({base + g * kGranuleFrames, m_starts[p], start});
                float* step = out + StepOf(unitBegin - start, length, steps) * m_channels * 2;
                for (int c = 0; c < m_channels; ++c) {
                    MinMax m;
                    if (g == firstG && !piece.head.empty())
                        m = piece.head[static_cast<size_t>(c)];
                    else if (g == lastG && !piece.tail.empty())
                        m = piece.tail[static_cast<size_t>(c)];
                    else
                        m = block.Granule(g, c);
                    Merge(step + 2 * c, m);
                }
            }
        }
    }
    for (int64_t i = 0; i < steps * m_channels * 2; ++i) {
        if (out[i] == inf || out[i] == -inf)
            out[i] = 0.0f;
    }
}

void SampleSequence::ExactPeaks(int64_t start, int64_t end, int64_t steps, float* out) const
{
    const int64_t length = end - start;
    std::vector<float> samples;
    std::vector<MinMax> peaks(static_cast<size_t>(m_channels));
    for (int64_t i = 0; i < steps; ++i) {
        int64_t a = start + StepBegin(length, steps, i);
        int64_t b = start + StepBegin(length, steps, i + 1);
        if (a >= m_length || b <= a)
            continue;
        samples.resize(static_cast<size_t>((b - a) * m_channels));
        Read(a, b - a, samples.data());
        MeasurePeaks(samples.data(), b - a, m_channels, peaks.data());
        for (int c = 0; c < m_channels; ++c) {
            out[(i * m_channels + c) * 2] = peaks[static_cast<size_t>(c)].min;
            out[(i * m_channels + c) * 2 + 1] = peaks[static_cast<size_t>(c)].max;
        }
    }
}

SampleSequence SampleSequence::Slice(int64_t start, int64_t end) const
{
    if (start < 0 || end < start || end > m_length)
        ThrowOutOfRange("range outside the audio");
    SampleSequence slice = *this;
    slice.Erase(end, m_length);
    slice.Erase(0, start);
    return slice;
}

void SampleSequence::Insert(int64_t pos, const SampleSequence& other)
{
    if (pos < 0 || pos > m_length)
        ThrowOutOfRange("insert position outside the audio");
    if (other.m_channels != m_channels)
        ThrowInvalid("channel counts differ");
    if (other.m_length == 0)
        return;
    std::vector<Piece> pieces = other.m_pieces;   // other may be this sequence
    size_t at = SplitAt(pos);
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(at), pieces.begin(), pieces.end());
    Coalesce();
}

void SampleSequence::Erase(int64_t start, int64_t end)
{
    if (start < 0 || end < start || end > m_length)
        ThrowOutOfRange("range outside the audio");
    if (start == end)
        return;
    size_t a = SplitAt(start);
    size_t b = SplitAt(end);
    m_pieces.erase(m_pieces.begin() + static_cast<std::ptrdiff_t>(a), m_pieces.begin() + static_cast<std::ptrdiff_t>(b));
    Coalesce();
}

} // namespace audiocore
