#include "dialogs/ProgressDlg.h"

#include <commctrl.h>

#include "CoreResource.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CProgressDlg, CBaseDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CProgressDlg::CProgressDlg(IAudioTask* pTask, CWnd* pParentWnd)
    : CBaseDialog(IDD_PROGRESS, pParentWnd), m_pTask(pTask)
{
}

BOOL CProgressDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_pTask->Start();
    SetTimer(kPollTimer, 100);
    // The static control would take a single "&" as a mnemonic.
    CString name = m_pTask->GetName();
    name.Replace("&", "&&");
    SetDlgItemText(IDC_PROGRESS_TEXT, name);
    return TRUE;
}

void CProgressDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPollTimer) {
        CBaseDialog::OnTimer(nIDEvent);
        return;
    }
    const bool running = m_pTask->IsRunning();
    ::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS,
        static_cast<WPARAM>(static_cast<int>(m_pTask->GetProgress() * 100.0)), 0);
    if (!running) {
        KillTimer(kPollTimer);
        EndDialog(m_bCancelled ? IDCANCEL : IDOK);
    }
}

void CProgressDlg::OnCancel()
{
    // The worker only stops at its next check: keep polling until it has
    // ended, so that the caller never destroys a task under its worker.
    if (m_bCancelled)
        return;
    // A task that has already run to its end is done, though the poll that
    // ends the dialog has not come yet on a busy machine: its result (a file
    // written whole) stands.
    if (!m_pTask->IsRunning())
        return;
    m_bCancelled = true;
    m_pTask->Abort();
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->EnableWindow(FALSE);
}
