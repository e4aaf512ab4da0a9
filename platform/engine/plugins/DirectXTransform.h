#pragma once
// DirectXTransform: a DirectShow audio filter (a DirectX plug-in) as an
// effect transform. The filter processes in a host process of its own; its
// property pages are the filter's own, and they edit the filter handed over
// (IPropertyPageTarget), whose settings the host's copy takes at every
// start. A plug-in that faults, hangs or crashes its host is reported
// through the failing call's result (E_ABORT) and its error information.
//
// Saved state: the filter's 16-byte class identifier, then what the filter's
// IPersistStream saves. LoadState on a fresh object creates the filter from
// that class identifier first, since a loaded effect chain re-creates the
// wrapper by its own class identifier only.
#include "effects/TransformBase.h"
#include "plugins/DirectXEffect.h"

class CDirectXTransform : public CTransformBase, public IDirectXTransformSetup, public IPropertyPageTarget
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

    // IPropertyPageTarget
    STDMETHODIMP GetTarget(IUnknown** target) override;

private:
    explicit CDirectXTransform(CDirectXEffect* effect);
    HRESULT UseFilter(IBaseFilter* filter, const CLSID& clsid);
    HRESULT LoadFilterSettings(IBaseFilter* filter, IStream* stream);
    // The host's message as the calling thread's error information.
    HRESULT Report(HRESULT result);

    CDirectXEffect* m_effect;   // owned by the base's runner
};
