// The saved forms of the colour and calendar bars and of the colour and
// calendar menu buttons: their bytes as Python's struct reads them, round
// trips through the live objects, and damaged forms refused whole.
#include <gtest/gtest.h>

#include <fstream>

#include "PickersTestSupport.h"
#include "UnixTools.h"
#include "commandbars/ToolBar.h"
#include "panes/CalendarMenuButton.h"
#include "panes/ColorBar.h"
#include "panes/ColorMenuButton.h"
#include "panes/PickerArchive.h"

using namespace pickers_testing;

namespace {

// What the peer reads from the bytes, one field a line.
std::vector<std::string> Decoded(const std::string& kind, const std::vector<std::uint8_t>& bytes)
{
    unix_tools::ScratchFolder folder;
    std::ofstream(folder.path("saved.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return RunPeer("archive " + kind + " " + folder.unixPath("saved.bin") + " {OUT}");
}

ColorBarRecord SampleColourBar()
{
    ColorBarRecord record;
    record.toolBar.alignment = 0x1000;
    record.columns = 4;
    record.rowsHorizontal = 2;
    record.columnsVertical = -1;
    record.automaticColour = 0x00336699;
    record.automaticLabel = "Automatic";
    record.otherLabel = "More Colors...";
    record.documentLabel = "";
    record.tearOff = 1;
    record.commandId = 32900;
    record.standardDialog = 1;
    record.colours = {0x0000FF, 0x00FF00, 0xFF0000};
    return record;
}

ArchiveButton SampleColourButton()
{
    CVaroColorMenuButton button(32901, "Colour", 2);
    button.colours = {0x0000FF, 0x123456};
    button.columns = 3;
    button.columnsVertical = 1;
    button.rowsHorizontal = 2;
    button.showAutomatic = TRUE;
    button.showDocumentColours = TRUE;
    button.automaticLabel = "Auto";
    button.otherLabel = "Other";
    button.documentLabel = "Document";
    button.automaticColour = 0x00FFFFFF;
    button.standardDialog = TRUE;
    return button.ToArchive();
}

// The bytes of a button after its menu-button part (the class names differ in length).
std::vector<std::uint8_t> OwnFields(const ArchiveButton& button, const char* ownClass)
{
    ArchiveButton base = button;
    base.kind = ArchiveButtonKind::Menu;
    const std::vector<std::uint8_t> all = WriteButtonObject(button, varoCurrentDataVersion);
    const size_t baseSize = WriteButtonObject(base, varoCurrentDataVersion).size() -
                            std::string("CVaroToolbarMenuButton").size() + std::string(ownClass).size();
    return {all.begin() + static_cast<std::ptrdiff_t>(baseSize), all.end()};
}

} // namespace

TEST(PickerArchive, ColourBarBytesAreTheLockedToolbarThenItsFields)
{
    const std::vector<std::string> fields = Decoded("colorbar", WriteColorBarRecord(SampleColourBar()));
    const std::vector<std::string> expected = {"4096", "1", "4", "2", "-1", std::to_string(0x00336699), "Automatic",
                                               "More Colors...", "", "1", "32900", "1", "3",
                                               std::to_string(0x0000FF), std::to_string(0x00FF00),
                                               std::to_string(0xFF0000)};
    EXPECT_EQ(fields, expected);
}

TEST(PickerArchive, CalendarBarBytesAreTheLockedToolbarThenNotifyAndCommand)
{
    CalendarBarRecord record;
    record.notify = 0;
    record.commandId = 33000;
    EXPECT_EQ(Decoded("calendarbar", WriteCalendarBarRecord(record)),
              (std::vector<std::string>{"0", "1", "0", "33000"}));
}

TEST(PickerArchive, MenuButtonsAppendTheirFieldsToTheMenuButtonsData)
{
    const std::vector<std::string> colour = Decoded("colorfields", OwnFields(SampleColourButton(), "CVaroColorMenuButton"));
    const std::vector<std::string> expected = {"2", std::to_string(0x0000FF), std::to_string(0x123456), "3", "1", "2",
                                               "1", "0", "1", "Auto", "Other", "Document",
                                               std::to_string(0x00FFFFFF), "1"};
    EXPECT_EQ(colour, expected);

    CVaroCalendarMenuButton calendar(33001, "Date");
    EXPECT_EQ(Decoded("calendarfields", OwnFields(calendar.ToArchive(), "CVaroCalendarMenuButton")),
              (std::vector<std::string>{"-1", "-1", "-1", "0"}));
}

TEST(PickerArchive, ButtonsAndBarsComeBackAsTheyWereSaved)
{
    const ArchiveButton saved = SampleColourButton();
    const std::optional<ArchiveButton> read = ReadButtonObject(WriteButtonObject(saved, varoCurrentDataVersion),
                                                               varoCurrentDataVersion);
    ASSERT_TRUE(read);
    const std::unique_ptr<CVaroToolbarButton> made = CVaroToolbarButton::CreateFromArchive(*read);
    auto* colour = dynamic_cast<CVaroColorMenuButton*>(made.get());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->ToArchive(), saved);
    // The selected colour is not saved.
    EXPECT_EQ(colour->selectedColour, (COLORREF)-1);

    CVaroCalendarMenuButton calendar(33001, "Date");
    calendar.values[3] = 7;
    const auto calendarRead = ReadButtonObject(WriteButtonObject(calendar.ToArchive(), varoCurrentDataVersion),
                                               varoCurrentDataVersion);
    ASSERT_TRUE(calendarRead);
    const auto calendarMade = CVaroToolbarButton::CreateFromArchive(*calendarRead);
    ASSERT_NE(dynamic_cast<CVaroCalendarMenuButton*>(calendarMade.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CVaroCalendarMenuButton*>(calendarMade.get())->values[3], 7);

    HostWindow host;
    CVaroColorBar bar;
    ASSERT_TRUE(bar.Create(&host, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 1, nullptr));
    const std::optional<ColorBarRecord> record = ReadColorBarRecord(WriteColorBarRecord(SampleColourBar()));
    ASSERT_TRUE(record);
    bar.ApplyColorBarRecord(*record);
    EXPECT_EQ(bar.ToColorBarRecord().colours, SampleColourBar().colours);
    EXPECT_EQ(bar.otherLabel, "More Colors...");
    EXPECT_EQ(bar.GetCount(), 1 + 3 + 1 + 2);
}

TEST(PickerArchive, DamagedFormsAreRefusedWhole)
{
    const std::vector<std::uint8_t> colourBar = WriteColorBarRecord(SampleColourBar());
    auto with = [](std::vector<std::uint8_t> bytes, size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    // Offsets: toolbar 8, counts 12, automatic colour 4, labels 10 + 15 + 1, flags and command 12, count 4.
    const size_t tearOffAt = 8 + 12 + 4 + 10 + 15 + 1, countAt = tearOffAt + 12;
    const struct
    {
        const char* damage;
        std::vector<std::uint8_t> bytes;
    } colourCases[] = {
        {"truncated", {colourBar.begin(), colourBar.end() - 1}},
        {"trailing byte", [&] { auto b = colourBar; b.push_back(0); return b; }()},
        {"tear-off flag 2", with(colourBar, tearOffAt, 2)},
        {"colour count past the end", with(colourBar, countAt, 1000)},
        {"colour beyond RGB", with(colourBar, countAt + 4, 0x01000000)},
        {"foreign alignment", with(colourBar, 0, 0x12345)},
        {"empty", {}},
    };
    ASSERT_TRUE(ReadColorBarRecord(colourBar));
    for (const auto& c : colourCases)
        EXPECT_FALSE(ReadColorBarRecord(c.bytes)) << c.damage;

    CalendarBarRecord calendar;
    const std::vector<std::uint8_t> calendarBar = WriteCalendarBarRecord(calendar);
    ASSERT_TRUE(ReadCalendarBarRecord(calendarBar));
    EXPECT_FALSE(ReadCalendarBarRecord(with(calendarBar, 8, 2))) << "notify 2";
    EXPECT_FALSE(ReadCalendarBarRecord({calendarBar.begin(), calendarBar.end() - 2})) << "truncated";

    ArchiveButton button = SampleColourButton();
    button.showOther = 3;
    EXPECT_FALSE(ReadButtonObject(WriteButtonObject(button, varoCurrentDataVersion), varoCurrentDataVersion));
    button = SampleColourButton();
    button.columns = 100000;
    EXPECT_FALSE(ReadButtonObject(WriteButtonObject(button, varoCurrentDataVersion), varoCurrentDataVersion));
}
