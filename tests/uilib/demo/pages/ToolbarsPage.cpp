#include "ToolbarsPage.h"

#include <utility>

#include "BarsDemoFrame.h"
#include "BarsDemoResource.h"
#include "DemoMenuBar.h"
#include "DemoPages.h"
#include "classlib/windows/CmdUI.h"
#include "commandbars/DropDownToolbarButton.h"
#include "commandbars/ToolbarComboBoxButton.h"
#include "commandbars/ToolbarEditBoxButton.h"
#include "docking/DockBar.h"
#include "frames/BaseTabWnd.h"
#include "frames/TabWnd.h"

namespace {

constexpr DWORD barStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP;
constexpr int findWidth = 140;
constexpr int zoomWidth = 80;
constexpr const char* zoomLevels[] = {"25%", "50%", "100%", "200%", "400%"};

HMENU Popup(std::initializer_list<std::pair<UINT, const char*>> items)
{
    HMENU popup = CreatePopupMenu();
    for (const auto& [id, text] : items)
        AppendMenuA(popup, id ? MF_STRING : MF_SEPARATOR, id, text);
    return popup;
}

void AppendPopup(HMENU menu, HMENU popup, const char* text, UINT flags = 0)
{
    AppendMenuA(menu, MF_POPUP | flags, reinterpret_cast<UINT_PTR>(popup), text);
}

} // namespace

CToolbarsPage::CToolbarsPage()
    : tearOffs(std::make_unique<CVaroTearOffManager>(FirstTearOffId, LastTearOffId)),
      tips(std::make_unique<CVaroTooltipManager>())
{
    // Installed before the menu bar reads the menu, which is when the
    // tear-off sub-menus get their ids.
    SetTearOffManager(tearOffs.get());
    UseRoundedTips(TRUE);
}

CToolbarsPage::~CToolbarsPage()
{
    if (GetTearOffManager() == tearOffs.get())
        SetTearOffManager(nullptr);
}

HMENU CToolbarsPage::CreatePageMenu() const
{
    HMENU menu = CreateMenu();
    AppendPopup(menu, Popup({{ID_DEMO_NEW, "&New"}, {ID_DEMO_OPEN, "&Open..."}, {0, nullptr}, {ExitCommand, "E&xit"}}),
                "&File");
    HMENU format = CreatePopupMenu();
    // Marked so, a sub-menu can be dragged off as a toolbar.
    AppendPopup(format, Popup({{RedCommand, "&Red"}, {GreenCommand, "&Green"}, {BlueCommand, "&Blue"}}), "&Colours",
                MF_MENUBARBREAK);
    AppendPopup(format, Popup({{LeftCommand, "&Left"}, {CentreCommand, "&Centre"}, {RightCommand, "&Right"}}),
                "&Alignment", MF_MENUBARBREAK);
    AppendPopup(menu, format, "F&ormat");
    AppendPopup(menu, Popup({{RoundedTipsCommand, "&Rounded Tips"}}), "&View");
    return menu;
}

BOOL CToolbarsPage::CreateFindBar()
{
    if (!findBar.Create(this, barStyle, FindBarId))
        return FALSE;
    findBar.SetWindowText("Find");
    findBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    std::unique_ptr<CVaroToolbarButton> find =
        std::make_unique<CVaroToolbarEditBoxButton>(FindCommand, -1, ES_AUTOHSCROLL, findWidth);
    find->text = "Find";
    auto zoomButton = std::make_unique<CVaroToolbarComboBoxButton>(ZoomCommand, -1, CBS_DROPDOWNLIST, zoomWidth);
    zoomButton->text = "Zoom";
    for (const char* level : zoomLevels)
        zoomButton->AddItem(level);
    zoomButton->SelectItem(2, FALSE);
    std::unique_ptr<CVaroToolbarButton> zoom = std::move(zoomButton);
    std::unique_ptr<CVaroToolbarButton> editing = std::make_unique<CVaroDropDownToolbarButton>("Editing", &editingGroup);
    return findBar.InsertButton(find) >= 0 && findBar.InsertButton(zoom) >= 0 && findBar.InsertButton(editing) >= 0;
}

BOOL CToolbarsPage::CreateTabbedBar()
{
    if (!tabbedBar.Create(this, barStyle, TabbedBarId, 1))
        return FALSE;
    tabbedBar.SetWindowText("Tabbed");
    tabbedBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    if (!CreateDemoToolBar(this, fileBar, IDR_DEMO_FILEBAR, "File") ||
        !CreateDemoToolBar(this, editBar, IDR_DEMO_EDITBAR, "Edit"))
        return FALSE;
    fileBar.SetDlgCtrlID(FileBarId);
    editBar.SetDlgCtrlID(EditBarId);
    if (!tabbedBar.AddTab(&fileBar, TRUE, TRUE, FALSE) || !tabbedBar.AddTab(&editBar, TRUE, FALSE, FALSE))
        return FALSE;
    tabbedBar.GetTabWnd()->EnableCustomToolTips(TRUE);
    return TRUE;
}

