// The modal "Processing Files" dialog in which a batch run takes place: it
// starts the run, drives it on a timer with two progress bars (the run and
// the current file) and ends by itself when the run has ended. DoModal
// answers IDOK when every file was processed; IDCANCEL when the run did not
// start, was cancelled, or skipped files (which it lists first).
#pragma once

#include "classlib/controls/ProgressCtrl.h"
#include "classlib/dialogs/Dialog.h"

class CBatchWizDoc;

class CBatchProcessDlg : public CDialog
{
public:
    enum { IDD = 353 };

    // Does not own the document.
    explicit CBatchProcessDlg(CBatchWizDoc* pDocument, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent);

private:
    static const UINT_PTR kPollTimer = 100;

    // The run has ended: the skipped files are reported, and the dialog
    // ends with IDOK only when there were none.
    void EndRun();
    // Names the files of the run that could not be processed in a message
    // box; false when there were none.
    bool ReportFailedFiles();

    CProgressCtrl m_totalProgress;
    CProgressCtrl m_fileProgress;
    CBatchWizDoc* m_pDocument;

    DECLARE_MESSAGE_MAP()
};
