#pragma once
// A named group of ribbon elements inside a category: large buttons, columns
// of small buttons, galleries, edits, labels. It arranges its elements in a
// given rectangle, offers the category the widths at which it can be laid
// out (widest first, collapsed last), draws its frame, caption and launch
// button, tracks the highlighted element, moves the keyboard focus between
// its elements and, without room, collapses into one default button that
// opens the whole panel as a popup. The same class serves popups as a
// vertical menu (menu mode) and as a gallery's icons (gallery mode).
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/core/Object.h"
#include "ribbon/RibbonDefaultPanelButton.h"
#include "ribbon/RibbonLaunchButton.h"

class CVaroRibbonCategory;
class CVaroRibbonPanelMenu;
class CVaroRibbonPanelMenuBar;
class CVaroRibbonCmdUI;
class CFrameWnd;

class CVaroRibbonPanel : public CObject
{
    DECLARE_DYNCREATE(CVaroRibbonPanel)
public:
    // A rectangle bottom meaning "as high as the content".
    static constexpr int unboundedHeight = 32767;

    CVaroRibbonPanel();
    explicit CVaroRibbonPanel(const char* panelName, HICON icon = nullptr);
    ~CVaroRibbonPanel() override;

    // --- What the looks read --------------------------------------------------
    std::string name;
    BOOL hasLaunchButton = FALSE;
    RECT launchRect = {};
    BOOL highlighted = FALSE;
    BOOL collapsed = FALSE;
    CVaroRibbonCategory* category = nullptr;
    // The element whose popup shows the panel, when the popup does not know it.
    CVaroBaseRibbonElement* parentMenuOwner = nullptr;
    // Collapsed by the layout (or marked so by a caller that draws it alone).
    BOOL IsCollapsed() const { return collapsed || !IsRectEmpty(&defaultButton.rect); }
    CVaroBaseRibbonElement* GetParentMenuOwner() const;

    // --- The panel's data ---------------------------------------------------------
    RECT rect = {};
    DWORD spareValue = 0;
    CVaroRibbonPanelMenuBar* parentMenuBar = nullptr;
    // Widths at which the panel can be laid out, widest first, collapsed last.
    std::vector<int> widths;
    int chosenWidthIndex = 0;
    int fullWidth = 0;
    int rowCount = 0;
    int marginX = 2;
    int marginY = 2;
    CVaroRibbonDefaultPanelButton defaultButton;
    CVaroRibbonLaunchButton launchButton;
    BOOL captionShown = FALSE;
    BOOL computingWidths = FALSE;
    CVaroBaseRibbonElement* highlightedElement = nullptr;
    // Elements flow down columns (TRUE) or fill rows.
    BOOL columnLayout = TRUE;
    BOOL menuLayout = FALSE;
    BOOL noCaption = FALSE;
    // In row layout the last element takes the height of its row (toolbar popups).
    BOOL stretchLast = FALSE;
    RECT captionRect = {};
    // Gallery mode: the gallery and the area of its icons.
    CVaroBaseRibbonElement* gallery = nullptr;
    RECT galleryIconArea = {};
    // Gallery mode's scrolling, in pixels; a line is one row of pictures.
    int scrollOffset = 0, scrollMaximum = 0, scrollPage = 0, scrollLine = 1;
    std::vector<std::unique_ptr<CVaroBaseRibbonElement>> elements;

