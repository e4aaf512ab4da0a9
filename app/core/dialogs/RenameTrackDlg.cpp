#include "dialogs/RenameTrackDlg.h"

#include "SmallDialogsResource.h"
#include "classlib/dialogs/DataExchange.h"

CRenameTrackDlg::CRenameTrackDlg(CWnd* pParentWnd) : CDialog(IDD_RENAME_TRACK, pParentWnd)
{
}

void CRenameTrackDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TRACK_TITLE, m_strTitle);
}
