#pragma once
// The popup in which the ribbon shows what lies outside its own window: the
// active category while the ribbon is minimised, a collapsed panel, a
// button's menu of elements. Its menu bar holds the content.
#include <windows.h>

#include <vector>

#include "commandbars/PopupMenu.h"
#include "ribbon/RibbonPanelMenuBar.h"

class CVaroRibbonPaletteButton;

class CVaroRibbonPanelMenu : public CVaroPopupMenu
{
    DECLARE_DYNAMIC(CVaroRibbonPanelMenu)
public:
    // A copy of the panel.
    explicit CVaroRibbonPanelMenu(CVaroRibbonPanel* panel);
    // A copy of the whole category at the size.
    CVaroRibbonPanelMenu(CVaroRibbonCategory* category, SIZE size);
    // Copies of the elements as a menu.
    CVaroRibbonPanelMenu(CVaroRibbonBar* bar, const std::vector<CVaroBaseRibbonElement*>& elements);
    // The gallery's pictures in full.
    explicit CVaroRibbonPanelMenu(CVaroRibbonPaletteButton* gallery);

    CVaroRibbonPanelMenuBar* GetRibbonMenuBar() const;
    BOOL TakesMouseWheel() const override;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()
};