    // --- Virtual operations ---------------------------------------------------------
    virtual void CopyFrom(const CVaroRibbonPanel& from);
    virtual BOOL IsMainPanel() const { return FALSE; }
    virtual CVaroBaseRibbonElement* HitTest(POINT point, BOOL checkCaption = FALSE);
    // A rectangle for the popups of the panel's elements; FALSE: none.
    virtual BOOL GetPopupPlacement(RECT&) { return FALSE; }
    virtual void ComputeWidths(HDC dc, int height);
    // Takes ownership of the element.
    virtual void Add(CVaroBaseRibbonElement* element);
    virtual void AddSeparator();
    virtual BOOL OnKey(UINT key);
    virtual int GetHeight(HDC dc);
    virtual BOOL IsLayoutFixed() const { return FALSE; }
    virtual void DoPaint(HDC dc);
    virtual void Arrange(HDC dc, RECT area);
    virtual void ArrangeAsMenu(HDC dc, RECT area);
    virtual void ArrangeAsGallery(HDC dc, RECT area);
    virtual void OnUpdateCmdUI(CVaroRibbonCmdUI* update, CFrameWnd* target, BOOL disableIfNoHandler);
    virtual BOOL OfferControlNotification(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnAfterLayout(HDC dc);
    virtual void OnShow(BOOL visible);
    virtual void RedrawElement(CVaroBaseRibbonElement* element);
    virtual void DrawPopupBorder(HDC, CVaroRibbonPanelMenuBar*) {}
    virtual void OnLayoutDirectionChanged(BOOL rightToLeft);
    virtual void Highlight(BOOL on, POINT point);
    virtual CVaroBaseRibbonElement* OnButtonPress(POINT point);
    virtual void OnButtonRelease(POINT point);

    // --- Operations -------------------------------------------------------------------
    void RemoveAll();
    const std::string& GetName() const { return name; }
    RECT GetRect() const { return rect; }
    int GetCount() const { return static_cast<int>(elements.size()); }
    CVaroBaseRibbonElement* GetElement(int index) const { return elements.at(index).get(); }
    BOOL IsMenuMode() const { return menuLayout; }
    // The menu bar when the panel is in a popup, else the category's ribbon bar.
    CWnd* GetParentWnd() const;
    CVaroRibbonPanelMenu* OpenCollapsedPopup(CVaroBaseRibbonElement* element);
    CVaroBaseRibbonElement* FindByID(UINT command) const;
    CVaroBaseRibbonElement* FindByData(DWORD_PTR value) const;
    CVaroBaseRibbonElement* FindBySource(CVaroBaseRibbonElement* element) const;
    void CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) const;
    void CollectElements(std::vector<CVaroBaseRibbonElement*>& found);
    CVaroBaseRibbonElement* FindPressed() const;
    CVaroBaseRibbonElement* FindDroppedDown();
    CVaroBaseRibbonElement* FindFirstTabStop() const;
    CVaroBaseRibbonElement* FindLastTabStop() const;
    BOOL Contains(const CVaroBaseRibbonElement* element) const;
    // Right edge of the rightmost shown element less the panel's left edge.
    int GetProducedWidth() const;

    // --- What the category and the key tips use ----------------------------------------------
    void SetParentCategory(CVaroRibbonCategory* owner);
    void SetParentMenu(CVaroRibbonPanelMenuBar* bar);
    void OnBeforeLayout() {}
    // Lays the panel out in the rectangle the category gives it.
    void Reposition(HDC dc, RECT area) { Arrange(dc, area); }
    int CurrentWidth() const { return widths.empty() ? 0 : widths[chosenWidthIndex]; }
    // How far the elements' key tips sit above the panel's bottom edge.
    int GetCaptionOffset() const { return captionShown ? -(captionRect.bottom - captionRect.top) : 0; }
    // Clears the highlighted element's highlighted, pressed and focused flags.
    void DropHighlightedElement();
    // The caption's text extent grown by the margins (and the launch button).
    SIZE MeasureCaption(HDC dc) const;
    // Gallery mode: moves the labels and pictures to the offset (clamped); FALSE when it did not change.
    BOOL ScrollGallery(int offset);

private:
    struct Column
    {
        int x = 0;
        std::vector<size_t> items;
    };
    void Collapse(int defaultWidth);
    void ArrangeRows(HDC dc, int availableWidth, int availableHeight, BOOL unbounded);
    BOOL ArrangeColumns(HDC dc, int availableWidth, int availableHeight);
    // Restacks a finished column (compact when any element is) and answers its width.
    int FinishColumn(HDC dc, const Column& column, int availableHeight);
    void SetFocusedElement(CVaroBaseRibbonElement* element);
    void MoveElements(int dx, int dy);
    CVaroBaseRibbonElement* ProbeFrom(CVaroBaseRibbonElement* from, UINT key) const;
    BOOL IsGalleryItem(const CVaroBaseRibbonElement& element) const;
    void ScrollGalleryItems();
    POINT origin = {};
    SIZE captionSize = {};
    // Gallery mode: where each element was laid out before scrolling.
    std::vector<RECT> galleryPlaces;
    BOOL collapsing = FALSE;
};
