#pragma once
// The frame's menu as a dockable toolbar of menu buttons: built from the
// frame's Windows menu and rebuilt whenever the frame shows another one,
// stretched over its own dock row, and operated by mouse and keyboard. The
// default menu and the menu of every document type keep the user's edits:
// in snapshots while the program runs, and in the registry between runs.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "commandbars/ToolBar.h"

class CHelpComboBoxButton;
class CMDIChildWnd;
class CMultiDocTemplate;
class CVaroToolbarMenuButton;
class CVaroToolbarSystemMenuButton;
class CVaroMenuPage;

class CVaroMenuBar : public CVaroToolBar
{
    DECLARE_DYNCREATE(CVaroMenuBar)
public:
    CVaroMenuBar();

    // Builds the bar from a menu; default: it is the frame's menu while no
    // document is open; force: rebuilt even when it is the menu shown.
    virtual void CreateFromMenu(HMENU menu, BOOL isDefault = FALSE, BOOL force = FALSE);
    HMENU GetMenu() const { return currentMenu; }
    HMENU GetDefaultMenu() const { return defaultMenu; }
    void SetDefaultMenuResId(UINT id) { defaultMenuResId = id; }
    // Records the items of the menu resource as the bar's original items, to
    // tell later whether the resource changed since a layout was saved.
    BOOL RestoreFromMenuResource(UINT resourceId);
    // Called with a default menu freshly loaded from its resource.
    virtual void OnDefaultMenuLoaded(HMENU) {}
    BOOL AllowTextLabels() const override { return FALSE; }
    // The frame learns that a menu was rebuilt from its resource (wParam: the resource id).
    static UINT ResetMenuMessage();

    // Each menu (the default one and those of the document types) is saved
    // under its own bar id: the default menu under 0, the others under their
    // resource id.
    BOOL LoadState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    BOOL SaveState(const char* profile = nullptr, int index = -1, UINT id = (UINT)-1) override;
    // Rebuilds every menu from its resource, dropping the user's edits.
    BOOL RestoreOriginalState() override;
    void ResetAllImages() override;
    BOOL LoadButtonTextFromCommand(CVaroToolbarButton* button) override;

    // A maximised MDI child hands its system menu and its minimise, restore
    // and close buttons to the bar (on), which gives them back (off).
    void SetMaximizeMode(BOOL on, CWnd* child = nullptr, BOOL recalculate = TRUE);
    // Puts the child's buttons back after the items were rebuilt.
    void RestoreMaximizeMode(BOOL recalculate);
    BOOL IsMaximizeMode() const { return maximizeMode; }
    CVaroToolbarSystemMenuButton* GetSystemMenuButton() const;

