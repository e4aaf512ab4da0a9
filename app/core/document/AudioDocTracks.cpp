// Splitting a recording into tracks at its pauses, and saving its regions as
// files of their own.
#include "document/AudioDoc.h"

#include <algorithm>
#include <cmath>

#include "CoreResource.h"
#include "SafeFileName.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/SaveRegionsDlg.h"
#include "dialogs/TrackSplittingDlg.h"
#include "document/NewRecordingService.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/windows/CmdUI.h"

namespace {

// Levels are read for this many analysis steps at a time.
const int64_t kStepsPerRead = 256;

// One analysis step: a hundredth of a second, at least ten frames.
int64_t StepFrames(long nRate)
{
    return std::max<int64_t>(nRate / 100, 10);
}

// Follows the steps of a recording, loud or quiet, and closes a track at a
// pause long enough after a track long enough (both counted in steps).
class CTrackFinder
{
public:
    CTrackFinder(int64_t nPauseSteps, int64_t nTrackSteps) : m_nPauseSteps(nPauseSteps), m_nTrackSteps(nTrackSteps)
    {
    }

    void Step(int64_t k, bool bQuiet, CList<CSection>& tracks)
    {
        if (m_bQuietRun && bQuiet) {
            ++m_nQuiet;
        } else if (m_bQuietRun) {
            if (m_nStart < 0) {
                m_nStart = k;
            } else if ((k - m_nQuiet) - m_nStart >= m_nTrackSteps && m_nQuiet >= m_nPauseSteps) {
                tracks.AddTail(CSection(m_nStart, k - m_nQuiet));
                m_nStart = k;
            }
            // Otherwise the quiet run stays part of the open track.
            m_bQuietRun = false;
            m_nQuiet = 0;
        } else if (bQuiet) {
            // The first quiet step is not counted: a track ends one step late.
            m_bQuietRun = true;
            m_nQuiet = 0;
        }
    }

    void End(int64_t nSteps, CList<CSection>& tracks)
    {
        if (m_nStart >= 0 && (nSteps - m_nQuiet) - m_nStart >= m_nTrackSteps)
            tracks.AddTail(CSection(m_nStart, nSteps - m_nQuiet));
    }

private:
    const int64_t m_nPauseSteps;
    const int64_t m_nTrackSteps;
    bool m_bQuietRun = true;
    int64_t m_nQuiet = 0;
    int64_t m_nStart = -1;   // none open
};

CString TrackName(int nTrack)
{
    CString format;
    format.LoadString(IDS_TRACK_NAME);
    CString name;
    name.Format(format, nTrack);
    return name;
}

CComPtr<IAudioObject> CopyOfRange(IAudioObject* pAudio, const CSection& range)
{
    CComPtr<IAudioObject> part;
    if (FAILED(CreateEngineObject(CLSID_AudioObject, IID_IAudioObject, &part)))
        return nullptr;
    if (FAILED(pAudio->CopyRange(part, range.m_nStart, range.m_nEnd)))
        return nullptr;
    return part;
}

// folder\name.extension, or folder\name_2.extension and so on when a file
// of that name exists.
CString UnusedFileName(CString strFolder, const CString& strName, const CString& strExtension)
{
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] != '\\' &&
        strFolder[strFolder.GetLength() - 1] != '/')
        strFolder += "\\";
    const CString strStem = strFolder + strName;
    const CString strDotExtension = "." + strExtension;
    CString strPath = strStem + strDotExtension;
    for (int n = 2; ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES; ++n)
        strPath.Format("%s_%d%s", strStem.GetString(), n, strDotExtension.GetString());
    return strPath;
}

} // namespace

void CAudioDoc::OnAutoSplitTracks()
{
    AutoSplitTracks(FALSE);
}

void CAudioDoc::OnUpdateAutoSplitTracks(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_pRunningTask);
}

void CAudioDoc::AutoSplitTracks(BOOL bRegionsOnly)
{
    if (m_pRunningTask)
        return;
    CTrackSplittingDlg dlg(bRegionsOnly);
    if (dlg.DoModal() != IDOK)
        return;
    const float fThreshold = static_cast<float>(std::pow(10.0, dlg.m_fThreshold * 0.05));
    CList<CSection> tracks;
    DetectTracks(tracks, dlg.m_fMinimumPause, dlg.m_fMinimumTrackLength, fThreshold);

    if (bRegionsOnly || dlg.m_nTarget == CTrackSplittingDlg::TARGET_REGIONS) {
        CreateTrackRegions(tracks);
        return;
    }
    INewRecordingService* pRecordings = GetNewRecordingService();
    const int nAllChannels = (1 << GetChannelCount()) - 1;
    int nTrack = 1;
    for (POSITION pos = tracks.GetHeadPosition(); pos;) {
        const CComPtr<IAudioObject> part = CopyOfRange(m_pAudio, tracks.GetNext(pos));
        if (!part || !pRecordings) {
            AppMessageBox(IDS_COM_CLASS_MISSING);
            return;
        }
        pRecordings->NewRecordingFromAudio(part, nAllChannels, TrackName(nTrack++));
    }
}

