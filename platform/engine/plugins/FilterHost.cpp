#include "plugins/FilterHost.h"

#include "classlib/com/ComObject.h"
#include "dshow/BaseFilter.h"
#include "dshow/InputPin.h"
#include "dshow/OutputPin.h"
#include "plugins/GuardedCall.h"

#include <control.h>
#include <uuids.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// {3A0D58F4-96C2-4E2B-8C31-4F0F1E2D7A51}, {3A0D58F4-96C2-4E2B-8C31-4F0F1E2D7A52}: not registered.
constexpr CLSID kFeederClass = {0x3a0d58f4, 0x96c2, 0x4e2b, {0x8c, 0x31, 0x4f, 0x0f, 0x1e, 0x2d, 0x7a, 0x51}};
constexpr CLSID kCatcherClass = {0x3a0d58f4, 0x96c2, 0x4e2b, {0x8c, 0x31, 0x4f, 0x0f, 0x1e, 0x2d, 0x7a, 0x52}};

bool SameAudio(const AM_MEDIA_TYPE& type, long rate, int channels)
{
    long typeRate = 0;
    int typeChannels = 0;
    return ReadFloatAudio(type, &typeRate, &typeChannels) && typeRate == rate && typeChannels == channels;
}

// Hands our blocks to the filter.
class CFeeder : public ComObjectRoot, public CBaseFilter
{
public:
    CFeeder() : CBaseFilter(kFeederClass), m_pin(this) { AddPin(&m_pin); }
    HRESULT FindInterface(REFIID iid, void** object) { return FindFilterInterface(iid, object); }

    long rate = 0;
    int channels = 0;
    COutputPin& Output() { return m_pin; }

private:
    class Pin : public COutputPin
    {
    public:
        explicit Pin(CFeeder* owner) : COutputPin(owner, L"Out"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override
        {
            return SameAudio(type, m_owner->rate, m_owner->channels) ? S_OK : S_FALSE;
        }
        bool GetMediaType(int index, CMediaType& type) override
        {
            return index == 0 && CMediaType::MakeFloatAudio(type, m_owner->rate, m_owner->channels);
        }

    private:
        CFeeder* m_owner;
    };
    Pin m_pin;
};

// Collects what the filter delivers.
class CCatcher : public ComObjectRoot, public CBaseFilter
{
public:
    CCatcher() : CBaseFilter(kCatcherClass), m_pin(this) { AddPin(&m_pin); }
    HRESULT FindInterface(REFIID iid, void** object) { return FindFilterInterface(iid, object); }

    long rate = 0;
    int channels = 0;

    void Take(std::vector<float>& out)
    {
        std::lock_guard guard(m_lock);
        out.insert(out.end(), m_caught.begin(), m_caught.end());
        m_caught.clear();
    }
    bool WaitForEnd(DWORD timeoutMs)
    {
        std::unique_lock lock(m_lock);
        return m_ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_end; });
    }
    void Restart()
    {
        std::lock_guard guard(m_lock);
        m_caught.clear();
        m_end = false;
    }

private:
    class Pin : public CInputPin
    {
    public:
        explicit Pin(CCatcher* owner) : CInputPin(owner, L"In"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override
        {
            return SameAudio(type, m_owner->rate, m_owner->channels) ? S_OK : S_FALSE;
        }

    protected:
        HRESULT OnReceive(IMediaSample* sample) override
        {
            BYTE* data = nullptr;
            if (FAILED(sample->GetPointer(&data)))
                return E_FAIL;
            const auto* samples = reinterpret_cast<const float*>(data);
            const std::size_t count = std::size_t(std::max(0L, sample->GetActualDataLength())) / sizeof(float);
            std::lock_guard guard(m_owner->m_lock);
            m_owner->m_caught.insert(m_owner->m_caught.end(), samples, samples + count);
            return S_OK;
        }
        HRESULT OnEndOfStream() override
        {
            {
                std::lock_guard guard(m_owner->m_lock);
                m_owner->m_end = true;
            }
            m_owner->m_ended.notify_all();
            return S_OK;
        }

    private:
        CCatcher* m_owner;
    };

    Pin m_pin;
    std::mutex m_lock;
    std::condition_variable m_ended;
    std::vector<float> m_caught;
    bool m_end = false;
};

