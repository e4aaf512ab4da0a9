#include "classlib/ole/OleDropSource.h"

#include "classlib/windows/Wnd.h"

IMPLEMENT_DYNAMIC(COleDropSource, CObject)

int COleDropSource::nDragMinDist = GetProfileIntA("windows", "DragMinDist", DD_DEFDRAGMINDIST);
int COleDropSource::nDragDelay = GetProfileIntA("windows", "DragDelay", DD_DEFDRAGDELAY);

COleDropSource::COleDropSource() = default;

COleDropSource::~COleDropSource() = default;

IDropSource* COleDropSource::GetDropSource()
{
    return &m_xDropSource;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel))
        return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & m_dwButtonDrop))
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    // The button held now drops; the other one cancels.
    const bool right = (GetKeyState(VK_RBUTTON) < 0) && !(GetKeyState(VK_LBUTTON) < 0);
    m_dwButtonDrop = right ? MK_RBUTTON : MK_LBUTTON;
    m_dwButtonCancel = right ? MK_LBUTTON : MK_RBUTTON;
    m_bDragStarted = FALSE;
    HWND window = CWnd::SafeHwndOf(pWnd);
    if (IsRectEmpty(&m_rectStartDrag) || !window) {
        m_bDragStarted = TRUE;
        return TRUE;
    }

    SetCapture(window);
    const DWORD start = GetTickCount();
    bool decided = false;
    while (!decided && GetCapture() == window) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (GetTickCount() - start >= static_cast<DWORD>(nDragDelay)) {
                m_bDragStarted = TRUE;
                decided = true;
            } else {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
            continue;
        }
        switch (message.message) {
        case WM_MOUSEMOVE: {
            POINT point = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
            ClientToScreen(message.hwnd, &point);
            if (!PtInRect(&m_rectStartDrag, point)) {
                m_bDragStarted = TRUE;
                decided = true;
            }
            break;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            decided = true;
            break;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE)
                decided = true;
            break;
        default:
            DispatchMessageA(&message);
            break;
        }
    }
    if (GetCapture() == window)
        ReleaseCapture();
    return m_bDragStarted;
}

STDMETHODIMP COleDropSource::XDropSource::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
        *object = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    return m_owner->QueryContinueDrag(escapePressed, keyState);
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD effect)
{
    return m_owner->GiveFeedback(effect);
}
