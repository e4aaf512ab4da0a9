#include "plugins/DirectXPage.h"

namespace {

constexpr char kPageClass[] = "TarnwickDirectXPage";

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

CDirectXPage::~CDirectXPage()
{
    Deactivate();
}

HRESULT CDirectXPage::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IPropertyPage)
        return Answer(static_cast<IPropertyPage*>(this), object);
    return E_NOINTERFACE;
}

STDMETHODIMP CDirectXPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
}

STDMETHODIMP CDirectXPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    if (!rect)
        return E_POINTER;
    if (!m_host)
        return E_UNEXPECTED;
    if (!RegisterPageClass())
        return HRESULT_FROM_WIN32(GetLastError());
    Deactivate();
    const SIZE size = {rect->right - rect->left, rect->bottom - rect->top};
    m_window = CreateWindowExA(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPCHILDREN, rect->left, rect->top,
                               size.cx, size.cy, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!m_window)
        return HRESULT_FROM_WIN32(GetLastError());
    const HRESULT result = m_host->OpenPage(m_page, m_window, size);
    if (FAILED(result)) {
        // The host's reason stays the thread's error information.
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    return result;
}

STDMETHODIMP CDirectXPage::Deactivate()
{
    if (!m_window)
        return S_OK;
    const HRESULT result = m_host ? m_host->ClosePage() : S_OK;
    DestroyWindow(m_window);
    m_window = nullptr;
    return result;
}

STDMETHODIMP CDirectXPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    *info = {};
    info->cb = sizeof(PROPPAGEINFO);
    if (!m_host)
        return E_UNEXPECTED;
    return m_host->GetPageInfo(m_page, &info->pszTitle, &info->size);
}

STDMETHODIMP CDirectXPage::SetObjects(ULONG count, IUnknown** objects)
{
    if (count && !objects)
        return E_POINTER;
    Deactivate();
    m_host.Release();
    if (count && objects[0] &&
        FAILED(objects[0]->QueryInterface(IID_IDirectXPageHost, reinterpret_cast<void**>(&m_host))))
        return E_NOINTERFACE;
    return S_OK;
}

STDMETHODIMP CDirectXPage::Show(UINT command)
{
    if (m_window)
        ShowWindow(m_window, int(command));
    return S_OK;
}

STDMETHODIMP CDirectXPage::Move(LPCRECT rect)
{
    if (!rect)
        return E_POINTER;
    if (m_window)
        MoveWindow(m_window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

STDMETHODIMP CDirectXPage::IsPageDirty()
{
    // The plug-in's page keeps its edits until it is applied.
    return m_window ? S_OK : S_FALSE;
}

STDMETHODIMP CDirectXPage::Apply()
{
    return m_window && m_host ? m_host->ApplyPage() : S_OK;
}

STDMETHODIMP CDirectXPage::Help(LPCOLESTR)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDirectXPage::TranslateAccelerator(MSG*)
{
    return S_FALSE;
}
