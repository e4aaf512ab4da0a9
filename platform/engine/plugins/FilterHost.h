#pragma once
// CFilterHost: runs a foreign DirectShow audio transform filter (a DirectX
// plug-in) block by block for the DirectX wrapper transform. The filter sits
// in a private filter graph between a feeder filter, which hands it our
// blocks, and a catcher filter, which collects what it delivers; the graph
// runs without a reference clock. Most filters deliver each block before
// taking the next; what a filter delivers later is collected with the next
// block, and at the end of the stream the host waits (bounded) for the
// filter to pass the end of stream on.
//
// Every call that goes into the filter is guarded (GuardedCall.h): a filter
// that faults is abandoned and every later request fails with E_ABORT.
#include <windows.h>
#include <strmif.h>
#include <control.h>

#include "classlib/com/ComPtr.h"

#include <string>
#include <vector>

class CFilterHost
{
public:
    static constexpr DWORD kEndOfStreamWaitMs = 2000;

    CFilterHost() = default;
    ~CFilterHost();
    CFilterHost(const CFilterHost&) = delete;
    CFilterHost& operator=(const CFilterHost&) = delete;

    HRESULT SetFilter(IBaseFilter* filter, const CLSID& clsid);
    IBaseFilter* Filter() const { return m_filter; }
    const CLSID& FilterClass() const { return m_clsid; }
    const std::string& Error() const { return m_error; }
    int Channels() const { return m_channels; }

    // Connects the filter for this format and starts it (again).
    HRESULT Start(long rate, int channels);
    // Hands frames x channels samples to the filter; out receives what it
    // delivered so far.
    HRESULT Process(const float* samples, std::size_t frames, std::vector<float>& out);
    // Ends the stream: out receives the rest.
    HRESULT Finish(std::vector<float>& out);
    void Stop();

private:
    HRESULT Build(long rate, int channels);
    void TearDown();
    HRESULT Guard(const char* what, HRESULT (*call)(void*), void* context);
    // A call that hands the filter samples or the stream's end.
    HRESULT GuardDelivery(const char* what, HRESULT (*call)(void*), void* context);
    // Gives up the faulted filter: E_ABORT.
    HRESULT Abandon(const std::string& reason);

    CComPtr<IBaseFilter> m_filter;
    CLSID m_clsid{};
    CComPtr<IGraphBuilder> m_graph;
    CComPtr<IMediaControl> m_control;
    CComPtr<IBaseFilter> m_feeder, m_catcher;
    long m_rate = 0;
    int m_channels = 0;
    bool m_running = false;
    bool m_abandoned = false;
    std::string m_error;
};
