#include "dialogs/NormalizeDlg.h"

#include <cmath>

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/gdi/DC.h"
#include "classlib/ole/EventSinkMap.h"

namespace {

const char kLastSettingsSection[] = "LastSettings";
const char kNormalizeEntry[] = "Normalize";
// The levels the control offers, in tenths of a decibel: a positive level
// takes the peak past full scale.
const long kLowestLevel = -300;
const long kHighestLevel = 60;

float GainOf(int nLevel)
{
    return static_cast<float>(std::pow(10.0, nLevel * 0.1f * 0.05f));
}

} // namespace

BEGIN_MESSAGE_MAP(CNormalizeDlg, CBaseDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CNormalizeDlg, CBaseDialog)
    ON_EVENT(CNormalizeDlg, IDC_NORMALIZE_LEVEL, 1, OnLevelChanged, VTS_I4)
    ON_EVENT(CNormalizeDlg, IDOK, 1, OnOK, VTS_NONE)
    ON_EVENT(CNormalizeDlg, IDCANCEL, 1, OnCancel, VTS_NONE)
END_EVENTSINK_MAP()

CNormalizeDlg::CNormalizeDlg() : CBaseDialog(IDD_NORMALIZE, nullptr)
{
    SetBackgroundColor(RGB(52, 110, 167));
}

void CNormalizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NORMALIZE_LEVEL, m_levelControl);
}

BOOL CNormalizeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_nLevel = static_cast<int>(AfxGetApp()->GetProfileInt(kLastSettingsSection, kNormalizeEntry, 0));
    m_fGain = GainOf(m_nLevel);
    if (CComQIPtr<ILevelControl> level(m_levelControl.GetControlUnknown()); level) {
        level->put_Minimum(kLowestLevel);
        level->put_Maximum(kHighestLevel);
    }
    SetControlValue(IDC_NORMALIZE_LEVEL, m_nLevel);
    SetControlCaption(IDOK, "OK");
    SetControlCaption(IDCANCEL, "Cancel");
    return TRUE;
}

void CNormalizeDlg::OnLevelChanged(long nLevel)
{
    m_nLevel = static_cast<int>(nLevel);
    m_fGain = GainOf(m_nLevel);
}

void CNormalizeDlg::OnOK()
{
    AfxGetApp()->WriteProfileInt(kLastSettingsSection, kNormalizeEntry, m_nLevel);
    EndDialog(IDOK);
}

HBRUSH CNormalizeDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CBaseDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetTextColor(RGB(255, 255, 255));
    return hBrush;
}
