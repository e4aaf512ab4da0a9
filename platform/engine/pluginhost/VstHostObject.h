#pragma once
// CVstHostObject: the plug-in host process's one VST 2 plug-in (a CVstHost),
// offered to the engine's process as IVstHostProcess. Every call runs on the
// host's main thread, which also pumps the editor's window messages. When
// the engine lets go of the object, the host's message loop ends.
#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "plugins/VstHost.h"

#include <string>

class CVstHostObject : public ComObjectRoot, public IVstHostProcess
{
public:
    ~CVstHostObject() override;
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP Load(BSTR path) override;
    STDMETHODIMP GetError(BSTR* text) override;
    STDMETHODIMP Describe(LONG* programs, LONG* uniqueId, LONG* flags) override;
    STDMETHODIMP GetEffectName(BSTR* name) override;
    STDMETHODIMP Prepare(LONG rate, LONG channels, LONG maxFrames, LONG* latency) override;
    STDMETHODIMP Suspend() override;
    STDMETHODIMP Process(LONGLONG position, SAFEARRAY** block) override;
    STDMETHODIMP GetCurrentProgram(LONG* index) override;
    STDMETHODIMP SetProgram(LONG index) override;
    STDMETHODIMP GetProgramName(LONG index, BSTR* name) override;
    STDMETHODIMP SetProgramName(BSTR name) override;
    STDMETHODIMP SaveSettings(VARIANT_BOOL bank, SAFEARRAY** bytes) override;
    STDMETHODIMP LoadSettings(VARIANT_BOOL bank, SAFEARRAY* bytes) override;
    STDMETHODIMP GetEditorSize(LONG* width, LONG* height) override;
    STDMETHODIMP OpenEditor(LONGLONG parent) override;
    STDMETHODIMP IdleEditor() override;
    STDMETHODIMP CloseEditor() override;

private:
    // Runs body (returning an HRESULT) with whatever it throws turned into a
    // result; a failure's reason is kept for GetError.
    template <class Body>
    HRESULT Reply(Body&& body) noexcept;

    CVstHost m_host;
    std::string m_error;
};
