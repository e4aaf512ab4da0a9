#include "ribbon/RibbonCustomizePage.h"

#include <commctrl.h>

#include "classlib/dialogs/DataExchange.h"
#include "classlib/docview/FrameWnd.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonCustomize.h"
#include "ribbon/RibbonKeyboardCustomizeDlg.h"
#include "ribbon/RibbonResource.h"
#include "theme/MenuImages.h"
#include "theme/UiLibResources.h"

IMPLEMENT_DYNAMIC(CVaroRibbonCustomizePage, CVaroPropertyPage)

BEGIN_MESSAGE_MAP(CVaroRibbonCustomizePage, CVaroPropertyPage)
    ON_CBN_SELENDOK(IDC_VARO_RIBBON_CATEGORIES, OnCategoryChosen)
    ON_LBN_SELCHANGE(IDC_VARO_RIBBON_COMMANDS, UpdateAddButton)
    ON_LBN_DBLCLK(IDC_VARO_RIBBON_COMMANDS, OnAdd)
    ON_BN_CLICKED(IDC_VARO_RIBBON_ADD, OnAdd)
    ON_BN_CLICKED(IDC_VARO_RIBBON_REMOVE, OnRemove)
    ON_LBN_DBLCLK(IDC_VARO_RIBBON_TOOLBAR_COMMANDS, OnRemove)
    ON_LBN_SELCHANGE(IDC_VARO_RIBBON_TOOLBAR_COMMANDS, UpdateButtons)
    ON_BN_CLICKED(IDC_VARO_RIBBON_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_VARO_RIBBON_MOVE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_VARO_RIBBON_RESET, OnResetList)
    ON_BN_CLICKED(IDC_VARO_RIBBON_KEYBOARD, OnKeyboard)
END_MESSAGE_MAP()

CVaroRibbonCustomizePage::CVaroRibbonCustomizePage(CVaroRibbonBar* bar)
    : CVaroPropertyPage(IDD_VARO_RIBBON_CUSTOMIZE), commandsList(bar, TRUE), toolbarList(bar, TRUE), ribbonBar(bar)
{
    showBelow = bar && bar->IsQuickAccessToolbarOnTop() ? FALSE : TRUE;
}

void CVaroRibbonCustomizePage::AddCustomCategory(const std::string& name, const std::vector<UINT>& ids)
{
    customCategories.push_back(std::make_unique<CVaroRibbonCustomCategory>(name, ids));
}

void CVaroRibbonCustomizePage::DoDataExchange(CDataExchange* exchange)
{
    CVaroPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_VARO_RIBBON_ADD, addButton);
    DDX_Control(exchange, IDC_VARO_RIBBON_REMOVE, removeButton);
    DDX_Control(exchange, IDC_VARO_RIBBON_COMMANDS, commandsList);
    DDX_Control(exchange, IDC_VARO_RIBBON_TOOLBAR_COMMANDS, toolbarList);
    DDX_Control(exchange, IDC_VARO_RIBBON_CATEGORIES, categories);
    DDX_Control(exchange, IDC_VARO_RIBBON_MOVE_UP, moveUpButton);
    DDX_Control(exchange, IDC_VARO_RIBBON_MOVE_DOWN, moveDownButton);
    DDX_CBIndex(exchange, IDC_VARO_RIBBON_CATEGORIES, categoryIndex);
    DDX_Check(exchange, IDC_VARO_RIBBON_SHOW_BELOW, showBelow);
}

void CVaroRibbonCustomizePage::AddCategoryEntry(const std::string& text, CObject* category)
{
    categories.SetItemDataPtr(categories.AddString(text.c_str()), category);
}

void CVaroRibbonCustomizePage::AddSeparatorLine()
{
    AddCategoryEntry("----------", nullptr);
}

BOOL CVaroRibbonCustomizePage::OnInitDialog()
{
    CVaroPropertyPage::OnInitDialog();
    if (dynamic_cast<CVaroRibbonCustomize*>(GetParentSheet())) {
        // The sheet's tab carries the page's caption.
        const HWND sheet = ::GetParent(m_hWnd);
        char caption[128] = {};
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = caption;
        tab.cchTextMax = sizeof caption;
        if (TabCtrl_GetItem(PropSheet_GetTabControl(sheet), 0, &tab))
            ::SetWindowTextA(sheet, caption);
    }
    moveUpButton.SetStdImage(CVaroMenuImages::ArrowUpLarge);
    moveDownButton.SetStdImage(CVaroMenuImages::ArrowDownLarge);

    for (const auto& custom : customCategories)
        AddCategoryEntry(custom->name, custom.get());
    if (categories.GetCount() > 0)
        AddSeparatorLine();
    if (ribbonBar) {
        if (CVaroRibbonCategory* main = ribbonBar->mainCategory.get()) {
            AddCategoryEntry(StripAmpersands(main->GetName()), main);
            AddSeparatorLine();
        }
        std::vector<CVaroRibbonCategory*> contextual;
        for (int i = 0; i < ribbonBar->GetCategoryCount(); ++i) {
            CVaroRibbonCategory* category = ribbonBar->GetCategory(i);
            if (category->contextId != 0)
                contextual.push_back(category);
            else
                AddCategoryEntry(StripAmpersands(category->GetName()), category);
        }
        if (!contextual.empty())
            AddSeparatorLine();
        for (CVaroRibbonCategory* category : contextual) {
            std::string context;
            const std::string name = StripAmpersands(category->GetName());
            AddCategoryEntry(ribbonBar->GetContextCaptionText(category->contextId, context) ? context + " | " + name : name,
                             category);
        }
    }
    if (categories.GetCount() > 0) {
        categories.SetCurSel(0);
        OnCategoryChosen();
    }
    std::vector<UINT> ids;
    if (ribbonBar)
        ribbonBar->ListQuickAccessCommands(ids);
    toolbarList.FillWithCommands(ids, FALSE);
    UpdateButtons();
    return TRUE;
}

