// The CDDB client against a CDDB server on loopback: disc ids, requests byte
// for byte, with and without a proxy, the parsers on good and damaged
// replies, and Debian's CDDB.pm reading the same server as a peer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CDDB.h"
#include "CDDBServer.h"
#include "TestDisc.h"
#include "UnixTools.h"

namespace cddb_test {

using cddb_server::Record;
using cddb_server::Server;
using cddb_server::Xmcd;

std::vector<CCDDBTrackPosition> Toc(const std::vector<std::array<int, 3>>& msf)
{
    std::vector<CCDDBTrackPosition> positions;
    for (const auto& p : msf)
        positions.push_back({p[0], p[1], p[2]});
    return positions;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a Perl script with CDDB.pm; its standard output.
std::string RunCddbPm(const std::string& script)
{
    const unix_tools::ScratchFolder folder;
    std::ofstream(folder.path("peer.pl"), std::ios::binary) << "use strict; use CDDB;\n" << script;
    const int nStatus = unix_tools::run("LC_ALL=C perl " + folder.unixPath("peer.pl") + " > " + folder.unixPath("out.txt") +
                                        " 2> " + folder.unixPath("err.txt"));
    EXPECT_EQ(nStatus, 0) << ReadFile(folder.path("err.txt"));
    return ReadFile(folder.path("out.txt"));
}

// The disc id and query arguments of several tables of contents, and what
// CDDB.pm's calculate_id makes of the same tables.
TEST(CDDB, DiscIdsAndQueryArgumentsAgreeWithCddbPm)
{
    const struct
    {
        std::vector<std::array<int, 3>> toc; // tracks, then the lead-out
        const char* pszId;
        const char* pszArguments;
    } cases[] = {
        {{{0, 2, 0}, {3, 10, 45}, {7, 1, 20}, {10, 5, 60}}, "13025b03", "3+150+14295+31595+605"},
        {{{0, 2, 0}, {0, 32, 3}, {1, 4, 74}}, "07003e02", "2+150+2403+64"},
        {{{0, 2, 0}, {74, 58, 12}}, "02119001", "1+150+4498"},
    };
    std::string perl = "my $cddb = new CDDB(Login => 'tester');\n";
    for (const auto& c : cases) {
        const std::vector<CCDDBTrackPosition> positions = Toc(c.toc);
        CString id;
        id.Format("%08x", CCDDB::ComputeDiscId(positions));
        EXPECT_EQ(std::string(id), c.pszId);
        EXPECT_EQ(std::string(CCDDB::FormatQueryArguments(positions)), c.pszArguments);
        perl += "print scalar($cddb->calculate_id(";
        for (size_t i = 0; i < positions.size(); ++i)
            perl += "'" + std::to_string(i + 1 == positions.size() ? 999 : static_cast<int>(i + 1)) + " " +
                    std::to_string(positions[i].m_nMinute) + " " + std::to_string(positions[i].m_nSecond) + " " +
                    std::to_string(positions[i].m_nFrame) + "', ";
        perl += ")), \"\\n\";\n";
    }
    EXPECT_EQ(RunCddbPm(perl), "13025b03\n07003e02\n02119001\n");
}

uint32_t ReadTocFailure(std::vector<CCDDBTrackPosition>& positions, bool& bMci)
{
    try {
        ReadDiscToc(positions);
    } catch (CCDDBException* pError) {
        const uint32_t nCode = pError->m_nCode;
        bMci = pError->m_bMci;
        pError->Delete();
        return nCode;
    }
    return 0;
}

// The table of contents comes through MCI "cdaudio" from the first drive
// that holds a disc: absolute times with the lead-in, data tracks counted,
// the lead-out one frame past the last track's reported length.
TEST(CDDB, TheTableOfContentsComesThroughMci)
{
    const test_disc::Drive empty({});
    const test_disc::Drive mixed({{test_disc::Tone(100 * 588, 1)},
                                  {std::vector<int16_t>(200 * 1176), true},
                                  {test_disc::Tone(300 * 588 + 17, 2)}});
    const test_disc::Drive dataOnly({{std::vector<int16_t>(1176), true}});
    std::vector<CCDDBTrackPosition> positions;
    bool bMci = false;
    {
        const test_disc::DriveList drives({empty.Folder(), mixed.Folder()});
        ASSERT_EQ(ReadTocFailure(positions, bMci), 0u);
        const std::vector<std::array<int, 3>> expected = {{0, 2, 0}, {0, 5, 25}, {0, 10, 0}, {0, 14, 1}};
        ASSERT_EQ(positions.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ((std::array<int, 3>{positions[i].m_nMinute, positions[i].m_nSecond, positions[i].m_nFrame}),
                      expected[i]) << i;
        CCDDB cddb;
        EXPECT_EQ(cddb.GetDiscId(), CCDDB::ComputeDiscId(positions));
        // The drive's own table, in sectors, gives the same positions.
        const std::vector<CCDDBTrackPosition> fromDrive =
            PositionsOfSectors(std::vector<uint32_t>(mixed.Starts().begin(), mixed.Starts().end()));
        ASSERT_EQ(fromDrive.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ((std::array<int, 3>{fromDrive[i].m_nMinute, fromDrive[i].m_nSecond, fromDrive[i].m_nFrame}),
                      expected[i]) << i;
    }
    {
        const test_disc::DriveList drives({dataOnly.Folder()});
        EXPECT_EQ(ReadTocFailure(positions, bMci), CCDDBException::kNoAudioTrack);
        EXPECT_TRUE(positions.empty());
    }
    {
        const test_disc::DriveList drives({empty.Folder()});
        EXPECT_NE(ReadTocFailure(positions, bMci), 0u);
        EXPECT_TRUE(bMci);
    }
}

TEST(CDDB, Base64AndHello)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"},
        {"Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="}, {"\xff\xfe", "//4="},
    };
    for (const auto& [pszText, pszCode] : cases)
        EXPECT_EQ(std::string(CCDDB::Base64Encode(pszText)), pszCode) << pszText;

    CCDDB cddb;
    cddb.SetUser("J. Doe");
    cddb.SetHost("studio-pc");
    EXPECT_EQ(std::string(cddb.GetHelloCommand()), "hello=J__Doe+studio_pc+MfcCDDB+1.30&proto=5");
}

const uint32_t kDiscId = 0x13025b03;
const std::vector<int> kOffsets = {150, 14295, 31595};

// Two records of one disc (the query finds both) and one of another.
std::vector<Record> Records()
{
    return {
        {"rock", kDiscId, "The Loopbacks / First Light",
         Xmcd(kOffsets, 605, kDiscId,
              {"DTITLE=The Loopbacks / First Light", "DYEAR=1999", "DGENRE=Rock", "TTITLE0=Dawn", "TTITLE1=Noon",
               "TTITLE2=Dusk", "EXTD=", "EXTT0=", "EXTT1=", "EXTT2=", "PLAYORDER="})},
        {"misc", kDiscId, "Various / Escapes \\ Lines",
         Xmcd(kOffsets, 605, kDiscId,
              {"DTITLE=Various / Escapes an", "DTITLE=d Lines", "DYEAR=2004", "DGENRE=Jazz",
               "TTITLE0=Tab\\there", "TTITLE1=A very long title that goes o", "TTITLE1=n on a second line",
               "TTITLE2=Back\\\\slash", "EXTD=Liner notes\\nsecond line", "EXTT0=", "EXTT1=Live", "EXTT2=",
               "PLAYORDER=2,0,1"})},
        {"blues", 0x02119001, "Solo / One", Xmcd({150}, 4498, 0x02119001,
                                                  {"DTITLE=Solo", "TTITLE0=Only", "EXTT0="})},
    };
}

class CDDBClient : public testing::Test
{
protected:
    CCDDBSite Site() const
    {
        CCDDBSite site;
        site.m_strHost = "127.0.0.1";
        site.m_nPort = m_server.HttpPort();
        return site;
    }
    CCDDB Client() const
    {
        CCDDB cddb;
        cddb.SetUser("jane");
        cddb.SetHost("studio-pc");
        return cddb;
    }
    // The failure code of an action that throws CCDDBException (0 when none).
    static uint32_t FailureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (CException* pError) {
            auto* pCddb = dynamic_cast<CCDDBException*>(pError);
            const uint32_t nCode = pCddb ? pCddb->m_nCode : 1;
            pError->Delete();
            return nCode;
        }
        return 0;
    }

    CSocketLayer m_layer;
    Server m_server{Records()};
};

const char kHello[] = "hello=jane+studio_pc+MfcCDDB+1.30&proto=5";

TEST_F(CDDBClient, SitesQueryAndReadSendExactRequestsAndParseTheReplies)
{
    CCDDB cddb = Client();
    std::vector<CCDDBSite> sites;
    cddb.GetSitesFrom("127.0.0.1", m_server.HttpPort(), "/~cddb/cddb.cgi", sites);
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(std::string(sites[0].m_strHost), "127.0.0.1");
    EXPECT_EQ(sites[0].m_nPort, m_server.HttpPort());
    EXPECT_EQ(std::string(sites[0].m_strAddress), "/~cddb/cddb.cgi");
    EXPECT_EQ(sites[0].m_bNorth, 1);
    EXPECT_EQ(sites[0].m_nLatitude, 52 * 60 + 31);
    EXPECT_EQ(sites[0].m_nLongitude, 13 * 60 + 24);
    EXPECT_EQ(std::string(sites[0].m_strDescription), "Loopback server");

    std::vector<CCDDBQueryResult> matches;
    cddb.Query(sites[0], kDiscId, Toc({{0, 2, 0}, {3, 10, 45}, {7, 1, 20}, {10, 5, 60}}), matches);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(std::string(matches[0].m_strCategory), "rock");
    EXPECT_EQ(matches[0].m_nDiscId, kDiscId);
    EXPECT_EQ(std::string(matches[0].m_strArtist), "The Loopbacks");
    EXPECT_EQ(std::string(matches[0].m_strTitle), "First Light");

    CCDDBRecord record;
    cddb.Read(sites[0], "misc", kDiscId, record);
    EXPECT_EQ(std::string(record.m_strArtist), "Various");
    EXPECT_EQ(std::string(record.m_strTitle), "Escapes and Lines");
    EXPECT_EQ(record.m_nYear, 2004);
    EXPECT_EQ(std::string(record.m_strGenre), "Jazz");
    ASSERT_EQ(record.m_trackTitles.size(), 3u);
    EXPECT_EQ(std::string(record.m_trackTitles[0]), "Tab\there");
    EXPECT_EQ(std::string(record.m_trackTitles[1]), "A very long title that goes on on a second line");
    EXPECT_EQ(std::string(record.m_trackTitles[2]), "Back\\slash");
    EXPECT_EQ(std::string(record.m_strExtendedData), "Liner notes\nsecond line");
    EXPECT_EQ(std::string(record.m_extendedTrackData[1]), "Live");
    EXPECT_EQ(record.m_playOrder, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(record.m_trackFrameOffsets, (std::vector<int32_t>{150, 14295, 31595}));
    EXPECT_EQ(record.m_nDiscLength, 605);
    EXPECT_EQ(record.m_nRevision, 3);
    EXPECT_EQ(std::string(record.m_strClientName), "LoopbackTool");
    EXPECT_EQ(std::string(record.m_strClientVersion), "2.1");
    EXPECT_EQ(std::string(record.m_strClientComment), "test");
    EXPECT_EQ(record.m_nDiscId, kDiscId);

    const std::vector<std::string> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], std::string("GET /~cddb/cddb.cgi?cmd=sites&") + kHello + " HTTP/1.0\r\n\r\n");
    EXPECT_EQ(requests[1], std::string("GET /~cddb/cddb.cgi?cmd=cddb+query+13025b03+3+150+14295+31595+605&") +
                               kHello + " HTTP/1.0\r\n\r\n");
    EXPECT_EQ(requests[2],
              std::string("GET /~cddb/cddb.cgi?cmd=cddb+read+misc+13025b03&") + kHello + " HTTP/1.0\r\n\r\n");
}

