// Modal and modeless dialogs from templates with data exchange, driven by
// posted input inside the dialog's own message loop.
#include <gtest/gtest.h>

#include "TestDialogs.h"
#include "UiScript.h"
#include "classlib/app/WinApp.h"
#include "classlib/controls/Controls.h"
#include "classlib/core/OleDateTime.h"
#include "classlib/dialogs/Dialogs.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DataDialog : public CDialog
{
public:
    explicit DataDialog(CWnd* pParent = nullptr) : CDialog(IDD_DATA, pParent) {}

    CString m_name = "Tape 1";
    int m_count = 42;
    UINT m_unsigned = 7;
    double m_gain = 2.5;
    float m_ratio = 0.25f;
    DWORD m_frames = 123456;
    int m_mode = 1;
    int m_loop = BST_CHECKED;
    int m_channels = 2;
    CString m_format = "Stereo";
    SYSTEMTIME m_date = {2024, 2, 0, 29, 0, 0, 0, 0};
    CEdit m_nameEdit;
    std::vector<std::string> m_events;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_nameEdit);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 512000);
        DDX_Text(pDX, IDC_UNSIGNED, m_unsigned);
        DDX_Text(pDX, IDC_GAIN, m_gain);
        DDV_MinMaxDouble(pDX, m_gain, -96.0, 24.0);
        DDX_Text(pDX, IDC_RATIO, m_ratio);
        DDX_Text(pDX, IDC_FRAMES, m_frames);
        DDX_Radio(pDX, IDC_MODE_FIRST, m_mode);
        DDX_Check(pDX, IDC_LOOP, m_loop);
        DDX_CBIndex(pDX, IDC_CHANNELS, m_channels);
        DDX_CBString(pDX, IDC_FORMAT, m_format);
        DDX_DateTimeCtrl(pDX, IDC_DATE, m_date);
    }

    void PreInitDialog() override
    {
        m_events.push_back(GetDlgItem(IDC_NAME) != nullptr ? "pre-init with controls" : "pre-init");
    }

    BOOL OnInitDialog() override
    {
        m_events.push_back("init");
        for (const char* item : {"Mono", "Dual", "Stereo", "Quad"})
            SendDlgItemMessage(IDC_CHANNELS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        for (const char* item : {"Stereo 2", "Stereo", "Mono"})
            SendDlgItemMessage(IDC_FORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return CDialog::OnInitDialog();
    }
};

std::string Text(HWND hWnd)
{
    char buffer[256] = {};
    GetWindowTextA(hWnd, buffer, sizeof buffer);
    return buffer;
}

class DialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
        InitCommonControlsEx(&init);
    }
    void TearDown() override { CWnd::DeleteTempMap(); }

    HWND Item(CDialog& dlg, int nID) { return ::GetDlgItem(dlg.m_hWnd, nID); }
};

TEST_F(DialogTest, LoadsMembersIntoControlsAndReadsThemBack)
{
    UiScript script;
    DataDialog dlg;
    std::vector<std::string> shown;
    script
        .Then([&] {
            for (int id : {IDC_NAME, IDC_COUNT, IDC_UNSIGNED, IDC_GAIN, IDC_RATIO, IDC_FRAMES, IDC_FORMAT})
                shown.push_back(Text(Item(dlg, id)));
            shown.push_back(std::to_string(SendMessageA(Item(dlg, IDC_MODE_SECOND), BM_GETCHECK, 0, 0)));
            shown.push_back(std::to_string(SendMessageA(Item(dlg, IDC_CHANNELS), CB_GETCURSEL, 0, 0)));
            UiScript::Type(Item(dlg, IDC_NAME), "Side B");
            UiScript::Type(Item(dlg, IDC_COUNT), " 317 ");
            UiScript::Type(Item(dlg, IDC_UNSIGNED), "4000000000");
            UiScript::Type(Item(dlg, IDC_GAIN), "-6.02");
            UiScript::Type(Item(dlg, IDC_RATIO), "1e-3");
            UiScript::Type(Item(dlg, IDC_FRAMES), "4294967295");
            UiScript::Type(GetWindow(Item(dlg, IDC_FORMAT), GW_CHILD), "Surround"); // the combo box's edit
            UiScript::Click(Item(dlg, IDC_MODE_THIRD));
            UiScript::Click(Item(dlg, IDC_LOOP));
            PostMessageA(Item(dlg, IDC_CHANNELS), CB_SETCURSEL, 0, 0);
        })
        .Then([&] { UiScript::Key(Item(dlg, IDC_NAME), VK_RETURN); }); // Enter presses the default button
    script.Start();

    EXPECT_EQ(dlg.DoModal(), IDOK);

    const std::vector<std::string> expectedShown = {"Tape 1", "42", "7", "2.5", "0.25", "123456", "Stereo", "1", "2"};
    EXPECT_EQ(shown, expectedShown);
    EXPECT_STREQ(dlg.m_name, "Side B");
    EXPECT_EQ(dlg.m_count, 317); // blanks around a number are fine
    EXPECT_EQ(dlg.m_unsigned, 4000000000u);
    EXPECT_DOUBLE_EQ(dlg.m_gain, -6.02);
    EXPECT_FLOAT_EQ(dlg.m_ratio, 0.001f);
    EXPECT_EQ(dlg.m_frames, 4294967295ul);
    EXPECT_EQ(dlg.m_mode, 2);
    EXPECT_EQ(dlg.m_loop, BST_UNCHECKED);
    EXPECT_EQ(dlg.m_channels, 0);
    EXPECT_STREQ(dlg.m_format, "Surround");
    EXPECT_EQ(dlg.m_date.wYear, 2024);
    EXPECT_EQ(dlg.m_date.wMonth, 2);
    EXPECT_EQ(dlg.m_date.wDay, 29);
    EXPECT_TRUE(script.MessageBoxes().empty());
    EXPECT_EQ(dlg.m_nameEdit.m_hWnd, nullptr); // the window is gone, the binding with it
}

