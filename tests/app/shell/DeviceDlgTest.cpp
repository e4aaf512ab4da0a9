// Options > Device Settings answered with the mouse and the keyboard over the
// engine's MME drivers and the test drivers: what it lists and in which
// order, the driver's own settings, and the choice it stores.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeviceDlg.h"
#include "DeviceSettings.h"
#include "DialogInput.h"
#include "ListedDrivers.h"
#include "MainFrameResource.h"
#include "TestDrivers.h"
#include "TestSupport.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"

namespace {

using namespace dialog_input;

const char kCaption[] = "Device Settings";
using testing_support::kInputDriversKey;
using testing_support::kOutputDriversKey;
using testing_support::ListedDrivers;

std::vector<std::string> Items(HWND hDlg, int nID)
{
    std::vector<std::string> items;
    const HWND hCombo = GetDlgItem(hDlg, nID);
    for (int i = 0; i < SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
        char text[256] = {};
        SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

class DeviceDlgTest : public testing::Test
{
protected:
    DeviceDlgTest()
    {
        WriteDeviceSettings(true, DefaultDriverClass(true), 0);
        WriteDeviceSettings(false, DefaultDriverClass(false), 0);
    }
    ~DeviceDlgTest() override
    {
        WriteDeviceSettings(true, DefaultDriverClass(true), 0);
        WriteDeviceSettings(false, DefaultDriverClass(false), 0);
    }

    testing_support::ComApartment m_apartment;
    ListedDrivers m_inputs{kInputDriversKey,
                           {{"Test Dual", CLSID_TestDualDriver},
                            {"Test Broken", CLSID_TestBrokenDriver},
                            {"Test Plain", CLSID_TestPlainInputDriver}}};
    ListedDrivers m_outputs{kOutputDriversKey, {{"Test Dual", CLSID_TestDualDriver}}};
};

// A class that cannot be made is left out; the others follow in registry
// order, each with its devices in index order. The second device of the
// second driver is stored as that driver and index 1, in 16 bytes.
TEST_F(DeviceDlgTest, ListsTheDevicesOfEveryDriverAndStoresTheChoice)
{
    std::vector<std::string> recording, playback;
    CDeviceDlg dialog;
    DialogSteps steps(kCaption, {[&](HWND hDlg) {
                                     if (!hDlg)
                                         return false;
                                     recording = Items(hDlg, IDC_RECORDING_DEVICE);
                                     playback = Items(hDlg, IDC_PLAYBACK_DEVICE);
                                     return true;
                                 },
                                 ChooseEntryNamed(IDC_RECORDING_DEVICE, "Test Device 2"), Click(IDOK)});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_GE(recording.size(), 4u);
    const std::vector<std::string> tail(recording.end() - 3, recording.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Test Device 1", "Test Device 2", "Test Plain Input 1"}));
    ASSERT_GE(playback.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(playback.end() - 2, playback.end()),
              (std::vector<std::string>{"Test Device 1", "Test Device 2"}));

    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(AfxGetApp()->GetProfileBinary("Recording Device", "DriverCLSID", &pData, &nBytes));
    std::unique_ptr<BYTE[]> owned(pData);
    ASSERT_EQ(nBytes, 16u);
    EXPECT_TRUE(IsEqualCLSID(*reinterpret_cast<const CLSID*>(pData), CLSID_TestDualDriver));
    EXPECT_EQ(AfxGetApp()->GetProfileInt("Recording Device", "DeviceIndex", -1), 1u);
    int nIndex = -1;
    EXPECT_TRUE(IsEqualCLSID(ReadDeviceSettings(false, nIndex), DefaultDriverClass(false))) << "playback unchanged";
}

// "Settings..." opens the driver's own dialog, and only a driver that has
// one enables it.
TEST_F(DeviceDlgTest, OffersTheSettingsOfADriverThatHasThem)
{
    bool plainEnabled = true, dualEnabled = false;
    int boxes = 0;
    std::vector<std::string> texts;
    CDeviceDlg dialog;
    const auto settingsEnabled = [](bool& enabled) {
        return [&enabled](HWND hDlg) {
            enabled = IsWindowEnabled(GetDlgItem(hDlg, IDC_RECORDING_DEVICE_SETTINGS)) != FALSE;
            return true;
        };
    };
    DialogSteps steps(kCaption, {ChooseEntryNamed(IDC_RECORDING_DEVICE, "Test Plain Input 1"), settingsEnabled(plainEnabled),
                                 ChooseEntryNamed(IDC_RECORDING_DEVICE, "Test Device 2"), settingsEnabled(dualEnabled),
                                 Click(IDC_RECORDING_DEVICE_SETTINGS), CloseMessageBox(boxes, &texts),
                                 Click(IDCANCEL)});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(plainEnabled);
    EXPECT_TRUE(dualEnabled);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(texts, std::vector<std::string>{"Test Device 2"});
    int nIndex = -1;
    EXPECT_TRUE(IsEqualCLSID(ReadDeviceSettings(true, nIndex), DefaultDriverClass(true))) << "Cancel stores nothing";
}

// A stored device whose driver is gone: the first entry is chosen.
TEST_F(DeviceDlgTest, ShowsTheFirstDeviceWhenTheStoredDriverIsGone)
{
    WriteDeviceSettings(true, CLSID_TestBrokenDriver, 3);
    int selected = -2;
    CDeviceDlg dialog;
    DialogSteps steps(kCaption, {[&](HWND hDlg) {
                                     if (!hDlg)
                                         return false;
                                     selected = int(SendDlgItemMessageA(hDlg, IDC_RECORDING_DEVICE, CB_GETCURSEL, 0, 0));
                                     return true;
                                 },
                                 Click(IDCANCEL)});
    dialog.DoModal();
    EXPECT_EQ(selected, 0);
}

} // namespace
