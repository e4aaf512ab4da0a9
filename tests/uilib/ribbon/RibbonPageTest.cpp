// The demo program's ribbon page driven as a user would: clicks that send
// commands to the frame, panels that shrink and collapse as the window
// narrows, a collapsed panel opened as a popup, key tips typed after Alt,
// Ctrl+F1, and the windows list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RibbonPage.h"
#include "RibbonTestSupport.h"
#include "WindowInput.h"
#include "classlib/res/FrameworkResource.h"
#include "ribbon/RibbonElements.h"

using namespace testing_support;

namespace {

class RibbonPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new CRibbonPage; // deletes itself with its window
        ASSERT_TRUE(page->CreatePage({20, 20, 1020, 620}));
        page->SetForegroundWindow();
        Pump(150);
    }

    void TearDown() override
    {
        MoveMouse({5, 5});
        if (CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup(); popup && popup->GetSafeHwnd())
            popup->SendMessage(WM_CLOSE);
        if (page && ::IsWindow(window))
            page->DestroyWindow();
        Pump();
    }

    CVaroRibbonBar& ribbon() { return page->ribbon; }

    // Clicks the centre of the element in the window that hosts it.
    void ClickElement(const CVaroBaseRibbonElement& element)
    {
        CWnd* host = element.parentMenuBar ? static_cast<CWnd*>(element.parentMenuBar) : &ribbon();
        RECT rect = element.rect;
        host->ClientToScreen(&rect);
        const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        MoveMouse(centre);
        Pump(30);
        MouseDown(centre);
        Pump(30);
        MouseUp();
        Pump(120);
    }

    void SetWidth(int width)
    {
        page->SetWindowPos(nullptr, 0, 0, width, 600, SWP_NOMOVE | SWP_NOZORDER);
        Pump(120);
    }

    CVaroRibbonPanelMenu* OpenPopup() const
    {
        return dynamic_cast<CVaroRibbonPanelMenu*>(CVaroPopupMenu::GetActivePopup());
    }

    CRibbonPage* page = nullptr;
    HWND window = nullptr;
};

TEST_F(RibbonPageTest, ClickingAButtonSendsItsCommandToTheFrame)
{
    window = page->m_hWnd;
    CVaroBaseRibbonElement* cut = ribbon().FindByID(CRibbonPage::CutCommand);
    ASSERT_NE(cut, nullptr);
    ASSERT_FALSE(IsRectEmpty(&cut->rect));
    ClickElement(*cut);
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::CutCommand}));
    // The quick access toolbar's copy sends the same command as its source.
    CVaroBaseRibbonElement* save = ribbon().quickAccessToolbar.FindByID(CRibbonPage::SaveCommand);
    ASSERT_NE(save, nullptr);
    ClickElement(*save);
    EXPECT_EQ(page->commands.back(), CRibbonPage::SaveCommand);
}

TEST_F(RibbonPageTest, PanelsShrinkStepByStepAndCollapseAsTheWindowNarrows)
{
    window = page->m_hWnd;
    CVaroRibbonCategory* home = ribbon().GetCategory(0);
    std::vector<int> previous(home->GetPanelCount(), 0);
    int collapsedAtWidest = -1, collapsedAtNarrowest = 0;
    for (int width : {1000, 800, 640, 500, 380, 260}) {
        SetWidth(width);
        int collapsed = 0;
        for (int i = 0; i < home->GetPanelCount(); ++i) {
            CVaroRibbonPanel* panel = home->GetPanel(i);
            EXPECT_GE(panel->chosenWidthIndex, previous[i]) << "panel " << i << " at " << width;
            previous[i] = panel->chosenWidthIndex;
            collapsed += panel->IsCollapsed() ? 1 : 0;
            if (i > 0)
                EXPECT_EQ(panel->GetRect().left, home->GetPanel(i - 1)->GetRect().right + 2);
        }
        const BOOL allAtLast = std::all_of(home->panels.begin(), home->panels.end(), [](const auto& panel) {
            return panel->chosenWidthIndex == static_cast<int>(panel->widths.size()) - 1;
        });
        if (!allAtLast)
            EXPECT_LE(home->panels.back()->GetRect().right, home->GetRect().right - 4) << "at " << width;
        if (collapsedAtWidest < 0)
            collapsedAtWidest = collapsed;
        collapsedAtNarrowest = collapsed;
    }
    EXPECT_EQ(collapsedAtWidest, 0);
    EXPECT_GT(collapsedAtNarrowest, 0);
}

TEST_F(RibbonPageTest, ACollapsedPanelOpensAsAPopupOfCopies)
{
    window = page->m_hWnd;
    SetWidth(300);
    CVaroRibbonCategory* home = ribbon().GetCategory(0);
    auto collapsed = std::find_if(home->panels.begin(), home->panels.end(),
                                  [](const auto& panel) { return panel->IsCollapsed(); });
    ASSERT_NE(collapsed, home->panels.end());
    CVaroRibbonPanel* panel = collapsed->get();
    ClickElement(panel->defaultButton);
    CVaroRibbonPanelMenu* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(panel->defaultButton.IsDroppedDown());
    CVaroRibbonPanel* copy = popup->GetRibbonMenuBar()->panel;
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetCount(), panel->GetCount());
    EXPECT_FALSE(copy->IsCollapsed());
    for (int i = 0; i < copy->GetCount(); ++i)
        EXPECT_EQ(copy->GetElement(i)->GetSourceElement(), panel->GetElement(i));
    // A button of the popup sends its source's command and closes the popup.
    CVaroBaseRibbonElement* last = copy->GetElement(copy->GetCount() - 1);
    const UINT command = last->GetID();
    ClickElement(*last);
    EXPECT_EQ(page->commands, (std::vector<UINT>{command}));
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_FALSE(panel->defaultButton.IsDroppedDown());
}

