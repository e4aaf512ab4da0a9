#include "ExtractionDlg.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "CDProjectResource.h"
#include "ChooseAlbumDlg.h"
#include "CoreResource.h"
#include "ProxyPassword.h"
#include "TimeString.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/MetaTagPage.h"
#include "dialogs/RenameTrackDlg.h"
#include "document/PlaybackDeviceSource.h"

namespace {

const UINT_PTR kExtractionTimer = 100;
const UINT kExtractionPeriod = 50;
const int kSampleRate = 44100;
const short kChannels = 2;
const int kTocHeader = 4;
const int kMaxTracks = 99;

const char kSection[] = "CDDB";
const char kDefaultServer[] = "gnudb.gnudb.org";
const char kCddbPath[] = "/~cddb/cddb.cgi";

struct Column
{
    UINT nIDHeading; // 0: "#"
    int nWidth;
};
const Column kColumns[] = {{0, 20},
                           {IDS_CD_COLUMN_TITLE, 200},
                           {IDS_CD_COLUMN_TRACK_TYPE, 80},
                           {IDS_CD_COLUMN_DURATION, 80},
                           {IDS_CD_COLUMN_BEGIN, 80},
                           {IDS_CD_COLUMN_END, 80}};

CString LoadText(UINT nID)
{
    CString text;
    if (!text.LoadString(nID))
        text.Empty();
    return text;
}

void StopTask(CCDReadTask& task)
{
    task.Abort();
    while (task.IsRunning())
        ::Sleep(10);
}

// The lookup keeps this thread from its messages while it waits for the
// server. Keys and clicks given meanwhile wait in the queue and, delivered
// later, would answer the next box before the user could read it.
void DiscardQueuedInput()
{
    const std::pair<UINT, UINT> kInput[] = {
        {WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}};
    MSG message;
    for (const auto& [nFirst, nLast] : kInput)
        while (::PeekMessageA(&message, nullptr, nFirst, nLast, PM_REMOVE)) {
        }
}

CString FormatTime(int64_t nFrames)
{
    CTimeString time;
    time.m_nMode = CTimeString::Clock;
    time.m_nSampleRate = kSampleRate;
    time.Format(nFrames);
    return time;
}

} // namespace

BEGIN_MESSAGE_MAP(CExtractionDlg, CBaseDialog)
    ON_BN_CLICKED(IDC_EXTRACT_PREVIEW, OnPreview)
    ON_CBN_SELCHANGE(IDC_EXTRACT_DEVICE, OnSelectDevice)
    ON_MESSAGE(WM_DEVICECHANGE, OnDeviceChange)
    ON_WM_TIMER()
    ON_NOTIFY(NM_CLICK, IDC_EXTRACT_TRACKS, OnTrackClick)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_EXTRACT_TRACKS, OnTrackChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_EXTRACT_TRACKS, OnTrackDoubleClick)
    ON_EN_CHANGE(IDC_EXTRACT_ALBUM, OnAlbumChanged)
    ON_EN_CHANGE(IDC_EXTRACT_ARTIST, OnArtistChanged)
    ON_EN_CHANGE(IDC_EXTRACT_YEAR, OnYearChanged)
    ON_CBN_EDITCHANGE(IDC_EXTRACT_GENRE, OnGenreEdited)
    ON_CBN_SELCHANGE(IDC_EXTRACT_GENRE, OnGenreSelected)
END_MESSAGE_MAP()

CExtractionDlg::CExtractionDlg(IAudioWriter* pWriter, CWnd* pParentWnd)
    : CBaseDialog(IDD_CD_EXTRACTION, pParentWnd), m_pWriter(pWriter), m_pEngine(cdengine::CreateEngine())
{
    if (m_pEngine && !m_pEngine->Initialize(0))
        m_pEngine->Initialize(1);
}

CExtractionDlg::~CExtractionDlg()
{
    StopTask(m_previewTask);
    StopTask(m_extractionTask);
    m_pDevice.reset();
    if (m_pEngine)
        m_pEngine->Shutdown();
}

