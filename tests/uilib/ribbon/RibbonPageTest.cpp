// The demo program's ribbon page driven as a user would: clicks that send
// commands to the frame, panels that shrink and collapse as the window
// narrows, a collapsed panel opened as a popup, key tips typed after Alt,
// Ctrl+F1, and the windows list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BarsDemoResource.h"
#include "RibbonPage.h"
#include "RibbonTestSupport.h"
#include "WindowInput.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/res/FrameworkResource.h"
#include "frames/PrintPreviewView.h"
#include "panes/ColorBar.h"
#include "panes/ColorButton.h"
#include "panes/ColorPopup.h"
#include "ribbon/RibbonElements.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager2007.h"
#include "TestSupport.h"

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
            if (i > 0) {
                EXPECT_EQ(panel->GetRect().left, home->GetPanel(i - 1)->GetRect().right + 2);
            }
        }
        const BOOL allAtLast = std::all_of(home->panels.begin(), home->panels.end(), [](const auto& panel) {
            return panel->chosenWidthIndex == static_cast<int>(panel->widths.size()) - 1;
        });
        if (!allAtLast) {
            EXPECT_LE(home->panels.back()->GetRect().right, home->GetRect().right - 4) << "at " << width;
        }
        if (collapsedAtWidest < 0)
            collapsedAtWidest = collapsed;
        collapsedAtNarrowest = collapsed;
    }
    EXPECT_EQ(collapsedAtWidest, 0);
    EXPECT_GT(collapsedAtNarrowest, 0);
}

// What a shrunk panel shows must still fit: every element at least as wide
// as the size it draws at, inside its panel, over no other element; an
// edit's box inside the edit.
TEST_F(RibbonPageTest, ShrunkPanelsDrawNoElementOverAnother)
{
    window = page->m_hWnd;
    ribbon_testing::MeasuringDC dc;
    for (int category = 0; category < ribbon().GetCategoryCount(); ++category) {
        ribbon().SetActiveCategory(ribbon().GetCategory(category));
        for (int width : {1000, 800, 640, 500, 360}) {
            SetWidth(width);
            for (auto& panel : ribbon().GetCategory(category)->panels) {
                const RECT area = panel->GetRect();
                const std::string where = panel->GetName() + " at " + std::to_string(width);
                std::vector<CVaroBaseRibbonElement*> shown;
                for (int i = 0; i < panel->GetCount(); ++i)
                    if (CVaroBaseRibbonElement* element = panel->GetElement(i); !IsRectEmpty(&element->rect))
                        shown.push_back(element);
                for (size_t i = 0; i < shown.size(); ++i) {
                    const RECT rect = shown[i]->rect;
                    const std::string what = shown[i]->GetText() + " in " + where;
                    EXPECT_GE(rect.left, area.left) << what;
                    EXPECT_LE(rect.right, area.right) << what;
                    EXPECT_GE(rect.right - rect.left, shown[i]->GetSize(dc).cx) << what;
                    for (size_t j = i + 1; j < shown.size(); ++j) {
                        RECT overlap;
                        EXPECT_FALSE(IntersectRect(&overlap, &rect, &shown[j]->rect))
                            << what << " overlaps " << shown[j]->GetText();
                    }
                    if (auto* edit = dynamic_cast<CVaroRibbonEdit*>(shown[i])) {
                        EXPECT_GE(edit->editRect.left, rect.left) << what;
                    }
                }
            }
        }
    }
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
    ASSERT_EQ(entries->GetCount(), 4) << "a separator, the two recordings and the dialog of them";
    EXPECT_EQ(entries->GetElement(1)->GetText().substr(0, 3), "&1 ");
    EXPECT_EQ(entries->GetElement(3)->GetText(), "&Windows...");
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
    EXPECT_EQ(menu->GetCommandCount(), 5);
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

TEST_F(RibbonPageTest, TheWindowsDialogActivatesOrClosesTheChosenRecording)
{
    window = page->m_hWnd;
    ClickElement(ribbon().GetCategory(2)->tab);
    CVaroRibbonPanel* windows = ribbon().GetCategory(2)->GetPanel(0);
    ClickElement(*windows->GetElement(windows->GetCount() - 1));
    CVaroRibbonPanelMenu* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    CVaroRibbonPanel* entries = popup->GetRibbonMenuBar()->panel;
    const HWND active = page->MDIGetActive()->GetSafeHwnd();
    std::vector<std::string> listed;
    HWND activated = nullptr;
    const auto windowsList = [] { return GetDlgItem(GetActiveWindow(), IDC_DEMO_WINDOWS_LIST); };
    ribbon_testing::WhenReady([&] { return windowsList() != nullptr; }, [&] {
        const HWND dialog = GetActiveWindow();
        const HWND list = windowsList();
        for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = "";
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            listed.emplace_back(text);
        }
        // Close the active recording, then activate the one left.
        SendMessageA(dialog, WM_COMMAND, IDC_DEMO_WINDOWS_CLOSE, 0);
        ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
        SendMessageA(list, LB_SETCURSEL, 0, 0);
        activated = reinterpret_cast<HWND>(SendMessageA(list, LB_GETITEMDATA, 0, 0));
        SendMessageA(dialog, WM_COMMAND, IDC_DEMO_WINDOWS_ACTIVATE, 0);
    });
    ClickElement(*entries->GetElement(3));
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::WindowsCommand}));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Recording 1"), listed.end());
    EXPECT_FALSE(IsWindow(active));
    ASSERT_NE(activated, nullptr);
    EXPECT_EQ(page->MDIGetActive()->GetSafeHwnd(), activated);
}

