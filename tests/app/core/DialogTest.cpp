// The program's dialog conventions: the application's name in texts, the
// warning box's remembered flag, the progress dialog polling a task.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "AudioCore.h"
#include "CoreResource.h"
#include "TestSupport.h"
#include "classlib/com/ComPtr.h"
#include "classlib/ole/OleInit.h"
#include "TestApp.h"
#include "TestDialogs.h"
#include "classlib/windows/WindowMessageMap.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/BarDialog.h"
#include "dialogs/BaseDialog.h"
#include "dialogs/ProgressDlg.h"
#include "dialogs/ResourceDIB.h"
#include "dialogs/WarningBox.h"
#include "tasks/BaseTask.h"

#include <commctrl.h>

namespace {

// A window of a class of the test's own, registered on first use.
HWND CreateTestWindow(const char* className, WNDPROC procedure, const char* title, DWORD style, int width,
                      int height, HWND parent)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, className, title, style, 0, 0, width, height, parent, nullptr, windowClass.hInstance,
                           nullptr);
}

std::string TextOf(HWND hWnd)
{
    char text[512] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class DialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp().m_messages.clear();
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kTestProfileKey); }
};

// Records the texts after initialisation; a label inside another control is
// made before the names are replaced.
class NamesDialog : public CBaseDialog
{
public:
    NamesDialog() : CBaseDialog(IDD_TEST_NAMES, nullptr) {}

    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        m_caption = TextOf(m_hWnd);
        m_twice = TextOf(::GetDlgItem(m_hWnd, IDC_TEST_TWICE));
        m_plain = TextOf(::GetDlgItem(m_hWnd, IDC_TEST_PLAIN));
        m_inGroup = TextOf(::GetDlgItem(m_hWnd, IDC_TEST_IN_GROUP));
        m_grandChild = TextOf(m_hGrandChild);
        EndDialog(IDOK);
        return TRUE;
    }

    std::string m_caption, m_twice, m_plain, m_inGroup, m_grandChild;

protected:
    void PreInitDialog() override
    {
        m_hGrandChild = CreateWindowExA(0, "Static", "Inner \xA7" "APPNAME\xA7", WS_CHILD, 0, 0, 10, 10,
            ::GetDlgItem(m_hWnd, IDC_TEST_GROUP), nullptr, nullptr, nullptr);
    }

private:
    HWND m_hGrandChild = nullptr;
};

TEST_F(DialogTest, BaseDialogPutsTheApplicationNameIntoDirectChildren)
{
    NamesDialog dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_caption, "About V-EKO Tarnwick 5");
    EXPECT_EQ(dlg.m_twice, "V-EKO Tarnwick 5 and V-EKO Tarnwick 5");
    EXPECT_EQ(dlg.m_plain, "No placeholder");
    EXPECT_EQ(dlg.m_inGroup, "In V-EKO Tarnwick 5's group");
    EXPECT_EQ(dlg.m_grandChild, "Inner \xA7" "APPNAME\xA7");
}

TEST_F(DialogTest, MessageBoxesReplaceTheApplicationName)
{
    CString text;
    text.Format(IDS_FORMAT_NOT_SUPPORTED, "C:\\a.xyz");
    AppMessageBoxText(text);
    AppMessageBox(IDS_CLOSE_WIZARD);
    ASSERT_EQ(TheTestApp().m_messages.size(), 2u);
    EXPECT_EQ(TheTestApp().m_messages[0], "The file format of C:\\a.xyz is not supported by V-EKO Tarnwick 5.");
    EXPECT_EQ(TheTestApp().m_messages[1],
        "If you close the wizard now, you will lose your changes. Are you sure you want to close the wizard?");
}