void CVaroRibbonCustomizePage::OnCategoryChosen()
{
    int chosen = categories.GetCurSel();
    if (chosen < 0)
        return;
    if (!categories.GetItemDataPtr(chosen)) {
        // A separator line passes the choice on to the entry below it.
        if (chosen + 1 >= categories.GetCount())
            return;
        categories.SetCurSel(++chosen);
    }
    auto* object = static_cast<CObject*>(categories.GetItemDataPtr(chosen));
    if (auto* custom = dynamic_cast<CVaroRibbonCustomCategory*>(object))
        commandsList.FillWithCommands(custom->ids, FALSE);
    else
        commandsList.FillWithCategory(dynamic_cast<CVaroRibbonCategory*>(object));
    UpdateAddButton();
}

void CVaroRibbonCustomizePage::UpdateAddButton()
{
    CVaroBaseRibbonElement* element = commandsList.GetSelectedElement();
    addButton.EnableWindow(element &&
                           (element->GetID() == 0 || toolbarList.IndexOfCommand(element->GetID()) < 0));
}

void CVaroRibbonCustomizePage::UpdateButtons()
{
    const int selected = toolbarList.GetCurSel();
    moveUpButton.EnableWindow(selected > 0);
    moveDownButton.EnableWindow(selected >= 0 && selected < toolbarList.GetCount() - 1);
    removeButton.EnableWindow(selected >= 0);
}

void CVaroRibbonCustomizePage::OnAdd()
{
    CVaroBaseRibbonElement* element = commandsList.GetSelectedElement();
    if (element && toolbarList.AppendElement(element)) {
        const int selected = commandsList.GetCurSel();
        if (selected < commandsList.GetCount() - 1)
            commandsList.SetCurSel(selected + 1);
    }
    UpdateButtons();
    UpdateAddButton();
}

void CVaroRibbonCustomizePage::OnRemove()
{
    const int selected = toolbarList.GetCurSel();
    if (selected < 0)
        return;
    toolbarList.DeleteString(static_cast<UINT>(selected));
    toolbarList.SetCurSel(selected < toolbarList.GetCount() ? selected : toolbarList.GetCount() - 1);
    UpdateButtons();
    UpdateAddButton();
}

void CVaroRibbonCustomizePage::MoveSelection(int step)
{
    const int selected = toolbarList.GetCurSel();
    const int target = selected + step;
    if (selected < 0 || target < 0 || target >= toolbarList.GetCount())
        return;
    CString text;
    toolbarList.GetText(selected, text);
    void* element = toolbarList.GetItemDataPtr(selected);
    toolbarList.DeleteString(static_cast<UINT>(selected));
    toolbarList.InsertString(target, text);
    toolbarList.SetItemDataPtr(target, element);
    toolbarList.SetCurSel(target);
    UpdateButtons();
}

void CVaroRibbonCustomizePage::OnResetList()
{
    CString question;
    question.Format(IDS_VARO_RESET_TOOLBAR_PROMPT, "");
    question.Remove('\'');
    CString caption;
    GetParent()->GetWindowText(caption);
    if (::MessageBoxA(m_hWnd, question, caption, MB_OKCANCEL | MB_ICONWARNING) != IDOK || !ribbonBar)
        return;
    std::vector<UINT> ids;
    ribbonBar->quickAccessToolbar.CollectDefaultCommands(ids);
    toolbarList.FillWithCommands(ids, FALSE);
    UpdateButtons();
    UpdateAddButton();
}

void CVaroRibbonCustomizePage::OnKeyboard()
{
    CVaroRibbonKeyboardCustomizeDlg dialog(ribbonBar, this);
    dialog.DoModal();
}

void CVaroRibbonCustomizePage::OnOK()
{
    UpdateData(TRUE);
    if (!ribbonBar)
        return;
    std::vector<UINT> ids;
    for (int i = 0; i < toolbarList.GetCount(); ++i)
        if (CVaroBaseRibbonElement* element = toolbarList.GetElement(i))
            ids.push_back(element->GetID());
    ribbonBar->quickAccessToolbar.RebuildFromCommands(ribbonBar, ids);
    ribbonBar->SetQuickAccessToolbarOnTop(!showBelow);
    ribbonBar->Relayout();
}
