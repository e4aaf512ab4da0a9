#include "frames/Workspace.h"

#include <vector>

#include "classlib/app/CommandLineInfo.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/CommandManager.h"
#include "commandbars/ContextMenuManager.h"
#include "commandbars/KeyboardManager.h"
#include "commandbars/MouseManager.h"
#include "commandbars/ToolBar.h"
#include "commandbars/UserToolsManager.h"
#include "docking/DockManager.h"
#include "docking/DockSite.h"
#include "frames/FrameImpl.h"
#include "frames/ShellManager.h"
#include "frames/VaroRegistry.h"

namespace {

CVaroWorkspace* workspace = nullptr;

constexpr const char* versionKey = "VornControlBarVersion";
constexpr const char* placementKey = "WindowPlacement";

// The values of a key as stored; the bytes live as long as the record.
class StoredKey
{
public:
    StoredKey(const std::string& path, std::initializer_list<const char*> names)
    {
        CVaroRegistry registry(TRUE);
        const BOOL opened = registry.Open(path);
        for (const char* name : names) {
            Entry& entry = entries.emplace_back();
            if (opened && !registry.ReadStored(name, entry.type, entry.bytes))
                entry.type = storedMissing;
        }
    }
    StoredValue operator[](size_t index) const { return {entries[index].type, entries[index].bytes}; }

private:
    struct Entry
    {
        DWORD type = storedMissing;
        std::vector<BYTE> bytes;
    };
    std::vector<Entry> entries;
};

CVaroDockManager* DockManagerOf(CFrameWnd* frame)
{
    auto* site = dynamic_cast<CVaroDockSite*>(frame);
    return site ? site->GetDockManager() : nullptr;
}

// The frame at the top of the bar's chain of frames, floating bars included.
CFrameWnd* TopLevelFrameOf(CWnd* bar)
{
    CFrameWnd* frame = VaroGetParentFrame(bar);
    while (CFrameWnd* parent = frame ? VaroGetParentFrame(frame) : nullptr)
        frame = parent;
    return frame;
}

// Layouts read from now on are read at this library's version.
void ReadAtCurrentVersion(CFrameWnd* frame)
{
    CVaroToolBar::dataVersion = varoCurrentDataVersion;
    if (CVaroDockManager* dockManager = DockManagerOf(frame))
        dockManager->dataVersion = varoCurrentDataVersion;
}

RECT SystemWorkArea()
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Started minimised or maximised, the program keeps the show command it was given.
bool KeepsStartShowCommand(int showCmd)
{
    return showCmd == SW_SHOWMINIMIZED || showCmd == SW_SHOWMAXIMIZED || showCmd == SW_MINIMIZE ||
           showCmd == SW_SHOWMINNOACTIVE;
}

UINT NormalOrMaximized(UINT showCmd)
{
    return showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

bool StartedEmbeddedOrAutomated()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return false;
    CCommandLineInfo info;
    app->ParseCommandLine(info);
    return info.m_bRunEmbedded || info.m_bRunAutomated;
}

} // namespace

CVaroWorkspace* GetWorkspace()
{
    return workspace;
}

CVaroWorkspace::CVaroWorkspace(BOOL resourceSmartUpdate) : resourceSmartUpdate(resourceSmartUpdate)
{
    workspace = this;
}

CVaroWorkspace::~CVaroWorkspace()
{
    if (workspace == this)
        workspace = nullptr;
}

LPCSTR CVaroWorkspace::SetRegistryBase(LPCSTR section)
{
    registrySection = section ? section : "";
    return registrySection.c_str();
}

std::string CVaroWorkspace::GetRegSectionPath(LPCSTR suffix) const
{
    std::string path = BuildRegistryPath(registrySection);
    if (suffix && *suffix)
        path += std::string(suffix) + "\\";
    return path;
}

BOOL CVaroWorkspace::InitShellManager()
{
    if (varoShellManager)
        return FALSE;
    shellManager = std::make_unique<CVaroShellManager>();
    return TRUE;
}

// --- Loading --------------------------------------------------------------------

