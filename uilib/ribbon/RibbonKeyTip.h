#pragma once
// The small borderless popup that shows one element's access keys while the
// ribbon is in key-tip mode. It only places and paints itself: which tips
// exist, when they show and what a typed key does belong to the ribbon bar
// and the elements. Disabled elements get a half-transparent tip when the
// look asks for layered key tips.
#include <windows.h>

#include "classlib/windows/Wnd.h"

class CVaroBaseRibbonElement;

class CVaroRibbonKeyTip : public CWnd
{
    DECLARE_DYNAMIC(CVaroRibbonKeyTip)
public:
    // The tip of the element's keys, or of its menu keys.
    CVaroRibbonKeyTip(CVaroBaseRibbonElement* element, BOOL menuKey);

    // Shows the tip, creating it the first time at the element's key-tip
    // place (later shows do not move it); FALSE when the element has no host
    // window or no place for a tip.
    BOOL Show();
    void Hide();

    CVaroBaseRibbonElement* GetElement() const { return element; }
    BOOL IsMenuKey() const { return menuKey; }
    RECT GetScreenRect() const { return screenRect; }

protected:
    void OnPaint();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateTip();

    CVaroBaseRibbonElement* element;
    RECT screenRect = {};
    BOOL menuKey;
};
