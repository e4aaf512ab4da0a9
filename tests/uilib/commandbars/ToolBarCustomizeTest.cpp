// Customise mode as a user meets it: buttons dragged with the mouse between
// toolbars, off them, copied with Ctrl, kept with Escape, grouped by a short
// drag, changed from their context menu; drops of anything but a button of
// ours refused.
#include <gtest/gtest.h>

#include <ole2.h>

#include "BarsTestSupport.h"
#include "classlib/gdi/Menu.h"
#include "classlib/ole/OleDataSource.h"
#include "commandbars/ToolbarDropSource.h"
#include "commandbars/ToolbarDropTarget.h"

using namespace bars_testing;

namespace {

class ToolBarCustomizeTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        // The bars register their drop targets when they are made.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        DemoFrameTest::SetUp();
        // The customisation sheet's stand-in.
        sheet = CreateWindowExA(0, "STATIC", "Customize", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(CVaroToolBar::SetCustomizeMode(sheet));
        Pump();
    }
    void TearDown() override
    {
        CVaroToolBar::SetCustomizeMode(nullptr);
        DestroyWindow(sheet);
        DemoFrameTest::TearDown();
        OleUninitialize();
    }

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

    HWND sheet = nullptr;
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
