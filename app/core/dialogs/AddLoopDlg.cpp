#include "dialogs/AddLoopDlg.h"

#include <algorithm>

#include "SmallDialogsResource.h"
#include "classlib/dialogs/DataExchange.h"
#include "dialogs/TempoKeyPage.h"

namespace {

const int kNoteCount = 128;
const UINT kLowestLoopCount = 1;
const UINT kHighestLoopCount = 999;
const int kHighestCrossfadePercent = 100;
const int kHighestFineTuning = 99;

} // namespace

BEGIN_MESSAGE_MAP(CAddLoopDlg, CDialog)
    ON_BN_CLICKED(IDC_LOOP_CROSSFADE, OnCrossfadeClicked)
    ON_BN_CLICKED(IDC_LOOP_INFINITE, OnLoopModeClicked)
    ON_BN_CLICKED(IDC_LOOP_COUNTED, OnLoopModeClicked)
END_MESSAGE_MAP()

CAddLoopDlg::CAddLoopDlg(CWnd* pParentWnd) : CDialog(IDD_ADD_LOOP, pParentWnd)
{
}

long CAddLoopDlg::GetLoopPlayCount() const
{
    return m_nLoopMode == 0 ? 0 : static_cast<long>(m_nLoopCount);
}

BOOL CAddLoopDlg::OnInitDialog()
{
    // The recording's settings may come rounded up out of what the fields
    // accept (99.6 cents reads as 100): shown as they are, OK would refuse
    // them although the user changed nothing.
    m_nNote = std::clamp(m_nNote, 0, kNoteCount - 1);
    m_nFineTuning = std::clamp(m_nFineTuning, 0, kHighestFineTuning);
    CDialog::OnInitDialog();

    m_countSpin.SubclassDlgItem(IDC_LOOP_COUNT_SPIN, this);
    m_crossfadeSpin.SubclassDlgItem(IDC_LOOP_CROSSFADE_SPIN, this);
    m_fineSpin.SubclassDlgItem(IDC_LOOP_FINE_SPIN, this);
    m_countSpin.SetRange32(kLowestLoopCount, kHighestLoopCount);
    m_crossfadeSpin.SetRange32(0, kHighestCrossfadePercent);
    m_fineSpin.SetRange32(0, kHighestFineTuning);
    EnableCrossfade(m_bCrossfading);
    EnableLoopCount(m_nLoopMode == 1);
    return TRUE;
}

void CAddLoopDlg::PreInitDialog()
{
    CDialog::PreInitDialog();
    m_notes.SubclassDlgItem(IDC_LOOP_NOTE, this);
    for (int nNote = 0; nNote < kNoteCount; ++nNote)
        m_notes.AddString(CTempoKeyPage::NoteName(nNote));
}

void CAddLoopDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_LOOP_INFINITE, m_nLoopMode);
    DDX_Text(pDX, IDC_LOOP_COUNT, m_nLoopCount);
    DDV_MinMaxUInt(pDX, m_nLoopCount, kLowestLoopCount, kHighestLoopCount);
    DDX_Text(pDX, IDC_LOOP_CROSSFADE_PERCENT, m_nCrossfadePercent);
    DDV_MinMaxInt(pDX, m_nCrossfadePercent, 0, kHighestCrossfadePercent);
    DDX_Text(pDX, IDC_LOOP_FINE_TUNING, m_nFineTuning);
    DDV_MinMaxInt(pDX, m_nFineTuning, 0, kHighestFineTuning);
    DDX_CBIndex(pDX, IDC_LOOP_NOTE, m_nNote);
    DDV_MinMaxInt(pDX, m_nNote, 0, kNoteCount - 1);
    DDX_Check(pDX, IDC_LOOP_CROSSFADE, m_bCrossfading);
}

void CAddLoopDlg::OnCrossfadeClicked()
{
    EnableCrossfade(IsDlgButtonChecked(IDC_LOOP_CROSSFADE) == BST_CHECKED);
}

void CAddLoopDlg::OnLoopModeClicked()
{
    EnableLoopCount(IsDlgButtonChecked(IDC_LOOP_COUNTED) == BST_CHECKED);
}

void CAddLoopDlg::EnableCrossfade(BOOL bEnable)
{
    GetDlgItem(IDC_LOOP_CROSSFADE_PERCENT)->EnableWindow(bEnable);
    m_crossfadeSpin.EnableWindow(bEnable);
}

void CAddLoopDlg::EnableLoopCount(BOOL bEnable)
{
    GetDlgItem(IDC_LOOP_COUNT)->EnableWindow(bEnable);
    m_countSpin.EnableWindow(bEnable);
}
