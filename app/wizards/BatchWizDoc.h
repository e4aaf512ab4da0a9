// The Batch Processing Wizard's document: the source tree, the effects, the
// target format and folder that its two pages set up, and the run that
// converts every source file into the target folder, one file at a time.
// A run advances only when it is polled (GetProgress).
#pragma once

#include "BatchTreeEntry.h"
#include "EngineServices.h"
#include "chain/TransformChain.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/Collections.h"
#include "wizard/WizardDoc.h"

class CBatchWizDoc : public CWizardDoc
{
    DECLARE_DYNCREATE(CBatchWizDoc)

public:
    CBatchWizDoc();
    // A task still running is not stopped.
    ~CBatchWizDoc() override;

    // Whatever title is given, the wizard is called by its own name.
    void SetTitle(LPCSTR lpszTitle) override;
    // Closing asks first unless a run has ended.
    BOOL SaveModified() override;
    BOOL CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController) override;
    CString GetHelpTopic() override;

    // Collects the files, asking about a missing target folder and files
    // that would be overwritten, and starts the first file. FALSE when
    // nothing runs.
    BOOL StartBatch();
    // Starts the next pass or file when the current task has stopped and
    // reports the progress of the run and of the file (0 to 1). FALSE, with
    // the fractions untouched, once the run has ended.
    BOOL GetProgress(float& fTotal, float& fFile);
    // Stops the running task; no further pass or file starts.
    void AbortRun();
    BOOL HasCurrentTask() const { return m_pCurrentTask != nullptr; }
    // The source files of the last run that could not be processed.
    const CStringList& GetFailedFiles() const { return m_failedPaths; }

    // The files of the entry's children, with their targets below the
    // folder; folders on the way are created. FALSE when the user refused
    // an overwrite, or a target is its own source.
    BOOL CollectFiles(CBatchTreeEntry& entry, const CString& strFolder);

    CBatchTreeEntry m_root;
    // Applied to every file in list order, each entry when it is enabled.
    CTransformChain m_chain;
    CComPtr<IExportFilter> m_pExportFilter;
    BOOL m_bFinished = FALSE;

    CString m_strTargetExtension;   // without the dot
    CString m_strTargetFolder;
    BOOL m_bKeepSourceFormat = TRUE;
    int m_nSampleRate = 44100;
    short m_nChannels = 2;
    // 8, 16, 24, or 32 for float; also the sample format given to the filters.
    short m_nResolution = 16;
    // 0 none, 1 noise shaping only, 2 noise shaping and dithering.
    short m_nDithering = 0;

    // Of the run: the files not yet started with their targets, by position.
    CStringList m_sourcePaths;
    CStringList m_targetPaths;
    int m_nFileCount = 0;
    int m_nPasses = 0;

private:
    // Makes the current task for the pass of the current file.
    HRESULT CreateFileTask(const CString& strSource, const CString& strTarget, int nPass);
    HRESULT CreateConversionTask(IImportFilter* pImport, const CString& strSource, const CString& strTarget);
    HRESULT CreateEffectsReadTask(IImportFilter* pImport, const CString& strSource);
    HRESULT CreateEffectsWriteTask(const CString& strTarget);
    // Prepares the storage and the effects of a run with effects.
    HRESULT PrepareEffects();
    // Takes the next file off the lists and starts its first pass; files
    // whose task cannot be made or started are noted as failed and skipped.
    // FALSE when no file is left.
    BOOL StartNextFile();
    // Starts the current pass of the current file; FALSE (the file noted as
    // failed) when its task cannot be made or started.
    BOOL StartPass();
    void NoteFailedFile();
    // A plug-in failed while the current file went through the effects: it
    // would fail on every file, so the run ends here, the current file and
    // those not started noted as failed.
    void AbandonRun();
    // Whether the current target was written by this run.
    bool TargetWritten() const;

    CString m_strCurrentSource;
    CString m_strCurrentTarget;
    int m_nCurrentPass = 0;
    CComPtr<ICoreTask> m_pCurrentTask;
    CComPtr<IProcessingStorage> m_pStorage;
    // The current target's last write before its file started; zero when
    // there was none.
    FILETIME m_previousTargetWrite = {};
    CStringList m_failedPaths;

    DECLARE_MESSAGE_MAP()
};

// Creates every missing folder of the path, below an existing drive. FALSE
// when the drive is missing or a folder cannot be created.
BOOL CreateFolderPath(const CString& strPath);