COLORREF ScreenPixel(POINT screen)
{
    HDC dc = GetDC(nullptr);
    const COLORREF colour = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return colour;
}

// The picture end of a ribbon button as the screen shows it, with the mouse away.
std::vector<COLORREF> PicturePixels(CWnd& ribbon, const CVaroBaseRibbonElement& element)
{
    MoveMouse({5, 5});
    Pump(100);
    RECT rect = element.rect;
    ribbon.ClientToScreen(&rect);
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.left + 24; ++x)
            pixels.push_back(ScreenPixel({x, y}));
    return pixels;
}

TEST_F(RibbonPageTest, SelectAllShowsTheSelectionToolsUnderTheirCaption)
{
    window = page->m_hWnd;
    CVaroRibbonCategory* tools = ribbon().GetCategory(ribbon().GetCategoryCount() - 1);
    ASSERT_EQ(tools->contextId, CRibbonPage::selectionContext);
    CVaroBaseRibbonElement* caption = ribbon().FindContextCaption(CRibbonPage::selectionContext);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(IsRectEmpty(&tools->tab.rect)) << "no tab before there is a selection";
    EXPECT_TRUE(IsRectEmpty(&caption->rect));
    CVaroBaseRibbonElement* selectAll = ribbon().FindByID(CRibbonPage::SelectAllCommand);
    ClickElement(*selectAll);
    EXPECT_EQ(ribbon().GetActiveCategory(), tools);
    ASSERT_FALSE(IsRectEmpty(&tools->tab.rect));
    // Select All went with Home: its tip does not stay or come back over the tools.
    EXPECT_NE(ribbon().toolTips.GetHotElement(), selectAll);
    // The caption stands over its tab, in the context's colour, and reaches
    // on into the free row as far as its whole name needs.
    EXPECT_EQ(caption->rect.bottom, tools->tab.rect.top);
    EXPECT_EQ(caption->rect.left, tools->tab.rect.left);
    EXPECT_GE(caption->rect.right, tools->tab.rect.right);
    {
        CClientDC dc(&ribbon());
        const SelectedObject font(dc, uiGlobals.fontRegular);
        SIZE name = {};
        GetTextExtentPoint32A(dc, "Selection Tools", 15, &name);
        // The text is drawn 4 pixels in from each side.
        EXPECT_GE(caption->rect.right - caption->rect.left - 8, name.cx);
    }
    POINT corner = {caption->rect.left + 1, caption->rect.top + 1};
    ribbon().ClientToScreen(&corner);
    EXPECT_EQ(ScreenPixel(corner), GetVisualManager()->GetRibbonContextCategoryColor(3));
    // Back at Home, the caption opens the context's category again.
    ClickElement(ribbon().GetCategory(0)->tab);
    ASSERT_EQ(ribbon().GetActiveCategory(), ribbon().GetCategory(0));
    ClickElement(*caption);
    EXPECT_EQ(ribbon().GetActiveCategory(), tools);
    // Clearing the selection takes the tools away and Home is shown again.
    ClickElement(*tools->FindByID(CRibbonPage::ClearSelectionCommand, TRUE));
    EXPECT_TRUE(IsRectEmpty(&tools->tab.rect));
    EXPECT_TRUE(IsRectEmpty(&caption->rect));
    EXPECT_EQ(ribbon().GetActiveCategory(), ribbon().GetCategory(0));
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::SelectAllCommand, CRibbonPage::ClearSelectionCommand}));
}

