// The document of one recording: the engine's audio object with its labels,
// regions and loops, a named undo and redo history built from the states the
// audio object hands over, and the one task that may run on the recording.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "Section.h"
#include "document/EditingState.h"
#include "document/Label.h"
#include "document/SectionMarker.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"
#include "classlib/core/Collections.h"
#include "classlib/core/List.h"
#include "classlib/ole/InterfaceMap.h"
#include "tasks/AudioTask.h"
#include "wizard/WizardDoc.h"

class CCmdUI;
class CFrameWnd;
class CMenu;
class CTimeString;
struct CleaningWizardData;
struct CMergeSource;

// What the document tells its views through UpdateAllViews.
enum AudioDocHint : LPARAM {
    HINT_HISTORY_MOVED = 0,    // undo or redo, or a task was finished
    HINT_PROPERTIES = 1,       // tags, tempo or key changed
    HINT_NEW_RECORDING = 2,    // created, opened or replaced as a whole
    HINT_TASK_STARTED = 3,     // views poll the running task from now on
    HINT_SETTINGS_CHANGED = 4, // the application's settings or device changed
    HINT_RANGE_REPLACED = 5,   // the hint object is the CSection the result occupies
};

// The Plug-Ins tree under HKEY_CURRENT_USER: sub-keys are folders, string
// values plug-ins (the display name, and a class identifier or a VST
// library's path).
inline constexpr char kPlugInsKey[] = "Software\\V-EKO\\Tarnwick 5\\Plug Ins";

// The object of HINT_RANGE_REPLACED.
class CSectionHint : public CObject
{
public:
    explicit CSectionHint(const CSection& section) : m_section(section) {}

    CSection m_section;
};

class CAudioDoc : public CWizardDoc
{
    DECLARE_DYNCREATE(CAudioDoc)

public:
    // Throws a user exception (after telling the user) when the engine's
    // audio object cannot be created.
    CAudioDoc();
    ~CAudioDoc() override;

    // The audio object's "FireStoreUndo" event: state holds the recording
    // as it was before the change named lpszName.
    void OnStoreUndo(LPCSTR lpszName, LPUNKNOWN pState);
    // Undoes -nCount steps or redoes nCount steps; the caller keeps the count
    // within the list it consumes.
    BOOL UndoRedo(int nCount);
    // Append the step names from the oldest to the newest.
    void GetUndoNames(CStringList& names) const;
    void GetRedoNames(CStringList& names) const;

    short GetChannelCount();
    long GetSampleRate();
    int64_t GetLength();
    void InitTimeString(CTimeString& timeString);

    void SetTitle(LPCSTR lpszTitle) override;
    BOOL OnNewDocument() override;
    // A frame stays open while a task runs.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    // While a task runs its worker reads the recording and its result goes
    // back over the range it started on: nothing else may change the audio.
    bool IsBusy() const { return m_pRunningTask != nullptr; }
    // An edit that changes the recording at once, as one named undo step; a
    // failed edit is taken back whole. False when it failed or a task runs.
    bool EditInOneStep(LPCSTR lpszStepName, const std::function<HRESULT(IAudioObject*)>& edit);

    // Makes the task the document's running task and starts it; false, and
    // the caller keeps the task, while another task runs.
    bool StartTask(IAudioTask* pTask);
    // Ends the running task once it has stopped: its result replaces its
    // range in one undo step, unless it failed to start or was aborted. A
    // result that cannot be put back is reported; the recording stays.
    void OnTaskFinished();
    void SnapshotMarkers(IAudioObject* pObject);
    // Puts the snapshot's labels and regions back after [s, e) of the object
    // was replaced by nNewLength frames, and empties the snapshots.
    void RemapMarkers(IAudioObject* pObject, const CSection& replaced, int64_t nNewLength);

