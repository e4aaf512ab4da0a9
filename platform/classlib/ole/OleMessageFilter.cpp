#include "classlib/ole/OleMessageFilter.h"

IMPLEMENT_DYNAMIC(COleMessageFilter, CObject)

COleMessageFilter::COleMessageFilter() = default;

COleMessageFilter::~COleMessageFilter()
{
    Revoke();
}

BOOL COleMessageFilter::Register()
{
    if (m_bRegistered)
        return TRUE;
    IMessageFilter* previous = nullptr;
    if (FAILED(CoRegisterMessageFilter(&m_xMessageFilter, &previous)))
        return FALSE;
    if (previous)
        previous->Release();
    m_bRegistered = TRUE;
    return TRUE;
}

void COleMessageFilter::Revoke()
{
    if (!m_bRegistered)
        return;
    IMessageFilter* previous = nullptr;
    CoRegisterMessageFilter(nullptr, &previous);
    if (previous)
        previous->Release();
    m_bRegistered = FALSE;
}

BOOL COleMessageFilter::OnBusyDialog()
{
    return MessageBoxA(nullptr,
                       "This action cannot be completed because the other program is busy. Choose Retry to try "
                       "again.",
                       "Server Busy", MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL) == IDRETRY;
}

void COleMessageFilter::OnNotRespondingDialog()
{
    MessageBoxA(nullptr, "The other program is not responding.", "Server Busy",
                MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

STDMETHODIMP COleMessageFilter::XMessageFilter::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMessageFilter) {
        *object = static_cast<IMessageFilter*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(DWORD) COleMessageFilter::XMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO)
{
    return SERVERCALL_ISHANDLED;
}

STDMETHODIMP_(DWORD) COleMessageFilter::XMessageFilter::RetryRejectedCall(HTASK, DWORD tickCount, DWORD rejectType)
{
    // A server that refused outright is not asked again.
    if (rejectType == SERVERCALL_REJECTED)
        return static_cast<DWORD>(-1);
    if (tickCount < m_owner->m_nTimeout)
        return m_owner->m_nRetryReply;
    if (m_owner->m_bEnableBusy && m_owner->OnBusyDialog())
        return m_owner->m_nRetryReply;
    return static_cast<DWORD>(-1);
}

STDMETHODIMP_(DWORD) COleMessageFilter::XMessageFilter::MessagePending(HTASK, DWORD tickCount, DWORD)
{
    if (tickCount >= m_owner->m_nTimeout && m_owner->m_bEnableNotResponding && !m_owner->m_bNotRespondingShown) {
        m_owner->m_bNotRespondingShown = TRUE;
        m_owner->OnNotRespondingDialog();
    }
    return PENDINGMSG_WAITDEFPROCESS;
}
