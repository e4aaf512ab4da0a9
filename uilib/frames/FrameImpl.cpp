#include "frames/FrameImpl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/View.h"
#include "classlib/ole/OleDocument.h"
#include "commandbars/CustomizeButton.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenu.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "docking/DockBar.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "customize/CustomizeMenuButton.h"
#include "customize/ToolbarCustomize.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameCaptionButton.h"
#include "frames/FrameDockSite.h"
#include "frames/OwnedWindowsInFront.h"
#include "frames/VaroRegistry.h"
#include "frames/Workspace.h"
#include "theme/UiLibResources.h"

namespace {

std::vector<CWnd*>& Frames()
{
    static std::vector<CWnd*> frames;
    return frames;
}

constexpr int noUserToolbarId = -1;

std::string Format(const std::string& base, int n)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%d", n);
    return base + suffix;
}

// The frame at the top of the bar's chain of frames, floating bars included.
CFrameWnd* TopLevelFrameOf(CWnd* bar)
{
    CFrameWnd* frame = VaroGetParentFrame(bar);
    while (CFrameWnd* parent = frame ? VaroGetParentFrame(frame) : nullptr)
        frame = parent;
    return frame;
}

// A bar leaves its dock bar, or the floating frame that holds it, before its window goes.
void DetachBar(CVaroToolBar* bar)
{
    if (CVaroMiniFrameWnd* miniFrame = bar->GetParentMiniFrame())
        miniFrame->RemoveControlBar(bar);
    else if (bar->IsDocked())
        bar->Undock(FALSE);
}

void DestroyBar(CVaroToolBar* bar)
{
    if (!bar->m_hWnd)
        return;
    DetachBar(bar);
    if (CVaroDockManager* manager = bar->GetDockManager())
        manager->RemoveControlBar(bar, FALSE, FALSE);
    bar->DestroyWindow();
}

// The pane's text: the command's name in the frame's catalogue of commands (a
// customisation sheet that is never shown), else the button's own text, else
// the short name of the command's string.
std::string PaneItemText(const CVaroToolbarButton& button, const CVaroToolbarCustomize& catalog)
{
    if (const char* name = catalog.GetCommandName(button.id))
        return name;
    return button.text.empty() ? CCustomizeButton::CommandName(button.id) : button.text;
}

} // namespace

UINT VaroToolbarCreateMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_CREATE");
    return message;
}

UINT VaroToolbarDeleteMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_DELETE");
    return message;
}

UINT VaroToolbarPopupMenuMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_POPUPMENU");
    return message;
}

UINT VaroChangeVisualManagerMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_CHANGEVISUALMANAGER");
    return message;
}

UINT VaroPostSetPreviewFrameMessage()
{
    static const UINT message = RegisterWindowMessageA("VornM_POSTSETPREVIEWFRAME");
    return message;
}

CVaroFrameImpl::CVaroFrameImpl(CFrameWnd* frame)
    : fullScreen(this), userToolbarClass(RUNTIME_CLASS(CVaroToolBar)), frame(frame)
{
}

// The bars are windows of the frame, destroyed with its window tree; what is
// left here are the objects.
CVaroFrameImpl::~CVaroFrameImpl() = default;

// --- The frame list ---------------------------------------------------------------

void CVaroFrameImpl::AddFrame(CWnd* frame)
{
    if (std::find(Frames().begin(), Frames().end(), frame) == Frames().end())
        Frames().push_back(frame);
    VaroJoinOwnedWindowsWatch(frame);
}

void CVaroFrameImpl::RemoveFrame(CWnd* frame)
{
    Frames().erase(std::remove(Frames().begin(), Frames().end(), frame), Frames().end());
    VaroLeaveOwnedWindowsWatch(frame);
}

const std::vector<CWnd*>& CVaroFrameImpl::GetFrameList()
{
    return Frames();
}

bool CVaroFrameImpl::IsLive(const CWnd* window)
{
    return window && window->m_hWnd && CWnd::FromHandlePermanent(window->m_hWnd) == window;
}