    // Effects and plug-ins on a range and the selected channels (bit c of the
    // mask = channel c) (AudioDocEffects.cpp). Each starter lets the user set
    // the effect up, then starts its task as the running task. FALSE when the
    // effect or plug-in cannot be made or loaded (nothing is shown then) or
    // its task was refused; a cancelled dialog is no failure.
    BOOL ApplyTransform(REFCLSID clsid, const CSection& section, int nChannelMask);
    // Uses the noise profile, when there is one, for this one noise reduction.
    BOOL ApplyNoiseReduction(const CSection& section, int nChannelMask);
    // Runs the plug-in of a Plug-Ins menu command (5000 + its index).
    BOOL ApplyPlugIn(UINT nID, const CSection& section, int nChannelMask);
    BOOL ApplyVstPlugIn(LPCSTR lpszPath, const CSection& section, int nChannelMask);
    // A DirectShow filter by its class identifier in registry form; the
    // undo step takes the plug-in's name in the Plug-Ins tree.
    BOOL ApplyDirectXPlugIn(LPCSTR lpszClsid, const CSection& section, int nChannelMask);
    // The name of the plug-in's first entry below the key (its own values,
    // then each sub-key in turn); empty when it has none (AudioDocPlugIns.cpp).
    static CString FindPlugInName(const CString& strKeyPath, REFCLSID clsid);
    // Repairs a short range (a click) from the audio around it, at once and
    // as one undo step.
    BOOL InterpolateSection(const CSection& section, int nChannelMask);
    // Fills the Plug-Ins popup from the registry; command 5000 + n runs
    // element n of m_plugInIds.
    void BuildPlugInMenu(CMenu* pPopup);
    void AddPlugInMenuItems(LPCSTR lpszKeyPath, CMenu* pPopup);

    // The storage object's writer: the destination of every task's output.
    CComPtr<IAudioWriter> GetTaskDestination();
    // StartTask for a task that a starter has built: a refused task is
    // destroyed unstarted. The task's Start result, FALSE when refused.
    BOOL StartNewTask(std::unique_ptr<IAudioTask> pTask);

    void OnAbortTask();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateFileSaveAs(CCmdUI* pCmdUI);

    // Oldest first; the newest step is at the back.
    using CEditingSteps = std::list<std::unique_ptr<CEditingState>>;
    CEditingSteps m_undoList;
    CEditingSteps m_redoList;
    CStringList m_plugInIds;
    std::vector<std::unique_ptr<CMenu>> m_plugInMenus;
    int32_t m_nPlugInCount = 0;
    CString m_strSaveFilter;
    std::vector<CLabel> m_labelSnapshot;
    std::vector<CSectionMarker> m_regionSnapshot;
    bool m_bWizardMode = false;
    // The Cleaning Wizard's shared record while this document is the
    // wizard's; null in every other recording.
    CleaningWizardData* m_pWizardData = nullptr;
    CString m_strTitle;
    CString m_strArtist;
    CString m_strAlbum;
    CString m_strGenre;
    CString m_strYear;
    DWORD m_dwEventCookie = 0;
    std::unique_ptr<IAudioTask> m_pRunningTask;
    CComPtr<IAudioObject> m_pAudio;
    CComPtr<IAudioStorage> m_pStorage;
    CComSafeArray m_noiseProfile;
    int16_t m_nBeatsPerBar = 4;
    int16_t m_nBeatUnit = 4;
    int32_t m_nBeatCount = 0;
    float m_fTempo = 120.0f;
    int16_t m_nKey = 0;

    // Opening and saving recordings (AudioDocFiles.cpp).
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    BOOL SaveModified() override;
    BOOL InsertAudioFile(LPCSTR lpszPathName, int64_t nPosition, BOOL bOneRegion);
    static BOOL PromptForOpenFiles(LPCSTR lpszTitle, CStringList& paths);
    BOOL LoadFromStorage(IAudioObject* pSource);
    BOOL DoSaveAs(IAudioObject* pSource);
    // Writes the whole recording (no source) or the given object through the
    // filter, or through the filter found for the path's extension.
    virtual BOOL SaveAudio(LPCSTR lpszPathName, IExportFilter* pFilter, IAudioObject* pSource);
    void OnFileSave();
    void OnFileSaveAs();

    // Processing (AudioDocProcessing.cpp). Normalize asks for the level,
    // then starts the task on the range and the selected channels; FALSE
    // when cancelled or refused.
    BOOL Normalize(const CSection& section, int nChannelMask);
    // Start the reverse task or the DC offset task on the range and the
    // selected channels; FALSE when refused.
    BOOL Reverse(const CSection& section, int nChannelMask);
    BOOL RemoveDCOffset(const CSection& section, int nChannelMask);
    // Convert Sample Format: asks for the format, then starts the conversion
    // of the whole recording.
    void OnConvertSampleFormat();
    void OnUpdateConvertSampleFormat(CCmdUI* pCmdUI);

