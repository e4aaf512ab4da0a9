// The update list read over HTTP from a server on loopback: the request the
// program sends, which lines count as messages, and the highest build they
// announce, also from lists a server gets wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopbackHttpServer.h"
#include "UpdateCheck.h"
#include "UpdateMessageDlg.h"

namespace {

const char kListPath[] = "/updates/tarnwick4_us.updates";

std::vector<std::string> Messages(const CUpdateMessageDlg& dialog)
{
    std::vector<std::string> lines;
    for (POSITION pos = dialog.GetMessages().GetHeadPosition(); pos;)
        lines.emplace_back(dialog.GetMessages().GetNext(pos).GetString());
    return lines;
}

TEST(UpdateCheck, AsksForTheListAsTheUpdateSession)
{
    LoopbackHttpServer server(LoopbackHttpServer::Pages{{kListPath, "url=http://example/one.htm,build=120\n"}});
    CUpdateMessageDlg dialog;
    EXPECT_EQ(CheckForUpdate(dialog, server.Url(kListPath).c_str()), 120);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind(std::string("GET ") + kListPath + " HTTP/1.", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("User-Agent: Update Session\r\n"), std::string::npos) << requests[0];
}

TEST(UpdateCheck, MessageLinesAndTheHighestBuildOfEveryKindOfList)
{
    const std::string longPage = "http://example/" + std::string(100000, 'p') + ".htm";
    const struct
    {
        const char* name;
        std::string list;
        int build;
        std::vector<std::string> messages;
    } cases[] = {
        {"one message", "url=PAGE,build=120", 120, {"url=PAGE,build=120"}},
        {"empty list", "", 0, {}},
        {"comments and headers are no messages, even with a build",
         "# Tarnwick updates\r\nbuild=999\r\n\r\nurl=A,build=7\r\n", 7, {"url=A,build=7"}},
        {"the highest of three, in the order read", "url=A,build=5\nurl=B,build=9\nurl=C,build=7\n", 9,
         {"url=A,build=5", "url=B,build=9", "url=C,build=7"}},
        {"no build announces 0", "url=A", 0, {"url=A"}},
        {"a build that is no number announces 0", "url=A,build=soon", 0, {"url=A,build=soon"}},
        {"digits count up to the first other character", "url=A,build=121b", 121, {"url=A,build=121b"}},
        {"an over-long line still counts", "url=" + longPage + ",build=77\n", 77, {"url=" + longPage + ",build=77"}},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server(LoopbackHttpServer::Pages{{kListPath, c.list}});
        CUpdateMessageDlg dialog;
        EXPECT_EQ(CheckForUpdate(dialog, server.Url(kListPath).c_str()), c.build) << c.name;
        EXPECT_EQ(dialog.m_nOfferedBuild, c.build) << c.name;
        EXPECT_EQ(Messages(dialog), c.messages) << c.name;
    }
}

TEST(UpdateCheck, AListThatCannotBeReadAnnouncesNothing)
{
    LoopbackHttpServer server(LoopbackHttpServer::Pages{});
    CUpdateMessageDlg missing;
    EXPECT_EQ(CheckForUpdate(missing, server.Url(kListPath).c_str()), 0);
    EXPECT_TRUE(Messages(missing).empty());

    CUpdateMessageDlg nowhere;
    EXPECT_EQ(CheckForUpdate(nowhere, "http://updates.invalid/updates/tarnwick4_us.updates"), 0);
}

// The check blocks the program while it waits: a server that takes the
// request and never answers gives up within the check's time-out.
TEST(UpdateCheck, AServerThatNeverAnswersIsGivenUpOn)
{
    LoopbackHttpServer server(LoopbackHttpServer::Pages{}, LoopbackHttpServer::Answers::Never);
    CUpdateMessageDlg dialog;
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(CheckForUpdate(dialog, server.Url(kListPath).c_str()), 0);
    EXPECT_LT(GetTickCount64() - start, 25000u);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(UpdateCheck, LineValues)
{
    const struct
    {
        const char* key;
        const char* line;
        const char* value;
    } cases[] = {
        {"url", "url=PAGE,build=120", "PAGE"},
        {"build", "url=PAGE,build=120", "120"},
        {"url", "url=http://a/b?x=1,2,build=3", "http://a/b?x=1"}, // cut at the comma
        {"url", "url=,build=3", ""},
        {"build", "url=PAGE", ""},
        {"url", "myurl=PAGE,build=3", ""}, // a key begins a field
        {"build", "url=http://a/?build=9,build=3", "3"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetLineValue(c.key, c.line), c.value) << c.key << " of " << c.line;
}

} // namespace
