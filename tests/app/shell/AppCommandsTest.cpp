// The application's own commands: the windows they open, which of them the
// menus offer, opening chosen files, the VST plug-in list they rebuild in the
// registry and the address of a help topic.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ChainerBar.h"
#include "classlib/gdi/Menu.h"
#include "ChildFrame.h"
#include "PaneHost.h"
#include "TarnwickApp.h"
#include "TestSupport.h"
#include "ViewFixture.h"
#include "VstPlugInList.h"
#include "resource.h"

#include <commctrl.h>
#include <prsht.h>

#include "DeviceSettings.h"
#include "DialogInput.h"
#include "EngineCalls.h"
#include "ListedDrivers.h"
#include "TestDrivers.h"
#include "LoopbackHttpServer.h"
#include "MainFrameResource.h"
#include "StartupChecks.h"
#include "OptionsResource.h"
#include "ProxyPassword.h"

#include "CDProjectDoc.h"
#include "CDProjectView.h"
#include "Registry.h"
#include "classlib/com/ComBSTR.h"
#include "document/FileDialogService.h"
#include "wizard/WizardView.h"
#include "classlib/docview/DocTemplate.h"
#include "chain/TransformChain.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "frames/MDIFrameWnd.h"
#include "classlib/res/FrameworkResource.h"

namespace {

// The program's application object with its templates, under the tests'
// registry key, whose message boxes are recorded instead of shown.
class CCommandsTestApp : public CTarnwickApp
{
public:
    CCommandsTestApp()
    {
        SetRegistryKey("Tarnwick Tests");
        AddDocTemplates();
    }
    int DoMessageBox(LPCSTR lpszPrompt, UINT, UINT) override
    {
        m_messages.emplace_back(lpszPrompt);
        return IDOK;
    }
    std::vector<std::string> m_messages;
};

// The files the user chooses in the open dialog.
class CChosenFiles : public IFileDialogService
{
public:
    bool ChooseFilesToOpen(COpenFilesChoice& choice) override
    {
        for (const std::string& path : m_paths)
            choice.paths.AddTail(path.c_str());
        return !m_paths.empty();
    }
    bool ChooseFileToSave(CSaveFileChoice&) override { return false; }
    std::vector<std::string> m_paths;
};

std::string TempFolder(const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + name + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            const std::string path = folder + "\\" + name;
            if (name == "." || name == "..")
                continue;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveTree(path);
            else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(path.c_str());
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

class AppCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recordings the tests make belong to the test program's own
        // application, which becomes the thread's when it is first made.
        TheShellApp();
        m_pOldApp = AfxGetApp();
        m_pOldThread = AfxGetThread();
        AfxSetApp(&App());
        AfxSetThread(&App());
        App().m_messages.clear();
        m_pMainFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMainFrame->LoadFrame(IDR_MAINFRAME));
        m_pMainFrame->ShowWindow(SW_SHOW);
        App().m_pMainWnd = m_pMainFrame;
        SetFileDialogService(&m_chosen);
    }

    void TearDown() override
    {
        SetFileDialogService(nullptr);
        App().CloseAllDocuments(FALSE);
        m_pMainFrame->DestroyWindow();
        App().m_pMainWnd = nullptr;
        DispatchUntil([] { return false; }, 50);
        AfxSetApp(m_pOldApp);
        AfxSetThread(m_pOldThread);
    }

    static CCommandsTestApp& App()
    {
        static CCommandsTestApp* pApp = new CCommandsTestApp;
        return *pApp;
    }

    // The active document window after the command, as the menu sends it.
    CMDIChildWnd* Command(UINT nID)
    {
        m_pMainFrame->SendMessage(WM_COMMAND, nID);
        DispatchUntil([] { return false; }, 50);
        return m_pMainFrame->MDIGetActive();
    }

    testing_support::ComApartment m_apartment;
    CWinApp* m_pOldApp = nullptr;
    CWinThread* m_pOldThread = nullptr;
    CMDIFrameWnd* m_pMainFrame = nullptr;
    CChosenFiles m_chosen;
};

TEST_F(AppCommandsTest, NewDocumentCommandsOpenTheirKindOfWindow)
{
    const struct
    {
        UINT command;
        CRuntimeClass* view;
        const char* title;
        bool maximised;
    } cases[] = {
        {ID_FILE_NEW_RECORDING, RUNTIME_CLASS(CWaveView), "Recording", false},
        {ID_FILE_NEW_CD_PROJECT, RUNTIME_CLASS(CCDProjectView), "CD Project", false},
        {ID_BATCH_WIZARD, RUNTIME_CLASS(CWizardView), "Batch Processing Wizard", true},
        {ID_CLEANING_WIZARD, RUNTIME_CLASS(CWizardView), "Cleaning Wizard", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        CMDIChildWnd* pFrame = Command(c.command);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_NE(pFrame->GetActiveView(), nullptr);
        EXPECT_TRUE(pFrame->GetActiveView()->IsKindOf(c.view));
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_EQ(pFrame->IsZoomed() != FALSE, c.maximised);
        // New documents are numbered after their kind; wizards carry their own names.
        EXPECT_EQ(std::string(pFrame->GetActiveDocument()->GetTitle()).rfind(c.title, 0), 0u);
        EXPECT_TRUE(App().m_messages.empty());
        // Wizards have no status bar; the other windows show theirs below the view.
        CChildStatusBar* pBar = static_cast<CChildFrame*>(pFrame)->GetStatusBar();
        EXPECT_EQ(pBar != nullptr, !c.maximised);
        if (pBar) {
            CRect bar, view;
            pBar->GetWindowRect(&bar);
            pFrame->GetActiveView()->GetWindowRect(&view);
            EXPECT_TRUE(pBar->IsWindowVisible());
            EXPECT_GT(bar.Height(), 0);
            EXPECT_EQ(view.bottom, bar.top);
        }
        App().CloseAllDocuments(FALSE);
    }
}

// The commands the program carries are offered; those whose windows it does
// not have yet stay greyed in the menus.
TEST_F(AppCommandsTest, MenusOfferTheCommandsTheProgramCarries)
{
    const struct
    {
        UINT command;
        bool offered;
    } cases[] = {
        {ID_FILE_OPEN, true},
        {ID_FILE_NEW_RECORDING, true},
        {ID_FILE_NEW_CD_PROJECT, true},
        {ID_CLEANING_WIZARD, true},
        {ID_BATCH_WIZARD, true},
        {ID_REFRESH_PLUGINS, true},
        {ID_HELP_FINDER, true},
        {ID_CONTEXT_HELP, true},
        {ID_HELP, true},
        {ID_DEFAULT_HELP, true},
        {ID_APP_ABOUT, true},
        {ID_IMPORT_CD_TRACKS, true},
        {ID_PREFERENCES, true},
        {1405, true},           // Device Settings
        {ID_VST_DIRECTORIES, true},
        {ID_CHECK_FOR_UPDATES, true},
    };
    for (const auto& c : cases) {
        CRecordingCmdUI ui;
        ui.m_nID = c.command;
        ui.DoUpdate(&App(), TRUE);
        EXPECT_EQ(ui.m_state.enabled, c.offered) << c.command;
    }
}

// Every window's menu offers the program's own commands, the wizards and
// the CD import on its File menu, as the main window's does when no
// document is open; and it has a Window menu with the window commands, into
// which the list of open windows is copied.
TEST_F(AppCommandsTest, EveryWindowsMenuOffersTheProgramsCommandsAndTheWindowList)
{
    for (UINT menuId : {IDR_MAINFRAME, IDR_RECORDING, IDR_CDPROJECT}) {
        SCOPED_TRACE(menuId);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId));
        for (UINT command : {UINT(ID_CLEANING_WIZARD), UINT(ID_IMPORT_CD_TRACKS), UINT(ID_BATCH_WIZARD)})
            EXPECT_NE(menu.GetSubMenu(0)->GetMenuState(command, MF_BYCOMMAND), 0xFFFFFFFFu) << command;
        for (UINT command : {UINT(ID_PREFERENCES), UINT(ID_DEVICE_SETTINGS), UINT(ID_PLUGIN_LIST),
                             UINT(ID_REFRESH_PLUGINS), UINT(ID_VST_DIRECTORIES), UINT(ID_CHECK_FOR_UPDATES)})
            EXPECT_NE(menu.GetMenuState(command, MF_BYCOMMAND), 0xFFFFFFFFu) << command;
        EXPECT_NE(m_pMainFrame->GetWindowMenuPopup(menu.GetSafeHmenu()), nullptr);
    }
}

