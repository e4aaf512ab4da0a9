// Customise mode as a user meets it: buttons dragged with the mouse between
// toolbars, off them, copied with Ctrl, kept with Escape, grouped by a short
// drag, changed from their context menu; drops of anything but a button of
// ours refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "BarsTestSupport.h"
#include "classlib/gdi/Menu.h"
#include "classlib/ole/OleDataSource.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolbarDropSource.h"
#include "commandbars/ToolbarDropTarget.h"
#include "customize/ButtonAppearanceDlg.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"
#include "customize/ToolbarsPage.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"

using namespace bars_testing;

namespace {

class ToolBarCustomizeTest : public CustomizeModeTest
{
protected:
    // The whole gesture is queued before the bar sees the press, as a quick
    // hand would make it: the drag runs its own loop on this thread.
    void Drag(POINT from, POINT to, std::vector<INPUT> during = {}, std::vector<INPUT> before = {})
    {
        MoveMouse(from);
        std::vector<INPUT> inputs = before;
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
        for (int step = 1; step <= 4; ++step)
            inputs.push_back(MouseInput(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                                        {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}));
        inputs.insert(inputs.end(), during.begin(), during.end());
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
        for (auto key = before.rbegin(); key != before.rend(); ++key)
            inputs.push_back(KeyInput(key->ki.wVk, KEYEVENTF_KEYUP));
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Pump(300);
    }

    static std::vector<UINT> Ids(const CVaroToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); ++i)
            if (bar.GetButton(i) != bar.GetChevron())
                ids.push_back(bar.GetItemID(i));
        return ids;
    }

    // A point in the left quarter of a button.
    static POINT LeftOf(CVaroToolBar& bar, int index)
    {
        RECT rect;
        bar.GetItemRect(index, rect);
        POINT point = {rect.left + (rect.right - rect.left) / 4, (rect.top + rect.bottom) / 2};
        bar.ClientToScreen(&point);
        return point;
    }
};

TEST_F(ToolBarCustomizeTest, AButtonDraggedToAnotherBarMovesThere)
{
    Drag(ButtonCentre(frame->fileBar, 1), LeftOf(frame->editBar, 2));
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_SAVE}));
    EXPECT_EQ(Ids(frame->editBar), (std::vector<UINT>{ID_DEMO_UNDO, 0, ID_DEMO_OPEN, ID_DEMO_CUT, ID_DEMO_COPY,
                                                       ID_DEMO_PASTE}));
    // The moved button still runs its command once customisation is over.
    CVaroToolBar::SetCustomizeMode(nullptr);
    Pump();
    frame->commands.clear();
    Click(ButtonCentre(frame->editBar, 2));
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_OPEN});
}

TEST_F(ToolBarCustomizeTest, CtrlCopiesAndEscapeKeeps)
{
    Drag(ButtonCentre(frame->fileBar, 0), LeftOf(frame->editBar, 0), {}, {KeyInput(VK_CONTROL)});
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_OPEN, ID_DEMO_SAVE}));
    EXPECT_EQ(Ids(frame->editBar).front(), static_cast<UINT>(ID_DEMO_NEW));

    RECT window;
    frame->GetWindowRect(&window);
    const POINT below = {(window.left + window.right) / 2, window.bottom - 40};
    Drag(ButtonCentre(frame->fileBar, 2), below, {KeyInput(VK_ESCAPE), KeyInput(VK_ESCAPE, KEYEVENTF_KEYUP)});
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_OPEN, ID_DEMO_SAVE}));
}

TEST_F(ToolBarCustomizeTest, AButtonDroppedOffEveryBarIsRemoved)
{
    RECT window;
    frame->GetWindowRect(&window);
    Drag(ButtonCentre(frame->fileBar, 2), {(window.left + window.right) / 2, window.bottom - 40});
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_OPEN}));
}

