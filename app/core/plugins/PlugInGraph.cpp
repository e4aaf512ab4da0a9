#include "plugins/PlugInGraph.h"

#include <uuids.h>

#include <utility>

#include "plugins/GuardedCall.h"

namespace {

// A state change still under way after this long counts as done: a filter
// that never finishes one must not freeze the user interface.
constexpr DWORD kStateWaitMs = 2000;

CComPtr<IPin> FirstPinOf(IBaseFilter* pFilter, PIN_DIRECTION direction)
{
    CComPtr<IEnumPins> pins;
    if (FAILED(pFilter->EnumPins(&pins)) || !pins)
        return {};
    CComPtr<IPin> pin;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION pinDirection;
        if (SUCCEEDED(pin->QueryDirection(&pinDirection)) && pinDirection == direction)
            return pin;
        pin.Release();
    }
    return {};
}

} // namespace

void CPlugInList::RemoveAll()
{
    for (CComPtr<IUnknown>& plugIn : m_plugIns)
        plugIn.Release();
    m_plugIns.clear();
}

void CPlugInList::Abandon()
{
    for (CComPtr<IUnknown>& plugIn : m_plugIns)
        plugIn.Detach();
    m_plugIns.clear();
}

CPlugInGraph::CPlugInGraph()
{
    CreateGraph();
}

CPlugInGraph::~CPlugInGraph()
{
    StopGraph();
    m_plugIns.RemoveAll();
    m_pDevice.Release();
    m_pSink.Release();
    m_pSource.Release();
    m_pControl.Release();
    m_pGraph.Release();
}

void CPlugInGraph::CreateGraph()
{
    if (SUCCEEDED(CreateEngineObject(CLSID_FilterGraph, IID_IGraphBuilder, &m_pGraph)))
        m_pGraph.QueryInterface(&m_pControl);
}

template <class Call>
HRESULT CPlugInGraph::Guarded(const char* pszWhat, Call&& call)
{
    HRESULT hr = E_ABORT;
    if (const DWORD dwCode = CallGuarded([&] { hr = call(); })) {
        Abandon(pszWhat, dwCode);
        return E_ABORT;
    }
    return hr;
}

void CPlugInGraph::Abandon(const char* pszWhat, DWORD dwCode)
{
    m_strFault.Format("A plug-in crashed while %s (exception 0x%08lX).", pszWhat, static_cast<unsigned long>(dwCode));
    // Whatever may hold the plug-in is left as it is: releasing it would
    // call into the plug-in again.
    m_pGraph.Detach();
    m_pControl.Detach();
    m_plugIns.Abandon();
    // Our own filters are stopped by hand, so that the device or writer
    // the sink began is ended; the graph keeps them.
    for (IBaseFilter* pFilter : {m_pSource.p, m_pSink.p}) {
        if (pFilter)
            pFilter->Stop();
    }
    m_pSource.Release();
    m_pSink.Release();
    CreateGraph();
}

CComPtr<ISourceFilterConfig> CPlugInGraph::SourceConfig() const
{
    CComPtr<ISourceFilterConfig> config;
    if (m_pSource)
        m_pSource.QueryInterface(&config.p);
    return config;
}

bool CPlugInGraph::IsRunning()
{
    if (!m_pControl)
        return false;
    OAFilterState state = State_Stopped;
    if (FAILED(Guarded("reporting its state", [&] { return m_pControl->GetState(kStateWaitMs, &state); })))
        return false;
    return state == State_Running;
}

void CPlugInGraph::StopGraph()
{
    if (m_pControl && IsRunning())
        Guarded("stopping", [&] { return m_pControl->Stop(); });
}

bool CPlugInGraph::Build(const CSection& section, IAudioReader* pReader, int nChannelMask, IAudioDevice* pDevice)
{
    if (IsRunning() || !pReader || !pDevice)
        return false;
    long nRate = 0;
    short nChannels = 0;
    if (FAILED(pReader->GetFormat(&nRate, &nChannels)) ||
        FAILED(pDevice->SetFormat(nRate, nChannels, m_nBitsPerSample)) ||
        FAILED(pDevice->SetStreamPosition(section.m_nStart)))
        return false;
    CComQIPtr<IAudioWriter> deviceWriter(pDevice);
    if (!deviceWriter || !BuildGraph(section, pReader, deviceWriter, nChannelMask, Mode::Preview))
        return false;
    m_pDevice = pDevice;
    return true;
}

bool CPlugInGraph::BuildRender(const CSection& section, IAudioReader* pReader, IAudioWriter* pWriter,
                               int nChannelMask)
{
    if (!pReader || !pWriter || !BuildGraph(section, pReader, pWriter, nChannelMask, Mode::Render))
        return false;
    // Run leaves the source where its section put it.
    m_section = CSection(-1, -1);
    return true;
}

bool CPlugInGraph::BuildGraph(const CSection& section, IAudioReader* pReader, IAudioWriter* pWriter,
                              int nChannelMask, Mode mode)
{
    if (!m_pGraph)
        return false;
    m_section = section;
    // Without a reference clock the sink paces the graph: the device in
    // real time, a writer as fast as it takes the frames.
    CComQIPtr<IMediaFilter> timing(m_pGraph);
    if (!timing || timing->SetSyncSource(nullptr) != S_OK)
        return false;

    const long nMode = static_cast<long>(mode);
    if (FAILED(CreateEngineObject(CLSID_AudioSourceFilter, IID_IBaseFilter, &m_pSource)))
        return false;
    CComPtr<ISourceFilterConfig> source = SourceConfig();
    if (!source || FAILED(source->SetReader(pReader)) || FAILED(source->SetMode(nMode)) ||
        FAILED(source->SetSection(section.m_nStart, section.m_nEnd)) || !AddFilter(m_pSource, mode))
        return false;

    if (FAILED(CreateEngineObject(CLSID_AudioSinkFilter, IID_IBaseFilter, &m_pSink)))
        return false;
    CComQIPtr<ISinkFilterConfig> sink(m_pSink);
    if (!sink || FAILED(sink->SetWriter(pWriter)) ||
        FAILED(sink->SetSource(pReader, section.m_nStart, section.m_nEnd, nMode)) ||
        FAILED(sink->SetChannelMask(nChannelMask)) || !AddFilter(m_pSink, mode))
        return false;

    bool bConnected = false;
    Guarded("joining the graph", [&] {
        bConnected = ConnectPlugIns(mode);
        return S_OK;
    });
    return bConnected;
}

