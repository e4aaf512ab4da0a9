#pragma once
// Runs a nonlinearity at four times the sample rate, so that the harmonics it
// makes above the original Nyquist frequency are filtered away instead of
// folding back as aliases: two half-band stages up (each doubles the rate),
// the shaping, and the same two stages down.
//
// Each stage is a polyphase IIR half-band filter: two chains of first-order
// allpass sections, whose outputs are the two phases of the doubled signal
// going up and are added going down. Together they make an elliptic low-pass,
// for a fraction of the work of a linear-phase FIR filter as selective. The
// first stage passes 0.2268 of its doubled rate (20 kHz at 44.1 kHz) and
// stops from 0.2732 78 dB down. The second passes as much and stops from
// 0.3866 (68 kHz at four times 44.1 kHz) 67 dB down: what either lets by of
// the shaping's harmonics is far weaker still, those harmonics being weak
// already (the loudest alias stays 90 dB below a hard-driven tone; a fourth
// section in the first stage, 104 dB down, would not lower it). The filters' phase is not linear: the delay
// is about kLatency frames at low frequencies and grows towards the top of
// the band, so a signal to be mixed with the shaped one goes through the
// same filters (Process's unshaped output).
//
// The filters run on pairs of channels side by side in the four lanes of a
// vector, each lane one branch of one channel, one block at a time: each
// chain of sections waits on its own last output, and separate passes over
// the block for the first stage up, the second stage both ways with the
// shaping, and the first stage down keep several chains going at once.

#include "effects/SimdMath.h"

#include <array>
#include <cstddef>
#include <vector>

namespace audiocore {

class Oversampler
{
public:
    static constexpr int kFactor = 4;
    // Frames per pass.
    static constexpr std::size_t kMaxBlock = 256;
    // The delay at low frequencies, to the nearest frame.
    static constexpr std::size_t kLatency = 4;

    Oversampler();
    void SetChannels(int channels);
    void Reset();

    // For frames of interleaved input: `shaped` gets them shaped at four
    // times the rate (shape(Vector4, pair) -> Vector4 on four samples of the
    // pair of channels at a time, (left n, left n + 1, right n, right n + 1),
    // each call's samples following the last call's for that pair, with
    // shape(0) = 0) and back, each frame of a pair of channels passed
    // through finish[pair].Run(Vector4) -> Vector4 on the way out (the left
    // channel in lane 0, the right in lane 2: a filter that follows the
    // shaping costs next to nothing there, its state copied in and out
    // around each block); `unshaped`, unless null, gets
    // the same signal through the same filters without either. The outputs
    // may be the input itself.
    template <class Shape, class Stage>
    void Process(const float* in, std::size_t frames, float* shaped, float* unshaped, Shape shape, Stage* finish);

private:
    static constexpr std::size_t kFirstSections = 3, kSecondSections = 1;

    // Each chain's history: element 0 the input before, element s + 1 the
    // previous output of section s (which is also section s + 1's input).
    // The loops work on copies of the histories and coefficients in local
    // variables: stores to the output could alias members, which would keep
    // every step of a chain waiting on a store and a load.
    template <std::size_t N>
    using History = std::array<Vector4, N + 1>;
    template <std::size_t N>
    using Coefficients = std::array<Vector4, N>;
    // One pair of channels.
    struct Pair
    {
        History<kFirstSections> firstUp;
        History<kSecondSections> secondUp;
        // [0] the shaped signal, [1] the unshaped.
        History<kSecondSections> secondDown[2];
        History<kFirstSections> firstDown[2];
    };

    // y = x_before + a (x - y_before) for each section in turn: the sum of
    // products written so that each output waits only on a multiply and an
    // add after the one before it.
    template <std::size_t N>
    static Vector4 Chain(Vector4 x, History<N>& history, const Coefficients<N>& a)
    {
        for (std::size_t s = 0; s < N; ++s) {
            const Vector4 y = (history[s] + a[s] * x) - a[s] * history[s + 1];
            history[s] = x;
            x = y;
        }
        history[N] = x;
        return x;
    }

    template <class Shape, class Stage>
    void ProcessPair(std::size_t p, const float* in, std::size_t frames, float* shaped, float* unshaped, Shape shape,
                     Stage* finish);
    void Up(Pair& pair, const float* in, std::size_t frames, std::size_t first);
    template <class Stage>
    void Down(History<kFirstSections>& history, const Vector4* twice, std::size_t frames, std::size_t first,
              float* out, Stage& finish) const;
    // The unshaped path's finish.
    struct Unchanged
    {
        Vector4 Run(Vector4 x) const { return x; }
    };

