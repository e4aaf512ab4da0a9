#include "dialogs/MixPasteDlg.h"

#include <cmath>

#include "CoreResource.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/gdi/DC.h"

namespace {

// The level control's lowest position, which stands for no sound at all,
// and its highest (+6.0 dB), in tenths of a decibel.
const long kSilentMixLevel = -481;
const long kLoudestMixLevel = 60;

long LevelOf(CWnd& control)
{
    long nLevel = 0;
    if (CComQIPtr<ILevelControl> level(control.GetControlUnknown()); level)
        level->get_Value(&nLevel);
    return nLevel;
}

} // namespace

BEGIN_MESSAGE_MAP(CMixPasteDlg, CBaseDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMixPasteDlg::CMixPasteDlg(CWnd* pParent)
    : CBaseDialog(IDD_MIX_PASTE, pParent), m_header(CLSID_CaptionControl), m_clipboardLevel(CLSID_SliderControl),
      m_selectionLevel(CLSID_SliderControl), m_labelBrush(RGB(52, 110, 167))
{
}

float CMixPasteDlg::GainOfLevel(long nLevel)
{
    if (nLevel == kSilentMixLevel)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, nLevel * 0.1 * 0.05));
}

void CMixPasteDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MIX_PASTE_HEADER, m_header);
    DDX_Control(pDX, IDC_MIX_PASTE_CLIPBOARD_LEVEL, m_clipboardLevel);
    DDX_Control(pDX, IDC_MIX_PASTE_SELECTION_LEVEL, m_selectionLevel);
    DDX_Radio(pDX, IDC_MIX_PASTE_MINIMUM, m_nTargetDuration);
}

BOOL CMixPasteDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (CComQIPtr<ICaptionControl> header(m_header.GetControlUnknown()); header) {
        CString caption;
        caption.LoadString(IDS_MIXER);
        header->AddItem(CComBSTR(caption));
        header->put_BackColor(::GetSysColor(COLOR_BTNFACE));
    }
    // Both sides start at their own level.
    for (CWnd* pControl : {&m_clipboardLevel, &m_selectionLevel}) {
        if (CComQIPtr<ILevelControl> level(pControl->GetControlUnknown()); level) {
            level->put_Minimum(kSilentMixLevel);
            level->put_Maximum(kLoudestMixLevel);
            level->put_Value(0);
        }
    }
    return TRUE;
}

void CMixPasteDlg::OnOK()
{
    m_fClipboardGain = GainOfLevel(LevelOf(m_clipboardLevel));
    m_fSelectionGain = GainOfLevel(LevelOf(m_selectionLevel));
    CBaseDialog::OnOK();
}

HBRUSH CMixPasteDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const int nID = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (nID == IDC_MIX_PASTE_CLIPBOARD_LABEL || nID == IDC_MIX_PASTE_SELECTION_LABEL) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        return m_labelBrush;
    }
    return CBaseDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
