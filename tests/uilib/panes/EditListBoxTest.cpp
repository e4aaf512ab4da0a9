// The editable list driven with real keys and clicks: new items, renaming,
// deleting and moving, the hooks a subclass sees, and the caption buttons
// while an item is edited.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanesTestSupport.h"
#include "classlib/controls/ListCtrl.h"
#include "commandbars/Button.h"
#include "panes/EditListBox.h"

using namespace panes_testing;

namespace {

// Records the hooks in the order they run.
class CRecordingList : public CVaroEditListBox
{
public:
    std::vector<std::string> hooks;
    std::string browsedText = "C:\\Chosen";

    void OnAfterAddItem(int index) override { hooks.push_back("add " + std::to_string(index)); }
    void OnAfterRenameItem(int index) override { hooks.push_back("rename " + std::to_string(index)); }
    void OnAfterMoveItemUp(int index) override { hooks.push_back("up " + std::to_string(index)); }
    void OnAfterMoveItemDown(int index) override { hooks.push_back("down " + std::to_string(index)); }
    BOOL OnBeforeRemoveItem(int index) override
    {
        hooks.push_back("remove " + std::to_string(index));
        return TRUE;
    }
    void OnBrowse() override
    {
        hooks.push_back("browse");
        GetEditor().SetWindowText(browsedText.c_str());
    }
};

class EditListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list.Create("Folders", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 310, 210),
                                host.Window(), 100));
    }

    void Fill(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            list.AddItem(text);
        list.SelectItem(0);
        list.SetFocus();
        Pump();
    }

    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        for (int index = 0; index < list.GetCount(); ++index)
            items.push_back(list.GetItemText(index));
        return items;
    }

    HWND EditorWindow() { return reinterpret_cast<HWND>(::SendMessageA(list.GetListHwnd(), LVM_GETEDITCONTROL, 0, 0)); }

    BOOL AnyButtonEnabled()
    {
        for (int index = 0; index < list.GetButtonCount(); ++index)
            if (list.GetButton(index)->IsWindowEnabled())
                return TRUE;
        return FALSE;
    }

    POINT ItemLabelPoint(int index)
    {
        RECT label = {LVIR_LABEL};
        ::SendMessageA(list.GetListHwnd(), LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&label));
        POINT point = {label.left + 10, (label.top + label.bottom) / 2};
        ::ClientToScreen(list.GetListHwnd(), &point);
        return point;
    }

    ControlHost host;
    CRecordingList list;
};

TEST_F(EditListBoxTest, StandardButtonsStandRightToLeftInTheBandWithTheirCommands)
{
    CVaroEditListBox unmade;
    EXPECT_FALSE(unmade.SetStandardButtons());
    ASSERT_TRUE(list.SetStandardButtons());
    ASSERT_EQ(list.GetButtonCount(), 4);
    const int commands[] = {-11, -12, -13, -14};
    RECT band = list.GetCaptionRect();
    int previousLeft = INT_MAX;
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(list.GetButtonCommand(index), commands[index]);
        RECT button;
        list.GetButton(index)->GetWindowRect(&button);
        list.ScreenToClient(&button);
        EXPECT_LT(button.left, previousLeft);
        EXPECT_EQ(button.top, band.top + 1);
        EXPECT_EQ(button.bottom, band.bottom - 1);
        previousLeft = button.left;
    }
    // The list fills the client area below the band.
    RECT listRect, client;
    ::GetWindowRect(list.GetListHwnd(), &listRect);
    list.ScreenToClient(&listRect);
    list.GetClientRect(&client);
    EXPECT_EQ(listRect.top, band.bottom);
    EXPECT_EQ(listRect.bottom, client.bottom);
    EXPECT_EQ(list.GetCaptionText(), "Folders");
    list.SetWindowText("Tools");
    EXPECT_EQ(list.GetCaptionText(), "Tools");
}

// The right end of the caption's ink in the band, as on the screen.
int CaptionInkEnd(CVaroEditListBox& list, const char* caption)
{
    list.SetWindowText(caption);
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT band, listRect;
    list.GetClientRect(&band);
    ::GetWindowRect(list.GetListHwnd(), &listRect);
    list.ScreenToClient(&listRect);
    band.bottom = listRect.top;
    HDC dc = ::GetDC(list.m_hWnd);
    int end = -1;
    for (int y = band.top + 2; y < band.bottom - 2; ++y)
        for (int x = band.left + 2; x < band.right - 2; ++x)
            if (GetRValue(::GetPixel(dc, x, y)) < 96)
                end = std::max(end, x);
    ::ReleaseDC(list.m_hWnd, dc);
    return end;
}