// --- The layout through the workspace ---------------------------------------------

void CVaroFrameImpl::OnBeforeLoadFrame()
{
    CVaroWorkspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    // The toolbars are made at their size from the start.
    CVaroRegistry registry(TRUE);
    DWORD large = CVaroToolBar::largeIcons;
    if (registry.Open(workspace->GetRegSectionPath() + "VornToolbarParameters") && registry.Read("LargeIcons", large))
        CVaroToolBar::SetLargeIcons(large != 0);
}

void CVaroFrameImpl::OnLoadFrame()
{
    if (CVaroWorkspace* workspace = GetWorkspace())
        workspace->LoadState(nullptr, this);
}

void CVaroFrameImpl::OnCloseFrame()
{
    CVaroWorkspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    if (fullScreen.IsFullScreen() && frame->m_hWnd)
        fullScreen.RestoreState(frame);
    workspace->SaveState(this);
    StoreWindowPlacement();
}

void CVaroFrameImpl::RestorePosition(CREATESTRUCTA& create)
{
    // A damaged or foreign layout is not applied in part: the frame keeps its built place too.
    if (CVaroWorkspace* workspace = GetWorkspace(); workspace && workspace->IsSavedLayoutSound(frame))
        workspace->RestoreFramePosition(create);
}

void CVaroFrameImpl::StoreWindowPlacement()
{
    if (CVaroWorkspace* workspace = GetWorkspace())
        workspace->StoreFramePlacement(frame);
}

void CVaroFrameImpl::LoadDockState(const char* path)
{
    if (dockManager && restoreDockingLayout && dockManager->LoadState(path, static_cast<int>(frameResourceId)))
        dockManager->SetDockState();
}

void CVaroFrameImpl::SaveDockState(const char* path)
{
    if (dockManager)
        dockManager->SaveState(path, static_cast<int>(frameResourceId));
}

BOOL CVaroFrameImpl::IsPrintPreview() const
{
    return dockManager && dockManager->IsPrintPreviewValid();
}

COleClientItem* CVaroFrameImpl::GetActiveInPlaceItem() const
{
    CFrameWnd* active = frame->GetActiveFrame();
    auto* document = active ? dynamic_cast<COleDocument*>(active->GetActiveDocument()) : nullptr;
    return document ? document->GetInPlaceActiveItem(active->GetActiveView()) : nullptr;
}

CFrameWnd* CVaroFrameImpl::GetTopLevelFrame() const
{
    CFrameWnd* top = VaroGetTopLevelFrame(frame);
    return top ? top : frame;
}

CFrameWnd* VaroGetTopLevelFrame(CWnd* window)
{
    if (CVaroFrameImpl::topLevelFrame)
        return CVaroFrameImpl::topLevelFrame;
    if (!window || !window->m_hWnd)
        return nullptr;
    CFrameWnd* frame = window->IsFrameWnd() ? static_cast<CFrameWnd*>(window) : VaroGetParentFrame(window);
    while (CFrameWnd* parent = frame ? VaroGetParentFrame(frame) : nullptr)
        frame = parent;
    return frame;
}

void CVaroFrameImpl::SetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    if (dockManager)
        dockManager->SetPrintPreviewMode(preview, state);
    const DWORD barStates = state->dwStates;
    frame->CFrameWnd::OnSetPreviewMode(preview, state);
    state->dwStates = barStates;
}

BOOL CVaroFrameImpl::NegotiateBorderSpace(UINT command, LPRECT border)
{
    switch (command) {
    case CFrameWnd::borderGet:
        if (!frame->CFrameWnd::NegotiateBorderSpace(command, border) || !dockManager)
            return FALSE;
        dockManager->AdjustDockingLayout();
        *border = dockManager->GetDockSiteBounds();
        return TRUE;
    case CFrameWnd::borderSet:
        return frame->CFrameWnd::NegotiateBorderSpace(command, border);
    case CFrameWnd::borderRequest:
        return TRUE;
    default:
        return FALSE;
    }
}

// --- Context help --------------------------------------------------------------------

