// "File Tag Information": the recording's title, artist, album, year and
// genre. The host copies the values in before the sheet shows and back
// after OK.
#pragma once

#include "classlib/dialogs/PropertyPage.h"

class CMetaTagPage : public CPropertyPage
{
public:
    CMetaTagPage();

    BOOL OnInitDialog() override;

    CString m_strTitle;
    CString m_strArtist;
    CString m_strAlbum;
    CString m_strYear;
    // The genre combo box's text: one of the offered names or any other.
    CString m_strGenre;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The ID3v1 genre names the page offers, in their standard order (without
// Instrumental Pop and Comedy).
extern const char* const kGenreNames[78];
