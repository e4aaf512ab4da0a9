// Opening, inserting and saving recordings: every file comes in through an
// import filter and goes out through an export filter, each run as an engine
// task under the progress dialog.
#include "document/AudioDoc.h"

#include "CoreResource.h"
#include "FilterLookup.h"
#include "SafeFileName.h"
#include "document/EarlyImport.h"
#include "document/FileDialogService.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/ProgressDlg.h"
#include "dialogs/WarningBox.h"
#include "tasks/CoreTaskWrapper.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/KernelHandle.h"
#include "classlib/res/FrameworkResource.h"

#include <commdlg.h>

#include <cmath>

namespace {

const char kGeneral[] = "General";
const char kLastAudioDir[] = "LastAudioDir";
const char kLastOpenFilter[] = "LastOpenFilter";
const char kLastSaveFilter[] = "LastSaveFilter";
// Keys are stored as 0 (none), or 2 (C) to 13 (B); 1 reads as none too.
const short kHighestKey = 13;

// The part of a path after its last backslash.
CString FileNameOf(const CString& path)
{
    return path.Mid(path.ReverseFind('\\') + 1);
}

// The path up to, not including, its last backslash.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

// The path without the extension of its file name; a dot in a folder's
// name is no extension.
CString WithoutExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    return dot > path.ReverseFind('\\') ? path.Left(dot) : path;
}

CString Narrow(BSTR text)
{
    return CString(CComBSTR(text ? text : L"").ToAnsi().c_str());
}

// An engine task that was started before anyone waited for it: the
// progress dialog only follows it.
class CStartedTaskWrapper : public CCoreTaskWrapper
{
public:
    using CCoreTaskWrapper::CCoreTaskWrapper;
    bool Start() override { return true; }
};

// Runs the object's engine task under the progress dialog (or follows it
// there, when it was started already); true when it ran to its end, false
// when it was cancelled or the object has no task.
bool RunUnderProgress(IUnknown* pObject, bool bStarted = false)
{
    CComQIPtr<ICoreTask> task(pObject);
    if (!task)
        return false;
    VARIANT_BOOL bRunning = VARIANT_TRUE;
    if (bStarted && SUCCEEDED(task->IsRunning(&bRunning)) && !bRunning)
        return true;
    CCoreTaskWrapper started(task);
    CStartedTaskWrapper following(task);
    CProgressDlg dlg(bStarted ? static_cast<IAudioTask*>(&following) : &started);
    return dlg.DoModal() == IDOK;
}

// The progress dialog ends alike whether the import ran through or its
// reading failed part-way (a damaged disk, a file cut short under it); only
// an import that holds every frame the filter found in the file counts.
bool HoldsWholeFile(IImportFilter* pFilter, IUnknown* pData)
{
    LONGLONG nInFile = 0;
    if (FAILED(pFilter->GetLength(&nInFile)))
        return true;   // a filter that cannot tell is taken at its word
    LONGLONG nRead = 0;
    if (CComQIPtr<IAudioReader> reader{pData}; reader && FAILED(reader->GetLength(&nRead)))
        return false;
    return nRead == nInFile;
}

// Labels of a file inside [0, nLength) are added, moved by nShift; labels
// the file places elsewhere are dropped.
void AddLabels(IUnknown* pFrom, IUnknown* pTo, int64_t nShift, int64_t nLength)
{
    CComQIPtr<ILabelList> from(pFrom), to(pTo);
    long nCount = 0;
    if (!from || !to || FAILED(from->GetCount(&nCount)))
        return;
    for (long i = 0; i < nCount; ++i) {
        LONGLONG nPos = 0;
        CComBSTR name;
        if (SUCCEEDED(from->Get(i, &nPos, &name)) && nPos >= 0 && nPos <= nLength)
            to->Add(nPos + nShift, name);
    }
}