BOOL CToolbarsPage::CreatePage(const RECT& rect)
{
    if (!Create(nullptr, DemoPageTitle("toolbars").c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect))
        return FALSE;
    if (!log.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, RECT{}, this, AFX_IDW_PANE_FIRST))
        return FALSE;
    for (const char* line : {"Last command: none", "Find: ", "Zoom: 100%"})
        log.AddString(line);
    // The group's commands are those of the Edit toolbar, on a bar that stays hidden.
    if (!editingGroup.Create(this, WS_CHILD | VARO_CBRS_ALIGN_TOP, EditingGroupId) ||
        !editingGroup.LoadToolBar(IDR_DEMO_EDITBAR))
        return FALSE;
    if (!EnableDocking(VARO_CBRS_ALIGN_ANY) || !DockMenuBar(*this, menuBar, CreatePageMenu(), MenuBarId))
        return FALSE;
    if (!CreateTabbedBar() || !CreateFindBar())
        return FALSE;
    if (!DockControlBar(&tabbedBar, VARO_DOCKBAR_TOP))
        return FALSE;
    RECT beside = tabbedBar.GetRectInParent();
    OffsetRect(&beside, beside.right - beside.left + 14, 0);
    if (!DockControlBar(&findBar, VARO_DOCKBAR_TOP, &beside))
        return FALSE;
    ShowWindow(SW_SHOW);
    RecalcLayout();
    UpdateWindow();
    return TRUE;
}

std::string CToolbarsPage::TabTip(int tab)
{
    switch (tab) {
    case 0:
        return "New, Open and Save";
    case 1:
        return "Undo, Cut, Copy and Paste";
    default:
        return {};
    }
}

void CToolbarsPage::UseRoundedTips(BOOL rounded)
{
    roundedTips = rounded;
    CVaroToolTipParams params;
    params.roundedCorners = rounded;
    params.fillColor = RGB(255, 255, 255);
    params.fillGradientColor = RGB(214, 226, 244);
    params.borderColor = RGB(118, 143, 180);
    tips->SetTooltipParams(VARO_TOOLTIP_TYPE_TOOLBAR | VARO_TOOLTIP_TYPE_TAB, RUNTIME_CLASS(CVaroToolTipCtrl),
                           &params);
    CVaroTooltipManager::UpdateTooltips();
}

void CToolbarsPage::SetLine(int line, const std::string& text)
{
    if (!log.GetSafeHwnd())
        return;
    log.DeleteString(line);
    log.InsertString(line, text.c_str());
}

std::string CToolbarsPage::CommandName(UINT id) const
{
    static const std::pair<UINT, const char*> names[] = {
        {ID_DEMO_NEW, "New"},     {ID_DEMO_OPEN, "Open"},    {ID_DEMO_SAVE, "Save"},     {ID_DEMO_UNDO, "Undo"},
        {ID_DEMO_CUT, "Cut"},     {ID_DEMO_COPY, "Copy"},    {ID_DEMO_PASTE, "Paste"},   {RedCommand, "Red"},
        {GreenCommand, "Green"},  {BlueCommand, "Blue"},     {LeftCommand, "Left"},      {CentreCommand, "Centre"},
        {RightCommand, "Right"},  {FindCommand, "Find"},     {ZoomCommand, "Zoom"},      {ExitCommand, "Exit"},
        {RoundedTipsCommand, "Rounded Tips"}};
    for (const auto& [command, name] : names)
        if (command == id)
            return name;
    return {};
}

void CToolbarsPage::OnPageCommand(UINT id)
{
    switch (id) {
    case FindCommand:
        // Sent as the text changes: the button keeps what was typed.
        for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(FindCommand))
            if (auto* find = dynamic_cast<CVaroToolbarEditBoxButton*>(button))
                SetLine(FindLine, "Find: " + find->GetContents());
        return;
    case ZoomCommand:
        for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(ZoomCommand))
            if (auto* zoom = dynamic_cast<CVaroToolbarComboBoxButton*>(button))
                SetLine(ZoomLine, "Zoom: " + zoom->GetText());
        return;
    case RoundedTipsCommand:
        UseRoundedTips(!roundedTips);
        break;
    case ExitCommand:
        PostMessage(WM_CLOSE);
        return;
    }
    SetLine(LastCommandLine, "Last command: " + CommandName(id));
}

BOOL CToolbarsPage::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CommandName(id).empty())
        return CVaroFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* command = static_cast<CCmdUI*>(extra);
        command->Enable(TRUE);
        if (id == RoundedTipsCommand)
            command->SetCheck(roundedTips);
        return TRUE;
    }
    if (code != CN_COMMAND || handlerInfo)
        return code == CN_COMMAND;
    OnPageCommand(id);
    return TRUE;
}

LRESULT CToolbarsPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != VaroGetTabToolTipMessage())
        return CVaroFrameWnd::WindowProc(message, wParam, lParam);
    auto* info = reinterpret_cast<CVaroTabToolTipInfo*>(lParam);
    if (!info || info->tabWnd != tabbedBar.GetTabWnd())
        return 0;
    info->text = TabTip(info->tab);
    return info->text.empty() ? 0 : 1;
}

CWnd* OpenToolbarsPage()
{
    return OpenSelfDeletingPage<CToolbarsPage>(CRect(40, 40, 900, 520));
}
