#pragma once
// The signal processing side of DirectXTransform: a DirectShow audio filter
// run in its host process (CRemoteFilterHost). A filter may hand back its output later than its
// input (it queues), so the effect produces output of its own length, and
// what the filter still holds comes at the end of the run.
#include "effects/Effect.h"
#include "plugins/RemoteFilterHost.h"

class CDirectXEffect : public audiocore::Effect
{
public:
    CDirectXEffect() : Effect({}) {}

    CRemoteFilterHost& Host() { return m_host; }

    const char* StateKey() const override { return "DirectXTransform"; }
    bool Configure(int rate, int channels) override;
    void Reset() override;
    void Process(float* samples, std::size_t frames) override;
    bool ChangesLength() const override { return true; }
    void ProcessResized(const float* samples, std::size_t frames, std::vector<float>& out) override;
    void FlushResized(std::vector<float>& out) override;

private:
    CRemoteFilterHost m_host;
    int m_rate = 0;
    int m_channels = 0;
};