void AddRegions(IUnknown* pFrom, IUnknown* pTo, int64_t nShift, int64_t nLength)
{
    CComQIPtr<IMarkerList> from(pFrom), to(pTo);
    long nCount = 0;
    if (!from || !to || FAILED(from->GetCount(&nCount)))
        return;
    for (long i = 0; i < nCount; ++i) {
        LONGLONG nStart = 0, nEnd = 0;
        CComBSTR name;
        if (SUCCEEDED(from->Get(i, &nStart, &nEnd, &name)) && nStart >= 0 && nStart <= nEnd && nEnd <= nLength)
            to->Add(nStart + nShift, nEnd + nShift, name);
    }
}

// Loops keep their kind: kind 1 carries a name, the others a count.
void CopyLoops(ILoopList* pFrom, ILoopList* pTo)
{
    long nNote = 0, nFraction = 0;
    if (SUCCEEDED(pFrom->GetSamplerInfo(&nNote, &nFraction)))
        pTo->SetSamplerInfo(nNote, nFraction);
    long nCount = 0;
    if (FAILED(pFrom->GetCount(&nCount)))
        return;
    for (long i = 0; i < nCount; ++i) {
        LONGLONG nStart = 0, nEnd = 0;
        CComBSTR name;
        short nKind = 0;
        if (FAILED(pFrom->Get(i, &nStart, &nEnd, &name)) || FAILED(pFrom->GetKind(i, &nKind)))
            continue;
        long nValue = 0;
        if (nKind == 1)
            pTo->Add(nStart, nEnd, name);
        else if (SUCCEEDED(pFrom->GetValue(i, &nValue)))
            pTo->AddCounted(nStart, nEnd, nValue);
    }
}

template <class List>
long CountOf(IUnknown* pObject)
{
    CComQIPtr<List> list(pObject);
    long nCount = 0;
    if (!list || FAILED(list->GetCount(&nCount)))
        return 0;
    return nCount;
}

// The file a save writes: an existing one must be open to replacement, and
// after the export it must really be the new file. The export filter
// writes a temporary file and renames it, so a failed save leaves the old
// file as it was.
class CSaveTarget
{
public:
    explicit CSaveTarget(LPCSTR lpszPathName) : m_strPath(lpszPathName) { m_bExisted = ReadTime(m_written); }

    // Neither read-only nor held by another program.
    bool CanReplace() const
    {
        if (!m_bExisted)
            return true;
        if ((::GetFileAttributesA(m_strPath) & FILE_ATTRIBUTE_READONLY) != 0)
            return false;
        const KernelHandle file(::CreateFileA(m_strPath, GENERIC_WRITE | DELETE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
        return bool(file);
    }

    bool WasWritten() const
    {
        FILETIME now{};
        if (!ReadTime(now))
            return false;
        return !m_bExisted || ::CompareFileTime(&now, &m_written) != 0;
    }

private:
    bool ReadTime(FILETIME& time) const
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!::GetFileAttributesExA(m_strPath, GetFileExInfoStandard, &data))
            return false;
        time = data.ftLastWriteTime;
        return true;
    }

    CString m_strPath;
    bool m_bExisted = false;
    FILETIME m_written{};
};

void ReportCannotSave(LPCSTR lpszPathName)
{
    CString text;
    text.Format(IDS_CANNOT_SAVE_FILE, lpszPathName);
    AppMessageBoxText(text);
}

// The filter to save through: the one given, else the best for the path's
// extension; told the sample format. Null, with the user told why, when
// there is none or it cannot write that format.
CComPtr<IExportFilter> ChooseExportFilter(LPCSTR lpszPathName, IExportFilter* pFilter, short nBits)
{
    CComPtr<IExportFilter> filter(pFilter);
    if (!filter) {
        const CString name = FileNameOf(lpszPathName);
        const int dot = name.ReverseFind('.');
        filter.Attach(FindExportFilter(dot < 0 ? CString() : name.Mid(dot + 1)));
    }
    if (!filter) {
        // No format at all for the extension: say so, with the path.
        CString text;
        text.Format(IDS_FORMAT_NOT_SUPPORTED, lpszPathName);
        AppMessageBoxText(text);
        return nullptr;
    }
    if (FAILED(SetExportSampleFormat(filter, nBits))) {
        AfxMessageBox(IDS_SAMPLE_FORMAT_NOT_SAVED);
        return nullptr;
    }
    return filter;
}