    static HFONT GetMenuFont(BOOL horizontal = TRUE);
    // Every child frame showing a document of the type takes its menu and keys.
    static void UpdateMDIChildrenMenus(CMultiDocTemplate* documentType);
    // Where a popup opens from a button of a floating bar whose buttons wrap
    // into rows: 4 left, 3 right, 2 up, 1 down; -1 when that does not apply.
    int GetFloatPopupDirection(const CVaroToolbarButton* button) const;

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    SIZE CalcLayout(DWORD mode, int length = -1) override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    void AdjustLocations() override;
    BOOL ActivateMenuItem(CVaroToolbarButton* item) override;
    BOOL IsTextOnlyButton(const CVaroToolbarButton* button) const override;
    int GetAvailableExpandSize() const override;
    INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info) const override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL AllowsExtraButtonBorder() const override { return FALSE; }
    // While a menu is open, resting on its item expands it after a while.
    int SetHotButton(int index) override;
    // An item's menu opened or closed by a click.
    void OnItemClicked(CVaroToolbarMenuButton* item);

    // A combo box at the far end of the bar for questions to the help, with
    // the prompt it shows while empty; it joins the items whenever they are
    // next built from a menu. Id 0 means none.
    void SetHelpComboBox(UINT id, int width, const std::string& prompt);
    // The help combo box, when the bar has one after its first item.
    CHelpComboBoxButton* GetHelpComboBox() const;

    // Customise-mode drops keep clear of a maximised child's system menu and
    // buttons, and of the help combo box at the far end.
    int FindDropIndex(POINT point, RECT& marker) const override;
    // "VornM_ACCHITTEST" (a screen point): the item under it, the system-menu
    // button of a maximised child as -10 and the items after it one lower.
    static UINT AccHitTestMessage();
    LRESULT OnAccHitTest(WPARAM, LPARAM lParam);
    // Only the client area is described, by the current menu, and only
    // while the library's accessibility support is on.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

    int OnCreate(LPCREATESTRUCTA create);
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);
    void OnTimer(UINT_PTR id);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSettingChange(UINT flags, LPCSTR section);

    // Library-wide switches saved with the toolbar parameters.
    static inline BOOL recentlyUsedMenus = TRUE;
    static inline BOOL showAllMenusAfterDelay = TRUE;
    // Personalised menus show every item until the menu bar is left.
    static inline BOOL showAllCommands = FALSE;
    // How long the cursor rests on the item of an open personalised menu before it expands.
    static inline UINT showAllDelay = 5000;

    // Each document type with a menu of its own keeps its own items on the
    // bar (and its own saved layout); otherwise only the default menu does.
    BOOL menuPerDocumentType = TRUE;
    CWnd* ownerFrame = nullptr;
    HMENU currentMenu = nullptr;
    HMENU defaultMenu = nullptr;
    UINT defaultMenuResId = 0;
    BOOL showArrows = FALSE;
    // Some item shows an image: rows take the toolbar button height.
    BOOL anyImage = FALSE;
    BOOL maximizeMode = FALSE;
    HMENU systemMenu = nullptr;
    HICON childIcon = nullptr;
    HWND maximizedChild = nullptr;
    // The child's buttons at the end of the items (before the chevron).
    int mdiButtonCount = 0;
    int savedMdiButtonCount = 0;
    // The size of a maximised child's buttons, from the system's menu-bar button metrics.
    SIZE systemButtonSize = {};
    // The Menu page of the customisation while it is open (it sets and clears this).
    CVaroMenuPage* menuPage = nullptr;
    // The class of the items made for sub-menus; a CVaroToolbarMenuButton or one derived from it.
    CRuntimeClass* menuItemClass = nullptr;
    UINT helpComboId = 0;
    int helpComboWidth = 0;
    std::string helpComboPrompt;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // While an item's menu shows, resting on the item expands the menu; with
    // no menu open, showing every command ends.
    void ArmShowAllTimer();
    void MoveHighlight(BOOL forward);
    // The system-menu button and the child's buttons for its styles.
    void InsertChildButtons(HWND child);
    void RemoveChildButtons();
    CMDIChildWnd* ActiveMDIChild() const;
    void BuildFromMenu(HMENU menu);
    // An item of the menu item class for a sub-menu.
    std::unique_ptr<CVaroToolbarMenuButton> CreateMenuItem(HMENU subMenu, const std::string& text) const;
    void UpdateAnyImage();
    void UpdateSystemButtonSize();
    // The document types whose menus the bar keeps apart, in the application's order.
    std::vector<CMultiDocTemplate*> MenuDocumentTypes() const;
    // Keeps the help combo box out of the items' wrapping: it stands apart
    // at the far end.
    class HelpComboBoxOutOfFlow
    {
    public:
        explicit HelpComboBoxOutOfFlow(CVaroToolbarButton* comboBox);
        ~HelpComboBoxOutOfFlow();
        HelpComboBoxOutOfFlow(const HelpComboBoxOutOfFlow&) = delete;
        HelpComboBoxOutOfFlow& operator=(const HelpComboBoxOutOfFlow&) = delete;

    private:
        CVaroToolbarButton* combo;
        BOOL wasVisible = FALSE;
    };
    void MoveButton(CVaroToolbarButton& button, const RECT& place);
};
