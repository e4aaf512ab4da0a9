#pragma once
// A page of the navigation pane as the buttons and looks see it.
#include <windows.h>

#include "commandbars/ToolBar.h"

// A page of the navigation pane: a toolbar of large buttons that fills its own background.
class CVaroOutlookBarPane : public CVaroToolBar
{
    DECLARE_DYNAMIC(CVaroOutlookBarPane)
public:
    COLORREF background = (COLORREF)-1;
    virtual void FillBackground(HDC dc, RECT rect);
    // How its buttons paint: a hot button lightened by the draw manager
    // rather than filled by the look; the system's colours; the text colour
    // of enabled buttons (-1 for the default).
    BOOL highlightWithPainter = FALSE;
    BOOL systemColors = FALSE;
    COLORREF textColor = (COLORREF)-1;
};