TEST_F(RibbonPageTest, PrintPreviewShowsItsCategoryAloneUntilItCloses)
{
    window = page->m_hWnd;
    ClickElement(*ribbon().applicationButton);
    CVaroRibbonPanelMenu* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ClickElement(*popup->GetRibbonMenuBar()->panel->FindByID(CRibbonPage::PrintPreviewCommand));
    ASSERT_NE(varoActivePrintPreview, nullptr);
    CVaroRibbonCategory* preview = ribbon().GetActiveCategory();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview, ribbon().printPreviewCategory);
    for (int i = 0; i < ribbon().GetCategoryCount(); ++i)
        EXPECT_EQ(IsRectEmpty(&ribbon().GetCategory(i)->tab.rect), ribbon().GetCategory(i) != preview) << i;
    ASSERT_EQ(preview->GetPanelCount(), 3);
    EXPECT_TRUE(ribbon().IsWindowVisible());
    // Two pages and back to one through the preview's own command.
    CVaroBaseRibbonElement* pages = preview->FindByID(ID_PREVIEW_NUMPAGE, TRUE);
    ASSERT_NE(pages, nullptr);
    // The button offers the count of pages not shown, in its picture and its
    // text, as the program's idle time updates it.
    const auto idle = [this] { page->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); };
    idle();
    EXPECT_EQ(pages->GetText(), "Two Pages");
    const std::vector<COLORREF> offersTwo = PicturePixels(ribbon(), *pages);
    ClickElement(*pages);
    idle();

    EXPECT_EQ(varoActivePrintPreview->GetPagesShown(), 2u);
    EXPECT_NE(PicturePixels(ribbon(), *pages), offersTwo);
    EXPECT_EQ(pages->GetText(), "One Page");
    ClickElement(*preview->FindByID(ID_PREVIEW_CLOSE, TRUE));
    Pump(100);
    EXPECT_EQ(varoActivePrintPreview, nullptr);
    EXPECT_EQ(ribbon().GetActiveCategory(), ribbon().GetCategory(0));
    EXPECT_TRUE(IsRectEmpty(&preview->tab.rect));
    EXPECT_FALSE(IsRectEmpty(&ribbon().GetCategory(2)->tab.rect));
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::PrintPreviewCommand})) << "the preview ran its own";
}

// The page in the bitmap look.
class RibbonPage2007Test : public RibbonPageTest
{
protected:
    void SetUp() override
    {
        SetDefaultVisualManager(RUNTIME_CLASS(CVaroVisualManager2007));
        RibbonPageTest::SetUp();
        window = page->m_hWnd;
    }
    void TearDown() override
    {
        RibbonPageTest::TearDown();
        SetDefaultVisualManager(nullptr);
    }

