#include "dialogs/RemovePresetDlg.h"

#include "CoreResource.h"
#include "classlib/dialogs/DataExchange.h"

CRemovePresetDlg::CRemovePresetDlg() : CBaseDialog(IDD_REMOVE_PRESET, nullptr)
{
}

BOOL CRemovePresetDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (POSITION pos = m_names.GetHeadPosition(); pos;)
        m_list.AddString(m_names.GetNext(pos));
    return TRUE;
}

void CRemovePresetDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRESET_NAMES, m_list);
}

void CRemovePresetDlg::OnOK()
{
    const int nSelected = m_list.GetCurSel();
    m_strSelected.Empty();
    if (nSelected >= 0)
        m_list.GetText(nSelected, m_strSelected);
    CBaseDialog::OnOK();
}