    std::size_t m_channels = 0;
    // Coefficients per lane: going up the lanes are (left branch 0, left
    // branch 1, right branch 0, right branch 1); going down the even samples
    // take branch 1 and the odd ones branch 0 (see Down).
    Coefficients<kFirstSections> m_firstUp, m_firstDown;
    Coefficients<kSecondSections> m_secondUp, m_secondDown;
    std::vector<Pair> m_pairs;
    // One block of a pair at twice the rate: (left 2n, left 2n + 1, right 2n,
    // right 2n + 1) per frame, on the way up, then on the way down for each
    // path.
    std::vector<Vector4> m_up, m_down[2];
};

namespace oversampling {

// (a[i], a[j], b[k], b[l]).
template <int I, int J, int K, int L>
Vector4 Pick(Vector4 a, Vector4 b)
{
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(L, K, J, I));
}

} // namespace oversampling

template <class Shape, class Stage>
void Oversampler::Process(const float* in, std::size_t frames, float* shaped, float* unshaped, Shape shape,
                          Stage* finish)
{
    for (std::size_t done = 0; done < frames; done += kMaxBlock) {
        const std::size_t n = std::min(kMaxBlock, frames - done), offset = done * m_channels;
        for (std::size_t p = 0; p < m_pairs.size(); ++p)
            ProcessPair(p, in + offset, n, shaped + offset, unshaped ? unshaped + offset : nullptr, shape, finish);
    }
}

// The second stage runs at twice the rate: two steps for each frame, the
// even sample then the odd. Going up, each step gives the pair of samples
// at four times the rate from branches 0 and 1. Going down, the pair of
// samples 2m, 2m + 1 at four times the rate go to branches 1 and 0 and are
// added: the filter's output at its odd instants, which needs no sample
// from the step before.
template <class Shape, class Stage>
void Oversampler::ProcessPair(std::size_t p, const float* in, std::size_t frames, float* shaped, float* unshaped,
                              Shape shape, Stage* finish)
{
    using oversampling::Pick;
    Pair& pair = m_pairs[p];
    Up(pair, in, frames, 2 * p);
    History<kSecondSections> up = pair.secondUp, down[2] = {pair.secondDown[0], pair.secondDown[1]};
    const Coefficients<kSecondSections> upSections = m_secondUp, downSections = m_secondDown;
    for (std::size_t i = 0; i < frames; ++i) {
        const Vector4 twice = m_up[i];
        Vector4 even = Pick<0, 0, 2, 2>(twice, twice), odd = Pick<1, 1, 3, 3>(twice, twice);
        even = Chain<kSecondSections>(even, up, upSections);
        odd = Chain<kSecondSections>(odd, up, upSections);
        const auto downTo = [&](int path, Vector4 y0, Vector4 y1) {
            y0 = Chain<kSecondSections>(y0, down[path], downSections);
            y1 = Chain<kSecondSections>(y1, down[path], downSections);
            // (left 2n, right 2n, left 2n + 1, right 2n + 1), then in the
            // order of m_up.
            const Vector4 sums = Pick<0, 2, 0, 2>(y0, y1) + Pick<1, 3, 1, 3>(y0, y1);
            m_down[path][i] = Pick<0, 2, 1, 3>(sums, sums);
        };
        const Vector4 shapedEven = shape(even, p);
        downTo(0, shapedEven, shape(odd, p));
        if (unshaped)
            downTo(1, even, odd);
    }
    pair.secondUp = up;
    pair.secondDown[0] = down[0];
    pair.secondDown[1] = down[1];
    Down(pair.firstDown[0], m_down[0].data(), frames, 2 * p, shaped, finish[p]);
    if (unshaped) {
        Unchanged unchanged;
        Down(pair.firstDown[1], m_down[1].data(), frames, 2 * p, unshaped, unchanged);
    }
}

// The even samples at twice the rate through branch 1, the odd ones through
// branch 0, added; each stage down halves the gain, which the end restores.
template <class Stage>
void Oversampler::Down(History<kFirstSections>& history, const Vector4* twice, std::size_t frames,
                       std::size_t first, float* out, Stage& finish) const
{
    using oversampling::Pick;
    History<kFirstSections> h = history;
    const Coefficients<kFirstSections> a = m_firstDown;
    Stage stage = finish;
    const std::size_t channels = m_channels;
    const bool second = first + 1 < channels;
    const auto put = [&](std::size_t i, Vector4 y) {
        const Vector4 sums = stage.Run((y + Pick<1, 0, 3, 2>(y, y)) * 0.25f);
        out[i * channels + first] = sums[0];
        if (second)
            out[i * channels + first + 1] = sums[2];
    };
    for (std::size_t i = 0; i < frames; ++i)
        put(i, Chain<kFirstSections>(twice[i], h, a));
    history = h;
    finish = stage;
}

} // namespace audiocore