CFeeder* FeederOf(IBaseFilter* filter)
{
    return static_cast<CFeeder*>(filter);
}

CCatcher* CatcherOf(IBaseFilter* filter)
{
    return static_cast<CCatcher*>(filter);
}

CComPtr<IPin> FirstPin(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    CComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(&pins)) || !pins)
        return {};
    CComPtr<IPin> pin;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted)
            return pin;
        pin.Release();
    }
    return {};
}

} // namespace

CFilterHost::~CFilterHost()
{
    if (!m_abandoned)
        TearDown();
    else
        m_filter.Detach();   // a faulted filter is never called again, not even Release
}

HRESULT CFilterHost::Guard(const char* what, HRESULT (*call)(void*), void* context)
{
    if (m_abandoned)
        return E_ABORT;
    struct Call
    {
        HRESULT (*call)(void*);
        void* context;
        HRESULT result;
    } guarded{call, context, E_FAIL};
    const DWORD code = GuardedCall([](void* c) { auto* g = static_cast<Call*>(c); g->result = g->call(g->context); },
                                   &guarded);
    if (code) {
        char text[160];
        std::snprintf(text, sizeof text, "The DirectX plug-in crashed while %s (exception 0x%08lX).", what,
                      static_cast<unsigned long>(code));
        return Abandon(text);
    }
    return guarded.result;
}

HRESULT CFilterHost::GuardDelivery(const char* what, HRESULT (*call)(void*), void* context)
{
    const HRESULT result = Guard(what, call, context);
    // The feeder's pin guards its own calls into the filter: a fault there
    // comes back as E_ABORT.
    if (result != E_ABORT || m_abandoned)
        return result;
    return Abandon(std::string("The DirectX plug-in crashed while ") + what + ".");
}

HRESULT CFilterHost::Abandon(const std::string& reason)
{
    m_abandoned = true;
    m_error = reason;
    // What the graph holds of the filter is left as it is.
    m_graph.Detach();
    m_control.Detach();
    return E_ABORT;
}

HRESULT CFilterHost::SetFilter(IBaseFilter* filter, const CLSID& clsid)
{
    if (!filter)
        return E_POINTER;
    if (m_abandoned)
        return E_ABORT;
    TearDown();
    m_filter = filter;
    m_clsid = clsid;
    return S_OK;
}

void CFilterHost::TearDown()
{
    Stop();
    m_control.Release();
    if (m_graph) {
        // Removing the filters breaks their connections.
        Guard(
            "disconnecting",
            [](void* c) -> HRESULT {
                auto* host = static_cast<CFilterHost*>(c);
                for (IBaseFilter* filter : {host->m_feeder.p, host->m_filter.p, host->m_catcher.p})
                    if (filter)
                        host->m_graph->RemoveFilter(filter);
                return S_OK;
            },
            this);
    }
    m_graph.Release();
    m_feeder.Release();
    m_catcher.Release();
    m_rate = 0;
    m_channels = 0;
}