// Labels go with the file where its format keeps them; so do regions and
// sampler loops, which the loop list carries (regions as kind 1). False
// when the object has markers that the format cannot keep.
bool MoveMarkersToFile(IAudioObject* pObject, IAudioReader* reader, IExportFilter* filter)
{
    bool bAllMoved = true;
    if (CountOf<ILabelList>(pObject) > 0) {
        if (CComQIPtr<ILabelList> fileLabels{filter}) {
            fileLabels->RemoveAll();
            LONGLONG nLength = 0;
            reader->GetLength(&nLength);
            AddLabels(pObject, filter, 0, nLength);
        } else {
            bAllMoved = false;
        }
    }
    CComQIPtr<ILoopList> loops(pObject), fileLoops(filter);
    if (loops && fileLoops) {
        fileLoops->RemoveAll();
        CopyLoops(loops, fileLoops);
    } else if (CountOf<ILoopList>(pObject) > 0) {
        bAllMoved = false;
    }
    return bAllMoved;
}

// Runs the opened filter's export under the progress dialog; true when the
// file was written completely, else false, with the user told when the
// export did not end in a file.
bool RunExport(IExportFilter* filter, const CSaveTarget& target, LPCSTR lpszPathName)
{
    if (!RunUnderProgress(filter))
        return false;
    if (!target.WasWritten()) {
        ReportCannotSave(lpszPathName);
        return false;
    }
    return true;
}

// What the Save command does, also for the question before closing.
BOOL SaveToOwnPath(CAudioDoc& doc)
{
    if (doc.GetPathName().IsEmpty())
        return doc.DoSaveAs(nullptr);
    return doc.SaveAudio(doc.GetPathName(), nullptr, nullptr);
}

} // namespace

BOOL CAudioDoc::ImportFile(LPCSTR lpszPathName, bool bIntoRecording, IImportFilter** ppFilter, IUnknown** ppData,
                           long& nRate, short& nChannels, long& nBits)
{
    *ppFilter = nullptr;
    *ppData = nullptr;
    CString message;
    message.Format(IDS_FORMAT_NOT_SUPPORTED, lpszPathName);

    // The file named on the command line may be read already.
    std::optional<CStartedImport> started;
    if (!bIntoRecording)
        started = TakeEarlyImport(lpszPathName);
    CComPtr<IImportFilter> filter;
    if (started) {
        filter = started->m_pFilter;
        m_pStorage = started->m_pStorage;
        nRate = started->m_nRate;
        nChannels = started->m_nChannels;
        nBits = started->m_nBits;
    } else {
        filter.Attach(FindImportFilter(lpszPathName));
        CComQIPtr<IAudioWriter> writer(m_pStorage);
        if (!filter || !writer) {
            AppMessageBoxText(message);
            return FALSE;
        }
        CWaitCursor wait;
        nRate = 0;
        nChannels = 0;
        nBits = 0;
        bool bReadable = SUCCEEDED(filter->Open(CComBSTR(lpszPathName), writer));
        if (bReadable) {
            CComQIPtr<IImportFileInfo> info(filter.p);
            bReadable = info && SUCCEEDED(info->GetFormat(&nRate, &nChannels)) && SUCCEEDED(info->GetSampleFormat(&nBits));
        }
        if (!bReadable || !IsImportableFormat(nRate, nChannels, nBits)) {
            AppMessageBoxText(message);
            return FALSE;
        }
        // Inserted audio of another rate would play at the wrong speed, of
        // another channel count it cannot be inserted at all; an empty
        // recording takes the file's format instead.
        if (bIntoRecording && GetLength() > 0 && (nRate != GetSampleRate() || nChannels != GetChannelCount())) {
            AppMessageBoxText(message);
            return FALSE;
        }
        m_pStorage->SetResolution(static_cast<short>(nBits), 0);
    }
    const bool bCompleted = RunUnderProgress(filter, started.has_value());
    CComPtr<IUnknown> data;
    if (bCompleted)
        m_pStorage->GetData(&data);
    DiscardStorageOutput();   // what was read must not reach a later task
    m_pStorage->SetResolution(32, 0);
    if (!bCompleted)
        return FALSE;
    if (!HoldsWholeFile(filter, data)) {
        AppMessageBoxText(message);
        return FALSE;
    }
    *ppData = data.Detach();
    *ppFilter = filter.Detach();
    return TRUE;
}

