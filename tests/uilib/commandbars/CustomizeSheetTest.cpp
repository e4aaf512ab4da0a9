// The customisation sheet over the demonstration frame: the catalogue it
// builds from the frame's menu and a toolbar resource, its pages as the user
// drives them, and what it does to the frame while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "DemoMDIFrame.h"
#include "classlib/controls/ListBox.h"
#include "classlib/ole/OleDataObject.h"
#include "classlib/ole/OleDataSource.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/MouseManager.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "commandbars/UserTool.h"
#include "commandbars/UserToolsManager.h"
#include "customize/CustomizePage.h"
#include "customize/KeyboardPage.h"
#include "customize/MenuPage.h"
#include "customize/MousePage.h"
#include "customize/ToolsPage.h"
#include "customize/CustomizeResource.h"
#include "customize/OptionsPage.h"
#include "customize/ToolbarCustomize.h"
#include "customize/ToolbarsPage.h"
#include "frames/FrameImpl.h"

using namespace bars_testing;

namespace {

// The texts of a catalogue list, in order.
std::vector<std::string> Texts(const CVaroToolbarCustomize::ButtonList* list)
{
    std::vector<std::string> texts;
    if (list)
        for (const auto& button : *list)
            texts.push_back(button->text);
    return texts;
}

std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

POINT CentreOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ClickWindow(HWND window)
{
    Click(CentreOf(window));
    Pump(100);
}

// A click on the list's entry, as the user chooses it.
void ChooseListEntry(HWND list, int entry)
{
    SendMessageA(list, LB_SETTOPINDEX, entry, 0);
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, entry, reinterpret_cast<LPARAM>(&item));
    POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &centre);
    Click(centre);
    Pump(100);
}

// The whole gesture queued at once: the drag loops that the press starts
// read the moves and the release from the queue.
void DragWithMouse(POINT from, POINT to)
{
    const POINT middle = {(from.x + to.x) / 2, (from.y + to.y) / 2};
    INPUT gesture[] = {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from),
                       MouseInput(MOUSEEVENTF_LEFTDOWN),
                       MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {from.x + 12, from.y + 12}),
                       MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, middle),
                       MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to),
                       MouseInput(MOUSEEVENTF_LEFTUP)};
    SendInput(static_cast<UINT>(std::size(gesture)), gesture, sizeof(INPUT));
    Pump(500);
}

// The sheet beside the frame, so that the frame's bars stay in reach of the mouse.
void MoveAside(CWnd& sheet)
{
    sheet.SetWindowPos(nullptr, 700, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The frame's own child that holds the window: what customise mode disables.
HWND FrameChildOf(HWND window, HWND frame)
{
    while (window && GetParent(window) != frame)
        window = GetParent(window);
    return window;
}

class CatalogTest : public DemoFrameTest
{
protected:
    // A sheet that is never shown: the catalogue alone.
    std::unique_ptr<CVaroToolbarCustomize> Catalog(UINT options = 0)
    {
        auto sheet = std::make_unique<CVaroToolbarCustomize>(frame, TRUE, options);
        EXPECT_TRUE(sheet->AddToolBar("Edit bar", IDR_DEMO_EDITBAR));
        return sheet;
    }
};

TEST_F(CatalogTest, MenusBecomeCategoriesAndEveryCommandIsListedOnceInAllCommands)
{
    auto sheet = Catalog();
    EXPECT_EQ(sheet->GetCategoryNames(),
              (std::vector<std::string>{"File", "Edit", "View", "Help", "New Menu", "Edit bar"}));
    // Texts lose their mnemonics and shortcuts; a sub-menu's items join its top-level category.
    EXPECT_EQ(Texts(sheet->GetCategory("File")),
              (std::vector<std::string>{"New", "Open...", "Save", "1 first.wav", "2 second.wav", "Exit"}));
    // The toolbar's commands take their names from their strings; a separator adds nothing.
    EXPECT_EQ(Texts(sheet->GetCategory("Edit bar")), (std::vector<std::string>{"Undo", "Cut", "Copy", "Paste"}));
    const std::vector<std::string> all = Texts(sheet->GetCategory("All Commands"));
    EXPECT_EQ(std::count(all.begin(), all.end(), "Cut"), 1);
    // The menu's 13 commands and "New Menu"; the toolbar's commands are all in the menu.
    EXPECT_EQ(all.size(), 14u);
    // The menu path tells commands of equal names apart.
    EXPECT_EQ(sheet->GetCategory("File")->at(3)->customText, "FileRecentFiles1First.wav");
    EXPECT_STREQ(sheet->GetCommandName(ID_DEMO_SAVE), "Save");
    EXPECT_EQ(sheet->GetCommandName(999), nullptr);
}

TEST_F(CatalogTest, AddingFollowsTheCatalogRules)
{
    auto sheet = Catalog(CVaroToolbarCustomize::KeepAmpersands);
    EXPECT_EQ(Texts(sheet->GetCategory("Edit")).front(), "&Undo");

    // A command without text and without a tooltip string adds nothing.
    sheet->AddButton("Extra", CVaroToolbarButton(999, -1));
    EXPECT_EQ(sheet->GetCategory("Extra"), nullptr);
    // A second button of a command only fills an empty text; a position inserts.
    sheet->AddButton("Extra", CVaroToolbarButton(ID_DEMO_CUT, -1, "Cut"));
    sheet->AddButton("Extra", CVaroToolbarButton(ID_DEMO_CUT, -1, "Cut again"));
    sheet->AddButton("Extra", CVaroToolbarButton(ID_DEMO_COPY, -1, "Copy"), 0);
    EXPECT_EQ(Texts(sheet->GetCategory("Extra")), (std::vector<std::string>{"Copy", "Cut"}));
    // Restricted commands are never offered.
    CVaroToolBar::restrictedCommands = {ID_DEMO_PASTE};
    sheet->AddButton("Extra", CVaroToolbarButton(ID_DEMO_PASTE, -1, "Paste"));
    CVaroToolBar::restrictedCommands.clear();
    EXPECT_EQ(sheet->GetCategory("Extra")->size(), 2u);

    EXPECT_FALSE(sheet->AddToolBar("Missing", 4321));
    EXPECT_EQ(sheet->GetCategory("Missing"), nullptr);
    EXPECT_FALSE(sheet->SetUserCategory("Missing"));
    EXPECT_TRUE(sheet->SetUserCategory("Extra"));
}

TEST_F(CatalogTest, CategoryListsLeaveOutCategoriesWithoutCommandsOnlyWhenAsked)
{
    auto sheet = Catalog();
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, {0, 0, 100, 100}, frame, 1234));
    sheet->ListCategoriesInListBox(list, FALSE);
    // "New Menu" holds a menu button without a command; "All Commands" is always last.
    EXPECT_EQ(ListTexts(list.m_hWnd),
              (std::vector<std::string>{"File", "Edit", "View", "Help", "Edit bar", "All Commands"}));
    list.ResetContent();
    sheet->ListCategoriesInListBox(list, TRUE);
    EXPECT_EQ(ListTexts(list.m_hWnd).at(4), "New Menu");
    EXPECT_EQ(list.GetItemDataPtr(4), sheet->GetCategory("New Menu"));
    list.DestroyWindow();
}

