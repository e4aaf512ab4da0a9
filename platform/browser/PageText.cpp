#include "PageText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Tags after which the text goes on in a new line.
bool BreaksLine(const std::string& name)
{
    static const char* const kBlocks[] = {"p",  "br", "div", "h1", "h2", "h3", "h4", "h5",    "h6",
                                          "li", "tr", "ul",  "ol", "hr", "table", "pre", "blockquote"};
    return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](const char* block) { return name == block; });
}

std::string DecodeEntities(const std::string& text)
{
    static const struct
    {
        const char* name;
        char character;
    } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        if (end == std::string::npos || end - i > 8) {
            decoded += text[i];
            continue;
        }
        const std::string name = Lower(text.substr(i + 1, end - i - 1));
        char character = 0;
        for (const auto& entity : kEntities)
            if (name == entity.name)
                character = entity.character;
        if (!character && name.size() > 1 && name[0] == '#') {
            const long code = name[1] == 'x' ? std::strtol(name.c_str() + 2, nullptr, 16)
                                             : std::strtol(name.c_str() + 1, nullptr, 10);
            character = code > 0 && code < 256 ? static_cast<char>(code) : '?';
        }
        if (!character) {
            decoded += text[i];
            continue;
        }
        decoded += character;
        i = end;
    }
    return decoded;
}

// The value of an attribute inside a tag's text, quoted or not.
std::string Attribute(const std::string& tag, const std::string& name)
{
    const std::string lower = Lower(tag);
    for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(lower[at - 1])))
            continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const size_t end = tag.find(tag[i], i + 1);
            return DecodeEntities(tag.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
        }
        size_t end = i;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>')
            ++end;
        return DecodeEntities(tag.substr(i, end - i));
    }
    return {};
}

class PageBuilder
{
public:
    void AddText(const std::string& text)
    {
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
            size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
                ++end;
            if (end > i) {
                m_page.words.push_back({text.substr(i, end - i), m_link, m_newParagraph});
                m_newParagraph = false;
            }
            i = end;
        }
    }
    void BreakLine() { m_newParagraph = !m_page.words.empty(); }
    void BeginLink(const std::string& address)
    {
        m_page.links.push_back(address);
        m_link = static_cast<int>(m_page.links.size()) - 1;
    }
    void EndLink() { m_link = -1; }
    Page& Result() { return m_page; }

private:
    Page m_page;
    int m_link = -1;
    bool m_newParagraph = false;
};

Page ParseHtml(const std::string& body)
{
    PageBuilder builder;
    std::string title;
    bool inTitle = false;
    size_t i = 0;
    while (i < body.size()) {
        const size_t open = body.find('<', i);
        const std::string text = DecodeEntities(body.substr(i, open == std::string::npos ? std::string::npos : open - i));
        if (inTitle)
            title += text;
        else
            builder.AddText(text);
        if (open == std::string::npos)
            break;
        const size_t close = body.find('>', open);
        if (close == std::string::npos)
            break;
        const std::string tag = body.substr(open + 1, close - open - 1);
        i = close + 1;
        const bool closing = !tag.empty() && tag[0] == '/';
        std::string name = Lower(tag.substr(closing ? 1 : 0));
        name = name.substr(0, name.find_first_of(" \t\r\n/"));
        if (!closing && (name == "script" || name == "style")) {
            const size_t end = Lower(body).find("</" + name, i);
            i = end == std::string::npos ? body.size() : body.find('>', end) + 1;
            if (i == 0)
                i = body.size();
        } else if (name == "title") {
            inTitle = !closing;
        } else if (name == "a") {
            if (closing)
                builder.EndLink();
            else if (const std::string address = Attribute(tag, "href"); !address.empty())
                builder.BeginLink(address);
        } else if (BreaksLine(name)) {
            builder.BreakLine();
        }
    }
    Page page = std::move(builder.Result());
    PageBuilder words;
    words.AddText(title);
    for (const PageWord& word : words.Result().words)
        page.title += (page.title.empty() ? "" : " ") + word.text;
    return page;
}

Page ParseText(const std::string& body)
{
    PageBuilder builder;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        builder.BreakLine();
        builder.AddText(body.substr(start, end - start));
        start = end + 1;
    }
    return std::move(builder.Result());
}

} // namespace

std::string Page::PlainText() const
{
    std::string text;
    for (const PageWord& word : words) {
        if (!text.empty())
            text += word.paragraphStart ? "\r\n" : " ";
        text += word.text;
    }
    return text;
}

Page ParsePage(const std::string& body, bool bHtml)
{
    return bHtml ? ParseHtml(body) : ParseText(body);
}
