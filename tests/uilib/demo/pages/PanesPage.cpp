#include "PanesPage.h"

#include <string>

#include "DemoMenuBar.h"
#include "DemoPages.h"
#include "classlib/controls/TabCtrl.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/windows/CmdUI.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "panes/OutlookWnd.h"
#include "panes/PropertyPage.h"
#include "panes/ToolBoxPage.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"

namespace {

constexpr DWORD barStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_LEFT;
constexpr DWORD pageStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM |
                            VARO_CBRS_HIDE_INPLACE | VARO_CBRS_GRIPPER;
// The system's stock icons stand in for the page buttons' images.
const LPCSTR stockIcons[] = {IDI_APPLICATION, IDI_INFORMATION, IDI_WARNING, IDI_QUESTION};

} // namespace

CVaroOutlookBarPane* CPanesPage::AddPage(CVaroOutlookBar& bar, const char* name, int buttons)
{
    auto page = std::make_unique<CVaroOutlookBarPane>();
    const UINT id = 0xE910 + static_cast<UINT>(pages.size());
    if (!page->Create(&bar, pageStyle, id, 0))
        return nullptr;
    page->SetOwner(this);
    page->SetTextLabels(TRUE);
    for (int i = 0; i < buttons; ++i) {
        const std::string caption = std::string(name) + " " + std::to_string(i + 1);
        const UINT command = FirstPageCommand + static_cast<UINT>(pages.size()) * 10 + i;
        page->AddButton(LoadIconA(nullptr, stockIcons[i % 4]), caption.c_str(), command);
    }
    CVaroOutlookBarPane* added = page.get();
    bar.AddPage(added, name, -1, TRUE);
    pages.push_back(std::move(page));
    return added;
}

BOOL CPanesPage::CreateNavigationBar(CVaroOutlookBar& bar, UINT id, const char* name, DWORD side,
                                     const std::vector<const char*>& pageNames)
{
    if (!bar.Create(name, this, CRect(0, 0, 200, 400), id, barStyle, 0x3))
        return FALSE;
    bar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    int buttons = 6;
    for (const char* page : pageNames)
        if (!AddPage(bar, page, buttons--))
            return FALSE;
    return bar.DockToFrameWindow(side);
}

BOOL CPanesPage::AddCustomPage()
{
    customPage = classicBar.AddCustomPage("Favourites");
    if (!customPage)
        return FALSE;
    customPage->SetTextLabels(TRUE);
    for (int i = 0; i < 3; ++i) {
        const std::string caption = "Favourite " + std::to_string(i + 1);
        customPage->AddButton(LoadIconA(nullptr, stockIcons[3 - i]), caption.c_str(), FirstCustomPageCommand + i);
    }
    return TRUE;
}

BOOL CPanesPage::CreateTasksPane()
{
    if (!tasksPane.Create("Tasks", this, CRect(0, 0, 220, 400), TRUE, TasksPaneId,
                          WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_RIGHT, VARO_CBRS_TABBED, 0xF))
        return FALSE;
    tasksPane.EnableDocking(VARO_CBRS_ALIGN_ANY);
    tasksPane.EnableNavigationToolbar(TRUE);
    tasksPane.EnableHistoryMenuButtons(TRUE);
    const int restore = tasksPane.AddPage("Restoration");
    const int export_ = tasksPane.AddPage("Export");
    const int file = tasksPane.AddGroup(0, "Recording");
    tasksPane.AddTask(file, "Open a recording", -1, FirstTaskCommand);
    tasksPane.AddTask(file, "Save as MP3", -1, FirstTaskCommand + 1);
    tasksPane.AddSeparator(file);
    tasksPane.AddLabel(file, "Nothing is open", -1, TRUE);
    const int help = tasksPane.AddGroup(0, "Help", FALSE, TRUE);
    tasksPane.AddTask(help, "Getting started", -1, FirstTaskCommand + 2);
    const int noise = tasksPane.AddGroup(restore, "Clean up");
    for (int i = 0; i < 12; ++i)
        tasksPane.AddTask(noise, "Remove clicks, pass " + std::to_string(i + 1), -1, FirstTaskCommand + 10 + i);
    const int mp3 = tasksPane.AddGroup(export_, "MP3");
    tasksPane.AddTask(mp3, "Encoder settings", -1, FirstTaskCommand + 30);
    return tasksPane.DockToFrameWindow(VARO_CBRS_ALIGN_RIGHT);
}

