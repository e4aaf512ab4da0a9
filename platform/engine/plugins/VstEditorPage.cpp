#include "plugins/VstEditorPage.h"

#include <cstring>

namespace {

constexpr char kPageClass[] = "TarnwickVstEditorPage";
constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT kIdleMs = 50;
// The size a page asks for when the plug-in tells none.
constexpr SIZE kDefaultSize = {300, 200};

bool RegisterPageClass()
{
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kPageClass;
        return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

} // namespace

CVstEditorPage::~CVstEditorPage()
{
    Deactivate();
}

HRESULT CVstEditorPage::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IPropertyPage)
        return Answer(static_cast<IPropertyPage*>(this), object);
    return E_NOINTERFACE;
}

STDMETHODIMP CVstEditorPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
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
    if (!RegisterPageClass())
        return HRESULT_FROM_WIN32(GetLastError());
    Deactivate();
    m_window = CreateWindowExA(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPCHILDREN, rect->left, rect->top,
                               rect->right - rect->left, rect->bottom - rect->top, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (!m_window)
        return HRESULT_FROM_WIN32(GetLastError());
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    const HRESULT result = m_host->OpenEditor(m_window);
    if (FAILED(result)) {
        Deactivate();
        return result;
    }
    SetTimer(m_window, kIdleTimer, kIdleMs, nullptr);
    return S_OK;
}

STDMETHODIMP CVstEditorPage::Deactivate()
{
    if (!m_window)
        return S_OK;
    KillTimer(m_window, kIdleTimer);
    if (m_host)
        m_host->CloseEditor();
    DestroyWindow(m_window);
    m_window = nullptr;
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
    if (count && !objects)
        return E_POINTER;
    Deactivate();
    m_host.Release();
    if (count && objects[0] &&
        FAILED(objects[0]->QueryInterface(IID_IVstEditorHost, reinterpret_cast<void**>(&m_host))))
        return E_NOINTERFACE;
    return S_OK;
}

STDMETHODIMP CVstEditorPage::Show(UINT command)
{
    if (m_window)
        ShowWindow(m_window, int(command));
    return S_OK;
}

STDMETHODIMP CVstEditorPage::Move(LPCRECT rect)
{
    if (!rect)
        return E_POINTER;
    if (m_window)
        MoveWindow(m_window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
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

STDMETHODIMP CVstEditorPage::Help(LPCOLESTR)
{
    return E_NOTIMPL;
}

STDMETHODIMP CVstEditorPage::TranslateAccelerator(MSG*)
{
    return S_FALSE;
}
