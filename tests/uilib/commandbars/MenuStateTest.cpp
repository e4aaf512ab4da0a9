// The menu bar's menus keep the user's edits: while the program runs, in
// snapshots taken when the bar switches menus, and between runs in the
// registry, one layout per menu.
#include <gtest/gtest.h>

#include <set>

#include "BarsTestSupport.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/DocTemplate.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/TearOffManager.h"
#include "customize/MenuPage.h"
#include "frames/VaroRegistry.h"

using namespace bars_testing;

namespace {

// An application's own kind of menu item.
class CMarkedMenuItem : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CMarkedMenuItem)
};
IMPLEMENT_DYNCREATE(CMarkedMenuItem, CVaroToolbarMenuButton)

// The snapshot files of the library in the temporary folder.
std::set<std::string> SnapshotFiles()
{
    char folder[MAX_PATH + 1] = {};
    GetTempPathA(sizeof folder, folder);
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((std::string(folder) + "Vor*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.insert(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

class MenuStateTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        // A document type with a menu of its own, as the program registers them.
        documentType = new CMultiDocTemplate(IDR_DEMO_DOCUMENT_MENU, nullptr, nullptr, nullptr);
        app.AddDocTemplate(documentType);
        ASSERT_NE(documentType->m_hMenuShared, nullptr);
    }

    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < frame->menuBar.GetCount(); ++i)
            texts.push_back(frame->menuBar.GetButton(i)->text);
        return texts;
    }
    void ShowDocumentMenu() { frame->OnUpdateFrameMenu(documentType->m_hMenuShared); }
    void ShowDefaultMenu() { frame->OnUpdateFrameMenu(nullptr); }
    // The user renames the first item of the default menu and the second of the document's.
    void EditBothMenus()
    {
        ASSERT_TRUE(frame->menuBar.SetButtonText(0, "&Files"));
        ShowDocumentMenu();
        ASSERT_TRUE(frame->menuBar.SetButtonText(1, "&Processing"));
        ShowDefaultMenu();
    }
    void RecreateFrame()
    {
        frame->DestroyWindow();
        Pump(20);
        frame = new CBarsDemoFrame;
        ASSERT_TRUE(frame->CreateDemo({40, 40, 680, 440}, WS_POPUP | WS_CLIPCHILDREN));
        frame->menuResets.clear();
    }
    std::string LayoutKey(UINT barId)
    {
        char id[16];
        snprintf(id, sizeof id, "%x", barId);
        return std::string(testProfile) + "VornToolBar-" + std::to_string(IDR_DEMO_MENU_BAR) + id;
    }

    CWinApp app{"Bars"};
    CMultiDocTemplate* documentType = nullptr;
    const std::vector<std::string> defaultTexts{"&File", "&Edit", "&View", "&Help"};
};

TEST_F(MenuStateTest, SwitchingMenusBringsBackEachMenusEdits)
{
    EditBothMenus();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&Files", "&Edit", "&View", "&Help"}));
    ShowDocumentMenu();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Processing"}));

    // A restored item still opens its menu with all its rows.
    ShowDefaultMenu();
    Click(ButtonCentre(frame->menuBar, 1));
    CVaroPopupMenu* edit = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuBar()->GetCount(), 5);
}

TEST_F(MenuStateTest, AMenuBroughtBackKeepsTheSideTheBarIsDockedAt)
{
    ShowDocumentMenu();
    ShowDefaultMenu();
    ASSERT_TRUE(frame->DockControlBar(&frame->menuBar, VARO_DOCKBAR_LEFT));
    ASSERT_EQ(frame->menuBar.GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_LEFT));
    ShowDocumentMenu();
    EXPECT_EQ(frame->menuBar.GetCurrentAlignment(), static_cast<DWORD>(VARO_CBRS_ALIGN_LEFT));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Process"}));
}