// An exact match comes on the status line; the client takes it without
// waiting for the server to close (the loopback server keeps a query's line
// open until the client is done, so a client that waited would time out).
TEST_F(CDDBClient, ExactMatchAndNoMatch)
{
    CCDDB cddb = Client();
    cddb.m_nTimeout = 2000;
    std::vector<CCDDBQueryResult> matches;
    cddb.Query(Site(), 0x02119001, Toc({{0, 2, 0}, {74, 58, 12}}), matches);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(std::string(matches[0].m_strCategory), "blues");
    EXPECT_EQ(std::string(matches[0].m_strArtist), "Solo");
    EXPECT_EQ(std::string(matches[0].m_strTitle), "One");

    EXPECT_EQ(FailureOf([&] { cddb.Query(Site(), 0x01020304, Toc({{0, 2, 0}, {1, 0, 0}}), matches); }),
              CCDDBException::kQueryOrRead);
    EXPECT_TRUE(matches.empty());
    EXPECT_NE(std::string(cddb.GetLastResponse()).find("202 No match"), std::string::npos);

    // A disc title without " / " is both artist and title.
    CCDDBRecord record;
    cddb.Read(Site(), "blues", 0x02119001, record);
    EXPECT_EQ(std::string(record.m_strArtist), "Solo");
    EXPECT_EQ(std::string(record.m_strTitle), "Solo");
}