// A pane that carries one command of its own toolbar.
class CCommandPane : public CVaroDockingControlBar
{
public:
    static constexpr UINT kCommand = 32894;
    void OnCommand() { ++m_nCommands; }
    void OnUpdateCommand(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    int m_nCommands = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandPane, CVaroDockingControlBar)
    ON_COMMAND(kCommand, OnCommand)
    ON_UPDATE_COMMAND_UI(kCommand, OnUpdateCommand)
END_MESSAGE_MAP()

// The Effect Chain pane of the main window hears the commands that reach
// the application, its toolbar's among them; a pane of another id does not.
TEST_F(AppCommandsTest, EffectChainPaneHearsTheCommandsThatReachTheApplication)
{
    const struct
    {
        UINT paneId;
        bool heard;
    } cases[] = {{59430, true}, {59429, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paneId);
        CCommandPane pane;
        PaneHost host;
        ASSERT_TRUE(host.Add(pane, "Effect Chain", {200, 140}, c.paneId));
        App().m_pMainWnd = host.Frame();
        EXPECT_EQ(App().OnCmdMsg(CCommandPane::kCommand, CN_COMMAND, nullptr, nullptr) != FALSE, c.heard);
        EXPECT_EQ(pane.m_nCommands, c.heard ? 1 : 0);
        CRecordingCmdUI ui;
        ui.m_nID = CCommandPane::kCommand;
        ui.DoUpdate(&App(), TRUE);
        EXPECT_EQ(ui.m_state.check, c.heard ? 1 : -1);
        // The application's own commands still reach its own map (asked, not run).
        AFX_CMDHANDLERINFO handler = {nullptr, nullptr};
        EXPECT_NE(App().OnCmdMsg(ID_FILE_NEW_RECORDING, CN_COMMAND, nullptr, &handler), FALSE);
        EXPECT_EQ(handler.pTarget, &App());
        App().m_pMainWnd = m_pMainFrame;
    }
}

// An effect chain file, whatever the case of its extension, fills the
// Effect Chain pane and opens one empty recording to apply it to.
TEST_F(AppCommandsTest, EffectChainFileFillsTheChainPaneAndOpensAnEmptyRecording)
{
    const std::string folder = TempFolder("tarnwick-aec-");
    const std::string path = folder + "\\Warm.AEC";
    {
        CTransformChain chain;
        auto* pEntry = new CTransformInfo;
        pEntry->CreateFromClsid(CLSID_AdjustVolumeTransform);
        chain.AddTail(pEntry);
        ASSERT_TRUE(chain.Save(path.c_str()));
    }
    CChainerBar chainPane;
    auto* pMainFrame = new CVaroMDIFrameWnd;
    ASSERT_TRUE(pMainFrame->LoadFrame(IDR_MAINFRAME));
    pMainFrame->EnableDocking(VARO_CBRS_ALIGN_ANY);
    ASSERT_TRUE(chainPane.CreateWithSize("Effect Chain", pMainFrame, {200, 140}, TRUE, 59430,
                                         WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, VARO_CBRS_TABBED, 0xF));
    chainPane.EnableDocking(VARO_CBRS_ALIGN_ANY);
    ASSERT_TRUE(chainPane.DockToFrameWindow(VARO_CBRS_ALIGN_BOTTOM));
    pMainFrame->ShowWindow(SW_SHOW);
    App().m_pMainWnd = pMainFrame;

    CDocument* pDoc = App().OpenDocumentFile(path.c_str());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetDocTemplate(), App().m_pRecordingTemplate);
    EXPECT_STRNE(pDoc->GetTitle(), "Warm.AEC");
    EXPECT_EQ(chainPane.GetChain().GetCount(), 1);
    EXPECT_EQ(App().GetOpenDocumentCount(), 1);
    EXPECT_TRUE(App().m_messages.empty());

    App().CloseAllDocuments(FALSE);
    App().m_pMainWnd = m_pMainFrame;
    pMainFrame->DestroyWindow();
    RemoveTree(folder);
}

