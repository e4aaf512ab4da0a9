// The chevron of a toolbar that is too short for its buttons: its menu offers
// the buttons that did not fit and runs them as the toolbar would.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "commandbars/PopupMenu.h"
#include "customize/CustomizeMenuButton.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

using namespace bars_testing;

namespace {

class ChevronMenuTest : public DemoFrameTest
{
protected:
    void SetFrameWidth(int width)
    {
        RECT window;
        frame->GetWindowRect(&window);
        frame->SetWindowPos(nullptr, 0, 0, width, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
        Pump(80);
    }
    // Chevron > Add or Remove Buttons > the toolbar: the list of its buttons, or null.
    CVaroPopupMenuBar* OpenButtonsList(CVaroToolBar& bar)
    {
        bar.EnableCustomizeButton(TRUE, 40100, "&Customize...", TRUE);
        bar.AdjustLayout();
        frame->RecalcLayout();
        Pump(50);
        const auto openItem = [](CVaroPopupMenuBar* menu, int index) -> CVaroPopupMenuBar* {
            auto* item = menu ? dynamic_cast<CVaroToolbarMenuButton*>(menu->GetButton(index)) : nullptr;
            if (!item)
                return nullptr;
            Click(ButtonCentre(*menu, index));
            Pump(100);
            return item->popupMenu ? item->popupMenu->GetMenuBar() : nullptr;
        };
        Click(ButtonCentre(bar, bar.ButtonToIndex(bar.GetChevron())));
        CVaroPopupMenu* chevron = CVaroPopupMenu::GetActivePopup();
        if (!chevron)
            return nullptr;
        return openItem(openItem(chevron->GetMenuBar(), chevron->GetMenuBar()->GetCount() - 1), 0);
    }
    std::vector<std::string> Texts(CVaroPopupMenuBar* bar)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < bar->GetCount(); ++i)
            texts.push_back(bar->GetButton(i)->IsSeparator() ? "-" : bar->GetButton(i)->text);
        return texts;
    }
};

TEST_F(ChevronMenuTest, ChevronOffersTheHiddenButtonsAndRunsTheChosenOne)
{
    CVaroToolBar& edit = frame->editBar;
    const RECT file = frame->fileBar.GetRectInParent();
    SetFrameWidth(file.right - file.left + 80);
    CCustomizeButton* chevron = edit.GetChevron();
    ASSERT_FALSE(chevron->hiddenButtons.empty());
    const UINT last = chevron->hiddenButtons.back()->id;
    EXPECT_EQ(last, static_cast<UINT>(ID_DEMO_PASTE));

    Click(ButtonCentre(edit, edit.ButtonToIndex(chevron)));
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    // Buttons without text take the short name of their command.
    EXPECT_EQ(bar->GetButton(bar->GetCount() - 1)->text, "Paste");
    // Aligned to the chevron's right edge.
    RECT window, button;
    popup->GetWindowRect(&window);
    edit.GetItemRect(edit.ButtonToIndex(chevron), button);
    edit.ClientToScreen(&button);
    EXPECT_NEAR(window.left + popup->finalSize.cx, button.right, 1);

    Click(ButtonCentre(*bar, bar->GetCount() - 1));
    Pump(50);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_PASTE});
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
}

TEST_F(ChevronMenuTest, SeparatorsAtTheEndsOfTheHiddenButtonsAreLeftOut)
{
    CVaroToolBar& edit = frame->editBar;
    CCustomizeButton* chevron = edit.GetChevron();
    CVaroToolbarButton leading, second, between, trailing;
    for (CVaroToolbarButton* separator : {&leading, &second, &between, &trailing})
        separator->style = VARO_TBBS_SEPARATOR;
    CVaroToolbarButton* cut = edit.GetButton(edit.CommandToIndex(ID_DEMO_CUT));
    CVaroToolbarButton* paste = edit.GetButton(edit.CommandToIndex(ID_DEMO_PASTE));
    const std::vector<std::vector<CVaroToolbarButton*>> hiddenLists = {
        {&leading, cut, &between, paste, &trailing},
        {&leading, &second, cut, &between, paste},
    };
    for (const std::vector<CVaroToolbarButton*>& hidden : hiddenLists) {
        SCOPED_TRACE(hidden.size());
        chevron->hiddenButtons = hidden;
        frame->commands.clear();
        std::unique_ptr<CVaroPopupMenu> popup(chevron->CreatePopupMenuObject());
        ASSERT_NE(popup, nullptr);
        CVaroPopupMenuBar* bar = popup->GetMenuBar();
        EXPECT_EQ(Texts(bar), (std::vector<std::string>{"Cut", "-", "Paste"}));

        // The item maps back to its hidden button past the separators left out.
        EXPECT_TRUE(chevron->InvokeHiddenButton(bar, bar->GetButton(2)));
        Pump(30);
        EXPECT_EQ(frame->commands, std::vector<UINT>{ID_DEMO_PASTE});
        CVaroToolbarButton stranger(ID_DEMO_COPY, -1);
        EXPECT_FALSE(chevron->InvokeHiddenButton(bar, &stranger));
    }
    chevron->hiddenButtons.clear();
}

