#include "BatchWizDoc.h"

#include "BatchSourcePage.h"
#include "BatchTargetPage.h"
#include "BatchWizardResource.h"
#include "CoreResource.h"
#include "FilterLookup.h"
#include "SafeFileName.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "wizard/WizardMgr.h"

IMPLEMENT_DYNCREATE(CBatchWizDoc, CWizardDoc)

BEGIN_MESSAGE_MAP(CBatchWizDoc, CWizardDoc)
END_MESSAGE_MAP()

namespace {

bool PathExists(const CString& strPath)
{
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

// The last write of the file, zero when there is none.
FILETIME LastWriteOf(const CString& strPath)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data))
        return FILETIME{};
    return data.ftLastWriteTime;
}

// The file's name with its extension (everything after the last dot)
// replaced, or the extension appended to a name without one.
CString TargetName(const CString& strName, const CString& strExtension)
{
    const int nDot = strName.ReverseFind('.');
    return (nDot < 0 ? strName : strName.Left(nDot)) + "." + strExtension;
}

bool Running(ICoreTask* pTask)
{
    VARIANT_BOOL running = VARIANT_FALSE;
    return SUCCEEDED(pTask->IsRunning(&running)) && running != VARIANT_FALSE;
}

} // namespace

CBatchWizDoc::CBatchWizDoc()
{
    CreateEngineObject(CLSID_AudioStorage, IID_IProcessingStorage, &m_pStorage.p);
}

CBatchWizDoc::~CBatchWizDoc() = default;

void CBatchWizDoc::SetTitle(LPCSTR)
{
    CString title;
    title.LoadString(IDS_BATCH_WIZARD_TITLE);
    CWizardDoc::SetTitle(title);
}

BOOL CBatchWizDoc::SaveModified()
{
    return m_bFinished || AfxMessageBox(IDS_CLOSE_WIZARD, MB_YESNO) == IDYES;
}

CString CBatchWizDoc::GetHelpTopic()
{
    return "Batch_Processing_Wizard";
}

BOOL CBatchWizDoc::CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController)
{
    pages.AddTail(new CBatchSourcePage(this, pController));
    pages.AddTail(new CBatchTargetPage(this, pController));
    CString step;
    step.LoadString(IDS_STEP_BATCH_SOURCE);
    pController->AddPage(CBatchSourcePage::IDD, step);
    step.LoadString(IDS_STEP_BATCH_TARGET);
    pController->AddPage(CBatchTargetPage::IDD, step);
    return TRUE;
}

BOOL CBatchWizDoc::StartBatch()
{
    m_sourcePaths.RemoveAll();
    m_targetPaths.RemoveAll();
    m_failedPaths.RemoveAll();
    m_pCurrentTask.Release();

    CString folder = m_strTargetFolder;
    folder.TrimRight('\\');
    if (!PathExists(folder)) {
        CString question;
        question.Format(IDS_CREATE_TARGET_FOLDER, static_cast<LPCSTR>(m_strTargetFolder));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        if (!CreateFolderPath(folder)) {
            AfxMessageBox(IDS_CANNOT_CREATE_FOLDER, MB_OK);
            return FALSE;
        }
    }
    if (!CollectFiles(m_root, folder))
        return FALSE;
    m_nFileCount = static_cast<int>(m_sourcePaths.GetCount());
    if (m_nFileCount == 0)
        return FALSE;

    m_nPasses = m_chain.IsEmpty() ? 1 : 2;
    if (m_nPasses == 2 && FAILED(PrepareEffects())) {
        m_chain.ReportFailedPlugIn(m_nSampleRate, m_nChannels);
        return FALSE;
    }
    return StartNextFile();
}

// Each run gets a storage of its own: what a cancelled run left in the last
// one (its effects, a half-read file) never reaches this run's files.
HRESULT CBatchWizDoc::PrepareEffects()
{
    m_pStorage.Release();
    HRESULT result = CreateEngineObject(CLSID_AudioStorage, IID_IProcessingStorage, &m_pStorage.p);
    if (SUCCEEDED(result))
        result = m_pStorage->SetSampleFormat(m_nResolution, m_nDithering);
    if (SUCCEEDED(result))
        result = m_pStorage->SetFormat(m_nSampleRate, m_nChannels);
    for (POSITION pos = m_chain.GetHeadPosition(); pos && SUCCEEDED(result);) {
        CTransformInfo* pInfo = m_chain.GetNext(pos);
        if (!pInfo->m_nEnabled || !pInfo->m_pTransform)
            continue;
        result = pInfo->m_pTransform->Init(m_nSampleRate, m_nChannels);
        if (SUCCEEDED(result))
            result = m_pStorage->AddTransform(pInfo->m_pTransform);
    }
    return result;
}