    // The top row of the element's rectangle as the screen shows it.
    std::vector<COLORREF> TopRow(const CVaroBaseRibbonElement& element)
    {
        RECT rect = element.rect;
        ribbon().ClientToScreen(&rect);
        std::vector<COLORREF> row;
        for (int x = rect.left; x < rect.right; ++x)
            row.push_back(ScreenPixel({x, rect.top}));
        return row;
    }
};

TEST_F(RibbonPage2007Test, ButtonsShowTheirFrameOnlyUnderTheMouse)
{
    for (UINT command : {CRibbonPage::CutCommand, CRibbonPage::UndoCommand}) {
        CVaroBaseRibbonElement* button = ribbon().FindByID(command);
        ASSERT_NE(button, nullptr);
        const std::vector<COLORREF> resting = TopRow(*button);
        ASSERT_FALSE(resting.empty());
        EXPECT_EQ(std::count(resting.begin(), resting.end(), resting.front()), static_cast<long>(resting.size()))
            << command << ": the panel's background, no frame";
        RECT rect = button->rect;
        ribbon().ClientToScreen(&rect);
        MoveMouse({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        Pump(150);
        EXPECT_NE(TopRow(*button), resting) << command << ": framed while hot";
        MoveMouse({5, 5});
        Pump(150);
    }
    // A collapsed panel's button is framed at rest.
    SetWidth(300);
    CVaroRibbonCategory* home = ribbon().GetCategory(0);
    auto collapsed = std::find_if(home->panels.begin(), home->panels.end(),
                                  [](const auto& panel) { return panel->IsCollapsed(); });
    ASSERT_NE(collapsed, home->panels.end());
    const std::vector<COLORREF> framed = TopRow((*collapsed)->defaultButton);
    EXPECT_LT(std::count(framed.begin(), framed.end(), framed.front()), static_cast<long>(framed.size()));
}

TEST_F(RibbonPage2007Test, SkinsLeaveWhatTheyDoNotCoverAsItWas)
{
    // A tab at rest draws nothing of its own, a panel has rounded corners:
    // both over whatever the bar painted before.
    const COLORREF background = RGB(0, 128, 0);
    testing_support::DibSurface surface(100, 80);
    surface.Fill(background);
    CVaroRibbonTab& tab = ribbon().GetCategory(1)->tab;
    const RECT saved = tab.rect;
    tab.rect = {10, 10, 70, 34};
    GetVisualManager()->OnDrawRibbonCategoryTab(surface.Dc(), &tab, FALSE);
    tab.rect = saved;
    CVaroRibbonPanel* panel = ribbon().GetCategory(0)->GetPanel(0);
    GetVisualManager()->OnDrawRibbonPanel(surface.Dc(), panel, {10, 40, 90, 78}, {10, 64, 90, 78});
    GdiFlush();
    EXPECT_EQ(surface.Pixel(40, 22), background) << "inside the tab";
    EXPECT_EQ(surface.Pixel(10, 40), background) << "the panel's corner";
    EXPECT_NE(surface.Pixel(50, 50), background) << "the panel itself";
}

TEST_F(RibbonPage2007Test, TheActiveRecordingsCaptionSitsRightOnItsContents)
{
    CWnd* child = page->MDIGetActive();
    ASSERT_NE(child, nullptr);
    RECT outer, client;
    child->GetWindowRect(&outer);
    child->GetClientRect(&client);
    child->ClientToScreen(&client);
    // The system's borders and caption, no room more.
    RECT frame = {};
    AdjustWindowRectEx(&frame, child->GetStyle(), FALSE, child->GetExStyle());
    EXPECT_EQ(client.top - outer.top, -frame.top);
    // The look paints the caption down to the contents: no black band.
    for (int x = client.left + 10; x < client.right - 10; x += 20)
        EXPECT_NE(ScreenPixel({x, client.top - 2}), RGB(0, 0, 0)) << x;
}

} // namespace

// --- The gallery and the zoom box ----------------------------------------------------------

class RibbonGalleryPageTest : public RibbonPageTest
{
protected:
    CVaroRibbonPaletteButton* ShowPresets()
    {
        window = page->m_hWnd;
        ClickElement(ribbon().GetCategory(1)->tab);
        return dynamic_cast<CVaroRibbonPaletteButton*>(ribbon().GetCategory(1)->FindByID(CRibbonPage::PresetCommand, FALSE));
    }

    CVaroRibbonPaletteIcon* Item(CVaroRibbonPaletteButton& gallery, int index)
    {
        for (auto& item : gallery.items)
            if (auto* icon = dynamic_cast<CVaroRibbonPaletteIcon*>(item.get()); icon && icon->index == index)
                return icon;
        return nullptr;
    }
};

TEST_F(RibbonGalleryPageTest, InlinePicturesScrollByRowAndAChoiceSendsTheCommand)
{
    CVaroRibbonPaletteButton* gallery = ShowPresets();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(gallery->IsShownInline());
    EXPECT_EQ(gallery->columns, 3) << "32-pixel pictures beside 16-pixel images: three padded columns";
    const int rows = gallery->rows;
    EXPECT_EQ(gallery->lastScrollRow, 5 - rows) << "14 pictures in rows of 3";
    EXPECT_TRUE(Item(*gallery, CVaroRibbonPaletteIcon::ScrollUp)->IsDisabled());
    ClickElement(*Item(*gallery, CVaroRibbonPaletteIcon::ScrollDown));
    EXPECT_EQ(gallery->firstVisibleRow, 1);
    EXPECT_TRUE(IsRectEmpty(&Item(*gallery, 0)->rect));
    EXPECT_FALSE(Item(*gallery, CVaroRibbonPaletteIcon::ScrollUp)->IsDisabled());
    EXPECT_TRUE(page->commands.empty()) << "scrolling sends nothing";
    CVaroRibbonPaletteIcon* fourth = Item(*gallery, 3);
    ASSERT_FALSE(IsRectEmpty(&fourth->rect));
    ClickElement(*fourth);
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::PresetCommand}));
    EXPECT_TRUE(fourth->IsChecked());
    EXPECT_EQ(CVaroRibbonPaletteButton::LookupSelection(CRibbonPage::PresetCommand), 3);
}

