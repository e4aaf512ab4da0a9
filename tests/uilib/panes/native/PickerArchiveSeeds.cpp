// Writes the seed corpus of the picker archive fuzzer: a well-formed saved
// form of each picker into the folder given.
#include <fstream>
#include <string>

#include "commandbars/ToolBarArchive.h"
#include "panes/PickerArchive.h"

namespace {

void Save(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    ColorBarRecord colours;
    colours.toolBar.alignment = 0x2000;
    colours.columns = 5;
    colours.automaticColour = 0;
    colours.automaticLabel = "Automatic";
    colours.otherLabel = "More Colors...";
    colours.commandId = 32800;
    colours.colours = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    Save(folder, "colour-bar", WriteColorBarRecord(colours));
    CalendarBarRecord calendar;
    calendar.commandId = 32801;
    Save(folder, "calendar-bar", WriteCalendarBarRecord(calendar));

    ArchiveButton colourButton;
    colourButton.kind = ArchiveButtonKind::ColorMenu;
    colourButton.id = 32800;
    colourButton.text = "Colour";
    colourButton.colours = {0x0000FF, 0x00FF00};
    colourButton.showAutomatic = 1;
    colourButton.automaticLabel = "Automatic";
    Save(folder, "colour-button", WriteButtonObject(colourButton, varoCurrentDataVersion));
    ArchiveButton calendarButton;
    calendarButton.kind = ArchiveButtonKind::CalendarMenu;
    calendarButton.id = 32801;
    calendarButton.text = "Date";
    Save(folder, "calendar-button", WriteButtonObject(calendarButton, varoCurrentDataVersion));
    ToolBarRecord toolBar;
    toolBar.buttons = {colourButton, calendarButton};
    toolBar.name = "Pickers";
    Save(folder, "picker-toolbar", WriteToolBarRecord(toolBar, varoCurrentDataVersion));
    return 0;
}
