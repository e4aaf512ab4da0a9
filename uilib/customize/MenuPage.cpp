#include "customize/MenuPage.h"

#include <algorithm>

#include "classlib/app/WinApp.h"
#include "classlib/docview/DocTemplate.h"
#include "commandbars/MenuBar.h"
#include "commandbars/MenuHash.h"

CVaroMenuPage::CVaroMenuPage(CFrameWnd* ownerFrame, BOOL asCategories)
    : frame(ownerFrame), menusAsCategories(asCategories)
{
}

CVaroMenuPage::~CVaroMenuPage()
{
    OnDestroy();
}

BOOL CVaroMenuPage::OnInitDialog(CVaroMenuBar* bar)
{
    menuBar = bar;
    if (!menuBar)
        for (CVaroToolBar* toolbar : CVaroToolBar::GetAllToolbars())
            if (auto* found = dynamic_cast<CVaroMenuBar*>(toolbar);
                found && CWnd::FromHandlePermanent(found->m_hWnd) == found) {
                menuBar = found;
                break;
            }
    if (!menuBar)
        return FALSE;
    menuBar->menuPage = this;
    initialMenu = menuBar->GetMenu();
    KeepShownMenu(initialMenu);

    entries.clear();
    chosen = nullptr;
    if (CWinApp* app = AfxGetApp(); app && menusAsCategories)
        for (POSITION position = app->GetFirstDocTemplatePosition(); position;) {
            auto* type = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(position));
            if (!type || !type->m_hMenuShared)
                continue;
            // Two document types of one resource share one entry.
            const UINT resource = type->m_nIDResource;
            if (std::any_of(entries.begin(), entries.end(),
                            [resource](const CMultiDocTemplate* listed) { return listed->m_nIDResource == resource; }))
                continue;
            entries.push_back(type);
            if (!chosen && type->m_hMenuShared == initialMenu)
                chosen = type;
        }
    entries.push_back(nullptr);
    shownMenu = initialMenu;
    OnFrameMenuChosen();
    return TRUE;
}

BOOL CVaroMenuPage::SelectMenu(CDocTemplate* documentType, BOOL keepShown)
{
    const auto entry = std::find(entries.begin(), entries.end(), documentType);
    if (!menuBar || entry == entries.end())
        return FALSE;
    if (!keepShown)
        shownMenu = nullptr;
    initialMenu = menuBar->GetMenu();
    chosen = *entry;
    OnFrameMenuChosen();
    return TRUE;
}

void CVaroMenuPage::OnFrameMenuChosen()
{
    if (!menuBar)
        return;
    if (shownMenu)
        KeepShownMenu(shownMenu);
    HMENU menu = chosen ? chosen->m_hMenuShared : menuBar->GetDefaultMenu();
    menuBar->CreateFromMenu(menu, FALSE, FALSE);
    shownMenu = menu;
}

void CVaroMenuPage::KeepShownMenu(HMENU menu)
{
    menuBar->SetHotButton(-1);
    GetMenuHash().SaveMenuBar(menu, menuBar);
}

void CVaroMenuPage::OnDestroy()
{
    if (!menuBar)
        return;
    menuBar->menuPage = nullptr;
    if (shownMenu)
        KeepShownMenu(shownMenu);
    // The bar shows again what it showed before the user customised.
    if (initialMenu)
        menuBar->CreateFromMenu(initialMenu, FALSE, FALSE);
    menuBar = nullptr;
    shownMenu = initialMenu = nullptr;
}
