// Customising the demo page's ribbon as a user does: the sheet opened from
// the ribbon's context menu edits the quick access toolbar and applies it on
// OK only; the keyboard dialog shows, assigns and removes shortcuts of the
// frame's table. The dialogs run modally, so each script runs from a timer
// inside their message loop.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BarsDemoResource.h"
#include "RibbonPage.h"
#include "RibbonTestSupport.h"
#include "WindowInput.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "customize/CustomizeResource.h"
#include "ribbon/RibbonCustomize.h"
#include "ribbon/RibbonElements.h"
#include "ribbon/RibbonKeyboardCustomizeDlg.h"
#include "ribbon/RibbonResource.h"

using namespace testing_support;
using ribbon_testing::Later;
using ribbon_testing::WhenReady;

namespace {

POINT CentreOf(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void Click(POINT screen)
{
    MoveMouse(screen);
    MouseDown(screen);
    MouseUp();
    Pump(100);
}

void ClickWindow(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    Click(CentreOf(rect));
}

POINT ListEntryCentre(HWND list, int entry)
{
    SendMessageA(list, LB_SETTOPINDEX, entry, 0);
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, entry, reinterpret_cast<LPARAM>(&item));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
    return CentreOf(item);
}

void ClickListEntry(HWND list, int entry)
{
    Click(ListEntryCentre(list, entry));
}

void DoubleClickListEntry(HWND list, int entry)
{
    testing_support::DoubleClick(ListEntryCentre(list, entry));
    Pump(100);
}

// Drops the combo's list and clicks the entry.
void ChooseComboEntry(HWND combo, int entry)
{
    ClickWindow(combo);
    COMBOBOXINFO info = {sizeof info};
    GetComboBoxInfo(combo, &info);
    ClickListEntry(info.hwndList, entry);
}

std::vector<std::string> Texts(HWND control, UINT countMessage, UINT textMessage)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(control, countMessage, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(control, textMessage, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> ListTexts(HWND list)
{
    return Texts(list, LB_GETCOUNT, LB_GETTEXT);
}

std::string WindowText(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The command ids of a commands list's rows.
std::vector<UINT> Commands(CVaroRibbonCommandsListBox& list)
{
    std::vector<UINT> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetElement(i)->GetID());
    return ids;
}

// A shortcut as the dialogs show it.
std::string KeyText(BYTE modifiers, WORD key)
{
    const ACCEL entry = {static_cast<BYTE>(FVIRTKEY | modifiers), key, 0};
    std::string text;
    CVaroKeyHelper(&entry).FormatAccelerator(text);
    return text;
}

// The message box shown over the window, or null. Dialogs have labels with
// the message box's text id too, so the owner tells the box apart.
HWND FindMessageBox(HWND owner)
{
    struct Search
    {
        HWND owner;
        HWND found;
    } search = {owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != search.owner ||
                !GetDlgItem(window, 0xFFFF))
                return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Hands the message box to the answer once it shows over the window.
void WhenMessageBoxShows(HWND owner, std::function<void(HWND)> answer)
{
    WhenReady([owner] { return FindMessageBox(owner) != nullptr; },
              [owner, answer = std::move(answer)] { answer(FindMessageBox(owner)); });
}

using Page = CRibbonPage;


class RibbonCustomizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new CRibbonPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage({20, 20, 1020, 620}));
        window = page->m_hWnd;
        page->SetForegroundWindow();
        Pump(150);
    }

    void TearDown() override
    {
        MoveMouse({5, 5});
        if (::IsWindow(window))
            page->DestroyWindow();
        Pump();
    }

    CVaroRibbonBar& ribbon() { return page->ribbon; }

    std::vector<UINT> QuickAccessCommands()
    {
        std::vector<UINT> ids;
        ribbon().ListQuickAccessCommands(ids);
        return ids;
    }

    // Opens the sheet for the page's ribbon and runs the script in it.
    INT_PTR RunSheet(std::function<void(CVaroRibbonCustomize&, CVaroRibbonCustomizePage&)> script)
    {
        CVaroRibbonCustomize sheet(page, &ribbon());
        Later(300, [&] {
            script(sheet, sheet.GetPage());
            // A script that failed half-way still lets the sheet go.
            if (::IsWindow(sheet.m_hWnd))
                ::PostMessageA(sheet.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        return sheet.DoModal();
    }

    CRibbonPage* page = nullptr;
    HWND window = nullptr;
};

const std::vector<UINT> demoQuickAccess = {Page::SaveCommand,      Page::UndoCommand,       Page::RedoCommand, 0,
                                           Page::ZoomLevelCommand, Page::WaveColourCommand};

TEST_F(RibbonCustomizeTest, TheContextMenuOpensTheSheetOnTheToolbarsCommands)
{
    std::string caption;
    std::vector<std::string> categories;
    std::vector<UINT> listed;
    // The tab row right of the last tab holds no element: the menu offers customising first.
    RECT tabs = ribbon().GetTabRowRect();
    POINT empty = {tabs.right - 60, (tabs.top + tabs.bottom) / 2};
    ribbon().ClientToScreen(&empty);
    ASSERT_EQ(ribbon().HitTest({tabs.right - 60, (tabs.top + tabs.bottom) / 2}), nullptr);
    Later(400, [] {
        CVaroPopupMenu* menu = CVaroPopupMenu::GetActivePopup();
        ASSERT_NE(menu, nullptr);
        CVaroPopupMenuBar* items = menu->GetMenuBar();
        ASSERT_EQ(items->GetButton(0)->text, "Customize Quick Access Toolbar...");
        RECT first;
        items->GetItemRect(0, first);
        items->ClientToScreen(&first);
        Click(CentreOf(first));
    });
    Later(1500, [&] {
        const HWND sheet = GetLastActivePopup(window);
        caption = WindowText(sheet);
        auto* page = dynamic_cast<CVaroRibbonCustomizePage*>(
            CWnd::FromHandlePermanent(PropSheet_GetCurrentPageHwnd(sheet)));
        if (page) {
            categories = Texts(GetDlgItem(page->m_hWnd, IDC_VARO_RIBBON_CATEGORIES), CB_GETCOUNT, CB_GETLBTEXT);
            listed = Commands(page->GetToolbarList());
        }
        ClickWindow(GetDlgItem(sheet, IDCANCEL));
    });
    MoveMouse(empty);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Pump(2500);
    EXPECT_EQ(caption, "Customize");
    EXPECT_EQ(categories, (std::vector<std::string>{"File", "----------", "Home", "Effects", "Window", "----------",
                                                    "Selection Tools | Selection"}));
    EXPECT_EQ(listed, demoQuickAccess);
    EXPECT_EQ(QuickAccessCommands(), demoQuickAccess);
}

TEST_F(RibbonCustomizeTest, AddRemoveAndMoveChangeTheToolbarOnlyOnOk)
{
    const INT_PTR result = RunSheet([&](CVaroRibbonCustomize& sheet, CVaroRibbonCustomizePage& page) {
        const HWND add = GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_ADD);
        CVaroRibbonCommandsListBox& commands = page.GetCommandsList();
        CVaroRibbonCommandsListBox& toolbar = page.GetToolbarList();
        // The separator line after "File" passes the choice on to Home.
        ChooseComboEntry(GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_CATEGORIES), 1);
        EXPECT_EQ(SendDlgItemMessageA(page.m_hWnd, IDC_VARO_RIBBON_CATEGORIES, CB_GETCURSEL, 0, 0), 2);
        ASSERT_GE(commands.IndexOfCommand(Page::CutCommand), 0);
        EXPECT_EQ(commands.GetElement(commands.GetCount() - 1), commands.GetSeparatorEntry());
        // A listed command cannot be added again; a new one goes to the end, and the next command is chosen.
        ClickListEntry(commands.m_hWnd, commands.IndexOfCommand(Page::SaveCommand));
        EXPECT_FALSE(IsWindowEnabled(add));
        const int cut = commands.IndexOfCommand(Page::CutCommand);
        ClickListEntry(commands.m_hWnd, cut);
        EXPECT_TRUE(IsWindowEnabled(add));
        ClickWindow(add);
        EXPECT_EQ(toolbar.GetCurSel(), toolbar.GetCount() - 1);
        EXPECT_EQ(commands.GetCurSel(), cut + 1);
        // Separators may be added any number of times.
        for (int i = 0; i < 2; ++i) {
            ClickListEntry(commands.m_hWnd, commands.GetCount() - 1);
            EXPECT_TRUE(IsWindowEnabled(add));
            ClickWindow(add);
        }
        // The last entry moves up past Cut; the first goes by a double click.
        ClickWindow(GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_MOVE_UP));
        ClickWindow(GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_MOVE_UP));
        EXPECT_EQ(toolbar.GetCurSel(), toolbar.GetCount() - 3);
        ClickListEntry(toolbar.m_hWnd, 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_MOVE_UP)));
        Pump(GetDoubleClickTime() + 100);
        DoubleClickListEntry(toolbar.m_hWnd, 0);
        EXPECT_EQ(QuickAccessCommands(), demoQuickAccess) << "nothing applies before OK";
        ClickWindow(GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_SHOW_BELOW));
        ClickWindow(GetDlgItem(sheet.m_hWnd, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<UINT> expected = {Page::UndoCommand,      Page::RedoCommand, 0, Page::ZoomLevelCommand,
                                        Page::WaveColourCommand, 0,                 Page::CutCommand, 0};
    EXPECT_EQ(QuickAccessCommands(), expected);
    EXPECT_FALSE(ribbon().IsQuickAccessToolbarOnTop());
    CVaroBaseRibbonElement* cut = ribbon().quickAccessToolbar.FindByID(Page::CutCommand);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetSourceElement(), ribbon().GetCategory(0)->FindByID(Page::CutCommand, FALSE));
}

