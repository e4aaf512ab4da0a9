#include "CDProjectDoc.h"

#include "CDPropertiesDlg.h"
#include "CDProjectResource.h"
#include "EngineServices.h"
#include "FilterLookup.h"
#include "cdburn/CDBurnerDlg.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/windows/WindowMessageMap.h"

IMPLEMENT_DYNCREATE(CCDProjectDoc, CDocument)

BEGIN_MESSAGE_MAP(CCDProjectDoc, CDocument)
    ON_COMMAND(ID_CD_BURN, OnBurnCD)
    ON_UPDATE_COMMAND_UI(ID_CD_BURN, OnUpdateBurnCD)
    ON_COMMAND(ID_CD_PROPERTIES, OnCDProperties)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateNeverEnabled)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateNeverEnabled)
END_MESSAGE_MAP()

namespace {

const long kCDRate = 44100;

std::string BstrText(BSTR text)
{
    if (!text || !*text)
        return std::string();
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(nBytes > 0 ? nBytes : 1), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), nBytes, nullptr, nullptr);
    ansi.resize(ansi.size() - 1);
    return ansi;
}

} // namespace

int32_t ToCDFrames(int64_t nFrames, long nRate)
{
    if (nRate <= 0)
        return static_cast<int32_t>(nFrames);
    return static_cast<int32_t>(static_cast<uint32_t>(nFrames * kCDRate / nRate));
}

CString TitleFromName(const CString& name)
{
    CString title = name.Mid(name.ReverseFind('\\') + 1);
    const int nDot = title.ReverseFind('.');
    return nDot >= 0 ? title.Left(nDot) : title;
}

BOOL CCDProjectDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_tracks.clear();
    return TRUE;
}

BOOL CCDProjectDoc::AddFile(LPCSTR lpszPath)
{
    CComPtr<IImportFilter> filter;
    filter.Attach(FindImportFilter(lpszPath));
    if (!filter || FAILED(filter->Open(CComBSTR(lpszPath), nullptr)))
        return FALSE;
    LONGLONG nLength = 0;
    if (FAILED(filter->GetLength(&nLength)))
        return FALSE;
    // The rate comes from the file's description, or else from the filter as
    // a reader: a length left at another rate would be wrong on the disc.
    long nRate = kCDRate;
    short nChannels = 0;
    CComQIPtr<IImportFileInfo> info(filter);
    CComQIPtr<IAudioReader> reader(filter);
    if (!(info && SUCCEEDED(info->GetFormat(&nRate, &nChannels))) &&
        !(reader && SUCCEEDED(reader->GetFormat(&nRate, &nChannels))))
        nRate = kCDRate;

    CCDTrack track;
    track.m_nLength = ToCDFrames(nLength, nRate);
    track.m_strSourcePath = lpszPath;
    track.m_text.m_strTitle = TitleFromName(lpszPath);
    CComQIPtr<IMetaDataReader> metadata(filter);
    BSTR title = nullptr, artist = nullptr, album = nullptr, year = nullptr, genre = nullptr;
    if (metadata && SUCCEEDED(metadata->GetMetaData(&title, &artist, &album, &year, &genre))) {
        if (!BstrText(title).empty())
            track.m_text.m_strTitle = BstrText(title).c_str();
        track.m_text.m_strPerformer = BstrText(artist).c_str();
    }
    for (BSTR text : {title, artist, album, year, genre})
        ::SysFreeString(text);
    m_tracks.push_back(track);
    UpdateAllViews(nullptr, 0, nullptr);
    return TRUE;
}

void CCDProjectDoc::InsertTrack(LPCSTR lpszName, int nIndex, IUnknown* pAudio)
{
    CCDTrack track;
    track.m_pSource = CComQIPtr<IAudioReader>(pAudio);
    LONGLONG nLength = 0;
    long nRate = kCDRate;
    short nChannels = 0;
    if (track.m_pSource && SUCCEEDED(track.m_pSource->GetLength(&nLength)) &&
        SUCCEEDED(track.m_pSource->GetFormat(&nRate, &nChannels)))
        track.m_nLength = ToCDFrames(nLength, nRate);
    const CString name(lpszName ? lpszName : "");
    const int nDot = name.ReverseFind('.');
    track.m_text.m_strTitle = nDot >= 0 ? name.Left(nDot) : name;
    const bool bBefore = nIndex >= 0 && nIndex < GetTrackCount();
    m_tracks.insert(m_tracks.begin() + (bBefore ? nIndex : 0), track);
    UpdateAllViews(nullptr, 0, nullptr);
}

void CCDProjectDoc::InsertTrackCopy(const CCDTrack& track, int nIndex)
{
    const bool bBefore = nIndex >= 0 && nIndex < GetTrackCount();
    m_tracks.insert(bBefore ? m_tracks.begin() + nIndex : m_tracks.end(), track);
}

void CCDProjectDoc::RemoveTrackAt(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetTrackCount())
        m_tracks.erase(m_tracks.begin() + nIndex);
}

void CCDProjectDoc::RemoveTracks(const std::vector<int>& indices)
{
    for (auto index = indices.rbegin(); index != indices.rend(); ++index)
        RemoveTrackAt(*index);
    UpdateAllViews(nullptr, 0, nullptr);
}

int64_t CCDProjectDoc::GetTotalLength() const
{
    int64_t nTotal = 0;
    for (const CCDTrack& track : m_tracks)
        nTotal += track.m_nLength;
    return nTotal;
}

void CCDProjectDoc::OnBurnCD()
{
    CCDBurnerDlg burner;
    burner.SetCDText(m_discText, -1);
    // CD-Text goes with the track's place on the disc: a track that cannot
    // be queued takes no number.
    int nQueued = 0;
    for (const CCDTrack& track : m_tracks) {
        const int32_t nPause = nQueued == 0 ? 0 : track.m_nPause;
        const BOOL bQueued =
            track.m_pSource ? burner.QueueAudioObject(track.m_pSource, nPause, track.m_indexMarks.data())
                            : burner.QueueFile(track.m_strSourcePath, track.m_nLength, nPause, track.m_indexMarks.data());
        if (bQueued)
            burner.SetCDText(track.m_text, nQueued++);
    }
    burner.DoModal();
}

void CCDProjectDoc::OnUpdateBurnCD(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_tracks.empty());
}

void CCDProjectDoc::OnUpdateNeverEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CCDProjectDoc::OnCDProperties()
{
    CCDPropertiesDlg dlg(m_discText);
    dlg.DoModal();
}