// Each bad entry is refused with the framework's message; the field gets the
// focus with its text selected and the dialog stays open.
TEST_F(DialogTest, RefusesBadEntriesWithTheFrameworkMessages)
{
    struct Case
    {
        int nID;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {IDC_COUNT, "12abc", "Please enter an integer."},
        {IDC_COUNT, "99999999999", "Please enter an integer."},
        {IDC_COUNT, "", "Please enter an integer."},
        {IDC_COUNT, "600000", "Please enter an integer between 1 and 512000."},
        {IDC_COUNT, "0", "Please enter an integer between 1 and 512000."},
        {IDC_UNSIGNED, "-1", "Please enter a positive integer."},
        {IDC_GAIN, "1,5", "Please enter a number."},
        {IDC_GAIN, "inf", "Please enter a number."},
        {IDC_GAIN, "24.5", "Please enter a number between -96 and 24."},
        {IDC_RATIO, "1e39", "Please enter a number."},
        {IDC_FRAMES, "4294967296", "Please enter a positive integer."},
        {IDC_NAME, "Too long a name", "Please enter no more than 8 characters."},
    };
    struct Seen
    {
        int focusId = 0;
        DWORD selection = 0;
        BOOL open = FALSE;
    };
    std::vector<Seen> seen;
    UiScript script;
    DataDialog dlg;
    for (const Case& c : cases) {
        script
            .Then([&] {
                // Typing is limited to 8 characters here; a program may still set more.
                SetWindowTextA(Item(dlg, c.nID), c.typed);
                dlg.SendMessage(WM_COMMAND, IDOK, 0);
            })
            .Then([&] {
                // Once the dialog is active again after the message box.
                Seen now;
                now.focusId = GetDlgCtrlID(script.LastFocused());
                now.selection = static_cast<DWORD>(SendMessageA(Item(dlg, c.nID), EM_GETSEL, 0, 0));
                now.open = dlg.IsWindowVisible();
                seen.push_back(now);
                SetWindowTextA(Item(dlg, c.nID), "1"); // valid again for the next case
            });
    }
    script.Then([&] { UiScript::Key(Item(dlg, IDC_NAME), VK_ESCAPE); });
    script.Start();

    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(script.MessageBoxes().size(), std::size(cases));
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.typed) + " -> " + c.message);
        EXPECT_EQ(script.MessageBoxes()[i], c.message);
        EXPECT_TRUE(seen[i].open);
        EXPECT_EQ(seen[i].focusId, c.nID);
        EXPECT_EQ(LOWORD(seen[i].selection), 0);
        EXPECT_EQ(HIWORD(seen[i].selection), lstrlenA(c.typed));
    }
}

TEST_F(DialogTest, KeyboardMovesTheFocusAndEscapeCancels)
{
    UiScript script;
    DataDialog dlg;
    int afterTab = 0;
    script
        .Then([&] {
            SetFocus(Item(dlg, IDC_NAME));
            UiScript::Type(Item(dlg, IDC_COUNT), "5");
            UiScript::Key(Item(dlg, IDC_NAME), VK_TAB);
        })
        .Then([&] { afterTab = GetDlgCtrlID(GetFocus()); })
        .Then([&] { UiScript::Key(GetFocus(), VK_ESCAPE); });
    script.Start();

    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(afterTab, IDC_COUNT);
    EXPECT_EQ(dlg.m_count, 42); // nothing read back on Cancel
}

TEST_F(DialogTest, ModalRunDisablesTheParentAndGivesItBack)
{
    UiScript script;
    HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    DataDialog dlg(CWnd::FromHandle(parent));
    BOOL enabledDuring = TRUE;
    HWND owner = nullptr;
    script.Then([&] {
        enabledDuring = IsWindowEnabled(parent);
        owner = GetWindow(dlg.m_hWnd, GW_OWNER);
        dlg.EndDialog(IDABORT);
    });
    script.Start();

    EXPECT_EQ(dlg.DoModal(), IDABORT);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(owner, parent);
    EXPECT_TRUE(IsWindowEnabled(parent));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    DestroyWindow(parent);
}