// On a vertical bar the options arrow points left, beside the more-buttons glyph.
TEST_F(ChevronMenuTest, AVerticalChevronDrawsTheOptionsArrowPointingLeft)
{
    CCustomizeButton* chevron = frame->editBar.GetChevron();
    CVaroToolbarButton* cut = frame->editBar.GetButton(frame->editBar.CommandToIndex(ID_DEMO_CUT));
    chevron->hiddenButtons = {cut};
    const RECT area = {0, 0, 40, 30};
    testing_support::DibSurface drawn(40, 30), expected(40, 30);
    drawn.Fill(RGB(255, 255, 255));
    expected.Fill(RGB(255, 255, 255));
    chevron->customizeCommand = 40100;
    chevron->OnDraw(drawn.Dc(), area, nullptr, FALSE, FALSE, FALSE, FALSE, FALSE);
    chevron->customizeCommand = 0;
    chevron->OnDraw(expected.Dc(), area, nullptr, FALSE, FALSE, FALSE, FALSE, FALSE);
    const int optionsWidth = 2 * GetVisualManager()->GetToolbarCustomizeButtonMargin() + CVaroMenuImages::Size().cx;
    const RECT options = {0, 0, optionsWidth, area.bottom};
    CVaroMenuImages::DrawCentered(expected.Dc(), CVaroMenuImages::ArrowLeft, options);
    chevron->hiddenButtons.clear();

    int differing = 0;
    for (int y = 0; y < area.bottom; ++y)
        for (int x = 0; x < area.right; ++x)
            differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(ChevronMenuTest, QuickCustomiseOffersTheToolbarsOfTheRowToAddOrRemoveButtons)
{
    constexpr UINT customize = 40100;
    CVaroToolBar& edit = frame->editBar;
    CVaroToolBar& file = frame->fileBar;
    edit.SetWindowText("");
    file.EnableCustomizeButton(TRUE, customize, "&Customize...", TRUE);
    edit.EnableCustomizeButton(TRUE, customize, "&Customize...", TRUE);
    for (CVaroToolBar* bar : {&file, &edit})
        bar->AdjustLayout();
    frame->RecalcLayout();
    Pump(50);
    ASSERT_EQ(file.dockBarRow, edit.dockBarRow);
    ASSERT_TRUE(CVaroMenuBar::recentlyUsedMenus);

    Click(ButtonCentre(edit, edit.ButtonToIndex(edit.GetChevron())));
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->customizeMenu);
    EXPECT_FALSE(CVaroMenuBar::recentlyUsedMenus);
    CVaroPopupMenuBar* bar = popup->GetMenuBar();
    auto* addOrRemove = dynamic_cast<CVaroToolbarMenuButton*>(bar->GetButton(bar->GetCount() - 1));
    ASSERT_NE(addOrRemove, nullptr);
    EXPECT_EQ(addOrRemove->text, "&Add or Remove Buttons");
    EXPECT_EQ(addOrRemove->id, static_cast<UINT>(-1));
    EXPECT_TRUE(addOrRemove->extraArrow);
    // A sub-menu per toolbar of the row, each with the placeholder naming the toolbar, then the command.
    char fileName[64] = {};
    file.GetWindowText(fileName, sizeof fileName);
    std::vector<std::string> names, placeholders;
    for (const auto& item : addOrRemove->subItems) {
        names.push_back(item->text);
        if (const auto* sub = dynamic_cast<const CVaroToolbarMenuButton*>(item.get()); sub && !sub->subItems.empty()) {
            EXPECT_EQ(sub->subItems.size(), 1u);
            EXPECT_EQ(sub->subItems.front()->id, 1u);
            placeholders.push_back(sub->subItems.front()->text);
        }
    }
    const std::vector<std::string> expectedNames = {fileName, "<Untitled>", "&Customize..."};
    const std::vector<std::string> expectedPlaceholders = {std::to_string(file.GetDlgCtrlID()),
                                                           std::to_string(edit.GetDlgCtrlID())};
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(placeholders, expectedPlaceholders);
    EXPECT_EQ(addOrRemove->subItems.back()->id, customize);
    CloseMenus();
    EXPECT_TRUE(CVaroMenuBar::recentlyUsedMenus);

    // Without quick customise only the command is offered.
    edit.EnableCustomizeButton(TRUE, customize, "&Customize...", FALSE);
    std::unique_ptr<CVaroPopupMenu> plain(edit.GetChevron()->CreatePopupMenuObject());
    ASSERT_NE(plain, nullptr);
    CVaroPopupMenuBar* plainBar = plain->GetMenuBar();
    EXPECT_EQ(plainBar->GetButton(plainBar->GetCount() - 1)->id, customize);
    EXPECT_FALSE(plain->customizeMenu);

    // Disabled, the chevron goes.
    edit.EnableCustomizeButton(FALSE);
    EXPECT_EQ(edit.GetChevron(), nullptr);
    EXPECT_EQ(edit.CommandToIndex(customize), -1);
}

