#pragma once
// The samples of a recording: an ordered list of pieces of shared, immutable
// sample blocks. Copies, slices, inserts and deletes only rearrange pieces,
// so they cost nothing in proportion to the audio's length.

#include "SampleBlock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace audiocore {

class SampleSequence
{
public:
    explicit SampleSequence(int channels = 2);

    int channels() const { return m_channels; }
    int64_t length() const { return m_length; }
    size_t pieceCount() const { return m_pieces.size(); }

    // Reads frames [pos, pos + count) interleaved; frames outside the
    // sequence read as silence.
    void Read(int64_t pos, int64_t count, float* out) const;

    // Per step and channel (min, max) over [start, end) cut into steps equal
    // steps: out holds steps x channels x 2 floats. Steps of at least two
    // granules come from the summaries alone (a granule counts in the step
    // where it begins); shorter steps are measured exactly. Steps past the
    // end are silence.
    void Peaks(int64_t start, int64_t end, int64_t steps, float* out) const;

    SampleSequence Slice(int64_t start, int64_t end) const;
    void Insert(int64_t pos, const SampleSequence& other);
    void Append(const SampleSequence& other) { Insert(m_length, other); }
    void Erase(int64_t start, int64_t end);

    // Appends a block as a whole piece (used by SequenceBuilder).
    void AppendBlock(std::shared_ptr<const SampleBlock> block);

private:
    struct Piece
    {
        std::shared_ptr<const SampleBlock> block;
        int64_t offset = 0;          // first frame inside the block
        int64_t frames = 0;
        // Exact peaks of the first and last granule when the piece covers
        // them only in part (the block summary would show foreign frames).
        std::vector<MinMax> head, tail;
    };

    static Piece MakePiece(std::shared_ptr<const SampleBlock> block, int64_t offset, int64_t frames);
    // Index of the piece that starts at pos, splitting one if needed.
    size_t SplitAt(int64_t pos);
    size_t PieceAt(int64_t pos) const;
    void Reindex();
    void Coalesce();
    void CoarsePeaks(int64_t start, int64_t end, int64_t steps, float* out) const;
    void ExactPeaks(int64_t start, int64_t end, int64_t steps, float* out) const;

    int m_channels;
    std::vector<Piece> m_pieces;
    std::vector<int64_t> m_starts;   // first frame of each piece
    int64_t m_length = 0;
};

} // namespace audiocore