TEST_F(CatalogTest, DraggedCommandCarriesItsCatalogueMark)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    {
        CVaroToolbarButton save(ID_DEMO_SAVE, -1, "Save");
        save.fromCommandList = TRUE;
        COleDataSource source;
        ASSERT_TRUE(save.PrepareDrag(source));
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        std::unique_ptr<CVaroToolbarButton> dropped = CVaroToolbarButton::CreateFromOleData(data);
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(dropped->id, static_cast<UINT>(ID_DEMO_SAVE));
        EXPECT_EQ(dropped->text, "Save");
        EXPECT_TRUE(dropped->fromCommandList);
    }
    OleUninitialize();
}

// The sheet open over the frame, as the program opens it.
class OpenSheetTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        DemoFrameTest::SetUp();
        ASSERT_TRUE(frame->AddPanes());
        sheet = new CVaroToolbarCustomize(frame, TRUE,
                                          CVaroToolbarCustomize::NoHelpButton | CVaroToolbarCustomize::NoLargeIconsOption);
        sheet->AddToolBar("Edit bar", IDR_DEMO_EDITBAR);
        ASSERT_TRUE(sheet->Create());
        MoveAside(*sheet);
        Pump(200);
    }
    void TearDown() override
    {
        if (CVaroToolbarCustomize::GetOpen())
            CVaroToolbarCustomize::GetOpen()->DestroyWindow();
        DemoFrameTest::TearDown();
        OleUninitialize();
    }
    HWND Page() const { return reinterpret_cast<HWND>(sheet->SendMessage(PSM_GETCURRENTPAGEHWND)); }
    HWND Control(int id) const { return GetDlgItem(Page(), id); }
    void ShowPage(CPropertyPage& page)
    {
        sheet->SetActivePage(&page);
        Pump(100);
    }

    CVaroToolbarCustomize* sheet = nullptr;
};

TEST_F(OpenSheetTest, FrameIsCustomisedWhileTheSheetIsOpenAndGivenBackAfter)
{
    EXPECT_EQ(CVaroToolbarCustomize::GetOpen(), sheet);
    EXPECT_TRUE(CVaroToolBar::IsCustomizeMode());
    EXPECT_FALSE(IsWindowEnabled(FrameChildOf(frame->levelsPane.m_hWnd, frame->m_hWnd)));
    EXPECT_TRUE(frame->fileBar.IsWindowEnabled());
    // The program's options: no Help, Close is the default button; four pages.
    EXPECT_EQ(sheet->GetPageCount(), 4);
    HWND help = GetDlgItem(sheet->m_hWnd, IDHELP);
    EXPECT_TRUE(!help || !IsWindowVisible(help));
    EXPECT_EQ(LOWORD(sheet->SendMessage(DM_GETDEFID)), IDCANCEL);
    char close[32] = {};
    GetDlgItemTextA(sheet->m_hWnd, IDCANCEL, close, sizeof close);
    EXPECT_STREQ(close, "Close");

    ClickWindow(GetDlgItem(sheet->m_hWnd, IDCANCEL));
    Pump(200);
    EXPECT_EQ(CVaroToolbarCustomize::GetOpen(), nullptr);
    EXPECT_FALSE(CVaroToolBar::IsCustomizeMode());
    EXPECT_TRUE(IsWindowEnabled(FrameChildOf(frame->levelsPane.m_hWnd, frame->m_hWnd)));
    EXPECT_EQ(frame->customizeModes, (std::vector<BOOL>{TRUE, FALSE}));
}

