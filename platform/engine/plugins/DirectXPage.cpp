#include "plugins/DirectXPage.h"

CDirectXPage::~CDirectXPage()
{
    Deactivate();
}

STDMETHODIMP CDirectXPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    if (!rect)
        return E_POINTER;
    if (!m_host)
        return E_UNEXPECTED;
    Deactivate();
    HRESULT result = CreatePageWindow(parent, rect);
    if (FAILED(result))
        return result;
    result = m_host->OpenPage(m_page, PageWindow(), {rect->right - rect->left, rect->bottom - rect->top});
    // The host's reason for a failure stays the thread's error information.
    if (FAILED(result))
        DestroyPageWindow();
    return result;
}

STDMETHODIMP CDirectXPage::Deactivate()
{
    if (!PageWindow())
        return S_OK;
    const HRESULT result = m_host ? m_host->ClosePage() : S_OK;
    DestroyPageWindow();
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
    return TakeHost(count, objects, IID_IDirectXPageHost, m_host);
}

STDMETHODIMP CDirectXPage::IsPageDirty()
{
    // The plug-in's page keeps its edits until it is applied.
    return PageWindow() ? S_OK : S_FALSE;
}

STDMETHODIMP CDirectXPage::Apply()
{
    return PageWindow() && m_host ? m_host->ApplyPage() : S_OK;
}
