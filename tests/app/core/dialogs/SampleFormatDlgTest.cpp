// The sample format dialogs answered as a user answers them, with the mouse
// and the keyboard: what they show, what they hand back, what they remember,
// and the user presets they keep in the registry.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "DialogInput.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/app/WinApp.h"
#include "dialogs/ConvertFormatDlg.h"
#include "dialogs/SampleFormatDlg.h"

namespace sample_format_dlg_test {

using namespace dialog_input;

const char kChooseCaption[] = "Choose Sample Format";
const char kConvertCaption[] = "Convert Sample Format";

int ProfileInt(const char* section, const char* entry)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(section, entry, -1));
}

std::string PresetsKey()
{
    return std::string(kTestProfileKey) + "\\FormatUserPresets";
}

std::string ItemText(HWND hCombo, int index)
{
    char text[256] = {};
    if (index < 0 || ::SendMessageA(hCombo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text)) == CB_ERR)
        return "";
    return text;
}

// The control's selected entry, empty when none is selected.
std::string Selected(HWND hDlg, int nID)
{
    const HWND hCombo = ::GetDlgItem(hDlg, nID);
    return ItemText(hCombo, static_cast<int>(::SendMessageA(hCombo, CB_GETCURSEL, 0, 0)));
}

std::vector<std::string> Items(HWND hDlg, int nID)
{
    const HWND hCombo = ::GetDlgItem(hDlg, nID);
    std::vector<std::string> items;
    for (int i = 0; i < ::SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i)
        items.push_back(ItemText(hCombo, i));
    return items;
}

std::string Text(HWND hDlg, int nID)
{
    char text[256] = {};
    ::GetDlgItemTextA(hDlg, nID, text, sizeof text);
    return text;
}

// What a dialog shows.
struct Shown
{
    std::string rate, resolution, channels, preset, dither;
    std::vector<std::string> presets, resolutions, channelItems, ditherItems;
};

DialogSteps::Step Capture(Shown& shown)
{
    return [&shown](HWND hDlg) {
        if (!hDlg)
            return false;
        shown = {Text(hDlg, IDC_FORMAT_SAMPLE_RATE),      Selected(hDlg, IDC_FORMAT_RESOLUTION),
                 Selected(hDlg, IDC_FORMAT_CHANNELS),      Selected(hDlg, IDC_FORMAT_PRESETS),
                 Selected(hDlg, IDC_FORMAT_DITHER),        Items(hDlg, IDC_FORMAT_PRESETS),
                 Items(hDlg, IDC_FORMAT_RESOLUTION),       Items(hDlg, IDC_FORMAT_CHANNELS),
                 Items(hDlg, IDC_FORMAT_DITHER)};
        return true;
    };
}

// Replaces the sample rate as a user does: the text selected, then typed over.
DialogSteps::Step TypeRate(const std::string& rate)
{
    return TypeInto(IDC_FORMAT_SAMPLE_RATE, rate);
}

// Chooses the entry with the keyboard and waits until the dialog has it.
std::vector<DialogSteps::Step> Choose(int nID, int index, const std::string& text)
{
    return {ChooseEntry(nID, index), [nID, text](HWND hDlg) { return hDlg && Selected(hDlg, nID) == text; }};
}

// The steps one after the other.
std::vector<DialogSteps::Step> Then(std::initializer_list<std::vector<DialogSteps::Step>> parts)
{
    std::vector<DialogSteps::Step> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// The step, given the dialog with that caption instead of the script's.
DialogSteps::Step In(const char* caption, DialogSteps::Step step)
{
    return [caption, step](HWND) { return step(FindDialog(caption)); };
}

class SampleFormatDialogs : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        TheTestApp().m_messages.clear();
        TheTestApp().m_buttons.clear();
        TheTestApp().m_answer = IDOK;
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }

    testing_support::ComApartment m_com;
};

const std::vector<std::string> kResolutionItems = {"8", "16", "24", "32 (IEEE)"};
const std::vector<std::string> kChannelItems = {"Mono", "Stereo"};