TEST_F(MenuStateTest, SnapshotsLiveInOneTemporaryFileEachUntilClosed)
{
    CMenuHash hash;
    CVaroMenuBar& bar = frame->menuBar;
    const std::set<std::string> before = SnapshotFiles();
    auto added = [&] {
        std::set<std::string> now = SnapshotFiles();
        for (const std::string& name : before)
            now.erase(name);
        return now;
    };

    ASSERT_TRUE(hash.SaveMenuBar(bar.GetMenu(), &bar));
    const std::set<std::string> first = added();
    ASSERT_EQ(first.size(), 1u);
    // Saving the menu again replaces its file.
    ASSERT_TRUE(hash.SaveMenuBar(bar.GetMenu(), &bar));
    const std::set<std::string> second = added();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(*second.begin(), *first.begin());

    // A menu never saved: nothing to load or remove, the bar unchanged.
    HMENU never = CreateMenu();
    EXPECT_FALSE(hash.LoadMenuBar(never, &bar));
    EXPECT_FALSE(hash.RemoveMenu(never));
    EXPECT_EQ(Texts(), defaultTexts);
    DestroyMenu(never);
    // A bar without buttons leaves no snapshot.
    CVaroMenuBar empty;
    EXPECT_FALSE(hash.SaveMenuBar(documentType->m_hMenuShared, &empty));
    EXPECT_FALSE(hash.LoadMenuBar(documentType->m_hMenuShared, &bar));

    ASSERT_TRUE(hash.SaveMenuBar(documentType->m_hMenuShared, &bar));
    EXPECT_EQ(added().size(), 2u);
    hash.CloseAll();
    EXPECT_TRUE(added().empty());
}

TEST_F(MenuStateTest, WithoutSavedLayoutsEachMenuIsBuiltFromItsResource)
{
    EXPECT_TRUE(frame->menuBar.LoadState(testProfile));
    EXPECT_EQ(frame->menuResets, (std::vector<UINT>{IDR_DEMO_DOCUMENT_MENU, IDR_DEMO_MENU}));
    EXPECT_EQ(Texts(), defaultTexts);
    ShowDocumentMenu();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Process"}));
}

TEST_F(MenuStateTest, WithoutMenusPerDocumentTypeOnlyTheDefaultMenuIsKept)
{
    frame->menuBar.menuPerDocumentType = FALSE;
    EXPECT_TRUE(frame->menuBar.LoadState(testProfile));
    EXPECT_EQ(frame->menuResets, std::vector<UINT>{IDR_DEMO_MENU});
    ASSERT_TRUE(frame->menuBar.SaveState(testProfile));
    EXPECT_TRUE(CVaroRegistry(TRUE).Open(LayoutKey(0)));
    EXPECT_FALSE(CVaroRegistry(TRUE).Open(LayoutKey(IDR_DEMO_DOCUMENT_MENU)));
}

TEST_F(MenuStateTest, EachMenusEditsSurviveARestartOfTheFrame)
{
    EditBothMenus();
    ASSERT_TRUE(frame->menuBar.SaveState(testProfile));
    // One layout per menu: the default one under bar id 0, the document's under its resource id.
    EXPECT_TRUE(CVaroRegistry(TRUE).Open(LayoutKey(0)));
    EXPECT_TRUE(CVaroRegistry(TRUE).Open(LayoutKey(IDR_DEMO_DOCUMENT_MENU)));
    // Saving leaves the bar showing the menu it showed.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&Files", "&Edit", "&View", "&Help"}));

    GetMenuHash().CloseAll();
    RecreateFrame();
    ASSERT_TRUE(frame->menuBar.LoadState(testProfile));
    EXPECT_TRUE(frame->menuResets.empty());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&Files", "&Edit", "&View", "&Help"}));
    ShowDocumentMenu();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Processing"}));
}

TEST_F(MenuStateTest, ADamagedLayoutResetsOnlyItsOwnMenu)
{
    EditBothMenus();
    ASSERT_TRUE(frame->menuBar.SaveState(testProfile));
    CVaroRegistry registry(FALSE);
    ASSERT_TRUE(registry.CreateKey(LayoutKey(0)));
    const BYTE damaged[] = {0x00, 0x20, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0xFF};
    ASSERT_TRUE(registry.Write("Buttons", damaged, sizeof damaged));

    GetMenuHash().CloseAll();
    RecreateFrame();
    ASSERT_TRUE(frame->menuBar.LoadState(testProfile));
    EXPECT_EQ(frame->menuResets, std::vector<UINT>{IDR_DEMO_MENU});
    EXPECT_EQ(Texts(), defaultTexts);
    ShowDocumentMenu();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Processing"}));
}

