#pragma once
// COleMessageFilter: the thread's OLE message filter. While an outgoing call
// waits, input is held back; a busy or unresponsive server may be reported to
// the user, which the program switches off.
#include <ole2.h>

#include "classlib/core/Object.h"

class COleMessageFilter : public CObject
{
    DECLARE_DYNAMIC(COleMessageFilter)
public:
    COleMessageFilter();
    ~COleMessageFilter() override;

    BOOL Register();
    void Revoke();

    // Asks the user whether to retry a call the server rejected as busy.
    void EnableBusyDialog(BOOL bEnableBusy = TRUE) { m_bEnableBusy = bEnableBusy; }
    // Tells the user once when a call has waited longer than the timeout.
    void EnableNotRespondingDialog(BOOL bEnableNotResponding = TRUE) { m_bEnableNotResponding = bEnableNotResponding; }
    void SetRetryReply(DWORD nRetryReply = 0) { m_nRetryReply = nRetryReply; }
    void SetMessagePendingDelay(DWORD nTimeout = 5000) { m_nTimeout = nTimeout; }

    BOOL IsBusyDialogEnabled() const { return m_bEnableBusy; }
    BOOL IsNotRespondingDialogEnabled() const { return m_bEnableNotResponding; }

protected:
    // The user's answer to the busy prompt: TRUE retries.
    virtual BOOL OnBusyDialog();
    virtual void OnNotRespondingDialog();

private:
    class XMessageFilter : public IMessageFilter
    {
    public:
        explicit XMessageFilter(COleMessageFilter* owner) : m_owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override { return 1; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP_(DWORD) HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount,
                                                LPINTERFACEINFO info) override;
        STDMETHODIMP_(DWORD) RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) override;
        STDMETHODIMP_(DWORD) MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) override;

    private:
        COleMessageFilter* m_owner;
    };

    XMessageFilter m_xMessageFilter{this};
    BOOL m_bRegistered = FALSE;
    BOOL m_bEnableBusy = TRUE;
    BOOL m_bEnableNotResponding = TRUE;
    BOOL m_bNotRespondingShown = FALSE;
    DWORD m_nRetryReply = 0;
    DWORD m_nTimeout = 8000;
};
