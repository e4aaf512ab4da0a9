#include "BatchSourcePage.h"

#include "BatchTreeEntry.h"
#include "BatchWizDoc.h"
#include "BatchWizardResource.h"
#include "CreateFolderDlg.h"
#include "FilePreview.h"
#include "PageButtons.h"
#include "ImportFolderDlg.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/files/FileFind.h"
#include "classlib/gdi/Bitmap.h"
#include "document/AudioDoc.h"
#include "document/PlaybackDeviceSource.h"
#include "wizard/WizardMgr.h"

namespace {

enum TreeImage { kFolderImage, kOpenFolderImage, kFileImage, kSelectedFileImage };
const COLORREF kTransparent = RGB(255, 0, 255);

const PageButton kButtons[] = {
    {IDC_BATCH_ADD_FILES, "Add files", IDB_BATCH_ADD},
    {IDC_BATCH_ADD_FOLDER, "Add folder", IDB_BATCH_ADD_FOLDER},
    {IDC_BATCH_CREATE_FOLDER, "Create folder", IDB_BATCH_CREATE_FOLDER},
    {IDC_BATCH_REMOVE_ITEM, "Remove item", IDB_BATCH_REMOVE},
    {IDC_BATCH_PREVIEW, "Preview", IDB_BATCH_PREVIEW},
    {IDC_BATCH_STOP, "Stop", IDB_BATCH_STOP},
};

} // namespace

BEGIN_EVENTSINK_MAP(CBatchSourcePage, CWizardPage)
    ON_EVENT(CBatchSourcePage, IDC_BATCH_ADD_FILES, 1, AddFiles, VTS_NONE)
    ON_EVENT(CBatchSourcePage, IDC_BATCH_ADD_FOLDER, 1, AddFolder, VTS_NONE)
    ON_EVENT(CBatchSourcePage, IDC_BATCH_CREATE_FOLDER, 1, CreateFolder, VTS_NONE)
    ON_EVENT(CBatchSourcePage, IDC_BATCH_REMOVE_ITEM, 1, RemoveItem, VTS_NONE)
    ON_EVENT(CBatchSourcePage, IDC_BATCH_PREVIEW, 1, Preview, VTS_NONE)
    ON_EVENT(CBatchSourcePage, IDC_BATCH_STOP, 1, StopPreview, VTS_NONE)
END_EVENTSINK_MAP()

CBatchSourcePage::CBatchSourcePage(CBatchWizDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD, pDocument, pController), m_pBatchDocument(pDocument),
      m_pPlaybackDevice(GetAppPlaybackDevice())
{
}

CBatchSourcePage::~CBatchSourcePage()
{
    if (m_pPreviewTask)
        m_pPreviewTask->Abort();
}

void CBatchSourcePage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BATCH_SOURCE_TREE, m_tree);
}

BOOL CBatchSourcePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPageButtons(*this, kButtons);
    ShowPreviewing(false);
    AddAnchor(IDC_BATCH_SOURCE_TREE, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    AddAnchor(IDC_BATCH_PREVIEW, AnchorLeft | AnchorBottom);
    AddAnchor(IDC_BATCH_STOP, AnchorLeft | AnchorBottom);
    if (m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0)) {
        CBitmap bitmap;
        if (bitmap.LoadBitmap(IDB_BATCH_TREE))
            m_images.Add(&bitmap, kTransparent);
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    }
    // Previous never, Next once the tree holds an entry.
    m_bBackEnabled = FALSE;
    m_bNextEnabled = FALSE;
    m_pController->UpdateButtons();
    return TRUE;
}

void CBatchSourcePage::OnNext()
{
    if (m_pPreviewTask) {
        m_pPreviewTask->Abort();
        m_pPreviewTask.Release();
    }
    m_pController->ShowPage(IDD_BATCH_TARGET_PAGE);
}

CBatchSourcePage::CInsertionPoint CBatchSourcePage::GetInsertionPoint()
{
    CBatchTreeEntry* pParent = nullptr;
    POSITION position = nullptr;
    CBatchTreeEntry& root = m_pBatchDocument->m_root;
    CBatchTreeEntry* pEntry = root.FindItem(m_tree.GetSelectedItem(), &pParent, &position);
    if (!pEntry || pEntry == &root)
        return {&root, nullptr};
    if (pEntry->m_bFolder)
        return {pEntry, nullptr};
    return {pParent, position};
}

void CBatchSourcePage::Insert(const CInsertionPoint& point, CBatchTreeEntry* pEntry)
{
    if (point.after)
        point.pList->InsertAfter(point.after, pEntry);
    else
        point.pList->AddTail(pEntry);
}

void CBatchSourcePage::AddFiles()
{
    CString title;
    title.LoadString(IDS_IMPORT_FILES);
    CStringList paths;
    if (!CAudioDoc::PromptForOpenFiles(title, paths))
        return;
    const CInsertionPoint point = GetInsertionPoint();
    for (POSITION pos = paths.GetHeadPosition(); pos;)
        Insert(point, CBatchTreeEntry::NewFile(paths.GetNext(pos)));
    RefreshTree();
}