TEST_F(CDDBClient, ProxyRequestsCarryTheHostAndTheCredentials)
{
    // A site on another port than HTTP's own is named with its port.
    const struct
    {
        const char* pszUser;
        const char* pszPassword;
        int nPort;
        const char* pszSite;
        const char* pszHeader;
    } cases[] = {
        {"", "", 80, "cddb.example.org", "Host: cddb.example.org"},
        {"jane", "s3cret", 80, "cddb.example.org",
         "Proxy-Authorization: Basic amFuZTpzM2NyZXQ=\r\nHost: cddb.example.org"},
        {"jane", "", 80, "cddb.example.org", "Proxy-Authorization: Basic amFuZTo=\r\nHost: cddb.example.org"},
        {"", "", 8880, "cddb.example.org:8880", "Host: cddb.example.org:8880"},
        {"jane", "s3cret", 81, "cddb.example.org:81",
         "Proxy-Authorization: Basic amFuZTpzM2NyZXQ=\r\nHost: cddb.example.org:81"},
    };
    CCDDBSite site;
    site.m_strHost = "cddb.example.org"; // reached only through the proxy
    for (const auto& c : cases) {
        CCDDB cddb = Client();
        cddb.m_strProxyServer = "127.0.0.1";
        cddb.m_nProxyPort = m_server.HttpPort();
        cddb.m_strProxyUser = c.pszUser;
        cddb.m_strProxyPassword = c.pszPassword;
        CCDDBSite asked = site;
        asked.m_nPort = c.nPort;
        std::vector<CCDDBSite> sites;
        cddb.GetSites(asked, sites);
        EXPECT_EQ(sites.size(), 1u);
        EXPECT_EQ(m_server.Requests().back(), std::string("GET http://") + c.pszSite + "/~cddb/cddb.cgi?cmd=sites&" +
                                                  kHello + " HTTP/1.0\r\n" + c.pszHeader + "\r\n\r\n");
    }

    // A proxy that wants credentials refuses a request without them.
    m_server.RequireProxyToken("amFuZTpzM2NyZXQ=");
    CCDDB cddb = Client();
    cddb.m_strProxyServer = "127.0.0.1";
    cddb.m_nProxyPort = m_server.HttpPort();
    std::vector<CCDDBQueryResult> matches;
    EXPECT_EQ(FailureOf([&] { cddb.Query(site, kDiscId, Toc({{0, 2, 0}, {1, 0, 0}}), matches); }),
              CCDDBException::kQueryOrRead);
    cddb.m_strProxyUser = "jane";
    cddb.m_strProxyPassword = "s3cret";
    cddb.Query(site, kDiscId, Toc({{0, 2, 0}, {3, 10, 45}, {7, 1, 20}, {10, 5, 60}}), matches);
    EXPECT_EQ(matches.size(), 2u);
}