namespace {

// The tool pages both tool boxes show: a list and a grid of ten tools each.
template <typename Box>
BOOL AddToolPages(Box& box, UINT firstCommand)
{
    const struct
    {
        const char* name;
        int mode;
    } pagesToMake[] = {{"Markers", CVaroToolBoxPage::ModeList}, {"Shapes", CVaroToolBoxPage::ModeGrid}};
    for (const auto& made : pagesToMake) {
        CVaroToolBoxPage* page = box.AddToolsPage(made.name, IDB_VARO_BROWSE_IMAGES_4, 16, made.mode);
        if (!page)
            return FALSE;
        for (int i = 0; i < 10; ++i)
            page->AddTool(i % 2, std::string(made.name) + " " + std::to_string(i + 1), firstCommand + i);
    }
    return TRUE;
}

} // namespace

BOOL CPanesPage::CreateToolBox()
{
    if (!toolBox.Create("Tool Box", this, CRect(0, 0, 180, 300), TRUE, ToolBoxId,
                        WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_LEFT, VARO_CBRS_TABBED, 0xF))
        return FALSE;
    toolBox.EnableDocking(VARO_CBRS_ALIGN_ANY);
    return AddToolPages(toolBox, FirstTaskCommand + 100) && toolBox.DockToFrameWindow(VARO_CBRS_ALIGN_BOTTOM);
}

BOOL CPanesPage::CreateToolBoxEx()
{
    if (!toolBoxEx.Create("Tools", this, CRect(0, 0, 180, 300), TRUE, ToolBoxExId,
                          WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_LEFT, VARO_CBRS_TABBED, 0xF))
        return FALSE;
    toolBoxEx.EnableDocking(VARO_CBRS_ALIGN_ANY);
    return AddToolPages(toolBoxEx, FirstTaskCommand + 200) &&
           toolBoxEx.DockNextTo(&toolBox, VARO_CBRS_ALIGN_RIGHT);
}

BOOL CPanesPage::CreateMenuBar()
{
    // The Property Sheet menu: one sheet per look.
    HMENU sheets = CreatePopupMenu();
    const char* looks[] = {"&Tabs", "&Navigation Bar", "T&ree", "&One-Note Tabs", "&List"};
    for (UINT i = 0; i < 5; ++i)
        AppendMenuA(sheets, MF_STRING, FirstSheetCommand + i, looks[i]);
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sheets), "&Property Sheet");
    return DockMenuBar(*this, menuBar, menu, MenuBarId);
}

BOOL CPanesPage::CreateCaptionBar()
{
    if (!captionBar.Create(WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, this, CaptionBarId))
        return FALSE;
    captionBar.SetIcon(LoadIconA(nullptr, IDI_INFORMATION));
    captionBar.SetText("The recording was restored: 214 clicks removed.");
    captionBar.SetButton("Options", CaptionButtonCommand, CVaroCaptionBar::ALIGN_RIGHT);
    return TRUE;
}

CPanesSamplePage::CPanesSamplePage(const char* caption) : caption(caption)
{
    // An empty child dialog 200 x 120 units; the controls are made at initialisation.
    static const struct
    {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } empty = {{WS_CHILD | WS_CAPTION, 0, 0, 0, 0, 200, 120}, 0, 0, 0};
    m_psp.dwFlags |= PSP_DLGINDIRECT | PSP_USETITLE;
    m_psp.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(&empty.dialog);
    m_psp.pszTitle = this->caption;
}

