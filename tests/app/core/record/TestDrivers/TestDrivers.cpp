// Test audio drivers: constant levels instead of a sound card, delivered
// ten times faster than real time.
#include "TestDrivers.h"

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/SafeArray.h"
#include "classlib/com/ServerEntryPoints.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace {

// Device names and the chosen device, shared by every test driver.
class CTestDriverInfo : public IDispatchImpl<IAudioDriverInfo, &IID_IAudioDriverInfo, &LIBID_AudioCore>
{
public:
    CTestDriverInfo(const char* pszName, long nDevices) : m_name(pszName), m_nDevices(nDevices) {}

    STDMETHODIMP GetDeviceCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = m_nDevices;
        return S_OK;
    }
    STDMETHODIMP GetDeviceName(LONG index, BSTR* name) override
    {
        if (!name)
            return E_POINTER;
        if (index < 0 || index >= m_nDevices)
            return E_INVALIDARG;
        const std::string text = m_name + " " + std::to_string(index + 1);
        const std::wstring wide(text.begin(), text.end());
        *name = SysAllocString(wide.c_str());
        return *name ? S_OK : E_OUTOFMEMORY;
    }

protected:
    HRESULT Choose(LONG index)
    {
        if (index < 0 || index >= m_nDevices)
            return E_INVALIDARG;
        m_nDevice = index;
        return S_OK;
    }

    std::string m_name;
    long m_nDevices;
    std::atomic<long> m_nDevice{0};
};

// Recording: each block holds the level of the chosen device, after a
// tenth of the block's time.
class CTestInput : public ComObjectRoot,
                   public CTestDriverInfo,
                   public IDispatchImpl<IAudioInputDevice, &IID_IAudioInputDevice, &LIBID_AudioCore>,
                   public IDispatchImpl<IAudioReader, &IID_IAudioReader, &LIBID_AudioCore>
{
public:
    CTestInput(const char* pszName, long nDevices, HRESULT hrBegin = S_OK)
        : CTestDriverInfo(pszName, nDevices), m_hrBegin(hrBegin)
    {
    }

    virtual float Level() const { return TestDeviceLevel(m_nDevice); }

    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_IAudioInputDevice || iid == IID_IDispatch)
            return Answer(static_cast<IAudioInputDevice*>(this), object);
        if (iid == IID_IAudioReader)
            return Answer(static_cast<IAudioReader*>(this), object);
        if (iid == IID_IAudioDriverInfo)
            return Answer(static_cast<IAudioDriverInfo*>(this), object);
        return E_NOINTERFACE;
    }

    STDMETHODIMP SelectDevice(LONG index) override { return Choose(index); }
    STDMETHODIMP SetFormat(LONG rate, SHORT channels, SHORT) override
    {
        if (rate <= 0 || channels <= 0)
            return E_INVALIDARG;
        m_nRate = rate;
        m_nChannels = channels;
        return S_OK;
    }
    STDMETHODIMP ReadBlock(LONGLONG, SAFEARRAY** block) override
    {
        if (!block)
            return E_POINTER;
        SafeArrayData<float> samples(*block);
        if (!samples)
            return E_INVALIDARG;
        const size_t frames = samples.Size() / size_t(m_nChannels);
        Sleep(DWORD(frames * 100 / size_t(m_nRate)));
        std::fill(samples.Data(), samples.Data() + samples.Size(), Level());
        return S_OK;
    }
    STDMETHODIMP GetFormat(LONG* rate, SHORT* channels) override
    {
        if (!rate || !channels)
            return E_POINTER;
        *rate = m_nRate;
        *channels = m_nChannels;
        return S_OK;
    }
    STDMETHODIMP GetLength(LONGLONG* frames) override
    {
        if (!frames)
            return E_POINTER;
        *frames = 0;
        return S_OK;
    }
    STDMETHODIMP BeginRead() override { return m_hrBegin; }
    STDMETHODIMP EndRead() override { return S_OK; }

protected:
    HRESULT m_hrBegin;
    long m_nRate = 44100;
    short m_nChannels = 2;
};