bool CPlugInGraph::AddFilter(IBaseFilter* pFilter, Mode mode)
{
    if (!pFilter)
        return false;
    const HRESULT hr = m_pGraph->AddFilter(pFilter, nullptr);
    return mode == Mode::Render ? hr == S_OK : SUCCEEDED(hr);
}

bool CPlugInGraph::ConnectPlugIns(Mode mode)
{
    CComPtr<IBaseFilter> previous = m_pSource;
    for (const CComPtr<IUnknown>& plugIn : m_plugIns) {
        CComPtr<IBaseFilter> filter = MakePlugInFilter(plugIn);
        if (!AddFilter(filter, mode) || !ConnectFilters(previous, filter))
            return false;
        previous = std::move(filter);
    }
    return ConnectFilters(previous, m_pSink);
}

bool CPlugInGraph::ConnectFilters(IBaseFilter* pUp, IBaseFilter* pDown)
{
    if (!pUp || !pDown || !m_pGraph)
        return false;
    CComPtr<IPin> output = FirstPinOf(pUp, PINDIR_OUTPUT);
    CComPtr<IPin> input = FirstPinOf(pDown, PINDIR_INPUT);
    return output && input && m_pGraph->ConnectDirect(output, input, nullptr) == S_OK;
}

CComPtr<IBaseFilter> CPlugInGraph::MakePlugInFilter(IUnknown* pPlugIn)
{
    if (!pPlugIn)
        return {};
    if (CComQIPtr<IAudioTransform> transform(pPlugIn); transform) {
        CComPtr<IBaseFilter> filter;
        CComPtr<ITransformFilterConfig> config;
        if (FAILED(CreateEngineObject(CLSID_TransformFilter, IID_IBaseFilter, &filter.p)) ||
            FAILED(filter.QueryInterface(&config.p)) || FAILED(config->SetTransform(transform)))
            return {};
        return filter;
    }
    return CComQIPtr<IBaseFilter>(pPlugIn);
}

bool CPlugInGraph::Run()
{
    if (!m_pControl)
        return false;
    if (m_section.m_nStart >= 0) {
        if (CComPtr<ISourceFilterConfig> source = SourceConfig())
            source->SetPosition(m_section.m_nStart);
    }
    return SUCCEEDED(Guarded("starting", [&] { return m_pControl->Run(); }));
}

void CPlugInGraph::Stop()
{
    if (!IsRunning()) {
        m_nPosition = -1;
        return;
    }
    m_nPosition = GetPosition();
    Guarded("stopping", [&] { return m_pControl->Stop(); });
}

void CPlugInGraph::Resume()
{
    CComPtr<ISourceFilterConfig> source = SourceConfig();
    if (m_nPosition < 0 || !source || !m_pControl)
        return;
    source->SetPosition(m_nPosition);
    // Named before the stream begins: once it runs, the first blocks may
    // already be with the device, and a position named then would be off by
    // them.
    if (m_pDevice)
        m_pDevice->SetStreamPosition(m_nPosition);
    Guarded("starting", [&] { return m_pControl->Run(); });
}

int64_t CPlugInGraph::GetPosition()
{
    if (!m_pDevice) {
        int64_t nPosition = 0;
        GetSourcePosition(nPosition);
        return nPosition;
    }
    LONGLONG nPlay = 0;
    LONGLONG nStream = 0;
    if (FAILED(m_pDevice->GetPlayPosition(&nPlay)) || FAILED(m_pDevice->GetStreamPosition(&nStream)))
        return m_section.m_nStart;
    // The source went back to the section start at its end; the device's
    // positions follow it back by every pass heard since the last call, which
    // on a busy machine may be several passes of a short section.
    const int64_t nLength = m_section.m_nEnd - m_section.m_nStart;
    if (nPlay >= m_section.m_nEnd && nLength > 0) {
        const int64_t nPasses = (nPlay - m_section.m_nStart) / nLength;
        nPlay -= nPasses * nLength;
        nStream -= nPasses * nLength;
        m_pDevice->SetStreamPosition(nStream);
    }
    return nPlay;
}

HRESULT CPlugInGraph::GetSourcePosition(int64_t& nPosition)
{
    nPosition = 0;
    CComPtr<ISourceFilterConfig> source = SourceConfig();
    if (!source)
        return E_UNEXPECTED;
    LONGLONG nSource = 0;
    const HRESULT hr = source->GetPosition(&nSource);
    nPosition = nSource;
    return hr;
}

void CPlugInGraph::Reset()
{
    StopGraph();
    m_pSink.Release();
    m_pSource.Release();
    m_pGraph.Release();
    m_pControl.Release();
    CreateGraph();
    m_plugIns.RemoveAll();
}

void CPlugInGraph::SetChannelMask(int nChannelMask)
{
    if (CComQIPtr<ISinkFilterConfig> sink(m_pSink); sink)
        sink->SetChannelMask(nChannelMask);
}