DWORD StoredFlag(const char* key)
{
    DWORD value = 0xFFFF, size = sizeof value;
    const std::string section = std::string(kTestProfileKey) + "\\Warnings";
    if (RegGetValueA(HKEY_CURRENT_USER, section.c_str(), key, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return 0xFFFF;
    return value;
}

// Shows the warning box and answers it: ticks the box when asked, then
// presses the button.
INT_PTR AnswerWarning(CWarningBox& box, bool tick, int button, std::string* shownText = nullptr)
{
    CScript script([=] {
        HWND hDlg = FindDialog("V-EKO Tarnwick 5 Warning");
        if (!hDlg)
            return false;
        if (shownText)
            *shownText = TextOf(::GetDlgItem(hDlg, IDC_WARNING_TEXT));
        if (tick)
            ::SendMessageA(::GetDlgItem(hDlg, IDC_WARNING_DONT_SHOW), BM_CLICK, 0, 0);
        ::PostMessageA(hDlg, WM_COMMAND, button, 0);
        return true;
    });
    return box.DoModal();
}

TEST_F(DialogTest, WarningSilencedOnceStaysSilent)
{
    CString lossy;
    lossy.LoadString(IDS_LOSSY_SAVE);
    std::string shown;
    {
        CWarningBox box("LossySave", lossy);
        EXPECT_EQ(box.m_bDontShow, 0);
        EXPECT_EQ(AnswerWarning(box, true, IDOK, &shown), IDOK);
    }
    EXPECT_EQ(shown, std::string(lossy));
    EXPECT_EQ(StoredFlag("LossySave"), 1u);
    CWarningBox again("LossySave", lossy);
    EXPECT_EQ(again.m_bDontShow, 1);
    EXPECT_EQ(StoredFlag("LabelsSave"), 0xFFFFu);   // other keys are untouched
}

TEST_F(DialogTest, CancellingTheWarningKeepsTheOldFlag)
{
    {
        CWarningBox box("LabelsSave", "Labels");
        EXPECT_EQ(AnswerWarning(box, true, IDCANCEL), IDCANCEL);
    }
    EXPECT_EQ(StoredFlag("LabelsSave"), 0u);
    CWarningBox again("LabelsSave", "Labels");
    EXPECT_EQ(again.m_bDontShow, 0);
}

// A task whose worker the test holds and releases.
class ScriptedTask : public CBaseTask
{
public:
    explicit ScriptedTask(const char* name) : m_name(name) {}
    ~ScriptedTask() override { StopWorker(); }
    float GetProgress() override { return m_progress; }
    CString GetName() override { return m_name; }

    std::atomic<bool> m_release{false};
    std::atomic<float> m_progress{0.0f};
    std::atomic<bool> m_sawAbort{false};
    DWORD m_lingerAfterAbortMs = 0;

protected:
    void Run() override
    {
        while (!m_release && !m_bAbort)
            Sleep(5);
        if (m_bAbort) {
            m_sawAbort = true;
            Sleep(m_lingerAfterAbortMs);
            return;
        }
        m_progress = 1.0f;
    }

private:
    CString m_name;
};

// Records what the dialog shows at each poll.
class WatchedProgressDlg : public CProgressDlg
{
public:
    using CProgressDlg::CProgressDlg;
    void OnTimer(UINT_PTR nIDEvent)
    {
        CProgressDlg::OnTimer(nIDEvent);
        m_barPosition = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
        m_text = TextOf(::GetDlgItem(m_hWnd, IDC_PROGRESS_TEXT));
        ++m_ticks;
    }

    int m_barPosition = -1;
    int m_ticks = 0;
    std::string m_text;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WatchedProgressDlg, CProgressDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DialogTest, ProgressDialogEndsWithOkWhenTheTaskEnds)
{
    ScriptedTask task("Cut & Paste");
    task.m_release = true;                       // ends before the first tick
    WatchedProgressDlg dlg(&task);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_ticks, 1);
    EXPECT_EQ(dlg.m_barPosition, 100);
    EXPECT_EQ(dlg.m_text, "Cut && Paste");
    EXPECT_FALSE(task.IsRunning());
}

TEST_F(DialogTest, ProgressDialogShowsProgressWhileTheTaskRuns)
{
    ScriptedTask task("Reverse");
    task.m_progress = 0.426f;
    WatchedProgressDlg dlg(&task);
    CScript script([&] {
        if (dlg.m_barPosition != 42)
            return false;
        task.m_release = true;
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_barPosition, 100);
    EXPECT_FALSE(task.m_sawAbort);
}

TEST_F(DialogTest, CancelledProgressDialogReturnsOnlyAfterTheWorkerEnded)
{
    ScriptedTask task("Statistics");
    task.m_lingerAfterAbortMs = 400;             // the worker notices the abort late
    CProgressDlg dlg(&task);
    CScript script([&] {
        HWND hDlg = FindDialog("Please Wait");
        if (!hDlg)
            return false;
        ::PostMessageA(hDlg, WM_KEYDOWN, VK_ESCAPE, 0);
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(task.m_sawAbort);
    EXPECT_FALSE(task.IsRunning());              // safe to destroy now
}

TEST_F(DialogTest, ACancelThatComesAfterTheTaskEndedLeavesItDone)
{
    ScriptedTask task("Save As");
    task.m_release = true;                       // the work has ended before the user's cancel
    CProgressDlg dlg(&task);
    CScript script([&] {
        HWND hDlg = FindDialog("Please Wait");
        if (!hDlg || task.IsRunning())
            return false;
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(task.m_sawAbort);
}

// The windows of the "Please Wait" box still waiting for their paint when
// the first posted message after its appearance comes: posted messages come
// before paints, so a box that waits for its turn to paint has not been
// painted then, and shows black or empty meanwhile.
struct FirstLook
{
    bool shown = false;
    std::vector<std::string> unpainted;
};
FirstLook g_firstLook;

LRESULT CALLBACK FirstLookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP)
        return DefWindowProcA(hWnd, message, wParam, lParam);
    HWND hDlg = FindDialog("Please Wait");
    g_firstLook.shown = hDlg && IsWindowVisible(hDlg);
    if (hDlg && GetUpdateRect(hDlg, nullptr, FALSE))
        g_firstLook.unpainted.push_back("the box");
    for (HWND hChild = hDlg ? GetWindow(hDlg, GW_CHILD) : nullptr; hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (GetUpdateRect(hChild, nullptr, FALSE))
            g_firstLook.unpainted.push_back(TextOf(hChild));
    return 0;
}

TEST_F(DialogTest, TheProgressDialogIsPaintedWholeWhenItFirstShows)
{
    HWND hLook = CreateTestWindow("ProgressFirstLook", FirstLookProc, "", 0, 0, 0, HWND_MESSAGE);
    ASSERT_NE(hLook, nullptr);
    g_firstLook = {};
    ScriptedTask task("Import");
    task.m_release = true;
    CProgressDlg dlg(&task);
    {
        CBeforeDialogInit look("Please Wait", [&] { PostMessageA(hLook, WM_APP, 0, 0); });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    DestroyWindow(hLook);
    EXPECT_TRUE(g_firstLook.shown);
    EXPECT_TRUE(g_firstLook.unpainted.empty()) << g_firstLook.unpainted.front() << " waited for its paint";
}

} // namespace

namespace {

std::vector<WPARAM> g_mainWindowCommands;

LRESULT CALLBACK MainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        g_mainWindowCommands.push_back(wParam);
        return 1;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST_F(DialogTest, BarDialogButtonsActLikeMainWindowCommands)
{
    HWND hMain = CreateTestWindow("TarnwickTestMain", MainWindowProc, "Main", WS_OVERLAPPEDWINDOW, 200, 100, nullptr);
    ASSERT_NE(hMain, nullptr);
    CWnd mainWnd;
    mainWnd.Attach(hMain);
    TheTestApp().m_pMainWnd = &mainWnd;

    g_mainWindowCommands.clear();
    {
        CBarDialog bar;
        ASSERT_TRUE(bar.Create(IDD_TEST_BAR, nullptr));
        ::SendMessageA(::GetDlgItem(bar.m_hWnd, IDC_TEST_BAR_BUTTON), BM_CLICK, 0, 0);
        bar.DestroyWindow();
    }
    EXPECT_EQ(g_mainWindowCommands, (std::vector<WPARAM>{MAKEWPARAM(IDC_TEST_BAR_BUTTON, BN_CLICKED)}));

    TheTestApp().m_pMainWnd = nullptr;
    mainWnd.Detach();
    DestroyWindow(hMain);
}

} // namespace

namespace {

// The dialog base's setters on the engine's controls placed in a template.
class ControlSetterTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_dialog.Create(IDD_TEST_CONTROLS, nullptr));
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        AfxOleTerm();
        DialogTest::TearDown();
    }

    template <class Interface>
    CComPtr<Interface> Control(int nID, REFIID iid)
    {
        CComPtr<Interface> result;
        m_dialog.GetDlgItem(nID)->GetControlUnknown()->QueryInterface(iid, reinterpret_cast<void**>(&result));
        return result;
    }
    // Enabled flag of the picture button, toggle and switch states, slider value.
    std::vector<long> States()
    {
        VARIANT_BOOL enabled = 0, toggle = 0, on = 0;
        long value = -1;
        Control<IPictureButton>(IDC_TEST_PICTURE_BUTTON, IID_IPictureButton)->get_Enabled(&enabled);
        Control<IToggleButton>(IDC_TEST_TOGGLE, IID_IToggleButton)->get_State(&toggle);
        Control<ISwitchControl>(IDC_TEST_SWITCH, IID_ISwitchControl)->get_State(&on);
        Control<ILevelControl>(IDC_TEST_SLIDER, IID_ILevelControl)->get_Value(&value);
        return {enabled, toggle, on, value};
    }

    CBaseDialog m_dialog{IDD_TEST_CONTROLS, nullptr};
};

TEST_F(ControlSetterTest, SettersReachTheControlsInterfaces)
{
    m_dialog.EnablePictureButton(IDC_TEST_PICTURE_BUTTON, FALSE);
    m_dialog.SetButtonState(IDC_TEST_TOGGLE, TRUE);
    m_dialog.SetSwitchState(IDC_TEST_SWITCH, TRUE);
    m_dialog.SetControlValue(IDC_TEST_SLIDER, 42);
    EXPECT_EQ(States(), (std::vector<long>{VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE, 42}));

    m_dialog.EnablePictureButton(IDC_TEST_PICTURE_BUTTON, 2);
    m_dialog.SetButtonState(IDC_TEST_TOGGLE, FALSE);
    m_dialog.SetSwitchState(IDC_TEST_SWITCH, FALSE);
    m_dialog.SetControlValue(IDC_TEST_SLIDER, 7);
    EXPECT_EQ(States(), (std::vector<long>{VARIANT_TRUE, VARIANT_FALSE, VARIANT_FALSE, 7}));
}

TEST_F(ControlSetterTest, ASetterOnAControlWithoutItsInterfaceChangesNothing)
{
    m_dialog.SetControlValue(IDC_TEST_SLIDER, 5);
    const std::vector<long> before = States();
    for (int nID : {IDC_TEST_LABEL, 4711}) {
        m_dialog.EnablePictureButton(nID, FALSE);
        m_dialog.SetControlPicture(nID, IDB_WIZARD_NEXT);
        m_dialog.SetButtonState(nID, TRUE);
        m_dialog.SetSwitchState(nID, TRUE);
        m_dialog.SetControlValue(nID, 60);
    }
    m_dialog.SetButtonState(IDC_TEST_PICTURE_BUTTON, TRUE);
    m_dialog.SetSwitchState(IDC_TEST_TOGGLE, TRUE);
    m_dialog.SetButtonState(IDC_TEST_SWITCH, TRUE);
    m_dialog.EnablePictureButton(IDC_TEST_SLIDER, FALSE);
    m_dialog.SetControlValue(IDC_TEST_TOGGLE, 60);
    EXPECT_EQ(States(), before);
    CString label;
    m_dialog.GetDlgItemText(IDC_TEST_LABEL, label);
    EXPECT_STREQ(label, "Plain");
}

TEST_F(ControlSetterTest, PictureIsTheBitmapResourceBlendedWithItsAlpha)
{
    auto button = Control<IPictureButton>(IDC_TEST_PICTURE_BUTTON, IID_IPictureButton);
    button->put_BackColor(RGB(255, 255, 255));
    m_dialog.SetControlPicture(IDC_TEST_PICTURE_BUTTON, IDB_WIZARD_NEXT);

    testing_support::DibSurface surface(60, 40);
    CComPtr<IViewObject> view;
    button->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view));
    const RECTL bounds = {0, 0, 60, 40};
    ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds, nullptr, nullptr, 0),
        S_OK);
    // The arrow's shaft row through the middle: opaque arrow colour; the
    // half-covered tip: halfway between it and the white back.
    EXPECT_EQ(surface.Pixel(30, 20), RGB(34, 74, 124));
    EXPECT_EQ(surface.Pixel(27, 19), RGB(34, 74, 124));
    const COLORREF tip = surface.Pixel(22 + 13, 12 + 7);
    EXPECT_NEAR(GetRValue(tip), (34 + 255) / 2, 2);
    EXPECT_NEAR(GetBValue(tip), (124 + 255) / 2, 2);
}

