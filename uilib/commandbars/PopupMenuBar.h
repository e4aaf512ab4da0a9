#pragma once
// The toolbar inside every popup menu: its items laid out one per row in one
// or more columns, imported from and exported to a Windows menu, navigated
// with the keyboard, opening and closing sub-menus on hover after the
// system's menu show delay, and running the chosen command.
#include <windows.h>

#include <map>
#include <vector>

#include "commandbars/DropDownList.h"
#include "commandbars/ToolBar.h"

class CVaroPopupMenu;

class CVaroPopupMenuBar : public CVaroToolBar
{
    DECLARE_DYNCREATE(CVaroPopupMenuBar)
public:
    CVaroPopupMenuBar();

    // The position of the item last chosen in any of the library's popup
    // menus (-1 before the first): the commands that several items share
    // (the tasks pane's pages) find their item by it.
    static inline int lastChosenItem = -1;
    // The ribbon drop-down list that hosts the bar and sizes and draws its items; null for a plain menu.
    CVaroDropDownList* dropDownList = nullptr;

    BOOL ImportFromMenu(HMENU menu, BOOL showAll = TRUE);
    // The items the menu hash keeps for the menu (a context menu the user
    // edited); FALSE, the bar unchanged, when it keeps none.
    BOOL RestoreFromMenuHash(HMENU menu);
    // A new Windows menu of the items (the caller owns it).
    HMENU ExportToMenu() const;
    // Opens the item's sub-menu after factor times the menu show delay.
    void StartPopupMenuTimer(CVaroToolbarMenuButton* item, int factor = 1);
    void CloseDelayedSubMenu();
    void RestoreDelayedSubMenu();
    // Runs a chosen item (0 only closes the menu) and closes the menu chain.
    BOOL InvokeMenuCommand(UINT command, CVaroToolbarButton* item);
    void SetInCommand(BOOL on);
    // Keys of the popup's keyboard handling: TRUE when used.
    BOOL OnNavigationKey(UINT key);
    CVaroPopupMenu* GetPopupMenu() const;
    // Scrolls so that the row is the first one shown.
    void SetScrollOffset(int row);

    SIZE CalcSize(BOOL vertical) override;
    void AdjustLocations() override;
    void AdjustLayout() override;
    int SetHotButton(int index) override;
    BOOL ActivateMenuItem(CVaroToolbarButton* item) override;
    void DrawSeparator(HDC dc, RECT rect, BOOL horizontal) override;
    BOOL AllowsExtraButtonBorder() const override { return FALSE; }
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // A dropped button becomes a menu item; one without a text is refused.
    std::unique_ptr<CVaroToolbarButton> CreateDroppedButton(COleDataObject* data) override;
    // A menu is not moved into itself: the item it was opened from (or one
    // further up its chain) is refused unless it is copied.
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, POINT point) override;
    // Drops go between the rows, at the boundary nearest the point.
    int FindDropIndex(POINT point, RECT& marker) const override;
    void DrawDragMarker(HDC dc) const override;
    // A menu item shows its text always: its image may be switched off.
    BOOL EnableContextMenuItems(CVaroToolbarButton* button, HMENU menu) override;
    void OnCustomizeCommand(UINT command) override;
    // Only the show-all row of a menu has a tooltip.
    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const override;

    // The system's menu show delay in milliseconds, read once (500 when
    // missing, at most 5000).
    static int GetMenuShowDelay();
    static inline int menuShowDelay = -1;

    CVaroToolBar* sourceToolBar = nullptr;
    UINT defaultItemId = 0;
    CVaroToolbarMenuButton* pendingOpen = nullptr;
    CVaroToolbarMenuButton* pendingClose = nullptr;
    BOOL firstClick = TRUE;
    BOOL ignoreFirstMove = TRUE;
    int firstVisibleRow = 0;
    // In list mode: whole rows visible at once.
    int rowsPerPage = 0;
    // Cleared when rarely used items were left out.
    BOOL allShown = TRUE;
    // The mnemonics of the items left out, which still run them.
    std::map<char, UINT> hiddenMnemonics;
    int maxWidth = -1;
    int minWidth = -1;
    std::vector<int> columnRights;
    BOOL inCommand = FALSE;
    BOOL trackMode = FALSE;
    BOOL acceptMouseUp = TRUE;
    BOOL paletteMode = FALSE;
    int paletteRows = 1;
    BOOL listMode = FALSE;
    // Set while the popup's gripper is dragged.
    BOOL resizing = FALSE;
    // The rows draw no image column (the looks then paint no gutter).
    BOOL disableImageColumn = FALSE;

    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()

private:
    SIZE ItemImageSize() const;
    BOOL IsOpenedFromDraggedItem() const;
    BOOL IsSelectable(int index) const;
};
