// Writes the seed corpus of the toolbar archive fuzzer: a few well-formed
// layouts of each kind into the folder given.
#include <fstream>
#include <string>

#include "commandbars/ToolBarArchive.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
}

ArchiveButton Button(std::uint32_t id, const char* text)
{
    ArchiveButton button;
    button.id = id;
    button.text = text;
    button.image = static_cast<std::int32_t>(id % 5);
    return button;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    ArchiveButton recent = Button(0, "&Recent");
    recent.kind = ArchiveButtonKind::Menu;
    recent.subItems = {Button(111, "&1 first.wav"), Button(112, "&2 second.wav")};
    ToolBarRecord record;
    record.alignment = 0x2000;
    record.buttons = {Button(101, "&New"), Button(0, ""), recent, Button(103, "")};
    record.buttons[1].style = 1;
    record.name = "File";
    Save(folder, "toolbar-current", WriteToolBarRecord(record, varoCurrentDataVersion));
    Save(folder, "toolbar-7.0", WriteToolBarRecord(record, 0x70000));
    Save(folder, "toolbar-6.0", WriteToolBarRecord(record, 0x600FF));
    record.locked = true;
    Save(folder, "toolbar-locked", WriteToolBarRecord(record, varoCurrentDataVersion));
    Save(folder, "dragged-button", WriteButtonObject(recent, varoCurrentDataVersion));
    Save(folder, "id-list", WriteIdList({5, 0xE110, 70000}));
    Save(folder, "id-images", WriteIdImageMap({{5, -1}, {7, 3}}));
    Save(folder, "command-usage", WriteCommandUsage({7, {{10, 2}, {20, 1}, {30, 4}}}));
    return 0;
}