void CVaroFrameImpl::RunContextHelp(BOOL& contextHelpMode)
{
    contextHelpMode = TRUE;
    const BOOL hooked = !frame->m_bHelpMode && frame->CanEnterHelpMode();
    if (hooked)
        CVaroToolBar::InstallMouseHook(TRUE);
    frame->OnContextHelp();
    if (hooked && !frame->m_bHelpMode)
        CVaroToolBar::InstallMouseHook(FALSE);
    contextHelpMode = FALSE;
}

BOOL CVaroFrameImpl::RestartsContextHelp(DWORD_PTR data, BOOL& contextHelpMode)
{
    if (data != 0 || !contextHelpMode)
        return FALSE;
    RunContextHelp(contextHelpMode);
    return TRUE;
}

// --- The menu bar -------------------------------------------------------------------

void CVaroFrameImpl::SetMenuBar(CVaroMenuBar* bar)
{
    menuBar = bar;
    defaultMenu = ::GetMenu(frame->m_hWnd);
    if (!defaultMenu)
        defaultMenu = frame->m_hMenuDefault;
    bar->OnDefaultMenuLoaded(defaultMenu);
    // A frame loaded from its resources knows the resource of its menu.
    if (const UINT resource = frameResourceId ? frameResourceId : frame->m_nIDHelp)
        bar->SetDefaultMenuResId(resource);
    bar->CreateFromMenu(defaultMenu, TRUE, TRUE);
    if (::GetMenu(frame->m_hWnd)) {
        ::SetMenu(frame->m_hWnd, nullptr);
        frame->RecalcLayout();
    }
}

void CVaroFrameImpl::FollowFrameMenu(HMENU menu)
{
    if (!menuBar || !menuBar->m_hWnd)
        return;
    menuBar->CreateFromMenu(menu, menu == menuBar->GetDefaultMenu(), FALSE);
    if (::GetMenu(frame->m_hWnd)) {
        ::SetMenu(frame->m_hWnd, nullptr);
        frame->RecalcLayout();
    }
}

void CVaroFrameImpl::OnDestroy()
{
    menuBar = nullptr;
}

std::vector<HWND> CVaroFrameImpl::HideBars(CVaroDockManager* manager, const CWnd* keep)
{
    std::vector<HWND> hidden;
    if (!manager || !manager->GetFrame())
        return hidden;
    // The style, not the visibility: the frame's own drawing may be switched off.
    // Floating bars go with their frames below; the dock bars stay to lay out nothing.
    std::vector<CVaroBaseControlBar*> bars;
    manager->CollectBars(bars, FALSE);
    for (CVaroBaseControlBar* bar : bars) {
        if (!bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE) || bar == keep || bar->GetParentMiniFrame() ||
            dynamic_cast<CVaroDockBar*>(bar))
            continue;
        hidden.push_back(bar->m_hWnd);
        bar->ShowBar(FALSE, FALSE, FALSE);
    }
    for (CVaroMiniFrameWnd* miniFrame : manager->GetMiniFrames()) {
        if (!miniFrame->m_hWnd || !(miniFrame->GetStyle() & WS_VISIBLE))
            continue;
        hidden.push_back(miniFrame->m_hWnd);
        miniFrame->ShowWindow(SW_HIDE);
    }
    return hidden;
}

void CVaroFrameImpl::ShowBars(const std::vector<HWND>& bars)
{
    for (HWND window : bars) {
        if (auto* bar = dynamic_cast<CVaroBaseControlBar*>(CWnd::FromHandlePermanent(window)))
            bar->ShowBar(TRUE, FALSE, FALSE);
        else if (::IsWindow(window))
            ::ShowWindow(window, SW_SHOWNOACTIVATE);
    }
}

// --- User-defined toolbars ------------------------------------------------------------

