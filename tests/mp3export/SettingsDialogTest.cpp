// The "Lame Encoder Settings" dialog, shown through ShowOptions and driven
// by messages from another thread as a user would.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <memory>
#include <string>

#include "ExportTestSupport.h"
#include "ScratchFolder.h"
#include "TestSupport.h"

namespace {

enum {
    kBitRate = 204,
    kStereoMode = 205,
    kMinBitRate = 206,
    kFixed = 207,
    kVariable = 208,
    kMaxBitRate = 209,
    kQuality = 210,
};

std::string Selection(HWND dialog, int list)
{
    const LRESULT index = SendDlgItemMessageA(dialog, list, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return "";
    char text[64] = {};
    SendDlgItemMessageA(dialog, list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

void Select(HWND dialog, int list, const char* entry)
{
    SendDlgItemMessageA(dialog, list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
}

// What the dialog shows, read when it opens.
struct Shown
{
    bool fixed = false, variable = false;
    std::string bitRate, minimum, maximum, mode;
    LRESULT quality = -1;
    bool bitRateEnabled = false, minimumEnabled = false, maximumEnabled = false, qualityEnabled = false;
};

Shown Read(HWND dialog)
{
    Shown shown;
    shown.fixed = IsDlgButtonChecked(dialog, kFixed) == BST_CHECKED;
    shown.variable = IsDlgButtonChecked(dialog, kVariable) == BST_CHECKED;
    shown.bitRate = Selection(dialog, kBitRate);
    shown.minimum = Selection(dialog, kMinBitRate);
    shown.maximum = Selection(dialog, kMaxBitRate);
    shown.mode = Selection(dialog, kStereoMode);
    shown.quality = SendDlgItemMessageA(dialog, kQuality, TBM_GETPOS, 0, 0);
    shown.bitRateEnabled = IsWindowEnabled(GetDlgItem(dialog, kBitRate));
    shown.minimumEnabled = IsWindowEnabled(GetDlgItem(dialog, kMinBitRate));
    shown.maximumEnabled = IsWindowEnabled(GetDlgItem(dialog, kMaxBitRate));
    shown.qualityEnabled = IsWindowEnabled(GetDlgItem(dialog, kQuality));
    return shown;
}

void Press(HWND dialog, int button)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

class SettingsDialog : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_EQ(testing_support::RegisterServer("Halvex.dll"), 0); }

    void SetUp() override
    {
        ASSERT_TRUE(m_com.Ok());
        ASSERT_EQ(CreateFilter(m_filter), S_OK);
    }

    // Opens the dialog, reads it, and closes it with Cancel.
    Shown Reopen()
    {
        Shown shown;
        EXPECT_EQ(WithSettingsDialog(m_filter.Get(), [&](HWND dialog) {
                      shown = Read(dialog);
                      Press(dialog, IDCANCEL);
                  }),
                  S_OK);
        return shown;
    }

    FirstFrame ExportOneSecond(const std::string& name)
    {
        m_reader = std::make_unique<TestAudioReader>(44100, 2, 44100, [](LONGLONG frame, int channel) {
            return static_cast<float>(0.3 * std::sin(frame * (channel ? 0.05 : 0.07)));
        });
        EXPECT_EQ(ExportThroughFilter(m_filter.Get(), m_folder.Path(name), *m_reader), S_OK);
        return ReadFirstFrame(ReadWholeFile(m_folder.Path(name)));
    }

    testing_support::ComApartment m_com;
    ScratchFolder m_folder;
    std::unique_ptr<TestAudioReader> m_reader;
    Ref<IExportFilter> m_filter;
};

TEST_F(SettingsDialog, OpensOnTheFilterDefaults)
{
    HWND shownDialog = nullptr;
    LRESULT bitRates = 0, modes = 0, lowest = -1, highest = -1;
    Shown shown;
    ASSERT_EQ(WithSettingsDialog(m_filter.Get(), [&](HWND dialog) {
                  shownDialog = dialog;
                  shown = Read(dialog);
                  bitRates = SendDlgItemMessageA(dialog, kBitRate, CB_GETCOUNT, 0, 0);
                  modes = SendDlgItemMessageA(dialog, kStereoMode, CB_GETCOUNT, 0, 0);
                  lowest = SendDlgItemMessageA(dialog, kQuality, TBM_GETRANGEMIN, 0, 0);
                  highest = SendDlgItemMessageA(dialog, kQuality, TBM_GETRANGEMAX, 0, 0);
                  Press(dialog, IDCANCEL);
              }),
              S_OK);
    ASSERT_NE(shownDialog, nullptr);
    EXPECT_TRUE(shown.fixed);
    EXPECT_FALSE(shown.variable);
    EXPECT_EQ(shown.bitRate, "128 kbits / sec.");
    EXPECT_EQ(shown.minimum, "128 kbits / sec.");
    EXPECT_EQ(shown.maximum, "");
    EXPECT_EQ(shown.mode, "Stereo");
    EXPECT_EQ(shown.quality, 9);
    EXPECT_TRUE(shown.bitRateEnabled);
    EXPECT_FALSE(shown.minimumEnabled || shown.maximumEnabled || shown.qualityEnabled);
    EXPECT_EQ(bitRates, 14);
    EXPECT_EQ(modes, 3);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 9);
}

TEST_F(SettingsDialog, VariableBitRateChoicesRoundTripAndReachTheEncoder)
{
    Shown afterClick;
    ASSERT_EQ(WithSettingsDialog(m_filter.Get(), [&](HWND dialog) {
                  SendDlgItemMessageA(dialog, kVariable, BM_CLICK, 0, 0);
                  afterClick = Read(dialog);
                  Select(dialog, kMinBitRate, "96 kbits");
                  Select(dialog, kMaxBitRate, "256 kbits");
                  Select(dialog, kStereoMode, "Dual channel");
                  SendDlgItemMessageA(dialog, kQuality, TBM_SETPOS, TRUE, 7);
                  Press(dialog, IDOK);
              }),
              S_OK);
    EXPECT_TRUE(afterClick.variable);
    EXPECT_FALSE(afterClick.bitRateEnabled);
    EXPECT_TRUE(afterClick.minimumEnabled && afterClick.maximumEnabled && afterClick.qualityEnabled);

    const Shown shown = Reopen();
    EXPECT_TRUE(shown.variable);
    EXPECT_FALSE(shown.fixed);
    EXPECT_EQ(shown.bitRate, "96 kbits / sec.");
    EXPECT_EQ(shown.minimum, "96 kbits / sec.");
    EXPECT_EQ(shown.maximum, "256 kbits / sec.");
    EXPECT_EQ(shown.mode, "Dual channel");
    EXPECT_EQ(shown.quality, 7);

    const FirstFrame frame = ExportOneSecond("vbr.mp3");
    EXPECT_EQ(frame.marker, "Xing");
    EXPECT_EQ(frame.channelMode, 2);
}

TEST_F(SettingsDialog, FixedBitRateKeepsTheMaximumAndStoresTheQuality)
{
    ASSERT_EQ(WithSettingsDialog(m_filter.Get(), [&](HWND dialog) {
                  SendDlgItemMessageA(dialog, kVariable, BM_CLICK, 0, 0);
                  Select(dialog, kMaxBitRate, "320 kbits");
                  Press(dialog, IDOK);
              }),
              S_OK);
    ASSERT_EQ(WithSettingsDialog(m_filter.Get(), [&](HWND dialog) {
                  SendDlgItemMessageA(dialog, kFixed, BM_CLICK, 0, 0);
                  Select(dialog, kBitRate, "192 kbits");
                  Select(dialog, kStereoMode, "Joint stereo");
                  SendDlgItemMessageA(dialog, kQuality, TBM_SETPOS, TRUE, 3);
                  Press(dialog, IDOK);
              }),
              S_OK);
    const Shown shown = Reopen();
    EXPECT_TRUE(shown.fixed);
    EXPECT_EQ(shown.bitRate, "192 kbits / sec.");
    EXPECT_EQ(shown.maximum, "320 kbits / sec.");
    EXPECT_EQ(shown.mode, "Joint stereo");
    EXPECT_EQ(shown.quality, 3);

    const FirstFrame frame = ExportOneSecond("cbr192.mp3");
    EXPECT_EQ(frame.marker, "Info");
    EXPECT_EQ(frame.bitrateKbps, 192);
    EXPECT_EQ(frame.channelMode, 1);
}

TEST_F(SettingsDialog, VariableWithoutAMaximumStoresNoneAndCancelChangesNothing)
{
    ASSERT_EQ(WithSettingsDialog(m_filter.Get(), [&](HWND dialog) {
                  SendDlgItemMessageA(dialog, kVariable, BM_CLICK, 0, 0);
                  Press(dialog, IDOK);
              }),
              S_OK);
    ASSERT_EQ(WithSettingsDialog(m_filter.Get(), [&](HWND dialog) {
                  SendDlgItemMessageA(dialog, kFixed, BM_CLICK, 0, 0);
                  Select(dialog, kBitRate, "32 kbits");
                  Select(dialog, kStereoMode, "Joint stereo");
                  Press(dialog, IDCANCEL);
              }),
              S_OK);
    const Shown shown = Reopen();
    EXPECT_TRUE(shown.variable);
    EXPECT_EQ(shown.minimum, "128 kbits / sec.");
    EXPECT_EQ(shown.maximum, "");
    EXPECT_EQ(shown.mode, "Stereo");
    EXPECT_EQ(ExportOneSecond("vbr.mp3").marker, "Xing");
}

} // namespace