TEST_F(AppCommandsTest, OpenOpensEveryChosenFileAndReportsThoseThatFail)
{
    const std::string folder = TempFolder("tarnwick-open-");
    const std::string first = folder + "\\first.wav", missing = folder + "\\missing.wav",
                      last = folder + "\\last.wav";
    WriteWave(first, {{800, true}});
    WriteWave(last, {{1600, false}});
    m_chosen.m_paths = {first, missing, last};

    Command(ID_FILE_OPEN);
    std::vector<std::string> titles;
    for (POSITION pos = App().m_pRecordingTemplate->GetFirstDocPosition(); pos;)
        titles.emplace_back(App().m_pRecordingTemplate->GetNextDoc(pos)->GetTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"first.wav", "last.wav"}));
    ASSERT_EQ(App().m_messages.size(), 1u);
    EXPECT_NE(App().m_messages[0].find(missing + "\nCannot find this file."), std::string::npos);

    App().CloseAllDocuments(FALSE);
    RemoveTree(folder);
}

TEST_F(AppCommandsTest, CDProjectFromRegionsHasOneTrackPerRegionInTheirOrder)
{
    CAudioDoc* pDoc = NewRampDocument(8000, 8000, 1);
    // The recording was made under the test program's application.
    AfxSetApp(&App());
    AfxSetThread(&App());
    CComQIPtr<IMarkerList> regions(pDoc->m_pAudio);
    ASSERT_TRUE(regions);
    for (const auto& [start, end, name] : {std::tuple{0, 1000, "A"}, {2000, 4000, "B"}, {5000, 8000, "C"}})
        ASSERT_EQ(regions->Add(start, end, CComBSTR(name)), S_OK);

    ASSERT_TRUE(App().CreateCDProjectFromRegions(pDoc->m_pAudio));
    POSITION pos = App().m_pCDProjectTemplate->GetFirstDocPosition();
    ASSERT_NE(pos, nullptr);
    auto* pProject = static_cast<CCDProjectDoc*>(App().m_pCDProjectTemplate->GetNextDoc(pos));
    std::vector<std::string> titles;
    std::vector<int64_t> samples;
    for (int i = 0; i < pProject->GetTrackCount(); ++i) {
        titles.emplace_back(pProject->GetTrack(i).m_text.m_strTitle);
        CComQIPtr<IAudioObject> track(pProject->GetTrack(i).m_pSource);
        const std::vector<float> content = SamplesOf(track);
        samples.push_back(content.empty() ? -1 : static_cast<int64_t>(content.size()));
        if (!content.empty()) {
            EXPECT_EQ(content.front(), RampSamples(i == 0 ? 0 : i == 1 ? 2000 : 5000, 8000, 1).front()) << i;
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(samples, (std::vector<int64_t>{1000, 2000, 3000}));
    // Lengths at 44,100 Hz: 1000, 2000 and 3000 frames at 8000 Hz.
    EXPECT_EQ(pProject->GetTotalLength(), 5512 + 11025 + 16537);
    App().CloseAllDocuments(FALSE);

    // Without a region there is nothing to burn: no project opens.
    regions->RemoveAll();
    EXPECT_FALSE(App().CreateCDProjectFromRegions(pDoc->m_pAudio));
    EXPECT_EQ(App().m_pCDProjectTemplate->GetFirstDocPosition(), nullptr);
    delete pDoc;
}

// Device Settings replaces the playback device with the chosen one; a
// choice whose driver cannot play (an input driver listed among the
// outputs) is reported and the device that played so far stays.
TEST_F(AppCommandsTest, DeviceSettingsKeepThePlaybackDeviceWhenTheChosenOneCannotBeMade)
{
    using namespace dialog_input;
    const testing_support::ListedDrivers outputs(testing_support::kOutputDriversKey,
                                                 {{"Test Plain", CLSID_TestPlainInputDriver}});
    {
        DialogSteps steps("Device Settings", {Click(IDOK)});
        App().OnCmdMsg(ID_DEVICE_SETTINGS, CN_COMMAND, nullptr, nullptr);
    }
    CComPtr<IAudioDevice> playing = App().GetPlaybackDevice();
    ASSERT_TRUE(playing) << "the engine's own player";
    EXPECT_TRUE(App().m_messages.empty());
    {
        DialogSteps steps("Device Settings", {ChooseEntryNamed(IDC_PLAYBACK_DEVICE, "Test Plain Input 1"), Click(IDOK)});
        App().OnCmdMsg(ID_DEVICE_SETTINGS, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(steps.Finished());
    }
    EXPECT_EQ(App().GetPlaybackDevice(), playing.p);
    EXPECT_EQ(App().m_messages,
              std::vector<std::string>{"Unable to create instance of a required COM class. Please reinstall V-EKO Tarnwick 5."});
    WriteDeviceSettings(false, DefaultDriverClass(false), 0);
}

TEST_F(AppCommandsTest, HelpTopicLiesInTheHelpFileOfTheInstallationFolder)
{
    const std::string key = std::string(App().ProgramKey());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    EXPECT_STREQ(App().HelpTopicAddress("Introduction"), "\\Tarnwick5.chm::/Introduction.htm");
    {
        CRegistry install;
        ASSERT_EQ(install.Open(HKEY_LOCAL_MACHINE, key.c_str(), FALSE), ERROR_SUCCESS);
        install.SetString("InstallDirectory", "C:\\Program Files\\Tarnwick");
    }
    EXPECT_STREQ(App().HelpTopicAddress("Connecting_Equipment"),
                 "C:\\Program Files\\Tarnwick\\Tarnwick5.chm::/Connecting_Equipment.htm");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
}

// A VST plug-in folder tree and the program's keys under the tests' own key.
class VstPlugInListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
        m_folder = TempFolder("tarnwick-vst-");
        m_plugIn = testing_support::BinaryPath("VstGainPan.dll");
    }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
        RemoveTree(m_folder);
    }

    std::string Place(const std::string& subPath)
    {
        const std::string path = m_folder + "\\" + subPath;
        CopyFileA(m_plugIn.c_str(), path.c_str(), FALSE);
        return path;
    }
    static void ListFolders(HKEY root, const std::vector<std::string>& folders)
    {
        CRegistry list;
        ASSERT_EQ(list.Open(root, CString(kKey) + "\\VST Directories", FALSE), ERROR_SUCCESS);
        for (size_t i = 0; i < folders.size(); ++i)
            list.SetString(("Folder" + std::to_string(i + 1)).c_str(), folders[i].c_str());
    }
    // The plug-ins listed under the key below "Plug Ins\VST": name = path.
    static std::vector<std::string> Listed(const char* subKey)
    {
        CRegistry key;
        CStringList names, paths;
        if (key.Open(HKEY_CURRENT_USER, CString(kKey) + "\\Plug Ins\\VST" + subKey, TRUE) == ERROR_SUCCESS)
            key.GetStringValues(names, paths);
        std::vector<std::string> listed;
        for (POSITION n = names.GetHeadPosition(), p = paths.GetHeadPosition(); n && p;)
            listed.push_back(std::string(names.GetNext(n)) + " = " + std::string(paths.GetNext(p)));
        return listed;
    }

    static constexpr char kKey[] = "Software\\Tarnwick Tests\\VST List";
    std::string m_folder;
    std::string m_plugIn;
};

