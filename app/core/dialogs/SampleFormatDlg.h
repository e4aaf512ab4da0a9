// Choosing a sample format (rate, resolution, channels) directly or through
// presets: five built-in ones and the user's own, kept in the registry. The
// last choice is remembered for the next time.
#pragma once

#include <array>

#include "Registry.h"
#include "classlib/controls/ComboBox.h"
#include "dialogs/BaseDialog.h"

class CSampleFormatDlg : public CBaseDialog
{
public:
    // "Choose Sample Format".
    CSampleFormatDlg();

    BOOL OnInitDialog() override;
    // Stores the format for the next time once it is valid.
    void OnOK() override;

    // Frames per second, bits per sample (32 is IEEE float) and channels.
    int m_nSampleRate = 44100;
    int m_nResolution = 16;
    int m_nChannels = 2;
    CComboBox m_presets;
    CComboBox m_resolution;
    CComboBox m_channels;
    // The user presets: one 8-byte value per preset, named as the list shows it.
    CRegistry m_userPresets;

    // The names the template gives the built-in presets, in their order.
    using PresetNames = std::array<const char*, 5>;

protected:
    CSampleFormatDlg(UINT nIDTemplate, const PresetNames& presetNames);

    // Fills the lists as the template lists them.
    void PreInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPresetChange();
    void OnBitsChange();
    void OnStorePreset();
    void OnRemovePreset();

    DECLARE_MESSAGE_MAP()

private:
    void ExchangeChannels(CDataExchange* pDX);
    void SelectResolution();
    // Takes the user preset's values; false when it cannot be read whole.
    bool LoadUserPreset(const CString& strName);
    void StoreUserPreset(const CString& strName);

    const PresetNames& m_presetNames;
};