TEST_F(ChevronMenuTest, APairedToolbarOffersItsSiblingRowChoiceAndTheChoiceClosesTheMenu)
{
    constexpr UINT customize = 40100;
    CVaroToolBar& file = frame->fileBar;
    CVaroToolBar& edit = frame->editBar;
    file.EnableCustomizeButton(TRUE, customize, "&Customize...", TRUE);
    file.AdjustLayout();
    frame->RecalcLayout();
    Pump(50);
    const auto rowItem = [](CVaroPopupMenuBar* bar) -> CVaroCustomizeMenuButton* {
        return bar->GetCount() < 2 ? nullptr : dynamic_cast<CVaroCustomizeMenuButton*>(bar->GetButton(bar->GetCount() - 2));
    };
    const BOOL recentlyUsed = CVaroMenuBar::recentlyUsedMenus;
    std::unique_ptr<CVaroPopupMenu> unpaired(file.GetChevron()->CreatePopupMenuObject());
    EXPECT_EQ(rowItem(unpaired->GetMenuBar()), nullptr);
    // Built but never shown, the chevron's menu still gives the personalised menus back.
    unpaired.reset();
    EXPECT_EQ(CVaroMenuBar::recentlyUsedMenus, recentlyUsed);

    file.siblingPaired = TRUE;
    file.siblingToolBar = &edit;
    ASSERT_EQ(file.dockBarRow, edit.dockBarRow);
    Click(ButtonCentre(file, file.ButtonToIndex(file.GetChevron())));
    CVaroPopupMenu* popup = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(popup, nullptr);
    CVaroCustomizeMenuButton* rows = rowItem(popup->GetMenuBar());
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->rowToggle);
    EXPECT_EQ(rows->id, CVaroCustomizeMenuButton::rowToggleCommand);
    // The two share a row: the choice is to part them.
    EXPECT_EQ(rows->text, "S&how Buttons on Two Rows");
    Click(ButtonCentre(*popup->GetMenuBar(), popup->GetMenuBar()->ButtonToIndex(rows)));
    Pump(50);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    file.siblingPaired = FALSE;
    file.siblingToolBar = nullptr;
}

