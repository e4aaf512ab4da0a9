#include "customize/MousePage.h"

#include <algorithm>
#include <vector>

#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/MouseManager.h"
#include "customize/CustomizeResource.h"
#include "customize/ToolbarCustomize.h"

IMPLEMENT_DYNCREATE(CVaroMousePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVaroMousePage, CPropertyPage)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_VARO_MOUSE_VIEWS, OnViewChanged)
    ON_BN_CLICKED(IDC_VARO_NO_DBLCLICK, OnNoDoubleClick)
    ON_BN_CLICKED(IDC_VARO_USE_DBLCLICK, OnUseDoubleClick)
    ON_LBN_SELCHANGE(IDC_VARO_MOUSE_COMMANDS, OnCommandChosen)
END_MESSAGE_MAP()

CVaroMousePage::CVaroMousePage() : CPropertyPage(IDD_VARO_MOUSE_PAGE) {}

BOOL CVaroMousePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    viewList.SubclassDlgItem(IDC_VARO_MOUSE_VIEWS, this);
    commandList.SubclassDlgItem(IDC_VARO_MOUSE_COMMANDS, this);
    FillViews();
    if (auto* sheet = dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet()))
        sheet->ListAllCommands(commandList);
    if (viewList.GetItemCount() > 0) {
        viewList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        viewList.EnsureVisible(0, FALSE);
    } else {
        ShowViewCommand();
    }
    return TRUE;
}

void CVaroMousePage::FillViews()
{
    const CVaroMouseManager* manager = GetMouseManager();
    std::vector<std::string> names;
    if (manager)
        manager->GetViewNames(names);
    const int iconWidth = GetSystemMetrics(SM_CXSMICON);
    images.Create(iconWidth, GetSystemMetrics(SM_CYSMICON), ILC_MASK | ILC_COLOR32,
                  static_cast<int>(names.size()), 1);
    viewList.SetImageList(&images, LVSIL_SMALL);
    RECT client;
    viewList.GetClientRect(&client);
    viewList.InsertColumn(0, "", LVCFMT_LEFT, client.right - 1);

    int widest = 0;
    for (const std::string& name : names) {
        const int view = manager->GetViewIdByName(name);
        int image = -1;
        if (const UINT iconId = manager->GetViewIconId(view)) {
            if (const HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(iconId))) {
                image = images.Add(icon);
                DestroyIcon(icon);
            }
        }
        // Byte order, case counts: before the first item whose text is greater.
        int position = 0;
        while (position < viewList.GetItemCount() &&
               std::string(static_cast<const char*>(viewList.GetItemText(position, 0))) <= name)
            ++position;
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
        item.iItem = position;
        item.pszText = const_cast<char*>(name.c_str());
        item.iImage = image;
        item.lParam = view;
        viewList.InsertItem(&item);
        widest = std::max(widest, static_cast<int>(viewList.SendMessage(LVM_GETSTRINGWIDTHA, 0,
                                                                          reinterpret_cast<LPARAM>(name.c_str()))));
    }
    viewList.SetColumnWidth(0, widest + iconWidth + 10);
}

std::string CVaroMousePage::Description(UINT command) const
{
    CString text;
    auto* sheet = dynamic_cast<CVaroToolbarCustomize*>(GetParentSheet());
    if (CFrameWnd* frame = sheet ? sheet->GetCustomizedFrame() : nullptr)
        frame->GetMessageString(command, text);
    return static_cast<const char*>(text);
}

void CVaroMousePage::EnableCommands(BOOL enable)
{
    commandList.EnableWindow(enable);
    GetDlgItem(IDC_VARO_MOUSE_DESCRIPTION)->EnableWindow(enable);
    if (!enable) {
        commandList.SetCurSel(-1);
        SetDlgItemText(IDC_VARO_MOUSE_DESCRIPTION, "");
    }
}

void CVaroMousePage::ShowViewCommand()
{
    const CVaroMouseManager* manager = GetMouseManager();
    const UINT command = manager && currentView >= 0 ? manager->GetViewDblClickCommand(currentView) : 0;
    CheckDlgButton(IDC_VARO_USE_DBLCLICK, command ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_VARO_NO_DBLCLICK, command ? BST_UNCHECKED : BST_CHECKED);
    EnableCommands(command != 0);
    if (!command)
        return;
    SetDlgItemText(IDC_VARO_MOUSE_DESCRIPTION, Description(command).c_str());
    for (int entry = 0; entry < commandList.GetCount(); ++entry)
        if (commandList.GetItemData(entry) == command) {
            commandList.SetCurSel(entry);
            commandList.SetTopIndex(entry);
            break;
        }
}

void CVaroMousePage::OnViewChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!(reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE))
        return;
    const int selected = viewList.GetNextItem(-1, LVNI_SELECTED);
    currentView = selected >= 0 ? static_cast<int>(viewList.GetItemData(selected)) : -1;
    ShowViewCommand();
}

void CVaroMousePage::OnNoDoubleClick()
{
    if (CVaroMouseManager* manager = GetMouseManager(); manager && currentView >= 0)
        manager->SetCommandForDblClick(currentView, 0);
    EnableCommands(FALSE);
}

void CVaroMousePage::OnUseDoubleClick()
{
    EnableCommands(TRUE);
    if (currentView < 0) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // No command until the user picks one.
    if (CVaroMouseManager* manager = GetMouseManager())
        manager->SetCommandForDblClick(currentView, 0);
}

void CVaroMousePage::OnCommandChosen()
{
    const int entry = commandList.GetCurSel();
    if (currentView < 0 || entry < 0) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    const UINT command = static_cast<UINT>(commandList.GetItemData(entry));
    SetDlgItemText(IDC_VARO_MOUSE_DESCRIPTION, Description(command).c_str());
    if (CVaroMouseManager* manager = GetMouseManager())
        manager->SetCommandForDblClick(currentView, command);
}