TEST_F(RibbonCustomizeTest, ResetAsksWithoutAToolbarNameAndCancelKeepsTheToolbar)
{
    ribbon().quickAccessToolbar.RemoveCopy(*ribbon().FindByID(Page::UndoCommand, FALSE));
    const std::vector<UINT> before = QuickAccessCommands();
    std::string question;
    std::vector<UINT> afterReset;
    const INT_PTR result = RunSheet([&](CVaroRibbonCustomize& sheet, CVaroRibbonCustomizePage& page) {
        WhenMessageBoxShows(sheet.m_hWnd, [&](HWND box) {
            question = WindowText(GetDlgItem(box, 0xFFFF));
            ClickWindow(GetDlgItem(box, IDOK));
        });
        ClickWindow(GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_RESET));
        Pump(200);
        afterReset = Commands(page.GetToolbarList());
        ClickWindow(GetDlgItem(sheet.m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(question, "All your changes will be lost! Do you really want to reset the toolbar ?");
    // The default list holds the commands the toolbar first got, without its separators.
    EXPECT_EQ(afterReset, (std::vector<UINT>{Page::SaveCommand, Page::UndoCommand, Page::RedoCommand,
                                             Page::ZoomLevelCommand, Page::WaveColourCommand}));
    EXPECT_EQ(QuickAccessCommands(), before);
}

TEST_F(RibbonCustomizeTest, CustomListsComeFirstAndContextCategoriesLastUnderTheirCaption)
{
    auto* caption = new CVaroRibbonContextCaption;
    caption->data = 7;
    caption->SetText("Recording Tools");
    ribbon().contextCaptions.emplace_back(caption);
    ribbon().GetCategory(2)->contextId = 7;
    std::vector<std::string> categories;
    std::vector<UINT> custom;
    RunSheet([&](CVaroRibbonCustomize&, CVaroRibbonCustomizePage& page) {
        categories = Texts(GetDlgItem(page.m_hWnd, IDC_VARO_RIBBON_CATEGORIES), CB_GETCOUNT, CB_GETLBTEXT);
        custom = Commands(page.GetCommandsList());
    });
    // The program adds its lists before the sheet opens; an unknown command is left out.
    EXPECT_EQ(categories, (std::vector<std::string>{"File", "----------", "Home", "Effects", "----------",
                                                    "Recording Tools | Window", "Selection Tools | Selection"}));
    CVaroRibbonCustomize sheet(page, &ribbon());
    sheet.GetPage().AddCustomCategory("Favourites", {Page::CutCommand, 999, Page::NormalizeCommand});
    Later(300, [&] {
        categories = Texts(GetDlgItem(sheet.GetPage().m_hWnd, IDC_VARO_RIBBON_CATEGORIES), CB_GETCOUNT, CB_GETLBTEXT);
        custom = Commands(sheet.GetPage().GetCommandsList());
        ::PostMessageA(sheet.m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    sheet.DoModal();
    ASSERT_GE(categories.size(), 2u);
    EXPECT_EQ(categories[0], "Favourites");
    EXPECT_EQ(categories[1], "----------");
    EXPECT_EQ(custom, (std::vector<UINT>{Page::CutCommand, Page::NormalizeCommand}));
}

// --- The keyboard dialog ----------------------------------------------------------------------

class RibbonKeyboardTest : public RibbonCustomizeTest
{
protected:
    void RunDialog(std::function<void(CVaroRibbonKeyboardCustomizeDlg&)> script)
    {
        CVaroRibbonKeyboardCustomizeDlg dialog(&ribbon(), page);
        Later(300, [&] {
            script(dialog);
            if (::IsWindow(dialog.m_hWnd))
                ::PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        dialog.DoModal();
    }

    static HWND Item(CWnd& dialog, int id) { return GetDlgItem(dialog.m_hWnd, id); }

    // Chooses the category and the command by clicks.
    static void ChooseCommand(CVaroRibbonKeyboardCustomizeDlg& dialog, int category, UINT command)
    {
        ClickListEntry(Item(dialog, IDC_VARO_KEY_CATEGORIES), category);
        CVaroRibbonCommandsListBox& commands = dialog.GetCommandsList();
        ClickListEntry(commands.m_hWnd, commands.IndexOfCommand(command));
    }

    // Presses the chord in the new-shortcut box.
    static void TypeShortcut(CVaroRibbonKeyboardCustomizeDlg& dialog, std::initializer_list<WORD> chord)
    {
        ClickWindow(Item(dialog, IDC_VARO_NEW_KEY));
        PressChord(chord);
        Pump(100);
    }
};

TEST_F(RibbonKeyboardTest, ListsTheCategoriesAndTheCommandsKeysWithoutASeparatorEntry)
{
    RunDialog([&](CVaroRibbonKeyboardCustomizeDlg& dialog) {
        EXPECT_EQ(ListTexts(Item(dialog, IDC_VARO_KEY_CATEGORIES)),
                  (std::vector<std::string>{"File", "Home", "Effects", "Window", "Selection"}));
        EXPECT_EQ(WindowText(Item(dialog, IDC_VARO_ACCELERATORS_FOR)), "Default");
        ChooseCommand(dialog, 1, Page::SaveCommand);
        CVaroRibbonCommandsListBox& commands = dialog.GetCommandsList();
        EXPECT_EQ(commands.GetSeparatorEntry(), nullptr);
        EXPECT_FALSE(commands.GetElement(commands.GetCount() - 1)->IsSeparator());
        EXPECT_EQ(ListTexts(Item(dialog, IDC_VARO_CURRENT_KEYS)), (std::vector<std::string>{KeyText(FCONTROL, 'S')}));
        EXPECT_EQ(WindowText(Item(dialog, IDC_VARO_KEY_DESCRIPTION)), "Saves the recording.");
        EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_VARO_NEW_KEY)));
    });
}

TEST_F(RibbonKeyboardTest, ATypedShortcutNamesItsCommandOrIsAssignedAndRemoved)
{
    RunDialog([&](CVaroRibbonKeyboardCustomizeDlg& dialog) {
        ChooseCommand(dialog, 1, Page::SaveCommand);
        // A key in use names its command and cannot be assigned.
        TypeShortcut(dialog, {VK_CONTROL, 'Z'});
        EXPECT_EQ(dialog.GetAssignedTo(), "Undo");
        EXPECT_TRUE(IsWindowVisible(Item(dialog, IDC_VARO_ASSIGNED_TO_LABEL)));
        EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDC_VARO_ASSIGN_KEY)));
        // A free key is assigned: the command has two keys now.
        TypeShortcut(dialog, {VK_CONTROL, VK_SHIFT, 'S'});
        EXPECT_EQ(WindowText(Item(dialog, IDC_VARO_ASSIGNED_TO)), "[Unassigned]");
        ASSERT_TRUE(IsWindowEnabled(Item(dialog, IDC_VARO_ASSIGN_KEY)));
        ClickWindow(Item(dialog, IDC_VARO_ASSIGN_KEY));
        EXPECT_EQ(ListTexts(Item(dialog, IDC_VARO_CURRENT_KEYS)), (std::vector<std::string>{KeyText(FCONTROL, 'S'), KeyText(FCONTROL | FSHIFT, 'S')}));
        EXPECT_EQ(WindowText(Item(dialog, IDC_VARO_NEW_KEY)), "");
        // Removing the first keeps the second.
        ClickListEntry(Item(dialog, IDC_VARO_CURRENT_KEYS), 0);
        ASSERT_TRUE(IsWindowEnabled(Item(dialog, IDC_VARO_REMOVE_KEY)));
        ClickWindow(Item(dialog, IDC_VARO_REMOVE_KEY));
        EXPECT_EQ(ListTexts(Item(dialog, IDC_VARO_CURRENT_KEYS)), (std::vector<std::string>{KeyText(FCONTROL | FSHIFT, 'S')}));
        ClickWindow(Item(dialog, IDCANCEL));
    });
    // The frame's table took the changes: the new key saves, the old one no longer does.
    page->SetForegroundWindow();
    Pump(100);
    PressChord({VK_CONTROL, 'S'});
    PressChord({VK_CONTROL, VK_SHIFT, 'S'});
    Pump(100);
    EXPECT_EQ(page->commands, (std::vector<UINT>{Page::SaveCommand}));
}

// A table is never empty: its last key stays. Reset All puts the frame's
// keys back from its resource, and the dialog shows them.
TEST_F(RibbonKeyboardTest, TheLastKeyOfATableStaysAndResetAllBringsBackTheResourceKeys)
{
    ACCEL only = {FVIRTKEY | FCONTROL, 'Q', static_cast<WORD>(Page::SaveCommand)};
    DestroyAcceleratorTable(page->m_hAccelTable);
    page->m_hAccelTable = CreateAcceleratorTableA(&only, 1);
    const int resourceKeys = CopyAcceleratorTableA(
        LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_DEMO_RIBBON_KEYS)), nullptr, 0);
    std::vector<std::string> keysBefore, keysAfter;
    BOOL removable = TRUE;
    RunDialog([&](CVaroRibbonKeyboardCustomizeDlg& dialog) {
        ChooseCommand(dialog, 1, Page::SaveCommand);
        ClickListEntry(Item(dialog, IDC_VARO_CURRENT_KEYS), 0);
        keysBefore = ListTexts(Item(dialog, IDC_VARO_CURRENT_KEYS));
        removable = IsWindowEnabled(Item(dialog, IDC_VARO_REMOVE_KEY));
        WhenMessageBoxShows(dialog.m_hWnd, [](HWND box) { ClickWindow(GetDlgItem(box, IDYES)); });
        ClickWindow(Item(dialog, IDC_VARO_RESET_KEYS));
        Pump(200);
        keysAfter = ListTexts(Item(dialog, IDC_VARO_CURRENT_KEYS));
        ClickWindow(Item(dialog, IDCANCEL));
    });
    EXPECT_EQ(keysBefore, (std::vector<std::string>{KeyText(FCONTROL, 'Q')}));
    EXPECT_FALSE(removable);
    EXPECT_EQ(keysAfter, (std::vector<std::string>{KeyText(FCONTROL, 'S')}));
    EXPECT_EQ(CopyAcceleratorTableA(page->m_hAccelTable, nullptr, 0), resourceKeys);
}

} // namespace