TEST_F(VstPlugInListTest, PlugInsAreKnownByTheirExportsAndTheirExtension)
{
    CreateDirectoryA((m_folder + "\\other").c_str(), nullptr);
    const struct
    {
        std::string path;
        bool plugIn;
    } cases[] = {
        {Place("Reverb.dll"), true},
        {Place("Upper.DLL"), true},
        {Place("Reverb.DLL.txt"), false},
        {Place("Reverb"), false},
        {testing_support::BinaryPath("TestGainFilter.dll"), false}, // a library without a VST entry
        {m_folder + "\\other", false},
        {m_folder + "\\absent.dll", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsVstPlugIn(c.path.c_str()), c.plugIn) << c.path;

    // A file that only carries the name is no library at all.
    const std::string text = m_folder + "\\notes.dll";
    WriteWave(text, {{10, true}});
    EXPECT_FALSE(IsVstPlugIn(text.c_str()));
}

TEST_F(VstPlugInListTest, RefreshListsThePlugInsOfEachFolderUnderItsSubFolder)
{
    CreateDirectoryA((m_folder + "\\Room").c_str(), nullptr);
    const std::string reverb = Place("Room\\Reverb.dll");
    const std::string gain = Place("Gain.dll");
    Place("Room\\readme.txt");
    {
        CRegistry stale;
        ASSERT_EQ(stale.Open(HKEY_CURRENT_USER, CString(kKey) + "\\Plug Ins\\VST\\Gone", FALSE), ERROR_SUCCESS);
        stale.SetString("Old", "C:\\nowhere\\Old.dll");
    }
    ListFolders(HKEY_CURRENT_USER, {m_folder});

    RefreshVstPlugIns(kKey);
    EXPECT_EQ(Listed(""), std::vector<std::string>{"Gain = " + gain});
    EXPECT_EQ(Listed("\\Room"), std::vector<std::string>{"Reverb = " + reverb});
    EXPECT_TRUE(Listed("\\Gone").empty());
}

TEST_F(VstPlugInListTest, MachineFoldersServeOnlyWhenTheUserListsNone)
{
    const std::string user = m_folder + "\\user", machine = m_folder + "\\machine";
    CreateDirectoryA(user.c_str(), nullptr);
    CreateDirectoryA(machine.c_str(), nullptr);
    const std::string mine = Place("user\\Mine.dll");
    const std::string shared = Place("machine\\Shared.dll");
    ListFolders(HKEY_LOCAL_MACHINE, {machine});

    RefreshVstPlugIns(kKey);
    EXPECT_EQ(Listed(""), std::vector<std::string>{"Shared = " + shared});

    ListFolders(HKEY_CURRENT_USER, {user});
    RefreshVstPlugIns(kKey);
    EXPECT_EQ(Listed(""), std::vector<std::string>{"Mine = " + mine});
}

// A folder linked back to its parent is not followed: the search ends and
// lists every plug-in once.
TEST_F(VstPlugInListTest, LinkBackToAParentFolderEndsTheSearch)
{
    CreateDirectoryA((m_folder + "\\Room").c_str(), nullptr);
    const std::string reverb = Place("Room\\Reverb.dll");
    const std::string loop = m_folder + "\\Room\\loop";
    if (!CreateSymbolicLinkA(loop.c_str(), m_folder.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
        GTEST_SKIP() << "this system makes no folder links";
    ListFolders(HKEY_CURRENT_USER, {m_folder});

    RefreshVstPlugIns(kKey);
    EXPECT_EQ(Listed("\\Room"), std::vector<std::string>{"Reverb = " + reverb});
    EXPECT_TRUE(Listed("\\Room\\loop").empty());
    EXPECT_TRUE(Listed("\\Room\\loop\\Room").empty());
    RemoveDirectoryA(loop.c_str());
}

// --- Preferences ---------------------------------------------------------------

// The property sheet's page that shows now.
HWND CurrentPage(HWND hSheet)
{
    return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// A step on the controls of the page that shows.
dialog_input::DialogSteps::Step OnPage(dialog_input::DialogSteps::Step step)
{
    return [step](HWND hSheet) { return hSheet && step(CurrentPage(hSheet)); };
}

// A click on the sheet's tab of that page.
dialog_input::DialogSteps::Step ShowPage(int nPage)
{
    return [nPage](HWND hSheet) {
        if (!hSheet)
            return false;
        const HWND hTabs = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
        RECT tab;
        if (!TabCtrl_GetItemRect(hTabs, nPage, &tab))
            return false;
        POINT centre = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
        ClientToScreen(hTabs, &centre);
        dialog_input::ClickAt(centre);
        return true;
    };
}

dialog_input::DialogSteps::Step WaitForPage(int nPage)
{
    return [nPage](HWND hSheet) {
        return hSheet && SendMessageA(hSheet, PSM_HWNDTOINDEX, WPARAM(CurrentPage(hSheet)), 0) == nPage;
    };
}

class PreferencesTest : public AppCommandsTest
{
protected:
    void SetUp() override
    {
        AppCommandsTest::SetUp();
        RegDeleteTreeA(HKEY_CURRENT_USER, kProfile);
    }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kProfile);
        AppCommandsTest::TearDown();
    }
    static DWORD Number(const char* section, const char* name)
    {
        const dialog_input::RegistryValue value = dialog_input::ReadValue(std::string(kProfile) + "\\" + section, name);
        DWORD number = 0xFFFFFFFF;
        if (value.type == REG_DWORD && value.bytes.size() == sizeof number)
            memcpy(&number, value.bytes.data(), sizeof number);
        return number;
    }
    static constexpr char kProfile[] = "Software\\Tarnwick Tests\\V-EKO Tarnwick 5";
};

TEST_F(PreferencesTest, SixPagesInOrderAndTheValuesTheUserSetAreStoredOnOK)
{
    using namespace dialog_input;
    const std::string folder = TempFolder("prefs-temp");
    std::vector<std::string> titles;
    const DialogSteps steps("Preferences", {
        [&titles](HWND hSheet) {
            if (!hSheet)
                return false;
            const HWND hTabs = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
            for (int i = 0; i < TabCtrl_GetItemCount(hTabs); ++i) {
                char text[64] = {};
                TCITEMA item = {};
                item.mask = TCIF_TEXT;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                TabCtrl_GetItem(hTabs, i, &item);
                titles.emplace_back(text);
            }
            return true;
        },
        ShowPage(1), WaitForPage(1), OnPage(Click(IDC_SHOW_SELECTION_GRID)), OnPage(TypeInto(IDC_GRID_LINE_COUNT, "8")),
        ShowPage(2), WaitForPage(2), OnPage(TypeInto(IDC_TEMP_FOLDER, folder)),
        ShowPage(3), WaitForPage(3), OnPage(Click(IDC_CDDB_USE_PROXY)), OnPage(TypeInto(IDC_CDDB_PROXY_PORT, "8080")),
        ShowPage(4), WaitForPage(4), OnPage(TypeInto(IDC_MAP_WIDTH, "2048")),
        Click(IDOK),
    });
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PREFERENCES);
    EXPECT_TRUE(steps.Finished());
    RemoveTree(folder);

    EXPECT_EQ(titles, std::vector<std::string>({"Editor", "View", "Directories", "FreeDB", "Spectrogram", "Wavelet Tranform"}));
    EXPECT_EQ(Number("General", "ShowSelectionGrid"), 1u);
    EXPECT_EQ(Number("General", "GridLineCount"), 8u);
    EXPECT_EQ(Number("General", "UseSkin"), 1u);
    EXPECT_EQ(dialog_input::ReadValue(std::string(kProfile) + "\\Directories", "Temporary").Text(), folder);
    EXPECT_EQ(Number("CDDB", "UseProxy"), 1u);
    EXPECT_EQ(Number("CDDB", "ProxyPortNumber"), 8080u);
    EXPECT_EQ(Number("CDDB", "PortNumber"), 80u);
    EXPECT_EQ(Number("Spectrogram", "Width"), 2048u);
    EXPECT_EQ(Number("Spectrogram", "Height"), 513u);
    // The editor page showed first: its defaults are stored too. The wavelet page never showed.
    EXPECT_EQ(Number("Updates", "StartCheck"), 1u);
    EXPECT_EQ(Number("General", "EnableDragAndDrop"), 1u);
    EXPECT_TRUE(dialog_input::ValueNames(std::string(kProfile) + "\\Wavelet Transform").empty());
}

// With no folders of the user's own the dialog shows the installation's;
// OK stores them for the user and lists their plug-ins at once.
TEST_F(PreferencesTest, VstDirectoriesOfferTheMachineListAndOKStoresItAndListsThePlugIns)
{
    const std::string folder = TempFolder("tarnwick-vst-dirs-");
    const std::string plugIn = folder + "\\Gain.dll";
    ASSERT_TRUE(CopyFileA(testing_support::BinaryPath("VstGainPan.dll").c_str(), plugIn.c_str(), FALSE));
    const CString strFolders = CString(kProfile) + "\\VST Directories";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProfile);
    {
        CRegistry machine;
        ASSERT_EQ(machine.Open(HKEY_LOCAL_MACHINE, strFolders, FALSE), ERROR_SUCCESS);
        machine.SetString("Folder1", folder.c_str());
    }
    const dialog_input::DialogSteps steps("Choose your VST Directories", {dialog_input::Click(IDOK)});
    m_pMainFrame->SendMessage(WM_COMMAND, ID_VST_DIRECTORIES);
    EXPECT_TRUE(steps.Finished());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProfile);

    EXPECT_EQ(dialog_input::ReadValue(std::string(strFolders), "Folder1").Text(), folder);
    CRegistry listed;
    ASSERT_EQ(listed.Open(HKEY_CURRENT_USER, CString(kProfile) + "\\Plug Ins\\VST", TRUE), ERROR_SUCCESS);
    EXPECT_STREQ(listed.GetString("Gain", ""), plugIn.c_str());
    {
        // The engine now loads VST plug-ins from that folder, and from no other.
        auto inside = engine_calls::Create<IVstPlugIn>(CLSID_VstTransform);
        auto outside = engine_calls::Create<IVstPlugIn>(CLSID_VstTransform);
        ASSERT_TRUE(inside && outside);
        EXPECT_EQ(inside->LoadPlugIn(CComBSTR(plugIn.c_str())), S_OK);
        EXPECT_EQ(outside->LoadPlugIn(CComBSTR(testing_support::BinaryPath("VstGainPan.dll").c_str())),
                  E_ACCESSDENIED);
    }
    RemoveTree(folder);
}

