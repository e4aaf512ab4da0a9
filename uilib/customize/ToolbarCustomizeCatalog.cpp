// The customisation sheet's catalogue of commands: categories of prototype
// buttons built from menus, toolbar resources and the user tools.
#include "customize/ToolbarCustomize.h"

#include <algorithm>

#include "classlib/app/WinApp.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/controls/ListBox.h"
#include "classlib/docview/DocTemplate.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/TearOffManager.h"
#include "commandbars/ToolBar.h"
#include "commandbars/UserToolsManager.h"
#include "docking/DockSite.h"
#include "frames/FrameImpl.h"
#include "frames/MDIFrameWnd.h"

namespace {

// The window-management commands that mark a menu as the Window menu.
constexpr UINT firstWindowCommand = 57648;
constexpr UINT lastWindowCommand = 57663;
constexpr UINT noCommand = static_cast<UINT>(-1);

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string WithoutAmpersands(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// "File" and "Save &As...\tCtrl+S" give "FileSaveAs...": each word's first
// letter upper-cased, blanks removed, the shortcut cut off.
std::string CustomListText(const std::string& path, const std::string& text)
{
    std::string joined = path + text;
    joined = joined.substr(0, joined.find('\t'));
    std::string result;
    BOOL afterBlank = FALSE;
    for (char c : joined) {
        if (c == ' ') {
            afterBlank = TRUE;
            continue;
        }
        result += afterBlank ? static_cast<char>(toupper(static_cast<unsigned char>(c))) : c;
        afterBlank = FALSE;
    }
    return result;
}

std::string MenuItemText(HMENU menu, int position)
{
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

BOOL HasRealCommand(const CVaroToolbarCustomize::ButtonList& list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const auto& button) { return button->id != 0 && button->id != noCommand; });
}

} // namespace

CVaroToolbarCustomize::ButtonList& CVaroToolbarCustomize::CategoryList(const std::string& category)
{
    auto found = categories.find(category);
    if (found != categories.end())
        return found->second;
    if (category != allCommandsName)
        categoryNames.push_back(category);
    return categories[category];
}

const CVaroToolbarCustomize::ButtonList* CVaroToolbarCustomize::GetCategory(const std::string& name) const
{
    const auto found = categories.find(name);
    return found == categories.end() ? nullptr : &found->second;
}

std::string CVaroToolbarCustomize::CatalogText(const CVaroToolbarButton& button) const
{
    std::string text = Trimmed(button.text);
    if (text.empty())
        return CCustomizeButton::CommandName(button.id);
    if (!keepAmpersands)
        text = WithoutAmpersands(text);
    return text.substr(0, text.find('\t'));
}

void CVaroToolbarCustomize::AddButton(const std::string& category, const CVaroToolbarButton& button, int position)
{
    if (!button.IsEditable() || CVaroToolBar::IsCommandRestricted(button.id))
        return;
    std::string text;
    BOOL toolButton = FALSE;
    CVaroUserToolsManager* tools = GetUserToolsManager();
    if (tools && tools->IsUserToolCmd(button.id)) {
        const CVaroUserTool* tool = tools->FindTool(button.id);
        if (!tool)
            return;
        text = tool->label;
        toolButton = TRUE;
    } else {
        text = CatalogText(button);
    }
    if (text.empty())
        return;

    ButtonList& list = CategoryList(category);
    const auto present = std::find_if(list.begin(), list.end(), [&button](const auto& listed) {
        return listed->id == button.id && (button.id != noCommand || listed->text == button.text);
    });
    if (present != list.end()) {
        if ((*present)->text.empty())
            (*present)->text = button.text;
        return;
    }
    std::unique_ptr<CVaroToolbarButton> copy = button.Clone();
    copy->text = text;
    if (toolButton)
        copy->SetImage(0);
    CVaroToolbarButton* added = copy.get();
    if (position < 0 || position >= static_cast<int>(list.size()))
        list.push_back(std::move(copy));
    else
        list.insert(list.begin() + position, std::move(copy));
    if (category != allCommandsName)
        AddButton(allCommandsName, button, -1);
    added->SyncWithOtherInstances();
}

BOOL CVaroToolbarCustomize::AddToolBar(const std::string& category, UINT resourceId)
{
    std::vector<UINT> commands;
    if (!CVaroToolBar::ReadResourceCommands(resourceId, commands))
        return FALSE;
    for (UINT command : commands)
        if (command != 0)
            AddButton(category, CVaroToolbarButton(command, -1), -1);
    return TRUE;
}

