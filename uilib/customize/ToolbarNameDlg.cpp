#include "customize/ToolbarNameDlg.h"

#include "classlib/app/WinApp.h"
#include "customize/CustomizeResource.h"

BEGIN_MESSAGE_MAP(CToolbarNameDlg, CDialog)
    ON_EN_UPDATE(IDC_VARO_TOOLBAR_NAME, OnNameChanged)
END_MESSAGE_MAP()

CToolbarNameDlg::CToolbarNameDlg(CWnd* parent) : CDialog(IDD_VARO_TOOLBAR_NAME, parent)
{
}

BOOL CToolbarNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* main = AfxGetMainWnd(); main && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    SetDlgItemText(IDC_VARO_TOOLBAR_NAME, name.c_str());
    OnNameChanged();
    return TRUE;
}

void CToolbarNameDlg::OnNameChanged()
{
    CString text;
    GetDlgItemText(IDC_VARO_TOOLBAR_NAME, text);
    name = static_cast<const char*>(text);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !name.empty());
}

void CToolbarNameDlg::OnOK()
{
    OnNameChanged();
    if (!name.empty())
        CDialog::OnOK();
}