// A step that clicks the first folder of the VST folder list.
bool ClickFirstFolder(HWND hDlg)
{
    const HWND hList =
        hDlg ? FindWindowExA(GetDlgItem(hDlg, IDC_VST_FOLDER_LIST), nullptr, WC_LISTVIEWA, nullptr) : nullptr;
    RECT item = {LVIR_LABEL};
    if (!hList || !SendMessageA(hList, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)))
        return false;
    POINT point = {item.left + 5, (item.top + item.bottom) / 2};
    ClientToScreen(hList, &point);
    return dialog_input::ClickAt(point, hList);
}

// Removing every folder of the user's list leaves the user's key empty, so
// the next time the dialog offers the installation's list again.
TEST_F(PreferencesTest, VstDirectoriesEmptiedByTheUserFallBackToTheMachineList)
{
    using namespace dialog_input;
    const std::string strFolders = std::string(kProfile) + "\\VST Directories";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProfile);
    const std::string own = TempFolder("tarnwick-own-vst-");
    RegSetKeyValueA(HKEY_CURRENT_USER, strFolders.c_str(), "Folder1", REG_SZ, own.c_str(), DWORD(own.size() + 1));
    const DialogSteps removal("Choose your VST Directories", {ClickFirstFolder, Press(VK_DELETE), Click(IDOK)});
    m_pMainFrame->SendMessage(WM_COMMAND, ID_VST_DIRECTORIES);
    EXPECT_TRUE(removal.Finished());
    EXPECT_TRUE(ValueNames(strFolders).empty());

    const std::string machine = TempFolder("tarnwick-machine-vst-");
    RegSetKeyValueA(HKEY_LOCAL_MACHINE, strFolders.c_str(), "Folder1", REG_SZ, machine.c_str(),
                    DWORD(machine.size() + 1));
    const DialogSteps again("Choose your VST Directories", {Click(IDOK)});
    m_pMainFrame->SendMessage(WM_COMMAND, ID_VST_DIRECTORIES);
    EXPECT_TRUE(again.Finished());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProfile);
    EXPECT_EQ(ReadValue(strFolders, "Folder1").Text(), machine);
    RemoveTree(own);
    RemoveTree(machine);
}

