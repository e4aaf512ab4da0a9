#include "dialogs/WarningBox.h"

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/dialogs/DataExchange.h"

namespace {
const char kWarningsSection[] = "Warnings";
}

CWarningBox::CWarningBox(const CString& strKey, const CString& strText, CWnd* pParentWnd)
    : CBaseDialog(IDD_WARNING, pParentWnd), m_strKey(strKey), m_strText(strText)
{
    m_bDontShow = static_cast<int>(AfxGetApp()->GetProfileInt(kWarningsSection, m_strKey, 0));
}

CWarningBox::~CWarningBox()
{
    AfxGetApp()->WriteProfileInt(kWarningsSection, m_strKey, m_bDontShow);
}

BOOL CWarningBox::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetDlgItemText(IDC_WARNING_TEXT, m_strText);
    return TRUE;
}

void CWarningBox::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_WARNING_DONT_SHOW, m_bDontShow);
}
