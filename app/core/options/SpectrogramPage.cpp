#include "options/SpectrogramPage.h"

#include <cstdlib>

#include "OptionsResource.h"
#include "classlib/dialogs/DataExchange.h"
#include "options/ProfileValues.h"

namespace {
constexpr int kMinWidth = 64;
constexpr int kMaxWidth = 2048;
} // namespace

CSpectrogramPage::CSpectrogramPage() : CPropertyPage(IDD_SPECTROGRAM_PAGE) {}

void CSpectrogramPage::StoredValues(bool bWrite)
{
    const std::initializer_list<ProfileInt> values = {
        {"Spectrogram", "Width", 1024, &m_nWidth},
        {"Spectrogram", "Height", 513, &m_nHeight},
        {"Spectrogram", "Palette", 0, &m_nPalette},
    };
    if (bWrite)
        WriteProfileInts(values);
    else
        ReadProfileInts(values);
}

BOOL CSpectrogramPage::OnInitDialog()
{
    StoredValues(false);
    CPropertyPage::OnInitDialog();
    HWND hRows = ::GetDlgItem(m_hWnd, IDC_MAP_HEIGHT_LIST);
    for (const char* pszRows : {"65", "129", "257", "513", "1025"})
        ::SendMessageA(hRows, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszRows));
    CString strHeight;
    strHeight.Format("%d", m_nHeight);
    if (::SendMessageA(hRows, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(strHeight.GetString())) ==
        CB_ERR)
        ::SetWindowTextA(hRows, strHeight);
    FillPaletteCombo(::GetDlgItem(m_hWnd, IDC_MAP_PALETTE), m_nPalette);
    return TRUE;
}

void CSpectrogramPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MAP_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, kMinWidth, kMaxWidth);
}

void CSpectrogramPage::OnOK()
{
    UpdateData(TRUE);
    CString strRows;
    GetDlgItemText(IDC_MAP_HEIGHT_LIST, strRows);
    // A rows entry that is no positive number leaves the stored one.
    if (const int nRows = std::atoi(strRows); nRows > 0)
        m_nHeight = nRows;
    m_nPalette = static_cast<int>(SendDlgItemMessage(IDC_MAP_PALETTE, CB_GETCURSEL));
    StoredValues(true);
    CPropertyPage::OnOK();
}
