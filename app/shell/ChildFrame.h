#pragma once
// The frame of a document window inside the main window. Its status bar
// shows what the view holds: a recording's selection, visible range, cursor
// and format, or, while the recording runs a task, the task's name,
// progress and remaining time. Wizard windows have no status bar.
#include "frames/MDIChildWnd.h"
#include "frames/StatusBar.h"

class CAudioDoc;
class CCmdUI;
class CWaveView;
class IAudioTask;

class CChildStatusBar : public CVaroStatusBar
{
public:
    DWORD m_dwTaskStart = 0;
    DWORD m_dwLastEstimate = 0;
};

class CChildFrame : public CVaroMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)

public:
    CChildFrame() = default;

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void ActivateFrame(int nCmdShow = -1) override;

    // The recording's task panes take the place of its position panes
    // while a task runs, and give it back when it has ended.
    void BeginTaskStatus();
    void EndTaskStatus();

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnKillFocus(CWnd* pNewWnd);
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnSize(UINT nType, int cx, int cy);

    void OnUpdateSelection(CCmdUI* pCmdUI);
    void OnUpdateView(CCmdUI* pCmdUI);
    void OnUpdateCursor(CCmdUI* pCmdUI);
    void OnUpdateProperties(CCmdUI* pCmdUI);
    void OnUpdateTrackSelection(CCmdUI* pCmdUI);
    void OnUpdateTaskName(CCmdUI* pCmdUI);
    void OnUpdateTaskProgress(CCmdUI* pCmdUI);
    void OnUpdateTimeRemaining(CCmdUI* pCmdUI);

    // Null for a wizard window, which has no status bar.
    CChildStatusBar* GetStatusBar() { return m_wndStatusBar.GetSafeHwnd() ? &m_wndStatusBar : nullptr; }

private:
    void SetPanes(const UINT* pIds, int nCount, int nStretching);
    CWaveView* GetWaveView() const;
    // The running task of the recording, or null: a second window of the
    // same recording may still show task panes after the first ended it.
    IAudioTask* GetRunningTask() const;
    CString FormatPosition(int64_t nPosition) const;

    CChildStatusBar m_wndStatusBar;
    bool m_bShownMaximized = false;

    DECLARE_MESSAGE_MAP()
};