TEST_F(SampleFormatDialogs, FirstUseOffersCdQualityAndOkRemembersIt)
{
    CSampleFormatDlg dlg;
    Shown shown;
    const DialogSteps steps(kChooseCaption, {Capture(shown), Click(IDOK)});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown.rate, "44100");
    EXPECT_EQ(shown.resolution, "16");
    EXPECT_EQ(shown.channels, "Stereo");
    EXPECT_EQ(shown.preset, "[ROM] CD Quality");
    EXPECT_EQ(shown.presets, (std::vector<std::string>{"[ROM] CD Quality", "[ROM] DAT Quality",
                                                       "[ROM] DAT Long Play Quality", "[ROM] DVD Mastering Quality",
                                                       "[ROM] Voice Memo Quality"}));
    EXPECT_EQ(shown.resolutions, kResolutionItems);
    EXPECT_EQ(shown.channelItems, kChannelItems);
    EXPECT_EQ(ProfileInt("NewFormatDlg", "SampleRate"), 44100);
    EXPECT_EQ(ProfileInt("NewFormatDlg", "Resolution"), 16);
    EXPECT_EQ(ProfileInt("NewFormatDlg", "Channels"), 2);
}

TEST_F(SampleFormatDialogs, TheConversionStartsFromItsOwnLastChoice)
{
    // The format of new recordings is not the conversion's.
    TheTestApp().WriteProfileInt("NewFormatDlg", "SampleRate", 8000);
    CConvertFormatDlg dlg;
    Shown shown;
    const DialogSteps steps(kConvertCaption, {Capture(shown), Click(IDCANCEL)});
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown.rate, "44100");
    EXPECT_EQ(shown.resolution, "16");
    EXPECT_EQ(shown.channels, "Stereo");
    EXPECT_EQ(shown.dither, "Noise shaping and dithering");
    EXPECT_EQ(shown.preset, "CD Quality");
    EXPECT_EQ(shown.presets, (std::vector<std::string>{"CD Quality", "DAT Quality", "DAT Long Play Quality",
                                                       "Super Audio CD Quality", "Voice Memo Quality"}));
    EXPECT_EQ(shown.ditherItems, (std::vector<std::string>{"No dithering", "Noise shaping only",
                                                           "Noise shaping and dithering"}));
    EXPECT_EQ(shown.channelItems, kChannelItems);
}

TEST_F(SampleFormatDialogs, ABuiltInPresetSetsTheFormat)
{
    struct Case
    {
        int index;
        std::string rate, resolution, channels;
        int nResolution, nChannels;
    };
    const Case cases[] = {
        {4, "16000", "16", "Mono", 16, 1},     // Voice Memo
        {3, "96000", "24", "Stereo", 24, 2},   // DVD Mastering
        {2, "32000", "16", "Stereo", 16, 2},   // DAT Long Play
    };
    for (const Case& c : cases) {
        CSampleFormatDlg dlg;
        Shown shown;
        const DialogSteps steps(kChooseCaption, {ChooseEntry(IDC_FORMAT_PRESETS, c.index),
                                                 WaitForText(IDC_FORMAT_SAMPLE_RATE, c.rate), Capture(shown),
                                                 Click(IDOK)});
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.rate;
        EXPECT_EQ(shown.resolution, c.resolution) << c.rate;
        EXPECT_EQ(shown.channels, c.channels) << c.rate;
        EXPECT_EQ(dlg.m_nSampleRate, std::stoi(c.rate));
        EXPECT_EQ(dlg.m_nResolution, c.nResolution) << c.rate;
        EXPECT_EQ(dlg.m_nChannels, c.nChannels) << c.rate;
    }
}

TEST_F(SampleFormatDialogs, TheConversionRemembersTheChoiceOnOkOnly)
{
    for (const int button : {IDCANCEL, IDOK}) {
        CConvertFormatDlg dlg;
        const DialogSteps steps(kConvertCaption, Then({{TypeRate("22050"), WaitForText(IDC_FORMAT_SAMPLE_RATE, "22050")},
                                                       Choose(IDC_FORMAT_RESOLUTION, 0, "8"),
                                                       Choose(IDC_FORMAT_CHANNELS, 0, "Mono"),
                                                       Choose(IDC_FORMAT_DITHER, 0, "No dithering"),
                                                       {Click(button)}}));
        ASSERT_EQ(dlg.DoModal(), button);
        const bool stored = button == IDOK;
        EXPECT_EQ(ProfileInt("ConvertFormatDlg", "SampleRate"), stored ? 22050 : -1);
        EXPECT_EQ(ProfileInt("ConvertFormatDlg", "Resolution"), stored ? 8 : -1);
        EXPECT_EQ(ProfileInt("ConvertFormatDlg", "Channels"), stored ? 1 : -1);
        EXPECT_EQ(ProfileInt("ConvertFormatDlg", "DitherMode"), stored ? 0 : -1);
        // The format for new recordings stays as it was.
        EXPECT_EQ(ProfileInt("NewFormatDlg", "SampleRate"), -1);
    }
}

