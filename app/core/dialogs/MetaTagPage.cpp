#include "dialogs/MetaTagPage.h"

#include "CoreResource.h"
#include "classlib/dialogs/DataExchange.h"

const char* const kGenreNames[78] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal", "New Age",
    "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska",
    "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion",
    "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "AlternRock",
    "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave",
    "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Cult", "Gangsta",
    "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic",
    "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical",
    "Rock & Roll", "Hard Rock"};

CMetaTagPage::CMetaTagPage() : CPropertyPage(IDD_META_TAG) {}

BOOL CMetaTagPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The genre text is already in the combo box's edit field, which adding
    // the names leaves alone.
    if (CWnd* pGenres = GetDlgItem(IDC_TAG_GENRE)) {
        for (const char* name : kGenreNames)
            pGenres->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    return TRUE;
}

void CMetaTagPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAG_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_TAG_ARTIST, m_strArtist);
    DDX_Text(pDX, IDC_TAG_ALBUM, m_strAlbum);
    DDX_Text(pDX, IDC_TAG_YEAR, m_strYear);
    DDX_CBString(pDX, IDC_TAG_GENRE, m_strGenre);
}
