// A DirectShow filter graph of our own that plays a section of an engine
// audio object through plug-ins: the engine's source filter, the plug-ins in
// list order (an IAudioTransform joins inside the engine's transform filter,
// a DirectShow filter as it is) and the engine's sink filter. A preview graph
// plays into the playback device and its position repeats the section; a
// render graph writes into an IAudioWriter once.
//
// Plug-ins are foreign code: every call that reaches them from here is
// guarded. A plug-in that crashes abandons the graph (nothing of it is
// called again, not even to release it); the graph is then empty again and
// GetFault tells what happened. Streaming itself is guarded by the engine's
// filters, which stop and report the failure through the source's position.
#pragma once

#include <windows.h>
#include <strmif.h>
#include <control.h>

#include <cstdint>
#include <vector>

#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"

// The plug-ins of a graph in chain order, each held with a reference of the
// list's own.
class CPlugInList
{
public:
    void AddTail(IUnknown* pPlugIn) { m_plugIns.emplace_back(pPlugIn); }
    bool IsEmpty() const { return m_plugIns.empty(); }
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_plugIns.size()); }
    // Releases them, first to last.
    void RemoveAll();
    // Lets go of them without a call into any of them.
    void Abandon();

    auto begin() const { return m_plugIns.begin(); }
    auto end() const { return m_plugIns.end(); }

private:
    std::vector<CComPtr<IUnknown>> m_plugIns;
};

class CPlugInGraph
{
public:
    CPlugInGraph();
    ~CPlugInGraph();
    CPlugInGraph(const CPlugInGraph&) = delete;
    CPlugInGraph& operator=(const CPlugInGraph&) = delete;

    // The preview graph: the section of the reader, looped, into the device.
    // False while the graph runs, and when any part cannot be made or joined.
    bool Build(const CSection& section, IAudioReader* pReader, int nChannelMask, IAudioDevice* pDevice);
    // The render graph: the section of the reader once into the writer.
    bool BuildRender(const CSection& section, IAudioReader* pReader, IAudioWriter* pWriter, int nChannelMask);

    // Starts at the section start (a preview graph) or where the source was
    // put (a render graph); false when the graph did not start.
    bool Run();
    // Remembers the position when the graph runs and stops it; forgets the
    // position otherwise.
    void Stop();
    // Runs again from the remembered position, also after Reset and a new
    // Build; nothing without one.
    void Resume();
    // The frame being played: the device's, which repeats the section, or
    // the source's without a device.
    int64_t GetPosition();
    // An empty graph again; the plug-ins are released, the device, the bits
    // per sample and the remembered position stay.
    void Reset();
    // Channels outside the mask pass unprocessed (0: all of them, bypass).
    void SetChannelMask(int nChannelMask);
    // The graph's state, waiting a bounded time for a change under way.
    bool IsRunning();

    // The source's position of the next frame to deliver; a failure once
    // streaming failed. E_UNEXPECTED before a build.
    HRESULT GetSourcePosition(int64_t& nPosition);

    // First output pin of up to first input pin of down, directly.
    bool ConnectFilters(IBaseFilter* pUp, IBaseFilter* pDown);
    // The filter that puts the plug-in into the graph; null when it is
    // neither an IAudioTransform nor a filter.
    CComPtr<IBaseFilter> MakePlugInFilter(IUnknown* pPlugIn);

    // What a crashing plug-in did (empty while none did).
    const CString& GetFault() const { return m_strFault; }

    // The graph's media control (its state, a stop); never null after
    // construction unless DirectShow is missing.
    CComPtr<IMediaControl> m_pControl;
    // The effects in chain order, each IAudioTransform or IBaseFilter, each
    // with a reference of the graph's own.
    CPlugInList m_plugIns;
    // Handed to the device by Build.
    int16_t m_nBitsPerSample = 16;

private:
    enum class Mode : long
    {
        Render = 0,
        Preview = 1,
    };

    void CreateGraph();
    bool BuildGraph(const CSection& section, IAudioReader* pReader, IAudioWriter* pWriter, int nChannelMask,
                    Mode mode);
    bool AddFilter(IBaseFilter* pFilter, Mode mode);
    bool ConnectPlugIns(Mode mode);
    // Runs a call that may reach a plug-in; a crash abandons the graph and
    // gives E_ABORT.
    template <class Call>
    HRESULT Guarded(const char* pszWhat, Call&& call);
    void Abandon(const char* pszWhat, DWORD dwCode);
    // Stops a running graph before its parts are let go.
    void StopGraph();
    CComPtr<ISourceFilterConfig> SourceConfig() const;

    CComPtr<IGraphBuilder> m_pGraph;
    CComPtr<IBaseFilter> m_pSource;
    CComPtr<IBaseFilter> m_pSink;
    CComPtr<IAudioDevice> m_pDevice;
    CSection m_section;
    int64_t m_nPosition = -1;
    CString m_strFault;
};
