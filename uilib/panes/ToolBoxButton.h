#pragma once
// A tool of a tool box page: an icon of the page's image strip, a caption
// and a command id (also its tooltip id).
#include <windows.h>

#include <string>

#include "classlib/core/Object.h"

class CVaroToolBarImages;
class CVaroToolBoxPage;

class CVaroToolBoxButton : public CObject
{
    DECLARE_DYNAMIC(CVaroToolBoxButton)
public:
    CVaroToolBoxButton(CVaroToolBoxPage* page, int image, const std::string& caption, UINT command);

    // Draws the tool in its rectangle: selected and hot tools get the look's highlight.
    virtual void OnDraw(HDC dc);

    RECT rect = {};
    BOOL selected = FALSE;
    BOOL highlighted = FALSE;
    std::string caption;
    UINT command = 0;
    int image = -1;
    CVaroToolBoxPage* page = nullptr;
};