std::optional<WorkspaceValues> CVaroWorkspace::ReadSavedLayout(const std::string& path, CFrameWnd* frame) const
{
    const StoredKey version(path + versionKey, {"Major", "Minor"});
    const StoredKey placement(path + placementKey, {"MainWindowRect", "Flags", "ShowCmd"});
    const std::optional<WorkspaceValues> values =
        ReadWorkspaceValues({version[0], version[1], placement[0], placement[1], placement[2]});
    if (!values || !frame)
        return values;

    // The bars' own parts are read at the version the layout was saved with.
    const std::int32_t packed = PackLayoutVersion(values->major.value_or(-1), values->minor.value_or(-1));
    const std::uint32_t dataVersion = packed == -1 ? varoCurrentDataVersion : static_cast<std::uint32_t>(packed);
    CVaroToolBar::dataVersion = dataVersion;
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
        if (TakesPart(bar, frame) && !bar->IsFloating() && !bar->IsSavedStateSound(path.c_str()))
            return std::nullopt;
    if (CVaroDockManager* dockManager = DockManagerOf(frame)) {
        dockManager->dataVersion = dataVersion;
        if (!dockManager->IsSavedStateSound(path.c_str(), static_cast<int>(frame->m_nIDHelp)))
            return std::nullopt;
    }
    return values;
}

BOOL CVaroWorkspace::IsSavedLayoutSound(CFrameWnd* frame) const
{
    const BOOL sound = ReadSavedLayout(GetRegSectionPath(), frame).has_value();
    ReadAtCurrentVersion(frame);
    return sound;
}

