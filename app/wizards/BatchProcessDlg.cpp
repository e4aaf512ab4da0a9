#include "BatchProcessDlg.h"

#include "BatchWizDoc.h"
#include "BatchWizardResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CBatchProcessDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CBatchProcessDlg::CBatchProcessDlg(CBatchWizDoc* pDocument, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pDocument(pDocument)
{
}

void CBatchProcessDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BATCH_TOTAL_PROGRESS, m_totalProgress);
    DDX_Control(pDX, IDC_BATCH_FILE_PROGRESS, m_fileProgress);
}

BOOL CBatchProcessDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pDocument->StartBatch()) {
        // Files that could not even be started are reported as failed ones
        // are; the dialog ends before the modal loop begins, so that no tick
        // arrives.
        ReportFailedFiles();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SetTimer(kPollTimer, 100);
    return TRUE;
}

void CBatchProcessDlg::OnTimer(UINT_PTR)
{
    float fTotal = 0.0f;
    float fFile = 0.0f;
    if (m_pDocument->GetProgress(fTotal, fFile)) {
        m_totalProgress.SetPos(static_cast<int>(fTotal * 100.0f));
        m_fileProgress.SetPos(static_cast<int>(fFile * 100.0f));
    } else {
        KillTimer(kPollTimer);
        EndRun();
    }
    Default();
}

void CBatchProcessDlg::EndRun()
{
    EndDialog(ReportFailedFiles() ? IDCANCEL : IDOK);
}

bool CBatchProcessDlg::ReportFailedFiles()
{
    const CStringList& failed = m_pDocument->GetFailedFiles();
    if (failed.IsEmpty())
        return false;
    CString list;
    for (POSITION pos = failed.GetHeadPosition(); pos;)
        list += failed.GetNext(pos) + "\n";
    CString message;
    message.Format(IDS_BATCH_FILES_FAILED, static_cast<LPCSTR>(list));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CBatchProcessDlg::OnCancel()
{
    KillTimer(kPollTimer);
    m_pDocument->AbortRun();
    EndDialog(IDCANCEL);
}
