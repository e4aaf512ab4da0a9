// "Choose Album": the user picks one of the albums that a CDDB query found
// for the disc. The caller fills the records before the dialog runs and
// reads the chosen index after OK.
#pragma once

#include <cstdint>
#include <vector>

#include "CDDBRecord.h"
#include "classlib/dialogs/Dialog.h"

class CChooseAlbumDlg : public CDialog
{
public:
    explicit CChooseAlbumDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    std::vector<CCDDBRecord> m_records;
    int32_t m_nChosen = 0;

protected:
    void OnSelectAlbum();
    // The chosen album's track titles in the track list.
    void ShowTracks();

    DECLARE_MESSAGE_MAP()
};
