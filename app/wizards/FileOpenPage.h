#pragma once
// A small file browser inside the Cleaning Wizard: a folder combo box and a
// list of the folders and of the files that an import filter reads,
// starting in the user's music folder. Going on appends the chosen file to
// the wizard's recording as one track.
#include "classlib/core/Collections.h"
#include "classlib/ole/EventSinkMap.h"
#include "folders/FileListCtrl.h"
#include "folders/FolderCombo.h"
#include "wizard/WizardPage.h"

class CAudioDoc;

class CFileOpenPage : public CWizardPage
{
public:
    CFileOpenPage(CAudioDoc* pDocument, CWizardMgr* pController);

    int GetPageId() override;
    bool IsResizable() override { return true; }
    BOOL OnInitDialog() override;
    // Backspace goes up one folder; Enter and Escape never end the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBack() override;
    // Appends the selected file at the end of the recording as one region,
    // then the restoration page, whatever the insertion reported.
    void OnNext() override;

    void OnUp();
    void OnSize(UINT nType, int cx, int cy);

    CFileListCtrl& GetFileList() { return m_files; }
    CFolderCombo& GetFolderCombo() { return m_folders; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The list's one column, the names, spans the list's whole width.
    void FitNameColumn();

    CAudioDoc* m_pAudioDocument;
    CFolderCombo m_folders;
    CFileListCtrl m_files;
    CStringList m_extensions{10};

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
