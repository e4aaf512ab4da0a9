#include "classlib/ole/OleDropTarget.h"

#include "classlib/core/Exceptions.h"
#include "classlib/windows/Wnd.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CObject)

int COleDropTarget::nScrollInset = GetProfileIntA("windows", "DragScrollInset", DD_DEFSCROLLINSET);
UINT COleDropTarget::nScrollDelay = GetProfileIntA("windows", "DragScrollDelay", DD_DEFSCROLLDELAY);
UINT COleDropTarget::nScrollInterval = GetProfileIntA("windows", "DragScrollInterval", DD_DEFSCROLLINTERVAL);

namespace {

// Handlers run inside OLE's calls: what they throw is answered as "no drop".
template <class Handler>
DROPEFFECT Guarded(Handler handler)
{
    try {
        return handler();
    } catch (CException* exception) {
        exception->Delete();
    } catch (...) {
    }
    return DROPEFFECT_NONE;
}

// Of the effects the source allows, the one the target's answer and the
// keys ask for: the answer may hold several.
DROPEFFECT Narrow(DROPEFFECT answer, DWORD allowed)
{
    const DROPEFFECT scroll = answer & DROPEFFECT_SCROLL;
    answer &= allowed;
    for (DROPEFFECT effect : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK}) {
        if (answer & effect)
            return effect | scroll;
    }
    return DROPEFFECT_NONE | scroll;
}

} // namespace

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

IDropTarget* COleDropTarget::GetDropTarget()
{
    return &m_xDropTarget;
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    HWND window = CWnd::SafeHwndOf(pWnd);
    if (!window || m_hWnd)
        return FALSE;
    if (FAILED(CoLockObjectExternal(&m_xDropTarget, TRUE, FALSE)))
        return FALSE;
    if (FAILED(RegisterDragDrop(window, &m_xDropTarget))) {
        CoLockObjectExternal(&m_xDropTarget, FALSE, FALSE);
        return FALSE;
    }
    m_hWnd = window;
    pWnd->m_pDropTarget = this;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_hWnd)
        return;
    EndDrag();
    RevokeDragDrop(m_hWnd);
    CoLockObjectExternal(&m_xDropTarget, FALSE, TRUE);
    if (CWnd* window = CWnd::FromHandlePermanent(m_hWnd); window && window->m_pDropTarget == this)
        window->m_pDropTarget = nullptr;
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

CPoint COleDropTarget::ClientPoint(POINTL point) const
{
    POINT client = {point.x, point.y};
    ScreenToClient(m_hWnd, &client);
    return CPoint(client.x, client.y);
}

DROPEFFECT COleDropTarget::Over(DWORD keyState, POINTL point, DWORD allowed, bool entering)
{
    CWnd* window = CWnd::FromHandle(m_hWnd);
    const CPoint client = ClientPoint(point);
    const DROPEFFECT scroll = Guarded([&] { return OnDragScroll(window, keyState, client); });
    if (scroll & DROPEFFECT_SCROLL)
        return m_dropEffectCurrent = Narrow(scroll, allowed | DROPEFFECT_SCROLL);
    const DROPEFFECT answer = Guarded([&] {
        return entering ? OnDragEnter(window, &m_dataObject, keyState, client)
                        : OnDragOver(window, &m_dataObject, keyState, client);
    });
    return m_dropEffectCurrent = Narrow(answer, allowed);
}

void COleDropTarget::EndDrag()
{
    m_dataObject.Release();
    m_lpDataObject = nullptr;
    m_nTimerID = 0xFFFF;
    m_dropEffectCurrent = DROPEFFECT_NONE;
}

STDMETHODIMP COleDropTarget::XDropTarget::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point,
                                                    DWORD* effect)
{
    if (!effect || !dataObject)
        return E_INVALIDARG;
    if (!m_owner->m_hWnd) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    m_owner->EndDrag();
    dataObject->AddRef();
    m_owner->m_dataObject.Attach(dataObject, TRUE);
    m_owner->m_lpDataObject = dataObject;
    *effect = m_owner->Over(keyState, point, *effect, true);
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = m_owner->m_lpDataObject ? m_owner->Over(keyState, point, *effect, false) : DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::DragLeave()
{
    if (m_owner->m_lpDataObject) {
        CWnd* window = CWnd::FromHandle(m_owner->m_hWnd);
        Guarded([&] {
            m_owner->OnDragLeave(window);
            return DROPEFFECT_NONE;
        });
    }
    m_owner->EndDrag();
    return S_OK;
}

STDMETHODIMP COleDropTarget::XDropTarget::Drop(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect || !dataObject)
        return E_INVALIDARG;
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    if (!m_owner->m_hWnd)
        return S_OK;
    if (!m_owner->m_lpDataObject) {
        // A drop without a drag-enter first (OLE always sends one; be safe).
        dataObject->AddRef();
        m_owner->m_dataObject.Attach(dataObject, TRUE);
        m_owner->m_lpDataObject = dataObject;
    }
    // The effect of this very moment, as the last drag-over would answer it.
    const DROPEFFECT chosen = m_owner->Over(keyState, point, allowed, false) & ~DROPEFFECT_SCROLL;
    CWnd* window = CWnd::FromHandle(m_owner->m_hWnd);
    const CPoint client = m_owner->ClientPoint(point);
    COleDataObject* data = &m_owner->m_dataObject;
    *effect = Guarded([&] {
        DROPEFFECT result = m_owner->OnDropEx(window, data, chosen, allowed, client);
        if (result == static_cast<DROPEFFECT>(-1))
            result = chosen != DROPEFFECT_NONE && m_owner->OnDrop(window, data, chosen, client) ? chosen
                                                                                                 : DROPEFFECT_NONE;
        return result & allowed;
    });
    m_owner->EndDrag();
    return S_OK;
}
