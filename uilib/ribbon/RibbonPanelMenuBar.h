#pragma once
// The menu bar of a ribbon popup: it owns a private copy of the panel or
// category it shows (or a panel built from a list of elements), sizes itself
// from that content and routes painting, the mouse, the keys and key tips
// to it. Menus of elements open their sub-menus after the menu delay.
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/controls/ScrollBar.h"
#include "commandbars/PopupMenuBar.h"
#include "ribbon/RibbonToolTipHost.h"

class CVaroBaseRibbonElement;
class CVaroRibbonBar;
class CVaroRibbonCategory;
class CVaroRibbonPaletteButton;
class CVaroRibbonPanel;

class CVaroRibbonPanelMenuBar : public CVaroPopupMenuBar
{
    DECLARE_DYNAMIC(CVaroRibbonPanelMenuBar)
public:
    CVaroRibbonPanelMenuBar();
    ~CVaroRibbonPanelMenuBar() override;

    // --- What the looks read --------------------------------------------------
    CVaroRibbonPanel* panel = nullptr;
    CVaroRibbonCategory* category = nullptr;
    // The content is a list of elements shown as a menu.
    BOOL menuMode = FALSE;
    // The content is a strip of toolbar elements (the quick access toolbar's overflow).
    BOOL quickAccess = FALSE;
    BOOL floaty = FALSE, ownLayout = FALSE;

    // --- The bar's data ---------------------------------------------------------------
    CVaroRibbonPanel* sourcePanel = nullptr;
    CVaroRibbonBar* ribbonBar = nullptr;
    // A right click shows the ribbon's context menu.
    BOOL contextMenu = TRUE;
    // A category popup's size, or the placement a panel gave for its popups.
    SIZE forcedSize = {};
    // Opened by an element's drop-down (not by a collapsed panel).
    BOOL openedByElement = FALSE;
    BOOL keyTipsOnShow = FALSE;
    BOOL keyTipsShown = FALSE;
    // A gallery popup's vertical scroll bar.
    CScrollBar scrollBar;
    CRibbonToolTipHost toolTips;

    // The contents; the bar owns what it is given.
    void ShowPanelCopy(CVaroRibbonPanel* origin);
    void ShowCategoryCopy(CVaroRibbonCategory* origin, SIZE size);
    void ShowElements(CVaroRibbonBar* bar, const std::vector<CVaroBaseRibbonElement*>& elements);
    // The gallery's pictures (grouped under their labels) and its menu items, with a scroll bar.
    void ShowGallery(CVaroRibbonPaletteButton* gallery);

    CVaroRibbonBar* FindRibbonBar() const { return ribbonBar; }
    BOOL IsMainPanelMenu() const;
    CVaroBaseRibbonElement* FindBySource(CVaroBaseRibbonElement* element) const;

    // Sends the element's command and closes the chain of popups.
    virtual void OnClickButton(CVaroBaseRibbonElement* element);
    // In menu mode: the sub-menu of the newly highlighted element opens after the delay.
    virtual void OnChangeHighlight(CVaroBaseRibbonElement* element);
    // The keys of the popup; TRUE when the content took the key.
    BOOL OnContentKey(UINT key);

    SIZE CalcSize(BOOL vertical) override;
    void AdjustLocations() override;
    void DoPaint(HDC dc) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnTimer(UINT_PTR timer);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void HandleMove(POINT point);
    void ReleaseOpenDropDown();
    HFONT Font() const;
    // Places the gallery popup's scroll bar and sets its range from the panel.
    void UpdateScrollBar();
    void ScrollTo(int offset);
    std::unique_ptr<CVaroRibbonPanel> ownedPanel;
    std::unique_ptr<CVaroRibbonCategory> ownedCategory;
    BOOL tracking = FALSE;
    CVaroBaseRibbonElement* delayedClose = nullptr;
    CVaroBaseRibbonElement* delayedOpen = nullptr;
};
