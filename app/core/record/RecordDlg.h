// The "Recording Console": the recording page in a modal dialog of its own,
// for recording into an ordinary recording window. "Keep" (IDOK) keeps the
// take in the document's temporary storage for the caller; "Discard"
// (IDCANCEL) leaves it there for the next take to replace.
#pragma once

#include "dialogs/AXControl.h"
#include "dialogs/BaseDialog.h"
#include "record/RecordPage.h"
#include "wizard/WizardMgr.h"

class CAudioDoc;

class CRecordDlg : public CBaseDialog, public CWizardMgr
{
public:
    enum { IDD = 400 };

    explicit CRecordDlg(CAudioDoc* pDocument, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // R and S record and pause wherever the focus is in the console.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The page's controller: only the buttons and closing mean anything here.
    void AddPage(int, const CString&) override {}
    BOOL ShowPage(int) override { return FALSE; }
    // "Keep" follows the page's Next flag.
    void UpdateButtons() override;
    void Close() override;

    CRecordPage m_page;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CAXControl m_caption;
};