void CVaroFrameImpl::InitUserToolbars(const char* path, UINT firstId, UINT lastId)
{
    const int first = static_cast<int>(firstId);
    const int last = static_cast<int>(lastId);
    if (first == noUserToolbarId || last == noUserToolbarId)
        return;
    firstUserToolbarId = first;
    lastUserToolbarId = last;
    if (path)
        userToolbarPath = path;
    else if (CVaroWorkspace* workspace = GetWorkspace())
        userToolbarPath = workspace->GetRegSectionPath();
    else
        userToolbarPath.clear();
}

BOOL CVaroFrameImpl::IsUserDefinedToolbar(const CVaroToolBar* bar) const
{
    if (!bar || !bar->m_hWnd)
        return FALSE;
    const int id = bar->GetDlgCtrlID();
    return id >= firstUserToolbarId && id <= lastUserToolbarId;
}

UINT CVaroFrameImpl::FindFreeToolbarId() const
{
    if (firstUserToolbarId == noUserToolbarId || lastUserToolbarId == noUserToolbarId ||
        static_cast<int>(userToolbars.size()) >= lastUserToolbarId - firstUserToolbarId + 1)
        return 0;
    for (int id = firstUserToolbarId; id <= lastUserToolbarId; ++id) {
        const bool used = std::any_of(userToolbars.begin(), userToolbars.end(), [id](const auto& bar) {
            return bar->m_hWnd && bar->GetDlgCtrlID() == id;
        });
        if (!used)
            return static_cast<UINT>(id);
    }
    return 0;
}

