#include "classlib/docview/DocManager.h"

#include "classlib/app/WinApp.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/Document.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/View.h"

#include <commdlg.h>

CDocManager::~CDocManager()
{
    for (CDocTemplate* pTemplate : m_templateList) {
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!pTemplate)
        AfxThrowInvalidArgException();
    pTemplate->LoadTemplate();
    m_templateList.push_back(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.empty() ? nullptr : AfxIndexToPosition(0);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    const size_t nIndex = AfxPositionToIndex(pos);
    pos = nIndex + 1 < m_templateList.size() ? AfxIndexToPosition(nIndex + 1) : nullptr;
    return m_templateList.at(nIndex);
}

int CDocManager::GetOpenDocumentCount() const
{
    int nCount = 0;
    for (CDocTemplate* pTemplate : m_templateList) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos) {
            pTemplate->GetNextDoc(pos);
            ++nCount;
        }
    }
    return nCount;
}

CDocument* CDocManager::OpenDocumentFile(LPCSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    char full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameA(lpszFileName, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        AfxMessageBox(AFX_IDP_INVALID_FILENAME);
        return nullptr;
    }

    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* pTemplate : m_templateList) {
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(full, pMatch);
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
            pOpenDocument = pMatch;
        }
        if (match == CDocTemplate::yesAlreadyOpen)
            break;
    }

    if (pOpenDocument) {
        // Already open: bring its frame forward.
        if (POSITION pos = pOpenDocument->GetFirstViewPosition()) {
            CView* pView = pOpenDocument->GetNextView(pos);
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    if (!pBestTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(full);
}

BOOL CDocManager::SaveAllModified()
{
    for (CDocTemplate* pTemplate : m_templateList) {
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    // The filter: the template's own type, then all files.
    CString filter;
    CString defaultExtension;
    for (CDocTemplate* pCandidate : m_templateList) {
        if (pTemplate && pCandidate != pTemplate)
            continue;
        CString name;
        CString extension;
        if (pCandidate->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            pCandidate->GetDocString(extension, CDocTemplate::filterExt) && !extension.IsEmpty()) {
            filter += name + '\n' + "*" + extension + '\n';
            if (defaultExtension.IsEmpty())
                defaultExtension = extension.Mid(1);
        }
    }
    CString allFilter;
    allFilter.LoadString(AFX_IDS_ALLFILTER);
    filter += allFilter + '\n' + "*.*" + '\n';
    filter.Replace('\n', '\0');

    CString title;
    title.LoadString(nIDSTitle);
    char buffer[MAX_PATH] = {};
    lstrcpynA(buffer, fileName, MAX_PATH);

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    CWnd* pOwner = CWnd::GetSafeOwner();
    ofn.hwndOwner = CWnd::SafeHwndOf(pOwner);
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title.IsEmpty() ? nullptr : title.GetString();
    ofn.lpstrDefExt = defaultExtension.IsEmpty() ? nullptr : defaultExtension.GetString();
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    const BOOL bResult = bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    if (bResult)
        fileName = buffer;
    return bResult;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.empty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    AfxGetApp()->OpenDocumentFile(fileName);
}
