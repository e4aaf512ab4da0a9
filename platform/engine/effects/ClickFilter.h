#pragma once
// Click Filter: finds clicks and crackle where an autoregressive model of
// the music stops predicting it, and rebuilds the damaged samples by
// least-squares AR interpolation or takes a click away as the decaying
// shape it has (see DecayingClick), whichever fits the music better;
// faint crackle is taken away at its fitted size. Declicking looks for clicks of up to
// about 1.5 ms, where the forward and the backward prediction errors both
// jump far above their typical size, and, once the recording's clicks have
// told the decay they share, where the whole decaying shape stands out of
// every channel at once (see TakeAwayMatchedClicks); decrackling for the
// many short, small clicks of crackle, through the filters matched to a lone impulse and to
// bumps of two and three samples in the errors (see ShortBump). An amount
// of 0 switches either off.

#include "effects/ArModel.h"
#include "effects/DecayingClick.h"
#include "effects/Effect.h"
#include "effects/SegmentStream.h"
#include "effects/SharedDecay.h"
#include "effects/ShortBump.h"
#include "effects/WorkerPool.h"

#include <array>
#include <cstdint>
#include <vector>

namespace audiocore {

class ClickFilter final : public Effect, private SegmentStream::Carry
{
public:
    enum ParameterIndex { Declick, Decrackle };

    ClickFilter();
    static std::span<const ParameterInfo> ParameterTable();

    // The threads it runs on (0, the default: as many as the processor
    // has). The sound does not depend on it.
    void SetThreadCount(std::size_t count) { m_pool.SetThreadCount(count); }

    // The order of the model of the music at a rate, and the decay times
    // (in samples) that a decaying click's shape is tried with.
    static std::size_t ModelOrder(int rate);
    static std::vector<double> DecayTimes(int rate);

