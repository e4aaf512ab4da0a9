#pragma once
// CEffectPage: the property page of an effect. Its dialog comes from the
// engine's resources; each control (a trackbar, a check box, or a combo box
// for a choice whose names the parameter's unit lists as "first|second|...")
// edits one parameter of the effect at once through IEffectParameters
// (there is nothing to apply). Trackbars of frequencies and times that span
// a wide range move logarithmically. The page reads
// the effect again whenever it is activated or shown and while it is shown,
// because presets change the effect without telling its pages.

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "effects/TransformBase.h"

#include <span>

class CEffectPage : public ComObjectRoot, public IPropertyPage
{
public:
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP IsPageDirty() override { return S_FALSE; }
    STDMETHODIMP Apply() override { return S_OK; }
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

protected:
    CEffectPage(const TransformDescription& description, std::span<const audiocore::ParameterInfo> parameters);
    ~CEffectPage() override;

    // For pages that draw or edit more than their controls: called after the
    // page has read the effect or changed it, and with each message of the
    // page's dialog before the page handles it (true: handled).
    virtual void OnEffectRead() {}
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        (void)message;
        (void)wParam;
        (void)lParam;
        return false;
    }
    HWND PageWindow() const { return m_window; }
    IEffectParameters* Target() const { return m_effect; }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreatePageWindow(HWND parent);
    void ReadEffect();
    void ShowValue(int index, float value);
    void OnControl(HWND control);
    float ValueOf(int index, HWND control) const;

    const TransformDescription& m_description;
    std::span<const audiocore::ParameterInfo> m_parameters;
    CComPtr<IPropertyPageSite> m_site;
    CComPtr<IEffectParameters> m_effect;
    HWND m_window = nullptr;
    bool m_reading = false;   // control changes while reading are not edits
};

// The page of an effect whose parameters are EffectClass's.
template <class EffectClass, const TransformDescription& Description>
class CPage : public CEffectPage
{
public:
    CPage() : CEffectPage(Description, EffectClass::ParameterTable()) {}
};
