#pragma once
// The signal processing side of VstTransform: a hosted VST 2 plug-in run as
// an effect. It has no parameters of its own (the plug-in's are set in its
// editor and kept in its programs); a plug-in that fails while processing
// makes the run fail with the host's message.
#include "effects/Effect.h"
#include "plugins/VstHost.h"

class CVstEffect : public audiocore::Effect
{
public:
    // The largest block handed to the plug-in at once.
    static constexpr int kMaxBlock = 4096;

    CVstEffect() : Effect({}) {}

    CVstHost& Host() { return m_host; }
    const CVstHost& Host() const { return m_host; }

    const char* StateKey() const override { return "VstTransform"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    std::size_t Latency() const override { return m_host.Latency(); }
    void Process(float* samples, std::size_t frames) override;

private:
    CVstHost m_host;
    int m_rate = 0;
    int m_channels = 0;
};
