// Exceptions that escaped a message handler reach the thread object here.
#include "classlib/windows/WindowProcedure.h"

#include "classlib/app/WinApp.h"

void AfxProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        pThread->ProcessWndProcException(e, pMsg);
}

void AfxProcessWndProcException(LPCSTR lpszWhat, const MSG*)
{
    CString text;
    text.LoadString(AFX_IDP_INTERNAL_FAILURE);
    if (text.IsEmpty())
        text = "Internal application error.";
    if (lpszWhat && *lpszWhat)
        text += CString("\n") + lpszWhat;
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}
