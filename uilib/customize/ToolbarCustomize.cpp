#include "customize/ToolbarCustomize.h"

#include <optional>

#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/MouseManager.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/ToolBar.h"
#include "commandbars/UserToolsManager.h"
#include "customize/CustomizePage.h"
#include "customize/CustomizeResource.h"
#include "customize/ImageEditDlg.h"
#include "customize/KeyboardPage.h"
#include "customize/MenuPage.h"
#include "customize/MousePage.h"
#include "customize/OptionsPage.h"
#include "customize/ToolbarsPage.h"
#include "customize/ToolsPage.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "docking/MiniFrameWnd.h"
#include "docking/ReBar.h"
#include "frames/FrameImpl.h"
#include "frames/Workspace.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroToolbarCustomize, CPropertySheet)

UINT VaroToolbarCustomizeMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_CUSTOMIZE");
    return message;
}

UINT VaroToolbarCustomizeHelpMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_CUSTOMIZEHELP");
    return message;
}

UINT VaroToolbarResetContextMenuMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_RESETCONTEXTMENU");
    return message;
}

UINT VaroToolbarResetKeyboardMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_RESETKEYBAORD");
    return message;
}

std::string SheetCaption(HWND page)
{
    char caption[256] = {};
    ::GetWindowTextA(::GetParent(page), caption, sizeof caption);
    return caption;
}

int PageMessageBox(HWND page, LPCSTR text, UINT type)
{
    return ::MessageBoxA(page, text, SheetCaption(page).c_str(), type);
}

namespace {

// Context help of a control is its id plus this.
constexpr UINT contextHelpBase = 0x41000;

// The controls that have context help, by id ranges.
constexpr std::pair<UINT, UINT> helpedControls[] = {
    {16601, 16603}, {16611, 16617}, {16621, 16626}, {16631, 16634}, {16601, 16601}, {16641, 16647}, {16651, 16657}};

// What stays enabled while customising: the bars that the user customises and their docks.
BOOL StaysEnabled(HWND child)
{
    CWnd* window = CWnd::FromHandlePermanent(child);
    if (!window)
        return FALSE;
    return dynamic_cast<CVaroDockBar*>(window) || dynamic_cast<CVaroReBar*>(window) ||
           dynamic_cast<CVaroBaseToolBar*>(window);
}

} // namespace

CVaroToolbarCustomize::CVaroToolbarCustomize(CFrameWnd* customized, BOOL asCategories, UINT optionBits,
                                             const std::vector<CRuntimeClass*>& extraPageClasses)
    : CPropertySheet("", customized), frame(customized), menusAsCategories(asCategories), options(optionBits),
      keepAmpersands((optionBits & KeepAmpersands) != 0)
{
    for (CRuntimeClass* pageClass : extraPageClasses)
        if (CObject* created = pageClass ? pageClass->CreateObject() : nullptr) {
            if (auto* page = dynamic_cast<CPropertyPage*>(created))
                extraPages.emplace_back(page);
            else
                delete created;
        }
    if (!GetVisualManager()->IsLook2000Allowed())
        options &= ~Look2000Option;

    commandsPage = std::make_unique<CVaroCustomizePage>();
    toolbarsPage = std::make_unique<CVaroToolbarsPage>(frame);
    keyboardPage = std::make_unique<CVaroKeyboardPage>(frame, menusAsCategories);
    menuPage = std::make_unique<CVaroMenuPage>(frame, menusAsCategories);
    mousePage = std::make_unique<CVaroMousePage>();
    if (!(options & NoToolsPage))
        toolsPage = std::make_unique<CVaroToolsPage>();
    AddPage(commandsPage.get());
    AddPage(toolbarsPage.get());
    if (toolsPage && GetUserToolsManager())
        AddPage(toolsPage.get());
    if (GetKeyboardManager() && frame && frame->m_hAccelTable)
        AddPage(keyboardPage.get());
    const BOOL hasMenuBar = FrameHasMenuBar();
    if (GetContextMenuManager() || hasMenuBar)
        AddPage(menuPage.get());
    if (GetMouseManager())
        AddPage(mousePage.get());
    for (const auto& page : extraPages)
        AddPage(page.get());
    optionsPage = std::make_unique<CVaroOptionsPage>(hasMenuBar);
    AddPage(optionsPage.get());

    SetTitle(CCustomizeButton::LibraryString(IDS_VARO_CUSTOMIZE).c_str());
    allCommandsName = CCustomizeButton::LibraryString(IDS_VARO_ALL_COMMANDS);
    commandsPage->SetAllCommandsName(allCommandsName);
    keyboardPage->SetAllCommandsName(allCommandsName);
    if (menusAsCategories)
        AddFrameMenus();
    const std::string newMenu = CCustomizeButton::LibraryString(IDS_VARO_NEW_MENU);
    AddButton(newMenu, CVaroToolbarMenuButton(0, nullptr, -1, newMenu.c_str()), -1);
}