BOOL CExtractionDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_trackList.SubclassDlgItem(IDC_EXTRACT_TRACKS, this);

    const cdengine::Owned<cdengine::IDeviceList> devices(m_pEngine ? m_pEngine->GetDevices() : nullptr);
    for (int i = 0; devices && i < devices->GetCount(); ++i) {
        const cdengine::Owned<cdengine::IDevice> device(devices->GetItem(i, 0));
        char description[1024] = {};
        if (device)
            device->GetDescription(description, sizeof description);
        SendDlgItemMessage(IDC_EXTRACT_DEVICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description));
    }
    SendDlgItemMessage(IDC_EXTRACT_DEVICE, CB_SETCURSEL, 0);
    UseDevice(0);

    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_trackList.InsertColumn(i, kColumns[i].nIDHeading ? LoadText(kColumns[i].nIDHeading) : CString("#"),
                                 LVCFMT_LEFT, kColumns[i].nWidth);
    m_trackList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    for (const char* pszGenre : kGenreNames)
        SendDlgItemMessage(IDC_EXTRACT_GENRE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszGenre));

    Refresh();
    GetDlgItem(IDC_EXTRACT_PREVIEW)->EnableWindow(FALSE);
    return TRUE;
}

BOOL CExtractionDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F2 && !m_extractionTask.IsRunning()) {
        RenameTrack();
        return TRUE;
    }
    return CBaseDialog::PreTranslateMessage(pMsg);
}

void CExtractionDlg::UseDevice(int nIndex)
{
    m_pDevice.reset();
    const cdengine::Owned<cdengine::IDeviceList> devices(m_pEngine && nIndex >= 0 ? m_pEngine->GetDevices() : nullptr);
    if (devices && nIndex < devices->GetCount())
        m_pDevice.reset(devices->GetItem(nIndex, 0));
}

void CExtractionDlg::Refresh()
{
    CWaitCursor wait;
    m_strAlbum.Empty();
    m_strArtist.Empty();
    m_strGenre.Empty();
    m_strYear.Empty();
    m_tracks.clear();
    bool bHasCDText = false;
    const bool bRead = ReadToc(bHasCDText);
    if (bRead && !bHasCDText && !m_tracks.empty()) {
        // The question is about the disc now in the drive: the list shows it
        // meanwhile, not the disc of the drive chosen before.
        FillTrackList();
        if (AfxMessageBox(ReplaceAppName(LoadText(IDS_CD_ASK_LOOKUP)), MB_YESNO | MB_ICONQUESTION) == IDYES)
            LookUpAlbum();
    }
    FillTrackList();
    // An empty list alone would look like an empty drive.
    if (!bRead && m_pDevice && m_pDevice->GetLastError() == cdengine::kErrorUnreadable)
        AppMessageBox(IDS_CD_UNREADABLE);
}

bool CExtractionDlg::ReadToc(bool& bHasCDText)
{
    std::memset(m_toc, 0, sizeof m_toc);
    bHasCDText = false;
    if (!m_pDevice || !m_pDevice->ReadToc(m_toc))
        return false;
    cdengine::ICDText* pText = nullptr;
    bHasCDText = m_pDevice->ReadCDText(&pText);
    const cdengine::Owned<cdengine::ICDText> text(pText);
    bHasCDText = bHasCDText && text;

    const int nFirst = m_toc[2];
    const int nLast = m_toc[3];
    // A table that claims more tracks than a disc holds is read no further.
    const int nCount = nLast >= nFirst ? std::min(nLast - nFirst + 1, kMaxTracks) : 0;
    const auto* pDescriptors = reinterpret_cast<const cdengine::TOCTRACK*>(m_toc + kTocHeader);
    for (int k = 0; k < nCount; ++k) {
        const cdengine::TOCTRACK& track = pDescriptors[k];
        CString title;
        if (bHasCDText) {
            const char* pszTitle = text->GetItem(cdengine::kPackTitle, k + 1);
            title = pszTitle ? pszTitle : "";
        }
        // One track without a CD-Text title makes the whole disc count as
        // without CD-Text, so the later ones are numbered too.
        if (title.IsEmpty()) {
            title.Format(LoadText(IDS_CD_TRACK_FORMAT), track.trackNumber);
            bHasCDText = false;
        }
        CCDTrackInfo info(title);
        info.m_bDataTrack = track.IsData() ? 1 : 0;
        info.m_range = CSection(int64_t{track.Address()} * cdengine::kFramesPerSector,
                                int64_t{pDescriptors[k + 1].Address()} * cdengine::kFramesPerSector);
        m_tracks.push_back(info);
    }
    if (bHasCDText) {
        auto item = [&](int nPack) {
            const char* pszText = text->GetItem(nPack, 0);
            return CString(pszText ? pszText : "");
        };
        m_strAlbum = item(cdengine::kPackTitle);
        m_strArtist = item(cdengine::kPackPerformer);
        m_strGenre = item(cdengine::kPackGenre);
    }
    return true;
}

