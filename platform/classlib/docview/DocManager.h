#pragma once
// The application's document templates and the file commands over them.
#include "classlib/core/String.h"

#include <vector>

class CDocTemplate;
class CDocument;

class CDocManager
{
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // The manager owns templates whose m_bAutoDelete is set.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetDocumentCount() const { return GetOpenDocumentCount(); }
    int GetOpenDocumentCount() const;

    // Opens the file with the template that suits it best; a file already
    // open activates its document's frame instead.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // Shows the open or save file dialog; FALSE when the user cancels.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual void OnFileNew();
    virtual void OnFileOpen();

private:
    std::vector<CDocTemplate*> m_templateList;
};

// POSITION over an index into a vector: index + 1, nullptr at the end.
inline POSITION AfxIndexToPosition(size_t nIndex)
{
    return reinterpret_cast<POSITION>(nIndex + 1);
}
inline size_t AfxPositionToIndex(POSITION pos)
{
    return reinterpret_cast<size_t>(pos) - 1;
}