BOOL CAudioDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    if (!CWizardDoc::OnOpenDocument(lpszPathName))
        return FALSE;

    CComPtr<IImportFilter> filter;
    CComPtr<IUnknown> data;
    long nRate = 0, nBits = 0;
    short nChannels = 0;
    if (!ImportFile(lpszPathName, false, &filter, &data, nRate, nChannels, nBits))
        return FALSE;

    CWaitCursor wait;
    m_pAudio->SetFormat(nRate, nChannels, static_cast<short>(nBits));
    CComQIPtr<IAudioReader> reader(data);
    LONGLONG nLength = 0;
    if (!reader || FAILED(reader->GetLength(&nLength))) {
        UpdateAllViews(nullptr, HINT_NEW_RECORDING);
        return TRUE;
    }
    m_pAudio->ReplaceAll(data, 0, nLength);
    AddLabels(filter, m_pAudio, 0, nLength);
    CComQIPtr<ILoopList> fileLoops(filter.p), loops(m_pAudio);
    if (fileLoops && loops)
        CopyLoops(fileLoops, loops);

    if (CComQIPtr<IMetaDataReader> tags{filter.p}) {
        CComBSTR title, artist, album, year, genre;
        if (SUCCEEDED(tags->GetMetaData(&title, &artist, &album, &year, &genre))) {
            m_strTitle = Narrow(title);
            m_strArtist = Narrow(artist);
            m_strAlbum = Narrow(album);
            m_strYear = Narrow(year);
            m_strGenre = Narrow(genre);
        }
    }

    ReadTempo(filter, nLength, nRate);

    UpdateAllViews(nullptr, HINT_NEW_RECORDING);
    return TRUE;
}

void CAudioDoc::ReadTempo(IUnknown* pFilter, int64_t nLength, long nRate)
{
    CComQIPtr<ITempoInfoReader> tempo(pFilter);
    VARIANT_BOOL bPresent = VARIANT_FALSE;
    short nKey = 0, nBeatsPerBar = 0, nBeatUnit = 0;
    LONG nBeatCount = 0;
    float fTempo = 0.0f;
    if (!tempo || FAILED(tempo->HasTempoInfo(&bPresent)) || bPresent != VARIANT_TRUE
        || FAILED(tempo->GetTempoInfo(&nKey, &nBeatsPerBar, &nBeatUnit, &nBeatCount, &fTempo)))
        return;
    // A damaged file's values would reach the time formats (a bar of no
    // beats divides by zero): information with any value out of its range
    // is not taken.
    const bool bBeatUnit = nBeatUnit == 1 || nBeatUnit == 2 || nBeatUnit == 4 || nBeatUnit == 8 || nBeatUnit == 16;
    if (nKey < 0 || nKey > kHighestKey || nBeatsPerBar < 1 || !bBeatUnit || nBeatCount < 0
        || !std::isfinite(fTempo) || fTempo <= 0.0f)
        return;
    m_nKey = nKey;
    m_nBeatsPerBar = nBeatsPerBar;
    m_nBeatUnit = nBeatUnit;
    m_nBeatCount = nBeatCount;
    m_fTempo = fTempo;
    // The beats fill the whole file: that fixes the tempo exactly.
    if (m_nBeatCount > 0 && nLength > 0)
        m_fTempo = static_cast<float>(m_nBeatCount * 60.0 / (static_cast<double>(nLength) / nRate));
}