BOOL CVaroWorkspace::LoadState(LPCSTR section, CVaroFrameImpl* frameImpl)
{
    if (section)
        SetRegistryBase(section);
    const std::string path = GetRegSectionPath();
    OnBeforeLoadState();
    CFrameWnd* frame = frameImpl ? frameImpl->GetFrame() : nullptr;

    // A damaged or foreign layout is not applied at all: the frame keeps the
    // layout it was built with, and the next save replaces the bad one.
    if (const std::optional<WorkspaceValues> saved = ReadSavedLayout(path, frame)) {
        versionMajor = saved->major.value_or(versionMajor);
        versionMinor = saved->minor.value_or(versionMinor);
        LoadSavedLayout(path, frameImpl);
    }
    ReadAtCurrentVersion(frame);

    OnAfterLoadState();
    // Loaders that compare versions from now on, and layouts saved later, see this version.
    versionMajor = varoLayoutMajor;
    versionMinor = varoLayoutMinor;
    if (frame && frame->m_hWnd && frame->IsZoomed())
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

void CVaroWorkspace::LoadSavedLayout(const std::string& path, CVaroFrameImpl* frameImpl)
{
    CFrameWnd* frame = frameImpl ? frameImpl->GetFrame() : nullptr;
    CVaroToolBar::LoadParameters(path.c_str());
    if (CVaroCommandManager* commands = GetCommandManager())
        commands->LoadState(path.c_str());

    if (resourceSmartUpdate)
        CVaroCommandManager::registerImages = FALSE;
    BOOL resourceChanged = FALSE;
    if (frame)
        LoadFrameLayout(path, frameImpl, resourceChanged);
    if (CVaroMouseManager* mouse = GetMouseManager())
        mouse->LoadState(path.c_str());
    if (CVaroContextMenuManager* contextMenus = GetContextMenuManager())
        contextMenus->LoadState(path.c_str());
    if (CVaroKeyboardManager* keyboard = GetKeyboardManager())
        keyboard->LoadState(path.c_str(), frame);
    if (CVaroUserToolsManager* tools = GetUserToolsManager())
        tools->LoadState(path.c_str());
    if (resourceSmartUpdate)
        CVaroCommandManager::registerImages = TRUE;

    if (forceImageReset || (resourceSmartUpdate && resourceChanged)) {
        for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
            if (CVaroFrameImpl::IsLive(bar))
                bar->ResetAllImages();
        if (frame && frame->m_hWnd)
            frame->RecalcLayout();
    }
}

void CVaroWorkspace::LoadFrameLayout(const std::string& path, CVaroFrameImpl* frameImpl, BOOL& resourceChanged)
{
    CFrameWnd* frame = frameImpl->GetFrame();
    LoadRebarStates(path, frame);
    {
        CVaroDockManager::RestoringLayout restoring;
        // The list changes while bars load (a bar may make others).
        const std::vector<CVaroToolBar*> bars = CVaroToolBar::GetAllToolbars();
        for (CVaroToolBar* bar : bars) {
            if (!TakesPart(bar, frame) || bar->IsFloating())
                continue;
            bar->LoadState(path.c_str());
            resourceChanged = resourceChanged || bar->resourceChanged;
        }
        if (loadUserToolbars)
            frameImpl->LoadUserToolbars();
        frameImpl->LoadTearOffBars();
    }

    // The docking layout only comes back from a layout that carries its version.
    if (frameImpl->IsDockStateValid() && GetDataVersion() != -1) {
        frameImpl->LoadDockState(path.c_str());
        if (CVaroDockManager* dockManager = DockManagerOf(frame))
            dockManager->LoadBarStates(path.c_str());
    }
    if (restoreWindowPlacement)
        ReloadWindowPlacement(frame);
}

BOOL CVaroWorkspace::TakesPart(CWnd* bar, CFrameWnd* frame) const
{
    return CVaroFrameImpl::IsLive(bar) && (!frameBarsOnly || TopLevelFrameOf(bar) == frame);
}

BOOL CVaroWorkspace::LoadStateOfFrame(CFrameWnd* frame, LPCSTR section)
{
    CVaroFrameImpl* frameImpl = VaroGetFrameImpl(frame);
    return frameImpl ? LoadState(section, frameImpl) : FALSE;
}

// --- Saving -------------------------------------------------------------------------

BOOL CVaroWorkspace::SaveState(LPCSTR section, CVaroFrameImpl* frameImpl)
{
    if (!saveEnabled)
        return FALSE;
    if (section)
        SetRegistryBase(section);
    const std::string path = GetRegSectionPath();
    OnBeforeSaveState();

    CVaroRegistry registry(FALSE);
    if (registry.CreateKey(path + versionKey)) {
        registry.Write("Major", static_cast<DWORD>(varoLayoutMajor));
        registry.Write("Minor", static_cast<DWORD>(varoLayoutMinor));
    }
    CVaroToolBar::SaveParameters(path.c_str());
    if (CVaroCommandManager* commands = GetCommandManager())
        commands->SaveState(path.c_str());

    CFrameWnd* frame = frameImpl ? frameImpl->GetFrame() : nullptr;
    if (frame)
        SaveFrameLayout(path, frameImpl);
    if (CVaroMouseManager* mouse = GetMouseManager())
        mouse->SaveState(path.c_str());
    if (CVaroContextMenuManager* contextMenus = GetContextMenuManager())
        contextMenus->SaveState(path.c_str());
    if (CVaroKeyboardManager* keyboard = GetKeyboardManager())
        keyboard->SaveState(path.c_str(), frame);
    if (CVaroUserToolsManager* tools = GetUserToolsManager())
        tools->SaveState(path.c_str());
    OnAfterSaveState();
    return TRUE;
}

void CVaroWorkspace::SaveFrameLayout(const std::string& path, CVaroFrameImpl* frameImpl)
{
    CFrameWnd* frame = frameImpl->GetFrame();
    frameImpl->SaveDockState(path.c_str());
    // Floating toolbars are saved too, though a load skips them.
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
        if (TakesPart(bar, frame))
            bar->SaveState(path.c_str());
    frameImpl->SaveUserToolbars(frameBarsOnly);
    frameImpl->SaveTearOffBars(frameBarsOnly);
    SaveRebarStates(path, frame);
    StoreFramePlacement(frame);
}

BOOL CVaroWorkspace::ResetState(LPCSTR section)
{
    if (section)
        SetRegistryBase(section);
    CVaroRegistry registry(FALSE);
    return registry.DeleteKey(GetRegSectionPath());
}

// --- Managers ---------------------------------------------------------------------

BOOL CVaroWorkspace::OnViewDoubleClick(CWnd* window, int viewId)
{
    CVaroMouseManager* mouse = GetMouseManager();
    if (!mouse)
        return FALSE;
    const UINT command = mouse->GetViewDblClickCommand(viewId);
    if (command == 0 || command == static_cast<UINT>(-1)) {
        MessageBeep(static_cast<UINT>(-1));
        return FALSE;
    }
    if (CVaroUserToolsManager* tools = GetUserToolsManager(); tools && tools->InvokeTool(command))
        return TRUE;
    CWnd* target = CVaroFrameImpl::topLevelFrame ? CVaroFrameImpl::topLevelFrame
                   : window                       ? static_cast<CWnd*>(window->GetTopLevelFrame())
                                                  : nullptr;
    if (!target && AfxGetApp())
        target = AfxGetApp()->m_pMainWnd;
    if (target && target->m_hWnd)
        target->SendMessage(WM_COMMAND, command, 0);
    return TRUE;
}

void CVaroWorkspace::OnContextHelp(CWnd* window, const DWORD* helpIds)
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszHelpFilePath)
        ::WinHelpA(window ? window->m_hWnd : nullptr, app->m_pszHelpFilePath, HELP_CONTEXTMENU,
                   reinterpret_cast<ULONG_PTR>(helpIds));
}