TEST_F(EditListBoxTest, TheCaptionsAmpersandMarksItsAccessKeyAsOnALabel)
{
    const int plain = CaptionInkEnd(list, "Menu contents:");
    ASSERT_GT(plain, 0) << "no caption drawn";
    EXPECT_EQ(CaptionInkEnd(list, "&Menu contents:"), plain);
}

TEST_F(EditListBoxTest, TheCaptionButtonsPicturesShowTheButtonFaceAroundThem)
{
    ASSERT_TRUE(list.SetStandardButtons());
    for (int index = 0; index < list.GetButtonCount(); ++index) {
        CWnd* button = list.GetButton(index);
        button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT rect;
        button->GetClientRect(&rect);
        HDC dc = ::GetDC(button->m_hWnd);
        int magenta = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                magenta += ::GetPixel(dc, x, y) == RGB(255, 0, 255);
        ::ReleaseDC(button->m_hWnd, dc);
        EXPECT_EQ(magenta, 0) << "button " << index;
    }
}

TEST_F(EditListBoxTest, InsertMakesAnItemToNameAndEscapeTakesItAwayAgain)
{
    list.SetStandardButtons();
    Fill({});
    PressChord({VK_INSERT});
    ASSERT_EQ(list.GetCount(), 1);
    ASSERT_NE(EditorWindow(), nullptr);
    EXPECT_EQ(EditorWindow(), list.GetEditor().m_hWnd);
    EXPECT_TRUE(list.GetEditor().IsInPlace());
    EXPECT_FALSE(AnyButtonEnabled());
    Type("Music");
    PressChord({VK_RETURN});
    EXPECT_EQ(Items(), std::vector<std::string>{"Music"});
    EXPECT_EQ(list.hooks, std::vector<std::string>{"add 0"});
    EXPECT_TRUE(AnyButtonEnabled());
    EXPECT_EQ(EditorWindow(), nullptr);

    list.hooks.clear();
    PressChord({VK_INSERT});
    ASSERT_EQ(list.GetCount(), 2);
    PressChord({VK_ESCAPE});
    EXPECT_EQ(Items(), std::vector<std::string>{"Music"});
    EXPECT_TRUE(list.hooks.empty());
    EXPECT_TRUE(AnyButtonEnabled());
}

TEST_F(EditListBoxTest, RenamingToNothingKeepsTheTextAndCallsNoHook)
{
    list.SetStandardButtons();
    Fill({"Old", "Other"});
    PressChord({VK_F2});
    ASSERT_NE(EditorWindow(), nullptr);
    PressChord({VK_DELETE}); // the whole text is selected
    PressChord({VK_RETURN});
    EXPECT_EQ(Items(), (std::vector<std::string>{"Old", "Other"}));
    EXPECT_TRUE(list.hooks.empty());

    PressChord({VK_SPACE});
    ASSERT_NE(EditorWindow(), nullptr);
    Type("New");
    PressChord({VK_RETURN});
    EXPECT_EQ(Items(), (std::vector<std::string>{"New", "Other"}));
    EXPECT_EQ(list.hooks, std::vector<std::string>{"rename 0"});
}