BOOL CAudioDoc::InsertAudioFile(LPCSTR lpszPathName, int64_t nPosition, BOOL bOneRegion)
{
    // The running task's worker writes into the storage the import would use.
    if (m_pRunningTask)
        return FALSE;
    CComPtr<IImportFilter> filter;
    CComPtr<IUnknown> data;
    long nRate = 0, nBits = 0;
    short nChannels = 0;
    if (!ImportFile(lpszPathName, true, &filter, &data, nRate, nChannels, nBits))
        return FALSE;
    CComQIPtr<IAudioReader> reader(data);
    LONGLONG nLength = 0;
    if (!reader || FAILED(reader->GetLength(&nLength))) {
        UpdateAllViews(nullptr, HINT_NEW_RECORDING);
        return TRUE;
    }

    CWaitCursor wait;
    CString strStep;
    strStep.LoadString(IDS_INSERT_AUDIO_FILE);
    const bool bEmpty = GetLength() == 0;
    m_pAudio->BeginEdit(1, CComBSTR(strStep.GetString()));
    if ((bEmpty && FAILED(m_pAudio->SetFormat(nRate, nChannels, static_cast<short>(nBits))))
        || FAILED(m_pAudio->Insert(nPosition, data, 0, nLength))) {
        m_pAudio->CancelEdit();
        return FALSE;
    }
    if (bOneRegion) {
        // The region is named after the file; a name without a dot is kept whole.
        CString name = FileNameOf(lpszPathName);
        if (name.ReverseFind('.') >= 0)
            name = name.Left(name.ReverseFind('.'));
        if (CComQIPtr<IMarkerList> regions{m_pAudio})
            regions->Add(nPosition, nPosition + nLength, CComBSTR(name.GetString()));
    } else {
        AddLabels(filter, m_pAudio, nPosition, nLength);
        AddRegions(filter, m_pAudio, nPosition, nLength);
    }
    m_pAudio->EndEdit();
    return TRUE;
}

BOOL CAudioDoc::PromptForOpenFiles(LPCSTR lpszTitle, CStringList& paths)
{
    IFileDialogService* pDialogs = GetFileDialogService();
    if (!pDialogs)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    COpenFilesChoice choice;
    choice.lpszTitle = lpszTitle;
    choice.strFolder = pApp->GetProfileString(kGeneral, kLastAudioDir, "");
    choice.nFilterIndex = pApp->GetProfileInt(kGeneral, kLastOpenFilter, 0);
    if (!pDialogs->ChooseFilesToOpen(choice))
        return FALSE;

    CString first;
    for (POSITION pos = choice.paths.GetHeadPosition(); pos != nullptr;) {
        const CString path = choice.paths.GetNext(pos);
        if (first.IsEmpty())
            first = path;
        paths.AddTail(path);
    }
    // The folder of the chosen files: with several, the dialog's own path
    // name is that folder itself.
    pApp->WriteProfileString(kGeneral, kLastAudioDir, FolderOf(first));
    pApp->WriteProfileInt(kGeneral, kLastOpenFilter, static_cast<int>(choice.nFilterIndex));
    return TRUE;
}

BOOL CAudioDoc::LoadFromStorage(IAudioObject* pSource)
{
    LONGLONG nLength = 0;
    if (CComQIPtr<IAudioReader> reader{pSource})
        reader->GetLength(&nLength);
    UpdateAllViews(nullptr, HINT_NEW_RECORDING);
    m_pAudio->BeginEdit(0, CComBSTR(L""));
    m_pAudio->ReplaceAll(pSource, 0, nLength);
    m_pAudio->EndEdit();
    return TRUE;
}

void CAudioDoc::OnFileSave()
{
    SaveToOwnPath(*this);
}

void CAudioDoc::OnFileSaveAs()
{
    DoSaveAs(nullptr);
}