TEST_F(SampleFormatDialogs, ARateOutOfRangeIsRefusedAndTheDialogStaysOpen)
{
    struct Case
    {
        bool convert;
        const char* rate;
    };
    for (const Case& c : {Case{false, "0"}, Case{true, "0"}, Case{true, "600000"}}) {
        Reset();
        std::unique_ptr<CSampleFormatDlg> dlg(c.convert ? new CConvertFormatDlg : new CSampleFormatDlg);
        const char* section = c.convert ? "ConvertFormatDlg" : "NewFormatDlg";
        int messageBoxes = 0;
        std::vector<std::string> messages;
        int storedWhileRefused = 0;
        const DialogSteps steps(c.convert ? kConvertCaption : kChooseCaption,
                                {TypeRate(c.rate), WaitForText(IDC_FORMAT_SAMPLE_RATE, c.rate), Click(IDOK),
                                 CloseMessageBox(messageBoxes, &messages),
                                 [&](HWND hDlg) {
                                     storedWhileRefused = ProfileInt(section, "SampleRate");
                                     return hDlg && ::IsWindowEnabled(hDlg);
                                 },
                                 TypeRate("48000"), WaitForText(IDC_FORMAT_SAMPLE_RATE, "48000"), Click(IDOK)});
        ASSERT_EQ(dlg->DoModal(), IDOK) << c.rate;
        EXPECT_EQ(messageBoxes, 1) << c.rate;
        EXPECT_EQ(messages, std::vector<std::string>{"Please enter an integer between 1 and 512000."}) << c.rate;
        EXPECT_EQ(storedWhileRefused, -1) << c.rate;
        EXPECT_EQ(ProfileInt(section, "SampleRate"), 48000) << c.rate;
    }
}

