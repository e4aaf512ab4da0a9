// "Device Settings": every recording and playback device that the
// registered audio drivers offer, the driver's own settings dialog, and the
// choice stored in the profile for playback and for the next recording.
#pragma once

#include <memory>
#include <vector>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/controls/ComboBox.h"
#include "dialogs/BaseDialog.h"

// One listed device: its index within its driver, and the driver.
struct AUDIODEVICEDATA
{
    int nDeviceIndex;
    CLSID driver;
};

class CDeviceDlg : public CBaseDialog
{
public:
    enum { IDD = 315 };

    CDeviceDlg();

    BOOL OnInitDialog() override;
    // Stores the selected device of each side that lists any.
    void OnOK() override;

    CComboBox m_recordingCombo;
    CComboBox m_playbackCombo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInputChanged();
    void OnOutputChanged();
    void OnInputSettings();
    void OnOutputSettings();

    DECLARE_MESSAGE_MAP()

private:
    // Lists the devices of every driver registered for the side and selects
    // the stored one.
    void FillDriverList(bool bRecording);
    // The selected device's settings interface, or null when its driver has none.
    void SelectionChanged(bool bRecording);
    void ShowSettings(bool bRecording);
    CComboBox& ComboOf(bool bRecording) { return bRecording ? m_recordingCombo : m_playbackCombo; }
    CComPtr<IAudioDeviceSettings>& SettingsOf(bool bRecording)
    {
        return bRecording ? m_pRecordingSettings : m_pPlaybackSettings;
    }

    std::vector<std::unique_ptr<AUDIODEVICEDATA>> m_devices;
    CComPtr<IAudioDeviceSettings> m_pPlaybackSettings;
    CComPtr<IAudioDeviceSettings> m_pRecordingSettings;
};
