#pragma once
// CFilterHostObject: the plug-in host process's one DirectX plug-in, a
// DirectShow filter made here from its class identifier and run by a
// CFilterHost, offered to the engine's process as IFilterHostProcess. Every
// call runs on the host's main thread. When the engine lets go of the
// object, the host's message loop ends.
#include <windows.h>
#include <ole2.h>
#include <strmif.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "plugins/FilterHost.h"

#include <string>

class CFilterHostObject : public ComObjectRoot, public IFilterHostProcess
{
public:
    ~CFilterHostObject() override;
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP Create(BSTR clsid) override;
    STDMETHODIMP GetError(BSTR* text) override;
    STDMETHODIMP Start(LONG rate, LONG channels, SAFEARRAY* settings) override;
    STDMETHODIMP Process(SAFEARRAY* block, SAFEARRAY** delivered) override;
    STDMETHODIMP Finish(SAFEARRAY** delivered) override;

private:
    // Runs body (returning an HRESULT) with whatever it throws turned into a
    // result; a failure's reason is kept for GetError.
    template <class Body>
    HRESULT Reply(Body&& body) noexcept;
    HRESULT LoadSettings(SAFEARRAY* settings);

    CFilterHost m_host;
    std::string m_error;
};