TEST_F(OpenSheetTest, CommandsPageListsTheCatalogueAndDescribesTheChosenCommand)
{
    CVaroCustomizePage& page = sheet->GetCommandsPage();
    HWND categories = Control(IDC_VARO_CATEGORIES);
    EXPECT_EQ(ListTexts(categories).back(), "All Commands");
    // "All Commands" is sorted byte-wise: upper case before lower case.
    ChooseListEntry(categories, static_cast<int>(ListTexts(categories).size()) - 1);
    std::vector<std::string> all = ListTexts(Control(IDC_VARO_COMMANDS));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(page.GetSelectedButton(), nullptr);

    ChooseListEntry(categories, 0);
    HWND commands = Control(IDC_VARO_COMMANDS);
    EXPECT_EQ(ListTexts(commands).front(), "New");
    // A press on a command starts its drag: the keyboard chooses it.
    SetFocus(commands);
    PressChord({VK_HOME});
    Pump(100);
    ASSERT_NE(page.GetSelectedButton(), nullptr);
    EXPECT_EQ(page.GetSelectedButton()->id, static_cast<UINT>(ID_DEMO_NEW));
    EXPECT_EQ(page.GetDescription(), "Create a new recording");
}

TEST_F(OpenSheetTest, CommandDraggedFromTheListLandsOnTheToolbar)
{
    HWND commands = Control(IDC_VARO_COMMANDS);
    ChooseListEntry(Control(IDC_VARO_CATEGORIES), 0);
    RECT item;
    SendMessageA(commands, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)); // "Save"
    MapWindowPoints(commands, nullptr, reinterpret_cast<POINT*>(&item), 2);
    const int count = frame->editBar.GetCount();
    RECT bar;
    frame->editBar.GetWindowRect(&bar);
    DragWithMouse({(item.left + item.right) / 2, (item.top + item.bottom) / 2}, {bar.right - 6, (bar.top + bar.bottom) / 2});
    ASSERT_EQ(frame->editBar.GetCount(), count + 1);
    EXPECT_GE(frame->editBar.CommandToIndex(ID_DEMO_SAVE), 0);
    // The catalogue keeps its prototype.
    EXPECT_EQ(Texts(sheet->GetCategory("File")).at(2), "Save");
}

// The Edit menu opened by a click on its title while the sheet shows takes a command from the list.
TEST_F(OpenSheetTest, CommandDraggedFromTheListLandsInTheOpenMenu)
{
    auto* edit = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(1));
    ASSERT_NE(edit, nullptr);
    const POINT title = ButtonCentre(frame->menuBar, 1);
    DragWithMouse(title, title);
    ASSERT_NE(edit->popupMenu, nullptr);
    CVaroPopupMenuBar* rows = edit->popupMenu->GetMenuBar();
    RECT cut;
    rows->GetItemRect(2, cut);
    POINT target = {(cut.left + cut.right) / 2, cut.top + 2};
    rows->ClientToScreen(&target);

    HWND commands = Control(IDC_VARO_COMMANDS);
    ChooseListEntry(Control(IDC_VARO_CATEGORIES), 0);
    RECT item;
    SendMessageA(commands, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)); // "Save"
    MapWindowPoints(commands, nullptr, reinterpret_cast<POINT*>(&item), 2);
    ASSERT_NE(edit->popupMenu, nullptr) << "choosing a category leaves the menu open";
    RECT before;
    edit->popupMenu->GetWindowRect(&before);
    DragWithMouse({(item.left + item.right) / 2, (item.top + item.bottom) / 2}, target);
    ASSERT_NE(edit->popupMenu, nullptr);
    EXPECT_EQ(rows->CommandToIndex(ID_DEMO_SAVE), 2);
    // The menu grows by the row, so that its last row still shows.
    RECT after;
    edit->popupMenu->GetWindowRect(&after);
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    RECT shown, last;
    rows->GetClientRect(&shown);
    rows->GetItemRect(rows->GetCount() - 1, last);
    EXPECT_LE(last.bottom, shown.bottom);
}

// A toolbar the user makes floats empty; each command dropped on it widens it by one button on its row.
TEST_F(OpenSheetTest, CommandsDraggedOntoANewToolbarWidenIt)
{
    frame->GetFrameImpl()->InitUserToolbars(nullptr, 59432, 59439);
    auto* bar = reinterpret_cast<CVaroToolBar*>(
        frame->SendMessage(VaroToolbarCreateMessage(), 0, reinterpret_cast<LPARAM>("Mine")));
    ASSERT_NE(bar, nullptr);
    Pump(200);
    HWND commands = Control(IDC_VARO_COMMANDS);
    ChooseListEntry(Control(IDC_VARO_CATEGORIES), 0);
    for (const int entry : {1, 2}) { // "Open...", "Save"
        RECT item;
        SendMessageA(commands, LB_GETITEMRECT, entry, reinterpret_cast<LPARAM>(&item));
        MapWindowPoints(commands, nullptr, reinterpret_cast<POINT*>(&item), 2);
        RECT before;
        bar->GetWindowRect(&before);
        DragWithMouse({(item.left + item.right) / 2, (item.top + item.bottom) / 2},
                      {before.right - 4, (before.top + before.bottom) / 2});
        RECT after;
        bar->GetWindowRect(&after);
        // Empty, the bar is as wide as its name; from its first button on it is as wide as its buttons.
        if (entry > 1)
            EXPECT_GT(after.right - after.left, before.right - before.left) << entry;
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << entry;
    }
    ASSERT_EQ(bar->GetCount(), 2);
    EXPECT_EQ(bar->CommandToIndex(ID_DEMO_OPEN), 0);
    EXPECT_EQ(bar->CommandToIndex(ID_DEMO_SAVE), 1);
}