TEST_F(ToolBarCustomizeTest, ARowTakenOutOfAnOpenMenuStaysOutWhenTheMenuOpensAgain)
{
    auto* editItem = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(1));
    ASSERT_NE(editItem, nullptr);
    ASSERT_TRUE(editItem->OpenPopupMenu(&frame->menuBar));
    Pump();
    ASSERT_NE(editItem->popupMenu, nullptr);
    // As a drop off every bar takes it.
    ASSERT_TRUE(editItem->popupMenu->GetMenuBar()->RemoveButton(2));
    CloseMenus();

    ASSERT_TRUE(editItem->OpenPopupMenu(&frame->menuBar));
    Pump();
    ASSERT_NE(editItem->popupMenu, nullptr);
    EXPECT_EQ(Ids(*editItem->popupMenu->GetMenuBar()), (std::vector<UINT>{ID_DEMO_UNDO, 0, ID_DEMO_COPY, ID_DEMO_PASTE}));
}

TEST_F(ToolBarCustomizeTest, AShortDragRightStartsAGroupAndBackEndsIt)
{
    Drag(ButtonCentre(frame->fileBar, 1), LeftOf(frame->fileBar, 2));
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, 0, ID_DEMO_OPEN, ID_DEMO_SAVE}));
    // Onto itself: nothing changes.
    Drag(ButtonCentre(frame->fileBar, 2), {ButtonCentre(frame->fileBar, 2).x + 2, ButtonCentre(frame->fileBar, 2).y});
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, 0, ID_DEMO_OPEN, ID_DEMO_SAVE}));
    RECT separator;
    frame->fileBar.GetItemRect(1, separator);
    POINT back = {separator.right - 1, (separator.top + separator.bottom) / 2};
    frame->fileBar.ClientToScreen(&back);
    Drag(ButtonCentre(frame->fileBar, 2), back);
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_OPEN, ID_DEMO_SAVE}));
}

TEST_F(ToolBarCustomizeTest, ADropAtTheEndLandsBeforeTheChevron)
{
    CVaroToolBar& edit = frame->editBar;
    RECT last;
    edit.GetItemRect(edit.GetCount() - 2, last);
    POINT end = {last.right - 2, (last.top + last.bottom) / 2};
    edit.ClientToScreen(&end);
    Drag(ButtonCentre(frame->fileBar, 0), end);
    ASSERT_EQ(edit.GetButton(edit.GetCount() - 1), edit.GetChevron());
    EXPECT_EQ(edit.GetItemID(edit.GetCount() - 2), static_cast<UINT>(ID_DEMO_NEW));
}

TEST_F(ToolBarCustomizeTest, OnlyOurButtonsAreAdmitted)
{
    CVaroToolbarDropTarget target;
    target.owner = &frame->editBar;
    const POINT point = {4, 4};
    auto effectOf = [&](COleDataSource& source) {
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        return target.OnDragOver(&frame->editBar, &data, 0, point);
    };
    auto offer = [](COleDataSource& source, CLIPFORMAT format, const std::vector<BYTE>& bytes) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        source.CacheGlobalData(format, block);
    };
    const auto format = static_cast<CLIPFORMAT>(CVaroToolbarButton::GetClipboardFormat());

    COleDataSource button;
    ASSERT_TRUE(CVaroToolbarButton(ID_DEMO_SAVE, 2, "&Save").PrepareDrag(button));
    EXPECT_EQ(effectOf(button), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    CVaroToolBar::SetCustomizeMode(nullptr);
    EXPECT_EQ(effectOf(button), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    CVaroToolBar::SetCustomizeMode(sheet);

    COleDataSource text;
    offer(text, CF_TEXT, {'h', 'i', 0});
    EXPECT_EQ(effectOf(text), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    // Another program's data under our format name: a class that is no button, or cut short.
    const std::string foreign = "CVaroUserTool";
    std::vector<BYTE> bytes = {0xFF, 0xFF, 1, 0, static_cast<BYTE>(foreign.size()), 0};
    bytes.insert(bytes.end(), foreign.begin(), foreign.end());
    bytes.resize(bytes.size() + 40);
    COleDataSource impostor, shortened;
    offer(impostor, format, bytes);
    EXPECT_EQ(effectOf(impostor), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    offer(shortened, format, {0xFF, 0xFF, 1, 0, 18, 0, 'C', 'V'});
    EXPECT_EQ(effectOf(shortened), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
}

TEST_F(ToolBarCustomizeTest, TheContextMenuDeletesAndGroups)
{
    auto rightClickAndChoose = [&](POINT point, WORD key) {
        MoveMouse(point);
        const std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP),
                                           KeyInput(key), KeyInput(key, KEYEVENTF_KEYUP)};
        SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT));
        Pump(300);
    };
    rightClickAndChoose(ButtonCentre(frame->fileBar, 1), 'S');
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, 0, ID_DEMO_OPEN, ID_DEMO_SAVE}));
    rightClickAndChoose(ButtonCentre(frame->fileBar, 3), 'D');
    EXPECT_EQ(Ids(frame->fileBar), (std::vector<UINT>{ID_DEMO_NEW, 0, ID_DEMO_OPEN}));
}

