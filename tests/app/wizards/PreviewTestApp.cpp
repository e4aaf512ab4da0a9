#include "PreviewTestApp.h"

#include <atomic>

namespace {

std::mutex g_lock;
std::vector<long> g_rates;

template <class Interface>
class Unknown : public Interface
{
public:
    virtual ~Unknown() = default;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

protected:
    HRESULT Answer(REFIID iid, void** object)
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(Interface)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

// Takes every block at once and, like a sound card draining its buffers,
// ends a stream only once it has lasted as long as its audio.
class RecordingWriter : public Unknown<IAudioWriter>
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return Answer(iid, object); }
    STDMETHODIMP WriteBlock(SAFEARRAY* block) override
    {
        if (block && m_channels > 0)
            m_frames += block->rgsabound[0].cElements / static_cast<ULONG>(m_channels);
        return S_OK;
    }
    STDMETHODIMP BeginWrite() override
    {
        m_start = GetTickCount();
        m_frames = 0;
        return S_OK;
    }
    STDMETHODIMP EndWrite() override
    {
        if (m_rate > 0) {
            const DWORD lasts = static_cast<DWORD>(m_frames * 1000 / static_cast<ULONGLONG>(m_rate));
            const DWORD passed = GetTickCount() - m_start;
            if (passed < lasts)
                Sleep(lasts - passed);
        }
        return S_OK;
    }
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override
    {
        m_rate = rate;
        m_channels = channels;
        std::lock_guard guard(g_lock);
        g_rates.push_back(rate);
        return S_OK;
    }

private:
    LONG m_rate = 0;
    SHORT m_channels = 0;
    DWORD m_start = 0;
    ULONGLONG m_frames = 0;
};

class RecordingDevice : public Unknown<IAudioDevice>
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IAudioWriter) {
            *object = static_cast<IAudioWriter*>(new RecordingWriter);
            return S_OK;
        }
        return Answer(iid, object);
    }
    STDMETHODIMP SelectDevice(LONG) override { return S_OK; }
    STDMETHODIMP SetFormat(LONG, SHORT, SHORT) override { return S_OK; }
    // A preview graph places its stream: it stays where it was put.
    STDMETHODIMP GetPlayPosition(LONGLONG* position) override { return GetStreamPosition(position); }
    STDMETHODIMP SetStreamPosition(LONGLONG position) override
    {
        m_position = position;
        return S_OK;
    }
    STDMETHODIMP GetStreamPosition(LONGLONG* position) override
    {
        *position = m_position;
        return S_OK;
    }
    STDMETHODIMP SetOption(LONG) override { return S_OK; }
    STDMETHODIMP AttachAnalyzer(IUnknown*) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved14() override { return E_NOTIMPL; }
    STDMETHODIMP IsBusy(SHORT* busy) override
    {
        *busy = 0;
        return S_OK;
    }

private:
    std::atomic<LONGLONG> m_position{0};
};

} // namespace

CPreviewTestApp::CPreviewTestApp() : m_pRecorder(new RecordingDevice) {}

CPreviewTestApp::~CPreviewTestApp()
{
    m_pRecorder->Release();
}

void CPreviewTestApp::PlayOn(IAudioDevice* pDevice)
{
    m_pDevice = pDevice;
}

std::vector<long> CPreviewTestApp::WrittenRates()
{
    std::lock_guard guard(g_lock);
    return g_rates;
}

CPreviewTestApp& ThePreviewTestApp()
{
    static CPreviewTestApp app;
    return app;
}
