#include "dialogs/TempoKeyPage.h"

#include <iterator>

#include "CoreResource.h"
#include "classlib/dialogs/DataExchange.h"

namespace {

const char* const kKeys[] = {"Unpitched sound", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const char* const kDenominators[] = {"1", "2", "4", "8", "16"};
const int kNoteCount = 128;
const int kHighestFineTuning = 99;

void AddStrings(CWnd* pCombo, const char* const* items, size_t count)
{
    if (!pCombo)
        return;
    for (size_t i = 0; i < count; ++i)
        pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
}

} // namespace

BEGIN_MESSAGE_MAP(CTempoKeyPage, CPropertyPage)
    ON_BN_CLICKED(IDC_TEMPO_CALCULATE, OnCalculateTempo)
END_MESSAGE_MAP()

CTempoKeyPage::CTempoKeyPage(int64_t nLength, long nSampleRate)
    : CPropertyPage(IDD_TEMPO_KEY), m_nLength(nLength), m_nSampleRate(nSampleRate)
{
}

CString CTempoKeyPage::NoteName(int nNote)
{
    CString name;
    name.LoadString(IDS_NOTE_C + nNote % 12);
    CString octave;
    octave.Format("%d", nNote / 12 - 1);
    return name + octave;
}

BOOL CTempoKeyPage::OnInitDialog()
{
    // The fixed lists are in place before the data exchange selects in them.
    AddStrings(GetDlgItem(IDC_TEMPO_KEY), kKeys, std::size(kKeys));
    AddStrings(GetDlgItem(IDC_TEMPO_DENOMINATOR), kDenominators, std::size(kDenominators));
    CPropertyPage::OnInitDialog();

    if (CWnd* pNotes = GetDlgItem(IDC_TEMPO_NOTE)) {
        for (int nNote = 0; nNote < kNoteCount; ++nNote)
            pNotes->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(NoteName(nNote))));
        pNotes->SendMessage(CB_SETCURSEL, m_nNote);
    }
    if (CWnd* pSpin = GetDlgItem(IDC_TEMPO_FINE_SPIN))
        pSpin->SendMessage(UDM_SETRANGE32, 0, kHighestFineTuning);
    return TRUE;
}

void CTempoKeyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEMPO_BEATS, m_nBeats);
    DDX_Text(pDX, IDC_TEMPO_TEMPO, m_fTempo);
    DDX_CBIndex(pDX, IDC_TEMPO_KEY, m_nKey);
    DDX_Text(pDX, IDC_TEMPO_NUMERATOR, m_strNumerator);
    DDX_CBString(pDX, IDC_TEMPO_DENOMINATOR, m_strDenominator);
    DDX_Text(pDX, IDC_TEMPO_FINE_TUNING, m_nFineTuning);
    DDV_MinMaxInt(pDX, m_nFineTuning, 0, kHighestFineTuning);
    DDX_CBIndex(pDX, IDC_TEMPO_NOTE, m_nNote);
    DDV_MinMaxInt(pDX, m_nNote, 0, kNoteCount - 1);
}

void CTempoKeyPage::OnCalculateTempo()
{
    if (!UpdateData(TRUE))
        return;
    // An empty recording has no duration to spread the beats over.
    if (m_nLength <= 0 || m_nSampleRate <= 0)
        return;
    const double seconds = static_cast<double>(m_nLength) / m_nSampleRate;
    m_fTempo = static_cast<float>(m_nBeats * 60.0 / seconds);
    CString text;
    text.Format("%.3f", m_fTempo);
    SetDlgItemText(IDC_TEMPO_TEMPO, text);
}
