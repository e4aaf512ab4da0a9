#include "ChooseAlbumDlg.h"

#include "CDProjectResource.h"

BEGIN_MESSAGE_MAP(CChooseAlbumDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_ALBUM_LIST, OnSelectAlbum)
END_MESSAGE_MAP()

CChooseAlbumDlg::CChooseAlbumDlg(CWnd* pParentWnd) : CDialog(IDD_CHOOSE_ALBUM, pParentWnd) {}

BOOL CChooseAlbumDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const CCDDBRecord& record : m_records)
        SendDlgItemMessage(IDC_ALBUM_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCSTR(record.m_strTitle)));
    SendDlgItemMessage(IDC_ALBUM_LIST, LB_SETCURSEL, static_cast<WPARAM>(m_nChosen));
    ShowTracks();
    return TRUE;
}

void CChooseAlbumDlg::OnSelectAlbum()
{
    m_nChosen = static_cast<int32_t>(SendDlgItemMessage(IDC_ALBUM_LIST, LB_GETCURSEL));
    ShowTracks();
}

void CChooseAlbumDlg::ShowTracks()
{
    SendDlgItemMessage(IDC_ALBUM_TRACKS, LB_RESETCONTENT);
    if (m_nChosen < 0 || static_cast<size_t>(m_nChosen) >= m_records.size())
        return;
    for (const CString& title : m_records[static_cast<size_t>(m_nChosen)].m_trackTitles)
        SendDlgItemMessage(IDC_ALBUM_TRACKS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCSTR(title)));
}