BOOL CBatchWizDoc::CollectFiles(CBatchTreeEntry& entry, const CString& strFolder)
{
    for (POSITION pos = entry.GetHeadPosition(); pos;) {
        CBatchTreeEntry* pChild = entry.GetNext(pos);
        if (pChild->m_bFolder) {
            // Folder names are the user's: they never lead out of the target.
            const CString path = strFolder + "\\" + MakeSafeFileName(pChild->m_strName);
            ::CreateDirectoryA(path, nullptr);
            if (!CollectFiles(*pChild, path))
                return FALSE;
            continue;
        }
        const CString target = strFolder + "\\" + TargetName(pChild->m_strName, m_strTargetExtension);
        if (target.CompareNoCase(pChild->m_strPath) == 0) {
            AfxMessageBox(IDS_TARGET_IS_SOURCE, MB_ICONHAND);
            return FALSE;
        }
        if (PathExists(target)) {
            CString question;
            question.Format(IDS_TARGET_EXISTS, static_cast<LPCSTR>(target));
            if (AfxMessageBox(question, MB_YESNO | MB_ICONHAND) != IDYES) {
                m_sourcePaths.RemoveAll();
                m_targetPaths.RemoveAll();
                return FALSE;
            }
        }
        m_targetPaths.AddTail(target);
        m_sourcePaths.AddTail(pChild->m_strPath);
    }
    return TRUE;
}

BOOL CBatchWizDoc::StartNextFile()
{
    while (!m_sourcePaths.IsEmpty()) {
        m_strCurrentSource = m_sourcePaths.RemoveHead();
        m_strCurrentTarget = m_targetPaths.RemoveHead();
        m_previousTargetWrite = LastWriteOf(m_strCurrentTarget);
        m_nCurrentPass = 0;
        if (StartPass())
            return TRUE;
    }
    return FALSE;
}

BOOL CBatchWizDoc::StartPass()
{
    m_pCurrentTask.Release();
    HRESULT result = CreateFileTask(m_strCurrentSource, m_strCurrentTarget, m_nCurrentPass);
    if (SUCCEEDED(result))
        result = m_pCurrentTask->Start();
    if (SUCCEEDED(result))
        return TRUE;
    m_pCurrentTask.Release();
    NoteFailedFile();
    return FALSE;
}

void CBatchWizDoc::NoteFailedFile()
{
    m_failedPaths.AddTail(m_strCurrentSource);
}

void CBatchWizDoc::AbandonRun()
{
    NoteFailedFile();
    m_failedPaths.AddTail(&m_sourcePaths);
    m_sourcePaths.RemoveAll();
    m_targetPaths.RemoveAll();
    m_bFinished = TRUE;
}

bool CBatchWizDoc::TargetWritten() const
{
    const FILETIME now = LastWriteOf(m_strCurrentTarget);
    const bool exists = now.dwLowDateTime || now.dwHighDateTime;
    return exists && ::CompareFileTime(&now, &m_previousTargetWrite) != 0;
}

HRESULT CBatchWizDoc::CreateFileTask(const CString& strSource, const CString& strTarget, int nPass)
{
    CComPtr<IImportFilter> pImport;
    pImport.Attach(FindImportFilter(strSource));
    if (!pImport)
        return E_FAIL;
    if (m_nPasses == 1)
        return CreateConversionTask(pImport, strSource, strTarget);
    return nPass == 0 ? CreateEffectsReadTask(pImport, strSource) : CreateEffectsWriteTask(strTarget);
}

HRESULT CBatchWizDoc::CreateConversionTask(IImportFilter* pImport, const CString& strSource, const CString& strTarget)
{
    if (!m_pExportFilter)
        return E_FAIL;
    CComPtr<IConverterStream> pConverter;
    HRESULT result = CreateEngineObject(CLSID_ConverterStream, IID_IConverterStream, &pConverter.p);
    if (FAILED(result))
        return result;
    CComQIPtr<IAudioReader> pReader(pConverter);
    CComQIPtr<IAudioWriter> pWriter(pConverter);
    CComQIPtr<ICoreTask> pTask(pConverter);
    if (!pReader || !pWriter || !pTask)
        return E_NOINTERFACE;
    result = pImport->Open(CComBSTR(strSource), pWriter);
    if (FAILED(result))
        return result;

    LONG nRate = m_nSampleRate;
    SHORT nChannels = m_nChannels;
    LONG nSampleFormat = m_nResolution;
    CComQIPtr<IImportFileInfo> pInfo(pImport);
    if (m_bKeepSourceFormat && pInfo) {
        pInfo->GetSampleFormat(&nSampleFormat);
        pInfo->GetFormat(&nRate, &nChannels);
    }
    result = pConverter->SetSampleFormat(m_nDithering, static_cast<SHORT>(nSampleFormat));
    if (SUCCEEDED(result))
        result = pConverter->Init(pImport, m_pExportFilter, nRate, nChannels);
    if (SUCCEEDED(result))
        result = SetExportSampleFormat(m_pExportFilter, nSampleFormat);
    if (SUCCEEDED(result))
        result = m_pExportFilter->Open(CComBSTR(strTarget), pReader);
    if (SUCCEEDED(result))
        m_pCurrentTask = pTask;
    return result;
}

