#include "DeviceDlg.h"

#include "DeviceSettings.h"
#include "EngineServices.h"
#include "MainFrameResource.h"
#include "Registry.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"

namespace {

const char kInputDriversKey[] = "Software\\V-EKO\\Tarnwick 5\\Audio Input Drivers";
const char kOutputDriversKey[] = "Software\\V-EKO\\Tarnwick 5\\Audio Output Drivers";

// The class identifiers listed under the key, in value order; texts that
// are no class identifier are left out.
std::vector<CLSID> RegisteredDrivers(const char* pszKey)
{
    std::vector<CLSID> drivers;
    CRegistry key;
    if (key.Open(HKEY_LOCAL_MACHINE, pszKey, TRUE) != ERROR_SUCCESS)
        return drivers;
    CStringList names;
    CStringList texts;
    key.GetStringValues(names, texts);
    for (POSITION pos = texts.GetHeadPosition(); pos;) {
        const CString text = texts.GetNext(pos);
        CLSID clsid;
        if (SUCCEEDED(CLSIDFromString(CComBSTR(text), &clsid)))
            drivers.push_back(clsid);
    }
    return drivers;
}

// The driver's settings interface with the device selected on it; the
// driver object lives as long as the interface is held.
template <class Device>
void AskForSettings(const AUDIODEVICEDATA& device, REFIID iid, CComPtr<IAudioDeviceSettings>& settings)
{
    CComPtr<Device> driver;
    if (FAILED(CreateEngineObject(device.driver, iid, &driver.p)))
        return;
    driver->SelectDevice(device.nDeviceIndex);
    driver->QueryInterface(IID_IAudioDeviceSettings, reinterpret_cast<void**>(&settings.p));
}

} // namespace

BEGIN_MESSAGE_MAP(CDeviceDlg, CBaseDialog)
    ON_CBN_SELCHANGE(IDC_RECORDING_DEVICE, OnInputChanged)
    ON_CBN_SELCHANGE(IDC_PLAYBACK_DEVICE, OnOutputChanged)
    ON_BN_CLICKED(IDC_RECORDING_DEVICE_SETTINGS, OnInputSettings)
    ON_BN_CLICKED(IDC_PLAYBACK_DEVICE_SETTINGS, OnOutputSettings)
END_MESSAGE_MAP()

CDeviceDlg::CDeviceDlg() : CBaseDialog(IDD, nullptr) {}

void CDeviceDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RECORDING_DEVICE, m_recordingCombo);
    DDX_Control(pDX, IDC_PLAYBACK_DEVICE, m_playbackCombo);
}

BOOL CDeviceDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    FillDriverList(true);
    FillDriverList(false);
    for (bool bRecording : {true, false}) {
        CComboBox& combo = ComboOf(bRecording);
        if (combo.GetCurSel() < 0 && combo.GetCount() > 0)
            combo.SetCurSel(0);
        SelectionChanged(bRecording);
    }
    return TRUE;
}

void CDeviceDlg::FillDriverList(bool bRecording)
{
    int nStoredIndex = 0;
    const CLSID stored = ReadDeviceSettings(bRecording, nStoredIndex);
    CComboBox& combo = ComboOf(bRecording);
    for (const CLSID& driver : RegisteredDrivers(bRecording ? kInputDriversKey : kOutputDriversKey)) {
        CComPtr<IAudioDriverInfo> info;
        if (FAILED(CreateEngineObject(driver, IID_IAudioDriverInfo, &info.p)))
            continue;
        long nCount = 0;
        if (FAILED(info->GetDeviceCount(&nCount)))
            continue;
        for (long i = 0; i < nCount; ++i) {
            CComBSTR name;
            if (FAILED(info->GetDeviceName(i, &name)))
                break;
            m_devices.push_back(std::make_unique<AUDIODEVICEDATA>(AUDIODEVICEDATA{int(i), driver}));
            const int nItem = combo.AddString(CString(name));
            combo.SetItemDataPtr(nItem, m_devices.back().get());
            if (IsEqualCLSID(driver, stored) && i == nStoredIndex)
                combo.SetCurSel(nItem);
        }
    }
}

void CDeviceDlg::SelectionChanged(bool bRecording)
{
    CComPtr<IAudioDeviceSettings>& settings = SettingsOf(bRecording);
    settings.Release();
    CComboBox& combo = ComboOf(bRecording);
    const int nSelected = combo.GetCurSel();
    auto* pDevice = nSelected < 0 ? nullptr : static_cast<AUDIODEVICEDATA*>(combo.GetItemDataPtr(nSelected));
    if (pDevice && bRecording)
        AskForSettings<IAudioInputDevice>(*pDevice, IID_IAudioInputDevice, settings);
    else if (pDevice)
        AskForSettings<IAudioDevice>(*pDevice, IID_IAudioDevice, settings);
    if (CWnd* pButton = GetDlgItem(bRecording ? IDC_RECORDING_DEVICE_SETTINGS : IDC_PLAYBACK_DEVICE_SETTINGS))
        pButton->EnableWindow(settings != nullptr);
}

void CDeviceDlg::OnInputChanged()
{
    SelectionChanged(true);
}

void CDeviceDlg::OnOutputChanged()
{
    SelectionChanged(false);
}

void CDeviceDlg::ShowSettings(bool bRecording)
{
    if (IAudioDeviceSettings* pSettings = SettingsOf(bRecording))
        pSettings->ShowSettings(m_hWnd);
}

void CDeviceDlg::OnInputSettings()
{
    ShowSettings(true);
}

void CDeviceDlg::OnOutputSettings()
{
    ShowSettings(false);
}

void CDeviceDlg::OnOK()
{
    for (bool bRecording : {true, false}) {
        CComboBox& combo = ComboOf(bRecording);
        const int nSelected = combo.GetCurSel();
        if (nSelected < 0)
            continue;
        const auto* pDevice = static_cast<const AUDIODEVICEDATA*>(combo.GetItemDataPtr(nSelected));
        WriteDeviceSettings(bRecording, pDevice->driver, pDevice->nDeviceIndex);
    }
    EndDialog(IDOK);
}