TEST_F(ToolBarCustomizeTest, HidingTheSelectedBarDropsTheSelection)
{
    const POINT open = ButtonCentre(frame->fileBar, 1);
    Drag(open, open);
    ASSERT_EQ(CVaroToolBar::GetSelectedToolbar(), &frame->fileBar);
    ASSERT_EQ(frame->fileBar.GetSelectedIndex(), 1);
    frame->fileBar.ShowWindow(SW_HIDE);
    EXPECT_EQ(CVaroToolBar::GetSelectedToolbar(), nullptr);
    EXPECT_EQ(frame->fileBar.GetSelectedIndex(), -1);
}

TEST_F(ToolBarCustomizeTest, StartGroupIsGreyedForTheFirstButton)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(16102));
    HMENU popup = GetSubMenu(menu, 0);
    frame->fileBar.EnableContextMenuItems(frame->fileBar.GetButton(0), popup);
    EXPECT_TRUE(GetMenuState(popup, 16917, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(popup, 16914, MF_BYCOMMAND) & MF_CHECKED);
}

} // namespace

namespace {

TEST_F(ToolBarCustomizeTest, ResettingABarAsksFirst)
{
    CVaroToolBar& file = frame->fileBar;
    ASSERT_TRUE(file.RemoveButton(1));
    // The user answers the question with Escape (Cancel), then Enter (OK).
    for (WORD answer : {VK_ESCAPE, VK_RETURN}) {
        const std::vector<INPUT> keys = {KeyInput(answer), KeyInput(answer, KEYEVENTF_KEYUP)};
        file.PostMessage(CVaroToolBar::ResetPromptMessage());
        SendInput(static_cast<UINT>(keys.size()), const_cast<INPUT*>(keys.data()), sizeof(INPUT));
        Pump(300);
        EXPECT_EQ(Ids(file), answer == VK_ESCAPE ? (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_SAVE})
                                                 : (std::vector<UINT>{ID_DEMO_NEW, ID_DEMO_OPEN, ID_DEMO_SAVE}));
    }
    // A bar that never came from a resource has nothing to go back to.
    CVaroToolBar loose;
    EXPECT_FALSE(loose.RestoreOriginalState());
}

} // namespace

namespace {

// Keys typed as one sequence: a letter with Alt held is the dialog's mnemonic.
std::vector<INPUT> Typed(std::initializer_list<std::pair<BOOL, WORD>> keys)
{
    std::vector<INPUT> inputs;
    for (const auto& [alt, key] : keys) {
        if (alt)
            inputs.push_back(KeyInput(VK_MENU));
        inputs.push_back(KeyInput(key));
        inputs.push_back(KeyInput(key, KEYEVENTF_KEYUP));
        if (alt)
            inputs.push_back(KeyInput(VK_MENU, KEYEVENTF_KEYUP));
    }
    return inputs;
}

// Should a menu or the dialog wait for keys that went elsewhere, the test
// fails instead of waiting for ever: every window it may open is closed.
void CALLBACK CloseWhatStillWaits(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (IsWindowVisible(window) && lstrcmpA(name, "#32770") == 0)
                PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
}

class ButtonAppearanceTest : public ToolBarCustomizeTest
{
protected:
    void SetUp() override
    {
        ToolBarCustomizeTest::SetUp();
        watchdog = SetTimer(nullptr, 0, 8000, CloseWhatStillWaits);
    }
    void TearDown() override
    {
        KillTimer(nullptr, watchdog);
        ToolBarCustomizeTest::TearDown();
    }