    const char* StateKey() const override { return "ClickFilter"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override;
    void Process(float* samples, std::size_t frames) override;
    void EndInput() override;

    // Rebuilds frames [first, end) of the masked channels (bit c: channel c)
    // of an interleaved block from the audio around them. False, and the
    // block unchanged, when the range is empty or not inside the block, the
    // audio around it holds a value that is no number, or the repair cannot
    // be solved.
    static bool InterpolateFrames(std::span<float> interleaved, std::size_t channels, std::size_t first,
                                  std::size_t end, std::uint32_t mask);

private:
    // The scratch of the work on a segment of one channel, one for each
    // thread working on it side by side. A segment's repair depends on its
    // window and the decay time its clicks share with those before it
    // alone.
    struct Channel
    {
        ArModel model, betweenModel;
        std::vector<float> original, forward, backward, forwardScales, backwardScales, scratch, burst, split;
        // The forward errors' scales at the first look, before any repair.
        std::vector<float> firstScales;
        // The forward errors run backwards through the model (see
        // RepairFaintCrackle).
        std::vector<float> taps, matched, faint, firstRepair;
        // The filters matched to the bumps' shapes (see WeighFaintCrackle):
        // their outputs and typical sizes, and at each sample how far the
        // bump that stands out most does (in thresholds) and its shape.
        ShortBump bump;
        std::array<std::vector<float>, ShortBump::kShapes> shaped, shapedScales;
        std::vector<float> standing;
        std::vector<std::uint8_t> shapes;
        std::vector<ShortBump::Found> bumps;
        bool crackleWeighed = false;
        // Where the declicker changed the window.
        std::vector<std::uint8_t> declicked;
        std::vector<bool> known;
        std::vector<double> burstErrors, lobes;
        std::vector<std::uint8_t> marks, found, crackle;
        std::vector<ArModel::Stretch> between;
        DecayingClick decay;
        std::vector<float> decayed;
        // What the decaying clicks taken away say of their decay, by where
        // each begins (see NoteDecay).
        struct NotedDecay
        {
            std::size_t first = 0;
            SharedDecay::Evidence evidence;
        };
        std::vector<NotedDecay> notedDecays;
        // Where the clicks left to the next segment begin (see RepairMarked).
        std::size_t handedOver = 0;
        // How far the errors stand out (see ShareEvidence): this channel's
        // own, and the most of the other channels' at the same instant.
        std::vector<float> ownForward, ownBackward, otherForward, otherBackward;
        // How far a decaying click's shape stands out of this channel's
        // errors at each head weighed (see WeighHeadShapes).
        std::vector<double> ownShape;
        double confirmedShare = 1.0;
        // The window's scales of the forward and the backward errors as
        // ShareEvidence measured them into forwardScales and backwardScales,
        // until the first look uses them (-1: none).
        std::array<double, 2> sharedScales{-1.0, -1.0};
        // LocalScales' scratch.
        std::vector<float> stretchScales, sizes;
        // How far a click of the shared decay stands out of the errors at
        // each start (see TakeAwayMatchedClicks), with its sign.
        std::vector<float> matchedDecay;
    };
    // The work of one thread on a segment: the channels of its window.
    struct Slot
    {
        std::vector<Channel> channels;
        std::vector<std::vector<float>> samples;
        // How far a click of the shared decay stands out of every channel
        // at once (see TakeAwayMatchedClicks).
        std::vector<float> joint;
    };
    // What a segment carries to the next (see SegmentStream::Carry): the
    // decay time shared that it ran with, whether its repair depends on it
    // (see DecayingClick::Doubted), and what its clicks said of their
    // decay.
    struct SegmentDecays
    {
        bool ran = false, doubted = false;
        double shared = 0.0;
        std::vector<SharedDecay::Evidence> found;
    };
    void Expect(std::size_t segments) override;
    bool Holds(std::size_t k) const override;
    void Pass(std::size_t k) override;
    void RepairSegment(Slot& slot, std::span<float> window, std::size_t start, SegmentDecays& decays);
    // Each click of the segment's own stretch [start, start + hop), up to
    // where it hands the rest over, once, as its last repair noted it.
    static void CollectDecays(Slot& slot, std::size_t start, std::size_t handedOver, SegmentDecays& decays);
    // Notes what the fit just made of the burst [first, end) says of its
    // decay, as it is taken away, where the burst holds a click.
    static void NoteDecay(Channel& channel, std::size_t first, std::size_t end);
    // How far each channel's prediction errors stand out, in their typical
    // sizes, into each channel's otherForward and otherBackward (the most
    // of the other channels at each sample).
    void ShareEvidence(Slot& slot, const std::vector<bool>& estimated);
    // How far a decaying click's shape stands out of each channel's errors
    // (see DecayingClick::Weigh), into each channel's ownShape.
    void WeighHeadShapes(Slot& slot);
    // Silences bursts within digital silence whose runs of loud samples
    // last up to `longest` samples.
    void RepairClicksInSilence(std::span<float> window, std::size_t start, std::size_t longest) const;
    // Once the recording's decay time tau is known: takes away the clicks
    // of that decay that stand out of every channel at once further than
    // the music does, where the first looks left them, short of where the
    // clicks left to the next segment begin (handedOver). modelFits[c]:
    // channel c's model and errors describe its window (on return too).
    void TakeAwayMatchedClicks(Slot& slot, std::size_t start, std::size_t handedOver, double tau,
                               std::vector<bool>& modelFits);
    // The model of the window as it now stands, its forward errors and
    // their typical sizes; false where it gives none or all is silence.
    bool ModelWindow(Channel& channel, std::span<const float> window) const;
    // The typical sizes of channel.forward; false where all is silence.
    static bool ScaleErrors(Channel& channel);
    // Takes away from another channel's window the clicks `taken` took
    // away as decaying shapes (its window now takenWindow), where that
    // channel left them; true when it changed its window.
    bool TakeAwayClicksOf(const Channel& taken, std::span<const float> takenWindow, Channel& channel,
                          std::span<float> window, std::size_t start, std::size_t handedOver);
    double TakeAwayShared(Channel& channel, std::span<const float> window, std::size_t first, std::size_t end,
                          double tau);
    // True when it changed the window.
    bool ReweighRepairs(Channel& channel, std::span<float> window, std::size_t start, std::size_t handedOver,
                        double tau);
    static bool OneSource(const Slot& slot);
    // The largest of the statistics joint holds outside [t - p, t + p], not
    // counting one other click: one that reaches the threshold, or stands
    // kMatchedAlone times above the rest.
    static float LargestElsewhere(const std::vector<float>& joint, std::size_t t, std::size_t p, double threshold);
    // How far a click of decay tau stands out of the channel's errors at
    // each start, into channel.matchedDecay; false when the model gives none.
    bool MatchDecay(Channel& channel, std::span<const float> window, double tau, bool modelFits) const;
    // True when the window is left as it was and channel.model and
    // channel.forward still describe it. The model and its errors of the
    // window as it comes are in channel.model, .forward and .backward.
    bool RepairClicks(Channel& channel, std::span<float> window, std::size_t start);
    // Marks the clicks that the model's errors show from start on; false
    // when there are none. The second look at a repaired
    // stretch adds only clicks away from those marked already.
    // medianScale: measures the errors against their median (see
    // FitBetweenClicks) rather than their mean with the outliers cut.
    bool Find(Channel& channel, std::size_t start, bool firstLook, bool medianScale);
    // A model of the window without the clicks marked (each with room for
    // its tail) into channel.model, and its errors over the whole window
    // into channel.forward and channel.backward; false when the music
    // between the clicks gives none (nothing changed then).
    bool FitBetweenClicks(Channel& channel, std::span<const float> window);
    // Sorts the runs of marks into channel.found, those whose largest
    // prediction error stands out of the music around (clicks), and
    // channel.crackle; false when none is a click.
    bool SplitOffCrackle(Channel& channel, std::span<const float> window);
    // Leaves out of the marks the music between two clicks that one run of
    // them holds.
    void SplitAtSecondHeads(Channel& channel) const;
    // Marks the clicks of channel.found again as the model of the music
    // between them shows them, each as far as its tail reaches, beside the
    // crackle as it was marked.
    void MarkWholeClicks(Channel& channel, std::size_t start);
    // Notes in channel.handedOver where the clicks left to the next segment
    // begin; handOver: leaves them as they are (the last pass).
    bool RepairMarked(Channel& channel, std::span<float> window, std::size_t start, bool handOver);
    // headOnly: the burst holds a click found by its head alone (see Find).
    bool RepairBurst(Channel& channel, std::span<float> window, std::size_t first, std::size_t end, bool headOnly);
    // The filters matched to crackle's bumps over the window; false when the
    // model or the errors give none. modelFits: channel.model and
    // channel.forward describe the window.
    bool WeighFaintCrackle(Channel& channel, std::span<const float> window, bool modelFits);
    // The channel's errors through the filter matched to its model
    // (channel.matched) and that filter's response to an impulse, the
    // autocorrelation of the model's coefficients (channel.lobes).
    void MatchErrors(Channel& channel, std::size_t n) const;
    // The outputs of the filters matched to the bumps' shapes, and their
    // typical sizes, from channel.model and channel.forward; false when
    // they give none.
    bool MatchBumps(Channel& channel, std::size_t n) const;
    // Takes each faint bump of channel.bumps that the rebuild in the window
    // changed away from the damaged samples (channel.faint) at the size its
    // outputs give instead, where that fits the errors about as well; uses
    // channel.forwardScales.
    void SubtractWhereItFits(Channel& channel, std::span<float> window) const;
    void SizeBumps(Channel& channel) const;
    // Channel c of the slot, once every channel's crackle is weighed.
    void RepairFaintCrackle(Slot& slot, std::size_t c, std::size_t start);
    // Finds the crackle from start on into channel.bumps and marks it
    // (adding to the marks); false when there is none.
    bool MarkFaintCrackle(Slot& slot, std::size_t c, std::size_t start);
    void RebuildMarks(Channel& channel, std::span<float> window, const std::vector<float>* earlier);
    static bool HoldsClick(const Channel& channel, std::size_t first, std::size_t end);
    void RepairTail(Channel& channel, std::span<float> window, std::size_t first, std::size_t end, bool headOnly);
    std::size_t TailReach(const Channel& channel, std::size_t n, std::size_t end) const;
    // around: the largest sample of the music around the burst.
    bool TakeAwayDecay(Channel& channel, std::span<float> window, std::size_t first, std::size_t end, double around);
    // Two bursts closer than a click's tail, the earlier [earlierFirst,
    // earlierEnd), once each is repaired apart.
    bool TakeAwayPair(Channel& channel, std::span<float> window, std::size_t earlierFirst, std::size_t earlierEnd,
                      std::size_t first, std::size_t end);
    static void Keep(const std::vector<float>& repair, std::span<float> window, std::size_t first);
    void KeepWhatFits(Channel& channel, std::span<float> window, std::size_t first, std::size_t end);

    int m_rate = 44100;
    std::size_t m_order = 20;
    std::size_t m_longest = 64;   // longest click, in samples
    std::vector<double> m_decayTimes;   // of the decaying clicks tried, in samples
    std::size_t m_channels = 1;
    // The channels' frames interleaved: a click of a record sits at the same
    // instant in every channel, and each channel's errors confirm the
    // others'.
    SegmentStream m_stream;
    std::vector<Slot> m_scratch;   // [slot]
    SharedDecay m_sharedDecay;
    std::vector<SegmentDecays> m_segmentDecays;   // [segment of the Process call]
    WorkerPool m_pool;
};

} // namespace audiocore