void CExtractionDlg::FillTrackList()
{
    m_trackList.DeleteAllItems();
    const auto* pDescriptors = reinterpret_cast<const cdengine::TOCTRACK*>(m_toc + kTocHeader);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        const CCDTrackInfo& track = m_tracks[i];
        const int nItem = static_cast<int>(i);
        CString number;
        number.Format("%d", pDescriptors[i].trackNumber);
        m_trackList.InsertItem(nItem, number);
        m_trackList.SetItemText(nItem, 1, track.m_strTitle);
        m_trackList.SetItemText(nItem, 2, LoadText(track.m_bDataTrack ? IDS_CD_TRACK_DATA : IDS_CD_TRACK_AUDIO));
        m_trackList.SetItemText(nItem, 3, FormatTime(track.m_range.m_nEnd - track.m_range.m_nStart));
        m_trackList.SetItemText(nItem, 4, FormatTime(track.m_range.m_nStart));
        m_trackList.SetItemText(nItem, 5, FormatTime(track.m_range.m_nEnd));
    }
    // Copies: setting an edit's text updates the member it shows.
    const CString artist = m_strArtist, album = m_strAlbum, year = m_strYear;
    SetDlgItemText(IDC_EXTRACT_ARTIST, artist);
    SetDlgItemText(IDC_EXTRACT_ALBUM, album);
    SetDlgItemText(IDC_EXTRACT_YEAR, year);
    SetDlgItemText(IDC_EXTRACT_GENRE, m_strGenre);
}

bool CExtractionDlg::LookUpAlbum()
{
    try {
        CCDDBRecord record;
        if (!FetchAlbum(record))
            return false;
        DiscardQueuedInput();
        if (record.m_trackTitles.size() <= m_tracks.size()) {
            TakeAlbum(record);
            return true;
        }
    } catch (CException* pError) {
        pError->Delete();
    } catch (...) {
        // Whatever went wrong, the user hears the same message.
    }
    DiscardQueuedInput();
    AppMessageBox(IDS_CDDB_FAILED);
    return false;
}

bool CExtractionDlg::FetchAlbum(CCDDBRecord& record)
{
    CWinApp* pApp = AfxGetApp();
    const CString server = pApp->GetProfileString(kSection, "Server", kDefaultServer);
    const int nPort = pApp->GetProfileInt(kSection, "PortNumber", 80);
    m_cddb.m_strProxyServer.Empty();
    if (pApp->GetProfileInt(kSection, "UseProxy", 0)) {
        m_cddb.m_strProxyServer = pApp->GetProfileString(kSection, "ProxyServer", "");
        m_cddb.m_strProxyUser = pApp->GetProfileString(kSection, "ProxyUser", "");
        m_cddb.m_strProxyPassword = ReadProxyPassword();
        m_cddb.m_nProxyPort = pApp->GetProfileInt(kSection, "ProxyPortNumber", 80);
    }
    auto fail = [] { throw new CCDDBException(false, CCDDBException::kQueryOrRead); };

    std::vector<CCDDBSite> sites;
    m_cddb.GetSitesFrom(server, nPort, kCddbPath, sites);
    if (sites.empty())
        fail();
    CCDDBSite site = sites.back();
    for (const CCDDBSite& candidate : sites) {
        if (candidate.m_nPort == nPort) {
            site = candidate;
            break;
        }
    }

    // The disc in the chosen drive: MCI would name the one in the system's
    // default drive, another disc when there are two drives.
    const std::vector<CCDDBTrackPosition> positions = DiscPositions();
    if (positions.size() < 2)
        fail();
    std::vector<CCDDBQueryResult> matches;
    m_cddb.Query(site, CCDDB::ComputeDiscId(positions), positions, matches);
    if (matches.empty())
        fail();
    if (matches.size() == 1) {
        m_cddb.Read(site, matches[0].m_strCategory, matches[0].m_nDiscId, record);
        return true;
    }
    CChooseAlbumDlg choice(this);
    for (const CCDDBQueryResult& match : matches) {
        CCDDBRecord candidate;
        m_cddb.Read(site, match.m_strCategory, match.m_nDiscId, candidate);
        choice.m_records.push_back(candidate);
    }
    DiscardQueuedInput();
    if (choice.DoModal() != IDOK)
        return false;
    if (choice.m_nChosen < 0 || static_cast<size_t>(choice.m_nChosen) >= choice.m_records.size())
        fail();
    record = choice.m_records[static_cast<size_t>(choice.m_nChosen)];
    return true;
}