CVaroToolBar* CVaroFrameImpl::MakeToolbar(CRuntimeClass* type, UINT id)
{
    CObject* object = type ? type->CreateObject() : nullptr;
    auto* bar = dynamic_cast<CVaroToolBar*>(object);
    if (!bar) {
        delete object;
        return nullptr;
    }
    if (!bar->Create(frame, varoUserToolbarStyle, id)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

CVaroToolBar* CVaroFrameImpl::CreateNewToolbar(const char* name)
{
    const UINT id = FindFreeToolbarId();
    if (id == 0) {
        char format[256] = {};
        char text[320] = {};
        LoadStringA(AfxGetResourceHandle(), IDS_VARO_TOO_MANY_USER_TOOLBARS, format, sizeof format);
        std::snprintf(text, sizeof text, format, lastUserToolbarId - firstUserToolbarId + 1);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    CVaroToolBar* bar = MakeToolbar(userToolbarClass, id);
    if (!bar)
        return nullptr;
    bar->SetWindowText(name ? name : "");
    FloatNewToolbar(bar);
    userToolbars.emplace_back(bar);
    return bar;
}

void CVaroFrameImpl::FloatNewToolbar(CVaroToolBar* bar)
{
    bar->SetBarStyle(bar->GetBarStyle() | varoToolbarTooltipsFlyBySize);
    bar->EnableDocking(VARO_CBRS_ALIGN_ANY);
    if (dockManager)
        dockManager->DockControlBar(bar);
    const SIZE size = bar->CalcFixedLayout(FALSE, TRUE);
    const POINT at = {GetSystemMetrics(SM_CXFULLSCREEN) / 2, GetSystemMetrics(SM_CYFULLSCREEN) / 2};
    bar->FloatBar({at.x, at.y, at.x + size.cx, at.y + size.cy}, 0, TRUE);
    bar->recentFloatingLength = 0x7FFF;
    frame->RecalcLayout();
}

BOOL CVaroFrameImpl::DeleteToolbar(CVaroToolBar* bar)
{
    const auto found =
        std::find_if(userToolbars.begin(), userToolbars.end(), [bar](const auto& kept) { return kept.get() == bar; });
    if (!bar || found == userToolbars.end())
        return FALSE;
    std::unique_ptr<CVaroToolBar> owned = std::move(*found);
    userToolbars.erase(found);
    bar->RemoveStateFromRegistry(userToolbarPath.c_str());
    DestroyBar(bar);
    owned.reset();
    frame->RecalcLayout();
    return TRUE;
}

void CVaroFrameImpl::LoadUserToolbars()
{
    if (firstUserToolbarId == noUserToolbarId || lastUserToolbarId == noUserToolbarId ||
        lastUserToolbarId < firstUserToolbarId)
        return;
    for (int id = firstUserToolbarId; id <= lastUserToolbarId; ++id) {
        // A toolbar of the range that exists already keeps its place.
        if (std::any_of(userToolbars.begin(), userToolbars.end(),
                        [id](const auto& bar) { return bar->m_hWnd && bar->GetDlgCtrlID() == id; }))
            continue;
        // Most of the range is unused: a window is made only for a saved bar.
        if (!CVaroToolBar::HasSavedState(userToolbarPath.c_str(), id))
            continue;
        std::unique_ptr<CVaroToolBar> bar(MakeToolbar(userToolbarClass, static_cast<UINT>(id)));
        if (!bar)
            continue;
        if (!bar->LoadState(userToolbarPath.c_str())) {
            bar->DestroyWindow();
            continue;
        }
        bar->SetBarStyle(bar->GetBarStyle() | varoToolbarTooltipsFlyBySize);
        bar->EnableDocking(VARO_CBRS_ALIGN_ANY);
        if (dockManager)
            dockManager->DockControlBar(bar.get());
        userToolbars.push_back(std::move(bar));
    }
}

void CVaroFrameImpl::SaveUserToolbars(BOOL frameBarsOnly)
{
    for (const auto& bar : userToolbars) {
        if (!IsLive(bar.get()) || (frameBarsOnly && TopLevelFrameOf(bar.get()) != frame))
            continue;
        bar->SaveState(userToolbarPath.c_str());
    }
}

// --- Torn-off toolbars -------------------------------------------------------------------

CVaroToolBar* CVaroFrameImpl::FindTearOffBar(UINT id) const
{
    for (const auto& bar : tearOffBars)
        if (bar->m_hWnd && bar->GetDlgCtrlID() == static_cast<int>(id))
            return bar.get();
    return nullptr;
}

void CVaroFrameImpl::AddTearOffBar(CVaroToolBar* bar)
{
    tearOffBars.emplace_back(bar);
}

void CVaroFrameImpl::RemoveTearOffBar(CVaroToolBar* bar)
{
    std::erase_if(tearOffBars, [bar](const auto& kept) { return kept.get() == bar; });
}

std::string CVaroFrameImpl::TearOffBase() const
{
    CVaroWorkspace* workspace = GetWorkspace();
    return (workspace ? workspace->GetRegSectionPath() : std::string()) + "ControlBars-TearOff";
}

void CVaroFrameImpl::SaveTearOffBars(BOOL frameBarsOnly)
{
    const std::string base = TearOffBase();
    // Keys of an earlier save with more bars go first.
    for (int n = 0;; ++n) {
        CVaroRegistry registry(FALSE);
        if (!registry.DeleteKey(Format(base, n)))
            break;
    }
    int n = 0;
    for (const auto& bar : tearOffBars) {
        if (!bar->m_hWnd || (frameBarsOnly && TopLevelFrameOf(bar.get()) != frame) || !bar->IsWindowVisible())
            continue;
        CVaroRegistry registry(FALSE);
        if (!registry.CreateKey(Format(base, n)))
            continue;
        CString name;
        bar->GetWindowText(name);
        registry.Write("ID", static_cast<DWORD>(bar->GetDlgCtrlID()));
        registry.Write("Name", name);
        registry.Write("State", static_cast<const CObject*>(bar.get()));
        bar->SaveState(base.c_str(), n);
        ++n;
    }
}

void CVaroFrameImpl::LoadTearOffBars()
{
    for (const auto& bar : tearOffBars)
        DestroyBar(bar.get());
    tearOffBars.clear();

    const std::string base = TearOffBase();
    for (int n = 0;; ++n) {
        CVaroRegistry registry(TRUE);
        if (!registry.Open(Format(base, n)))
            break;
        DWORD id = 0;
        CString name;
        CObject* state = nullptr;
        if (!registry.Read("ID", id) || !registry.Read("Name", name) || !registry.Read("State", state))
            break;
        // The saved class must be a toolbar; anything else is not ours to make.
        std::unique_ptr<CVaroToolBar> bar(dynamic_cast<CVaroToolBar*>(state));
        if (!bar) {
            delete state;
            break;
        }
        if (id == 0 || id > 0xFFFF || !bar->Create(frame, varoUserToolbarStyle, id))
            break;
        bar->SetWindowText(name);
        bar->SetBarStyle(bar->GetBarStyle() | varoToolbarTooltipsFlyBySize);
        bar->EnableDocking(VARO_CBRS_ALIGN_ANY);
        CVaroToolBar* kept = bar.get();
        tearOffBars.push_back(std::move(bar));
        kept->LoadState(base.c_str(), n);
        if (dockManager)
            dockManager->DockControlBar(kept);
    }
}

// --- Helpers -------------------------------------------------------------------------------

BOOL CVaroFrameImpl::IsMinimized() const
{
    return frame->m_hWnd && ::IsIconic(frame->m_hWnd);
}

CFrameWnd* VaroGetParentFrame(CWnd* window)
{
    if (!window || !window->m_hWnd)
        return nullptr;
    CWnd* current = window;
    for (;;) {
        if (auto* miniFrame = dynamic_cast<CVaroMiniFrameWnd*>(current))
            current = CWnd::FromHandlePermanent(miniFrame->parentFrame);
        else
            current = CWnd::FromHandle(::GetParent(current->m_hWnd));
        if (!current || !current->m_hWnd)
            return nullptr;
        if (current->IsFrameWnd())
            return static_cast<CFrameWnd*>(current);
    }
}

namespace {

BOOL SystemDragsFullWindows()
{
    BOOL full = TRUE;
    return !::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &full, 0) || full;
}

} // namespace

BOOL CVaroFrameImpl::OnSizeFrame(UINT type, const std::function<void()>& librarySizing, BOOL mainFrame)
{
    minimized = type == SIZE_MINIMIZED;
    if (minimized || type == SIZE_MAXIMIZED || wasMaximized) {
        librarySizing();
        const BOOL leftMaximized = type == SIZE_RESTORED && wasMaximized;
        if (type == SIZE_MAXIMIZED || leftMaximized)
            frame->RecalcLayout(TRUE);
        wasMaximized = type == SIZE_MAXIMIZED;
        return leftMaximized;
    }
    auto* site = dynamic_cast<CVaroFrameDockSite*>(frame);
    if (dockManager)
        dockManager->recalcSuppressed = TRUE;
    if (mainFrame && site)
        site->AdjustDockingLayout();
    librarySizing();
    if (dockManager)
        dockManager->recalcSuppressed = FALSE;
    if (!mainFrame && site)
        site->AdjustDockingLayout();
    // An outline drag ends in one size: the whole frame is laid out for it.
    if (mainFrame && !(dragFullWindows ? dragFullWindows() : SystemDragsFullWindows()))
        frame->RecalcLayout(TRUE);
    return FALSE;
}

BOOL CVaroFrameImpl::IsSizingSuspended() const
{
    return dockManager && dockManager->recalcSuppressed;
}

BOOL VaroSizingChangesSize(const CWnd& window, const RECT* proposed)
{
    RECT current = {};
    window.GetWindowRect(&current);
    return proposed && (proposed->right - proposed->left != current.right - current.left ||
                        proposed->bottom - proposed->top != current.bottom - current.top);
}

CVaroFrameImpl* VaroGetFrameImpl(CWnd* frame)
{
    auto* site = dynamic_cast<CVaroDockSite*>(frame);
    return site ? site->GetFrameImpl() : nullptr;
}

CVaroRibbonBar* VaroGetFrameRibbon(CWnd* frame)
{
    CVaroFrameImpl* impl = VaroGetFrameImpl(frame);
    return impl ? impl->ribbonBar : nullptr;
}

// --- A toolbar's "Add or Remove Buttons" pane ---------------------------------------------

BOOL CVaroFrameImpl::IsCustomizePaneMenu(CVaroPopupMenu* popup)
{
    CVaroPopupMenu* parent = popup ? popup->GetParentPopupMenu() : nullptr;
    if (!parent || !parent->parentButton || !parent->GetParentPopupMenu() ||
        !parent->GetParentPopupMenu()->customizeMenu)
        return FALSE;
    const std::string addOrRemove = CCustomizeButton::LibraryString(IDS_VARO_ADD_OR_REMOVE_BUTTONS);
    return parent->parentButton->text.find(addOrRemove) != std::string::npos;
}

void CVaroFrameImpl::FillCustomizePane(CVaroPopupMenu* popup)
{
    CVaroPopupMenuBar* items = popup->GetMenuBar();
    if (!items || items->GetCount() == 0)
        return;
    // The pane's placeholder names the toolbar by its id.
    const UINT toolbarId = static_cast<UINT>(std::strtoul(items->GetButton(0)->text.c_str(), nullptr, 10));
    items->RemoveButton(0);
    CVaroToolBar* bar = FrameToolbar(toolbarId);
    if (!bar)
        return;
    const CVaroToolbarCustomize catalog(frame, TRUE);
    for (int index = 0; index < bar->GetCount(); ++index) {
        const CVaroToolbarButton* button = bar->GetButton(index);
        if (button->IsSeparator() || button->hidden || button == bar->GetChevron())
            continue;
        auto item = std::make_unique<CVaroCustomizeMenuButton>(button->id, nullptr, button->GetImage(),
                                                               PaneItemText(*button, catalog).c_str(), button->userImage);
        item->SetItem(index, button->visible, bar);
        std::unique_ptr<CVaroToolbarButton> added = std::move(item);
        items->InsertButton(added);
    }
    CallShowCustomizePane(popup, toolbarId);
}

CVaroToolBar* CVaroFrameImpl::FrameToolbar(UINT id) const
{
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
        if (IsLive(bar) && static_cast<UINT>(bar->GetDlgCtrlID()) == id && TopLevelFrameOf(bar) == frame)
            return bar;
    return nullptr;
}

void CVaroFrameImpl::CallShowCustomizePane(CVaroPopupMenu* popup, UINT toolbarId)
{
    auto* site = dynamic_cast<CVaroDockSite*>(frame);
    if (!site || !site->OnShowCustomizePane(popup, toolbarId))
        OnShowCustomizePane(popup, toolbarId);
}

void CVaroFrameImpl::OnShowCustomizePane(CVaroPopupMenu* popup, UINT toolbarId)
{
    CVaroPopupMenuBar* items = popup->GetMenuBar();
    CVaroToolBar* bar = FrameToolbar(toolbarId);
    if (!items || !bar)
        return;
    // The original buttons the user removed come back as unchecked items at their places.
    const CVaroToolbarCustomize catalog(frame, TRUE);
    BOOL added = FALSE;
    int place = 0;
    for (int original = 0; original < static_cast<int>(bar->originalItems.size()); ++original) {
        const CVaroToolbarButton& button = *bar->originalItems[original];
        if (button.IsSeparator())
            continue;
        if (bar->CommandToIndex(button.id) >= 0) {
            ++place;
            continue;
        }
        auto item = std::make_unique<CVaroCustomizeMenuButton>(button.id, nullptr, -1,
                                                               PaneItemText(button, catalog).c_str());
        item->SetItem(original, FALSE, bar);
        std::unique_ptr<CVaroToolbarButton> unchecked = std::move(item);
        items->InsertButton(unchecked, std::min(place++, items->GetCount()));
        added = TRUE;
    }
    if (added)
        items->InsertSeparator();
    auto reset = std::make_unique<CVaroCustomizeMenuButton>(0, nullptr, -1,
                                                            CCustomizeButton::LibraryString(IDS_VARO_RESET_TOOLBAR).c_str());
    reset->SetItem(CVaroCustomizeMenuButton::resetItemIndex, FALSE, bar);
    std::unique_ptr<CVaroToolbarButton> resetItem = std::move(reset);
    items->InsertButton(resetItem);
}
