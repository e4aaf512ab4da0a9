#include "dialogs/NoiseAnalysisDlg.h"

#include "CoreResource.h"
#include "classlib/dialogs/DataExchange.h"

CNoiseAnalysisDlg::CNoiseAnalysisDlg(CWnd* pParentWnd) : CBaseDialog(IDD_NOISE_ANALYSIS, pParentWnd) {}

void CNoiseAnalysisDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_NOISE_DONT_SHOW, m_bDontShow);
}
