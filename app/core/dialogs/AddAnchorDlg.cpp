#include "dialogs/AddAnchorDlg.h"

#include "SmallDialogsResource.h"
#include "classlib/dialogs/DataExchange.h"

CAddAnchorDlg::CAddAnchorDlg(CWnd* pParentWnd) : CDialog(IDD_ADD_ANCHOR, pParentWnd)
{
}

BOOL CAddAnchorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nRegionMode) {
        CString caption;
        caption.LoadString(IDS_ADD_REGION_MARKER);
        SetWindowText(caption);
    }
    return TRUE;
}

void CAddAnchorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ANCHOR_NAME, m_strName);
}
