#include "BarsDemoFrame.h"

#include "BarsDemoResource.h"
#include "classlib/windows/CmdUI.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"

namespace {

constexpr DWORD barStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP;
// As the program makes its panes: top side, bottom border, hidden with all bars.
constexpr DWORD paneStyle = WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM | 0x8;
constexpr UINT levelsPaneId = 0xE820;
constexpr UINT labelsPaneId = 0xE821;

} // namespace

BOOL CreateDemoToolBar(CWnd* frame, CVaroToolBar& bar, UINT id, const char* name)
{
    if (!bar.Create(frame, barStyle, id) || !bar.LoadToolBar(id))
        return FALSE;
    bar.EnableCustomizeButton();
    bar.SetWindowText(name);
    bar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    return TRUE;
}

BOOL CBarsDemoFrame::CreateDemo(const RECT& rect, DWORD style)
{
    if (!Create(nullptr, "Bars", style, rect, nullptr, MAKEINTRESOURCEA(IDR_DEMO_MENU)))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (!EnableDocking(VARO_CBRS_ALIGN_ANY) || !menuBar.Create(this, barStyle, IDR_DEMO_MENU_BAR))
        return FALSE;
    menuBar.EnableDocking(VARO_CBRS_ALIGN_ANY);
    frameImpl.SetMenuBar(&menuBar);
    menuBar.SetDefaultMenuResId(IDR_DEMO_MENU);
    if (!CreateDemoToolBar(this, fileBar, IDR_DEMO_FILEBAR, "File") ||
        !CreateDemoToolBar(this, editBar, IDR_DEMO_EDITBAR, "Edit"))
        return FALSE;
    if (!DockControlBar(&menuBar, VARO_DOCKBAR_TOP) || !DockControlBar(&fileBar, VARO_DOCKBAR_TOP))
        return FALSE;
    RECT beside = fileBar.GetRectInParent();
    OffsetRect(&beside, beside.right - beside.left + 14, 0);
    if (!DockControlBar(&editBar, VARO_DOCKBAR_TOP, &beside))
        return FALSE;
    // The bars move within and between their rows as they are dragged; an
    // outline drag would only end in a floating frame.
    for (CVaroControlBar* bar : {static_cast<CVaroControlBar*>(&menuBar), static_cast<CVaroControlBar*>(&fileBar),
                                 static_cast<CVaroControlBar*>(&editBar)})
        bar->dockMode = VARO_DOCK_MODE_IMMEDIATE;
    ShowWindow(SW_SHOW);
    RecalcLayout();
    UpdateWindow();
    return TRUE;
}

BOOL CBarsDemoFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (code == CN_UPDATE_COMMAND_UI) {
        if (!handlerInfo)
            static_cast<CCmdUI*>(extra)->Enable(!disabledCommands.contains(id));
        return TRUE;
    }
    if (code == CN_COMMAND) {
        if (!handlerInfo)
            commands.push_back(id);
        return TRUE;
    }
    return CVaroFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CBarsDemoFrame::ShowPopupMenu(CVaroPopupMenu* popup)
{
    askedPopups.push_back(popup);
    if (popup && popup->GetMenuBar())
        for (const auto& [id, text] : itemsAddedOnShow)
            popup->GetMenuBar()->InsertButtonCopy(CVaroToolbarMenuButton(id, nullptr, -1, text.c_str()), -1);
    if (popup && refusePopups)
        return FALSE;
    // The frame's own preparation, as every frame of the library makes it (a chevron's pane of buttons is filled there).
    return CVaroFrameWnd::ShowPopupMenu(popup);
}

void CBarsDemoFrame::OnClosePopupMenu(CVaroPopupMenu* popup)
{
    closedPopups.push_back(popup);
}

BOOL CBarsDemoFrame::GetToolbarButtonToolTipText(CVaroToolbarButton* button, std::string& text)
{
    const auto found = tooltips.find(button->id);
    if (found == tooltips.end())
        return FALSE;
    text = found->second;
    return TRUE;
}

BOOL CDemoPane::CreatePane(CWnd* frame, const char* title, UINT id, const std::vector<std::string>& lines)
{
    if (!CreateWithSize(title, frame, {180, 200}, TRUE, id, paneStyle, VARO_CBRS_TABBED, 0xF))
        return FALSE;
    EnableDocking(VARO_CBRS_ALIGN_ANY);
    if (!list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, RECT{}, this, 1))
        return FALSE;
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    for (const std::string& line : lines)
        list.AddString(line.c_str());
    return TRUE;
}

LRESULT CDemoPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CVaroDockingControlBar::WindowProc(message, wParam, lParam);
    // The list fills the client area.
    if (message == WM_SIZE && list.m_hWnd)
        list.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
    return result;
}

BOOL CBarsDemoFrame::AddPanes()
{
    if (!dockManager.EnableAutoHideBars(VARO_CBRS_ALIGN_ANY) ||
        !levelsPane.CreatePane(this, "Levels", levelsPaneId, {"Left  -12.0 dB", "Right -11.5 dB"}) ||
        !labelsPane.CreatePane(this, "Labels", labelsPaneId, {"Intro 0:00.000", "Verse 0:14.250"}))
        return FALSE;
    if (!levelsPane.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT))
        return FALSE;
    labelsPane.DockToFrameWindow(VARO_CBRS_ALIGN_LEFT);
    if (!labelsPane.AttachToTabbedBar(&levelsPane, 0, TRUE, nullptr))
        return FALSE;
    RecalcLayout();
    // A docked pane takes the focus; the frame keeps it until the user clicks a pane.
    SetFocus();
    return TRUE;
}

LRESULT CBarsDemoFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT resetMenu = RegisterWindowMessageA("VornTOOLBAR_RESETMENU");
    static const UINT customize = RegisterWindowMessageA("VornTOOLBAR_CUSTOMIZE");
    if (message == resetMenu)
        menuResets.push_back(static_cast<UINT>(wParam));
    if (message == customize)
        customizeModes.push_back(static_cast<BOOL>(wParam));
    return CVaroFrameWnd::WindowProc(message, wParam, lParam);
}