TEST_F(SampleFormatDialogs, UserPresetsAreStoredChosenAndRemoved)
{
    TheTestApp().m_answer = IDNO;
    CSampleFormatDlg dlg;
    Shown chosen;
    std::vector<std::string> afterRemoval;
    RegistryValue stored;
    const auto addPreset = [](const char* name) {
        return std::vector<DialogSteps::Step>{Click(IDC_FORMAT_ADD_PRESET),
                                              In("Add Preset",
                                                 [name](HWND hAdd) {
                                                     if (!hAdd)
                                                         return false;
                                                     TypeText(name);
                                                     return true;
                                                 }),
                                              In("Add Preset", WaitForText(IDC_PRESET_NAME, name)),
                                              In("Add Preset", Click(IDOK))};
    };
    const DialogSteps steps(
        kChooseCaption,
        Then({// Stored as "[User] Field": 22050 Hz, 32-bit float, mono.
              {TypeRate("22050"), WaitForText(IDC_FORMAT_SAMPLE_RATE, "22050")},
              Choose(IDC_FORMAT_RESOLUTION, 3, "32 (IEEE)"), Choose(IDC_FORMAT_CHANNELS, 0, "Mono"),
              addPreset("Field"),
              {WaitFor([] { return ReadValue(PresetsKey(), "[User] Field").type == REG_BINARY; }),
               [&](HWND) {
                   stored = ReadValue(PresetsKey(), "[User] Field");
                   return true;
               }},
              // Chosen again after another preset.
              Choose(IDC_FORMAT_PRESETS, 1, "[ROM] DAT Quality"), {WaitForText(IDC_FORMAT_SAMPLE_RATE, "48000")},
              Choose(IDC_FORMAT_PRESETS, 5, "[User] Field"),
              {WaitForText(IDC_FORMAT_SAMPLE_RATE, "22050"), Capture(chosen)},
              // The same name again is asked about, and No keeps the stored preset.
              {TypeRate("8000"), WaitForText(IDC_FORMAT_SAMPLE_RATE, "8000")}, addPreset("Field"),
              {WaitFor([] { return !TheTestApp().m_messages.empty(); }),
               // Removed.
               Click(IDC_FORMAT_REMOVE_PRESET),
               In("Remove Preset",
                  [](HWND hRemove) {
                      if (!hRemove)
                          return false;
                      ::SetFocus(::GetDlgItem(hRemove, IDC_PRESET_NAMES));
                      PressKey(VK_HOME);
                      return true;
                  }),
               In("Remove Preset", Click(IDOK)), WaitFor([] { return ValueNames(PresetsKey()).empty(); }),
               [&](HWND hDlg) {
                   afterRemoval = Items(hDlg, IDC_FORMAT_PRESETS);
                   return true;
               },
               Click(IDCANCEL)}}));
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_TRUE(steps.Finished());
    EXPECT_EQ(stored.bytes, (std::vector<BYTE>{0x22, 0x56, 0, 0, 32, 0, 1, 0}));
    EXPECT_EQ(ReadValue(PresetsKey(), "[User] Field").type, static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(chosen.preset, "[User] Field");
    EXPECT_EQ(chosen.presets.size(), 6u);
    EXPECT_EQ(chosen.resolution, "32 (IEEE)");
    EXPECT_EQ(chosen.channels, "Mono");
    ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
    EXPECT_EQ(TheTestApp().m_messages[0],
              "A preset with the same name already exists. Do you wish to overwrite the preset?");
    EXPECT_EQ(TheTestApp().m_buttons[0], static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(afterRemoval.size(), 5u);
}

TEST_F(SampleFormatDialogs, WhatCannotBeShownIsLeftUnselected)
{
    // Surround is not offered, and a preset of the wrong size is no format.
    TheTestApp().WriteProfileInt("NewFormatDlg", "Channels", 6);
    const BYTE shortValue[4] = {0x40, 0x1F, 0, 0};
    RegSetKeyValueA(HKEY_CURRENT_USER, PresetsKey().c_str(), "[User] Broken", REG_BINARY, shortValue,
                    sizeof shortValue);
    CSampleFormatDlg dlg;
    Shown shown, afterBroken;
    // Passing Voice Memo on the way down, whose format the broken preset keeps.
    const DialogSteps steps(kChooseCaption, Then({{Capture(shown)}, Choose(IDC_FORMAT_PRESETS, 5, "[User] Broken"),
                                                  {Capture(afterBroken), Click(IDCANCEL)}}));
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown.channels, "");
    EXPECT_EQ(shown.preset, "");
    EXPECT_EQ(afterBroken.rate, "16000");
    EXPECT_EQ(afterBroken.channels, "Mono");
}

// Values no item stands for are damaged: the stored format falls back to the
// defaults, and such a preset changes nothing when chosen.
TEST_F(SampleFormatDialogs, DamagedFormatsAreNotTaken)
{
    TheTestApp().WriteProfileInt("NewFormatDlg", "Resolution", 12);
    TheTestApp().WriteProfileInt("NewFormatDlg", "Channels", 0);
    const struct
    {
        const char* name;
        BYTE bytes[8];
    } presets[] = {
        {"[User] Rate 0", {0, 0, 0, 0, 16, 0, 2, 0}},
        {"[User] Rate 600000", {0xC0, 0x27, 0x09, 0, 16, 0, 2, 0}},
        {"[User] 12 bits", {0x22, 0x56, 0, 0, 12, 0, 2, 0}},
        {"[User] No channels", {0x22, 0x56, 0, 0, 16, 0, 0, 0}},
        {"[User] 3 channels", {0x22, 0x56, 0, 0, 16, 0, 3, 0}},
    };
    for (const auto& preset : presets)
        RegSetKeyValueA(HKEY_CURRENT_USER, PresetsKey().c_str(), preset.name, REG_BINARY, preset.bytes,
                        sizeof preset.bytes);
    CSampleFormatDlg dlg;
    Shown shown;
    // Voice Memo, then each damaged preset in the list's order.
    std::vector<Shown> afterEach(std::size(presets));
    std::vector<DialogSteps::Step> steps = {Capture(shown), ChooseEntry(IDC_FORMAT_PRESETS, 4),
                                            WaitForText(IDC_FORMAT_SAMPLE_RATE, "16000")};
    for (size_t i = 0; i < afterEach.size(); ++i) {
        const int index = 5 + static_cast<int>(i);
        steps.push_back(ChooseEntry(IDC_FORMAT_PRESETS, index));
        steps.push_back([index](HWND hDlg) {
            return hDlg && ::SendDlgItemMessageA(hDlg, IDC_FORMAT_PRESETS, CB_GETCURSEL, 0, 0) == index;
        });
        steps.push_back(Capture(afterEach[i]));
    }
    steps.push_back(Click(IDCANCEL));
    const DialogSteps script(kChooseCaption, steps);
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown.rate, "44100");
    EXPECT_EQ(shown.resolution, "16");
    EXPECT_EQ(shown.channels, "Stereo");
    for (const Shown& after : afterEach) {
        EXPECT_EQ(after.rate, "16000") << after.preset;
        EXPECT_EQ(after.resolution, "16") << after.preset;
        EXPECT_EQ(after.channels, "Mono") << after.preset;
    }
    EXPECT_EQ(dlg.m_nSampleRate, 16000);
    EXPECT_EQ(dlg.m_nResolution, 16);
    EXPECT_EQ(dlg.m_nChannels, 1);
}

} // namespace sample_format_dlg_test
