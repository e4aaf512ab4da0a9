#include "PageFetch.h"

#include "HelpFilePage.h"

#include <windows.h>
#include <wininet.h>

#include <memory>

#include "classlib/internet/InternetException.h"
#include "classlib/internet/InternetSession.h"

namespace {

const char kAgent[] = "Mozilla/4.0 (compatible; Tarnwick browser)";
const DWORD kTimeoutMs = 10000;

std::string ContentType(HINTERNET hFile)
{
    char type[256] = {};
    DWORD size = sizeof type - 1;
    if (!HttpQueryInfoA(hFile, HTTP_QUERY_CONTENT_TYPE, type, &size, nullptr))
        return {};
    return type;
}

bool LooksLikeHtml(const std::string& address, const std::string& type, const std::string& body)
{
    if (!type.empty())
        return type.find("html") != std::string::npos;
    const size_t dot = address.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : address.substr(dot);
    return extension == ".htm" || extension == ".html" || body.find("<html") != std::string::npos ||
           body.find("<HTML") != std::string::npos;
}

} // namespace

FetchedPage FetchPage(const std::string& address)
{
    if (IsHelpFileAddress(address))
        return FetchHelpFilePage(address);
    FetchedPage page;
    try {
        CInternetSession session(kAgent);
        for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                   INTERNET_OPTION_RECEIVE_TIMEOUT})
            session.SetOption(option, kTimeoutMs);
        std::unique_ptr<CInternetFile> file(session.OpenURL(address.c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY));
        char buffer[4096];
        for (UINT read; page.body.size() < kMaxPageBytes && (read = file->Read(buffer, sizeof buffer)) > 0;)
            page.body.append(buffer, read);
        if (page.body.size() > kMaxPageBytes)
            page.body.resize(kMaxPageBytes);
        page.html = LooksLikeHtml(address, ContentType(*file), page.body);
        page.ok = true;
    } catch (CInternetException* exception) {
        char text[256] = {};
        exception->GetErrorMessage(text, sizeof text);
        page.error = text[0] ? text : "The page cannot be reached.";
        exception->Delete();
    }
    return page;
}