// Browsing from a folder being edited starts at that folder; the folder
// chosen (here its parent, one step up the tree) replaces the edited one.
TEST_F(PreferencesTest, BrowsingFromAnEditedVstFolderReplacesItWithTheChosenFolder)
{
    using namespace dialog_input;
    const std::string strFolders = std::string(kProfile) + "\\VST Directories";
    const std::string parent = TempFolder("tarnwick-browse-vst-");
    const std::string child = parent + "\\plug-ins";
    ASSERT_TRUE(CreateDirectoryA(child.c_str(), nullptr));
    RegSetKeyValueA(HKEY_CURRENT_USER, strFolders.c_str(), "Folder1", REG_SZ, child.c_str(), DWORD(child.size() + 1));
    auto browser = [] { return FindDialog("Browse for Folder"); };
    // A step that waits until the browser's tree has the folder selected.
    auto browserShows = [browser](const std::string& folder) {
        const std::string name = folder.substr(folder.rfind('\\') + 1);
        return [browser, name](HWND) {
            const HWND hBrowser = browser();
            const HWND hTree = hBrowser ? FindWindowExA(hBrowser, nullptr, WC_TREEVIEWA, nullptr) : nullptr;
            char text[MAX_PATH] = {};
            TVITEMA item = {};
            item.mask = TVIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            item.hItem = hTree ? TreeView_GetSelection(hTree) : nullptr;
            return item.hItem && SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) && name == text;
        };
    };
    const DialogSteps steps("Choose your VST Directories", {
        ClickFirstFolder, Press(VK_F2),
        [](HWND hDlg) {
            if (!hDlg)
                return false;
            testing_support::SendKey(VK_MENU);
            testing_support::SendKey(VK_DOWN);
            testing_support::SendKey(VK_DOWN, KEYEVENTF_KEYUP);
            testing_support::SendKey(VK_MENU, KEYEVENTF_KEYUP);
            return true;
        },
        browserShows(child),
        [browser](HWND) {
            // A click on the folder that holds the selected one.
            const HWND hTree = FindWindowExA(browser(), nullptr, WC_TREEVIEWA, nullptr);
            HTREEITEM hParent = TreeView_GetParent(hTree, TreeView_GetSelection(hTree));
            RECT item = {};
            *reinterpret_cast<HTREEITEM*>(&item) = hParent;
            if (!hParent || !SendMessageA(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item)))
                return false;
            POINT point = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            ClientToScreen(hTree, &point);
            ClickAt(point);
            return true;
        },
        browserShows(parent),
        [](HWND) {
            PressKey(VK_RETURN);
            return true;
        },
        WaitFor([browser] { return browser() == nullptr; }),
        Click(IDOK),
    });
    m_pMainFrame->SendMessage(WM_COMMAND, ID_VST_DIRECTORIES);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(ReadValue(strFolders, "Folder1").Text(), parent);
    EXPECT_TRUE(ReadValue(strFolders, "Folder2").Text().empty());
    RemoveTree(parent);
}

// The map pages store what they show when first seen; each wavelet field
// refuses a value below its range with the range in the message, and rows
// of the spectrogram that are no number leave the stored rows.
TEST_F(PreferencesTest, MapPagesStoreTheirDefaultsAndRefuseValuesOutsideTheirRanges)
{
    using namespace dialog_input;
    App().WriteProfileInt("Spectrogram", "Height", 257);
    const struct
    {
        int nID;
        const char* pszShown;
        const char* pszRefused;
        const char* pszMessage;
    } fields[] = {
        {IDC_MAP_WIDTH, "640", "99", "Please enter an integer between 100 and 2000."},
        {IDC_WAVELET_HEIGHT, "400", "49", "Please enter an integer between 50 and 2000."},
        {IDC_WAVELET_COHERENCE, "20", "0", "Please enter an integer between 1 and 100."},
        {IDC_WAVELET_LOWER_FREQ, "100", "9", "Please enter an integer between 10 and 10000."},
        {IDC_WAVELET_UPPER_FREQ, "20000", "999", "Please enter an integer between 1000 and 100000."},
    };
    int nBoxes = 0;
    std::vector<std::string> texts;
    std::vector<DialogSteps::Step> steps = {ShowPage(4), WaitForPage(4),
                                            OnPage([](HWND hPage) {
                                                const HWND hRows = GetDlgItem(hPage, IDC_MAP_HEIGHT_LIST);
                                                SetFocus(hRows);
                                                SendMessageA(hRows, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
                                                TypeText("many");
                                                return true;
                                            }),
                                            OnPage(WaitForText(IDC_MAP_HEIGHT_LIST, "many")),
                                            ShowPage(5), WaitForPage(5)};
    for (const auto& field : fields) {
        steps.push_back(OnPage(WaitForText(field.nID, field.pszShown)));
        steps.push_back(OnPage(TypeInto(field.nID, field.pszRefused)));
        steps.push_back(Click(IDOK));
        steps.push_back(CloseMessageBox(nBoxes, &texts));
        steps.push_back(WaitForPage(5));
        steps.push_back(OnPage(TypeInto(field.nID, field.pszShown)));
    }
    steps.push_back(Click(IDOK));
    const DialogSteps run("Preferences", steps);
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PREFERENCES);
    EXPECT_TRUE(run.Finished());

    std::vector<std::string> expected;
    for (const auto& field : fields)
        expected.emplace_back(field.pszMessage);
    EXPECT_EQ(texts, expected);
    const struct
    {
        const char* pszSection;
        const char* pszName;
        DWORD nValue;
    } stored[] = {
        {"Spectrogram", "Width", 1024},           {"Spectrogram", "Height", 257},
        {"Spectrogram", "Palette", 0},            {"Wavelet Transform", "Width", 640},
        {"Wavelet Transform", "Height", 400},     {"Wavelet Transform", "Coherence", 20},
        {"Wavelet Transform", "LowerFreq", 100},  {"Wavelet Transform", "UpperFreq", 20000},
        {"Wavelet Transform", "Palette", 0},
    };
    for (const auto& value : stored)
        EXPECT_EQ(Number(value.pszSection, value.pszName), value.nValue) << value.pszSection << "/" << value.pszName;
}

