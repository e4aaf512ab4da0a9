// The About window and its link to the maker's site: the version it reads,
// how the link looks under the mouse and once visited, and how it opens an
// address (the shell's protocol handler, else the open command of ".htm"
// pages, else a message saying why not).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DialogInput.h"
#include "MainFrameResource.h"
#include "SplashScreen.h"
#include "StartupChecks.h"
#include "TestSupport.h"
#include "ViewFixture.h"

namespace {

// The default value of a key under HKEY_LOCAL_MACHINE\Software\Classes set
// for the test; what the key held before comes back afterwards.
class ClassValue
{
public:
    ClassValue(const std::string& key, const std::string& value) : m_key("Software\\Classes\\" + key)
    {
        HKEY hKey = nullptr;
        m_bExisted = RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_key.c_str(), 0, KEY_READ, &hKey) == ERROR_SUCCESS;
        if (hKey) {
            char old[1024] = {};
            DWORD size = sizeof old;
            m_bHadValue = RegGetValueA(hKey, nullptr, nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS;
            m_strOld = old;
            RegCloseKey(hKey);
        }
        Set(value);
    }
    ~ClassValue()
    {
        if (!m_bExisted) {
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key.c_str());
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_key.c_str());
        } else if (m_bHadValue)
            Set(m_strOld);
        else
            RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, m_key.c_str(), nullptr);
    }
    ClassValue(const ClassValue&) = delete;
    ClassValue& operator=(const ClassValue&) = delete;

private:
    void Set(const std::string& value)
    {
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, m_key.c_str(), nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>(value.size() + 1));
    }

    std::string m_key;
    bool m_bExisted = false;
    bool m_bHadValue = false;
    std::string m_strOld;
};

std::string Trimmed(std::string text)
{
    const size_t first = text.find_first_not_of(" \r\n\"");
    const size_t last = text.find_last_not_of(" \r\n\"");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Open commands that write the address they are given into a file instead
// of starting a browser: one for "http" addresses, one for ".htm" pages.
class OpenedAddresses : public testing::Test
{
protected:
    void SetUp() override
    {
        TheShellApp().m_messages.clear();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_strRecord = std::string(temp) + "tarnwick-opened-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(m_strRecord.c_str());
    }
    void TearDown() override
    {
        DeleteFileA(m_strRecord.c_str());
        m_pageCommand.reset();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Classes\\TarnwickTestPage");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\TarnwickTestPage");
    }

    // The command line that records its last argument, which "%1" stands for.
    std::string RecordingCommand() const
    {
        char system[MAX_PATH] = {};
        GetSystemDirectoryA(system, MAX_PATH);
        return std::string(system) + "\\cmd.exe /c >>\"" + m_strRecord + "\" echo %1";
    }
    void RecordHttp() { m_http = std::make_unique<ClassValue>("http\\shell\\open\\command", RecordingCommand()); }
    void RecordPages()
    {
        m_pageClass = std::make_unique<ClassValue>(".htm", "TarnwickTestPage");
        m_pageCommand = std::make_unique<ClassValue>("TarnwickTestPage\\shell\\open\\command", RecordingCommand());
    }
    // The address the command was given, once it has written it; empty
    // when none comes.
    std::string Recorded() const
    {
        std::string text;
        DispatchUntil([&] {
            std::ifstream file(m_strRecord);
            std::stringstream content;
            content << file.rdbuf();
            text = Trimmed(content.str());
            return !text.empty();
        }, 20000);
        return text;
    }

    testing_support::ComApartment m_apartment;
    std::string m_strRecord;
    std::unique_ptr<ClassValue> m_http;
    std::unique_ptr<ClassValue> m_pageClass;
    std::unique_ptr<ClassValue> m_pageCommand;
};

// Whether a pixel of that colour shows in the window's client area.
bool Shows(HWND hWnd, COLORREF colour)
{
    RECT client = {};
    GetClientRect(hWnd, &client);
    HDC hDC = GetDC(hWnd);
    bool bFound = false;
    for (int y = 0; y < client.bottom && !bFound; ++y)
        for (int x = 0; x < client.right && !bFound; ++x)
            bFound = GetPixel(hDC, x, y) == colour;
    ReleaseDC(hWnd, hDC);
    return bFound;
}