TEST_F(MenuStateTest, ResettingRebuildsEveryMenuFromItsResource)
{
    EditBothMenus();
    const HMENU oldDocumentMenu = documentType->m_hMenuShared;
    ASSERT_TRUE(frame->menuBar.RestoreOriginalState());
    EXPECT_EQ(Texts(), defaultTexts);
    // The document type shows a fresh menu; the old one is gone.
    EXPECT_NE(documentType->m_hMenuShared, oldDocumentMenu);
    EXPECT_FALSE(IsMenu(oldDocumentMenu));
    ShowDocumentMenu();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Process"}));
    ShowDefaultMenu();
    EXPECT_EQ(Texts(), defaultTexts);
}

TEST_F(MenuStateTest, ResetMenusCanStillBeTornOff)
{
    CVaroTearOffManager tearOff(40000, 40009);
    SetTearOffManager(&tearOff);
    auto processTearOffId = [&] {
        ShowDocumentMenu();
        auto* process = dynamic_cast<CVaroToolbarMenuButton*>(frame->menuBar.GetButton(1));
        const UINT id = process && process->text == "&Process" ? process->tearOffId : 0;
        ShowDefaultMenu();
        return id;
    };
    EXPECT_NE(processTearOffId(), 0u);
    ASSERT_TRUE(frame->menuBar.RestoreOriginalState());
    EXPECT_NE(processTearOffId(), 0u);
    SetTearOffManager(nullptr);
}

TEST_F(MenuStateTest, ResettingWhileCustomisingLeavesTheFreshMenuShownWhenTheMenuPageCloses)
{
    EditBothMenus();
    {
        CVaroMenuPage page(frame, TRUE);
        ASSERT_TRUE(page.AttachMenuBar());
        EXPECT_EQ(frame->menuBar.menuPage, &page);
        // The user looks at the document's menu and resets every menu.
        ASSERT_TRUE(page.SelectMenu(documentType, FALSE));
        EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Processing"}));
        ASSERT_TRUE(frame->menuBar.RestoreOriginalState());
        // The page shows the fresh menu of the type it had chosen.
        EXPECT_EQ(page.GetChosenType(), nullptr);
        EXPECT_EQ(page.GetShownMenu(), frame->menuBar.GetDefaultMenu());
        EXPECT_EQ(Texts(), defaultTexts);
        ASSERT_TRUE(page.SelectMenu(documentType, FALSE));
        EXPECT_EQ(Texts(), (std::vector<std::string>{"&File", "&Process"}));
    }
    EXPECT_EQ(frame->menuBar.menuPage, nullptr);
    EXPECT_TRUE(IsMenu(frame->menuBar.GetMenu()));
    EXPECT_EQ(frame->menuBar.GetMenu(), frame->menuBar.GetDefaultMenu());
    EXPECT_EQ(Texts(), defaultTexts);
}

TEST_F(MenuStateTest, SubMenusBecomeItemsOfTheBarsMenuItemClass)
{
    frame->menuBar.menuItemClass = RUNTIME_CLASS(CMarkedMenuItem);
    frame->menuBar.CreateFromMenu(frame->menuBar.GetMenu(), FALSE, TRUE);
    EXPECT_EQ(Texts(), defaultTexts);
    for (int i = 0; i < frame->menuBar.GetCount(); ++i)
        EXPECT_NE(dynamic_cast<CMarkedMenuItem*>(frame->menuBar.GetButton(i)), nullptr) << i;
    Click(ButtonCentre(frame->menuBar, 1));
    CVaroPopupMenu* edit = CVaroPopupMenu::GetActivePopup();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuBar()->GetCount(), 5);
}

} // namespace
