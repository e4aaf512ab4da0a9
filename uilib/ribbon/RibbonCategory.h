#pragma once
// One page of the ribbon: a named row of panels shown under its tab while it
// is the active category. It owns its panels, its two image lists and its
// tab, lays the panels out across the width it gets (shrinking the widest
// panels one step at a time until all fit), routes the mouse, command update
// and keys to its panels, and opens as a popup while the ribbon is minimised.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/core/Object.h"
#include "ribbon/RibbonTab.h"
#include "theme/ToolBarImages.h"

class CVaroRibbonPanel;
class CVaroRibbonBar;
class CVaroRibbonPanelMenuBar;
class CVaroRibbonCmdUI;
class CFrameWnd;

class CVaroRibbonCategory : public CObject
{
    DECLARE_DYNCREATE(CVaroRibbonCategory)
public:
    CVaroRibbonCategory();
    // A category of the bar, with its images loaded from bitmap resources
    // (0: none) of the given image widths.
    CVaroRibbonCategory(CVaroRibbonBar* bar, const char* name, UINT smallImagesId = 0, UINT largeImagesId = 0,
                        SIZE smallImageSize = {16, 16}, SIZE largeImageSize = {32, 32});
    ~CVaroRibbonCategory() override;

    // --- What the looks read --------------------------------------------------
    // The area under the tab row.
    RECT rect = {};
    RECT tabRect = {};
    // 1 to 7 for a context category; 0 none.
    int contextColor = 0;
    // The context the category belongs to (its caption's id on the bar); 0 none.
    UINT contextId = 0;
    CVaroRibbonBar* parentRibbon = nullptr;
    // The element whose popup shows the category, and that popup's menu bar.
    CVaroBaseRibbonElement* parentMenuOwner = nullptr;
    CVaroRibbonPanelMenuBar* menuBar = nullptr;
    CVaroBaseRibbonElement* GetParentMenuOwner() const { return parentMenuOwner; }

    // --- The category's data -----------------------------------------------------------
    std::string name;
    BOOL active = FALSE;
    BOOL visible = TRUE;
    std::vector<std::unique_ptr<CVaroRibbonPanel>> panels;
    BOOL mousePressed = FALSE;
    CVaroRibbonTab tab;
    DWORD spareValues[2] = {};
    // Width at the last layout; -1: a layout is needed.
    int lastLayoutWidth = -1;
    CVaroToolBarImages smallImages, largeImages;
    // Elements of the category that no panel shows (owned).
    std::vector<std::unique_ptr<CVaroBaseRibbonElement>> looseElements;

    // --- Virtual operations -----------------------------------------------------------------
    virtual void RecalcLayout(HDC dc);
    virtual void OnDraw(HDC dc);
    virtual void OnCancelMode();
    virtual void OnLButtonDown(POINT point);
    virtual void OnLButtonUp(POINT point);
    virtual void OnMouseMove(POINT point);
    virtual void OnUpdateCmdUI(CVaroRibbonCmdUI* update, CFrameWnd* target, BOOL disableIfNoHandler);
    virtual BOOL OfferControlNotification(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Draws image number index of the large or small list; FALSE when there is none.
    virtual BOOL DrawElementImage(HDC dc, RECT where, CVaroBaseRibbonElement* element, BOOL largeImage, BOOL centre,
                                  int index);
    virtual void CopyFrom(const CVaroRibbonCategory& from);
    virtual void OnLayoutDirectionChanged(BOOL rightToLeft);

    // --- Operations ---------------------------------------------------------------------------
    // A new panel of the category (owned by it); icon: the collapsed panel's image.
    CVaroRibbonPanel* AddPanel(const char* panelName, HICON icon = nullptr);
    const std::string& GetName() const { return name; }
    int GetPanelCount() const { return static_cast<int>(panels.size()); }
    CVaroRibbonPanel* GetPanel(int index) const { return panels.at(index).get(); }
    CVaroRibbonBar* GetRibbonBar() const { return parentRibbon; }
    RECT GetRect() const { return rect; }
    BOOL IsActive() const { return active; }
    void SetActive(BOOL on);
    void ShowPanels(BOOL show);
    void OpenAsPopup(RECT screen);
    // The largest panel height plus the caption text height plus 7.
    int GetPanelAreaHeight(HDC dc);
    CVaroRibbonPanel* FindPanelAt(POINT point) const;
    CVaroBaseRibbonElement* HitTest(POINT point, BOOL checkCaption) const;
    void SetHighlightedPanel(CVaroRibbonPanel* panel, POINT point);
    CVaroRibbonPanel* FindPanelOf(const CVaroBaseRibbonElement* element) const;
    CVaroBaseRibbonElement* FindByID(UINT command, BOOL visibleOnly) const;
    void CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) const;
    void CollectElements(std::vector<CVaroBaseRibbonElement*>& found) const;
    CVaroBaseRibbonElement* FindDroppedDown() const;
    BOOL HasImage(BOOL largeImage, int index) const;
    SIZE GetImageSize(BOOL largeImage) const;
    // In a popup: the element that opened it; else null.
    CVaroBaseRibbonElement* GetParentMenuOwner();
    // Makes every panel and element of the category point at the menu bar.
    void SetParentMenu(CVaroRibbonPanelMenuBar* bar);

private:
    BOOL InPopup() const { return menuBar != nullptr; }
    CWnd* HostWindow() const;
    COLORREF preparedHighlight = (COLORREF)-1;
};
