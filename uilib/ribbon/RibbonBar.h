#pragma once
// The control bar that hosts a ribbon across the top of a frame: a tab row
// with the application button, one tab per category, the quick access
// toolbar (above the tabs or below the ribbon) and a group of tab-row
// elements, and under the tabs the active category's panels.
//
// Besides its window (layout, painting, mouse, keys and the Alt timer) it
// offers what the elements and the frames call: category selection, element
// lookup, the minimise toggle, a maximised MDI child's caption buttons,
// print-preview mode, key tips on Alt and F10, and its context menu.
// The frames hand it system keys, Ctrl+F1 and MDI changes.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "docking/ControlBar.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonButtonsGroup.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCmdUI.h"
#include "ribbon/RibbonKeyTip.h"
#include "ribbon/RibbonQuickAccessToolbar.h"
#include "ribbon/RibbonToolTipHost.h"

class CFrameWnd;
class CVaroRibbonPanel;
class CVaroRibbonMainPanel;

class CVaroRibbonBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroRibbonBar)
public:
    // Registered messages sent to the parent frame (wParam 0, lParam the bar).
    static const UINT changeCategoryMessage;
    static const UINT customizeMessage;

    CVaroRibbonBar();
    ~CVaroRibbonBar() override;

    // The bar along the top of the frame, added to its layout.
    BOOL Create(CWnd* parent, UINT id = 0xE806);

    // --- What the looks read --------------------------------------------------
    // Bit 0: minimised (only the tab row shows); bit 1: the quick access
    // toolbar is kept out of the frame caption.
    DWORD options = 0;
    int tabSeparatorLevel = 0;
    BOOL replacesFrameCaption = FALSE;
    BOOL applicationIcon = FALSE;
    BOOL captionOnGlass = FALSE;
    BOOL visible = TRUE;
    CVaroRibbonCategory* activeCategory = nullptr;
    HWND parentFrame = nullptr;
    BOOL quickAccessOnTop = TRUE;
    int quickAccessCount = 0;
    RECT quickAccessRect = {};
    RECT captionAreaRect = {};
    RECT captionButtonsRect = {};
    int captionHeight = 0;
    BOOL IsMinimized() const { return (options & 1) != 0; }
    BOOL IsQuickAccessToolbarHidden() const { return (options & 2) != 0; }
    BOOL IsQuickAccessToolbarOnTop() const { return quickAccessOnTop && quickAccessShown; }
    RECT GetCaptionAreaRect() const { return captionAreaRect; }
    RECT GetCaptionButtonsRect() const { return captionButtonsRect; }
    int GetCaptionHeight() const override { return captionHeight; }

    // --- The bar's data -----------------------------------------------------------------
    int categoryHeight = 0;
    CVaroRibbonCategory* previousActiveCategory = nullptr;
    std::vector<std::unique_ptr<CVaroRibbonCategory>> categories;
    std::vector<int> hiddenCategories;
    // The button at the left end of the tab row (owned), or null.
    std::unique_ptr<CVaroRibbonButton> applicationButton;
    // The category the application button's menu shows; never among the categories.
    std::unique_ptr<CVaroRibbonCategory> mainCategory;
    CVaroRibbonCategory* printPreviewCategory = nullptr;
    CVaroBaseRibbonElement* highlightedElement = nullptr;
    CVaroBaseRibbonElement* pressedElement = nullptr;
    BOOL quickAccessShown = TRUE;
    // Key tips and Alt/F10 are off while set.
    BOOL keyTipsSuspended = FALSE;
    CVaroRibbonButtonsGroup tabRowGroup;
    std::vector<std::unique_ptr<CVaroBaseRibbonElement>> contextCaptions;
    CVaroRibbonQuickAccessToolbar quickAccessToolbar;
    BOOL relayout = TRUE;
    int captionButtonCount = 0;
    BOOL maximizeMode = FALSE;
    BOOL timer1Running = FALSE;
    BOOL printPreviewMode = FALSE;
    BOOL keyTipsEnabled = TRUE;
    BOOL quickAccessMenuMode = FALSE;
    // -1 off; 0 the top-level tips; 1 the tips of a category, panel or popup.
    int keyTipLevel = -1;
    CVaroRibbonCategory* keyboardParent = nullptr;
    // The category or panel whose tips are shown; null at top level.
    void* keyTipContent = nullptr;
    char typedPrefix = 0;
    std::vector<CVaroRibbonKeyTip*> keyTips;
    // The tip of the element under the mouse, shown under the element.
    CRibbonToolTipHost toolTips;

    // --- Building --------------------------------------------------------------------------
    // A new category (owned by the bar) with images from bitmap resources (0: none).
    CVaroRibbonCategory* AddCategory(const char* name, UINT smallImagesId = 0, UINT largeImagesId = 0,
                                     SIZE smallImageSize = {16, 16}, SIZE largeImageSize = {32, 32});
    // The category the application button opens: one main panel (owned by the bar).
    CVaroRibbonMainPanel* AddMainCategory(const char* name, UINT smallImagesId = 0, UINT largeImagesId = 0);
    // The application button (owned by the bar).
    void SetApplicationButton(CVaroRibbonButton* button);
    // Fills the quick access toolbar with copies of the elements with these ids (0: separator).
    void SetQuickAccessCommands(const std::vector<UINT>& ids);
    // An element at the right end of the tab row (owned by the bar).
    void AddToTabs(CVaroBaseRibbonElement* element);
    // A category (owned by the bar) of a context, such as the tools a kind of
    // selection brings: hidden until its context is shown, its tab in the
    // context's colour (1 to 7) under a caption with the context's name.
    CVaroRibbonCategory* AddContextCategory(const char* name, const char* contextName, UINT contextId, int color);

    // --- Members the elements and frames call --------------------------------------------------
    int GetCategoryCount() const { return static_cast<int>(categories.size()); }
    CVaroRibbonCategory* GetCategory(int index) const;
    int GetCategoryIndex(const CVaroRibbonCategory* category) const;
    void ShowCategory(int index, BOOL show = TRUE);
    BOOL SetActiveCategory(CVaroRibbonCategory* category, BOOL force = FALSE);
    CVaroRibbonCategory* GetActiveCategory() const { return activeCategory; }
    void RefreshActiveCategory();
    CVaroBaseRibbonElement* FindByID(UINT command, BOOL visibleOnly = TRUE) const;
    // The print preview's one/two pages button follows the count of pages shown.
    void ShowPrintPreviewPageCount(BOOL twoPagesShown);
    void CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) const;
    void ListQuickAccessCommands(std::vector<UINT>& ids) const;
    void SetQuickAccessToolbarOnTop(BOOL onTop) { quickAccessOnTop = onTop; }
    CVaroBaseRibbonElement* FindContextCaption(UINT contextId) const;
    BOOL GetContextCaptionText(UINT contextId, std::string& text) const;
    // Shows or hides every category of the context; FALSE when it has none.
    // A hidden active category hands the activity to the first shown one.
    BOOL ShowContextCategories(UINT contextId, BOOL show = TRUE);
    // Makes the context's first shown category the active one.
    BOOL ActivateContextCategory(UINT contextId);
    void PopToolTip();
    void SetMaximizeMode(BOOL maximized, CWnd* child);
    void SetActiveMDIChild(CWnd* child);
    void SetPrintPreviewMode(BOOL on);
    BOOL OnSysKeyDown(CFrameWnd* frame, WPARAM key, LPARAM flags);
    BOOL OnSysKeyUp(CFrameWnd* frame, WPARAM key);
    // content: a category, a panel or null (top level).
    void ShowKeyTips(void* content, BOOL setFocus);
    void UpdateKeyTips();
    BOOL HandleKeyTipKey(UINT character);
    void HideKeyTips();
    void RemoveAllKeyTips();
    void DeactivateKeyboardFocus(BOOL setFocus = TRUE);
    BOOL ShowContextMenu(CWnd* host, int x, int y, CVaroBaseRibbonElement* element);

    // --- What the elements ask of the window ------------------------------------------------------
    BOOL ArePanelsHidden() const { return (options & 1) != 0; }
    void SetMinimizedState(BOOL minimized);
    // The buttons group's children are not shown (nothing declines them here).
    BOOL DeclinesGroup(const CVaroRibbonButtonsGroup*) const { return FALSE; }
    CVaroBaseRibbonElement* FindDroppedDown() const;
    // Lays the tab row and the active category out (after setting relayout).
    void RecalcLayout();
    // The print-preview category's first three panels, for the program to fill.
    virtual void OnPrintPreviewPanels(CVaroRibbonPanel*, CVaroRibbonPanel*, CVaroRibbonPanel*) {}
    RECT GetTabRowRect() const { return tabRowRect; }
    CVaroBaseRibbonElement* HitTest(POINT point) const;
    void UpdateAllCommands();
    // Lays the bar out again, then the frame, and redraws the frame.
    void Relayout();

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void DoPaint(HDC dc) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL AppearsInBarsMenu() const override { return FALSE; }
    BOOL CanFloat() const override { return FALSE; }
    // Print preview shows its commands here.
    BOOL HideInPrintPreview() const override { return FALSE; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* newWindow);
    void OnTimer(UINT_PTR timer);
    void OnCancelMode();
    DECLARE_MESSAGE_MAP()

private:
    // Heights of the rows; from the fonts and the category's panels.
    int TabRowHeight() const;
    int QuickAccessRowHeight();
    // The row above the tabs: the quick access toolbar's when it is on top,
    // and the context captions' while a context category shows.
    int TopRowHeight();
    BOOL ShowsContextCategory() const;
    void LayoutContextCaptions(HDC dc, int rightLimit);
    // The category shown alone while the frame previews printing, made on
    // first use with the preview's commands in its Print, Zoom and Preview panels.
    CVaroRibbonCategory* MakePrintPreviewCategory();
    // The first shown category, or null.
    CVaroRibbonCategory* FirstShownCategory() const;
    void LayoutTabs(HDC dc, RECT row);
    void SetHighlighted(CVaroBaseRibbonElement* element);
    void ShowTopLevelKeyTips();
    RECT tabRowRect = {};
    BOOL tracking = FALSE;
};
