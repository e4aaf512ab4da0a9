#pragma once
// A docking pane whose client area is a dialog made from a template
// resource, with its child controls (ActiveX controls included). A press on
// the dialog goes to the dialog; only the caption and its buttons act on the
// pane.
#include <windows.h>

#include "docking/DockingControlBar.h"

class CVaroDialogBar : public CVaroDockingControlBar
{
    DECLARE_DYNCREATE(CVaroDialogBar)
public:
    BOOL Create(const char* windowName, CWnd* parent, BOOL hasCaption, const char* templateName, DWORD style,
                UINT id, DWORD tabStyle, DWORD barControlStyle);
    // With tab style 0x20 and a pane that floats, auto-hides, resizes and closes.
    BOOL Create(const char* windowName, CWnd* parent, BOOL hasCaption, UINT templateId, DWORD style, UINT id);

    // While a template is set the pane's window is the dialog made from it.
    BOOL CreateBarWindow(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                         const RECT& rect, CWnd* parent, UINT id, DWORD barControlStyle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The dialog's background; a pane's own class may give its own.
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();

private:
    BOOL OnInitDialog();
    // The press goes to the pane on its caption and caption buttons only.
    BOOL OnPaneChrome(LPARAM clientPoint);

    // Set from the start of Create until the window exists.
    const char* dialogTemplate = nullptr;
    LPCDLGTEMPLATEA creationTemplate = nullptr;

    DECLARE_MESSAGE_MAP()
};