class CDualDriver : public CTestInput,
                    public IDispatchImpl<IAudioDevice, &IID_IAudioDevice, &LIBID_AudioCore>,
                    public IDispatchImpl<IAudioWriter, &IID_IAudioWriter, &LIBID_AudioCore>,
                    public IDispatchImpl<IInputMonitor, &IID_IInputMonitor, &LIBID_AudioCore>,
                    public IDispatchImpl<IAudioDeviceSettings, &IID_IAudioDeviceSettings, &LIBID_AudioCore>
{
public:
    CDualDriver() : CTestInput("Test Device", 2) {}

    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_IAudioDevice)
            return Answer(static_cast<IAudioDevice*>(this), object);
        if (iid == IID_IAudioWriter)
            return Answer(static_cast<IAudioWriter*>(this), object);
        if (iid == IID_IInputMonitor)
            return Answer(static_cast<IInputMonitor*>(this), object);
        if (iid == IID_IAudioDeviceSettings)
            return Answer(static_cast<IAudioDeviceSettings*>(this), object);
        return CTestInput::FindInterface(iid, object);
    }

    // IAudioInputDevice and IAudioDevice share the selection.
    STDMETHODIMP SelectDevice(LONG index) override { return Choose(index); }
    STDMETHODIMP SetFormat(LONG rate, SHORT channels, SHORT type) override
    {
        return CTestInput::SetFormat(rate, channels, type);
    }
    // IAudioDevice: plays nothing, at once.
    STDMETHODIMP GetPlayPosition(LONGLONG* pos) override { return Zero(pos); }
    STDMETHODIMP SetStreamPosition(LONGLONG) override { return S_OK; }
    STDMETHODIMP GetStreamPosition(LONGLONG* pos) override { return Zero(pos); }
    STDMETHODIMP SetOption(LONG) override { return S_OK; }
    STDMETHODIMP AttachAnalyzer(IUnknown*) override { return S_OK; }
    STDMETHODIMP Reserved14() override { return E_NOTIMPL; }
    STDMETHODIMP IsBusy(SHORT* busy) override
    {
        if (!busy)
            return E_POINTER;
        *busy = 0;
        return S_OK;
    }
    // IAudioWriter
    STDMETHODIMP WriteBlock(SAFEARRAY*) override { return S_OK; }
    STDMETHODIMP BeginWrite() override { return S_OK; }
    STDMETHODIMP EndWrite() override { return S_OK; }
    STDMETHODIMP SetFormat(LONG, SHORT) override { return S_OK; }
    // IInputMonitor
    STDMETHODIMP SetMonitoring(VARIANT_BOOL) override { return S_OK; }
    // IAudioDeviceSettings
    STDMETHODIMP ShowSettings(HWND parent) override
    {
        const std::string text = m_name + " " + std::to_string(m_nDevice + 1);
        MessageBoxA(parent, text.c_str(), kTestDriverSettingsCaption, MB_OK);
        return S_OK;
    }

private:
    static HRESULT Zero(LONGLONG* value)
    {
        if (!value)
            return E_POINTER;
        *value = 0;
        return S_OK;
    }
};

class CPlainInputDriver : public CTestInput
{
public:
    CPlainInputDriver(const char* pszName = "Test Plain Input", HRESULT hrBegin = S_OK)
        : CTestInput(pszName, 1, hrBegin)
    {
    }

    float Level() const override { return kPlainInputLevel; }
};

class CStalledInputDriver : public CPlainInputDriver
{
public:
    CStalledInputDriver() : CPlainInputDriver("Test Stalled Input", S_FALSE) {}
};

HRESULT CreateNothing(IUnknown*, REFIID, void** object)
{
    if (object)
        *object = nullptr;
    return E_OUTOFMEMORY;
}

const ServerClass kClasses[] = {
    {&CLSID_TestDualDriver, nullptr, nullptr, "Tarnwick Test Dual Driver", "Both", &ComObject<CDualDriver>::Create},
    {&CLSID_TestPlainInputDriver, nullptr, nullptr, "Tarnwick Test Plain Input", "Both",
     &ComObject<CPlainInputDriver>::Create},
    {&CLSID_TestStalledInputDriver, nullptr, nullptr, "Tarnwick Test Stalled Input", "Both",
     &ComObject<CStalledInputDriver>::Create},
    {&CLSID_TestBrokenDriver, nullptr, nullptr, "Tarnwick Test Broken Driver", "Both", &CreateNothing},
};

CServerModule g_module(kClasses);

} // namespace

SERVER_DLL_ENTRY_POINTS(g_module)
