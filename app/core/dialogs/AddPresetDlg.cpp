#include "dialogs/AddPresetDlg.h"

#include "CoreResource.h"
#include "classlib/dialogs/DataExchange.h"

namespace {
const int kMaxPresetNameLength = 80;
}

CAddPresetDlg::CAddPresetDlg(const CString& strCaption, CWnd* pParentWnd)
    : CBaseDialog(IDD_ADD_PRESET, pParentWnd), m_strCaption(strCaption)
{
}

BOOL CAddPresetDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    return TRUE;
}

void CAddPresetDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRESET_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxPresetNameLength);
}
