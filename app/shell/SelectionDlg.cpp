#include "SelectionDlg.h"

#include "RecordingWindowResource.h"
#include "classlib/app/WinApp.h"

namespace {

void InitClockText(CTimeString& text, long nSampleRate)
{
    text.m_nMode = CTimeString::Clock;
    text.m_nSampleRate = nSampleRate;
    text.m_nBeatsPerBar = 1;
    text.m_nFramesPerBeat = 1;
}

} // namespace

CSelectionDlg::CSelectionDlg(long nSampleRate, CWnd* pParent) : CBaseDialog(IDD_SELECTION, pParent)
{
    InitClockText(m_startText, nSampleRate);
    InitClockText(m_endText, nSampleRate);
}

BOOL CSelectionDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_startText.Format(m_range.m_nStart);
    m_endText.Format(m_range.m_nEnd);
    SetDlgItemText(IDC_SELECTION_BEGIN, m_startText);
    SetDlgItemText(IDC_SELECTION_END, m_endText);
    return TRUE;
}

void CSelectionDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_SELECTION_BEGIN, text);
    static_cast<CString&>(m_startText) = text;
    GetDlgItemText(IDC_SELECTION_END, text);
    static_cast<CString&>(m_endText) = text;
    const CSection typed(m_startText.Parse(), m_endText.Parse());
    if (typed.m_nStart < 0 || typed.m_nEnd < typed.m_nStart || typed.m_nEnd > m_nLength) {
        CTimeString end = m_endText;
        end.Format(m_nLength);
        CString text;
        text.Format(IDS_SELECTION_OUT_OF_RANGE, static_cast<LPCSTR>(end));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(typed.m_nEnd > m_nLength ? IDC_SELECTION_END : IDC_SELECTION_BEGIN));
        return;
    }
    m_range = typed;
    CBaseDialog::OnOK();
}
