#include "LameSettings.h"

#include <commctrl.h>

#include <vector>

#include "resource.h"

namespace {

const int kQualitySteps = 9;

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> entries;
    std::string::size_type start = 0;
    while (start <= text.size()) {
        const std::string::size_type end = text.find(';', start);
        entries.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return entries;
}

// The decimal number an entry starts with ("128 kbits / sec." gives 128).
DWORD LeadingNumber(const std::string& text)
{
    DWORD number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + static_cast<DWORD>(c - '0');
    }
    return number;
}

void AddAndSelect(HWND list, const std::string& entry, bool select)
{
    const LRESULT index = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    if (select && index >= 0)
        SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

} // namespace

INT_PTR CLameSettings::DoModal(HWND parent)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    return DialogBoxParamA(m_resources, MAKEINTRESOURCEA(IDD_LAME_SETTINGS), parent, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CLameSettings::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CLameSettings*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        self->m_dialog = dialog;
        self->OnInitDialog();
        return TRUE;
    }
    auto* self = reinterpret_cast<CLameSettings*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!self || message != WM_COMMAND)
        return FALSE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == IDC_FIXED_BIT_RATE || id == IDC_VARIABLE_BIT_RATE) && code == BN_CLICKED) {
        self->EnableForMode(id == IDC_VARIABLE_BIT_RATE);
        return TRUE;
    }
    if (id == IDOK) {
        self->OnOK();
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

void CLameSettings::OnInitDialog()
{
    FillBitRateLists();
    FillStereoModes();
    const bool variable = m_config.bEnableVBR != 0;
    CheckRadioButton(m_dialog, IDC_FIXED_BIT_RATE, IDC_VARIABLE_BIT_RATE,
                     variable ? IDC_VARIABLE_BIT_RATE : IDC_FIXED_BIT_RATE);
    EnableForMode(variable);
    HWND quality = GetDlgItem(m_dialog, IDC_VBR_QUALITY);
    SendMessageA(quality, TBM_SETRANGE, TRUE, MAKELPARAM(0, kQualitySteps));
    SendMessageA(quality, TBM_SETTICFREQ, 1, 0);
    SendMessageA(quality, TBM_SETPOS, TRUE, kQualitySteps - m_config.nVBRQuality);
}

void CLameSettings::FillBitRateLists()
{
    HWND bitRate = GetDlgItem(m_dialog, IDC_BIT_RATE);
    HWND minimum = GetDlgItem(m_dialog, IDC_MIN_BIT_RATE);
    HWND maximum = GetDlgItem(m_dialog, IDC_MAX_BIT_RATE);
    for (const std::string& entry : SplitList(LoadText(IDS_BIT_RATES))) {
        const DWORD number = LeadingNumber(entry);
        AddAndSelect(bitRate, entry, number == m_config.dwBitrate);
        AddAndSelect(minimum, entry, number == m_config.dwBitrate);
        AddAndSelect(maximum, entry, number == m_config.dwMaxBitrate);
    }
}

void CLameSettings::FillStereoModes()
{
    HWND modes = GetDlgItem(m_dialog, IDC_STEREO_MODE);
    for (const std::string& entry : SplitList(LoadText(IDS_STEREO_MODES)))
        AddAndSelect(modes, entry, false);
    if (m_config.nMode >= kModeStereo && m_config.nMode <= kModeDualChannel)
        SendMessageA(modes, CB_SETCURSEL, static_cast<WPARAM>(m_config.nMode), 0);
}

void CLameSettings::EnableForMode(bool variable)
{
    EnableWindow(GetDlgItem(m_dialog, IDC_BIT_RATE), !variable);
    for (int id : {IDC_MIN_BIT_RATE, IDC_MAX_BIT_RATE, IDC_VBR_QUALITY})
        EnableWindow(GetDlgItem(m_dialog, id), variable);
}

void CLameSettings::OnOK()
{
    if (IsDlgButtonChecked(m_dialog, IDC_FIXED_BIT_RATE) == BST_CHECKED) {
        m_config.bEnableVBR = FALSE;
        m_config.dwBitrate = SelectedBitRate(IDC_BIT_RATE);
    } else {
        m_config.bEnableVBR = TRUE;
        m_config.dwBitrate = SelectedBitRate(IDC_MIN_BIT_RATE);
        m_config.dwMaxBitrate = SelectedBitRate(IDC_MAX_BIT_RATE);
    }
    const LRESULT mode = SendDlgItemMessageA(m_dialog, IDC_STEREO_MODE, CB_GETCURSEL, 0, 0);
    if (mode >= kModeStereo && mode <= kModeDualChannel)
        m_config.nMode = static_cast<LONG>(mode);
    const LRESULT position = SendDlgItemMessageA(m_dialog, IDC_VBR_QUALITY, TBM_GETPOS, 0, 0);
    m_config.nVBRQuality = kQualitySteps - static_cast<INT>(position);
}

DWORD CLameSettings::SelectedBitRate(int listId) const
{
    HWND list = GetDlgItem(m_dialog, listId);
    const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return 0;
    const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return 0;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return LeadingNumber(text);
}

std::string CLameSettings::LoadText(UINT id) const
{
    char buffer[512] = {};
    const int length = LoadStringA(m_resources, id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? length : 0);
}