// A check item of a toolbar's add-or-remove drop-down hides its button with
// the group separator after it, and answers even while greyed.
TEST_F(ChevronMenuTest, HidingAButtonHidesTheSeparatorAfterIt)
{
    CVaroToolBar& edit = frame->editBar;
    ASSERT_EQ(edit.GetItemID(0), static_cast<UINT>(ID_DEMO_UNDO));
    ASSERT_TRUE(edit.GetButton(1)->IsSeparator());
    std::unique_ptr<CVaroPopupMenu> popup(edit.GetChevron()->CreatePopupMenuObject());
    CVaroPopupMenuBar* items = popup->GetMenuBar();
    std::unique_ptr<CVaroToolbarButton> owned = std::make_unique<CVaroCustomizeMenuButton>(ID_DEMO_UNDO, nullptr, -1, "Undo");
    auto* undo = static_cast<CVaroCustomizeMenuButton*>(owned.get());
    items->InsertButton(owned);
    undo->SetItem(0, TRUE, &edit);
    undo->style |= VARO_TBBS_DISABLED;

    EXPECT_TRUE(items->ActivateMenuItem(undo));
    EXPECT_FALSE(edit.GetButton(0)->visible);
    EXPECT_FALSE(edit.GetButton(1)->visible);
    EXPECT_FALSE(undo->checked);
    EXPECT_TRUE(items->ActivateMenuItem(undo));
    EXPECT_TRUE(edit.GetButton(0)->visible && edit.GetButton(1)->visible);
}

// The chevron's "Add or Remove Buttons" leads, through the toolbars of the
// row, to the list of a toolbar's buttons named as its frame's menus name
// them; a click hides or shows a button and leaves the list open.
TEST_F(ChevronMenuTest, AddOrRemoveButtonsListsTheToolbarsButtonsAndAClickHidesOneWithTheListOpen)
{
    CVaroToolBar& file = frame->fileBar;
    CVaroPopupMenuBar* buttons = OpenButtonsList(file);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(Texts(buttons), (std::vector<std::string>{"New", "Open...", "Save", "&Reset Toolbar"}));

    auto* open = dynamic_cast<CVaroCustomizeMenuButton*>(buttons->GetButton(1));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->checked);
    CVaroToolbarButton* openButton = file.GetButton(file.CommandToIndex(ID_DEMO_OPEN));
    for (const BOOL shown : {FALSE, TRUE}) {
        Click(ButtonCentre(*buttons, 1));
        Pump(100);
        EXPECT_EQ(openButton->visible, shown);
        EXPECT_EQ(open->checked, shown);
        EXPECT_NE(CVaroPopupMenu::GetActivePopup(), nullptr) << "the list stays open";
    }
    CloseMenus();
}

// Whether every column of the rectangle is of one colour, as an empty check box on the menu's band is.
bool ColumnsPlain(const testing_support::DibSurface& surface, const RECT& rect)
{
    for (int x = rect.left; x < rect.right; ++x)
        for (int y = rect.top + 1; y < rect.bottom; ++y)
            if (surface.Pixel(x, y) != surface.Pixel(x, rect.top))
                return false;
    return true;
}

// Each row begins with a check box, marked while its button shows; the button's image comes after it.
TEST_F(ChevronMenuTest, TheButtonsListMarksTheBoxesOfTheShownButtons)
{
    CVaroPopupMenuBar* buttons = OpenButtonsList(frame->fileBar);
    ASSERT_NE(buttons, nullptr);
    Click(ButtonCentre(*buttons, 1)); // "Open..." hidden
    MoveMouse(ButtonCentre(*buttons, 3));
    Pump(150);
    std::unique_ptr<testing_support::DibSurface> surface;
    PaintBar(*buttons, surface);
    const int margin = GetVisualManager()->GetMenuImageMargin();
    const int imageWidth = CVaroToolBar::GetMenuImageSize().cx;
    const auto box = [&](int row) {
        RECT rect;
        buttons->GetItemRect(row, rect);
        return RECT{rect.left + margin + 2, rect.top + 1, rect.left + margin + imageWidth + 2, rect.bottom - 1};
    };
    EXPECT_FALSE(ColumnsPlain(*surface, box(0))) << "New shows";
    EXPECT_TRUE(ColumnsPlain(*surface, box(1))) << "Open... is hidden";
    RECT image = box(1);
    OffsetRect(&image, image.right - image.left + margin + 2, 0);
    EXPECT_FALSE(ColumnsPlain(*surface, image)) << "the image follows the box";
    CloseMenus();
}

} // namespace