// Names that would break the request line never reach the server.
TEST_F(CDDBClient, NamesAreCheckedBeforeTheyReachARequest)
{
    const std::string kBadNames[] = {"", "host name", "evil.org\r\nX-Injected: 1", "a/b", std::string(300, 'a')};
    for (const std::string& name : kBadNames) {
        CCDDB cddb = Client();
        std::vector<CCDDBSite> sites;
        EXPECT_NE(FailureOf([&] { cddb.GetSitesFrom(name.c_str(), m_server.HttpPort(), "/~cddb/cddb.cgi", sites); }),
                  0u);
        cddb.m_strProxyServer = name.empty() ? "bad proxy" : name.c_str();
        EXPECT_NE(FailureOf([&] { cddb.GetSites(Site(), sites); }), 0u);
    }
    CCDDB cddb = Client();
    std::vector<CCDDBSite> sites;
    EXPECT_NE(FailureOf([&] { cddb.GetSitesFrom("127.0.0.1", m_server.HttpPort(), "/x?cmd=evil&", sites); }), 0u);
    CCDDBRecord record;
    for (const char* pszCategory : {"rock+read", "../etc", "Rock", ""})
        EXPECT_EQ(FailureOf([&] { cddb.Read(Site(), pszCategory, kDiscId, record); }), CCDDBException::kQueryOrRead)
            << pszCategory;
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(CDDBClient, DamagedRepliesFailAndKeepNothingUnbounded)
{
    const std::string kStatus = "210 misc 13025b03 CD database entry follows\r\n";
    const std::string kHead = "# xmcd\r\n# Track frame offsets:\r\n#  150\r\n# Disc length: 605 seconds\r\n"
                              "# Submitted via: Tool 1.0\r\nDISCID=13025b03\r\nDTITLE=A / B\r\n";
    const struct
    {
        const char* pszCase;
        std::string body;
    } reads[] = {
        {"a huge track number", kStatus + kHead + "TTITLE99999999=x\r\nEXTT99999999=\r\n.\r\n"},
        {"track 99", kStatus + kHead + "TTITLE99=x\r\nEXTT99=\r\n.\r\n"},
        {"12 titles, 11 extended", [&] {
             std::string body = kStatus + kHead;
             for (int i = 0; i < 12; ++i)
                 body += "TTITLE" + std::to_string(i) + "=t\r\n" + (i < 11 ? "EXTT" + std::to_string(i) + "=\r\n" : "");
             return body + ".\r\n";
         }()},
        {"no xmcd mark", kStatus + kHead.substr(8) + ".\r\n"},
        {"no DISCID", kStatus + "# xmcd\r\n# Track frame offsets:\r\n#  150\r\n# Disc length: 605\r\n"
                                "# Submitted via: Tool 1.0\r\nDTITLE=A / B\r\n.\r\n"},
        {"one word after Submitted via", kStatus + "# xmcd\r\n# Track frame offsets:\r\n#  150\r\n# Disc length: 1\r\n"
                                                   "# Submitted via: Tool\r\nDISCID=13025b03\r\nDTITLE=A\r\n.\r\n"},
        {"an error status", "401 misc 13025b03 No such CD entry in database.\r\n"},
    };
    CCDDB cddb = Client();
    for (const auto& c : reads) {
        m_server.SetReply("read", c.body);
        CCDDBRecord record;
        EXPECT_NE(FailureOf([&] { cddb.Read(Site(), "misc", kDiscId, record); }), 0u) << c.pszCase;
        EXPECT_TRUE(record.m_trackTitles.empty()) << c.pszCase;
    }

    // A reply longer than any record fails instead of growing without end.
    m_server.SetReply("read", kStatus + kHead + "EXTD=" + std::string(CCDDB::kMaxResponse, 'x') + "\r\n.\r\n");
    CCDDBRecord record;
    EXPECT_NE(FailureOf([&] { cddb.Read(Site(), "misc", kDiscId, record); }), 0u);
    EXPECT_LE(cddb.GetLastResponse().GetLength(), CCDDB::kMaxResponse);

    // Match lines with an unsafe category or id are dropped; none left is no match.
    m_server.SetReply("query", "211 close\r\nrock+x 13025b03 A / B\r\nrock 13025b03zz C / D\r\n../x 1 E\r\n.\r\n");
    std::vector<CCDDBQueryResult> matches;
    EXPECT_EQ(FailureOf([&] { cddb.Query(Site(), kDiscId, Toc({{0, 2, 0}, {1, 0, 0}}), matches); }),
              CCDDBException::kQueryOrRead);

    // Malformed site lines are skipped; the others are kept.
    m_server.SetReply("sites", "210 OK\r\nbad.host http x /~cddb/cddb.cgi N000.00 W000.00 port\r\n"
                               "a.org http 80 /~cddb/cddb.cgi N0.0 W000.00 latitude\r\n"
                               "b.org http 80 /~cddb/cddb.cgi N000.00 W000.00\r\n"
                               "good.org cddbp 8880 - S012.30 W045.15 Good one\r\n.\r\n");
    std::vector<CCDDBSite> sites;
    cddb.GetSites(Site(), sites);
    ASSERT_EQ(sites.size(), 0u) << "an address that is not a path is refused";
    m_server.SetReply("sites", "210 OK\r\ngood.org http 81 /cgi/cddb S012.30 W045.15 Good one\r\n.\r\n");
    cddb.GetSites(Site(), sites);
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0].m_bNorth, 0);
    EXPECT_EQ(sites[0].m_nLatitude, 12 * 60 + 30);
    EXPECT_EQ(sites[0].m_bEast, 0);
    m_server.SetReply("sites", "500 no\r\n");
    EXPECT_EQ(FailureOf([&] { cddb.GetSites(Site(), sites); }), CCDDBException::kSites);
}

