// The "Please Wait" dialog that starts a task and polls it every 100 ms
// until it ends. DoModal gives IDOK when the task ran to its end and IDCANCEL
// when the user cancelled it; either way the task's worker has ended by the
// time DoModal returns, so the caller may destroy the task at once.
#pragma once

#include "dialogs/BaseDialog.h"
#include "tasks/AudioTask.h"

class CProgressDlg : public CBaseDialog
{
public:
    // Does not own the task.
    explicit CProgressDlg(IAudioTask* pTask, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent);

protected:
    void OnCancel() override;

private:
    static const UINT_PTR kPollTimer = 100;

    IAudioTask* m_pTask;
    bool m_bCancelled = false;

    DECLARE_MESSAGE_MAP()
};
