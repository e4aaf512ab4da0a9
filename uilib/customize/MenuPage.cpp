#include "customize/MenuPage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "classlib/app/WinApp.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/MenuBar.h"
#include "commandbars/MenuHash.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"

IMPLEMENT_DYNCREATE(CVaroMenuPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroMenuPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_VARO_FRAME_MENUS, OnFrameMenuChosen)
    ON_CBN_SELCHANGE(IDC_VARO_CONTEXT_MENUS, OnContextMenuChosen)
    ON_BN_CLICKED(IDC_VARO_RESET_FRAME_MENU, ResetFrameMenu)
    ON_BN_CLICKED(IDC_VARO_RESET_CONTEXT_MENU, ResetContextMenu)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const char* const animationNames[] = {"None", "Unfold", "Slide", "Fade", "[Default]"};
constexpr int defaultAnimationEntry = 4;

} // namespace

CVaroMenuPage::CVaroMenuPage(CFrameWnd* ownerFrame, BOOL asCategories)
    : CPropertyPage(IDD_VARO_MENU_PAGE), frame(ownerFrame), menusAsCategories(asCategories)
{
}

CVaroMenuPage::~CVaroMenuPage()
{
    DetachMenuBar();
}

int CVaroMenuPage::AnimationEntry(int animation)
{
    return animation == CVaroPopupMenu::SystemDefaultAnimation ? defaultAnimationEntry : animation;
}

int CVaroMenuPage::AnimationOfEntry(int entry)
{
    return entry == defaultAnimationEntry ? CVaroPopupMenu::SystemDefaultAnimation : entry;
}

void CVaroMenuPage::ShowControl(int id, BOOL show) const
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
    if (!show)
        ::EnableWindow(control, FALSE);
}

BOOL CVaroMenuPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    HWND animations = ::GetDlgItem(m_hWnd, IDC_VARO_MENU_ANIMATION);
    for (const char* name : animationNames)
        ::SendMessageA(animations, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendMessageA(animations, CB_SETCURSEL, AnimationEntry(CVaroPopupMenu::animationType), 0);
    CheckDlgButton(IDC_VARO_MENU_SHADOWS, CVaroPopupMenu::menuShadows ? BST_CHECKED : BST_UNCHECKED);

    if (AttachMenuBar()) {
        FillControls();
    } else {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VARO_FRAME_MENUS), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VARO_RESET_FRAME_MENU), FALSE);
        description = CCustomizeButton::LibraryString(IDS_VARO_CANNOT_CUSTOMIZE_MENUS);
        SetDlgItemText(IDC_VARO_MENU_DESCRIPTION, description.c_str());
    }

    HWND contexts = ::GetDlgItem(m_hWnd, IDC_VARO_CONTEXT_MENUS);
    ::SendMessageA(contexts, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(CCustomizeButton::LibraryString(IDS_VARO_NO_CONTEXT_MENU).c_str()));
    ::SendMessageA(contexts, CB_SETCURSEL, 0, 0);
    if (CVaroContextMenuManager* manager = GetContextMenuManager()) {
        std::vector<std::string> names;
        manager->GetMenuNames(names);
        for (const std::string& name : names)
            ::SendMessageA(contexts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::EnableWindow(contexts, !names.empty());
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VARO_CONTEXT_LABEL), !names.empty());
    } else {
        for (int id : {IDC_VARO_CONTEXT_LABEL, IDC_VARO_CONTEXT_MENUS, IDC_VARO_CONTEXT_HINT, IDC_VARO_CONTEXT_GROUP,
                       IDC_VARO_RESET_CONTEXT_MENU})
            ShowControl(id, FALSE);
    }

    auto* sheet = dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet());
    const UINT options = sheet ? sheet->GetOptions() : 0;
    if (!(options & CVaroToolbarCustomize::MenuShadowsOption))
        ShowControl(IDC_VARO_MENU_SHADOWS, FALSE);
    if (!(options & CVaroToolbarCustomize::MenuAnimationsOption)) {
        ShowControl(IDC_VARO_ANIMATION_LABEL, FALSE);
        ShowControl(IDC_VARO_MENU_ANIMATION, FALSE);
    }
    return TRUE;
}

BOOL CVaroMenuPage::AttachMenuBar(CVaroMenuBar* bar)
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
    BOOL typeMatched = FALSE;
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
            if (!typeMatched && type->m_hMenuShared == initialMenu) {
                chosen = type;
                typeMatched = TRUE;
            }
        }
    entries.push_back(nullptr);
    defaultMenuChosen = !typeMatched;
    shownMenu = initialMenu;
    ShowChosenMenu();
    return TRUE;
}