TEST_F(PreferencesTest, OutOfRangeEntriesAreRefusedAndTheSheetStaysOpen)
{
    using namespace dialog_input;
    int nBoxes = 0;
    std::vector<std::string> texts;
    const DialogSteps steps("Preferences", {
        ShowPage(1), WaitForPage(1), OnPage(TypeInto(IDC_GRID_LINE_COUNT, "65")),
        ShowPage(3), CloseMessageBox(nBoxes, &texts), WaitForPage(1),
        OnPage(TypeInto(IDC_GRID_LINE_COUNT, "0")), Click(IDOK), CloseMessageBox(nBoxes, &texts),
        OnPage(TypeInto(IDC_GRID_LINE_COUNT, "64")),
        ShowPage(3), WaitForPage(3), OnPage(TypeInto(IDC_CDDB_PORT, "70000")), Click(IDOK),
        CloseMessageBox(nBoxes, &texts), WaitForPage(3), Click(IDCANCEL),
    });
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PREFERENCES);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(texts, std::vector<std::string>({"Please enter an integer between 1 and 64.",
                                               "Please enter an integer between 1 and 64.",
                                               "Please enter an integer between 0 and 65535."}));
    // Cancel stores nothing.
    EXPECT_TRUE(dialog_input::ValueNames(std::string(kProfile) + "\\General").empty());
    EXPECT_TRUE(dialog_input::ValueNames(std::string(kProfile) + "\\CDDB").empty());
}

TEST_F(PreferencesTest, ShowAllWarningsClearsEveryStoredWarningFlag)
{
    using namespace dialog_input;
    const std::string warnings = std::string(kProfile) + "\\Warnings";
    const DWORD one = 1;
    for (const char* name : {"Mp3Association", "LossySave", "SomeOtherPart"})
        RegSetKeyValueA(HKEY_CURRENT_USER, warnings.c_str(), name, REG_DWORD, &one, sizeof one);
    const DialogSteps steps("Preferences", {OnPage(Click(IDC_SHOW_ALL_WARNINGS)), Click(IDOK)});
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PREFERENCES);
    EXPECT_TRUE(steps.Finished());
    for (const char* name : {"Mp3Association", "LossySave", "SomeOtherPart"})
        EXPECT_EQ(Number("Warnings", name), 0u) << name;
}

TEST_F(PreferencesTest, TheCddbPageGreysTheProxyFieldsAndKeepsThePasswordSealed)
{
    using namespace dialog_input;
    App().WriteProfileString("CDDB", "ProxyServer", "proxy.example");
    bool bGreyed = false;
    bool bEnabled = false;
    const DialogSteps steps("Preferences", {
        ShowPage(3), WaitForPage(3),
        OnPage([&bGreyed](HWND hPage) {
            bGreyed = !IsWindowEnabled(GetDlgItem(hPage, IDC_CDDB_PROXY_SERVER)) &&
                      !IsWindowEnabled(GetDlgItem(hPage, IDC_CDDB_PROXY_PASSWORD));
            return true;
        }),
        OnPage(Click(IDC_CDDB_USE_PROXY)),
        OnPage([&bEnabled](HWND hPage) {
            bEnabled = IsWindowEnabled(GetDlgItem(hPage, IDC_CDDB_PROXY_PORT)) != FALSE;
            return true;
        }),
        OnPage(TypeInto(IDC_CDDB_PROXY_PASSWORD, "hunter2")), Click(IDOK),
    });
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PREFERENCES);
    EXPECT_TRUE(steps.Finished());
    EXPECT_TRUE(bGreyed);
    EXPECT_TRUE(bEnabled);
    EXPECT_EQ(dialog_input::ReadValue(std::string(kProfile) + "\\CDDB", "ProxyServer").Text(), "proxy.example");
    const dialog_input::RegistryValue password = dialog_input::ReadValue(std::string(kProfile) + "\\CDDB", "ProxyPassword");
    EXPECT_EQ(password.type, DWORD(REG_BINARY));
    EXPECT_EQ(std::string(password.bytes.begin(), password.bytes.end()).find("hunter2"), std::string::npos);
    EXPECT_STREQ(ReadProxyPassword(), "hunter2");
}