HRESULT CBatchWizDoc::CreateEffectsReadTask(IImportFilter* pImport, const CString& strSource)
{
    CComQIPtr<IAudioWriter> pWriter(m_pStorage);
    CComQIPtr<ICoreTask> pTask(pImport);
    if (!pWriter || !pTask)
        return E_FAIL;
    HRESULT result = pImport->Open(CComBSTR(strSource), pWriter);
    LONGLONG nLength = 0;
    if (SUCCEEDED(result))
        result = pImport->GetLength(&nLength);
    if (FAILED(result))
        return result;
    for (POSITION pos = m_chain.GetHeadPosition(); pos;) {
        CTransformInfo* pInfo = m_chain.GetNext(pos);
        if (!pInfo->m_nEnabled || !pInfo->m_pTransform)
            continue;
        // Nothing of the last file (or of a stopped run) stays in the effect.
        pInfo->m_pTransform->Reset();
        pInfo->m_pTransform->SetRange(0, nLength);
    }
    m_pCurrentTask = pTask;
    return S_OK;
}

HRESULT CBatchWizDoc::CreateEffectsWriteTask(const CString& strTarget)
{
    if (!m_pExportFilter || !m_pStorage)
        return E_FAIL;
    CComPtr<IUnknown> pData;
    HRESULT result = m_pStorage->GetData(&pData.p);
    if (FAILED(result))
        return result;
    CComQIPtr<ICoreTask> pTask(m_pExportFilter);
    if (!pData || !pTask)
        return E_FAIL;
    result = SetExportSampleFormat(m_pExportFilter, m_nResolution);
    if (SUCCEEDED(result))
        result = m_pExportFilter->Open(CComBSTR(strTarget), pData);
    if (SUCCEEDED(result))
        m_pCurrentTask = pTask;
    return result;
}

BOOL CBatchWizDoc::GetProgress(float& fTotal, float& fFile)
{
    if (!m_pCurrentTask) {
        m_bFinished = TRUE;
        return FALSE;
    }
    if (!Running(m_pCurrentTask)) {
        m_pCurrentTask.Release();
        ++m_nCurrentPass;
        // A plug-in that crashed or hung ended the effects' pass early: what
        // it left is not written as the file.
        if (m_nCurrentPass == 1 && m_nPasses == 2 && m_chain.ReportFailedPlugIn(m_nSampleRate, m_nChannels)) {
            AbandonRun();
            return FALSE;
        }
        bool bStarted = false;
        if (m_nCurrentPass < m_nPasses) {
            bStarted = StartPass();
        } else if (!TargetWritten()) {
            NoteFailedFile();
        }
        if (!bStarted && !StartNextFile()) {
            m_bFinished = TRUE;
            return FALSE;
        }
    }
    float fPass = 0.0f;
    m_pCurrentTask->GetProgress(&fPass);
    fFile = (static_cast<float>(m_nCurrentPass) + fPass) / static_cast<float>(m_nPasses);
    const float fLeft = static_cast<float>(m_sourcePaths.GetCount() + 1) - fFile;
    fTotal = 1.0f - fLeft / static_cast<float>(m_nFileCount);
    return TRUE;
}

void CBatchWizDoc::AbortRun()
{
    if (m_pCurrentTask)
        m_pCurrentTask->Abort();
}

BOOL CreateFolderPath(const CString& strPath)
{
    CString path;
    int nStart = 0;
    bool bFirst = true;
    for (CString piece = strPath.Tokenize("\\", nStart); nStart >= 0; piece = strPath.Tokenize("\\", nStart)) {
        if (bFirst) {
            // The drive, which is not made here.
            path = piece;
            if (!PathExists(path + "\\"))
                return FALSE;
            bFirst = false;
            continue;
        }
        path += "\\" + piece;
        if (!PathExists(path) && !::CreateDirectoryA(path, nullptr))
            return FALSE;
    }
    return !bFirst;
}