TEST_F(OpenSheetTest, OptionsPageSwitchesTheToolbarSettingsAtOnce)
{
    CVaroOptionsPage& page = sheet->GetOptionsPage();
    ShowPage(page);
    EXPECT_FALSE(IsWindowVisible(Control(IDC_VARO_LARGE_ICONS)));
    EXPECT_FALSE(IsWindowVisible(Control(IDC_VARO_LOOK_2000)));
    EXPECT_FALSE(IsWindowVisible(Control(IDC_VARO_RECENTLY_USED_MENUS)));
    const BOOL shortcutKeys = CVaroToolBar::showShortcutKeys;
    ClickWindow(Control(IDC_VARO_SHOW_TOOLTIPS));
    Pump(100);
    EXPECT_FALSE(CVaroToolBar::showTooltips);
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_VARO_SHOW_SHORTCUT_KEYS)));
    ClickWindow(Control(IDC_VARO_SHOW_TOOLTIPS));
    Pump(100);
    EXPECT_TRUE(CVaroToolBar::showTooltips);
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_VARO_SHOW_SHORTCUT_KEYS)));
    ClickWindow(Control(IDC_VARO_SHOW_SHORTCUT_KEYS));
    Pump(100);
    EXPECT_NE(CVaroToolBar::showShortcutKeys, shortcutKeys);
    CVaroToolBar::showShortcutKeys = shortcutKeys;
}

// The question box of a page, read and answered Yes as a user would.
std::string questionTitle;
void CALLBACK AnswerQuestionYes(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (IsWindowVisible(window) && lstrcmpA(name, "#32770") == 0 && GetDlgItem(window, IDYES)) {
                char title[256] = {};
                GetWindowTextA(window, title, sizeof title);
                questionTitle = title;
                PostMessageA(window, WM_COMMAND, IDYES, 0);
            }
            return TRUE;
        },
        0);
}

TEST_F(OpenSheetTest, ResettingTheFrameMenuShowsTheFreshCopy)
{
    CVaroMenuPage& page = sheet->GetMenuPage();
    ShowPage(page);
    const HMENU before = page.GetShownMenu();
    ASSERT_EQ(before, frame->menuBar.GetDefaultMenu());
    // The click asks first, in a box titled as the sheet; Yes resets.
    questionTitle.clear();
    const UINT_PTR answering = SetTimer(nullptr, 0, 100, AnswerQuestionYes);
    ClickWindow(Control(IDC_VARO_RESET_FRAME_MENU));
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !frame->menuResets.empty(); }, 60000));
    KillTimer(nullptr, answering);
    char sheetTitle[256] = {};
    sheet->GetWindowText(sheetTitle, sizeof sheetTitle);
    EXPECT_STRNE(sheetTitle, "");
    EXPECT_EQ(questionTitle, sheetTitle);
    EXPECT_EQ(frame->menuResets, (std::vector<UINT>{IDR_DEMO_MENU}));
    // The page names the fresh menu, never the destroyed one.
    EXPECT_NE(page.GetShownMenu(), before);
    EXPECT_TRUE(IsMenu(page.GetShownMenu()));
    EXPECT_EQ(page.GetShownMenu(), frame->menuBar.GetDefaultMenu());
}

// The Keyboard page, shown where a keyboard manager exists.
class KeyboardPageTest : public OpenSheetTest
{
protected:
    void SetUp() override
    {
        manager = std::make_unique<CVaroKeyboardManager>();
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        DemoFrameTest::SetUp();
        frame->m_hAccelTable = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DEMO_MENU));
        sheet = new CVaroToolbarCustomize(frame, TRUE, 0);
        ASSERT_TRUE(sheet->Create());
        MoveAside(*sheet);
        ShowPage(sheet->GetKeyboardPage());
        ASSERT_NE(Control(IDC_VARO_NEW_KEY), nullptr);
    }
    void TearDown() override
    {
        OpenSheetTest::TearDown();
        manager.reset();
    }
    // Chooses the command in "All Commands" and clicks into the key field.
    void ChooseCommand(const char* name)
    {
        HWND categories = Control(IDC_VARO_KEY_CATEGORIES);
        const LRESULT all = SendMessageA(categories, CB_GETCOUNT, 0, 0) - 1;
        SendMessageA(categories, CB_SETCURSEL, all, 0);
        SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(IDC_VARO_KEY_CATEGORIES, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(categories));
        HWND commands = Control(IDC_VARO_KEY_COMMANDS);
        ChooseListEntry(commands, static_cast<int>(SendMessageA(commands, LB_FINDSTRINGEXACT, -1, LPARAM(name))));
        ClickWindow(Control(IDC_VARO_NEW_KEY));
    }
    std::string KeyText() const
    {
        char text[64] = {};
        GetWindowTextA(Control(IDC_VARO_NEW_KEY), text, sizeof text);
        return text;
    }

    std::unique_ptr<CVaroKeyboardManager> manager;
};