std::vector<CCDDBTrackPosition> CExtractionDlg::DiscPositions() const
{
    if (std::none_of(m_tracks.begin(), m_tracks.end(), [](const CCDTrackInfo& track) { return !track.m_bDataTrack; }))
        throw new CCDDBException(false, CCDDBException::kNoAudioTrack);
    std::vector<uint32_t> sectors;
    for (const CCDTrackInfo& track : m_tracks)
        sectors.push_back(static_cast<uint32_t>(track.m_range.m_nStart / cdengine::kFramesPerSector));
    sectors.push_back(static_cast<uint32_t>(m_tracks.back().m_range.m_nEnd / cdengine::kFramesPerSector));
    return PositionsOfSectors(sectors);
}

void CExtractionDlg::TakeAlbum(const CCDDBRecord& record)
{
    m_strAlbum = record.m_strTitle;
    m_strArtist = record.m_strArtist;
    m_strGenre = record.m_strGenre;
    if (record.m_nYear != 0)
        m_strYear.Format("%d", record.m_nYear);
    for (size_t i = 0; i < record.m_trackTitles.size(); ++i)
        m_tracks[i].m_strTitle = record.m_trackTitles[i];
}

int CExtractionDlg::MarkedTrack() const
{
    const int nItem = m_trackList.GetSelectionMark();
    return nItem >= 0 && static_cast<size_t>(nItem) < m_tracks.size() ? nItem : -1;
}

bool CExtractionDlg::IsAudioTrack(int nTrack) const
{
    return nTrack >= 0 && static_cast<size_t>(nTrack) < m_tracks.size() && !m_tracks[static_cast<size_t>(nTrack)].m_bDataTrack;
}

void CExtractionDlg::OnTrackClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const int nTrack = MarkedTrack();
    if (m_bPreviewing && IsAudioTrack(nTrack))
        StartPreview(nTrack);
    else if (!m_bPreviewing && !m_extractionTask.IsRunning())
        GetDlgItem(IDC_EXTRACT_PREVIEW)->EnableWindow(IsAudioTrack(nTrack));
}

void CExtractionDlg::OnTrackChanged(NMHDR*, LRESULT* pResult)
{
    // A selection made with the keyboard offers the preview as a click does.
    *pResult = 0;
    if (!m_bPreviewing && !m_extractionTask.IsRunning() && GetDlgItem(IDC_EXTRACT_PREVIEW))
        GetDlgItem(IDC_EXTRACT_PREVIEW)->EnableWindow(IsAudioTrack(MarkedTrack()));
}

void CExtractionDlg::OnTrackDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_extractionTask.IsRunning())
        RenameTrack();
}

void CExtractionDlg::OnPreview()
{
    CWaitCursor wait;
    if (m_bPreviewing)
        StopPreview();
    else if (IsAudioTrack(MarkedTrack()))
        StartPreview(MarkedTrack());
}

void CExtractionDlg::StartPreview(int nTrack)
{
    if (m_bPreviewing)
        StopPreview();
    IAudioDevice* pPlayback = GetAppPlaybackDevice();
    if (!pPlayback || FAILED(pPlayback->SetFormat(kSampleRate, kChannels, 16)))
        return;
    CComQIPtr<IAudioWriter> writer(pPlayback);
    if (!writer)
        return;
    m_previewTask.SetTracks(m_pDevice.get(), {m_tracks[static_cast<size_t>(nTrack)]}, writer);
    if (!m_previewTask.Start())
        return;
    SetDlgItemText(IDC_EXTRACT_PREVIEW, LoadText(IDS_STOP_PREVIEW));
    m_bPreviewing = true;
}

void CExtractionDlg::StopPreview()
{
    StopTask(m_previewTask);
    SetDlgItemText(IDC_EXTRACT_PREVIEW, LoadText(IDS_PREVIEW));
    m_bPreviewing = false;
}

