// The program's help: the address each help command asks the HTML help
// viewer for, and the message a user gets when the help file is missing or
// no viewer shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Registry.h"
#include "TarnwickApp.h"
#include "TestSupport.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "resource.h"

namespace {

// The program's application object under the tests' registry key; its
// message boxes are recorded, and so is every address asked of the viewer,
// which opens a window or not as the test says.
class CHelpTestApp : public CTarnwickApp
{
public:
    CHelpTestApp() { SetRegistryKey("Tarnwick Tests"); }
    int DoMessageBox(LPCSTR lpszPrompt, UINT, UINT) override
    {
        m_messages.emplace_back(lpszPrompt);
        return IDOK;
    }
    bool OpenHelpViewer(const CString& address) override
    {
        m_addresses.emplace_back(address);
        return m_bViewerOpens;
    }

    std::vector<std::string> m_messages;
    std::vector<std::string> m_addresses;
    bool m_bViewerOpens = true;
};

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\'));
}

class HelpTopicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldApp = AfxGetApp();
        m_pOldThread = AfxGetThread();
        AfxSetApp(&App());
        AfxSetThread(&App());
        App().m_messages.clear();
        App().m_addresses.clear();
        App().m_bViewerOpens = true;
        m_pMainFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMainFrame->LoadFrame(IDR_MAINFRAME));
        App().m_pMainWnd = m_pMainFrame;

        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "tarnwick-help-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), nullptr);
        SetInstallDirectory(m_folder.c_str());
    }

    void TearDown() override
    {
        DeleteFileA(HelpFile().c_str());
        RemoveDirectoryA(m_folder.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, std::string(App().ProgramKey()).c_str());
        m_pMainFrame->DestroyWindow();
        App().m_pMainWnd = nullptr;
        AfxSetApp(m_pOldApp);
        AfxSetThread(m_pOldThread);
    }

    static CHelpTestApp& App()
    {
        static CHelpTestApp* pApp = new CHelpTestApp;
        return *pApp;
    }

    // The installation folder as an installer writes it; null: none written.
    void SetInstallDirectory(LPCSTR lpszFolder)
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, std::string(App().ProgramKey()).c_str());
        if (!lpszFolder)
            return;
        CRegistry install;
        ASSERT_EQ(install.Open(HKEY_LOCAL_MACHINE, App().ProgramKey(), FALSE), ERROR_SUCCESS);
        install.SetString("InstallDirectory", lpszFolder);
    }

    std::string HelpFile() const { return m_folder + "\\Tarnwick5.chm"; }

    // The help file the build compiled, put into the installation folder.
    void InstallHelpFile()
    {
        ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\Tarnwick5.chm").c_str(), HelpFile().c_str(), FALSE))
            << "the build puts Tarnwick5.chm beside the programs";
    }

    testing_support::ComApartment m_apartment;
    CWinApp* m_pOldApp = nullptr;
    CWinThread* m_pOldThread = nullptr;
    CMDIFrameWnd* m_pMainFrame = nullptr;
    std::string m_folder;
};

TEST_F(HelpTopicsTest, EveryHelpCommandAsksTheViewerForTheIntroduction)
{
    InstallHelpFile();
    const std::string introduction = HelpFile() + "::/Introduction.htm";
    for (const UINT command : {ID_HELP_FINDER, ID_CONTEXT_HELP, ID_HELP, ID_DEFAULT_HELP}) {
        SCOPED_TRACE(command);
        App().m_addresses.clear();
        EXPECT_TRUE(App().OnCmdMsg(command, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(App().m_addresses, std::vector<std::string>{introduction});
    }
    EXPECT_TRUE(App().m_messages.empty());
}

TEST_F(HelpTopicsTest, AMissingHelpFileIsNamedInsteadOfSilence)
{
    const struct
    {
        bool bInstallDirectory;
        std::string file;
    } cases[] = {
        {true, HelpFile()},
        {false, "\\Tarnwick5.chm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetInstallDirectory(c.bInstallDirectory ? m_folder.c_str() : nullptr);
        App().m_messages.clear();
        App().ShowHelpTopic("Connecting_Equipment");
        EXPECT_TRUE(App().m_addresses.empty()) << "no viewer for a file that is not there";
        ASSERT_EQ(App().m_messages.size(), 1u);
        EXPECT_NE(App().m_messages[0].find("The help file of V-EKO Tarnwick 5 was not found"), std::string::npos)
            << App().m_messages[0];
        EXPECT_NE(App().m_messages[0].find(c.file), std::string::npos) << App().m_messages[0];
    }
}

TEST_F(HelpTopicsTest, AHelpFileNoViewerShowsIsNamedForTheUserToOpen)
{
    InstallHelpFile();
    App().m_bViewerOpens = false;
    App().ShowHelpTopic("Introduction");
    EXPECT_EQ(App().m_addresses, std::vector<std::string>{HelpFile() + "::/Introduction.htm"});
    ASSERT_EQ(App().m_messages.size(), 1u);
    EXPECT_NE(App().m_messages[0].find("no HTML Help viewer opened it"), std::string::npos) << App().m_messages[0];
    EXPECT_NE(App().m_messages[0].find(HelpFile()), std::string::npos) << App().m_messages[0];
}

} // namespace
