#include "CDPropertiesDlg.h"

#include "CDProjectResource.h"
#include "cdengine/DiscCodes.h"

namespace {

// Each edit and the field it shows.
struct FieldControl
{
    int nID;
    CString CCDTextInfo::*pField;
};
const FieldControl kFields[] = {
    {IDC_CD_CATALOG, &CCDTextInfo::m_strCatalog},     {IDC_CD_TITLE, &CCDTextInfo::m_strTitle},
    {IDC_CD_PERFORMER, &CCDTextInfo::m_strPerformer}, {IDC_CD_SONGWRITER, &CCDTextInfo::m_strSongwriter},
    {IDC_CD_COMPOSER, &CCDTextInfo::m_strComposer},   {IDC_CD_ARRANGER, &CCDTextInfo::m_strArranger},
    {IDC_CD_MESSAGE, &CCDTextInfo::m_strMessage},     {IDC_CD_UPC, &CCDTextInfo::m_strUpcIsrc},
    {IDC_CD_DISC_ID, &CCDTextInfo::m_strDiscId},
};

} // namespace

CCDPropertiesDlg::CCDPropertiesDlg(CCDTextInfo& text, CWnd* pParentWnd)
    : CDialog(IDD_CD_PROPERTIES, pParentWnd), m_text(text)
{
}

BOOL CCDPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const FieldControl& field : kFields)
        SetDlgItemText(field.nID, m_text.*field.pField);
    for (int nCode = 0; nCode < cdengine::kGenreCount; ++nCode)
        SendDlgItemMessage(IDC_CD_GENRE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cdengine::GenreName(nCode)));
    SendDlgItemMessage(IDC_CD_GENRE, CB_SETCURSEL, 0);
    // The first name that begins with the stored text; an empty text
    // matches no name here and leaves "Not used".
    if (!m_text.m_strGenre.IsEmpty()) {
        const CString stored = CString(m_text.m_strGenre).MakeLower();
        for (int nCode = 0; nCode < cdengine::kGenreCount; ++nCode) {
            if (CString(cdengine::GenreName(nCode)).MakeLower().Find(stored) == 0) {
                SendDlgItemMessage(IDC_CD_GENRE, CB_SETCURSEL, static_cast<WPARAM>(nCode));
                break;
            }
        }
    }
    return TRUE;
}

void CCDPropertiesDlg::OnOK()
{
    for (const FieldControl& field : kFields)
        GetDlgItemText(field.nID, m_text.*field.pField);
    GetDlgItemText(IDC_CD_GENRE, m_text.m_strGenre);
    CDialog::OnOK();
}
