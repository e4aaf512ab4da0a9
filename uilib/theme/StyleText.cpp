#include "theme/StyleText.h"

#include <cctype>

namespace styletext {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool StartsAt(std::string_view text, size_t at, std::string_view pattern)
{
    return at <= text.size() && text.size() - at >= pattern.size() && text.compare(at, pattern.size(), pattern) == 0;
}

// Extracts name from a private copy of text, trimmed; empty when missing.
std::string Take(std::string& buffer, std::string_view name)
{
    std::string content;
    ExtractTag(buffer, name, content);
    return content;
}

// The items of a value: the tagged ones when all are present, otherwise the
// comma list of what is left of the text. An empty result means unusable.
std::vector<std::string> Items(std::string_view text, std::initializer_list<std::string_view> names)
{
    std::string rest(text);
    std::vector<std::string> items;
    bool all = true;
    for (auto name : names) {
        items.push_back(Take(rest, name));
        all = all && !items.back().empty();
    }
    if (all)
        return items;
    items.clear();
    SplitString(rest, ",", items);
    return items;
}

} // namespace

std::string Trim(std::string_view text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

bool ExtractTag(std::string& buffer, std::string_view name, std::string& content)
{
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const size_t start = buffer.find(open);
    if (start == std::string::npos)
        return false;

    const size_t contentStart = start + open.size();
    const std::string_view text(buffer);
    int depth = 1;
    size_t i = contentStart;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
        } else if (StartsAt(text, i, open)) {
            ++depth;
            i += open.size();
        } else if (StartsAt(text, i, close)) {
            if (--depth == 0) {
                content = Trim(text.substr(contentStart, i - contentStart));
                buffer.erase(start, i + close.size() - start);
                return true;
            }
            i += close.size();
        } else {
            ++i;
        }
    }
    return false;
}

bool SplitString(std::string_view text, std::string_view separator, std::vector<std::string>& items)
{
    items.clear();
    if (text.empty() || separator.empty())
        return false;
    std::string rest = Trim(text);
    if (rest.find(separator) == std::string::npos)
        return false;
    for (;;) {
        const size_t at = rest.find(separator);
        if (at == std::string::npos) {
            if (!rest.empty())
                items.push_back(rest);
            break;
        }
        std::string item = Trim(std::string_view(rest).substr(0, at));
        if (!item.empty())
            items.push_back(std::move(item));
        size_t next = at + separator.size();
        while (next < rest.size() && IsSpace(rest[next]))
            ++next;
        rest.erase(0, next);
    }
    return !items.empty();
}

int32_t ReadNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + uint32_t(text[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

bool ReadBoolWord(std::string_view text)
{
    static constexpr std::string_view word = "TRUE";
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

bool ParseColor(std::string_view text, uint32_t& color)
{
    std::string rest(text);
    // An alpha element makes four tagged items, which no colour form takes.
    const std::string alpha = Take(rest, "A");
    std::vector<std::string> items{Take(rest, "R"), Take(rest, "G"), Take(rest, "B")};
    if (items[0].empty() || items[1].empty() || items[2].empty()) {
        if (!SplitString(text, ",", items))
            items = {Trim(rest)};
    } else if (!alpha.empty()) {
        items.push_back(alpha);
    }

    if (items.size() == 3) {
        const uint32_t r = uint32_t(ReadNumber(items[0])) & 0xFF, g = uint32_t(ReadNumber(items[1])) & 0xFF,
                       b = uint32_t(ReadNumber(items[2])) & 0xFF;
        color = r | (g << 8) | (b << 16);
        return true;
    }
    if (items.size() == 1) {
        color = uint32_t(ReadNumber(items[0]));
        return true;
    }
    return false;
}

bool ParsePoint(std::string_view text, int32_t& x, int32_t& y)
{
    const auto items = Items(text, {"X", "Y"});
    if (items.size() != 2)
        return false;
    x = ReadNumber(items[0]);
    y = ReadNumber(items[1]);
    return true;
}

bool ParseSize(std::string_view text, int32_t& cx, int32_t& cy)
{
    const auto items = Items(text, {"WIDTH", "HEIGHT"});
    if (items.size() != 2)
        return false;
    cx = ReadNumber(items[0]);
    cy = ReadNumber(items[1]);
    return true;
}

bool ParseRect(std::string_view text, int32_t (&rect)[4])
{
    {
        std::string rest(text);
        const std::string offset = Take(rest, "OFFSET"), size = Take(rest, "SIZE");
        int32_t x, y, cx, cy;
        if (ParsePoint(offset, x, y) && ParseSize(size, cx, cy)) {
            rect[0] = x;
            rect[1] = y;
            rect[2] = int32_t(uint32_t(x) + uint32_t(cx));
            rect[3] = int32_t(uint32_t(y) + uint32_t(cy));
            return true;
        }
    }
    {
        std::string rest(text);
        const std::string leftTop = Take(rest, "LEFTTOP"), rightBottom = Take(rest, "RIGHTBOTTOM");
        int32_t x1, y1, x2, y2;
        if (ParsePoint(leftTop, x1, y1) && ParsePoint(rightBottom, x2, y2)) {
            rect[0] = x1;
            rect[1] = y1;
            rect[2] = x2;
            rect[3] = y2;
            return true;
        }
    }
    const auto items = Items(text, {"LEFT", "TOP", "RIGHT", "BOTTOM"});
    if (items.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        rect[i] = ReadNumber(items[i]);
    return true;
}

} // namespace styletext
