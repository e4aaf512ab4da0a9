#include "dialogs/ConvertFormatDlg.h"

#include <iterator>

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/dialogs/DataExchange.h"

namespace {

const char kConvertSection[] = "ConvertFormatDlg";

const CSampleFormatDlg::PresetNames kConvertPresetNames = {
    "CD Quality", "DAT Quality", "DAT Long Play Quality", "Super Audio CD Quality", "Voice Memo Quality",
};

const char* const kDitherNames[] = {"No dithering", "Noise shaping only", "Noise shaping and dithering"};

struct ConvertEntry
{
    const char* name;
    int CConvertFormatDlg::*member;
    int nDefault;
};

const ConvertEntry kConvertEntries[] = {
    {"SampleRate", &CConvertFormatDlg::m_nSampleRate, 44100},
    {"Resolution", &CConvertFormatDlg::m_nResolution, 16},
    {"Channels", &CConvertFormatDlg::m_nChannels, 2},
    {"DitherMode", &CConvertFormatDlg::m_nDitherMode, 2},
};

} // namespace

CConvertFormatDlg::CConvertFormatDlg() : CSampleFormatDlg(IDD_CONVERT_FORMAT, kConvertPresetNames)
{
    // The conversion's own last choice, not the one for new recordings.
    for (const ConvertEntry& entry : kConvertEntries)
        this->*entry.member = static_cast<int>(AfxGetApp()->GetProfileInt(kConvertSection, entry.name, entry.nDefault));
}

void CConvertFormatDlg::PreInitDialog()
{
    CSampleFormatDlg::PreInitDialog();
    m_dither.SubclassDlgItem(IDC_FORMAT_DITHER, this);
    for (const char* name : kDitherNames)
        m_dither.AddString(name);
}

void CConvertFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CSampleFormatDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_FORMAT_DITHER, m_nDitherMode);
}

void CConvertFormatDlg::OnOK()
{
    // Nothing is stored while the dialog refuses what it shows.
    if (!UpdateData(TRUE))
        return;
    for (const ConvertEntry& entry : kConvertEntries)
        AfxGetApp()->WriteProfileInt(kConvertSection, entry.name, this->*entry.member);
    CBaseDialog::OnOK();
}
