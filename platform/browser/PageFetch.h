#pragma once
// Fetches a page for the browser stand-in through WinINet, with the system's
// configured access (its proxy settings), as the real browser would.
#include <string>

struct FetchedPage
{
    bool ok = false;
    std::string body;
    bool html = false;
    std::string error; // why the page could not be fetched
};

// At most kMaxPageBytes of the page are kept.
inline constexpr size_t kMaxPageBytes = 1 << 20;
FetchedPage FetchPage(const std::string& address);