TEST_F(KeyboardPageTest, NoLabelIsCutByAButton)
{
    std::vector<HWND> labels, buttons;
    for (HWND child = GetWindow(Page(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (!IsWindowVisible(child))
            continue;
        if (lstrcmpiA(name, "Static") == 0 && GetWindowTextLengthA(child) > 0)
            labels.push_back(child);
        else if (lstrcmpiA(name, "Button") == 0 && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON)
            buttons.push_back(child);
    }
    ASSERT_FALSE(labels.empty());
    for (HWND label : labels)
        for (HWND button : buttons) {
            RECT a, b, overlap;
            GetWindowRect(label, &a);
            GetWindowRect(button, &b);
            char text[64] = {};
            GetWindowTextA(label, text, sizeof text);
            EXPECT_FALSE(IntersectRect(&overlap, &a, &b)) << text;
        }
}

TEST_F(KeyboardPageTest, KeyCapturedAndAssignedRunsItsCommand)
{
    EXPECT_EQ(sheet->GetPageCount(), 5);
    ChooseCommand("FileOpen...");
    PressChord({VK_CONTROL, VK_SHIFT, 'K'});
    Pump(100);
    std::string expected;
    const ACCEL key = {FVIRTKEY | FCONTROL | FSHIFT, 'K', 0};
    CVaroKeyHelper(&key).FormatAccelerator(expected);
    EXPECT_EQ(KeyText(), expected);
    EXPECT_EQ(sheet->GetKeyboardPage().GetAssignedTo(), "[Unassigned]");
    ClickWindow(Control(IDC_VARO_ASSIGN_KEY));
    const std::vector<ACCEL> table = CopyAccelerators(frame->m_hAccelTable);
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [](const ACCEL& entry) {
        return entry.key == 'K' && entry.cmd == ID_DEMO_OPEN && (entry.fVirt & (FCONTROL | FSHIFT)) == (FCONTROL | FSHIFT);
    }));
    EXPECT_EQ(SendMessageA(Control(IDC_VARO_CURRENT_KEYS), LB_GETCOUNT, 0, 0), 1);

    sheet->DestroyWindow();
    Pump(100);
    frame->SetFocus();
    frame->commands.clear();
    PressChord({VK_CONTROL, VK_SHIFT, 'K'});
    Pump(100);
    EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_DEMO_OPEN}));
}

TEST_F(KeyboardPageTest, CaptureFollowsTheKeysPressed)
{
    ChooseCommand("FileOpen...");
    // A key already bound names its command.
    PressChord({VK_CONTROL, 'S'});
    Pump(100);
    EXPECT_EQ(sheet->GetKeyboardPage().GetAssignedTo(), "Save");
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_VARO_ASSIGN_KEY)));
    // A new key starts over; Esc alone clears the field, Ctrl+Esc is a key.
    PressChord({VK_F5});
    Pump(100);
    EXPECT_EQ(KeyText(), "F5");
    PressChord({VK_ESCAPE});
    Pump(100);
    EXPECT_EQ(KeyText(), "");
    EXPECT_TRUE(sheet->GetKeyboardPage().GetSelectedButton() != nullptr);
    PressChord({VK_CONTROL, VK_ESCAPE});
    Pump(100);
    EXPECT_NE(KeyText(), "");
}

// The Mouse page, shown where a mouse manager exists.
class MenuPageContextTest : public OpenSheetTest
{
protected:
    void SetUp() override
    {
        manager = std::make_unique<CVaroContextMenuManager>();
        ASSERT_TRUE(manager->AddMenu("Wave", IDR_DEMO_WAVE_CONTEXT));
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        DemoFrameTest::SetUp();
        sheet = new CVaroToolbarCustomize(frame, TRUE, 0);
        ASSERT_TRUE(sheet->Create());
        MoveAside(*sheet);
        ShowPage(sheet->GetMenuPage());
    }
    void TearDown() override
    {
        OpenSheetTest::TearDown();
        manager.reset();
    }

    std::unique_ptr<CVaroContextMenuManager> manager;
};

TEST_F(MenuPageContextTest, AChosenContextMenuOpensAsTheCaptionedPopupUntilItIsClosed)
{
    CVaroMenuPage& page = sheet->GetMenuPage();
    HWND contexts = Control(IDC_VARO_CONTEXT_MENUS), reset = Control(IDC_VARO_RESET_CONTEXT_MENU);
    ASSERT_TRUE(IsWindowEnabled(contexts));
    EXPECT_FALSE(IsWindowEnabled(reset));
    // Chosen with the keyboard in the list.
    ClickWindow(contexts);
    PressChord({VK_DOWN});
    PressChord({VK_RETURN});
    Pump(200);
    CVaroPopupMenu* popup = page.GetContextPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_TRUE(popup->GetStyle() & WS_CAPTION);
    char title[64] = {};
    popup->GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Wave");
    ASSERT_NE(popup->GetMenuBar(), nullptr);
    EXPECT_NE(popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE), -1);
    EXPECT_TRUE(IsWindowEnabled(reset));

    // Closed from its caption: the page chooses no context menu again.
    const HWND window = popup->m_hWnd;
    popup->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    Pump(200);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(page.GetContextPopup(), nullptr);
    EXPECT_EQ(SendMessageA(contexts, CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(reset));
}

// The popup of the Wave menu, chosen in the page's list with the keyboard.
CVaroPopupMenu* ChooseWave(CVaroMenuPage& page, HWND contexts)
{
    ClickWindow(contexts);
    PressChord({VK_DOWN});
    PressChord({VK_RETURN});
    Pump(200);
    return page.GetContextPopup();
}