TEST_F(RibbonPageTest, KeyTipsAfterAltRunTheTypedElement)
{
    window = page->m_hWnd;
    PressChord({VK_MENU});
    Pump(100);
    ASSERT_EQ(ribbon().keyTipLevel, 0);
    const size_t topLevel = ribbon().keyTips.size();
    EXPECT_GE(topLevel, 1u + 3u + 3u) << "application button, three tabs, the quick access toolbar";
    // The Home tab's tips, then the two-letter tip of Format Painter.
    Type("h");
    Pump(60);
    EXPECT_EQ(ribbon().keyTipLevel, 1);
    Type("f");
    Pump(60);
    EXPECT_EQ(ribbon().typedPrefix, 'F');
    const size_t shown = std::count_if(ribbon().keyTips.begin(), ribbon().keyTips.end(),
                                       [](CVaroRibbonKeyTip* tip) { return tip->IsWindowVisible(); });
    EXPECT_EQ(shown, 3u) << "only the two-letter tips that start with F: FP, FI and FO";
    Type("p");
    Pump(100);
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::FormatPainterCommand}));
    EXPECT_EQ(ribbon().keyTipLevel, -1);
    EXPECT_TRUE(ribbon().keyTips.empty());
    // The quick access toolbar's tips are numbered.
    PressChord({VK_MENU});
    Pump(100);
    Type("1");
    Pump(100);
    EXPECT_EQ(page->commands.back(), CRibbonPage::SaveCommand);
}

TEST_F(RibbonPageTest, CtrlF1MinimisesTheRibbonAndRestoresIt)
{
    window = page->m_hWnd;
    RECT before;
    ribbon().GetWindowRect(&before);
    PressChord({VK_CONTROL, VK_F1});
    Pump(100);
    EXPECT_TRUE(ribbon().IsMinimized());
    RECT minimised;
    ribbon().GetWindowRect(&minimised);
    EXPECT_LT(minimised.bottom - minimised.top, before.bottom - before.top);
    PressChord({VK_CONTROL, VK_F1});
    Pump(100);
    EXPECT_FALSE(ribbon().IsMinimized());
}

TEST_F(RibbonPageTest, TheWindowsListActivatesTheChosenRecording)
{
    window = page->m_hWnd;
    ClickElement(ribbon().GetCategory(2)->tab);
    ASSERT_EQ(ribbon().GetActiveCategory(), ribbon().GetCategory(2));
    CVaroRibbonPanel* windows = ribbon().GetCategory(2)->GetPanel(0);
    auto* list = static_cast<CVaroRibbonButton*>(windows->GetElement(windows->GetCount() - 1));
    ASSERT_TRUE(list->windowsList);
    ClickElement(*list);
    CVaroRibbonPanelMenu* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    CVaroRibbonPanel* entries = popup->GetRibbonMenuBar()->panel;
    ASSERT_EQ(entries->GetCount(), 3) << "a separator and the two recordings";
    EXPECT_EQ(entries->GetElement(1)->GetText().substr(0, 3), "&1 ");
    CVaroBaseRibbonElement* second = entries->GetElement(2);
    const HWND chosen = reinterpret_cast<HWND>(second->data);
    ClickElement(*second);
    EXPECT_EQ(page->MDIGetActive()->GetSafeHwnd(), chosen);
    EXPECT_EQ(OpenPopup(), nullptr);
}

TEST_F(RibbonPageTest, TheApplicationMenuListsRecentFilesAndOpensOneByItsNumber)
{
    window = page->m_hWnd;
    ClickElement(*ribbon().applicationButton);
    CVaroRibbonPanelMenu* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    auto* menu = dynamic_cast<CVaroRibbonMainPanel*>(popup->GetRibbonMenuBar()->panel);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetCommandCount(), 4);
    CVaroRibbonRecentFilesList* recent = menu->GetRecentFilesList();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->GetCount(), 1 + 4) << "the caption and four files";
    EXPECT_EQ(recent->GetChild(1)->GetText(), "&1 C:\\Archive\\Radio play.wav");
    EXPECT_EQ(recent->GetChild(3)->keys, "3");
    EXPECT_EQ(recent->GetChild(1)->rect.left, menu->menuElementsRect.right + 1) << "right of the commands";
    PressChord({'3'});
    Pump(150);
    EXPECT_EQ(page->commands, (std::vector<UINT>{ID_FILE_MRU_FIRST + 2}));
    EXPECT_EQ(OpenPopup(), nullptr);
}

} // namespace
