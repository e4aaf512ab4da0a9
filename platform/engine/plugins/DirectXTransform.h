#pragma once
// DirectXTransform: a DirectShow audio filter (a DirectX plug-in) as an
// effect transform. The filter runs in a host process of its own, where its
// settings live and its property pages open (CRemoteFilterHost); the pages
// the program shows are DirectXPage's, which reach the plug-in's own through
// IDirectXPageHost. A plug-in that faults, hangs or crashes its host is
// reported through the failing call's result (E_ABORT) and its error
// information. SetFilter takes a filter the caller made, or (null) only its
// class, whose filter the host then makes at once.
//
// Saved state: the filter's 16-byte class identifier, then what the filter's
// IPersistStream saves. LoadState on a fresh object takes the filter's class
// from that identifier first, since a loaded effect chain re-creates the
// wrapper by its own class identifier only.
#include "effects/TransformBase.h"
#include "plugins/DirectXEffect.h"
#include "plugins/DirectXPage.h"

class CDirectXTransform : public CTransformBase, public IDirectXTransformSetup, public IDirectXPageHost
{
public:
    CDirectXTransform() : CDirectXTransform(new CDirectXEffect) {}
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioTransform
    STDMETHODIMP Init(LONG rate, SHORT channels) override;
    STDMETHODIMP Process(SAFEARRAY** block, SAFEARRAY** result) override;
    STDMETHODIMP Flush(SAFEARRAY** result) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP GetPages(CAUUID* pages) override;
    STDMETHODIMP SaveState(IStream* stream) override;
    STDMETHODIMP LoadState(IStream* stream) override;
    STDMETHODIMP GetName(BSTR* name) override;
    using CTransformBase::GetName;

    // IDirectXTransformSetup (no type information: not for scripts)
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP SetFilter(IBaseFilter* filter, CLSID clsid) override;

    // IDirectXPageHost
    STDMETHODIMP GetPageInfo(LONG page, LPOLESTR* title, SIZE* size) override;
    STDMETHODIMP OpenPage(LONG page, HWND parent, SIZE size) override;
    STDMETHODIMP ApplyPage() override;
    STDMETHODIMP ClosePage() override;

private:
    explicit CDirectXTransform(CDirectXEffect* effect);
    // setUp (returning an HRESULT) puts another plug-in in the host; a
    // running transform then starts it in its format.
    template <class SetUp>
    HRESULT Replace(SetUp&& setUp);
    // What is left of the stream is the filter's own settings.
    HRESULT LoadFilterSettings(IStream* stream);
    // A call to the plug-in's host under the lock, its failure reported.
    template <class Body>
    HRESULT IntoHost(Body&& body);
    // The host's message as the calling thread's error information; any
    // failure once the plug-in was given up is E_ABORT.
    HRESULT Report(HRESULT result);

    CDirectXEffect* m_effect;   // owned by the base's runner
};
