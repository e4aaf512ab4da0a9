#pragma once
// A caption button that drops a popup menu from its bottom-right corner and
// keeps the command chosen there for its owner.
#include <windows.h>

#include "docking/CaptionButton.h"

class CWnd;

class CVaroCaptionMenuButton : public CVaroCaptionButton
{
    DECLARE_DYNAMIC(CVaroCaptionMenuButton)
public:
    CVaroCaptionMenuButton() = default;
    explicit CVaroCaptionMenuButton(int hitCode, BOOL leftAlign = FALSE) : CVaroCaptionButton(hitCode, leftAlign) {}

    void OnDraw(HDC dc, BOOL active, BOOL horizontal = TRUE, BOOL maximized = TRUE, BOOL disabled = FALSE) override;
    // Shows the menu pressed and stores the chosen command (0 for none).
    void ShowMenu(HMENU menu, CWnd* owner);

    UINT chosenCommand = 0;
    // The system's popup menu, else the context-menu manager's.
    BOOL useSystemMenu = TRUE;
    BOOL menuShown = FALSE;

private:
    void RedrawIn(CWnd* owner);
};
