// Writes the seed corpus of the panes' archive fuzzer: a well-formed saved
// form of a navigation bar's custom pages and of a tasks pane's settings.
#include <fstream>
#include <string>

#include "panes/OutlookBarArchive.h"
#include "panes/TasksPaneArchive.h"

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
    OutlookCustomPages pages;
    pages.pages = {{0xF000, "Favourites"}, {0xF001, "Recent"}};
    pages.buttonCount = 2;
    Save(folder, "outlook-pages", WriteOutlookCustomPages(pages));
    TasksPaneSettings settings;
    settings.alignment = 0x2000;
    settings.recentFloating[2] = 200;
    settings.recentFloating[3] = 300;
    settings.metrics = std::vector<std::int32_t>(9, -1);
    settings.page = 1;
    settings.pageNames = {"Tasks", "Export"};
    settings.caption = "Tasks";
    Save(folder, "tasks-settings", WriteTasksPaneSettings(settings));
    return 0;
}