void CAudioDoc::DetectTracks(CList<CSection>& tracks, float fMinimumPause, float fMinimumTrack, float fThreshold)
{
    CComQIPtr<IMarkerList> markers(m_pAudio);
    CComQIPtr<IAudioReader> reader(m_pAudio);
    if (!markers || !reader) {
        AppMessageBox(IDS_COM_CLASS_MISSING);
        return;
    }
    const int64_t nLength = GetLength();
    const long nRate = GetSampleRate();
    const int nChannels = GetChannelCount();
    if (nRate <= 0 || nChannels <= 0)
        return;
    const int64_t f = StepFrames(nRate);
    const auto nPauseSteps = static_cast<int64_t>(static_cast<double>(nRate) * fMinimumPause / f);
    const auto nTrackSteps = static_cast<int64_t>(static_cast<double>(nRate) * fMinimumTrack / f);
    // Frames after the last whole step are not looked at.
    const int64_t nSteps = nLength / f;

    CTrackFinder finder(nPauseSteps, nTrackSteps);
    for (int64_t nFirst = 0; nFirst < nSteps; nFirst += kStepsPerRead) {
        const int64_t nCount = std::min(kStepsPerRead, nSteps - nFirst);
        CComSafeArray peaks;
        if (FAILED(peaks.Create(VT_R4, static_cast<ULONG>(nCount * nChannels * 2))) ||
            FAILED(m_pAudio->GetPeaks(nFirst * f, (nFirst + nCount) * f, peaks.GetAddress())))
            return;
        SafeArrayData<float> levels(peaks, VT_R4);
        if (!levels)
            return;
        for (int64_t i = 0; i < nCount; ++i) {
            float fLevel = 0.0f;
            for (int c = 0; c < nChannels; ++c) {
                const float* pMinMax = &levels[static_cast<size_t>((i * nChannels + c) * 2)];
                fLevel = std::max({fLevel, -pMinMax[0], pMinMax[1]});
            }
            // A level equal to the threshold counts as loud.
            finder.Step(nFirst + i, fLevel < fThreshold, tracks);
        }
    }
    finder.End(nSteps, tracks);

    // From steps to frames.
    for (POSITION pos = tracks.GetHeadPosition(); pos;) {
        CSection& track = tracks.GetNext(pos);
        track = CSection(track.m_nStart * f, track.m_nEnd * f);
    }
}

void CAudioDoc::CreateTrackRegions(const CList<CSection>& tracks)
{
    CComQIPtr<IMarkerList> regions(m_pAudio);
    if (!regions) {
        AppMessageBox(IDS_COM_CLASS_MISSING);
        return;
    }
    CString strStep;
    strStep.LoadString(IDS_AUTO_TRACK_SPLITTING);
    m_pAudio->BeginEdit(1, CComBSTR(strStep.GetString()));
    regions->RemoveAll();
    int nTrack = 1;
    for (POSITION pos = tracks.GetHeadPosition(); pos;) {
        const CSection& track = tracks.GetNext(pos);
        regions->Add(track.m_nStart, track.m_nEnd, CComBSTR(TrackName(nTrack++).GetString()));
    }
    m_pAudio->EndEdit();
}

void CAudioDoc::OnUpdateSaveRegionsToFiles(CCmdUI* pCmdUI)
{
    CComQIPtr<IMarkerList> regions(m_pAudio);
    long nCount = 0;
    if (regions && SUCCEEDED(regions->GetCount(&nCount)))
        pCmdUI->Enable(nCount > 0);
}

void CAudioDoc::OnSaveRegionsToFiles()
{
    // The regions are the ones the command is enabled for.
    CComQIPtr<IMarkerList> regions(m_pAudio);
    long nCount = 0;
    if (!regions || FAILED(regions->GetCount(&nCount)) || nCount <= 0)
        return;

    CSaveRegionsDlg dlg(m_strSaveFilter);
    dlg.m_strPrefix = GetTitle();
    if (const int nDot = dlg.m_strPrefix.ReverseFind('.'); nDot >= 0)
        dlg.m_strPrefix = dlg.m_strPrefix.Left(nDot);
    dlg.m_strPrefix += " - ";
    if (dlg.DoModal() != IDOK)
        return;

    for (long i = 0; i < nCount; ++i) {
        LONGLONG nStart = 0, nEnd = 0;
        CComBSTR name;
        if (FAILED(regions->Get(i, &nStart, &nEnd, &name)))
            continue;
        const CComPtr<IAudioObject> part = CopyOfRange(m_pAudio, CSection(nStart, nEnd));
        if (!part) {
            AppMessageBox(IDS_COM_CLASS_MISSING);
            return;
        }
        // Region names come from files and users: the file stays in the folder.
        const CString strName = MakeSafeFileName(dlg.m_strPrefix + name.ToAnsi().c_str());
        const CString strPath = UnusedFileName(dlg.m_strFolder, strName, MakeSafeFileName(dlg.m_strExtension));
        if (!SaveAudio(strPath, dlg.m_pFilter, part))
            return;
    }
}
