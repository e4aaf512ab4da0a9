#include "options/WaveletPage.h"

#include "OptionsResource.h"
#include "classlib/dialogs/DataExchange.h"
#include "options/ProfileValues.h"

CWaveletPage::CWaveletPage() : CPropertyPage(IDD_WAVELET_PAGE) {}

void CWaveletPage::StoredValues(bool bWrite)
{
    // Without a stored upper limit the page shows 20000 Hz, while the
    // computation then uses half the sample rate.
    const std::initializer_list<ProfileInt> values = {
        {"Wavelet Transform", "Width", 640, &m_nWidth},
        {"Wavelet Transform", "Height", 400, &m_nHeight},
        {"Wavelet Transform", "Coherence", 20, &m_nCoherence},
        {"Wavelet Transform", "LowerFreq", 100, &m_nLowerFreq},
        {"Wavelet Transform", "UpperFreq", 20000, &m_nUpperFreq},
        {"Wavelet Transform", "Palette", 0, &m_nPalette},
    };
    if (bWrite)
        WriteProfileInts(values);
    else
        ReadProfileInts(values);
}

BOOL CWaveletPage::OnInitDialog()
{
    StoredValues(false);
    CPropertyPage::OnInitDialog();
    FillPaletteCombo(::GetDlgItem(m_hWnd, IDC_MAP_PALETTE), m_nPalette);
    return TRUE;
}

void CWaveletPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MAP_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 100, 2000);
    DDX_Text(pDX, IDC_WAVELET_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 50, 2000);
    DDX_Text(pDX, IDC_WAVELET_COHERENCE, m_nCoherence);
    DDV_MinMaxInt(pDX, m_nCoherence, 1, 100);
    DDX_Text(pDX, IDC_WAVELET_LOWER_FREQ, m_nLowerFreq);
    DDV_MinMaxInt(pDX, m_nLowerFreq, 10, 10000);
    DDX_Text(pDX, IDC_WAVELET_UPPER_FREQ, m_nUpperFreq);
    DDV_MinMaxInt(pDX, m_nUpperFreq, 1000, 100000);
}

void CWaveletPage::OnOK()
{
    UpdateData(TRUE);
    m_nPalette = static_cast<int>(SendDlgItemMessage(IDC_MAP_PALETTE, CB_GETCURSEL));
    StoredValues(true);
    CPropertyPage::OnOK();
}
