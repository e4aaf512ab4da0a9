#include "plugins/HostedPage.h"

namespace {

constexpr char kPageClass[] = "TarnwickPlugInPage";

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

CHostedPage::~CHostedPage()
{
    DestroyPageWindow();
}

HRESULT CHostedPage::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IPropertyPage)
        return Answer(static_cast<IPropertyPage*>(this), object);
    return E_NOINTERFACE;
}

STDMETHODIMP CHostedPage::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
}

HRESULT CHostedPage::CreatePageWindow(HWND parent, LPCRECT rect)
{
    if (!RegisterPageClass())
        return HRESULT_FROM_WIN32(GetLastError());
    DestroyPageWindow();
    m_window = CreateWindowExA(WS_EX_CONTROLPARENT, kPageClass, "", WS_CHILD | WS_CLIPCHILDREN, rect->left, rect->top,
                               rect->right - rect->left, rect->bottom - rect->top, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    return m_window ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

void CHostedPage::DestroyPageWindow()
{
    if (m_window)
        DestroyWindow(m_window);
    m_window = nullptr;
}

STDMETHODIMP CHostedPage::Show(UINT command)
{
    if (m_window)
        ShowWindow(m_window, int(command));
    return S_OK;
}

STDMETHODIMP CHostedPage::Move(LPCRECT rect)
{
    if (!rect)
        return E_POINTER;
    if (m_window)
        MoveWindow(m_window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

STDMETHODIMP CHostedPage::Help(LPCOLESTR)
{
    return E_NOTIMPL;
}

STDMETHODIMP CHostedPage::TranslateAccelerator(MSG*)
{
    return S_FALSE;
}