// The edits of a context menu are kept for it, while the manager's menu
// stays as loaded: the menu opened again shows them, and Reset goes back to
// the menu's own items.
TEST_F(MenuPageContextTest, EditsAreKeptUntilResetBringsBackTheMenuAsLoaded)
{
    CVaroMenuPage& page = sheet->GetMenuPage();
    HWND contexts = Control(IDC_VARO_CONTEXT_MENUS);
    CVaroPopupMenu* popup = ChooseWave(page, contexts);
    ASSERT_NE(popup, nullptr);
    // Normalize dragged out of the menu, onto the page's hint.
    const int normalize = popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE);
    ASSERT_GE(normalize, 0);
    DragWithMouse(ButtonCentre(*popup->GetMenuBar(), normalize), CentreOf(Control(IDC_VARO_CONTEXT_HINT)));
    ASSERT_EQ(popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE), -1);
    popup->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    Pump(200);
    ASSERT_EQ(page.GetContextPopup(), nullptr);
    HMENU wave = manager->GetMenuByName("Wave");
    EXPECT_EQ(GetMenuItemCount(wave), 5) << "the manager's menu stays as loaded";
    EXPECT_NE(GetMenuState(wave, ID_DEMO_NORMALIZE, MF_BYCOMMAND), static_cast<UINT>(-1));

    popup = ChooseWave(page, contexts);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE), -1) << "the edit is kept";
    // The click asks first; Enter answers Yes.
    const POINT reset = CentreOf(Control(IDC_VARO_RESET_CONTEXT_MENU));
    INPUT answer[] = {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, reset), MouseInput(MOUSEEVENTF_LEFTDOWN),
                      MouseInput(MOUSEEVENTF_LEFTUP), KeyInput(VK_RETURN), KeyInput(VK_RETURN, KEYEVENTF_KEYUP)};
    SendInput(static_cast<UINT>(std::size(answer)), answer, sizeof(INPUT));
    Pump(500);
    ASSERT_EQ(page.GetContextPopup(), popup);
    EXPECT_NE(popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE), -1) << "Reset brings the item back";

    // Closed after the reset, the menu opens again as loaded.
    popup->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    Pump(200);
    popup = ChooseWave(page, contexts);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE), -1);
}

// A recording's right click shows the manager's menu with the user's edits,
// and the command chosen in it reaches the frame.
TEST_F(MenuPageContextTest, ARecordingsRightClickShowsTheEditedMenuAndRunsItsCommand)
{
    CVaroMenuPage& page = sheet->GetMenuPage();
    CVaroPopupMenu* popup = ChooseWave(page, Control(IDC_VARO_CONTEXT_MENUS));
    ASSERT_NE(popup, nullptr);
    const int normalize = popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE);
    ASSERT_GE(normalize, 0);
    DragWithMouse(ButtonCentre(*popup->GetMenuBar(), normalize), CentreOf(Control(IDC_VARO_CONTEXT_HINT)));
    ASSERT_EQ(popup->GetMenuBar()->CommandToIndex(ID_DEMO_NORMALIZE), -1);
    sheet->DestroyWindow();
    ASSERT_TRUE(testing_support::PumpUntil([] { return CVaroToolbarCustomize::GetOpen() == nullptr; }));

    auto* recordings = new CDemoMDIFrame; // deletes itself with its window
    recordings->documentContextMenu = "Wave";
    ASSERT_TRUE(recordings->CreateDemo());
    recordings->SetWindowPos(&CWnd::wndTopMost, 40, 40, 600, 450, SWP_SHOWWINDOW);
    CDemoDocumentFrame* recording = recordings->OpenDocument("Recording 1");
    ASSERT_NE(recording, nullptr);
    recording->MDIMaximize();
    recordings->SetForegroundWindow();
    Pump();
    struct Closer
    {
        CWnd* frame;
        ~Closer()
        {
            if (CVaroPopupMenu* open = CVaroPopupMenu::GetActivePopup())
                open->SendMessage(WM_CLOSE);
            if (frame->m_hWnd)
                frame->DestroyWindow();
        }
    } closer{recordings};

    MoveMouse(CentreOf(recording->view.m_hWnd));
    const INPUT rightClick[] = {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)};
    SendInput(static_cast<UINT>(std::size(rightClick)), const_cast<INPUT*>(rightClick), sizeof(INPUT));
    ASSERT_TRUE(testing_support::PumpUntil([] {
        CVaroPopupMenu* shown = CVaroPopupMenu::GetActivePopup();
        return shown && shown->IsWindowVisible();
    })) << "no menu on a right click";
    CVaroPopupMenuBar* items = CVaroPopupMenu::GetActivePopup()->GetMenuBar();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->CommandToIndex(ID_DEMO_NORMALIZE), -1) << "the user's edit is shown";
    const int cut = items->CommandToIndex(ID_DEMO_CUT);
    ASSERT_GE(cut, 0);
    ASSERT_GE(items->CommandToIndex(ID_DEMO_PASTE), 0);

    Click(ButtonCentre(*items, cut));
    ASSERT_TRUE(testing_support::PumpUntil([recordings] { return !recordings->commands.empty(); })) << "the chosen command never ran";
    EXPECT_EQ(recordings->commands, std::vector<UINT>{ID_DEMO_CUT});
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
}