HRESULT CFilterHost::Build(long rate, int channels)
{
    TearDown();
    HRESULT result = m_graph.CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER);
    if (FAILED(result))
        return result;
    if (FAILED(result = m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_control))))
        return result;
    CComPtr<IMediaFilter> timing;
    if (FAILED(result = m_graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing))) ||
        FAILED(result = timing->SetSyncSource(nullptr)))
        return result;
    if (FAILED(result = ComObject<CFeeder>::CreateStandalone(
                   nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&m_feeder))) ||
        FAILED(result = ComObject<CCatcher>::CreateStandalone(
                   nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&m_catcher))))
        return result;
    FeederOf(m_feeder)->rate = CatcherOf(m_catcher)->rate = rate;
    FeederOf(m_feeder)->channels = CatcherOf(m_catcher)->channels = channels;

    struct Connect
    {
        CFilterHost* host;
    } connect{this};
    result = Guard(
        "connecting",
        [](void* c) -> HRESULT {
            CFilterHost* host = static_cast<Connect*>(c)->host;
            HRESULT r = host->m_graph->AddFilter(host->m_feeder, L"Feeder");
            if (SUCCEEDED(r))
                r = host->m_graph->AddFilter(host->m_filter, L"Plug-in");
            if (SUCCEEDED(r))
                r = host->m_graph->AddFilter(host->m_catcher, L"Catcher");
            if (FAILED(r))
                return r;
            CComPtr<IPin> feederOut = FirstPin(host->m_feeder, PINDIR_OUTPUT);
            CComPtr<IPin> filterIn = FirstPin(host->m_filter, PINDIR_INPUT);
            CComPtr<IPin> filterOut = FirstPin(host->m_filter, PINDIR_OUTPUT);
            CComPtr<IPin> catcherIn = FirstPin(host->m_catcher, PINDIR_INPUT);
            if (!filterIn || !filterOut)
                return VFW_E_NOT_FOUND;
            r = host->m_graph->ConnectDirect(feederOut, filterIn, nullptr);
            if (SUCCEEDED(r))
                r = host->m_graph->ConnectDirect(filterOut, catcherIn, nullptr);
            return r;
        },
        &connect);
    if (FAILED(result))
        return result;
    m_rate = rate;
    m_channels = channels;
    return S_OK;
}

HRESULT CFilterHost::Start(long rate, int channels)
{
    if (!m_filter)
        return E_UNEXPECTED;
    if (m_abandoned)
        return E_ABORT;
    HRESULT result = S_OK;
    if (rate != m_rate || channels != m_channels)
        result = Build(rate, channels);
    else
        Stop();
    if (FAILED(result))
        return result;
    CatcherOf(m_catcher)->Restart();
    result = Guard("starting", [](void* c) -> HRESULT { return static_cast<IMediaControl*>(c)->Run(); }, m_control.p);
    m_running = SUCCEEDED(result);
    return result;
}

void CFilterHost::Stop()
{
    if (!m_running || m_abandoned)
        return;
    m_running = false;
    Guard("stopping", [](void* c) -> HRESULT { return static_cast<IMediaControl*>(c)->Stop(); }, m_control.p);
}

HRESULT CFilterHost::Process(const float* samples, std::size_t frames, std::vector<float>& out)
{
    if (m_abandoned)
        return E_ABORT;
    if (!m_running)
        return E_UNEXPECTED;
    struct Feed
    {
        COutputPin* pin;
        const float* samples;
        std::size_t frames;
    } feed{&FeederOf(m_feeder)->Output(), samples, frames};
    HRESULT result = GuardDelivery(
        "processing",
        [](void* c) -> HRESULT {
            auto* f = static_cast<Feed*>(c);
            return f->pin->Deliver(f->samples, f->frames, 0);
        },
        &feed);
    if (FAILED(result))
        return result;
    CatcherOf(m_catcher)->Take(out);
    return S_OK;
}

HRESULT CFilterHost::Finish(std::vector<float>& out)
{
    if (m_abandoned)
        return E_ABORT;
    if (!m_running)
        return S_OK;
    HRESULT result = GuardDelivery(
        "ending the stream",
        [](void* c) -> HRESULT { return static_cast<COutputPin*>(c)->DeliverEndOfStream(); },
        &FeederOf(m_feeder)->Output());
    if (FAILED(result))
        return result;
    CatcherOf(m_catcher)->WaitForEnd(kEndOfStreamWaitMs);
    CatcherOf(m_catcher)->Take(out);
    return S_OK;
}
