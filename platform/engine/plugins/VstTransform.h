#pragma once
// VstTransform: a VST 2 plug-in as an effect transform. IVstPlugIn loads the
// library (into a host process of its own, CRemoteVstHost) and works its
// programs and banks; the property page is the plug-in's own editor
// (CVstEditorPage over IVstEditorHost), a window of the host process inside
// the page.
//
// Saved state: the library's path in a 260-byte field (its characters, a
// NUL, zero bytes), then the plug-in's settings as a bank (.fxb bytes, which
// carry their own length). LoadState on a fresh object loads the library
// from the path first. A plug-in that faults, hangs or crashes its host is
// reported through the failing call's result (E_ABORT) and its error
// information, and is not called again.
#include "effects/TransformBase.h"
#include "classlib/com/DispatchImpl.h"
#include "plugins/VstEditorPage.h"
#include "plugins/VstEffect.h"

class CVstTransform : public CTransformBase,
                      public IDispatchImpl<IVstPlugIn, &IID_IVstPlugIn, &LIBID_AudioCore>,
                      public IVstEditorHost
{
public:
    static constexpr size_t kPathField = 260;

    CVstTransform() : CVstTransform(new CVstEffect) {}
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioTransform
    STDMETHODIMP Process(SAFEARRAY** block, SAFEARRAY** result) override;
    STDMETHODIMP GetPages(CAUUID* pages) override;
    STDMETHODIMP SaveState(IStream* stream) override;
    STDMETHODIMP LoadState(IStream* stream) override;
    STDMETHODIMP GetName(BSTR* name) override;
    using CTransformBase::GetName;

    // IVstPlugIn
    STDMETHODIMP LoadPlugIn(BSTR path) override;
    STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
    STDMETHODIMP GetProgramCount(int* count) override;
    STDMETHODIMP GetProgramName(int index, BSTR* name) override;
    STDMETHODIMP SetProgramName(BSTR name) override;
    STDMETHODIMP SaveProgram(BSTR path) override;
    STDMETHODIMP LoadProgram(BSTR path) override;
    STDMETHODIMP SaveBank(BSTR path) override;
    STDMETHODIMP LoadBank(BSTR path) override;
    STDMETHODIMP SetProgram(int index) override;

    // IVstEditorHost
    STDMETHODIMP GetEditorSize(SIZE* size) override;
    STDMETHODIMP OpenEditor(HWND parent) override;
    STDMETHODIMP IdleEditor() override;
    STDMETHODIMP CloseEditor() override;

private:
    explicit CVstTransform(CVstEffect* effect);

    // The host's message as the calling thread's error information.
    HRESULT Report(HRESULT result);
    HRESULT LoadLibraryAt(const std::string& path);
    template <class Call>
    HRESULT WithFile(BSTR path, Call&& call);

    CVstEffect* m_effect;   // owned by the base's runner
};