    // Paste, mix paste or overwrite paste (CMergeTask's modes) of the source
    // into the selected channels from the start of the section
    // (AudioDocPaste.cpp). An empty recording first takes the source's
    // format. When the source matches the recording (rate, channels,
    // all offered, all selected) paste and overwrite paste edit at once;
    // otherwise the merge starts as the running task. FALSE when nothing could
    // be done (no source, or a task runs).
    BOOL PasteAudio(const CMergeSource& source, int nMode, const CSection& section, int nChannelMask,
                    bool bWholeSource = false, float fSourceGain = 1.0f, float fDestinationGain = 1.0f);

    // Reading samples on the user-interface thread (AudioDocAnalysis.cpp).
    // The nearest frame at or before (nCount <= 0, over up to -nCount frames)
    // or at or after (nCount > 0) the position where the first channel turns
    // from negative to not negative; the position itself when there is none.
    int64_t FindZeroCrossing(int64_t nPosition, int64_t nCount);
    // The magnitudes of the 1025 bins of a 2048-point spectrum of each
    // channel from the position on, channel after channel (a full-scale sine
    // on a bin gives 1.0); empty when the engine cannot make one.
    std::unique_ptr<float[]> ComputeSpectrum(int64_t nPosition);
    // Smooths both edges of a sampler loop over percent of its length (at
    // most the frames before and after it), so that it repeats without a
    // click; labels, regions and loops keep their places. FALSE while a task
    // runs or when the engine refuses.
    BOOL CrossfadeLoop(int nPercent, const CSection& loop);

    // Automatic track splitting and saving regions as files
    // (AudioDocTracks.cpp). Splitting asks for its settings, finds the tracks
    // and makes them regions (always with bRegionsOnly) or recordings of
    // their own.
    void AutoSplitTracks(BOOL bRegionsOnly);
    // Appends one range per track: loud stretches of at least the minimum
    // track length (seconds) between pauses of at least the minimum pause
    // whose level stays below the threshold (a linear amplitude).
    void DetectTracks(CList<CSection>& tracks, float fMinimumPause, float fMinimumTrack, float fThreshold);
    // Replaces every region by one region per track, in one undo step.
    void CreateTrackRegions(const CList<CSection>& tracks);
    void OnAutoSplitTracks();
    // Splitting edits the regions a running task's result puts back.
    void OnUpdateAutoSplitTracks(CCmdUI* pCmdUI);
    void OnSaveRegionsToFiles();
    void OnUpdateSaveRegionsToFiles(CCmdUI* pCmdUI);

    // Edit Properties: the file tags, tempo, key and sampler information on
    // two property pages; OK stores them and marks the document modified
    // (AudioDocProperties.cpp).
    void OnEditProperties();

    // The audio that the running task wrote into the document's storage;
    // null when it wrote none.
    CComPtr<IUnknown> GetStoredOutput() const;

private:
    // The recording's format from its reader; zeros when it has none.
    void ReadFormat(long& nRate, short& nChannels);
    // Reads the file through its import filter into the storage object;
    // the filter (which holds the file's labels, loops and tags) and the
    // data are handed back. FALSE after telling the user, or when cancelled.
    // Into a recording that is not empty only a file of its own sample rate
    // and channel count is read.
    BOOL ImportFile(LPCSTR lpszPathName, bool bIntoRecording, IImportFilter** ppFilter, IUnknown** ppData,
                    long& nRate, short& nChannels, long& nBits);

    // Takes the file's tempo, metre and key when the filter has them and
    // every value lies in its range.
    void ReadTempo(IUnknown* pFilter, int64_t nLength, long nRate);

    void CreateStorage();
    void ReleaseEngineObjects();
    // False when the list is empty or the step could not be restored.
    bool MoveThroughHistory(CEditingSteps& from, CEditingSteps& to);
    // False when the result could not be put back whole.
    bool ReplaceWithTaskResult(const CSection& range);
    void DiscardStorageOutput();
    void ClearSnapshots();

    // Set when the running task failed to start or was asked to stop: its
    // output, if any, must not reach the recording.
    bool m_bDiscardTaskResult = false;

    DECLARE_MESSAGE_MAP()
    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
};
