#include "docking/DialogBar.h"

IMPLEMENT_DYNCREATE(CVaroDialogBar, CVaroDockingControlBar)

BOOL CVaroDialogBar::Create(const char*, CWnd*, BOOL, const char*, DWORD, UINT, DWORD, DWORD)
{
    // The pane's own creation comes with the docking pane.
    return FALSE;
}

BOOL CVaroDialogBar::Create(const char* windowName, CWnd* parent, BOOL hasCaption, UINT templateId, DWORD style,
                            UINT id)
{
    return Create(windowName, parent, hasCaption, MAKEINTRESOURCEA(templateId & 0xFFFF), style, id, 0x20,
                  VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_AUTOHIDE | VARO_CBRS_CAN_RESIZE | VARO_CBRS_CAN_CLOSE);
}

LRESULT CVaroDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVaroDockingControlBar::WindowProc(message, wParam, lParam);
}