TEST_F(RibbonGalleryPageTest, ThePopupShowsTheGroupsAndAChoiceBeyondTheRowsScrollsTheGallery)
{
    CVaroRibbonPaletteButton* gallery = ShowPresets();
    ASSERT_NE(gallery, nullptr);
    ClickElement(*Item(*gallery, CVaroRibbonPaletteIcon::Menu));
    CVaroRibbonPanelMenu* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    CVaroRibbonPanelMenuBar* bar = popup->GetRibbonMenuBar();
    CVaroRibbonPanel* panel = bar->panel;
    ASSERT_EQ(panel->gallery, gallery);
    ASSERT_EQ(panel->GetCount(), 2 + 14) << "two group labels and the pictures";
    EXPECT_EQ(panel->GetElement(0)->GetText(), "Restoration");
    EXPECT_EQ(panel->GetElement(9)->GetText(), "Mastering");
    ASSERT_TRUE(bar->scrollBar.GetSafeHwnd());
    // Turned far down, the wheel stops at the last page.
    RECT area;
    bar->GetWindowRect(&area);
    MoveMouse({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    Pump(30);
    TurnWheel(-20);
    Pump(100);
    EXPECT_GT(panel->scrollMaximum, panel->scrollPage);
    EXPECT_EQ(panel->scrollOffset, panel->scrollMaximum - panel->scrollPage);
    CVaroBaseRibbonElement* last = panel->GetElement(panel->GetCount() - 1);
    ASSERT_FALSE(IsRectEmpty(&last->rect));
    ClickElement(*last);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::PresetCommand}));
    EXPECT_EQ(gallery->selectedIndex, 13);
    EXPECT_EQ(gallery->firstVisibleRow, std::min(gallery->lastScrollRow, 13 / gallery->columns));
    EXPECT_FALSE(IsRectEmpty(&Item(*gallery, 13)->rect));
}