void CBatchSourcePage::AddFolder()
{
    CImportFolderDlg dialog(UserMusicFolder(false), this);
    if (dialog.DoModal() != IDOK)
        return;
    AddFolderFiles(GetInsertionPoint(), dialog.GetFolder(), dialog.m_strPattern, dialog.m_bIncludeSubFolders);
    RefreshTree();
}

void CBatchSourcePage::AddFolderFiles(const CInsertionPoint& point, const CString& strFolder,
    const CString& strPatterns, BOOL bIncludeSubFolders)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(strFolder + "\\*.*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        if (!finder.IsDirectory()) {
            if (MatchesPattern(strPatterns, finder.GetFilePath()))
                Insert(point, CBatchTreeEntry::NewFile(finder.GetFilePath()));
        } else if (bIncludeSubFolders) {
            CBatchTreeEntry* pFolder = CBatchTreeEntry::NewFolder(finder.GetFileTitle());
            point.pList->AddTail(pFolder);
            AddFolderFiles({pFolder, nullptr}, finder.GetFilePath(), strPatterns, bIncludeSubFolders);
        }
    }
}

BOOL CBatchSourcePage::MatchesPattern(const CString& strPatterns, const CString& strPath)
{
    if (strPatterns.Find("*.*") >= 0)
        return TRUE;
    const int nDot = strPath.ReverseFind('.');
    if (nDot < 0)
        return FALSE;
    const CString extension = strPath.Mid(nDot + 1);
    int nStart = 0;
    for (CString piece = strPatterns.Tokenize(";", nStart); nStart >= 0; piece = strPatterns.Tokenize(";", nStart))
        if (piece.Mid(2).CompareNoCase(extension) == 0)
            return TRUE;
    return FALSE;
}

void CBatchSourcePage::CreateFolder()
{
    CCreateFolderDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    Insert(GetInsertionPoint(), CBatchTreeEntry::NewFolder(dialog.m_strName));
    RefreshTree();
}

void CBatchSourcePage::RemoveItem()
{
    CBatchTreeEntry* pParent = nullptr;
    POSITION position = nullptr;
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    CBatchTreeEntry* pEntry = m_pBatchDocument->m_root.FindItem(hSelected, &pParent, &position);
    if (!pEntry || !pParent)
        return;
    pParent->RemoveAt(position);
    delete pEntry;
    const HTREEITEM hNext = m_tree.GetNextSiblingItem(hSelected);
    m_tree.SelectItem(hNext);
    RefreshTree();
}

void CBatchSourcePage::RefreshTree()
{
    const HTREEITEM hSelected = m_tree.GetSelectedItem();
    m_tree.DeleteAllItems();
    InsertEntries(m_pBatchDocument->m_root, TVI_ROOT, hSelected);
    m_bNextEnabled = !m_pBatchDocument->m_root.IsEmpty();
    m_pController->UpdateButtons();
}

// Folders first, each followed by its own entries, then the files.
void CBatchSourcePage::InsertEntries(CBatchTreeEntry& list, HTREEITEM hParent, HTREEITEM hSelected)
{
    for (const BYTE bFolders : {TRUE, FALSE}) {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            CBatchTreeEntry* pEntry = list.GetNext(pos);
            if (pEntry->m_bFolder != bFolders)
                continue;
            const HTREEITEM hOld = pEntry->m_hItem;
            pEntry->m_hItem = bFolders ? m_tree.InsertItem(pEntry->m_strName, kFolderImage, kOpenFolderImage, hParent)
                                       : m_tree.InsertItem(pEntry->m_strName, kFileImage, kSelectedFileImage, hParent);
            if (bFolders) {
                InsertEntries(*pEntry, pEntry->m_hItem, hSelected);
                m_tree.Expand(pEntry->m_hItem, TVE_EXPAND);
            }
            if (hSelected && hOld == hSelected)
                m_tree.SelectItem(pEntry->m_hItem);
        }
    }
}

void CBatchSourcePage::Preview()
{
    if (m_pPreviewTask) {
        m_pPreviewTask->Abort();
        m_pPreviewTask.Release();
    }
    CBatchTreeEntry* pEntry = m_pBatchDocument->m_root.FindItem(m_tree.GetSelectedItem());
    if (!pEntry || pEntry->m_bFolder)
        return;
    m_pPreviewTask = StartFilePreview(m_pPlaybackDevice, pEntry->m_strPath);
    if (m_pPreviewTask)
        ShowPreviewing(true);
}

void CBatchSourcePage::StopPreview()
{
    if (m_pPreviewTask) {
        m_pPreviewTask->Abort();
        m_pPreviewTask.Release();
    }
    ShowPreviewing(false);
}

void CBatchSourcePage::ShowPreviewing(bool bPreviewing)
{
    EnablePictureButton(IDC_BATCH_PREVIEW, !bPreviewing);
    EnablePictureButton(IDC_BATCH_STOP, bPreviewing);
}