    // Right-clicks the button, chooses "&Button Appearance..." and answers
    // the dialog with the keys, all queued before the menu and the dialog
    // run their own loops.
    void ChangeAppearance(int index, std::vector<INPUT> answer)
    {
        // The keys go to the active window: the frame, as a user's click would have made it.
        frame->SetForegroundWindow();
        Pump();
        MoveMouse(ButtonCentre(frame->fileBar, index));
        std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP),
                                     KeyInput('B'), KeyInput('B', KEYEVENTF_KEYUP)};
        inputs.insert(inputs.end(), answer.begin(), answer.end());
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Pump(600);
    }

    UINT_PTR watchdog = 0;
};

TEST_F(ButtonAppearanceTest, TheDialogSetsWhatTheButtonShows)
{
    CVaroToolBar& file = frame->fileBar;
    CVaroToolbarButton* button = file.GetButton(0);
    const int image = button->GetImage();
    RECT before;
    file.GetItemRect(0, before);

    ChangeAppearance(0, Typed({{TRUE, 'T'}, {FALSE, VK_RETURN}}));
    EXPECT_TRUE(button->showText);
    EXPECT_FALSE(button->showImage);
    // A button without text took its command's.
    EXPECT_FALSE(button->text.empty());
    RECT after;
    file.GetItemRect(0, after);
    EXPECT_NE(after.right - after.left, before.right - before.left);

    // Image and text, with a new text typed over the old one.
    ChangeAppearance(0, Typed({{TRUE, 'A'}, {TRUE, 'B'}, {FALSE, 'G'}, {FALSE, 'O'}, {FALSE, VK_RETURN}}));
    EXPECT_TRUE(button->showText);
    EXPECT_TRUE(button->showImage);
    EXPECT_EQ(button->text, "go");
    EXPECT_EQ(button->GetImage(), image);
}

TEST_F(ButtonAppearanceTest, AnEmptyTextIsRefusedAndCancelKeepsTheButton)
{
    CVaroToolbarButton* button = frame->fileBar.GetButton(1);
    // Text only with the text deleted: the dialog says why and stays; Escape then leaves it.
    ChangeAppearance(1, Typed({{TRUE, 'T'}, {TRUE, 'B'}, {FALSE, VK_DELETE}, {FALSE, VK_RETURN}, {FALSE, VK_RETURN},
                               {FALSE, VK_ESCAPE}}));
    EXPECT_TRUE(button->showImage);
    EXPECT_FALSE(button->showText);
    EXPECT_FALSE(button->text.empty());
    EXPECT_EQ(FindWindowA(nullptr, "Button Appearance"), nullptr);
}

// The choices a button allows, as the dialog offers them.
TEST_F(ButtonAppearanceTest, TheDialogOffersOnlyWhatTheButtonAllows)
{
    struct Case
    {
        const char* name;
        UINT command;
        BOOL locked;
        BOOL menuMode;
        BOOL imageOnly, imageAndText, defaultImage;
    };
    const Case cases[] = {
        {"a command with a default image", ID_DEMO_NEW, FALSE, FALSE, TRUE, TRUE, TRUE},
        {"a menu item never shows its image alone", ID_DEMO_NEW, FALSE, TRUE, FALSE, TRUE, TRUE},
        {"a locked button keeps its image", ID_DEMO_NEW, TRUE, FALSE, TRUE, TRUE, FALSE},
        {"a command without image shows text", 0xE7F0, FALSE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVaroToolbarButton button(c.command, CVaroToolBar::LookupDefaultImage(c.command), "Item", FALSE, c.locked);
        CButtonAppearanceDlg dialog(&button, nullptr, &frame->fileBar, 0, c.menuMode);
        ASSERT_TRUE(dialog.Create(IDD_VARO_BUTTON_APPEARANCE, &frame->fileBar));
        const auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; };
        EXPECT_EQ(enabled(IDC_VARO_IMAGE_ONLY), c.imageOnly != FALSE);
        EXPECT_EQ(enabled(IDC_VARO_IMAGE_AND_TEXT), c.imageAndText != FALSE);
        EXPECT_EQ(enabled(IDC_VARO_DEFAULT_IMAGE), c.defaultImage != FALSE);
        // There is no strip of user-defined images to choose from.
        EXPECT_FALSE(enabled(IDC_VARO_USER_IMAGE));
        EXPECT_FALSE(enabled(IDC_VARO_IMAGE_LIST));
        dialog.DestroyWindow();
    }
}

} // namespace


