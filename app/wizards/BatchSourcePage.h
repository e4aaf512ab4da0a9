// The Batch Processing Wizard's first page, "Source Files": a tree of the
// files to process and of the folders they go into below the target. Files
// are added one by one or from a folder, folders are made by hand, entries
// removed, and a selected file can be played.
#pragma once

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/controls/TreeCtrl.h"
#include "classlib/gdi/ImageList.h"
#include "classlib/ole/EventSinkMap.h"
#include "wizard/WizardPage.h"

class CBatchTreeEntry;
class CBatchWizDoc;

class CBatchSourcePage : public CWizardPage
{
public:
    enum { IDD = 531 };

    CBatchSourcePage(CBatchWizDoc* pDocument, CWizardMgr* pController);
    ~CBatchSourcePage() override;

    int GetPageId() override { return IDD; }
    bool IsResizable() override { return true; }
    // Ends a preview and shows the target page.
    void OnNext() override;
    BOOL OnInitDialog() override;

    void AddFiles();
    void AddFolder();
    void CreateFolder();
    void RemoveItem();
    void Preview();
    void StopPreview();

    // Where new entries go: appended to a folder's list, or, with a file
    // selected, directly after that file in its folder's list.
    struct CInsertionPoint
    {
        CBatchTreeEntry* pList;
        POSITION after;   // null: appended
    };
    // The insertion point of the tree's selection.
    CInsertionPoint GetInsertionPoint();
    static void Insert(const CInsertionPoint& point, CBatchTreeEntry* pEntry);
    // The folder's files that match the pattern list go to the insertion
    // point; with sub-folders, each becomes a folder entry with its own files.
    static void AddFolderFiles(const CInsertionPoint& point, const CString& strFolder, const CString& strPatterns,
        BOOL bIncludeSubFolders);
    // Whether the path's extension is one of the list's ("*.wav;*.wave",
    // case ignored); "*.*" in the list matches every path.
    static BOOL MatchesPattern(const CString& strPatterns, const CString& strPath);
    // Shows the document's tree anew, keeping the selection.
    void RefreshTree();

    CTreeCtrl m_tree;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void InsertEntries(CBatchTreeEntry& list, HTREEITEM hParent, HTREEITEM hSelected);
    void ShowPreviewing(bool bPreviewing);

    CBatchWizDoc* m_pBatchDocument;
    CImageList m_images;
    CComPtr<ICoreTask> m_pPreviewTask;
    CComPtr<IAudioDevice> m_pPlaybackDevice;

    DECLARE_EVENTSINK_MAP()
};
