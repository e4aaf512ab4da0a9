#pragma once
// The persistence centre of the UI library. The application object derives
// from it beside its application class, so there is one per process; it owns
// the order in which the whole window layout is read from and written to the
// registry (toolbar options, command images, toolbars, rebar bands, the
// docking layout, the main window's placement and the optional managers),
// checks the saved layout's version and restores the main window's place.
//
// A saved layout is checked whole before any of it is applied: when any part
// of it is damaged or was written by a newer or foreign program, the frame
// keeps the layout it was built with.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frames/WorkspaceLayout.h"

class CFrameWnd;
class CVaroFrameImpl;
class CVaroShellManager;
class CWnd;

class CVaroWorkspace
{
public:
    explicit CVaroWorkspace(BOOL resourceSmartUpdate = FALSE);
    virtual ~CVaroWorkspace();
    CVaroWorkspace(const CVaroWorkspace&) = delete;
    CVaroWorkspace& operator=(const CVaroWorkspace&) = delete;

    // The section below the application's key that holds the layout; null
    // stands for the empty name. Answers the section now set.
    LPCSTR SetRegistryBase(LPCSTR section);
    // "SOFTWARE\<registry key>\<profile>\<section>\", followed by the suffix
    // and a backslash when a suffix is given.
    std::string GetRegSectionPath(LPCSTR suffix = "") const;
    // The packed version of the layout read (see PackLayoutVersion); -1
    // until a load read one.
    std::int32_t GetDataVersion() const { return PackLayoutVersion(versionMajor, versionMinor); }

    // The whole layout, read in a fixed order; with a frame helper its
    // frame's bars, docking and placement too. A section, when given,
    // becomes the registry section. Always TRUE.
    virtual BOOL LoadState(LPCSTR section = nullptr, CVaroFrameImpl* frameImpl = nullptr);
    // FALSE at once while saving is disabled, else TRUE.
    virtual BOOL SaveState(LPCSTR section = nullptr, CVaroFrameImpl* frameImpl = nullptr);
    BOOL SaveState(CVaroFrameImpl* frameImpl) { return SaveState(nullptr, frameImpl); }
    BOOL LoadStateOfFrame(CFrameWnd* frame, LPCSTR section);
    // TRUE when no layout is saved or the saved one would be applied whole;
    // the frame's window need not exist yet.
    BOOL IsSavedLayoutSound(CFrameWnd* frame) const;
    // Deletes the whole saved layout.
    virtual BOOL ResetState(LPCSTR section = nullptr);

    // The view's double-click command through the mouse manager; FALSE
    // (with a beep when the view has none) when nothing ran.
    virtual BOOL OnViewDoubleClick(CWnd* window, int viewId);
    // The menu through the context-menu manager; FALSE without one.
    virtual BOOL ShowPopupMenu(UINT menuResourceId, POINT screen, CWnd* window);
    // What's-this help of a dialog's controls (pairs of control id and help
    // context, ending with 0) from the application's help file.
    virtual void OnContextHelp(CWnd* window, const DWORD* helpIds);

    virtual void OnBeforeLoadState() {}
    virtual void OnAfterLoadState() {}
    virtual void OnBeforeSaveState() {}
    virtual void OnAfterSaveState() {}

    // The main window's placement under "WindowPlacement": the normal
    // rectangle in screen coordinates, the placement flags and the show
    // command (3 maximised, else 1). TRUE only when all three were read
    // (written).
    virtual BOOL LoadWindowPlacement(RECT& normal, UINT& flags, UINT& showCmd);
    virtual BOOL StoreWindowPlacement(const RECT& normal, UINT flags, UINT showCmd);
    // Puts the frame at the stored placement unless the program was started
    // embedded or automated; TRUE when a placement was applied.
    virtual BOOL ReloadWindowPlacement(CFrameWnd* frame);
    // Stores the frame's placement as it is now; a minimised frame is
    // stored as a normal one.
    BOOL StoreFramePlacement(CWnd* frame);
    // Before the main window is created: its position and size from the
    // stored placement, kept inside the work area of the nearest monitor,
    // and the application's start-up show command unless the program was
    // started minimised or maximised.
    void RestoreFramePosition(CREATESTRUCTA& create);

    // Creates the library's shell manager unless one exists; the workspace
    // deletes it again.
    BOOL InitShellManager();

    BOOL loadUserToolbars = TRUE;
    // Only the bars whose top-level frame is the frame loaded or saved take part.
    BOOL frameBarsOnly = FALSE;
    BOOL saveEnabled = TRUE;
    BOOL forceImageReset = FALSE;
    BOOL restoreWindowPlacement = TRUE;

protected:
    // The layout saved under the path, checked whole; nothing when it is
    // damaged or foreign.
    std::optional<WorkspaceValues> ReadSavedLayout(const std::string& path, CFrameWnd* frame) const;
    void LoadSavedLayout(const std::string& path, CVaroFrameImpl* frameImpl);
    void LoadFrameLayout(const std::string& path, CVaroFrameImpl* frameImpl, BOOL& resourceChanged);
    void SaveFrameLayout(const std::string& path, CVaroFrameImpl* frameImpl);
    // The toolbars that take part in a load or save of the frame's layout.
    BOOL TakesPart(CWnd* bar, CFrameWnd* frame) const;

    std::string registrySection = "VornWorkspace";
    std::int32_t versionMajor = -1;
    std::int32_t versionMinor = -1;
    BOOL resourceSmartUpdate;
    std::unique_ptr<CVaroShellManager> shellManager;
};

// The process's workspace, null while there is none.
CVaroWorkspace* GetWorkspace();