TEST_F(CDDBClient, ASilentServerTimesOut)
{
    const cddb_server::SilentServer silent;
    CCDDB cddb = Client();
    cddb.m_nTimeout = 200;
    std::vector<CCDDBSite> sites;
    EXPECT_EQ(FailureOf([&] { cddb.GetSitesFrom("127.0.0.1", silent.Port(), "/~cddb/cddb.cgi", sites); }),
              CCDDBException::kSites);
    EXPECT_EQ(::GetLastError(), 10060u) << "the sockets time-out code";
}

// The time-out bounds a request as a whole: a server that sends a byte
// every tenth of a second (each wait short) or a connection that is never
// made fails once the time is up, with the sockets time-out code.
TEST_F(CDDBClient, ARequestFailsOnceItsTimeIsUp)
{
    const cddb_server::TrickleServer trickle(100, 6000);
    const cddb_server::FullServer full;
    ASSERT_NE(full.Port(), 0);
    for (const int nPort : {trickle.Port(), full.Port()}) {
        CCDDB cddb = Client();
        cddb.m_nTimeout = 800;
        std::vector<CCDDBSite> sites;
        const DWORD nStart = ::GetTickCount();
        EXPECT_EQ(FailureOf([&] { cddb.GetSitesFrom("127.0.0.1", nPort, "/~cddb/cddb.cgi", sites); }),
                  nPort == full.Port() ? CCDDBException::FromWin32(10060) : CCDDBException::kSites);
        const DWORD nTaken = ::GetTickCount() - nStart;
        EXPECT_GE(nTaken, 700u) << nPort;
        EXPECT_LT(nTaken, 2500u) << nPort;
        EXPECT_EQ(::GetLastError(), 10060u) << nPort;
    }
}

