#include "record/TimerRecordDlg.h"

#include <cmath>

#include <oleauto.h>

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/controls/SpinButtonCtrl.h"
#include "classlib/dialogs/DataExchange.h"
#include "dialogs/AppMessageBox.h"

namespace {

const char kTimerSection[] = "TimerRec";

// The spin boxes: control, lowest and highest value.
struct SpinRange
{
    int nID;
    short nLower;
    short nUpper;
};
const SpinRange kSpinRanges[] = {
    {IDC_TIMER_SILENCE_SPIN, 0, 120},
    {IDC_TIMER_MINUTES_SPIN, 0, 600},
    {IDC_TIMER_SECONDS_SPIN, 0, 59},
    {IDC_TIMER_THRESHOLD_SPIN, -100, 0},
};

} // namespace

CTimerRecordDlg::CTimerRecordDlg(RecordState& state, CWnd* pParent) : CDialog(IDD, pParent), m_state(state)
{
    CWinApp* pApp = AfxGetApp();
    m_nStartMode = int(pApp->GetProfileInt(kTimerSection, "StartMode", 1));
    m_nStopMode = int(pApp->GetProfileInt(kTimerSection, "StopMode", 1));
    m_nSilenceSeconds = int(pApp->GetProfileInt(kTimerSection, "SilenceSeconds", 10));
    m_nRecMinutes = int(pApp->GetProfileInt(kTimerSection, "RecMinutes", 90));
    m_nRecSeconds = int(pApp->GetProfileInt(kTimerSection, "RecSeconds", 0));
    m_nThreshold = int(pApp->GetProfileInt(kTimerSection, "SilenceThreshold", -30));
    GetLocalTime(&m_date);
    m_time = m_date;
}

void CTimerRecordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_TIMER_START_NOW, m_nStartMode);
    DDX_DateTimeCtrl(pDX, IDC_TIMER_DATE, m_date);
    DDX_DateTimeCtrl(pDX, IDC_TIMER_TIME, m_time);
    DDX_Radio(pDX, IDC_TIMER_STOP_NEVER, m_nStopMode);
    DDX_Text(pDX, IDC_TIMER_SILENCE_SECONDS, m_nSilenceSeconds);
    DDX_Text(pDX, IDC_TIMER_MINUTES, m_nRecMinutes);
    DDX_Text(pDX, IDC_TIMER_SECONDS, m_nRecSeconds);
    DDX_Text(pDX, IDC_TIMER_THRESHOLD, m_nThreshold);
    DDV_MinMaxInt(pDX, m_nThreshold, -100, 0);
}

BOOL CTimerRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const SpinRange& range : kSpinRanges) {
        if (CWnd* pSpin = GetDlgItem(range.nID))
            pSpin->SendMessage(UDM_SETRANGE, 0, MAKELPARAM(range.nUpper, range.nLower));
    }
    return TRUE;
}

bool CTimerRecordDlg::ComposeStartTime(const SYSTEMTIME& date, const SYSTEMTIME& time, double& fStart)
{
    SYSTEMTIME start = {};
    start.wYear = date.wYear;
    start.wMonth = date.wMonth;
    start.wDay = date.wDay;
    start.wHour = time.wHour;
    start.wMinute = time.wMinute;
    start.wSecond = time.wSecond;
    fStart = 0.0;
    return start.wYear != 0 && SystemTimeToVariantTime(&start, &fStart) != FALSE;
}

void CTimerRecordDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(kTimerSection, "StartMode", m_nStartMode);
    pApp->WriteProfileInt(kTimerSection, "StopMode", m_nStopMode);
    pApp->WriteProfileInt(kTimerSection, "SilenceSeconds", m_nSilenceSeconds);
    pApp->WriteProfileInt(kTimerSection, "RecMinutes", m_nRecMinutes);
    pApp->WriteProfileInt(kTimerSection, "RecSeconds", m_nRecSeconds);
    pApp->WriteProfileInt(kTimerSection, "SilenceThreshold", m_nThreshold);
    double fStart = 0.0;
    const bool bValid = ComposeStartTime(m_date, m_time, fStart);
    // Compared in whole seconds: the current second is still in time.
    if (m_nStartMode == RecordState::StartAtTime && bValid && fStart < LocalTimeInWholeSeconds() - 0.5 / 86400.0) {
        AppMessageBox(IDS_START_TIME_PASSED);
        return;
    }
    // The recording worker runs meanwhile and starts as soon as it sees the
    // start mode: everything it then reads is in place first, and the
    // length counts from what was recorded until now.
    const int64_t nRate = m_state.sampleRate;
    m_state.takeStart = m_state.recorded.load();
    m_state.stopMode = m_nStopMode;
    m_state.silenceLimit = nRate * m_nSilenceSeconds;
    m_state.threshold = float(std::pow(10.0, m_nThreshold * 0.05));
    m_state.lengthLimit = (int64_t(m_nRecMinutes) * 60 + m_nRecSeconds) * nRate;
    m_state.startTime = fStart;
    m_state.startTimeValid = bValid;
    m_state.startMode = m_nStartMode;
    EndDialog(IDOK);
}