class MousePageTest : public OpenSheetTest
{
protected:
    void SetUp() override
    {
        manager = std::make_unique<CVaroMouseManager>();
        // Given out of byte order; no icons.
        manager->AddView(1, "recording");
        manager->AddView(2, "Zoom");
        manager->AddView(3, "Marker");
        manager->AddView(4, "alpha");
        OpenSheetTest::SetUp();
        ShowPage(sheet->GetMousePage());
    }
    void TearDown() override
    {
        OpenSheetTest::TearDown();
        manager.reset();
    }
    std::vector<std::string> Views()
    {
        CListCtrl& list = sheet->GetMousePage().GetViewList();
        std::vector<std::string> names;
        for (int item = 0; item < list.GetItemCount(); ++item)
            names.push_back(static_cast<const char*>(list.GetItemText(item, 0)));
        return names;
    }
    void ClickView(const char* name)
    {
        CListCtrl& list = sheet->GetMousePage().GetViewList();
        const std::vector<std::string> names = Views();
        const int item = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        RECT rect = {LVIR_LABEL};
        list.SendMessage(LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        list.ClientToScreen(&centre);
        Click(centre);
        Pump(100);
    }

    std::unique_ptr<CVaroMouseManager> manager;
};

TEST_F(MousePageTest, ADoubleClickCommandIsChosenPerView)
{
    EXPECT_EQ(Views(), (std::vector<std::string>{"Marker", "Zoom", "alpha", "recording"}));
    // The first view is chosen, without a command.
    EXPECT_EQ(sheet->GetMousePage().GetCurrentView(), 3);
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_VARO_MOUSE_COMMANDS)));

    ClickView("recording");
    ClickWindow(Control(IDC_VARO_USE_DBLCLICK));
    HWND commands = Control(IDC_VARO_MOUSE_COMMANDS);
    ASSERT_TRUE(IsWindowEnabled(commands));
    ChooseListEntry(commands, static_cast<int>(SendMessageA(commands, LB_FINDSTRINGEXACT, -1, LPARAM("FileOpen..."))));
    EXPECT_EQ(manager->GetViewDblClickCommand(1), static_cast<UINT>(ID_DEMO_OPEN));

    // Coming back to the view shows its command; no double-click clears it.
    ClickView("Zoom");
    EXPECT_EQ(SendMessageA(commands, LB_GETCURSEL, 0, 0), LB_ERR);
    ClickView("recording");
    EXPECT_EQ(static_cast<UINT>(SendMessageA(commands, LB_GETITEMDATA, SendMessageA(commands, LB_GETCURSEL, 0, 0), 0)),
              static_cast<UINT>(ID_DEMO_OPEN));
    ClickWindow(Control(IDC_VARO_NO_DBLCLICK));
    EXPECT_EQ(manager->GetViewDblClickCommand(1), 0u);

    // Associating and leaving for another view without a command leaves the first with none.
    ClickView("Marker");
    ClickWindow(Control(IDC_VARO_USE_DBLCLICK));
    ClickView("Zoom");
    EXPECT_EQ(manager->GetViewDblClickCommand(3), 0u);
    EXPECT_EQ(IsDlgButtonChecked(Page(), IDC_VARO_NO_DBLCLICK), static_cast<UINT>(BST_CHECKED));
}

// The Tools page, shown where a user-tools manager exists: two commands, one tool already.
class ToolsPageTest : public OpenSheetTest
{
protected:
    void SetUp() override
    {
        manager = std::make_unique<CVaroUserToolsManager>(0x8100, 0x8101, 0x8102);
        CVaroUserTool* tool = manager->CreateNewTool();
        tool->label = "Editor";
        tool->SetCommand("C:\\windows\\notepad.exe");
        manager->argumentsMenuId = IDR_DEMO_ARGUMENT_MACROS;
        manager->initialDirectoryMenuId = IDR_DEMO_FOLDER_MACROS;
        OpenSheetTest::SetUp();
        ASSERT_NE(sheet->GetToolsPage(), nullptr);
        ShowPage(*sheet->GetToolsPage());
        watchdog = SetTimer(nullptr, 0, 300, AnswerMessageBoxes);
    }
    void TearDown() override
    {
        KillTimer(nullptr, watchdog);
        OpenSheetTest::TearDown();
        manager.reset();
    }
    // Message boxes are read and closed, as a user would after reading them.
    static void CALLBACK AnswerMessageBoxes(HWND, UINT, UINT_PTR, DWORD)
    {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) -> BOOL {
                char name[16] = {};
                GetClassNameA(window, name, sizeof name);
                if (IsWindowVisible(window) && lstrcmpA(name, "#32770") == 0 && GetDlgItem(window, 0xFFFF)) {
                    char text[256] = {};
                    GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
                    messages.push_back(text);
                    PostMessageA(window, WM_COMMAND, IDOK, 0);
                }
                return TRUE;
            },
            0);
    }
    void SelectTool(int item)
    {
        sheet->GetToolsPage()->GetToolsList().SelectItem(item);
        Pump(100);
    }

    std::unique_ptr<CVaroUserToolsManager> manager;
    UINT_PTR watchdog = 0;
    static inline std::vector<std::string> messages;
};

TEST_F(ToolsPageTest, ToolsAreAddedUpToTheLimitEditedLiveAndDeleted)
{
    messages.clear();
    CToolsList& list = sheet->GetToolsPage()->GetToolsList();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItemText(0), "Editor");

    // Insert adds a tool named as typed; the fields edit it.
    list.SetFocus();
    Pump();
    PressChord({VK_INSERT});
    testing_support::Type("Player");
    PressChord({VK_RETURN});
    Pump(200);
    ASSERT_EQ(manager->GetUserTools().size(), 2u);
    CVaroUserTool* player = manager->GetUserTools()[1].get();
    EXPECT_EQ(player->label, "Player");
    ClickWindow(Control(IDC_VARO_TOOL_ARGUMENTS));
    testing_support::Type("-q");
    Pump(100);
    EXPECT_EQ(player->arguments, "-q");

    // The range holds two tools: a third is refused with a message and disappears.
    list.SetFocus();
    Pump();
    PressChord({VK_INSERT});
    testing_support::Type("Third");
    PressChord({VK_RETURN});
    Pump(800);
    EXPECT_EQ(messages, (std::vector<std::string>{"You may define up to 2 tools."}));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(manager->GetUserTools().size(), 2u);

    // Deleting removes the tool from the manager; with the last one gone the fields are off.
    for (int item : {1, 0}) {
        SelectTool(item);
        EXPECT_TRUE(IsWindowEnabled(Control(IDC_VARO_TOOL_COMMAND)));
        list.SetFocus();
        Pump();
        PressChord({VK_DELETE});
        Pump(200);
        EXPECT_EQ(manager->GetUserTools().size(), static_cast<size_t>(item));
    }
    EXPECT_EQ(sheet->GetToolsPage()->GetSelectedTool(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_VARO_TOOL_COMMAND)));
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_VARO_TOOL_ARGUMENTS)));
}

