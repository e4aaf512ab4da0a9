#pragma once
// The signal processing side of VstTransform: a VST 2 plug-in, run in its
// host process, as an effect. It has no parameters of its own (the
// plug-in's are set in its editor and kept in its programs); a plug-in that
// fails while processing makes the run fail with the host's message. The
// plug-in is told where in the recording each block lies: the range's start
// plus the frames processed since the last reset.
#include "effects/Effect.h"
#include "plugins/RemoteVstHost.h"

class CVstEffect : public audiocore::Effect
{
public:
    // The largest block handed to the plug-in at once.
    static constexpr int kMaxBlock = 4096;

    CVstEffect() : Effect({}) {}

    CRemoteVstHost& Host() { return m_host; }
    const CRemoteVstHost& Host() const { return m_host; }

    const char* StateKey() const override { return "VstTransform"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void SetRange(std::int64_t start, std::int64_t end) override;
    std::size_t Latency() const override { return m_host.Latency(); }
    void Process(float* samples, std::size_t frames) override;

private:
    CRemoteVstHost m_host;
    int m_rate = 0;
    int m_channels = 0;
    std::int64_t m_rangeStart = 0;
    std::int64_t m_processed = 0;   // frames since the last reset
};
