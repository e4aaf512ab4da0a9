// The browser stand-in: what it shows of a page, and, created as the system's
// browser control, navigating to pages of a server on loopback and following
// a link the user clicks.
#include <exdisp.h>

#include <string>
#include <vector>

#include "ControlHost.h"
#include "LoopbackHttpServer.h"
#include "PageText.h"
#include "WindowInput.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/ComVariant.h"
#include "classlib/com/Conversion.h"

namespace {

TEST(PageText, HtmlShowsItsTextAndLinks)
{
    const Page page = ParsePage("<html><head><title>Tarnwick\n 5.1</title><style>p { color: red }</style>"
                                "<script>var a = '<p>';</script></head><body><h1>News</h1>"
                                "<p>Build&nbsp;1205 &amp; <A HREF='notes.htm'>the release notes</a>.</p>"
                                "line<br>break &lt;ok&gt; &#65;</body></html>",
                                true);
    EXPECT_EQ(page.title, "Tarnwick 5.1");
    EXPECT_EQ(page.PlainText(), "News\r\nBuild 1205 & the release notes .\r\nline\r\nbreak <ok> A");
    EXPECT_EQ(page.links, std::vector<std::string>{"notes.htm"});
    std::vector<std::string> linked;
    for (const PageWord& word : page.words)
        if (word.link == 0)
            linked.push_back(word.text);
    EXPECT_EQ(linked, (std::vector<std::string>{"the", "release", "notes"}));
}

TEST(PageText, PlainTextKeepsItsLinesAndBrokenHtmlLosesNoText)
{
    EXPECT_EQ(ParsePage("one  two\r\n\r\nthree <b>", false).PlainText(), "one two\r\nthree <b>");
    EXPECT_EQ(ParsePage("<p>cut <a href=\"x", true).PlainText(), "cut");
    EXPECT_TRUE(ParsePage("<a href=''>no address</a>", true).links.empty());
}

class BrowserStandInTest : public ControlTest
{
protected:
    std::string Text(CWnd& browser)
    {
        char text[1024] = {};
        GetWindowTextA(browser.GetSafeHwnd(), text, sizeof text);
        return text;
    }
    static void Navigate(IWebBrowser2* browser, const std::string& address)
    {
        CComVariant none;
        ASSERT_HRESULT_SUCCEEDED(browser->Navigate(CComBSTR(address.c_str()), &none, &none, &none, &none));
    }
    static std::string Location(IWebBrowser2* browser)
    {
        CComBSTR address;
        browser->get_LocationURL(&address);
        return WideToAnsi(address.View());
    }

    // Clicks the first line whose start the pointer turns into a hand over;
    // false when none does.
    static bool ClickFirstLinkAtTheLeft(CWnd& browser)
    {
        browser.UpdateWindow();
        testing_support::Pump();
        for (int y = 8; y < 200; ++y) {
            SetCursorPos(0, 0);
            POINT probe = {20, y};
            ClientToScreen(browser.GetSafeHwnd(), &probe);
            testing_support::MoveMouse(probe);
            testing_support::Pump(10);
            if (GetCursor() == LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND))) {
                testing_support::MouseDown(probe);
                testing_support::MouseUp();
                testing_support::Pump();
                return true;
            }
        }
        return false;
    }

    LoopbackHttpServer m_server{{
        {"/news.htm", "<html><body><p>Build 1205 is out.</p><p><a href=\"notes.htm\">Release notes</a></p></body></html>"},
        {"/notes.htm", "<html><body>Fixed: everything.</body></html>"},
    }};
};

TEST_F(BrowserStandInTest, ShowsThePageItIsSentToAndFollowsAClickedLink)
{
    CWnd browser;
    Create(browser, CLSID_WebBrowser, CRect(10, 10, 410, 210), 59648);
    CComQIPtr<IWebBrowser2> pBrowser(browser.GetControlUnknown());
    ASSERT_TRUE(pBrowser);

    Navigate(pBrowser, m_server.Url("/news.htm"));
    EXPECT_EQ(Text(browser), "Build 1205 is out.\r\nRelease notes");
    EXPECT_EQ(Location(pBrowser), m_server.Url("/news.htm"));

    // The link's words stand on the second line, at the left.
    ASSERT_TRUE(ClickFirstLinkAtTheLeft(browser));
    EXPECT_EQ(Text(browser), "Fixed: everything.");
    EXPECT_EQ(Location(pBrowser), m_server.Url("/notes.htm"));

    ASSERT_HRESULT_SUCCEEDED(pBrowser->GoBack());
    EXPECT_EQ(Text(browser), "Build 1205 is out.\r\nRelease notes");
}

TEST_F(BrowserStandInTest, APageThatCannotBeReachedSaysSoAndAnEmptyAddressIsABlankPage)
{
    CWnd browser;
    Create(browser, CLSID_WebBrowser, CRect(10, 10, 410, 210), 59648);
    CComQIPtr<IWebBrowser2> pBrowser(browser.GetControlUnknown());
    ASSERT_TRUE(pBrowser);

    Navigate(pBrowser, m_server.Url("/missing.htm"));
    EXPECT_EQ(Text(browser).rfind("The page cannot be displayed.\r\n" + m_server.Url("/missing.htm"), 0), 0u)
        << Text(browser);
    Navigate(pBrowser, "");
    EXPECT_EQ(Text(browser), "");
    EXPECT_EQ(Location(pBrowser), "about:blank");
}

// The HTML help window embeds the browser in a storage, lays it out through
// its place properties and sends it to pages inside the compiled help file
// that the build puts beside the programs.
TEST_F(BrowserStandInTest, ShowsThePagesOfACompiledHelpFileAndFollowsTheirLinks)
{
    CWnd browser;
    Create(browser, CLSID_WebBrowser, CRect(10, 10, 410, 210), 59648);
    CComQIPtr<IWebBrowser2> pBrowser(browser.GetControlUnknown());
    ASSERT_TRUE(pBrowser);
    CComQIPtr<IPersistStorage> pStorage(browser.GetControlUnknown());
    ASSERT_TRUE(pStorage);
    EXPECT_HRESULT_SUCCEEDED(pStorage->InitNew(nullptr));
    ASSERT_HRESULT_SUCCEEDED(pBrowser->put_Width(500));
    LONG width = 0;
    ASSERT_HRESULT_SUCCEEDED(pBrowser->get_Width(&width));
    EXPECT_EQ(width, 500);

    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string help = program;
    help = "mk:@MSITStore:" + help.substr(0, help.rfind('\\')) + "\\Tarnwick5.chm::/";
    Navigate(pBrowser, help + "Introduction.htm");
    EXPECT_EQ(Text(browser).rfind("Welcome to V-EKO Tarnwick 5\r\n", 0), 0u) << Text(browser);

    ASSERT_TRUE(ClickFirstLinkAtTheLeft(browser));
    EXPECT_EQ(Text(browser).rfind("The Cleaning Wizard step by step\r\n", 0), 0u) << Text(browser);
    EXPECT_EQ(Location(pBrowser), help + "Cleaning_Wizard.htm");

    Navigate(pBrowser, help + "Missing.htm");
    EXPECT_EQ(Text(browser).rfind("The page cannot be displayed.", 0), 0u) << Text(browser);
}

} // namespace
