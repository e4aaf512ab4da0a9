#include "FileOpenPage.h"

#include <shlobj.h>

#include "CleaningWizardResource.h"
#include "FilterLookup.h"
#include "PageButtons.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"
#include "document/AudioDoc.h"
#include "folders/NameSpaceItem.h"
#include "folders/ShellFolderHelpers.h"
#include "wizard/WizardMgr.h"

BEGIN_MESSAGE_MAP(CFileOpenPage, CWizardPage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CFileOpenPage, CWizardPage)
    ON_EVENT(CFileOpenPage, IDC_OPEN_UP, 1, OnUp, VTS_NONE)
END_EVENTSINK_MAP()

CFileOpenPage::CFileOpenPage(CAudioDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD_FILE_OPEN_PAGE, pDocument, pController), m_pAudioDocument(pDocument)
{
}

int CFileOpenPage::GetPageId()
{
    return IDD_FILE_OPEN_PAGE;
}

void CFileOpenPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPEN_FOLDERS, m_folders);
    DDX_Control(pDX, IDC_OPEN_FILES, m_files);
}

BOOL CFileOpenPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    AddAnchor(IDC_OPEN_FOLDERS, AnchorLeft | AnchorTop | AnchorRight);
    AddAnchor(IDC_OPEN_FILES, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    AddAnchor(IDC_OPEN_UP, AnchorTop | AnchorRight);
    SetUpPageButtons(*this, {{IDC_OPEN_UP, "Up", 0}});

    m_files.InsertColumn(0, "Name", LVCFMT_LEFT, 0);
    FitNameColumn();

    CollectImportExtensions(m_extensions);
    CNameSpaceItem music;
    if (FAILED(::SHGetSpecialFolderLocation(m_hWnd, CSIDL_MYMUSIC, music.Receive())))
        music.Free();
    m_files.m_extensions.RemoveAll();
    m_files.m_extensions.AddTail(&m_extensions);
    m_files.DisplayFolder(music.GetList());
    m_folders.SetFolder(m_files.GetCurrentFolder());

    m_bBackEnabled = TRUE;
    m_pController->UpdateButtons();
    return TRUE;
}

void CFileOpenPage::OnSize(UINT nType, int cx, int cy)
{
    CWizardPage::OnSize(nType, cx, cy);
    FitNameColumn();
}

void CFileOpenPage::FitNameColumn()
{
    // The page grows with the wizard after the column was made.
    if (m_files.GetSafeHwnd())
        m_files.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

BOOL CFileOpenPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    const bool bFromList = pHeader && pHeader->hwndFrom == m_files.GetSafeHwnd();
    const bool bFromCombo = pHeader && pHeader->hwndFrom == m_folders.GetSafeHwnd();
    if (bFromList && wParam == kFolderEventChosen) {
        OnNext();
    } else if (bFromList && wParam == kFolderEventClicked) {
        m_bNextEnabled = !m_files.GetCurrentPath().IsEmpty();
        m_pController->UpdateButtons();
    } else if (bFromList && wParam == kFolderEventFolderChanged) {
        m_folders.SetFolder(m_files.GetCurrentFolder());
    } else if (bFromCombo && wParam == kFolderEventChosen) {
        m_files.DisplayFolder(m_folders.GetCurrentFolder());
    }
    return CWizardPage::OnNotify(wParam, lParam, pResult);
}

BOOL CFileOpenPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_BACK) {
        OnUp();
        return TRUE;
    }
    return CWizardPage::PreTranslateMessage(pMsg);
}

void CFileOpenPage::OnUp()
{
    m_files.GoUp();
}

void CFileOpenPage::OnBack()
{
    m_pController->ShowPage(IDD_IMPORT_PAGE);
}

void CFileOpenPage::OnNext()
{
    m_pAudioDocument->InsertAudioFile(m_files.GetCurrentPath(), m_pAudioDocument->GetLength(), TRUE);
    m_pController->ShowPage(IDD_RESTORATION_PAGE);
}