// The sheet opens over the middle of the main window, whole on the screen;
// and the labels of its pages show whole beside their fields.
TEST_F(PreferencesTest, TheSheetOpensOverTheMainWindowWithEveryLabelWhole)
{
    using namespace dialog_input;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT mainPlace = {work.left + 40, work.top + 30, work.left + 840, work.top + 630};
    m_pMainFrame->MoveWindow(&mainPlace);
    RECT shown = {};
    std::vector<std::string> cut;
    // Every static text of the page that shows: its text fits its width and
    // no other control covers it.
    auto readLabels = [&cut](HWND hPage) {
        for (HWND hLabel = GetWindow(hPage, GW_CHILD); hLabel; hLabel = GetWindow(hLabel, GW_HWNDNEXT)) {
            char className[16] = {}, text[128] = {};
            GetClassNameA(hLabel, className, sizeof className);
            GetWindowTextA(hLabel, text, sizeof text);
            if (_stricmp(className, "Static") != 0 || !*text || !IsWindowVisible(hLabel))
                continue;
            RECT label = {};
            GetWindowRect(hLabel, &label);
            const HDC hDC = GetDC(hLabel);
            const HGDIOBJ hOld = SelectObject(hDC, reinterpret_cast<HGDIOBJ>(SendMessageA(hLabel, WM_GETFONT, 0, 0)));
            SIZE extent = {};
            GetTextExtentPoint32A(hDC, text, static_cast<int>(strlen(text)), &extent);
            SelectObject(hDC, hOld);
            ReleaseDC(hLabel, hDC);
            bool covered = false;
            for (HWND hOther = GetWindow(hPage, GW_CHILD); hOther; hOther = GetWindow(hOther, GW_HWNDNEXT)) {
                char otherClass[16] = {};
                GetClassNameA(hOther, otherClass, sizeof otherClass);
                const bool groupBox = _stricmp(otherClass, "Button") == 0 &&
                                      (GetWindowLongA(hOther, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
                RECT other = {}, common = {};
                GetWindowRect(hOther, &other);
                covered |= hOther != hLabel && !groupBox && IsWindowVisible(hOther) &&
                           IntersectRect(&common, &label, &other);
            }
            if (extent.cx > label.right - label.left || covered)
                cut.emplace_back(text);
        }
        return true;
    };
    std::vector<DialogSteps::Step> steps = {[&shown](HWND hSheet) { return hSheet && GetWindowRect(hSheet, &shown); }};
    for (int page = 0; page < 6; ++page)
        steps.insert(steps.end(), {ShowPage(page), WaitForPage(page), OnPage(readLabels)});
    steps.push_back(Click(IDCANCEL));
    const DialogSteps run("Preferences", steps);
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PREFERENCES);
    EXPECT_TRUE(run.Finished());
    EXPECT_TRUE(shown.left >= work.left && shown.top >= work.top && shown.right <= work.right &&
                shown.bottom <= work.bottom);
    EXPECT_NEAR((shown.left + shown.right) / 2, (mainPlace.left + mainPlace.right) / 2, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (mainPlace.top + mainPlace.bottom) / 2, 1);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// --- Check for Updates ------------------------------------------------------------

// The maker's update server, reached through the system's proxy settings as
// the program reaches it: the list announces two pages, the second with the
// build after the program's own.
class UpdateCommandTest : public AppCommandsTest
{
protected:
    void SetUp() override
    {
        AppCommandsTest::SetUp();
        RegDeleteTreeA(HKEY_CURRENT_USER, kProfile);
    }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kProfile);
        AppCommandsTest::TearDown();
    }
    void Announce(int nBuild)
    {
        m_server.SetPage("/updates/tarnwick4_us.updates",
                         "# V-EKO updates\r\nurl=http://updates.v-eko.example/one.htm,build=" +
                             std::to_string(nBuild - 1) + "\r\nurl=http://updates.v-eko.example/two.htm,build=" +
                             std::to_string(nBuild) + "\r\n");
    }
    static constexpr char kProfile[] = "Software\\Tarnwick Tests\\V-EKO Tarnwick 5";
    static constexpr int kBrowserId = 59648;

    LoopbackHttpServer m_server{{
        {"/one.htm", "<html><head><title>One</title></head><body><p>Build one is out.</p></body></html>"},
        {"/two.htm", "<html><body><p>Build two <b>fixes</b> &amp; more.</p></body></html>"},
    }};
    SystemProxy m_proxy{m_server.Address()};
};

// Enabled state of the dialog's two paging buttons, "PN" for both.
std::string PagingButtons(HWND hDlg)
{
    return std::string(IsWindowEnabled(GetDlgItem(hDlg, IDC_UPDATE_PREVIOUS)) ? "P" : "-") +
           (IsWindowEnabled(GetDlgItem(hDlg, IDC_UPDATE_NEXT)) ? "N" : "-");
}

TEST_F(UpdateCommandTest, ANewerBuildOpensTheMessagesWhichPageAndCanBeSilenced)
{
    using namespace dialog_input;
    const int nNewer = GetOwnBuildNumber() + 1;
    ASSERT_GT(nNewer, 1) << "the program carries its version";
    Announce(nNewer);
    std::vector<std::string> buttons;
    auto noteButtons = [&buttons](HWND hDlg) {
        buttons.push_back(PagingButtons(hDlg));
        return true;
    };
    const DialogSteps steps("Update Message Center", {
        WaitForText(kBrowserId, "Build one is out."), noteButtons,
        Click(IDC_UPDATE_NEXT), WaitForText(kBrowserId, "Build two fixes & more."), noteButtons,
        Click(IDC_UPDATE_PREVIOUS), WaitForText(kBrowserId, "Build one is out."), noteButtons,
        Click(IDC_UPDATE_DONT_SHOW), Click(IDOK),
    });
    m_pMainFrame->SendMessage(WM_COMMAND, ID_CHECK_FOR_UPDATES);
    EXPECT_TRUE(steps.Finished());
    EXPECT_EQ(buttons, std::vector<std::string>({"-N", "P-", "-N"}));
    EXPECT_TRUE(App().m_messages.empty());
    EXPECT_EQ(App().GetProfileInt("Updates", "LastBuild", 0), UINT(nNewer));

    // The list was asked for at the address the program carries.
    const std::vector<std::string> requests = m_server.Requests();
    ASSERT_FALSE(requests.empty());
    const std::string line = requests[0].substr(0, requests[0].find("\r\n"));
    EXPECT_EQ(line.rfind("GET http://updates.v-eko.example", 0), 0u) << line;
    EXPECT_NE(line.find("/updates/tarnwick4_us.updates HTTP/1."), std::string::npos) << line;
    EXPECT_NE(requests[0].find("User-Agent: Update Session\r\n"), std::string::npos);
}

// The command does not heed LastBuild: only the program's own build.
TEST_F(UpdateCommandTest, NothingNewerOrNoListReportsThatThereAreNoUpdates)
{
    App().WriteProfileInt("Updates", "LastBuild", 0);
    Announce(GetOwnBuildNumber());
    m_pMainFrame->SendMessage(WM_COMMAND, ID_CHECK_FOR_UPDATES);
    m_server.SetPage("/updates/tarnwick4_us.updates", "");
    m_pMainFrame->SendMessage(WM_COMMAND, ID_CHECK_FOR_UPDATES);
    const std::string noUpdates = "Unfortunately, there are currently no updates available for download.";
    EXPECT_EQ(App().m_messages, std::vector<std::string>({noUpdates, noUpdates}));
    EXPECT_EQ(m_server.Requests().size(), 2u);
}

// A list that could not be read tells nothing about updates: the command says
// that the check failed and why, whether no server could be reached or the
// server answered with an error.
TEST_F(UpdateCommandTest, ACheckThatFailsSaysSoAndWhy)
{
    const std::string failed = "The check for updates could not be made:";
    {
        // Nothing listens on port 1 of loopback.
        SystemProxy nowhere("127.0.0.1:1");
        m_pMainFrame->SendMessage(WM_COMMAND, ID_CHECK_FOR_UPDATES);
    }
    // The server has no list: it answers 404.
    m_pMainFrame->SendMessage(WM_COMMAND, ID_CHECK_FOR_UPDATES);
    ASSERT_EQ(App().m_messages.size(), 2u);
    for (const std::string& message : App().m_messages)
        EXPECT_EQ(message.rfind(failed, 0), 0u) << message;
    EXPECT_GT(App().m_messages[0].size(), failed.size() + 10) << "the reason follows";
    EXPECT_NE(App().m_messages[1].find("404"), std::string::npos) << App().m_messages[1];
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

} // namespace