BOOL CVaroWorkspace::ShowPopupMenu(UINT menuResourceId, POINT screen, CWnd* window)
{
    CVaroContextMenuManager* contextMenus = GetContextMenuManager();
    if (!contextMenus)
        return FALSE;
    return contextMenus->ShowMenuFromResource(menuResourceId, screen.x, screen.y, window);
}

// --- Window placement ----------------------------------------------------------

BOOL CVaroWorkspace::LoadWindowPlacement(RECT& normal, UINT& flags, UINT& showCmd)
{
    const StoredKey stored(GetRegSectionPath() + placementKey, {"MainWindowRect", "Flags", "ShowCmd"});
    const std::optional<WorkspaceValues> values = ReadWorkspaceValues({{}, {}, stored[0], stored[1], stored[2]});
    if (!values || !values->placement)
        return FALSE;
    const SavedPlacement& placement = *values->placement;
    normal = {placement.left, placement.top, placement.right, placement.bottom};
    flags = placement.flags;
    showCmd = placement.showCmd;
    return TRUE;
}

BOOL CVaroWorkspace::StoreWindowPlacement(const RECT& normal, UINT flags, UINT showCmd)
{
    CVaroRegistry registry(FALSE);
    return registry.CreateKey(GetRegSectionPath() + placementKey) && registry.Write("MainWindowRect", normal) &&
           registry.Write("Flags", static_cast<DWORD>(flags)) && registry.Write("ShowCmd", static_cast<DWORD>(showCmd));
}

BOOL CVaroWorkspace::StoreFramePlacement(CWnd* frame)
{
    WINDOWPLACEMENT placement = {sizeof placement};
    if (!frame || !frame->m_hWnd || !::GetWindowPlacement(frame->m_hWnd, &placement))
        return FALSE;
    // The normal rectangle is kept in work-area coordinates; the registry holds screen ones.
    const RECT work = SystemWorkArea();
    RECT normal = placement.rcNormalPosition;
    OffsetRect(&normal, work.left, work.top);
    return StoreWindowPlacement(normal, placement.flags, NormalOrMaximized(placement.showCmd));
}

BOOL CVaroWorkspace::ReloadWindowPlacement(CFrameWnd* frame)
{
    if (!frame || !frame->m_hWnd || StartedEmbeddedOrAutomated())
        return FALSE;
    RECT normal = {};
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    WINDOWPLACEMENT placement = {sizeof placement};
    if (!LoadWindowPlacement(normal, flags, showCmd) || !::GetWindowPlacement(frame->m_hWnd, &placement))
        return FALSE;
    const RECT work = SystemWorkArea();
    OffsetRect(&normal, -work.left, -work.top);
    placement.rcNormalPosition = normal;
    placement.showCmd = NormalOrMaximized(showCmd);
    return ::SetWindowPlacement(frame->m_hWnd, &placement);
}

void CVaroWorkspace::RestoreFramePosition(CREATESTRUCTA& create)
{
    RECT stored = {};
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    if (!create.hInstance || !LoadWindowPlacement(stored, flags, showCmd))
        return;
    showCmd = NormalOrMaximized(showCmd);
    if (CWinApp* app = AfxGetApp(); app && !KeepsStartShowCommand(app->m_nCmdShow))
        app->m_nCmdShow = static_cast<int>(showCmd);

    RECT work = SystemWorkArea();
    MONITORINFO monitor = {sizeof monitor};
    if (GetMonitorInfoA(MonitorFromPoint({stored.left, stored.top}, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    if (showCmd == SW_SHOWMAXIMIZED) {
        create.x = work.left;
        create.y = work.top;
        create.cx = work.right - work.left;
        create.cy = work.bottom - work.top;
        return;
    }
    // A stored place that no longer lies on any screen is not taken.
    RECT visible = {};
    if (!IntersectRect(&visible, &stored, &work))
        return;
    create.x = visible.left;
    create.y = visible.top;
    create.cx = stored.right - stored.left;
    create.cy = stored.bottom - stored.top;
}
