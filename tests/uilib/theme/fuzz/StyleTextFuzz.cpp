// Fuzz target: the style text reader. Reads a text the way the look loads
// its style, section by section and element by element with every typed
// form; each successful read must shrink the text, and nothing may read
// outside it.
#include "theme/StyleText.h"

#include <cstdlib>

using namespace styletext;

namespace {

const char* const names[] = {"STYLE", "VERSION", "NUMBER", "TYPE", "GLOBALS", "MAINWND", "CAPTION", "BUTTONS",
                             "NORMAL", "SIZE", "CORNERS", "SIDES", "INTERIOR", "RECT", "TRANSPARENT", "TOOLTIP",
                             "R", "G", "B", "A", "X", "Y", "OFFSET", "LEFTTOP", "RIGHTBOTTOM", "LEFT", "TOP",
                             "RIGHT", "BOTTOM", "WIDTH", "HEIGHT", "FONT", "WEIGHT", "BarFace", ""};

void ReadValue(const std::string& content)
{
    uint32_t color = 0;
    int32_t x = 0, y = 0, rect[4] = {};
    ParseColor(content, color);
    ParsePoint(content, x, y);
    ParseSize(content, x, y);
    ParseRect(content, rect);
    ReadNumber(content);
    ReadBoolWord(content);
    std::vector<std::string> items;
    SplitString(content, ",", items);
}

void ReadSection(std::string text, int depth)
{
    for (const char* name : names) {
        std::string content;
        while (true) {
            const size_t before = text.size();
            if (!ExtractTag(text, name, content))
                break;
            if (text.size() >= before)
                std::abort();
            ReadValue(content);
            if (depth < 3)
                ReadSection(content, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadSection(text, 0);
    // A name taken from the text itself: up to its first '>'.
    const size_t end = text.find('>');
    if (end != std::string::npos && end > 0) {
        std::string buffer = text.substr(end + 1), content;
        if (ExtractTag(buffer, std::string_view(text).substr(0, end), content))
            ReadValue(content);
    }
    return 0;
}