TEST_F(EditListBoxTest, AltUpAndAltDownMoveTheSelectedItemWithinTheList)
{
    list.SetStandardButtons();
    Fill({"a", "b", "c"});
    PressChord({VK_MENU, VK_UP}); // the first item stays
    PressChord({VK_MENU, VK_DOWN});
    PressChord({VK_MENU, VK_DOWN});
    EXPECT_EQ(Items(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(list.GetSelItem(), 2);
    PressChord({VK_MENU, VK_DOWN}); // the last item stays
    PressChord({VK_MENU, VK_UP});
    EXPECT_EQ(Items(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list.GetSelItem(), 1);
    EXPECT_EQ(list.hooks, (std::vector<std::string>{"down 1", "down 2", "up 1"}));
}

TEST_F(EditListBoxTest, WithoutTheMoveButtonsAltUpMovesNothing)
{
    list.SetStandardButtons(CVaroEditListBase::ButtonNew | CVaroEditListBase::ButtonDelete);
    Fill({"a", "b"});
    list.SelectItem(1);
    PressChord({VK_MENU, VK_UP});
    EXPECT_EQ(Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(list.hooks.empty());
}

TEST_F(EditListBoxTest, DeletingTheLastSelectedItemSelectsTheNewLastOne)
{
    list.SetStandardButtons();
    Fill({"a", "b", "c"});
    list.SelectItem(2);
    PressChord({VK_DELETE});
    EXPECT_EQ(Items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.GetSelItem(), 1);
    list.SelectItem(0);
    PressChord({VK_DELETE});
    EXPECT_EQ(Items(), std::vector<std::string>{"b"});
    EXPECT_EQ(list.GetSelItem(), 0);
    EXPECT_EQ(list.hooks, (std::vector<std::string>{"remove 2", "remove 0"}));
}

TEST_F(EditListBoxTest, TheCaptionButtonsActWhenClicked)
{
    list.SetStandardButtons();
    Fill({"a", "b"});
    Click(CentreOf(list.GetButton(3)->m_hWnd)); // Move Item Down
    EXPECT_EQ(Items(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(::GetFocus(), list.GetListHwnd());
    Click(CentreOf(list.GetButton(0)->m_hWnd)); // New
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_NE(EditorWindow(), nullptr);
    PressChord({VK_ESCAPE});
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(EditListBoxTest, ADoubleClickOnAnEmptyListMakesAnItemAndASecondClickOnTheSelectedOneEditsIt)
{
    list.SetStandardButtons();
    Fill({});
    DoubleClick(CentreOf(list.GetListHwnd()));
    ASSERT_EQ(list.GetCount(), 1);
    ASSERT_NE(EditorWindow(), nullptr);
    Type("x");
    PressChord({VK_RETURN});
    EXPECT_EQ(Items(), std::vector<std::string>{"x"});

    list.AddItem("y");
    list.SelectItem(1);
    list.SetFocus();
    Pump(GetDoubleClickTime() + 50);
    Click(ItemLabelPoint(1));
    EXPECT_NE(EditorWindow(), nullptr);
    PressChord({VK_ESCAPE});
    // A click on an item that is not selected selects it without editing.
    Pump(GetDoubleClickTime() + 50);
    Click(ItemLabelPoint(0));
    EXPECT_EQ(EditorWindow(), nullptr);
    EXPECT_EQ(list.GetSelItem(), 0);
}

TEST_F(EditListBoxTest, TheEditorsBrowseButtonAsksTheListBoxAndEndsTheEditing)
{
    list.SetStandardButtons();
    list.SetEditorBrowseButton();
    Fill({"C:\\Old"});
    PressChord({VK_F2});
    CVaroEditListEdit& editor = list.GetEditor();
    ASSERT_EQ(EditorWindow(), editor.m_hWnd);
    EXPECT_EQ(editor.GetBrowseMode(), CVaroEdit::BrowseCustom);
    EXPECT_EQ(editor.GetBrowseButtonLabel(), "...");
    RECT editorRect, listClient;
    editor.GetWindowRect(&editorRect);
    list.GetClientRect(&listClient);
    EXPECT_EQ(editorRect.right - editorRect.left,
              listClient.right - 2 * GetSystemMetrics(SM_CXBORDER) - GetSystemMetrics(SM_CXVSCROLL));
    RECT button = editor.GetBrowseButtonRect();
    POINT onButton = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    editor.ClientToScreen(&onButton);
    MoveMouse(onButton);
    Click(onButton);
    EXPECT_EQ(list.hooks, (std::vector<std::string>{"browse", "rename 0"}));
    EXPECT_EQ(Items(), std::vector<std::string>{"C:\\Chosen"});
    EXPECT_EQ(EditorWindow(), nullptr);
}

TEST_F(EditListBoxTest, ItemOperationsAnswerNothingWithoutAWindow)
{
    CVaroEditListBox unmade;
    EXPECT_EQ(unmade.AddItem("a"), -1);
    EXPECT_EQ(unmade.GetCount(), -1);
    EXPECT_EQ(unmade.GetSelItem(), -1);
    EXPECT_FALSE(unmade.SelectItem(0));
    EXPECT_FALSE(unmade.EditItem(0));
    EXPECT_EQ(unmade.GetItemText(0), "");
}

} // namespace
