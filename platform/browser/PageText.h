#pragma once
// What the browser stand-in shows of a page: its words in paragraphs, the
// words of a link carrying the link's address. HTML is read loosely (tags,
// a few entities, scripts and styles left out); any other text shows as it
// stands, a paragraph per line.
#include <string>
#include <vector>

struct PageWord
{
    std::string text;
    int link = -1;              // index into Page::links, -1 outside a link
    bool paragraphStart = false; // begins a new line
};

struct Page
{
    std::string title;
    std::vector<PageWord> words;
    std::vector<std::string> links;

    // The words joined by spaces, paragraphs by line ends.
    std::string PlainText() const;
};

Page ParsePage(const std::string& body, bool bHtml);
