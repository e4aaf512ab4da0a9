// OpenURL against a real HTTP server on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LoopbackHttpServer.h"
#include "classlib/internet/InternetException.h"
#include "classlib/internet/InternetSession.h"

namespace {

// Read as the program reads its update list: through CStdioFile.
std::vector<std::string> ReadLines(CStdioFile& file)
{
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.emplace_back(line.GetString());
    return lines;
}

// The error of the internet exception a call throws; 0 when none is thrown.
template <class Call>
DWORD InternetErrorOf(Call call)
{
    try {
        call();
    } catch (CInternetException* exception) {
        const DWORD error = exception->m_dwError;
        exception->Delete();
        return error;
    }
    return 0;
}

TEST(InternetSession, OpenUrlReadsTextLineByLine)
{
    // Both line ends, an empty line, a line longer than one read of the
    // transfer, and a last line without an end.
    const std::string longLine(10000, 'x');
    LoopbackHttpServer server(LoopbackHttpServer::Pages{{"/updates.txt", "# list\r\nurl=PAGE,build=120\n\n" + longLine + "\r\nlast"}});

    CInternetSession session("Update Session", 1, INTERNET_OPEN_TYPE_PRECONFIG);
    std::unique_ptr<CInternetFile> file(session.OpenURL(server.Url("/updates.txt").c_str(), 1,
                                                        INTERNET_FLAG_TRANSFER_ASCII));
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadLines(*file), (std::vector<std::string>{"# list", "url=PAGE,build=120", "", longLine, "last"}));
    CString after;
    EXPECT_FALSE(file->ReadString(after)) << "the end stays the end";
    file->Close();
    session.Close();

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /updates.txt ", 0), 0u);
    EXPECT_NE(requests[0].find("User-Agent: Update Session\r\n"), std::string::npos) << requests[0];
}

TEST(InternetSession, CStyleReadStringKeepsTheNewlineAndSplitsLongLines)
{
    LoopbackHttpServer server(LoopbackHttpServer::Pages{{"/t", "abcdef\nxy"}});
    CInternetSession session("Update Session");
    std::unique_ptr<CInternetFile> file(session.OpenURL(server.Url("/t").c_str()));
    char buffer[5];
    const std::vector<std::string> expected = {"abcd", "ef\n", "xy"};
    for (const auto& part : expected) {
        ASSERT_NE(file->ReadString(buffer, sizeof buffer), nullptr);
        EXPECT_EQ(std::string(buffer), part);
    }
    EXPECT_EQ(file->ReadString(buffer, sizeof buffer), nullptr);
}

TEST(InternetSession, MissingPageAndUnreachableServerThrowInternetExceptions)
{
    LoopbackHttpServer server(LoopbackHttpServer::Pages{});
    CInternetSession session("Update Session");
    EXPECT_EQ(InternetErrorOf([&] { delete session.OpenURL(server.Url("/missing.txt").c_str()); }),
              static_cast<DWORD>(HTTP_STATUS_NOT_FOUND));

    // A port nobody listens on: the server of this test is gone again.
    std::string closedUrl;
    {
        LoopbackHttpServer gone(LoopbackHttpServer::Pages{});
        closedUrl = gone.Url("/updates.txt");
    }
    EXPECT_NE(InternetErrorOf([&] { delete session.OpenURL(closedUrl.c_str()); }), 0u);
    EXPECT_NE(InternetErrorOf([&] { delete session.OpenURL("not a url"); }), 0u);

    CInternetException missing(HTTP_STATUS_NOT_FOUND);
    EXPECT_STREQ(missing.GetMessageText().GetString(), "The server answered with HTTP status 404.");
}

} // namespace