BOOL CAudioDoc::DoSaveAs(IAudioObject* pSource)
{
    IFileDialogService* pDialogs = GetFileDialogService();
    if (!pDialogs)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    CSaveFileChoice choice;
    // A recording that was never saved proposes its title, which may come
    // from a CD or a CDDB server and so may hold anything.
    choice.strFileName = GetPathName().IsEmpty() ? MakeSafeFileName(GetTitle()) : WithoutExtension(GetPathName());
    choice.strFilter = m_strSaveFilter;
    choice.strFolder = pApp->GetProfileString(kGeneral, kLastAudioDir, "");
    choice.nFilterIndex = pApp->GetProfileInt(kGeneral, kLastSaveFilter, 0);
    short nBits = 16;
    m_pAudio->GetBitsPerSample(&nBits);
    choice.nSampleFormat = nBits;
    if (!pDialogs->ChooseFileToSave(choice))
        return FALSE;

    const BOOL bSaved = SaveAudio(choice.strPath, choice.filter, pSource);
    pApp->WriteProfileString(kGeneral, kLastAudioDir, FolderOf(choice.strPath));
    pApp->WriteProfileInt(kGeneral, kLastSaveFilter, static_cast<int>(choice.nFilterIndex));
    return bSaved;
}

BOOL CAudioDoc::SaveAudio(LPCSTR lpszPathName, IExportFilter* pFilter, IAudioObject* pSource)
{
    CString strLossy, strLabels;
    strLossy.LoadString(IDS_LOSSY_SAVE);
    strLabels.LoadString(IDS_LABELS_NOT_SAVED);
    CWarningBox lossyBox("LossySave", strLossy);
    CWarningBox labelsBox("LabelsSave", strLabels);

    IAudioObject* pObject = pSource ? pSource : m_pAudio.p;
    CWaitCursor wait;

    short nBits = 16;
    m_pAudio->GetBitsPerSample(&nBits);
    const CComPtr<IExportFilter> filter = ChooseExportFilter(lpszPathName, pFilter, nBits);
    if (!filter)
        return FALSE;

    VARIANT_BOOL bLossy = VARIANT_FALSE;
    if (SUCCEEDED(filter->IsLossy(&bLossy)) && bLossy == VARIANT_TRUE && !lossyBox.m_bDontShow)
        lossyBox.DoModal();

    const CSaveTarget target(lpszPathName);
    CComQIPtr<IAudioReader> reader(pObject);
    if (!target.CanReplace() || !reader || filter->Open(CComBSTR(lpszPathName), reader) != S_OK) {
        ReportCannotSave(lpszPathName);
        return FALSE;
    }

    if (!MoveMarkersToFile(pObject, reader, filter) && !labelsBox.m_bDontShow)
        labelsBox.DoModal();

    if (CComQIPtr<IMetaDataWriter> tags{filter.p})
        tags->SetMetaData(CComBSTR(m_strTitle.GetString()), CComBSTR(m_strArtist.GetString()),
            CComBSTR(m_strAlbum.GetString()), CComBSTR(m_strYear.GetString()), CComBSTR(m_strGenre.GetString()));
    if (CComQIPtr<ITempoInfoWriter> tempo{filter.p})
        tempo->SetTempoInfo(m_nKey, m_nBeatsPerBar, m_nBeatUnit, m_nBeatCount, m_fTempo);

    if (!RunExport(filter, target, lpszPathName))
        return FALSE;
    if (!pSource) {
        SetTitle(FileNameOf(lpszPathName));
        SetPathName(lpszPathName);
        SetModifiedFlag(FALSE);
    }
    return TRUE;
}

BOOL CAudioDoc::SaveModified()
{
    // The worker still writes: neither saving nor closing now. Exiting asks
    // this of every document, so it is refused as closing the window is.
    if (m_pRunningTask)
        return FALSE;
    if (m_bWizardMode)
        return AfxMessageBox(IDS_CLOSE_WIZARD, MB_YESNO) == IDYES;
    if (!IsModified())
        return TRUE;

    CString name;
    char szTitle[260] = {};
    if (!GetPathName().IsEmpty() && ::GetFileTitleA(GetPathName(), szTitle, sizeof szTitle) == 0)
        name = szTitle;
    if (name.IsEmpty())
        name = GetTitle();
    if (name.IsEmpty())
        name.LoadString(AFX_IDS_UNTITLED);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDYES:
        return SaveToOwnPath(*this);
    case IDNO:
        // The changes stay marked: another document may still call the
        // closing off, and then this one must ask again next time.
        return TRUE;
    default:
        return FALSE;
    }
}