void CExtractionDlg::RenameTrack()
{
    const int nTrack = MarkedTrack();
    if (nTrack < 0)
        return;
    CRenameTrackDlg rename(this);
    rename.m_strTitle = m_tracks[static_cast<size_t>(nTrack)].m_strTitle;
    if (rename.DoModal() != IDOK)
        return;
    m_tracks[static_cast<size_t>(nTrack)].m_strTitle = rename.m_strTitle;
    FillTrackList();
    m_trackList.SetItemState(nTrack, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_trackList.SetSelectionMark(nTrack);
}

void CExtractionDlg::OnOK()
{
    if (m_extractionTask.IsRunning() || !m_pWriter)
        return;
    if (m_bPreviewing)
        StopPreview();
    GetDlgItem(IDC_EXTRACT_PREVIEW)->EnableWindow(FALSE);

    std::vector<CCDTrackInfo> reading;
    m_extracting.clear();
    for (CCDTrackInfo& track : m_tracks)
        track.m_bExtract = 0;
    for (POSITION pos = m_trackList.GetFirstSelectedItemPosition(); pos;) {
        const int nItem = m_trackList.GetNextSelectedItem(pos);
        if (nItem < 0 || static_cast<size_t>(nItem) >= m_tracks.size())
            continue;
        CCDTrackInfo& track = m_tracks[static_cast<size_t>(nItem)];
        if (track.m_bDataTrack) {
            CString message;
            message.Format(LoadText(IDS_CD_NOT_AUDIO), LPCSTR(track.m_strTitle));
            AppMessageBoxText(message);
            continue;
        }
        track.m_bExtract = 1;
        m_extracting.push_back(static_cast<size_t>(nItem));
        reading.push_back(track);
    }
    if (reading.empty()) {
        GetDlgItem(IDC_EXTRACT_PREVIEW)->EnableWindow(IsAudioTrack(MarkedTrack()));
        return;
    }
    m_pWriter->SetFormat(kSampleRate, kChannels);
    m_extractionTask.SetTracks(m_pDevice.get(), reading, m_pWriter);
    if (!m_extractionTask.Start())
        return;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    GetDlgItem(IDC_EXTRACT_DEVICE)->EnableWindow(FALSE);
    SetTimer(kExtractionTimer, kExtractionPeriod, nullptr);
}

void CExtractionDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kExtractionTimer)
        return;
    if (!m_extractionTask.IsRunning()) {
        KillTimer(kExtractionTimer);
        if (!m_extractionTask.ReadSucceeded())
            ReportReadError();
        EndDialog(IDOK);
        return;
    }
    SetDlgItemText(IDC_EXTRACT_CURRENT, m_extractionTask.GetCurrentTrack().m_strTitle);
    SendDlgItemMessage(IDC_EXTRACT_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(m_extractionTask.GetProgress() * 100));
}

void CExtractionDlg::ReportReadError()
{
    const size_t nCompleted = static_cast<size_t>(std::max(0, m_extractionTask.TracksCompleted()));
    if (nCompleted >= m_extracting.size())
        return;
    for (size_t k = nCompleted; k < m_extracting.size(); ++k)
        m_tracks[m_extracting[k]].m_bExtract = 0;
    CString message;
    message.Format(LoadText(IDS_CD_READ_ERROR), LPCSTR(m_tracks[m_extracting[nCompleted]].m_strTitle));
    AppMessageBoxText(message);
}

void CExtractionDlg::OnCancel()
{
    if (m_extractionTask.IsRunning()) {
        StopTask(m_extractionTask);
        KillTimer(kExtractionTimer);
    }
    if (m_bPreviewing)
        StopPreview();
    CBaseDialog::OnCancel();
}

void CExtractionDlg::OnSelectDevice()
{
    if (m_bPreviewing)
        StopPreview();
    UseDevice(static_cast<int>(SendDlgItemMessage(IDC_EXTRACT_DEVICE, CB_GETCURSEL)));
    Refresh();
}

LRESULT CExtractionDlg::OnDeviceChange(WPARAM, LPARAM)
{
    // The drive being read stays until the extraction is over.
    if (!m_extractionTask.IsRunning())
        OnSelectDevice();
    return 0;
}

void CExtractionDlg::OnAlbumChanged()
{
    GetDlgItemText(IDC_EXTRACT_ALBUM, m_strAlbum);
}

void CExtractionDlg::OnArtistChanged()
{
    GetDlgItemText(IDC_EXTRACT_ARTIST, m_strArtist);
}

void CExtractionDlg::OnYearChanged()
{
    GetDlgItemText(IDC_EXTRACT_YEAR, m_strYear);
}

void CExtractionDlg::OnGenreEdited()
{
    GetDlgItemText(IDC_EXTRACT_GENRE, m_strGenre);
}

void CExtractionDlg::OnGenreSelected()
{
    const LRESULT nItem = SendDlgItemMessage(IDC_EXTRACT_GENRE, CB_GETCURSEL);
    const LRESULT nLength = nItem == CB_ERR ? CB_ERR : SendDlgItemMessage(IDC_EXTRACT_GENRE, CB_GETLBTEXTLEN, static_cast<WPARAM>(nItem));
    if (nLength == CB_ERR)
        return;
    std::vector<char> text(static_cast<size_t>(nLength) + 1);
    SendDlgItemMessage(IDC_EXTRACT_GENRE, CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(text.data()));
    m_strGenre = text.data();
}
