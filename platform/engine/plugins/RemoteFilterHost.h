#pragma once
// CRemoteFilterHost: the engine's side of a DirectX plug-in (a DirectShow
// audio filter) whose processing runs in a host process of its own
// (CPlugInProcess, PlugInHost.exe, where a CFilterHost runs a copy of the
// filter made from its class identifier).
//
// The filter the program hands over stays in this process as the one its
// property pages edit and its saved state comes from; every start of the
// stream hands its settings (what its IPersistStream saves) to the copy in
// the host. Each request is one call into the host under the watchdog. A
// plug-in that crashes, hangs or faults is reported through Error() and is
// not called again: every later request fails with E_ABORT, until another
// filter is set.
#include <windows.h>
#include <strmif.h>

#include "classlib/com/ComPtr.h"
#include "plugins/PlugInProcess.h"

#include <memory>
#include <string>
#include <vector>

class CRemoteFilterHost
{
public:
    HRESULT SetFilter(IBaseFilter* filter, const CLSID& clsid);
    IBaseFilter* Filter() const { return m_filter; }
    const CLSID& FilterClass() const { return m_clsid; }
    // The name the filter's class is registered with; empty when none.
    std::string Name() const;
    const std::string& Error() const { return m_error; }
    // True once the plug-in faulted, hung or crashed (until another filter is set).
    bool Abandoned() const { return m_abandoned; }

    // Connects the host's filter for this format and starts it (again),
    // with the settings the filter here has now.
    HRESULT Start(long rate, int channels);
    // Hands frames x channels samples to the filter; out receives what it
    // delivered so far.
    HRESULT Process(const float* samples, std::size_t frames, std::vector<float>& out);
    // Ends the stream: out receives the rest.
    HRESULT Finish(std::vector<float>& out);

private:
    // A call into the host; a failure's reason becomes Error().
    template <class Body>
    HRESULT Call(Body&& body);
    HRESULT Launch();
    HRESULT SaveSettings(std::vector<std::uint8_t>& bytes);
    void NoteFailure();

    CComPtr<IBaseFilter> m_filter;
    CLSID m_clsid{};
    std::unique_ptr<CPlugInProcess> m_process;
    int m_channels = 0;
    bool m_abandoned = false;
    std::string m_error;
};
