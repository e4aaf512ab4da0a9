#include "plugins/VstEditorPage.h"

#include <cstring>

namespace {

constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT kIdleMs = 50;
// The size a page asks for when the plug-in tells none.
constexpr SIZE kDefaultSize = {300, 200};

} // namespace

CVstEditorPage::~CVstEditorPage()
{
    Deactivate();
}

LRESULT CALLBACK CVstEditorPage::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kIdleTimer) {
        if (auto* page = reinterpret_cast<CVstEditorPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            page && page->m_host)
            page->m_host->IdleEditor();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

STDMETHODIMP CVstEditorPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    if (!rect)
        return E_POINTER;
    if (!m_host)
        return E_UNEXPECTED;
    Deactivate();
    HRESULT result = CreatePageWindow(parent, rect);
    if (FAILED(result))
        return result;
    const HWND window = PageWindow();
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    result = m_host->OpenEditor(window);
    if (FAILED(result)) {
        Deactivate();
        return result;
    }
    SetTimer(window, kIdleTimer, kIdleMs, nullptr);
    return S_OK;
}

STDMETHODIMP CVstEditorPage::Deactivate()
{
    if (!PageWindow())
        return S_OK;
    KillTimer(PageWindow(), kIdleTimer);
    if (m_host)
        m_host->CloseEditor();
    DestroyPageWindow();
    return S_OK;
}

STDMETHODIMP CVstEditorPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    static const wchar_t title[] = L"Plug-In";
    *info = {};
    info->cb = sizeof(PROPPAGEINFO);
    info->pszTitle = static_cast<LPOLESTR>(CoTaskMemAlloc(sizeof title));
    if (!info->pszTitle)
        return E_OUTOFMEMORY;
    std::memcpy(info->pszTitle, title, sizeof title);
    SIZE size{};
    info->size = m_host && SUCCEEDED(m_host->GetEditorSize(&size)) && size.cx > 0 && size.cy > 0 ? size : kDefaultSize;
    return S_OK;
}

STDMETHODIMP CVstEditorPage::SetObjects(ULONG count, IUnknown** objects)
{
    return TakeHost(count, objects, IID_IVstEditorHost, m_host);
}

STDMETHODIMP CVstEditorPage::IsPageDirty()
{
    // The editor changes the plug-in directly.
    return S_FALSE;
}

STDMETHODIMP CVstEditorPage::Apply()
{
    return S_OK;
}
