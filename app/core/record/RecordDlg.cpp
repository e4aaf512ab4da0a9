#include "record/RecordDlg.h"

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"

namespace {

// Dialog units between the caption's top and the page.
const int kPageOffset = 20;

} // namespace

BEGIN_MESSAGE_MAP(CRecordDlg, CBaseDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRecordDlg::CRecordDlg(CAudioDoc* pDocument, CWnd* pParent)
    : CBaseDialog(IDD, pParent), m_page(pDocument, this)
{
}

void CRecordDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RECORD_CAPTION, m_caption);
}

BOOL CRecordDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (CComQIPtr<ICaptionControl> caption(m_caption.GetControlUnknown()); caption) {
        CString text;
        text.LoadString(IDS_RECORDING_CONSOLE);
        caption->AddItem(CComBSTR(text));
        caption->put_Selection(0);
        caption->put_BackColor(GetSysColor(COLOR_BTNFACE));
    }
    UpdateButtons();
    if (m_page.Create(CRecordPage::IDD, this)) {
        RECT caption;
        m_caption.GetWindowRect(&caption);
        ScreenToClient(&caption);
        RECT offset = {0, 0, 0, kPageOffset};
        ::MapDialogRect(m_hWnd, &offset);
        m_page.SetWindowPos(nullptr, caption.left, caption.top + offset.bottom, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        m_page.OnActivate();
    }
    return TRUE;
}

BOOL CRecordDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_page.GetSafeHwnd() && m_page.PreTranslateMessage(pMsg))
        return TRUE;
    return CBaseDialog::PreTranslateMessage(pMsg);
}

void CRecordDlg::UpdateButtons()
{
    if (CWnd* pKeep = GetDlgItem(IDOK))
        pKeep->EnableWindow(m_page.m_bNextEnabled);
}

void CRecordDlg::Close()
{
    EndDialog(IDOK);
}

void CRecordDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_MINIMIZE) {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->ShowWindow(SW_MINIMIZE);
        return;
    }
    CBaseDialog::OnSysCommand(nID, lParam);
}

void CRecordDlg::OnDestroy()
{
    if (m_page.GetSafeHwnd())
        m_page.OnLeave();
    CBaseDialog::OnDestroy();
}
