// The owner-drawn button and the menu button driven with real mouse and
// keyboard input: the clicks their parent receives, check and radio
// behaviour and the size that fits the caption.
#include "BarsTestSupport.h"

#include <thread>
#include <vector>

#include "commandbars/Button.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/PopupMenu.h"
#include "theme/MenuImages.h"

namespace bars_testing {
namespace {

const int kButtonId = 301;
const UINT kFirstCommand = 40001;

// The parent window: a popup above everything that records the clicks of its children.
class ButtonHost
{
public:
    ButtonHost()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &ButtonHost::Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = "ButtonTestHost";
        RegisterClassA(&windowClass);
        hWnd = CreateWindowExA(WS_EX_TOPMOST, "ButtonTestHost", "", WS_POPUP | WS_VISIBLE, 60, 60, 400, 200, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(hWnd);
        MoveMouse({5, 5});
        Pump(60);
        commands().clear();
    }
    ~ButtonHost()
    {
        DestroyWindow(hWnd);
        Pump(20);
    }

    // The WM_COMMAND words received: control id and notification code.
    static std::vector<WPARAM>& commands()
    {
        static std::vector<WPARAM> received;
        return received;
    }

    HWND hWnd = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND)
            commands().push_back(wParam);
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
};

POINT Centre(const CWnd& button)
{
    RECT rect;
    button.GetWindowRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void SendKey(WORD key)
{
    INPUT input[2] = {};
    for (INPUT& one : input) {
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = key;
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
}

class ButtonTest : public ::testing::Test
{
protected:
    void Create(CVaroButton& button, const char* caption, DWORD style = BS_PUSHBUTTON, RECT rect = {20, 20, 180, 60})
    {
        ASSERT_TRUE(button.Create(caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, CWnd::FromHandle(host.hWnd),
                                  kButtonId));
    }
    std::vector<WPARAM> Clicks() const { return ButtonHost::commands(); }

    ButtonHost host;
    HMENU menu = nullptr;

    void MakeMenu()
    {
        menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, kFirstCommand, "First");
        AppendMenuA(menu, MF_STRING, kFirstCommand + 1, "Second");
    }
    void TearDown() override
    {
        if (menu)
            DestroyMenu(menu);
    }
};

TEST_F(ButtonTest, AMenuButtonWithoutAMenuDoesNothing)
{
    CVaroMenuButton button;
    Create(button, "More");
    Click(Centre(button));
    button.SetFocus();
    SendKey(VK_SPACE);
    Pump(200);
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(ButtonTest, InDefaultClickModeTheBodyGivesAnOrdinaryClick)
{
    CVaroMenuButton button;
    Create(button, "Split");
    MakeMenu();
    button.m_hMenu = menu;
    button.m_bDefaultClick = TRUE;
    Click({Centre(button).x - 40, Centre(button).y});
    Pump(100);
    EXPECT_EQ(Clicks(), (std::vector<WPARAM>{MAKEWPARAM(kButtonId, BN_CLICKED)}));
    EXPECT_EQ(button.m_nMenuResult, 0u);

}

TEST_F(ButtonTest, ADoubleClickSendsOneClickMoreThanTheSystemButton)
{
    CVaroButton button;
    Create(button, "Twice");
    const POINT centre = Centre(button);
    MoveMouse(centre);
    for (int i = 0; i < 2; ++i) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_MOUSE;
        input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, input, sizeof input[0]);
    }
    Pump(200);
    // The system button clicks on each release: down-up and double-click-up.
    EXPECT_EQ(Clicks().size(), 3u);
}

TEST_F(ButtonTest, AnAutoCheckBoxTogglesOnClickAndOnSpace)
{
    CVaroButton box;
    Create(box, "Check", BS_AUTOCHECKBOX);
    EXPECT_TRUE(box.m_bCheckButton && box.m_bAutoCheck);
    EXPECT_EQ(box.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    Click(Centre(box));
    Pump(100);
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), BST_CHECKED);
    box.SetFocus();
    SendKey(VK_SPACE);
    Pump(100);
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), BST_UNCHECKED);
    // A push button has no check state.
    CVaroButton push;
    Create(push, "Push", BS_PUSHBUTTON, {200, 20, 300, 50});
    push.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(push.SendMessage(BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(ButtonTest, ArrowKeysMoveThroughTheRadioGroupSkippingDisabledButtons)
{
    CVaroButton first, second, third;
    Create(first, "One", BS_AUTORADIOBUTTON | WS_GROUP, {20, 20, 120, 40});
    Create(second, "Two", BS_AUTORADIOBUTTON, {20, 50, 120, 70});
    Create(third, "Three", BS_AUTORADIOBUTTON, {20, 80, 120, 100});
    first.SendMessage(BM_SETCHECK, BST_CHECKED);
    second.EnableWindow(FALSE);
    first.SetFocus();
    SendKey(VK_DOWN);
    Pump(100);
    EXPECT_EQ(first.SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(second.SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(third.SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(GetFocus(), third.m_hWnd);

    // With every other member disabled nothing changes.
    first.EnableWindow(FALSE);
    SendKey(VK_DOWN);
    Pump(100);
    EXPECT_EQ(third.SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST_F(ButtonTest, FitToContentMeasuresTheCaptionInTheButtonsFont)
{
    CVaroButton button;
    Create(button, "Fitting text");
    HDC hDC = GetDC(button.m_hWnd);
    HGDIOBJ old = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
    SIZE text;
    GetTextExtentPoint32A(hDC, "Fitting text", 12, &text);
    SelectObject(hDC, old);
    ReleaseDC(button.m_hWnd, hDC);

    const CSize size = button.FitToContent();
    EXPECT_EQ(size.cx, 10 + text.cx + 10);
    EXPECT_EQ(size.cy, text.cy + 2 * 5);
    RECT client;
    button.GetClientRect(&client);
    EXPECT_EQ(client.right, size.cx);

    CVaroMenuButton menuButton;
    Create(menuButton, "Fitting text", BS_PUSHBUTTON, {200, 20, 300, 50});
    EXPECT_EQ(menuButton.FitToContent(TRUE).cx, size.cx + CVaroMenuImages::Size().cx);
}

// The library's popup menu shown by the thread, once it is on the screen.
HWND WaitForPopupMenu(DWORD thread)
{
    HWND found = nullptr;
    for (int tries = 0; tries < 400 && !found; ++tries) {
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM result) {
                char name[64] = {};
                GetClassNameA(window, name, sizeof name);
                if (std::string(name).rfind("VaroPopupMenu", 0) != 0 || !IsWindowVisible(window))
                    return TRUE;
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (!found)
            Sleep(5);
    }
    return found;
}

// With a context-menu manager the menu button shows the library's popup, which
// the keys and the mouse work as any menu of the program; the button waits
// for the choice as it waits for the system's menu.
TEST_F(ButtonTest, TheContextMenuManagersMenuGivesTheMenuResult)
{
    CVaroContextMenuManager manager;
    MakeMenu();
    struct Case
    {
        const char* name;
        std::vector<INPUT> finish;
        UINT result;
    };
    const std::vector<Case> cases = {
        {"End, Enter", {KeyInput(VK_END), KeyInput(VK_END, KEYEVENTF_KEYUP), KeyInput(VK_RETURN),
                        KeyInput(VK_RETURN, KEYEVENTF_KEYUP)}, kFirstCommand + 1},
        {"Escape", {KeyInput(VK_ESCAPE), KeyInput(VK_ESCAPE, KEYEVENTF_KEYUP)}, 0},
        {"a click elsewhere", {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {440, 240}),
                               MouseInput(MOUSEEVENTF_LEFTDOWN, {440, 240}), MouseInput(MOUSEEVENTF_LEFTUP, {440, 240})},
         0},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        ButtonHost::commands().clear();
        CVaroMenuButton button;
        Create(button, "More");
        button.m_hMenu = menu;
        button.m_bOSMenu = FALSE;
        HWND shown = nullptr;
        const DWORD uiThread = GetCurrentThreadId();
        std::thread hand([&] {
            shown = WaitForPopupMenu(uiThread);
            SendInput(static_cast<UINT>(one.finish.size()), const_cast<INPUT*>(one.finish.data()), sizeof(INPUT));
        });
        Click(Centre(button));
        hand.join();
        Pump(100);
        EXPECT_NE(shown, nullptr);
        EXPECT_FALSE(IsWindow(shown));
        EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
        EXPECT_EQ(button.m_nMenuResult, one.result);
        EXPECT_EQ(Clicks(), one.result ? std::vector<WPARAM>{MAKEWPARAM(kButtonId, BN_CLICKED)} : std::vector<WPARAM>{});
        // The menu stays the dialog's.
        EXPECT_TRUE(IsMenu(menu));
        button.DestroyWindow();
    }
}

std::string TipText(CVaroButton& button)
{
    TOOLINFOA info = {};
    char text[64] = {};
    if (button.GetToolTipCtrl() && button.GetToolTipCtrl()->GetToolInfo(info, &button)) {
        info.lpszText = text;
        button.GetToolTipCtrl()->SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    }
    return text;
}

TEST_F(ButtonTest, TheTooltipKeepsItsTextAfterAClick)
{
    CVaroButton button;
    Create(button, "Stop");
    button.SetTooltip("Stops the playback");
    ASSERT_EQ(TipText(button), "Stops the playback");
    Click(Centre(button));
    Pump(100);
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(TipText(button), "Stops the playback");
}

} // namespace
} // namespace bars_testing
