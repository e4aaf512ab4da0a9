// The saved form of toolbars: exact bytes, round trips across the version
// gates, and damaged or foreign blobs refused whole.
#include <gtest/gtest.h>

#include "commandbars/ToolBarArchive.h"

namespace {

ArchiveButton Plain(std::uint32_t id, std::string text = {})
{
    ArchiveButton button;
    button.id = id;
    button.image = static_cast<std::int32_t>(id % 7);
    button.text = std::move(text);
    return button;
}

ArchiveButton Menu(std::uint32_t id, std::string text, std::vector<ArchiveButton> items)
{
    ArchiveButton button = Plain(id, std::move(text));
    button.kind = ArchiveButtonKind::Menu;
    button.subItems = std::move(items);
    button.palette = 1;
    button.paletteRows = 3;
    button.tearOffId = 9;
    return button;
}

ToolBarRecord SampleRecord()
{
    ToolBarRecord record;
    record.alignment = 0x2000;
    record.visible = 1;
    record.buttons = {Plain(101, "&New"), Plain(0), Menu(0, "&Recent", {Plain(111, "&1 first.wav"), Plain(112)}),
                      Plain(std::uint32_t(-1), std::string(300, 'x'))};
    record.buttons[1].style = 1;
    record.textLabels = 1;
    record.name = "File";
    record.recentLength = 240;
    return record;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

TEST(ToolBarArchive, OneButtonInTheFrameworkFormat)
{
    ToolBarRecord record;
    record.alignment = 0x2000;
    record.visible = 1;
    record.buttons = {Plain(0x65, "A")};
    record.buttons[0].image = 2;
    record.name = "T";
    record.recentLength = 7;
    const std::vector<std::uint8_t> expected = Bytes({
        0x00, 0x20, 0, 0, 1, 0, 0, 0,                  // side, visible
        1, 0,                                          // one button
        0xFF, 0xFF, 1, 0, 18, 0,                       // new class, schema 1, name length
        'C', 'V', 'a', 'r', 'o', 'T', 'o', 'o', 'l', 'b', 'a', 'r', 'B', 'u', 't', 't', 'o', 'n',
        0x65, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0,         // id, style, image
        1, 'A',                                        // text
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, // user image, from list, show text, show image
        1, 0, 0, 0,                                    // visible
        0, 0, 0, 0, 1, 'T', 7, 0, 0, 0                 // text labels, name, recent length
    });
    EXPECT_EQ(WriteToolBarRecord(record, varoCurrentDataVersion), expected);
}

TEST(ToolBarArchive, SecondButtonOfAClassIsAClassReference)
{
    const std::vector<std::uint8_t> bytes = WriteButtonList({Plain(1), Plain(2)}, varoCurrentDataVersion);
    // Count, new class record (6 + 18), the first button's 33 bytes, then tag 0x8001.
    const size_t second = 2 + 6 + 18 + 33;
    ASSERT_GT(bytes.size(), second + 2);
    EXPECT_EQ(bytes[second], 0x01);
    EXPECT_EQ(bytes[second + 1], 0x80);
}

TEST(ToolBarArchive, RoundTripsAcrossDataVersions)
{
    struct Case
    {
        std::uint32_t version;
        bool visibleStored, paletteStored, lengthStored;
    };
    for (const Case& c : {Case{varoCurrentDataVersion, true, true, true}, Case{0x70000, true, false, true},
                          Case{0x60520, true, true, true}, Case{0x60410, true, false, true},
                          Case{0x60400, false, false, true}, Case{0x600FF, false, false, false}}) {
        SCOPED_TRACE(c.version);
        ToolBarRecord record = SampleRecord();
        if (!c.visibleStored)
            record.buttons[0].visible = 0;
        const auto read = ReadToolBarRecord(WriteToolBarRecord(record, c.version), c.version, false);
        ASSERT_TRUE(read.has_value());
        ToolBarRecord expected = record;
        auto adjust = [&](ArchiveButton& button, auto& self) -> void {
            if (!c.visibleStored)
                button.visible = 1;
            if (!c.paletteStored) {
                button.palette = 0;
                button.paletteRows = 1;
            }
            for (ArchiveButton& item : button.subItems)
                self(item, self);
        };
        for (ArchiveButton& button : expected.buttons)
            adjust(button, adjust);
        if (!c.lengthStored)
            expected.recentLength = 0;
        EXPECT_EQ(*read, expected);
    }
}

TEST(ToolBarArchive, LockedBarKeepsOnlyItsSideAndVisibility)
{
    ToolBarRecord record = SampleRecord();
    record.locked = true;
    const auto bytes = WriteToolBarRecord(record, varoCurrentDataVersion);
    EXPECT_EQ(bytes, Bytes({0, 0x20, 0, 0, 1, 0, 0, 0}));
    const auto read = ReadToolBarRecord(bytes, varoCurrentDataVersion, true);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->buttons.empty());
}

TEST(ToolBarArchive, EveryTruncationIsRefused)
{
    const auto bytes = WriteToolBarRecord(SampleRecord(), varoCurrentDataVersion);
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ReadToolBarRecord({bytes.data(), length}, varoCurrentDataVersion, false)) << length;
}

