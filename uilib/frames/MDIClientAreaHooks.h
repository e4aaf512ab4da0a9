#pragma once
// What the MDI client area asks of the frame whose client it is and of the
// document frames it shows as tabs. The library's MDI frame and child frame
// implement these; a plain class-library frame or child gets the answers
// written here (the child's window text and icon, its document's path).
#include <windows.h>

#include <string>

class CVaroDockingControlBar;
class CWnd;

class CVaroMDIClientAreaFrame
{
public:
    virtual ~CVaroMDIClientAreaFrame() = default;

    // TRUE when the frame erased the client background itself.
    virtual BOOL OnEraseMDIClientBackground(HDC) { return FALSE; }
    // Outside tab-group mode, after each layout moved the client area
    // (rectangles in the frame's client coordinates).
    virtual void OnMDIClientAreaMoved(const RECT& /*oldRect*/, const RECT& /*newRect*/) {}
    // Opens the document named in a saved tab; its MDI child frame, or null.
    virtual CWnd* OpenTabDocument(const std::string& /*name*/) { return nullptr; }
    // A further window of a document opened before; its MDI child frame, or null.
    virtual CWnd* CreateDocumentWindow(const std::string& /*name*/) { return nullptr; }
    // An MDI child frame that shows the docking pane as a document, or null.
    virtual CWnd* CreateTabbedDocumentFrame(CVaroDockingControlBar*) { return nullptr; }
    // TRUE when the frame showed a menu for the tab dropped at the point.
    virtual BOOL OnShowMDITabContextMenu(POINT /*screen*/, DWORD /*allowedItems*/, BOOL /*tabDrop*/)
    {
        return FALSE;
    }
    // TRUE when the frame shows the document's menu itself (on its menu bar).
    virtual BOOL OnSetMenu(HMENU) { return FALSE; }
    // After the MDI client refreshed the Window menu.
    virtual void OnMDIMenuRefreshed() {}
    virtual BOOL IsClosing() const { return FALSE; }
    virtual BOOL IsFullScreen() const { return FALSE; }
};

class CVaroMDITabbedChild
{
public:
    virtual ~CVaroMDITabbedChild() = default;

    // The text of the child's tab.
    virtual std::string GetFrameText() const = 0;
    virtual HICON GetFrameIcon() const = 0;
    virtual BOOL CanShowOnMDITabs() const = 0;
    // The name under which the document is opened again when a saved
    // arrangement is restored; empty when it cannot be.
    virtual std::string GetDocumentName() const = 0;
    // The docking pane the child shows as a tabbed document, or null.
    virtual CVaroDockingControlBar* GetTabbedPane() const { return nullptr; }
};
