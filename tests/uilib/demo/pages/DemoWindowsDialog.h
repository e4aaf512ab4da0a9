#pragma once
// The dialog behind "Windows..." at the end of the ribbon's windows list:
// the frame's open recordings, one to activate or to close.
#include <windows.h>

#include "classlib/dialogs/Dialog.h"

class CMDIFrameWnd;

class CDemoWindowsDialog : public CDialog
{
public:
    explicit CDemoWindowsDialog(CMDIFrameWnd* frame);

protected:
    BOOL OnInitDialog() override;
    void OnActivate();
    void OnCloseWindow();
    DECLARE_MESSAGE_MAP()

private:
    // Lists the MDI children, each with its window as item data, the active one chosen.
    void FillList();
    // The chosen child, or null.
    HWND ChosenWindow() const;
    CMDIFrameWnd* frame;
};
