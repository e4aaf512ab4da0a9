#include "classlib/ole/OleControlContainer.h"

#include <algorithm>

#include "classlib/windows/Wnd.h"

IMPLEMENT_DYNAMIC(COleControlContainer, CObject)

namespace {

// The containers of this thread, to find a control's site by its window.
thread_local std::vector<COleControlContainer*> t_containers;

template <class Match>
COleControlSite* FirstSite(const std::vector<std::unique_ptr<COleControlSite>>& sites, Match&& match)
{
    for (const auto& site : sites) {
        if (match(*site))
            return site.get();
    }
    return nullptr;
}

} // namespace

// The frame the controls see while in-place active: the container window.
// Controls keep their own user interface; menus and tool space are refused.
class COleControlContainer::XOleInPlaceFrame : public IOleInPlaceFrame
{
public:
    explicit XOleInPlaceFrame(COleControlContainer* container) : m_container(container) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow ||
            iid == IID_IOleInPlaceFrame) {
            *object = static_cast<IOleInPlaceFrame*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = m_container->GetSafeHwnd();
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override { return widths ? INPLACE_E_NOTOOLSPACE : S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* active, LPCOLESTR) override
    {
        m_container->m_pActiveObject = active;
        return S_OK;
    }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    COleControlContainer* m_container;
};

COleControlContainer::COleControlContainer(CWnd* pWnd)
    : m_pWnd(pWnd), m_pFrame(std::make_unique<XOleInPlaceFrame>(this))
{
    t_containers.push_back(this);
}

COleControlContainer::~COleControlContainer()
{
    // Sites close their controls first, while the frame still answers.
    m_sites.clear();
    m_pActiveObject.Release();
    t_containers.erase(std::remove(t_containers.begin(), t_containers.end(), this), t_containers.end());
}

HWND COleControlContainer::GetSafeHwnd() const
{
    return CWnd::SafeHwndOf(m_pWnd);
}

COleControlSite* COleControlContainer::CreateSite()
{
    m_sites.push_back(std::make_unique<COleControlSite>(this));
    return m_sites.back().get();
}

void COleControlContainer::RemoveSite(COleControlSite* pSite)
{
    if (m_pUIActiveSite == pSite) {
        m_pUIActiveSite = nullptr;
        m_pActiveObject.Release();
    }
    m_sites.erase(std::remove_if(m_sites.begin(), m_sites.end(),
                                 [pSite](const std::unique_ptr<COleControlSite>& site) { return site.get() == pSite; }),
                  m_sites.end());
}

COleControlSite* COleControlContainer::FindSite(HWND hWndCtrl) const
{
    return FirstSite(m_sites, [&](COleControlSite& site) { return hWndCtrl && site.GetSafeHwnd() == hWndCtrl; });
}

COleControlSite* COleControlContainer::FindSite(UINT nID) const
{
    return FirstSite(m_sites, [&](COleControlSite& site) { return site.GetCtrlID() == nID; });
}

BOOL COleControlContainer::PreTranslateMessage(MSG* pMsg)
{
    if (!m_pActiveObject || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // Only keys meant for a control of ours: its window or one inside it.
    const bool ours = FirstSite(m_sites, [&](COleControlSite& site) {
        HWND control = site.GetSafeHwnd();
        return control && (pMsg->hwnd == control || ::IsChild(control, pMsg->hwnd));
    });
    return ours && m_pActiveObject->TranslateAccelerator(pMsg) == S_OK;
}

IOleInPlaceFrame* COleControlContainer::GetInPlaceFrame()
{
    return m_pFrame.get();
}

COleControlSite* COleControlContainer::FindSiteOfWindow(HWND hWndCtrl)
{
    for (COleControlContainer* container : t_containers) {
        if (COleControlSite* site = container->FindSite(hWndCtrl))
            return site;
    }
    return nullptr;
}