class RibbonEditPageTest : public RibbonPageTest
{
protected:
    CVaroRibbonEdit* Zoom()
    {
        return dynamic_cast<CVaroRibbonEdit*>(ribbon().GetCategory(0)->FindByID(CRibbonPage::ZoomLevelCommand, FALSE));
    }

    CVaroRibbonEdit* QuickAccessZoom()
    {
        return dynamic_cast<CVaroRibbonEdit*>(ribbon().quickAccessToolbar.FindByID(CRibbonPage::ZoomLevelCommand));
    }

    // Clicks into the box and replaces its text by typing.
    void TypeInto(CVaroRibbonEdit& edit, const char* text)
    {
        ASSERT_TRUE(edit.edit && edit.edit->GetSafeHwnd());
        RECT box;
        edit.edit->GetWindowRect(&box);
        const POINT centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        MoveMouse(centre);
        MouseDown(centre);
        MouseUp();
        Pump(60);
        PressChord({VK_END});
        const size_t length = edit.editText.size();
        for (size_t i = 0; i < length; ++i)
            PressChord({VK_BACK});
        Type(text);
        Pump(60);
    }

    static std::string WindowText(CWnd& control)
    {
        char text[64] = {};
        control.GetWindowText(text, sizeof text);
        return text;
    }
};

TEST_F(RibbonEditPageTest, EnterCommitsTheTextToEveryTwinAndSendsTheCommandOnce)
{
    window = page->m_hWnd;
    CVaroRibbonEdit* zoom = Zoom();
    CVaroRibbonEdit* twin = QuickAccessZoom();
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(zoom->editText, "100");
    TypeInto(*zoom, "250");
    EXPECT_TRUE(zoom->HasFocus());
    EXPECT_TRUE(page->commands.empty()) << "typing sends nothing";
    PressChord({VK_RETURN});
    Pump(100);
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::ZoomLevelCommand}));
    EXPECT_EQ(zoom->editText, "250");
    EXPECT_EQ(twin->editText, "250");
    ASSERT_TRUE(twin->edit && twin->edit->GetSafeHwnd());
    EXPECT_EQ(WindowText(*twin->edit), "250");
    EXPECT_FALSE(zoom->HasFocus()) << "the focus went back to the frame";
}

TEST_F(RibbonEditPageTest, EscapePutsBackTheTextTheBoxHadWhenItGotTheFocus)
{
    window = page->m_hWnd;
    CVaroRibbonEdit* zoom = Zoom();
    ASSERT_NE(zoom, nullptr);
    TypeInto(*zoom, "9");
    EXPECT_EQ(zoom->editText, "9");
    PressChord({VK_ESCAPE});
    Pump(100);
    EXPECT_EQ(zoom->editText, "100");
    EXPECT_EQ(WindowText(*zoom->edit), "100");
    EXPECT_TRUE(page->commands.empty());
}

TEST_F(RibbonEditPageTest, TheSpinButtonStepsTheNumberInTheBox)
{
    window = page->m_hWnd;
    CVaroRibbonEdit* zoom = Zoom();
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(zoom->spinControl && zoom->spinControl->GetSafeHwnd());
    RECT spin, box;
    zoom->spinControl->GetWindowRect(&spin);
    zoom->edit->GetWindowRect(&box);
    EXPECT_LE(spin.right, box.right + (spin.right - spin.left) + 2) << "the spin sits at the box's right end";
    const POINT up = {(spin.left + spin.right) / 2, spin.top + 2};
    MoveMouse(up);
    MouseDown(up);
    MouseUp();
    Pump(100);
    EXPECT_EQ(zoom->editText, "101");
}

class RibbonColorPageTest : public RibbonPageTest
{
protected:
    CVaroRibbonColorButton* WaveColour()
    {
        return dynamic_cast<CVaroRibbonColorButton*>(
            ribbon().GetCategory(0)->FindByID(CRibbonPage::WaveColourCommand, FALSE));
    }