// Key presses and releases for SendInput, with Shift where the layout needs it.
std::vector<INPUT> Keys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> input;
    for (WORD key : keys) {
        input.push_back(KeyInput(key));
        input.push_back(KeyInput(key, KEYEVENTF_KEYUP));
    }
    return input;
}

std::vector<INPUT> Keys(const char* text)
{
    std::vector<INPUT> input;
    for (const char* c = text; *c; ++c) {
        const SHORT scan = VkKeyScanA(*c);
        const bool shift = (scan & 0x100) != 0;
        if (shift)
            input.push_back(KeyInput(VK_SHIFT));
        for (INPUT key : Keys({static_cast<WORD>(scan & 0xFF)}))
            input.push_back(key);
        if (shift)
            input.push_back(KeyInput(VK_SHIFT, KEYEVENTF_KEYUP));
    }
    return input;
}

// A menu and a file dialog run loops of their own: the click that opens one
// and the keys that answer it are queued together.
void ClickAndAnswer(HWND button, std::vector<INPUT> keys)
{
    std::vector<INPUT> input = {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, CentreOf(button)),
                                MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    input.insert(input.end(), keys.begin(), keys.end());
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    Pump(800);
}

std::string Text(HWND window)
{
    char text[MAX_PATH] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST_F(ToolsPageTest, MacroMenusTypeAtTheCaretAndBrowsePutsTheChosenProgramIn)
{
    SelectTool(0);
    CVaroUserTool* editor = manager->GetUserTools()[0].get();
    HWND arguments = Control(IDC_VARO_TOOL_ARGUMENTS);
    HWND argumentMacros = Control(IDC_VARO_ARGUMENT_MACROS);
    HWND folderMacros = Control(IDC_VARO_DIRECTORY_MACROS);
    ASSERT_TRUE(IsWindowVisible(argumentMacros));
    ASSERT_TRUE(IsWindowVisible(folderMacros));

    // The second macro goes in where the caret stands, before the text typed.
    ClickWindow(arguments);
    testing_support::Type("-x");
    PressChord({VK_HOME});
    Pump(100);
    ClickAndAnswer(argumentMacros, Keys({VK_DOWN, VK_DOWN, VK_RETURN}));
    EXPECT_EQ(Text(arguments), "$(FileName)-x");
    EXPECT_EQ(editor->arguments, "$(FileName)-x");
    // A menu left without a choice types nothing.
    ClickAndAnswer(argumentMacros, Keys({VK_ESCAPE}));
    EXPECT_EQ(editor->arguments, "$(FileName)-x");
    ClickAndAnswer(folderMacros, Keys({VK_DOWN, VK_RETURN}));
    EXPECT_EQ(editor->initialDirectory, "$(FileDir)");

    // The browse button's dialog: the program's name typed, Enter.
    std::vector<INPUT> answer = Keys("C:\\windows\\regedit.exe");
    for (INPUT key : Keys({VK_RETURN}))
        answer.push_back(key);
    ClickAndAnswer(Control(IDC_VARO_TOOL_BROWSE), answer);
    Pump(500);
    EXPECT_STRCASEEQ(Text(Control(IDC_VARO_TOOL_COMMAND)).c_str(), "C:\\windows\\regedit.exe");
    EXPECT_STRCASEEQ(editor->GetCommand().c_str(), "C:\\windows\\regedit.exe");
}

// A sheet whose owner does not accept the tools as they stand.
class CRefusingToolsSheet : public CVaroToolbarCustomize
{
public:
    using CVaroToolbarCustomize::CVaroToolbarCustomize;
    BOOL ValidateTools(CVaroEditListBase*) override { return accept; }
    BOOL accept = FALSE;
};

TEST_F(ToolsPageTest, CloseKeepsTheSheetOpenOnTheToolsPageWhileTheToolsAreRefused)
{
    sheet->DestroyWindow();
    Pump(100);
    auto* refusing = new CRefusingToolsSheet(frame, TRUE, 0);
    sheet = refusing;
    ASSERT_TRUE(sheet->Create());
    MoveAside(*sheet);
    Pump(100);
    ASSERT_NE(sheet->GetActivePage(), sheet->GetToolsPage());
    ClickWindow(GetDlgItem(sheet->m_hWnd, IDCANCEL));
    ASSERT_EQ(CVaroToolbarCustomize::GetOpen(), sheet);
    EXPECT_EQ(sheet->GetActivePage(), sheet->GetToolsPage());
    refusing->accept = TRUE;
    ClickWindow(GetDlgItem(sheet->m_hWnd, IDCANCEL));
    EXPECT_EQ(CVaroToolbarCustomize::GetOpen(), nullptr);
}

} // namespace
