#pragma once
// CPlugInProcess: one plug-in host process (PlugInHost.exe, beside this
// engine) and its plug-in object, reached through COM from any thread of
// the engine's process. The object is of the kind its interface names:
// IVstHostProcess for a VST plug-in, IFilterHostProcess for a DirectX one.
//
// Each loaded plug-in gets a host process of its own: a plug-in that must be
// stopped takes only itself down, and no plug-in's heap or threads meet
// another's. Every call into the host runs under a watchdog: a call that
// does not come back within the limit ends the host process, which makes
// the call return. A host that ended (stopped by the watchdog, or crashed)
// is lost: every later call fails at once with E_ABORT. The host ends with
// its CPlugInProcess.
//
// The limit is 5 seconds; the environment variable
// TARNWICK_PLUGIN_WATCHDOG_MS sets another (for tests).
#include <windows.h>
#include <objbase.h>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/KernelHandle.h"
#include "plugins/Watchdog.h"

#include <atomic>
#include <string>

class CPlugInProcess
{
public:
    static constexpr DWORD kDefaultLimitMs = 5000;

    enum class Loss
    {
        None,
        Hung,    // stopped by the watchdog
        Ended,   // the host process ended by itself (crashed)
    };

    // offered: the interface of the host's plug-in object.
    explicit CPlugInProcess(REFIID offered);
    ~CPlugInProcess();
    CPlugInProcess(const CPlugInProcess&) = delete;
    CPlugInProcess& operator=(const CPlugInProcess&) = delete;

    // Starts the host and takes its plug-in object.
    HRESULT Start();
    Loss Lost() const { return m_loss; }
    DWORD LimitMs() const { return m_limitMs; }
    // What became of the plug-in named, once the host is lost; empty before.
    std::string LossText(const std::string& plugIn) const;

    // body(Interface*) -> HRESULT, under the watchdog; Interface is the
    // offered one. E_ABORT when the host is or becomes lost.
    template <class Interface, class Body>
    HRESULT Call(Body&& body);

private:
    HRESULT Launch(KernelHandle& pipe);
    HRESULT TakeObject(HANDLE pipe);
    HRESULT Object(REFIID iid, void** object);
    // The call's result, or E_ABORT when the call lost the host.
    HRESULT Settle(HRESULT result, bool fired);

    IID m_offered;
    KernelHandle m_process;
    CComPtr<IGlobalInterfaceTable> m_table;
    DWORD m_cookie = 0;
    DWORD m_limitMs;
    std::atomic<Loss> m_loss{Loss::None};
};

template <class Interface, class Body>
HRESULT CPlugInProcess::Call(Body&& body)
{
    if (m_loss != Loss::None)
        return E_ABORT;
    CComPtr<Interface> host;
    HRESULT result = Object(__uuidof(Interface), reinterpret_cast<void**>(&host));
    if (FAILED(result))
        return Settle(result, false);
    CWatchdog watchdog(m_process.Get(), m_limitMs);
    if (!watchdog.Armed())
        return HRESULT_FROM_WIN32(GetLastError());
    result = body(host.p);
    return Settle(result, watchdog.Disarm());
}
