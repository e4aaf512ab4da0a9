#include "customize/OptionsPage.h"

#include "classlib/app/WinApp.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/MenuBar.h"
#include "commandbars/ToolBar.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroOptionsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroOptionsPage, CPropertyPage)
    ON_BN_CLICKED(IDC_VARO_SHOW_TOOLTIPS, OnTooltips)
    ON_BN_CLICKED(IDC_VARO_SHOW_SHORTCUT_KEYS, OnShortcutKeys)
    ON_BN_CLICKED(IDC_VARO_LARGE_ICONS, OnLargeIcons)
    ON_BN_CLICKED(IDC_VARO_LOOK_2000, OnLook2000)
    ON_BN_CLICKED(IDC_VARO_RECENTLY_USED_MENUS, OnRecentlyUsedMenus)
    ON_BN_CLICKED(IDC_VARO_FULL_MENUS_AFTER_DELAY, OnFullMenusAfterDelay)
    ON_BN_CLICKED(IDC_VARO_RESET_USAGE, OnResetUsage)
END_MESSAGE_MAP()

CVaroOptionsPage::CVaroOptionsPage(BOOL frameHasMenuBar)
    : CPropertyPage(IDD_VARO_OPTIONS_PAGE), showTooltips(CVaroToolBar::showTooltips),
      showShortcutKeys(CVaroToolBar::showShortcutKeys), recentlyUsedMenus(CVaroMenuBar::recentlyUsedMenus),
      showAllMenusAfterDelay(CVaroMenuBar::showAllMenusAfterDelay), largeIcons(CVaroToolBar::largeIcons),
      look2000(GetVisualManager()->IsLook2000()), hasMenuBar(frameHasMenuBar)
{
}

void CVaroOptionsPage::Enable(int id, BOOL enable) const
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CVaroOptionsPage::Remove(int id) const
{
    ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    Enable(id, FALSE);
}

BOOL CVaroOptionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    auto* sheet = dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet());
    const UINT options = sheet ? sheet->GetOptions() : 0;
    if (options & CVaroToolbarCustomize::NoLargeIconsOption)
        largeIcons = FALSE;
    const std::pair<int, BOOL> boxes[] = {{IDC_VARO_SHOW_TOOLTIPS, showTooltips},
                                          {IDC_VARO_SHOW_SHORTCUT_KEYS, showShortcutKeys},
                                          {IDC_VARO_LARGE_ICONS, largeIcons},
                                          {IDC_VARO_LOOK_2000, look2000},
                                          {IDC_VARO_RECENTLY_USED_MENUS, recentlyUsedMenus},
                                          {IDC_VARO_FULL_MENUS_AFTER_DELAY, showAllMenusAfterDelay}};
    for (const auto& [id, value] : boxes)
        CheckDlgButton(id, value ? BST_CHECKED : BST_UNCHECKED);
    Enable(IDC_VARO_SHOW_SHORTCUT_KEYS, showTooltips);
    Enable(IDC_VARO_FULL_MENUS_AFTER_DELAY, recentlyUsedMenus);
    // Personalised menus are in use only when some commands are basic ones.
    if (CVaroToolBar::basicCommands.empty() || !hasMenuBar)
        for (int id : {IDC_VARO_RECENTLY_USED_MENUS, IDC_VARO_RESET_USAGE, IDC_VARO_PERSONALIZED_HEADING,
                       IDC_VARO_PERSONALIZED_LINE, IDC_VARO_FULL_MENUS_AFTER_DELAY})
            Remove(id);
    if (!(options & CVaroToolbarCustomize::Look2000Option))
        Remove(IDC_VARO_LOOK_2000);
    if (options & CVaroToolbarCustomize::NoLargeIconsOption)
        Remove(IDC_VARO_LARGE_ICONS);
    Remove(IDC_VARO_VISUALIZATIONS);
    return TRUE;
}

void CVaroOptionsPage::OnTooltips()
{
    showTooltips = CVaroToolBar::showTooltips = Checked(IDC_VARO_SHOW_TOOLTIPS);
    Enable(IDC_VARO_SHOW_SHORTCUT_KEYS, showTooltips);
}

void CVaroOptionsPage::OnShortcutKeys()
{
    showShortcutKeys = CVaroToolBar::showShortcutKeys = Checked(IDC_VARO_SHOW_SHORTCUT_KEYS);
}

void CVaroOptionsPage::OnLargeIcons()
{
    largeIcons = Checked(IDC_VARO_LARGE_ICONS);
    CVaroToolBar::SetLargeIcons(largeIcons);
}

void CVaroOptionsPage::OnLook2000()
{
    look2000 = Checked(IDC_VARO_LOOK_2000);
    GetVisualManager()->SetLook2000(look2000);
    if (CWnd* main = AfxGetMainWnd())
        main->Invalidate();
}

void CVaroOptionsPage::OnRecentlyUsedMenus()
{
    recentlyUsedMenus = CVaroMenuBar::recentlyUsedMenus = Checked(IDC_VARO_RECENTLY_USED_MENUS);
    Enable(IDC_VARO_FULL_MENUS_AFTER_DELAY, recentlyUsedMenus);
}

void CVaroOptionsPage::OnFullMenusAfterDelay()
{
    showAllMenusAfterDelay = CVaroMenuBar::showAllMenusAfterDelay = Checked(IDC_VARO_FULL_MENUS_AFTER_DELAY);
}

void CVaroOptionsPage::OnResetUsage()
{
    const std::string prompt = CCustomizeButton::LibraryString(IDS_VARO_RESET_USAGE_PROMPT);
    if (PageMessageBox(m_hWnd, prompt.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        CVaroToolBar::usageCount.Reset();
}