TEST(ToolBarArchive, DamagedAndForeignBlobsAreRefused)
{
    const auto good = WriteButtonList({Plain(1, "a"), Plain(2)}, varoCurrentDataVersion);
    struct Damage
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto patched = [&good](size_t at, std::initializer_list<int> values) {
        std::vector<std::uint8_t> bytes = good;
        size_t i = at;
        for (int value : values)
            bytes[i++] = static_cast<std::uint8_t>(value);
        return bytes;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<std::uint8_t> foreign = good;
    foreign[8] = 'X';  // "XVaroToolbarButton": another program's class
    const std::vector<Damage> damages = {
        {"a null element", patched(2, {0, 0})},
        {"an object back-reference", patched(2 + 6 + 18 + 34, {1, 0})},
        {"a reference to no class", patched(2 + 6 + 18 + 34, {9, 0x80})},
        {"a count far beyond the data", patched(0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"a bytes left over", trailing},
        {"a foreign class", foreign},
        {"a wide string", patched(2 + 6 + 18 + 12, {0xFF, 0xFE, 0xFF})},
    };
    for (const Damage& damage : damages)
        EXPECT_FALSE(ReadButtonList(damage.bytes, varoCurrentDataVersion)) << damage.what;
    EXPECT_TRUE(ReadButtonList(good, varoCurrentDataVersion));

    // A side that is not one of the four, or a visibility that is not a BOOL.
    EXPECT_FALSE(ReadToolBarRecord(Bytes({1, 0, 0, 0, 1, 0, 0, 0}), varoCurrentDataVersion, true));
    EXPECT_FALSE(ReadToolBarRecord(Bytes({0, 0x20, 0, 0, 2, 0, 0, 0}), varoCurrentDataVersion, true));
}

TEST(ToolBarArchive, DeeplyNestedMenusAreRefused)
{
    ArchiveButton nested = Plain(1);
    for (int depth = 0; depth < 40; ++depth)
        nested = Menu(0, "m", {nested});
    EXPECT_FALSE(ReadButtonList(WriteButtonList({nested}, varoCurrentDataVersion), varoCurrentDataVersion));
}

TEST(ToolBarArchive, CommandListsRoundTripAndRefuseDamage)
{
    const std::vector<std::uint32_t> ids = {5, 0xE110, 70000};
    EXPECT_EQ(ReadIdList(WriteIdList(ids)), ids);
    EXPECT_EQ(WriteIdList({}), Bytes({0, 0}));
    const std::vector<std::pair<std::uint32_t, std::int32_t>> images = {{5, -1}, {7, 3}};
    EXPECT_EQ(ReadIdImageMap(WriteIdImageMap(images)), images);
    EXPECT_FALSE(ReadIdList(Bytes({2, 0, 1, 0, 0, 0})));
    EXPECT_FALSE(ReadIdImageMap(Bytes({1, 0, 1, 0, 0, 0, 2, 0, 0})));
}

} // namespace

namespace {

ArchiveButton Hosted(ArchiveButtonKind kind, std::uint32_t id)
{
    ArchiveButton button = Plain(id);
    button.kind = kind;
    button.width = 120;
    button.controlStyle = 0x50200402;
    button.controlText = "Stereo";
    button.contextMenuId = 7;
    if (button.IsComboBox()) {
        button.itemTexts = {"Mono", "Stereo"};
        button.itemData = {1, 2};
        button.selection = 1;
        if (kind == ArchiveButtonKind::HelpComboBox)
            button.prompt = "Type a question";
    } else {
        button.calculator = 1;
    }
    return button;
}

} // namespace

TEST(ToolBarArchive, HostedControlsRoundTripInEveryVersion)
{
    // An edit box saved under 7.0 has neither context menu nor calculator:
    // what is written for it reads back whole, and so do the others.
    for (std::uint32_t version : {varoCurrentDataVersion, 0x70000u, 0x60720u, 0x60410u, 0x60400u}) {
        SCOPED_TRACE(version);
        std::vector<ArchiveButton> buttons = {Hosted(ArchiveButtonKind::ComboBox, 5),
                                              Hosted(ArchiveButtonKind::EditBox, 6), Plain(7, "&Go"),
                                              Hosted(ArchiveButtonKind::HelpComboBox, 8)};
        const auto read = ReadButtonList(WriteButtonList(buttons, version), version);
        ASSERT_TRUE(read.has_value());
        if (version <= 0x6040F) {
            buttons[0].contextMenuId = 0;
            buttons[1].contextMenuId = 0;
            buttons[3].contextMenuId = 0;
        }
        if (version == 0x70000 || version <= 0x6071F)
            buttons[1].calculator = 0;
        if (version == 0x70000)
            buttons[1].contextMenuId = 0;
        if (version < 0x60410)
            for (ArchiveButton& button : buttons)
                button.visible = 1;
        EXPECT_EQ(*read, buttons);
    }
    // A selection past the items is not a combo of ours.
    std::vector<ArchiveButton> damaged = {Hosted(ArchiveButtonKind::ComboBox, 5)};
    damaged[0].selection = 2;
    EXPECT_FALSE(ReadButtonList(WriteButtonList(damaged, varoCurrentDataVersion), varoCurrentDataVersion));
}