// A dialog whose template asks to be centred opens over the middle of its
// owner, not of the screen, and whole on the screen where the owner sits
// at its edge.
TEST_F(DialogTest, ACentredDialogOpensOverItsOwnerAndWholeOnTheScreen)
{
    RECT work = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const RECT owners[] = {{work.left + 300, work.top + 200, work.left + 900, work.top + 800},
                           {work.left, work.top, work.left + 120, work.top + 90}};
    for (const RECT& place : owners) {
        HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, place.left, place.top,
                                      place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
        DataDialog dlg(CWnd::FromHandle(parent));
        RECT shown = {};
        UiScript script;
        script.Then([&] {
            GetWindowRect(dlg.m_hWnd, &shown);
            dlg.EndDialog(IDABORT);
        });
        script.Start();
        EXPECT_EQ(dlg.DoModal(), IDABORT);
        const int width = shown.right - shown.left, height = shown.bottom - shown.top;
        EXPECT_EQ(shown.left, std::max<LONG>(work.left, (place.left + place.right - width) / 2));
        EXPECT_EQ(shown.top, std::max<LONG>(work.top, (place.top + place.bottom - height) / 2));
        DestroyWindow(parent);
    }
}

// A box the program raises while a modal dialog runs stands over that
// dialog, also while the dialog is still being set up; the main window
// behind stays disabled after it.
TEST_F(DialogTest, AMessageBoxDuringTheModalRunBelongsToTheDialog)
{
    CWinApp app("Dialog Test"); // the boxes go through the application
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    app.m_pMainWnd = &mainWnd;
    struct AsksWhileSettingUp : DataDialog
    {
        using DataDialog::DataDialog;
        BOOL OnInitDialog() override
        {
            DataDialog::OnInitDialog();
            AfxMessageBox("setting up", MB_OK);
            return TRUE;
        }
    } dlg(&mainWnd);
    UiScript script;
    HWND hDialog = nullptr;
    BOOL mainEnabled = TRUE;
    script.Then([&] {
        hDialog = dlg.m_hWnd;
        AfxMessageBox("running", MB_OK);
        mainEnabled = mainWnd.IsWindowEnabled();
        dlg.EndDialog(IDABORT);
    });
    script.Start();

    EXPECT_EQ(dlg.DoModal(), IDABORT);
    EXPECT_EQ(script.MessageBoxes(), (std::vector<std::string>{"setting up", "running"}));
    EXPECT_EQ(script.MessageBoxOwners(), (std::vector<HWND>{hDialog, hDialog}));
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
    app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}

TEST_F(DialogTest, InitialisationRunsTheHostingSeamFirstAndMayEndAtOnce)
{
    struct EndsAtOnce : DataDialog
    {
        BOOL OnInitDialog() override
        {
            DataDialog::OnInitDialog();
            EndDialog(IDRETRY);
            return TRUE;
        }
    } dlg;

    EXPECT_EQ(dlg.DoModal(), IDRETRY);
    const std::vector<std::string> expected = {"pre-init with controls", "init"};
    EXPECT_EQ(dlg.m_events, expected);
}

TEST_F(DialogTest, MissingTemplateFailsWithoutAWindow)
{
    CDialog dlg(4711);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4711));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, ModelessDialogExchangesOnRequest)
{
    DataDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    EXPECT_FALSE(dlg.IsModal());
    EXPECT_EQ(Text(Item(dlg, IDC_COUNT)), "42");

    SetWindowTextA(Item(dlg, IDC_COUNT), "99");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_count, 99);

    dlg.m_count = 7;
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(Item(dlg, IDC_COUNT)), "7");
    // The exchange limited the name field to 8 characters when it loaded.
    EXPECT_EQ(SendMessageA(Item(dlg, IDC_NAME), EM_GETLIMITTEXT, 0, 0), 8);

    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, ComboStringsPreferTheExactItem)
{
    DataDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    HWND format = Item(dlg, IDC_FORMAT);
    // "Stereo 2" comes first and also starts with "Stereo".
    EXPECT_EQ(SendMessageA(format, CB_GETCURSEL, 0, 0), 1);

    dlg.m_format = "Mon";
    dlg.UpdateData(FALSE);
    EXPECT_EQ(SendMessageA(format, CB_GETCURSEL, 0, 0), 2); // a prefix still finds its item
    dlg.DestroyWindow();
}

TEST_F(DialogTest, DateExchangeCarriesNullTimes)
{
    struct DateDialog : CDialog
    {
        DateDialog() : CDialog(IDD_DATA) {}
        COleDateTime m_when{2023, 7, 14, 0, 0, 0};
        void DoDataExchange(CDataExchange* pDX) override { DDX_DateTimeCtrl(pDX, IDC_DATE, m_when); }
    } dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    SYSTEMTIME shown = {};
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)), GDT_VALID);
    EXPECT_EQ(shown.wYear, 2023);
    EXPECT_EQ(shown.wDay, 14);

    dlg.m_when.SetStatus(COleDateTime::null);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)), GDT_NONE);

    dlg.m_when = COleDateTime(2000, 1, 1, 0, 0, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_when.GetStatus(), COleDateTime::null);
    dlg.DestroyWindow();
}

} // namespace