bool Underlined(HWND hLink)
{
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(hLink, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfUnderline != 0;
}

const COLORREF kLink = RGB(0, 0, 238);
const COLORREF kVisited = RGB(85, 26, 139);
const COLORREF kHover = RGB(255, 0, 0);

TEST_F(OpenedAddresses, TheAboutLinkTurnsRedUnderTheMouseAndOpensTheMakersSite)
{
    RecordHttp();
    using namespace dialog_input;
    HWND hLink = nullptr;
    std::string version;
    bool bHoverShown = false;
    bool bLeftShown = false;
    const DialogSteps steps("About V-EKO Tarnwick 5", {
        [&](HWND hDlg) {
            if (!hDlg)
                return false;
            hLink = GetDlgItem(hDlg, IDC_HOMEPAGE_LINK);
            // The pointer starts away from the link.
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {0, 0});
            char text[64] = {};
            GetDlgItemTextA(hDlg, IDC_VERSION_TEXT, text, sizeof text);
            version = text;
            return true;
        },
        WaitFor([&] { return Shows(hLink, kLink) && !Underlined(hLink); }),
        [&](HWND) {
            RECT place;
            GetWindowRect(hLink, &place);
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                                       {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
            return true;
        },
        WaitFor([&] { return Shows(hLink, kHover) && Underlined(hLink); }),
        [&](HWND) {
            bHoverShown = !Shows(hLink, kLink);
            RECT place;
            GetWindowRect(hLink, &place);
            testing_support::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {place.left, place.bottom + 30});
            return true;
        },
        WaitFor([&] { return Shows(hLink, kLink) && !Underlined(hLink); }),
        [&](HWND) {
            bLeftShown = !Shows(hLink, kHover);
            return true;
        },
        Click(IDC_HOMEPAGE_LINK),
        WaitFor([&] { return Shows(hLink, kVisited); }),
        Press(VK_ESCAPE),
    });
    CSplashScreen about;
    about.DoModal();
    ASSERT_TRUE(steps.Finished());

    const VS_FIXEDFILEINFO own = GetOwnVersion();
    EXPECT_EQ(version, "Version " + std::to_string(HIWORD(own.dwProductVersionMS)) + "." +
                           std::to_string(LOWORD(own.dwProductVersionMS)) + "." +
                           std::to_string(HIWORD(own.dwProductVersionLS)) + " (build " +
                           std::to_string(LOWORD(own.dwProductVersionLS)) + ")");
    EXPECT_TRUE(bHoverShown) << "the link turns wholly red";
    EXPECT_TRUE(bLeftShown) << "and back once the mouse leaves";
    EXPECT_EQ(Recorded(), kMakerAddress);
    EXPECT_TRUE(TheShellApp().m_messages.empty());
}

// An address the shell has no handler for goes to the open command of
// ".htm" pages, the address in place of its "%1"; without that either, the
// user is told why.
TEST_F(OpenedAddresses, WithoutAProtocolHandlerThePageCommandOpensTheAddressElseTheUserIsTold)
{
    const char kAddress[] = "tarnwick-nowhere:news";
    {
        RecordPages();
        EXPECT_GT(CHyperLink::GotoURL(kAddress), 32);
        EXPECT_EQ(Recorded(), kAddress);
    }
    m_pageCommand.reset();
    m_pageClass.reset();
    const ClassValue noPages(".htm", "TarnwickNoSuchClass");
    const INT_PTR nFailed = CHyperLink::GotoURL(kAddress);
    EXPECT_LE(nFailed, 32);
    CHyperLink::ReportError(nFailed);
    ASSERT_EQ(TheShellApp().m_messages.size(), 1u);
    EXPECT_EQ(TheShellApp().m_messages[0].rfind("Unable to open hyperlink:\n\n", 0), 0u);
    EXPECT_EQ(TheShellApp().m_messages[0].substr(27), std::string(CHyperLink::ErrorText(nFailed)));
}

TEST(HyperLinkErrors, EachShellErrorHasItsTextAndOthersTheirNumber)
{
    const struct
    {
        INT_PTR nCode;
        const char* pszText;
    } cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {26, "A sharing violation occurred. "},
        {31, "There is no application associated\nwith the given filename extension."},
        {4, "Unknown Error (4) occurred."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CHyperLink::ErrorText(c.nCode), c.pszText) << c.nCode;
}

} // namespace
