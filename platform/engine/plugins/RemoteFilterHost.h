#pragma once
// CRemoteFilterHost: the engine's side of a DirectX plug-in (a DirectShow
// audio filter) that runs in a host process of its own (CPlugInProcess,
// PlugInHost.exe, where a CFilterHost runs a filter made from its class
// identifier).
//
// The filter in the host holds the plug-in's settings: the engine reads and
// replaces them there, and the plug-in's property pages edit them there,
// opened inside a window of this process. The host starts when something
// first needs the plug-in, with the settings last seen here (those of the
// filter handed over, or those last loaded); while no host runs, saving
// gives those settings without starting one.
//
// Each request is one call into the host under the watchdog. A plug-in that
// crashes, hangs or faults is reported through Error() and is not called
// again: every later request fails with E_ABORT, until another filter is
// set, except that its settings last seen can still be saved.
#include <windows.h>
#include <strmif.h>

#include "plugins/FilterSettings.h"
#include "plugins/PlugInProcess.h"

#include <memory>
#include <string>
#include <vector>

class CRemoteFilterHost
{
public:
    // The plug-in of the filter's class, with the settings the filter has
    // now (read here once: the caller made the filter in this process).
    HRESULT SetFilter(IBaseFilter* filter, const CLSID& clsid);
    // The plug-in of the class, with its own first settings.
    void SetClass(const CLSID& clsid);
    // The plug-in of the class, its filter made in the host now (so a class
    // that makes no filter, or a plug-in that fails as it is made, is known
    // before anything else asks for it). A class that makes no filter leaves
    // no plug-in; one that crashed or hung is abandoned.
    HRESULT MakeFilter(const CLSID& clsid);
    bool HasFilter() const { return m_clsid != GUID_NULL; }
    const CLSID& FilterClass() const { return m_clsid; }
    // The name the filter's class is registered with; empty when none.
    std::string Name() const;
    const std::string& Error() const { return m_error; }
    // True once the plug-in faulted, hung or crashed (until another filter is set).
    bool Abandoned() const { return m_abandoned; }

    HRESULT SaveSettings(FilterSettings& settings);
    HRESULT LoadSettings(const FilterSettings& settings);

    // The filter's property pages, one open at a time, filling parent.
    HRESULT PageCount(long& count);
    HRESULT PageInfo(long page, std::wstring& title, SIZE& size);
    HRESULT OpenPage(long page, HWND parent, SIZE size);
    HRESULT ApplyPage();
    HRESULT ClosePage();

    // Connects the host's filter for this format and starts it (again).
    HRESULT Start(long rate, int channels);
    // Hands frames x channels samples to the filter; out receives what it
    // delivered so far.
    HRESULT Process(const float* samples, std::size_t frames, std::vector<float>& out);
    // Ends the stream: out receives the rest.
    HRESULT Finish(std::vector<float>& out);

private:
    // A call into the host, started first when none runs; a failure's
    // reason becomes Error().
    template <class Body>
    HRESULT Call(Body&& body);
    HRESULT Launch();
    void NoteFailure();

    CLSID m_clsid{};
    FilterSettings m_settings;   // the settings last seen
    std::unique_ptr<CPlugInProcess> m_process;
    int m_channels = 0;
    bool m_abandoned = false;
    std::string m_error;
};