namespace {

class CustomizeSheetTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        // A press in customise mode may start a drag of the button.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        DemoFrameTest::SetUp();
    }
    void TearDown() override
    {
        if (CVaroToolbarCustomize* sheet = CVaroToolbarCustomize::GetOpen())
            sheet->DestroyWindow();
        DemoFrameTest::TearDown();
        OleUninitialize();
    }
};

// The Toolbars page's entry of the bar, -1 when it is not listed; the page shows.
int ToolbarEntry(CVaroToolbarCustomize& sheet, const CVaroToolBar& bar)
{
    sheet.SetActivePage(sheet.GetPageIndex(&sheet.GetToolbarsPage()));
    CVaroExCheckList& list = sheet.GetToolbarsPage().GetToolbarList();
    for (int entry = 0; entry < list.GetCount(); ++entry)
        if (list.GetItemDataPtr(entry) == &bar)
            return entry;
    return -1;
}

TEST_F(CustomizeSheetTest, OpenSheetHearsOfToolbarsShownAndHidden)
{
    auto* sheet = new CVaroToolbarCustomize(frame, FALSE, 0);
    ASSERT_TRUE(sheet->Create());
    // Beside the frame, where it leaves the bars to the mouse.
    sheet->SetWindowPos(nullptr, 700, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const int entry = ToolbarEntry(*sheet, frame->fileBar);
    ASSERT_GE(entry, 0);
    CVaroExCheckList& list = sheet->GetToolbarsPage().GetToolbarList();
    EXPECT_EQ(list.GetCheck(entry), 1);

    // A button selected on the bar is let go when the bar is hidden. The
    // press may start a drag, which runs its own loop: the release is queued with it.
    MoveMouse(ButtonCentre(frame->fileBar, 0));
    INPUT press[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
    SendInput(2, press, sizeof(INPUT));
    Pump(300);
    ASSERT_EQ(CVaroToolBar::GetSelectedToolbar(), &frame->fileBar);
    frame->fileBar.ShowBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(list.GetCheck(entry), 0);
    EXPECT_EQ(CVaroToolBar::GetSelectedToolbar(), nullptr);
    EXPECT_EQ(frame->fileBar.GetSelectedIndex(), -1);
    frame->fileBar.ShowBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(list.GetCheck(entry), 1);
}

} // namespace

namespace {

// A press held past the drag delay that the test never ends itself: the
// release comes from a timer, as the hand would lift it.
void CALLBACK ReleaseHeldButton(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

// Should a drag loop wait for a release that never comes, the test fails
// instead of waiting for ever: the button is let go and Escape ends the drag.
void CALLBACK EndStuckDrag(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    ADD_FAILURE() << "a drag loop was still running";
    SendMouse(MOUSEEVENTF_LEFTUP);
    PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
}

// The menus while customising: a menu of the menu bar opens on a click,
// since its commands are dropped there, and closes on the next.
class MenuCustomizeTest : public ToolBarCustomizeTest
{
protected:
    void SetUp() override
    {
        ToolBarCustomizeTest::SetUp();
        watchdog = SetTimer(nullptr, 0, 6000, EndStuckDrag);
    }
    void TearDown() override
    {
        KillTimer(nullptr, watchdog);
        ToolBarCustomizeTest::TearDown();
    }
    CVaroMenuBar& Bar() { return frame->menuBar; }
    CVaroToolbarMenuButton* Item(int index) { return dynamic_cast<CVaroToolbarMenuButton*>(Bar().GetButton(index)); }
    // The press and the release queued together, before the bar sees either.
    void QuickClick(int index) { Drag(ButtonCentre(Bar(), index), ButtonCentre(Bar(), index)); }
    void SlowClick(int index)
    {
        MoveMouse(ButtonCentre(Bar(), index));
        const UINT hold = static_cast<UINT>(COleDropSource::nDragDelay) + 300;
        SetTimer(nullptr, 0, hold, ReleaseHeldButton);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        Pump(hold + 400);
    }
    // The items whose menus are open.
    std::vector<int> Open()
    {
        std::vector<int> open;
        for (int i = 0; i < Bar().GetCount(); ++i)
            if (Item(i) && Item(i)->popupMenu && Item(i)->popupMenu->IsWindowVisible())
                open.push_back(i);
        return open;
    }

    UINT_PTR watchdog = 0;
};

TEST_F(MenuCustomizeTest, AClickOpensTheMenuAnotherSwitchesAndTheSameClosesIt)
{
    QuickClick(1);
    EXPECT_EQ(Open(), std::vector<int>{1});
    EXPECT_EQ(CVaroToolBar::GetSelectedToolbar(), &Bar());
    EXPECT_EQ(Bar().GetSelectedIndex(), 1);

    QuickClick(0);
    EXPECT_EQ(Open(), std::vector<int>{0});
    EXPECT_EQ(Bar().GetSelectedIndex(), 0);

    QuickClick(0);
    EXPECT_EQ(Open(), std::vector<int>{});
    EXPECT_EQ(Bar().GetSelectedIndex(), 0);
}

TEST_F(MenuCustomizeTest, APressHeldPastTheDragDelayOpensAndClosesAsAClick)
{
    SlowClick(2);
    EXPECT_EQ(Open(), std::vector<int>{2});
    SlowClick(2);
    EXPECT_EQ(Open(), std::vector<int>{});
    // The menu item was dropped onto itself: still there, once.
    EXPECT_EQ(Bar().GetCount(), 4 + (Bar().GetChevron() ? 1 : 0));
    EXPECT_EQ(Bar().GetButton(2)->text, "&View");
}

TEST_F(MenuCustomizeTest, ClickingOffTheItemsClosesTheOpenMenu)
{
    QuickClick(1);
    ASSERT_EQ(Open(), std::vector<int>{1});
    RECT client, last;
    Bar().GetClientRect(&client);
    Bar().GetItemRect(3, last);
    POINT empty = {(last.right + client.right) / 2, (last.top + last.bottom) / 2};
    Bar().ClientToScreen(&empty);
    Drag(empty, empty);
    EXPECT_EQ(Open(), std::vector<int>{});
    EXPECT_EQ(CVaroToolBar::GetSelectedToolbar(), &Bar());
    EXPECT_EQ(Bar().GetSelectedIndex(), -1);
}

} // namespace

namespace {

// The rows of an open menu while customising: buttons dropped between them,
// the marker that shows where, the menu's own item kept out of it, and the
// choice of showing a command's image in menus.
class MenuDropTest : public MenuCustomizeTest
{
protected:
    CVaroPopupMenuBar* OpenEditMenu()
    {
        QuickClick(1);
        return Item(1) && Item(1)->popupMenu ? Item(1)->popupMenu->GetMenuBar() : nullptr;
    }
    // A point on the rows, in their client coordinates.
    static POINT At(CVaroPopupMenuBar& rows, int index, int fromTop)
    {
        RECT rect;
        rows.GetItemRect(index, rect);
        return {(rect.left + rect.right) / 2, rect.top + fromTop};
    }
    static POINT OnScreen(CWnd& window, POINT point)
    {
        window.ClientToScreen(&point);
        return point;
    }
};

TEST_F(MenuDropTest, ADropGoesToTheNearestBoundaryBetweenRows)
{
    CVaroPopupMenuBar* rows = OpenEditMenu();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(Ids(*rows), (std::vector<UINT>{ID_DEMO_UNDO, 0, ID_DEMO_CUT, ID_DEMO_COPY, ID_DEMO_PASTE}));
    RECT client, cut, paste;
    rows->GetClientRect(&client);
    rows->GetItemRect(2, cut);
    rows->GetItemRect(4, paste);
    struct Case
    {
        const char* name;
        POINT point;
        int index;
        int boundary;
    };
    const Case cases[] = {
        {"the upper half of a row goes before it", {cut.left + 4, cut.top + 2}, 2, cut.top},
        {"the lower half goes after it", {cut.left + 4, cut.bottom - 2}, 3, cut.bottom},
        {"below the last row goes to the end", {cut.left + 4, paste.bottom + 30}, 5, paste.bottom},
        {"above the first row goes to the start", {cut.left + 4, -20}, 0, client.top + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT marker;
        EXPECT_EQ(rows->FindDropIndex(c.point, marker), c.index);
        EXPECT_EQ(marker.left, client.left);
        EXPECT_EQ(marker.right, client.right);
        EXPECT_EQ(marker.top, c.boundary - 3);
        EXPECT_EQ(marker.bottom, c.boundary + 3);
    }
    // A palette takes no drops.
    rows->paletteMode = TRUE;
    RECT marker;
    EXPECT_EQ(rows->FindDropIndex({cut.left + 4, cut.top + 2}, marker), -1);
    rows->paletteMode = FALSE;
}

TEST_F(MenuDropTest, TheMarkerLiesAcrossTheMenuAsAFlatIBeam)
{
    CVaroPopupMenuBar* rows = OpenEditMenu();
    ASSERT_NE(rows, nullptr);
    COleDataSource source;
    ASSERT_TRUE(CVaroToolbarButton(ID_DEMO_SAVE, 2, "&Save").PrepareDrag(source));
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    const POINT point = At(*rows, 2, 2);
    EXPECT_EQ(rows->OnDragOver(&data, 0, point), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    RECT marker;
    rows->FindDropIndex(point, marker);
    std::unique_ptr<testing_support::DibSurface> surface;
    PaintBar(*rows, surface);
    rows->OnDragLeave();
    const COLORREF ink = uiGlobals.colorButtonText;
    const int middle = (marker.top + marker.bottom) / 2;
    for (int x : {marker.left + 3, (marker.left + marker.right) / 2, marker.right - 4}) {
        EXPECT_EQ(surface->Pixel(x, middle - 1), ink) << x;
        EXPECT_EQ(surface->Pixel(x, middle), ink) << x;
    }
    for (int y = marker.top + 2; y < marker.bottom - 2; ++y) {
        EXPECT_EQ(surface->Pixel(marker.left, y), ink) << y;
        EXPECT_EQ(surface->Pixel(marker.right - 1, y), ink) << y;
    }
    // No upright beam through the middle, as a toolbar's marker has.
    EXPECT_NE(surface->Pixel((marker.left + marker.right) / 2, marker.top), ink);
}

TEST_F(MenuDropTest, AButtonDraggedIntoAnOpenMenuBecomesARowThatStays)
{
    CVaroPopupMenuBar* rows = OpenEditMenu();
    ASSERT_NE(rows, nullptr);
    RECT menu;
    rows->GetPopupMenu()->GetWindowRect(&menu);
    // The last button of the edit bar, clear of the open menu.
    CVaroToolBar& edit = frame->editBar;
    const int last = edit.GetCount() - 2;
    const POINT from = ButtonCentre(edit, last);
    ASSERT_FALSE(PtInRect(&menu, from));
    const UINT moved = edit.GetItemID(last);
    Drag(from, OnScreen(*rows, At(*rows, 2, 2)));
    ASSERT_NE(Item(1)->popupMenu, nullptr);
    EXPECT_EQ(Ids(*rows), (std::vector<UINT>{ID_DEMO_UNDO, 0, moved, ID_DEMO_CUT, ID_DEMO_COPY, ID_DEMO_PASTE}));
    EXPECT_FALSE(rows->GetButton(2)->text.empty());
    EXPECT_EQ(edit.CommandToIndex(moved), -1);

    CloseMenus();
    ASSERT_TRUE(Item(1)->OpenPopupMenu(&Bar()));
    Pump();
    ASSERT_NE(Item(1)->popupMenu, nullptr);
    EXPECT_EQ(Ids(*Item(1)->popupMenu->GetMenuBar()),
              (std::vector<UINT>{ID_DEMO_UNDO, 0, moved, ID_DEMO_CUT, ID_DEMO_COPY, ID_DEMO_PASTE}));
}

// What the open menu answered to a drag of its own item, asked while that drag runs.
struct OwnItemProbe
{
    static void CALLBACK Ask(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        COleDataSource source;
        COleDataObject data;
        if (item->PrepareDrag(source)) {
            data.Attach(source.GetDataObject(), FALSE);
            moved = rows->OnDragOver(&data, 0, at);
            copied = rows->OnDragOver(&data, MK_CONTROL, at);
        }
        // Escape ends the drag, and the item stays where it was.
        PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
        SendMouse(MOUSEEVENTF_LEFTUP);
    }
    static inline CVaroToolbarButton* item = nullptr;
    static inline CVaroPopupMenuBar* rows = nullptr;
    static inline POINT at = {};
    static inline DROPEFFECT moved = DROPEFFECT_SCROLL;
    static inline DROPEFFECT copied = DROPEFFECT_SCROLL;
};

TEST_F(MenuDropTest, AMenuRefusesItsOwnItemUnlessItIsCopied)
{
    CVaroPopupMenuBar* rows = OpenEditMenu();
    ASSERT_NE(rows, nullptr);
    OwnItemProbe::item = Item(1);
    OwnItemProbe::rows = rows;
    OwnItemProbe::at = At(*rows, 2, 2);
    const POINT from = ButtonCentre(Bar(), 1);
    MoveMouse(from);
    const UINT hold = static_cast<UINT>(COleDropSource::nDragDelay) + 300;
    SetTimer(nullptr, 0, hold, &OwnItemProbe::Ask);
    const std::vector<INPUT> press = {MouseInput(MOUSEEVENTF_LEFTDOWN),
                                      MouseInput(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE,
                                                 OnScreen(*rows, OwnItemProbe::at))};
    SendInput(static_cast<UINT>(press.size()), const_cast<INPUT*>(press.data()), sizeof(INPUT));
    Pump(hold + 500);
    EXPECT_EQ(OwnItemProbe::moved, static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(OwnItemProbe::copied, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(Bar().GetButton(1)->text, "&Edit");
}

TEST_F(MenuDropTest, TheContextMenuOfARowSwitchesTheCommandsImageInMenus)
{
    CVaroPopupMenuBar* rows = OpenEditMenu();
    ASSERT_NE(rows, nullptr);
    auto menuState = [&](UINT command) {
        CMenu menu;
        EXPECT_TRUE(menu.LoadMenu(16102));
        HMENU popup = GetSubMenu(menu, 0);
        rows->EnableContextMenuItems(rows->GetButton(2), popup);
        return GetMenuState(popup, command, MF_BYCOMMAND);
    };
    auto choose = [&](WORD key) {
        MoveMouse(OnScreen(*rows, At(*rows, 2, 4)));
        const std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP),
                                           KeyInput(key), KeyInput(key, KEYEVENTF_KEYUP)};
        SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT));
        Pump(300);
    };
    EXPECT_TRUE(menuState(VARO_ID_IMAGE_ONLY) & MF_GRAYED);
    EXPECT_FALSE(menuState(VARO_ID_TEXT_ONLY) & MF_GRAYED);
    EXPECT_FALSE(menuState(VARO_ID_IMAGE_AND_TEXT) & MF_GRAYED);

    // The row's image cell, as the menu paints it.
    auto imageCell = [&] {
        std::unique_ptr<testing_support::DibSurface> surface;
        PaintBar(*rows, surface);
        RECT row;
        rows->GetItemRect(2, row);
        std::vector<COLORREF> pixels;
        for (int y = row.top + 2; y < row.bottom - 2; ++y)
            for (int x = row.left + 2; x < row.left + 2 + CVaroToolBar::GetMenuImageSize().cx; ++x)
                pixels.push_back(surface->Pixel(x, y));
        return pixels;
    };

    choose('T');
    EXPECT_TRUE(GetCommandManager()->IsMenuItemWithoutImage(ID_DEMO_CUT));
    EXPECT_TRUE(menuState(VARO_ID_TEXT_ONLY) & MF_CHECKED);
    EXPECT_FALSE(menuState(VARO_ID_IMAGE_AND_TEXT) & MF_CHECKED);
    const std::vector<COLORREF> textOnly = imageCell();

    choose('A');
    EXPECT_FALSE(GetCommandManager()->IsMenuItemWithoutImage(ID_DEMO_CUT));
    EXPECT_NE(imageCell(), textOnly);
    GetCommandManager()->EnableMenuItemImage(ID_DEMO_CUT, TRUE);
}

} // namespace