CVaroToolbarCustomize::~CVaroToolbarCustomize()
{
    if (open == this)
        open = nullptr;
}

BOOL CVaroToolbarCustomize::FrameHasMenuBar() const
{
    auto* site = dynamic_cast<CVaroDockSite*>(frame);
    return site && site->GetFrameImpl() && site->GetFrameImpl()->GetMenuBar();
}

BOOL CVaroToolbarCustomize::SetUserCategory(const std::string& category)
{
    if (!GetCategory(category))
        return FALSE;
    commandsPage->SetUserCategory(category);
    return TRUE;
}

void CVaroToolbarCustomize::EnableUserDefinedToolbars(BOOL enable)
{
    toolbarsPage->EnableUserDefinedToolbars(enable);
}

void CVaroToolbarCustomize::ShowToolBar(CVaroToolBar* bar, BOOL shown)
{
    toolbarsPage->ShowToolBar(bar, shown);
}

BOOL CVaroToolbarCustomize::EditButtonImage(CWnd* parent, HBITMAP bitmap, int bitsPerPixel)
{
    CVaroImageEditDlg editor(bitmap, parent, bitsPerPixel);
    return editor.DoModal() == IDOK;
}

BOOL CVaroToolbarCustomize::Create()
{
    if (open || !frame || !frame->m_hWnd)
        return FALSE;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    if (!(options & NoHelpButton))
        m_psh.dwFlags |= PSH_HASHELP;
    // The pages see the open sheet while their windows are made.
    open = this;
    if (!CPropertySheet::Create(frame)) {
        open = nullptr;
        return FALSE;
    }
    DWORD extendedStyle = frame->GetExStyle() & WS_EX_LAYOUTRTL;
    if (options & ContextHelpOption)
        extendedStyle |= WS_EX_CONTEXTHELP;
    if (extendedStyle) {
        ModifyStyleEx(0, extendedStyle);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    SwitchCustomizeMode(TRUE);
    return TRUE;
}

BOOL CVaroToolbarCustomize::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    PlaceButtons();
    // Centred over the frame, as a dialog opens.
    RECT outer;
    RECT own;
    frame->GetWindowRect(&outer);
    GetWindowRect(&own);
    SetWindowPos(nullptr, (outer.left + outer.right - (own.right - own.left)) / 2,
                 (outer.top + outer.bottom - (own.bottom - own.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CVaroToolbarCustomize::PlaceButtons()
{
    // A modeless sheet is closed, never confirmed: OK goes, Cancel becomes Close.
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) {
        ::ShowWindow(ok, SW_HIDE);
        ::EnableWindow(ok, FALSE);
        ::SendMessageA(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    HWND close = ::GetDlgItem(m_hWnd, IDCANCEL);
    if (!close)
        return;
    ::ShowWindow(close, SW_SHOW);
    ::EnableWindow(close, TRUE);
    ::SetWindowTextA(close, CCustomizeButton::LibraryString(IDS_VARO_CLOSE).c_str());
    ::SendMessageA(close, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessage(DM_SETDEFID, IDCANCEL);

    HWND help = ::GetDlgItem(m_hWnd, IDHELP);
    if (!help)
        return;
    if (options & NoHelpButton) {
        ::ShowWindow(help, SW_HIDE);
        ::EnableWindow(help, FALSE);
        return;
    }
    // The help button sits at the left, level with Close.
    RECT closeRect;
    ::GetWindowRect(close, &closeRect);
    ScreenToClient(&closeRect);
    RECT helpRect;
    ::GetWindowRect(help, &helpRect);
    ::SetWindowPos(help, nullptr, 8, closeRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    helpButton.SubclassWindow(help);
}

void CVaroToolbarCustomize::SwitchCustomizeMode(BOOL on)
{
    if (!frame || !frame->m_hWnd)
        return;
    std::optional<CWaitCursor> wait;
    if (AfxGetApp())
        wait.emplace();
    for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (!StaysEnabled(child))
            ::EnableWindow(child, !on);
    if (auto* site = dynamic_cast<CVaroDockSite*>(frame); site && site->GetDockManager())
        for (CVaroMiniFrameWnd* miniFrame : site->GetDockManager()->GetMiniFrames())
            if (miniFrame->GetSafeHwnd() && !dynamic_cast<CVaroBaseToolBar*>(miniFrame->GetControlBar()))
                miniFrame->EnableWindow(!on);
    frame->LockWindowUpdate();
    CVaroToolBar::SetCustomizeMode(on ? m_hWnd : nullptr);
    frame->SendMessage(VaroToolbarCustomizeMessage(), on ? 1 : 0);
    ::LockWindowUpdate(nullptr);
    if (!on)
        if (CFrameWnd* active = frame->GetActiveFrame())
            active->PostMessage(WM_SETFOCUS);
}

void CVaroToolbarCustomize::Close()
{
    // Tools the owner does not accept yet keep the sheet open where they are edited.
    if (toolsPage && GetUserToolsManager() && !ValidateTools(&toolsPage->GetToolsList())) {
        SetActivePage(toolsPage.get());
        return;
    }
    DestroyWindow();
}

void CVaroToolbarCustomize::SendHelpMessage()
{
    if (frame && frame->m_hWnd)
        frame->SendMessage(VaroToolbarCustomizeHelpMessage(), GetActiveIndex(), reinterpret_cast<LPARAM>(this));
}

BOOL CVaroToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        Close();
        return TRUE;
    case IDHELP:
        SendHelpMessage();
        return TRUE;
    default:
        return CPropertySheet::OnCommand(wParam, lParam);
    }
}

LRESULT CVaroToolbarCustomize::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_HELP: {
        auto* info = reinterpret_cast<HELPINFO*>(lParam);
        if ((options & ContextHelpOption) && info && info->iContextType == HELPINFO_WINDOW) {
            info->dwContextId = static_cast<DWORD>(info->iCtrlId) + contextHelpBase;
            if (CWinApp* app = AfxGetApp())
                ::WinHelpA(m_hWnd, app->m_pszHelpFilePath, HELP_CONTEXTPOPUP, info->dwContextId);
        } else {
            SendHelpMessage();
        }
        return TRUE;
    }
    case WM_CONTEXTMENU:
        if ((options & ContextHelpOption) && GetWorkspace()) {
            static DWORD helpIds[2 * 36] = {};
            if (helpIds[0] == 0) {
                int slot = 0;
                for (const auto& [first, last] : helpedControls)
                    for (UINT id = first; id <= last; ++id) {
                        helpIds[slot++] = id;
                        helpIds[slot++] = id + contextHelpBase;
                    }
            }
            GetWorkspace()->OnContextHelp(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), helpIds);
            return 0;
        }
        break;
    default:
        break;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

void CVaroToolbarCustomize::PostNcDestroy()
{
    open = nullptr;
    SwitchCustomizeMode(FALSE);
    delete this;
}
