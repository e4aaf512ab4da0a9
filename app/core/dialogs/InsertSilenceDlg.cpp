#include "dialogs/InsertSilenceDlg.h"

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/dialogs/DataExchange.h"

namespace {

const char kSection[] = "InsertSilence";
const char kLengthEntry[] = "Length";
// Ten seconds, in hundredths.
const int kDefaultLength = 1000;
// The longest length whose hundredths the profile holds.
const float kLongestLength = 21474836.0f;

} // namespace

CInsertSilenceDlg::CInsertSilenceDlg(CWnd* pParent)
    : CBaseDialog(IDD_INSERT_SILENCE, pParent),
      m_fLength(static_cast<float>(AfxGetApp()->GetProfileInt(kSection, kLengthEntry, kDefaultLength) * 0.01))
{
}

CInsertSilenceDlg::~CInsertSilenceDlg()
{
    AfxGetApp()->WriteProfileInt(kSection, kLengthEntry, static_cast<int>(m_fLength * 100 + 0.5));
}

void CInsertSilenceDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    // A refused entry must not become the length that is remembered.
    float fLength = m_fLength;
    DDX_Text(pDX, IDC_INSERT_SILENCE_LENGTH, fLength);
    // A negative length would be stored as an enormous unsigned one.
    DDV_MinMaxFloat(pDX, fLength, 0.0f, kLongestLength);
    m_fLength = fLength;
}