    // Opens the button's grid from its drop-down part and clicks the cell of the colour.
    void ChooseColour(CVaroRibbonColorButton& button, COLORREF colour)
    {
        RECT menu = button.GetMenuRect();
        ASSERT_FALSE(IsRectEmpty(&menu));
        ribbon().ClientToScreen(&menu);
        const POINT arrow = {(menu.left + menu.right) / 2, (menu.top + menu.bottom) / 2};
        MoveMouse(arrow);
        Pump(30);
        MouseDown(arrow);
        MouseUp();
        Pump(150);
        auto* popup = dynamic_cast<CColorPopup*>(CVaroPopupMenu::GetActivePopup());
        ASSERT_NE(popup, nullptr);
        CVaroColorBar* grid = popup->GetColorBar();
        CColorButton* cell = nullptr;
        for (int i = 0; i < grid->GetCount(); ++i)
            if (CColorButton* each = grid->GetCell(i); each && !each->automatic && !each->other && each->colour == colour) {
                cell = each;
                break;
            }
        ASSERT_NE(cell, nullptr);
        RECT rect = cell->rect;
        grid->ClientToScreen(&rect);
        const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        MoveMouse(centre);
        Pump(30);
        MouseDown(centre);
        MouseUp();
        Pump(150);
    }
};

TEST_F(RibbonColorPageTest, AChosenColourGoesToEveryTwinAndSendsTheCommandOnce)
{
    window = page->m_hWnd;
    CVaroRibbonColorButton* colour = WaveColour();
    ASSERT_NE(colour, nullptr);
    auto* twin = dynamic_cast<CVaroRibbonColorButton*>(
        ribbon().quickAccessToolbar.FindByID(CRibbonPage::WaveColourCommand));
    ASSERT_NE(twin, nullptr);
    const COLORREF chosen = colour->colors.at(3);
    ASSERT_NE(chosen, colour->color);
    ChooseColour(*colour, chosen);
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    EXPECT_EQ(page->commands, (std::vector<UINT>{CRibbonPage::WaveColourCommand}));
    EXPECT_EQ(colour->color, chosen);
    EXPECT_EQ(twin->color, chosen);
    // The same colour again changes nothing and sends nothing.
    ChooseColour(*twin, chosen);
    EXPECT_EQ(page->commands.size(), 1u);
}

TEST(RibbonColorButtonTest, TheStripShowsTheColourOrTheAutomaticOneAndGrowsWithScaling)
{
    CVaroRibbonCategory category;
    ribbon_testing::LoadTestPictures(category);
    CVaroRibbonColorButton button(1, "Colour", 1);
    button.SetParentCategory(&category);
    button.automaticColor = RGB(0, 200, 0);
    const int savedEnabled = uiGlobals.imageScalingEnabled;
    const double savedScale = uiGlobals.imageScale;
    EXPECT_EQ(CVaroRibbonColorButton::StripHeight(), 4);
    uiGlobals.imageScalingEnabled = TRUE;
    uiGlobals.imageScale = 1.5;
    EXPECT_EQ(CVaroRibbonColorButton::StripHeight(), 6);
    uiGlobals.imageScalingEnabled = savedEnabled;
    uiGlobals.imageScale = savedScale;
    struct Case
    {
        COLORREF colour;
        BOOL disabled;
        COLORREF strip;
    };
    for (const Case& c : {Case{RGB(200, 0, 0), FALSE, RGB(200, 0, 0)}, Case{(COLORREF)-1, FALSE, RGB(0, 200, 0)},
                          Case{RGB(200, 0, 0), TRUE, uiGlobals.colorButtonShadow}}) {
        testing_support::DibSurface surface(20, 20);
        button.color = c.colour;
        button.disabled = c.disabled;
        button.DrawImage(surface.Dc(), 1, {2, 2, 18, 18});
        GdiFlush();
        EXPECT_EQ(surface.Pixel(10, 16), c.strip);
        EXPECT_EQ(surface.Pixel(10, 17), c.strip) << "the bottom four rows";
    }
}
