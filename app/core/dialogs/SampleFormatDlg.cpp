#include "dialogs/SampleFormatDlg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "CoreResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "classlib/dialogs/DataExchange.h"
#include "dialogs/AddPresetDlg.h"
#include "dialogs/RemovePresetDlg.h"

namespace {

const char kFormatSection[] = "NewFormatDlg";
const char kSampleRateEntry[] = "SampleRate";
const char kResolutionEntry[] = "Resolution";
const char kChannelsEntry[] = "Channels";

const uint32_t kLowestSampleRate = 1;
const uint32_t kHighestSampleRate = 512000;

struct SampleFormat
{
    int nSampleRate;
    int nResolution;
    int nChannels;
};

// The built-in presets, in the order of their names in the list.
const SampleFormat kBuiltInPresets[] = {
    {44100, 16, 2}, {48000, 16, 2}, {32000, 16, 2}, {96000, 24, 2}, {16000, 16, 1},
};
const int kBuiltInPresetCount = static_cast<int>(std::size(kBuiltInPresets));

const CSampleFormatDlg::PresetNames kChooseFormatPresetNames = {
    "[ROM] CD Quality",          "[ROM] DAT Quality",        "[ROM] DAT Long Play Quality",
    "[ROM] DVD Mastering Quality", "[ROM] Voice Memo Quality",
};

// Item i stands for 8 * (i + 1) bits.
const char* const kResolutionNames[] = {"8", "16", "24", "32 (IEEE)"};
const char* const kChannelNames[] = {"Mono", "Stereo", "5.1 channel surround", "7.1 channel surround"};
const int kChannelCounts[] = {1, 2, 6, 8};
// Recordings are made and converted in mono or stereo only.
const int kOfferedChannelItems = 2;

bool IsKnownResolution(int nResolution)
{
    return nResolution == 8 || nResolution == 16 || nResolution == 24 || nResolution == 32;
}

bool IsKnownChannelCount(int nChannels)
{
    return std::find(std::begin(kChannelCounts), std::end(kChannelCounts), nChannels) != std::end(kChannelCounts);
}

// A user preset's value: rate (32 bits), resolution and channels (16 bits
// each), little-endian.
const ULONG kPresetValueSize = 8;

CString UserPresetsKey()
{
    const CWinApp* pApp = AfxGetApp();
    CString key;
    key.Format("Software\\%s\\%s\\FormatUserPresets", pApp->m_pszRegistryKey, pApp->m_pszProfileName);
    return key;
}

int ProfileInt(const char* entry, int nDefault)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(kFormatSection, entry, nDefault));
}

void Fill(CComboBox& combo, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        combo.AddString(names[i]);
}

} // namespace

BEGIN_MESSAGE_MAP(CSampleFormatDlg, CBaseDialog)
    ON_CBN_SELCHANGE(IDC_FORMAT_PRESETS, OnPresetChange)
    ON_CBN_SELCHANGE(IDC_FORMAT_RESOLUTION, OnBitsChange)
    ON_BN_CLICKED(IDC_FORMAT_ADD_PRESET, OnStorePreset)
    ON_BN_CLICKED(IDC_FORMAT_REMOVE_PRESET, OnRemovePreset)
END_MESSAGE_MAP()

CSampleFormatDlg::CSampleFormatDlg() : CSampleFormatDlg(IDD_SAMPLE_FORMAT, kChooseFormatPresetNames)
{
}

CSampleFormatDlg::CSampleFormatDlg(UINT nIDTemplate, const PresetNames& presetNames)
    : CBaseDialog(nIDTemplate, nullptr), m_presetNames(presetNames)
{
    m_nSampleRate = ProfileInt(kSampleRateEntry, 44100);
    m_nResolution = ProfileInt(kResolutionEntry, 16);
    m_nChannels = ProfileInt(kChannelsEntry, 2);
    m_userPresets.Open(HKEY_CURRENT_USER, UserPresetsKey(), FALSE);
}

void CSampleFormatDlg::PreInitDialog()
{
    CBaseDialog::PreInitDialog();
    m_presets.SubclassDlgItem(IDC_FORMAT_PRESETS, this);
    m_resolution.SubclassDlgItem(IDC_FORMAT_RESOLUTION, this);
    m_channels.SubclassDlgItem(IDC_FORMAT_CHANNELS, this);
    Fill(m_presets, m_presetNames.data(), m_presetNames.size());
    Fill(m_resolution, kResolutionNames, std::size(kResolutionNames));
    Fill(m_channels, kChannelNames, std::size(kChannelNames));
}

BOOL CSampleFormatDlg::OnInitDialog()
{
    // A stored format that no item stands for is damaged: the dialog would
    // hand it on unseen, since only the rate is checked on OK.
    if (!IsKnownResolution(m_nResolution))
        m_nResolution = 16;
    if (!IsKnownChannelCount(m_nChannels))
        m_nChannels = 2;
    CBaseDialog::OnInitDialog();
    CStringList names;
    m_userPresets.GetValueNames(names);
    for (POSITION pos = names.GetHeadPosition(); pos;)
        m_presets.AddString(names.GetNext(pos));
    SelectResolution();
    while (m_channels.GetCount() > kOfferedChannelItems)
        m_channels.DeleteString(kOfferedChannelItems);
    if (m_nSampleRate == 44100 && m_nResolution == 16 && m_nChannels == 2)
        m_presets.SetCurSel(0);
    return TRUE;
}

void CSampleFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FORMAT_SAMPLE_RATE, m_nSampleRate);
    DDV_MinMaxInt(pDX, m_nSampleRate, static_cast<int>(kLowestSampleRate), static_cast<int>(kHighestSampleRate));
    ExchangeChannels(pDX);
}

void CSampleFormatDlg::ExchangeChannels(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        // Without a selection the count stays as it was.
        const int nIndex = m_channels.GetCurSel();
        if (nIndex >= 0 && nIndex < static_cast<int>(std::size(kChannelCounts)))
            m_nChannels = kChannelCounts[nIndex];
        return;
    }
    for (int i = 0; i < static_cast<int>(std::size(kChannelCounts)); ++i) {
        if (kChannelCounts[i] == m_nChannels)
            m_channels.SetCurSel(i);
    }
}

void CSampleFormatDlg::SelectResolution()
{
    m_resolution.SetCurSel(m_nResolution / 8 - 1);
}

void CSampleFormatDlg::OnPresetChange()
{
    const int nIndex = m_presets.GetCurSel();
    if (nIndex < 0)
        return;
    if (nIndex < kBuiltInPresetCount) {
        const SampleFormat& preset = kBuiltInPresets[nIndex];
        m_nSampleRate = preset.nSampleRate;
        m_nResolution = preset.nResolution;
        m_nChannels = preset.nChannels;
    } else {
        CString name;
        m_presets.GetLBText(nIndex, name);
        if (!LoadUserPreset(name))
            return;
    }
    UpdateData(FALSE);
    SelectResolution();
}

void CSampleFormatDlg::OnBitsChange()
{
    m_nResolution = 8 * (m_resolution.GetCurSel() + 1);
}

bool CSampleFormatDlg::LoadUserPreset(const CString& strName)
{
    CComPtr<IStream> value;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &value)) ||
        m_userPresets.ReadBinary(strName, value) != ERROR_SUCCESS)
        return false;
    ULARGE_INTEGER size = {};
    const LARGE_INTEGER start = {};
    BYTE bytes[kPresetValueSize] = {};
    ULONG read = 0;
    if (FAILED(value->Seek(start, STREAM_SEEK_END, &size)) || size.QuadPart != kPresetValueSize ||
        FAILED(value->Seek(start, STREAM_SEEK_SET, nullptr)) || FAILED(value->Read(bytes, sizeof bytes, &read)) ||
        read != sizeof bytes)
        return false;
    const uint32_t rate = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    const int nResolution = bytes[4] | bytes[5] << 8;
    const int nChannels = bytes[6] | bytes[7] << 8;
    if (rate < kLowestSampleRate || rate > kHighestSampleRate || !IsKnownResolution(nResolution) ||
        !IsKnownChannelCount(nChannels))
        return false;
    m_nSampleRate = static_cast<int>(rate);
    m_nResolution = nResolution;
    m_nChannels = nChannels;
    return true;
}

void CSampleFormatDlg::StoreUserPreset(const CString& strName)
{
    const auto rate = static_cast<uint32_t>(m_nSampleRate);
    const auto resolution = static_cast<uint16_t>(m_nResolution);
    const auto channels = static_cast<uint16_t>(m_nChannels);
    const BYTE bytes[kPresetValueSize] = {
        static_cast<BYTE>(rate),       static_cast<BYTE>(rate >> 8),       static_cast<BYTE>(rate >> 16),
        static_cast<BYTE>(rate >> 24), static_cast<BYTE>(resolution),      static_cast<BYTE>(resolution >> 8),
        static_cast<BYTE>(channels),   static_cast<BYTE>(channels >> 8),
    };
    CComPtr<IStream> value;
    const LARGE_INTEGER start = {};
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &value)) || FAILED(value->Write(bytes, sizeof bytes, nullptr)) ||
        FAILED(value->Seek(start, STREAM_SEEK_SET, nullptr)))
        return;
    m_userPresets.WriteBinary(strName, value);
}

void CSampleFormatDlg::OnStorePreset()
{
    CAddPresetDlg dlg(CString(), this);
    if (dlg.DoModal() != IDOK || dlg.m_strName.IsEmpty())
        return;
    CString name;
    name.LoadString(IDS_USER_PRESET_PREFIX);
    name += " " + dlg.m_strName;
    const bool bExists = m_userPresets.GetValueType(name) != REG_NONE;
    if (bExists && AfxMessageBox(IDS_OVERWRITE_PRESET, MB_YESNO) != IDYES)
        return;
    // A format the dialog would refuse is not kept as a preset either.
    if (!UpdateData(TRUE))
        return;
    if (!bExists)
        m_presets.AddString(name);
    StoreUserPreset(name);
}

void CSampleFormatDlg::OnRemovePreset()
{
    CRemovePresetDlg dlg;
    m_userPresets.GetValueNames(dlg.m_names);
    if (dlg.DoModal() != IDOK || dlg.m_strSelected.IsEmpty())
        return;
    const int nIndex = m_presets.FindStringExact(kBuiltInPresetCount - 1, dlg.m_strSelected);
    if (nIndex >= kBuiltInPresetCount)
        m_presets.DeleteString(static_cast<UINT>(nIndex));
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, UserPresetsKey(), dlg.m_strSelected);
}

void CSampleFormatDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(kFormatSection, kSampleRateEntry, m_nSampleRate);
    pApp->WriteProfileInt(kFormatSection, kResolutionEntry, m_nResolution);
    pApp->WriteProfileInt(kFormatSection, kChannelsEntry, m_nChannels);
    EndDialog(IDOK);
}