void CVaroMenuPage::FillControls()
{
    HWND combo = ::GetDlgItem(m_hWnd, IDC_VARO_FRAME_MENUS);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (CMultiDocTemplate* type : entries) {
        CString name;
        if (type)
            type->GetDocString(name, CDocTemplate::fileNewName);
        else
            name = CCustomizeButton::LibraryString(IDS_VARO_DEFAULT_MENU).c_str();
        const LRESULT entry = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        ::SendMessageA(combo, CB_SETITEMDATA, entry, reinterpret_cast<LPARAM>(type));
        if (type == chosen)
            ::SendMessageA(combo, CB_SETCURSEL, entry, 0);
    }
    ShowChosenMenu();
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
    if (m_hWnd)
        ::SendDlgItemMessageA(m_hWnd, IDC_VARO_FRAME_MENUS, CB_SETCURSEL, entry - entries.begin(), 0);
    ShowChosenMenu();
    return TRUE;
}

void CVaroMenuPage::OnFrameMenuChosen()
{
    const LRESULT entry = ::SendDlgItemMessageA(m_hWnd, IDC_VARO_FRAME_MENUS, CB_GETCURSEL, 0, 0);
    if (entry < 0 || entry >= static_cast<LRESULT>(entries.size()))
        return;
    chosen = entries[static_cast<size_t>(entry)];
    ShowChosenMenu();
}

void CVaroMenuPage::ShowChosenMenu()
{
    if (!menuBar)
        return;
    if (shownMenu)
        KeepShownMenu(shownMenu);
    HMENU menu = nullptr;
    if (chosen) {
        CString typeName;
        chosen->GetDocString(typeName, CDocTemplate::regFileTypeName);
        description = typeName.GetString();
        icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(chosen->m_nIDResource));
        if (!icon)
            icon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
        menu = chosen->m_hMenuShared;
    } else {
        description = CCustomizeButton::LibraryString(IDS_VARO_DEFAULT_MENU_DESCRIPTION);
        CWnd* main = AfxGetMainWnd();
        icon = main ? reinterpret_cast<HICON>(::GetClassLongPtrA(main->m_hWnd, GCLP_HICON)) : nullptr;
        menu = menuBar->GetDefaultMenu();
    }
    menuBar->CreateFromMenu(menu, FALSE, FALSE);
    shownMenu = menu;
    if (m_hWnd) {
        SetDlgItemText(IDC_VARO_MENU_DESCRIPTION, description.c_str());
        ::SendDlgItemMessageA(m_hWnd, IDC_VARO_MENU_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
}

void CVaroMenuPage::KeepShownMenu(HMENU menu)
{
    menuBar->SetHotButton(-1);
    GetMenuHash().SaveMenuBar(menu, menuBar);
}

HMENU CVaroMenuPage::ReloadChosenMenu(HMENU& oldMenu)
{
    const UINT resource = chosen ? chosen->m_nIDResource : menuBar->defaultMenuResId;
    if (!resource)
        return nullptr;
    HMENU fresh = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resource));
    if (!fresh)
        return nullptr;
    if (chosen) {
        oldMenu = chosen->m_hMenuShared;
        chosen->m_hMenuShared = fresh;
        menuBar->CreateFromMenu(fresh, FALSE, TRUE);
        CVaroMenuBar::UpdateMDIChildrenMenus(chosen);
    } else {
        oldMenu = menuBar->GetDefaultMenu();
        menuBar->OnDefaultMenuLoaded(fresh);
        menuBar->CreateFromMenu(fresh, TRUE, TRUE);
    }
    if (frame && frame->m_hWnd && frame->SendMessage(CVaroMenuBar::ResetMenuMessage(), resource))
        menuBar->AdjustLayout();
    return fresh;
}