BOOL CPanesSamplePage::OnInitDialog()
{
    ::CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 200, 20, m_hWnd,
                      reinterpret_cast<HMENU>(1000), nullptr, nullptr);
    ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 40, 200, 22, m_hWnd,
                      reinterpret_cast<HMENU>(1001), nullptr, nullptr);
    return CVaroPropertyPage::OnInitDialog();
}

CPanesSampleSheet::CPanesSampleSheet(SheetNavigation look, CWnd* parent) : CVaroPropertySheet("Options", parent)
{
    SetLook(look, 140);
    // The browse button's three pictures stand in for the pages' icons.
    SetIconsList(IDB_VARO_BROWSE_IMAGES_24, 16);
    EnablePageHeader(look == SheetNavigation_Tree ? headerHeight : 0);
    if (look == SheetNavigation_Tree) {
        CVaroPropSheetCategory* program = AddTreeCategory("Program");
        AddPageToTree(program, &general, 0, 0);
        AddPageToTree(program, &editing, 1, 1);
        AddPageToTree(AddTreeCategory("Files"), &output, 2, 2);
    } else {
        for (CPanesSamplePage* page : {&general, &editing, &output})
            AddPage(page);
    }
}

void CPanesSampleSheet::PaintPageHeader(HDC dc, int page, RECT rect)
{
    FillRect(dc, &rect, uiGlobals.brushWindow);
    char title[64] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    item.cchTextMax = sizeof title;
    if (CTabCtrl* tabs = GetTabControl())
        ::SendMessageA(tabs->m_hWnd, TCM_GETITEMA, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
    rect.left += 10;
    SelectedObject bold(dc, uiGlobals.fontBold);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, title, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SetBkMode(dc, oldMode);
}

INT_PTR CPanesPage::OpenSheet(SheetNavigation look)
{
    CPanesSampleSheet sheet(look, this);
    openSheet = &sheet;
    const INT_PTR result = sheet.DoModal();
    openSheet = nullptr;
    return result;
}

BOOL CPanesPage::CreatePage(const RECT& rect)
{
    if (!Create(nullptr, DemoPageTitle("panes").c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
        return FALSE;
    if (!EnableDocking(VARO_CBRS_ALIGN_ANY) || !CreateMenuBar() || !CreateCaptionBar())
        return FALSE;
    paneLayoutBar.SetPaneLayout(TRUE);
    if (!CreateNavigationBar(classicBar, ClassicBarId, "Navigation", VARO_CBRS_ALIGN_LEFT,
                             {"Recording", "Effects", "Labels"}) ||
        !AddCustomPage() ||
        !CreateNavigationBar(paneLayoutBar, PaneLayoutBarId, "Folders", VARO_CBRS_ALIGN_RIGHT,
                             {"Mail", "Calendar", "Contacts", "Tasks", "Notes"}) ||
        !CreateTasksPane() || !CreateToolBox() || !CreateToolBoxEx())
        return FALSE;
    ShowWindow(SW_SHOW);
    RecalcLayout();
    UpdateWindow();
    return TRUE;
}

BOOL CPanesPage::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id >= FirstSheetCommand && id < FirstSheetCommand + 5 && code == CN_COMMAND) {
        if (!handlerInfo)
            OpenSheet(static_cast<SheetNavigation>(id - FirstSheetCommand));
        return TRUE;
    }
    if ((id >= FirstPageCommand && id < FirstPageCommand + 1000) || id == CaptionButtonCommand ||
        id == ToolBoxId || id == ToolBoxExId) {
        if (code == CN_UPDATE_COMMAND_UI) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        if (code == CN_COMMAND && !handlerInfo)
            commands.push_back(id);
        return code == CN_COMMAND;
    }
    return CVaroFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

CWnd* OpenPanesPage()
{
    return OpenSelfDeletingPage<CPanesPage>(CRect(40, 40, 1000, 700));
}