// A parsed text written back with the record's escapes (CDDB.pm keeps them).
std::string Escaped(const CString& text)
{
    std::string escaped;
    for (const char c : text.str()) {
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return escaped;
}

// CDDB.pm queries and reads the same records over the line-based form and
// agrees with what the client parsed over HTTP.
TEST_F(CDDBClient, CddbPmReadsWhatTheClientReads)
{
    const Server server(Records(), cddb_server::kCddbPmPort);
    ASSERT_EQ(server.LinePort(), cddb_server::kCddbPmPort) << "the port CDDB.pm asks is taken";
    CCDDB cddb = Client();
    std::vector<CCDDBQueryResult> matches;
    cddb.Query(Site(), kDiscId, Toc({{0, 2, 0}, {3, 10, 45}, {7, 1, 20}, {10, 5, 60}}), matches);
    std::string ours;
    for (const CCDDBQueryResult& match : matches) {
        CCDDBRecord record;
        cddb.Read(Site(), match.m_strCategory, match.m_nDiscId, record);
        CString id;
        id.Format("%08x", match.m_nDiscId);
        ours += std::string(match.m_strCategory) + " " + std::string(id) + " " + std::string(match.m_strArtist) +
                " / " + std::string(match.m_strTitle) + "\n";
        ours += "dtitle=" + std::string(record.m_strArtist) + " / " + std::string(record.m_strTitle) + "\n";
        for (const CString& title : record.m_trackTitles)
            ours += "ttitle=" + Escaped(title) + "\n";
        ours += "extd=" + Escaped(record.m_strExtendedData) + "\n";
    }

    const std::string theirs = RunCddbPm(
        "my $cddb = new CDDB(Host => 'localhost', Port => " + std::to_string(server.LinePort()) +
        ", Login => 'tester', Utf8 => 0) or die;\n"
        "my @id = $cddb->calculate_id('1 0 2 0', '2 3 10 45', '3 7 1 20', '999 10 5 60');\n"
        "foreach my $disc ($cddb->get_discs($id[0], $id[3], $id[4])) {\n"
        "  my ($genre, $id, $title) = @$disc;\n"
        "  print \"$genre $id $title\\n\";\n"
        "  my $details = $cddb->get_disc_details($genre, $id);\n"
        "  print \"dtitle=$details->{dtitle}\\n\";\n"
        "  print \"ttitle=$_\\n\" foreach @{$details->{ttitles}};\n"
        "  print \"extd=$details->{extd}\\n\";\n"
        "}\n");
    EXPECT_EQ(theirs, ours);
}

} // namespace cddb_test