void CVaroToolbarCustomize::AddMenuItems(HMENU menu, BOOL popup, const std::string& category,
                                         const std::string& menuPath)
{
    if (!menu)
        return;
    BOOL windowMenu = FALSE;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        std::string text = MenuItemText(menu, position);
        if (!keepAmpersands)
            text = WithoutAmpersands(text);
        const UINT id = GetMenuItemID(menu, position);
        if (id == 0)
            continue;
        if (id == noCommand) {
            HMENU subMenu = GetSubMenu(menu, position);
            if (!subMenu)
                continue;
            // The tear-off manager reads the id that the item's text carries.
            std::string tagged = text;
            const UINT tearOffId = GetTearOffManager() ? CVaroTearOffManager::ExtractTearOffId(tagged) : 0;
            const std::string subCategory = category.empty() ? WithoutAmpersands(text) : category;
            if (menusAsCategories) {
                if (popup) {
                    CVaroToolbarMenuButton item(noCommand, subMenu, -1, text.c_str());
                    item.tearOffId = tearOffId;
                    AddButton(subCategory, item, -1);
                }
                AddMenuItems(subMenu, popup, subCategory, menuPath + text);
            } else {
                AddMenuItems(subMenu, popup);
            }
            continue;
        }
        if (popup && id >= firstWindowCommand && id <= lastWindowCommand)
            windowMenu = TRUE;
        CVaroUserToolsManager* tools = GetUserToolsManager();
        if (!category.empty() && tools && tools->GetPlaceholderCommand() == id) {
            AddToolButtons(category);
            continue;
        }
        CVaroToolbarButton item(id, -1, text.c_str());
        if (!menuPath.empty())
            item.customText = CustomListText(menuPath, item.text);
        AddButton(category.empty() ? allCommandsName : category, item, -1);
    }
    auto* mdiFrame = dynamic_cast<CVaroMDIFrameWnd*>(frame);
    if (windowMenu && !category.empty() && mdiFrame && mdiFrame->windowsDialogCommand != 0 &&
        mdiFrame->showWindowsDialog)
        AddButton(category, CVaroToolbarButton(mdiFrame->windowsDialogCommand, -1,
                                               mdiFrame->windowsDialogText.c_str()), -1);
}

void CVaroToolbarCustomize::AddToolButtons(const std::string& category)
{
    CVaroUserToolsManager* tools = GetUserToolsManager();
    if (!tools)
        return;
    for (const auto& tool : tools->GetUserTools())
        AddButton(category, CVaroToolbarButton(tool->commandId, 0, tool->label.c_str()), -1);
}

void CVaroToolbarCustomize::AddFrameMenus()
{
    if (CWinApp* app = AfxGetApp())
        for (POSITION position = app->GetFirstDocTemplatePosition(); position;)
            if (auto* type = dynamic_cast<CMultiDocTemplate*>(app->GetNextDocTemplate(position)))
                AddMenuItems(type->m_hMenuShared, FALSE);
    if (!frame)
        return;
    HMENU menu = frame->m_hMenuDefault;
    if (!menu)
        if (auto* site = dynamic_cast<CVaroDockSite*>(frame); site && site->GetFrameImpl())
            if (CVaroMenuBar* bar = site->GetFrameImpl()->GetMenuBar())
                menu = bar->GetDefaultMenu();
    AddMenuItems(menu, FALSE);
}

const char* CVaroToolbarCustomize::GetCommandName(UINT command) const
{
    const ButtonList* all = GetCategory(allCommandsName);
    if (!all)
        return nullptr;
    for (const auto& button : *all)
        if (button->id == command)
            return button->text.c_str();
    return nullptr;
}

int CVaroToolbarCustomize::CountButtonsNamed(const std::string& text, const ButtonList& list)
{
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&text](const auto& button) { return button->text == text; }));
}

const std::string& CVaroToolbarCustomize::ListText(const CVaroToolbarButton& button, const ButtonList& category,
                                                   BOOL allCommands)
{
    const BOOL pathShown =
        !button.customText.empty() && (allCommands || CountButtonsNamed(button.text, category) > 1);
    return pathShown ? button.customText : button.text;
}

std::vector<std::pair<const std::string*, const CVaroToolbarCustomize::ButtonList*>>
CVaroToolbarCustomize::ListedCategories(BOOL includeEmpty) const
{
    std::vector<std::pair<const std::string*, const ButtonList*>> listed;
    for (const std::string& name : categoryNames)
        if (const ButtonList* list = GetCategory(name); list && (includeEmpty || HasRealCommand(*list)))
            listed.emplace_back(&name, list);
    if (const ButtonList* all = GetCategory(allCommandsName))
        listed.emplace_back(&allCommandsName, all);
    return listed;
}

void CVaroToolbarCustomize::ListCategoriesInCombo(CComboBox& combo, BOOL includeEmpty) const
{
    for (const auto& [name, list] : ListedCategories(includeEmpty))
        combo.SetItemDataPtr(combo.AddString(name->c_str()), const_cast<ButtonList*>(list));
}

void CVaroToolbarCustomize::ListCategoriesInListBox(CListBox& listBox, BOOL includeEmpty) const
{
    for (const auto& [name, list] : ListedCategories(includeEmpty))
        listBox.SetItemDataPtr(listBox.AddString(name->c_str()), const_cast<ButtonList*>(list));
}

void CVaroToolbarCustomize::ListAllCommands(CListBox& listBox) const
{
    listBox.ResetContent();
    const ButtonList* all = GetCategory(allCommandsName);
    if (!all)
        return;
    for (const auto& button : *all) {
        const std::string& text = button->customText.empty() ? button->text : button->customText;
        listBox.SetItemData(listBox.AddString(text.c_str()), button->id);
    }
}
