#include "SelectionDlg.h"

#include "RecordingWindowResource.h"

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
    m_range = CSection(m_startText.Parse(), m_endText.Parse());
    CBaseDialog::OnOK();
}
