#include "dialogs/TrackSplittingDlg.h"

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/dialogs/DataExchange.h"

namespace {

const char kSection[] = "Track Splitting";
const char kCreateNewWindows[] = "CreateNewWindows";
const char kMinimumPauseLength[] = "MinimumPauseLength";   // hundredths of a second
const char kMinimumTrackLength[] = "MinimumTrackLength";   // hundredths of a second
const char kThreshold[] = "Threshold";                     // tenths of a decibel

float ReadScaled(const char* entry, int nDefault, float scale)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(kSection, entry, nDefault)) * scale;
}

} // namespace

CTrackSplittingDlg::CTrackSplittingDlg(BOOL bRegionsOnly)
    : CBaseDialog(IDD_TRACK_SPLITTING, nullptr), m_bRegionsOnly(bRegionsOnly)
{
    m_nTarget = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, kCreateNewWindows, TARGET_REGIONS));
    m_fMinimumPause = ReadScaled(kMinimumPauseLength, 200, 0.01f);
    m_fMinimumTrackLength = ReadScaled(kMinimumTrackLength, 3000, 0.01f);
    m_fThreshold = ReadScaled(kThreshold, -400, 0.1f);
}

BOOL CTrackSplittingDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (m_bRegionsOnly) {
        for (int nID : {IDC_SPLIT_REGIONS, IDC_SPLIT_WINDOWS}) {
            if (CWnd* pButton = GetDlgItem(nID))
                pButton->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

void CTrackSplittingDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SPLIT_REGIONS, m_nTarget);
    DDX_Text(pDX, IDC_SPLIT_MIN_PAUSE, m_fMinimumPause);
    DDX_Text(pDX, IDC_SPLIT_MIN_TRACK, m_fMinimumTrackLength);
    DDX_Text(pDX, IDC_SPLIT_THRESHOLD, m_fThreshold);
}

void CTrackSplittingDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CWinApp* pApp = AfxGetApp();
    if (!m_bRegionsOnly)
        pApp->WriteProfileInt(kSection, kCreateNewWindows, m_nTarget == TARGET_NEW_WINDOWS ? 1 : 0);
    pApp->WriteProfileInt(kSection, kMinimumPauseLength, static_cast<int>(m_fMinimumPause * 100.0f + 0.5f));
    pApp->WriteProfileInt(kSection, kMinimumTrackLength, static_cast<int>(m_fMinimumTrackLength * 100.0f + 0.5f));
    pApp->WriteProfileInt(kSection, kThreshold, static_cast<int>(m_fThreshold * 10.0f - 0.5f));
    EndDialog(IDOK);
}
