#include "AddLoopDlg.h"

#include "CoreResource.h"
#include "RecordingWindowResource.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/dialogs/DataExchange.h"

namespace {

const int kNotes = 128;

void SetSpinRange(CWnd& dlg, int nID, int nLower, int nUpper)
{
    dlg.SendDlgItemMessage(nID, UDM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}

} // namespace

BEGIN_MESSAGE_MAP(CAddLoopDlg, CDialog)
    ON_BN_CLICKED(IDC_LOOP_CROSSFADE, OnCrossfadeClicked)
    ON_BN_CLICKED(IDC_LOOP_INFINITE, OnLoopModeClicked)
    ON_BN_CLICKED(IDC_LOOP_COUNTED, OnLoopModeClicked)
END_MESSAGE_MAP()

CAddLoopDlg::CAddLoopDlg(CWnd* pParentWnd) : CDialog(IDD_ADD_LOOP, pParentWnd) {}

BOOL CAddLoopDlg::OnInitDialog()
{
    // The note list is filled before the exchange selects the note's entry.
    if (auto* pNotes = static_cast<CComboBox*>(GetDlgItem(IDC_LOOP_NOTE))) {
        for (int i = 0; i < kNotes; ++i) {
            CString letter, name;
            letter.LoadString(IDS_NOTE_C + i % 12);
            name.Format("%s%d", static_cast<LPCSTR>(letter), i / 12 - 1);
            pNotes->AddString(name);
        }
    }
    CDialog::OnInitDialog();
    SetSpinRange(*this, IDC_LOOP_COUNT_SPIN, 1, 999);
    SetSpinRange(*this, IDC_LOOP_CROSSFADE_SPIN, 0, 100);
    SetSpinRange(*this, IDC_LOOP_FINE_SPIN, 0, 99);
    EnableControls();
    return TRUE;
}

void CAddLoopDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_LOOP_INFINITE, m_nLoopMode);
    DDX_Text(pDX, IDC_LOOP_COUNT, m_nLoopCount);
    DDV_MinMaxUInt(pDX, m_nLoopCount, 1, 999);
    DDX_Check(pDX, IDC_LOOP_CROSSFADE, m_bCrossfade);
    DDX_Text(pDX, IDC_LOOP_CROSSFADE_PERCENT, m_nCrossfadePercent);
    DDV_MinMaxInt(pDX, m_nCrossfadePercent, 0, 100);
    DDX_Text(pDX, IDC_LOOP_FINE_TUNING, m_nFineTuning);
    DDV_MinMaxInt(pDX, m_nFineTuning, 0, 99);
    DDX_CBIndex(pDX, IDC_LOOP_NOTE, m_nNote);
    DDV_MinMaxInt(pDX, m_nNote, 0, kNotes - 1);
}

void CAddLoopDlg::OnCrossfadeClicked()
{
    EnableControls();
}

void CAddLoopDlg::OnLoopModeClicked()
{
    EnableControls();
}

void CAddLoopDlg::EnableControls()
{
    const bool bCrossfade = IsDlgButtonChecked(IDC_LOOP_CROSSFADE) == BST_CHECKED;
    const bool bCounted = IsDlgButtonChecked(IDC_LOOP_COUNTED) == BST_CHECKED;
    for (const int nID : {IDC_LOOP_CROSSFADE_PERCENT, IDC_LOOP_CROSSFADE_SPIN})
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->EnableWindow(bCrossfade);
    for (const int nID : {IDC_LOOP_COUNT, IDC_LOOP_COUNT_SPIN})
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->EnableWindow(bCounted);
}
