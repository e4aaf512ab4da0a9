#pragma once
// The property page of a VST plug-in: the plug-in's own editor, opened in
// the page's window and kept alive with idle calls while it shows. The page
// edits any object that offers IVstEditorHost (VstTransform does).
#include <windows.h>
#include <ocidl.h>

#include "classlib/com/ComPtr.h"
#include "plugins/HostedPage.h"

// {7C1E4A52-0B9D-4C3E-A6F2-58D1E0B4C9A1}
inline constexpr CLSID CLSID_VstEditorPage = {
    0x7c1e4a52, 0x0b9d, 0x4c3e, {0xa6, 0xf2, 0x58, 0xd1, 0xe0, 0xb4, 0xc9, 0xa1}};
// {7C1E4A52-0B9D-4C3E-A6F2-58D1E0B4C9A2}
inline constexpr IID IID_IVstEditorHost = {0x7c1e4a52, 0x0b9d, 0x4c3e, {0xa6, 0xf2, 0x58, 0xd1, 0xe0, 0xb4, 0xc9, 0xa2}};

// The engine's own way from the page to the hosted plug-in (in-process only).
struct IVstEditorHost : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetEditorSize(SIZE* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenEditor(HWND parent) = 0;
    virtual HRESULT STDMETHODCALLTYPE IdleEditor() = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseEditor() = 0;
};

class CVstEditorPage : public CHostedPage
{
public:
    ~CVstEditorPage() override;

    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP IsPageDirty() override;
    STDMETHODIMP Apply() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CComPtr<IVstEditorHost> m_host;
};