void CVaroMenuPage::ResetFrameMenu()
{
    if (!menuBar || !m_hWnd)
        return;
    const LRESULT entry = ::SendDlgItemMessageA(m_hWnd, IDC_VARO_FRAME_MENUS, CB_GETCURSEL, 0, 0);
    if (entry < 0)
        return;
    char name[256] = {};
    ::SendDlgItemMessageA(m_hWnd, IDC_VARO_FRAME_MENUS, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(name));
    const std::string format = CCustomizeButton::LibraryString(IDS_VARO_RESET_MENU_PROMPT);
    char prompt[512] = {};
    std::snprintf(prompt, sizeof prompt, format.c_str(), name);
    if (PageMessageBox(m_hWnd, prompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    HMENU oldMenu = nullptr;
    HMENU fresh = ReloadChosenMenu(oldMenu);
    if (!fresh)
        return;
    GetMenuHash().SaveMenuBar(fresh, menuBar);
    if (chosen ? oldMenu == initialMenu : defaultMenuChosen)
        initialMenu = fresh;
    if (!chosen && frame)
        frame->m_hMenuDefault = fresh;
    shownMenu = fresh;
    if (frame && frame->m_hWnd)
        frame->OnUpdateFrameMenu(initialMenu);
    GetMenuHash().RemoveMenu(oldMenu);
    ::DestroyMenu(oldMenu);
    menuBar->Invalidate();
    menuBar->UpdateWindow();
}

std::string CVaroMenuPage::ChosenContextName() const
{
    const LRESULT entry = ::SendDlgItemMessageA(m_hWnd, IDC_VARO_CONTEXT_MENUS, CB_GETCURSEL, 0, 0);
    if (entry <= 0)
        return {};
    char name[256] = {};
    ::SendDlgItemMessageA(m_hWnd, IDC_VARO_CONTEXT_MENUS, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(name));
    return name;
}

void CVaroMenuPage::SaveContextPopup(CVaroPopupMenu& popup)
{
    RECT window;
    if (popup.m_hWnd && ::GetWindowRect(popup.m_hWnd, &window))
        contextPopupPlace = {window.left, window.top};
    // The items the user dragged in or out are kept for the manager's menu,
    // whose popups show them from now on; the menu itself stays as loaded,
    // for Reset to go back to.
    if (popup.menu && popup.GetMenuBar())
        GetMenuHash().SaveMenuBar(popup.menu, popup.GetMenuBar());
}

void CVaroMenuPage::CloseOpenContextPopup()
{
    CVaroPopupMenu* popup = contextPopup;
    if (!popup)
        return;
    // Forgotten first: its closing is no choice of the user's.
    contextPopup = nullptr;
    SaveContextPopup(*popup);
    if (popup->m_hWnd)
        popup->SendMessage(WM_CLOSE);
}

BOOL CVaroMenuPage::OpenContextMenu(const std::string& name)
{
    UINT id = 0;
    HMENU menu = GetContextMenuManager()->GetMenuByName(name, &id);
    if (!menu) {
        ::MessageBeep(MB_OK);
        return FALSE;
    }
    CWnd* owner = frame ? frame->GetTopLevelFrame() : AfxGetMainWnd();
    auto* popup = new CVaroPopupMenu(this, name);
    // The manager keeps its menu.
    popup->ownsMenu = FALSE;
    if (!owner || !popup->Create(owner, contextPopupPlace.x, contextPopupPlace.y, menu)) {
        if (!popup->m_hWnd)
            delete popup;
        PageMessageBox(m_hWnd, "Can't create context menu!", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    contextPopup = popup;
    contextMenuId = id;
    return TRUE;
}

void CVaroMenuPage::OnContextMenuChosen()
{
    HWND reset = ::GetDlgItem(m_hWnd, IDC_VARO_RESET_CONTEXT_MENU);
    ::EnableWindow(reset, FALSE);
    if (!GetContextMenuManager())
        return;
    contextMenuId = 0;
    CloseOpenContextPopup();
    const std::string name = ChosenContextName();
    if (!name.empty() && OpenContextMenu(name))
        ::EnableWindow(reset, TRUE);
}

void CVaroMenuPage::CloseContextMenu(CVaroPopupMenu* popup)
{
    if (!popup || popup != contextPopup)
        return;
    contextPopup = nullptr;
    SaveContextPopup(*popup);
    if (!m_hWnd)
        return;
    ::SendDlgItemMessageA(m_hWnd, IDC_VARO_CONTEXT_MENUS, CB_SETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VARO_RESET_CONTEXT_MENU), FALSE);
    contextMenuId = 0;
}

void CVaroMenuPage::ResetContextMenu()
{
    CVaroContextMenuManager* manager = GetContextMenuManager();
    const std::string name = ChosenContextName();
    if (!manager || !contextPopup || name.empty())
        return;
    const std::string format = CCustomizeButton::LibraryString(IDS_VARO_RESET_MENU_PROMPT);
    char prompt[512] = {};
    std::snprintf(prompt, sizeof prompt, format.c_str(), name.c_str());
    if (PageMessageBox(m_hWnd, prompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    HMENU menu = manager->GetMenuByName(name);
    if (!menu || !contextPopup) {
        ::MessageBeep(MB_OK);
        return;
    }
    contextPopup->GetMenuBar()->ImportFromMenu(menu);
    GetMenuHash().RemoveMenu(menu);
    if (frame && frame->m_hWnd)
        frame->SendMessage(VaroToolbarResetContextMenuMessage(), contextMenuId, reinterpret_cast<LPARAM>(contextPopup));
    contextPopup->RecalcLayout();
    contextPopup->GetMenuBar()->Invalidate();
}

void CVaroMenuPage::OnDestroy()
{
    const LRESULT animation = ::SendDlgItemMessageA(m_hWnd, IDC_VARO_MENU_ANIMATION, CB_GETCURSEL, 0, 0);
    if (animation >= 0)
        CVaroPopupMenu::animationType = AnimationOfEntry(static_cast<int>(animation));
    CVaroPopupMenu::menuShadows = IsDlgButtonChecked(IDC_VARO_MENU_SHADOWS) == BST_CHECKED;
    DetachMenuBar();
    CloseOpenContextPopup();
    Default();
}

void CVaroMenuPage::DetachMenuBar()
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