TEST(ResourceDIBTest, LoadsA32BitBitmapWithPremultipliedAlpha)
{
    CResourceDIB dib;
    ASSERT_TRUE(CResourceDIB::LoadFromResource(dib, GetModuleHandleA(nullptr), IDB_WIZARD_NEXT));
    ASSERT_NE(dib.m_hBitmap, nullptr);
    EXPECT_EQ(dib.m_bitmap.bmWidth, 16);
    EXPECT_EQ(dib.m_bitmap.bmHeight, 16);
    EXPECT_EQ(dib.m_bitmap.bmBitsPixel, 32);
    ASSERT_NE(dib.m_bitmap.bmBits, nullptr);
    // Bottom-up rows: the second row from the top, "..#+..", is row 13.
    const auto* row = static_cast<const BYTE*>(dib.m_bitmap.bmBits) + 13 * dib.m_bitmap.bmWidthBytes;
    const BYTE opaque[4] = {124, 74, 34, 255};
    const BYTE half[4] = {62, 37, 17, 128};
    const BYTE clear[4] = {0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(row + 4 * 7, opaque, 4), 0);
    EXPECT_EQ(std::memcmp(row + 4 * 8, half, 4), 0);
    EXPECT_EQ(std::memcmp(row + 4 * 9, clear, 4), 0);
}

// Each colour times alpha / 255, rounded down.
TEST(ResourceDIBTest, PremultiplyingRoundsDown)
{
    CResourceDIB dib;
    ASSERT_TRUE(CResourceDIB::LoadFromResource(dib, GetModuleHandleA(nullptr), IDB_TEST_HALF_ALPHA));
    const auto* pixels = static_cast<const BYTE*>(dib.m_bitmap.bmBits);
    const BYTE expected[8] = {25, 50, 100, 128, 25, 50, 100, 128};
    EXPECT_EQ(std::vector<BYTE>(pixels, pixels + 8), std::vector<BYTE>(expected, expected + 8));
}

TEST(ResourceDIBTest, AMissingResourceLeavesTheHolderEmpty)
{
    CResourceDIB dib;
    EXPECT_FALSE(CResourceDIB::LoadFromResource(dib, GetModuleHandleA(nullptr), 4711));
    EXPECT_EQ(dib.m_hBitmap, nullptr);
}

} // namespace
