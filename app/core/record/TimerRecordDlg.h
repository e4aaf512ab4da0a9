// "Timer Record": arms the recording page to start at once, on an input
// signal or at a date and time, and to stop after a run of silence or a
// recorded length. It only fills the page's RecordState; the worker checks
// the conditions block by block.
#pragma once

#include "classlib/dialogs/Dialog.h"
#include "record/RecordState.h"

class CTimerRecordDlg : public CDialog
{
public:
    enum { IDD = 280 };

    // Reads the last choice from the profile; the date and time are now.
    CTimerRecordDlg(RecordState& state, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Stores the choice and hands it to the state; a start time already
    // passed keeps the dialog open.
    void OnOK() override;

    int m_nStartMode;
    int m_nStopMode;
    SYSTEMTIME m_date;
    SYSTEMTIME m_time;
    int m_nSilenceSeconds;
    int m_nRecMinutes;
    int m_nRecSeconds;
    int m_nThreshold;

    // The start date's day and the start time's time of day as one OLE
    // date; false when they make no valid time.
    static bool ComposeStartTime(const SYSTEMTIME& date, const SYSTEMTIME& time, double& fStart);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    RecordState& m_state;
};
