#pragma once
// Toolbars, toolbar buttons and popup menus as the looks see them: the
// fields and queries read while drawing, and the class-wide operations that
// a change of look, of fonts or the library's shut-down call.
#include <windows.h>

#include <vector>

#include "classlib/core/Object.h"
#include "docking/ControlBar.h"

// Toolbar button style bits.
enum : UINT
{
    VARO_TBBS_CHECKED = 0x10000,
    VARO_TBBS_PRESSED = 0x20000,
    VARO_TBBS_DISABLED = 0x40000,
    VARO_TBBS_INDETERMINATE = 0x100000,
    VARO_TBBS_MARKED = 0x800000,
};

class CVaroToolBar;

class CVaroToolbarButton : public CObject
{
    DECLARE_DYNAMIC(CVaroToolbarButton)
public:
    UINT style = 0;
    RECT rect = {};
    BOOL locked = FALSE;
    BOOL horizontal = TRUE;
    BOOL editable = TRUE;
    BOOL droppedDown = FALSE;
    CObject* parentBar = nullptr;

    virtual BOOL IsEditable() const { return editable; }
    virtual BOOL IsDroppedDown() const { return droppedDown; }
};

class CVaroToolbarMenuButton : public CVaroToolbarButton
{
    DECLARE_DYNAMIC(CVaroToolbarMenuButton)
public:
    HWND popupMenu = nullptr;
    BOOL connectsToPopup = FALSE;
};

class CVaroShowAllButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNAMIC(CVaroShowAllButton)
};

// A button of the navigation pane.
class CVaroOutlookButton : public CVaroToolbarButton
{
    DECLARE_DYNAMIC(CVaroOutlookButton)
};

// The chevron at the end of a toolbar.
class CCustomizeButton : public CVaroToolbarButton
{
    DECLARE_DYNAMIC(CCustomizeButton)
public:
    BOOL pipeStyle = TRUE;
    BOOL onRebar = FALSE;
    SIZE extraSize = {};
    UINT customizeCommand = 0;
    std::vector<CVaroToolbarButton*> hiddenButtons;
    BOOL defaultDraw = TRUE;

    BOOL IsPipeStyle() const { return pipeStyle && !onRebar; }
    SIZE GetExtraSize() const { return IsPipeStyle() ? extraSize : SIZE{0, 0}; }
};

class CVaroToolbarComboBoxButton : public CVaroToolbarButton
{
    DECLARE_DYNAMIC(CVaroToolbarComboBoxButton)
public:
    BOOL onRibbon = FALSE;
};

class CVaroToolBar : public CVaroBaseToolBar
{
    DECLARE_DYNAMIC(CVaroToolBar)
public:
    CVaroToolBar();
    ~CVaroToolBar() override;

    SIZE imageSize = {16, 15};
    SIZE buttonSize = {23, 22};
    std::vector<CVaroToolbarButton*> buttons;
    int highlightedButton = -1;

    virtual void OnChangeVisualManager() {}
    virtual void OnGlobalFontsChanged() {}
    virtual BOOL AllowAltDragCustomization() const { return FALSE; }
    SIZE GetImageSize() const { return imageSize; }
    SIZE GetButtonSize() const { return buttonSize; }
    int GetCount() const { return static_cast<int>(buttons.size()); }
    CVaroToolbarButton* GetButton(int index) const
    {
        return index >= 0 && index < GetCount() ? buttons[index] : nullptr;
    }
    BOOL IsButtonHighlighted(int index) const { return index == highlightedButton; }

    static const std::vector<CVaroToolBar*>& GetAllToolbars();
    static COLORREF GetTextColor();
    static void SetTextColor(COLORREF color) { customTextColor = color; }
    static void SetCustomizeMode(HWND customizeWindow) { customizeWnd = customizeWindow; }
    static BOOL IsCustomizeMode() { return customizeWnd != nullptr; }
    static void SetLargeIcons(BOOL large) { largeIcons = large; }
    static SIZE GetMenuImageSize();
    static void SetMenuImageSize(SIZE size) { menuImageSize = size; }
    // Frees the shared image strips and the strips' class-wide DCs.
    static void ReleaseSharedImages();

    static inline HWND customizeWnd = nullptr;
    static inline BOOL largeIcons = FALSE;
    static inline BOOL altDrag = FALSE;

private:
    static inline COLORREF customTextColor = (COLORREF)-1;
    static inline SIZE menuImageSize = {0, 0};
};

class CVaroMenuBar : public CVaroToolBar
{
    DECLARE_DYNAMIC(CVaroMenuBar)
};

class CVaroDropDownToolBar : public CVaroToolBar
{
    DECLARE_DYNAMIC(CVaroDropDownToolBar)
};

// The button bar inside a popup menu.
class CVaroPopupMenuBar : public CVaroToolBar
{
    DECLARE_DYNAMIC(CVaroPopupMenuBar)
public:
    BOOL disableImageColumn = FALSE;
    // Set while a palette is shown: the background takes the window brush.
    BOOL paletteMode = FALSE;
};

class CVaroPopupMenu : public CWnd
{
    DECLARE_DYNAMIC(CVaroPopupMenu)
public:
    // 1 below, 2 above, 3 right, 4 left of its button.
    int dropDirection = 1;
    int columnMode = 1;
    BOOL connectedSubmenu = FALSE;
    BOOL rightToLeft = FALSE;
    CVaroPopupMenu* parentPopup = nullptr;
    CVaroPopupMenuBar* menuBar = nullptr;
    // The item or toolbar button that opened the menu.
    CVaroToolbarMenuButton* parentButton = nullptr;
    // The menu draws no shadow of its own.
    BOOL noShadow = FALSE;
    // Still being opened: its window is not shown yet.
    BOOL opening = FALSE;

    CVaroPopupMenu* GetParentPopupMenu() const { return parentPopup; }
    CVaroPopupMenuBar* GetMenuBar() const { return menuBar; }

    // The library's "MenuShadows" option: popup menus cast a shadow.
    static inline BOOL menuShadows = TRUE;
};

// Caches of the command bars that the library's shut-down empties.
class CMenuHash
{
public:
    void CloseAll() {}
};
CMenuHash& GetMenuHash();

class CVaroCommandManager
{
public:
    void Shutdown() {}
};
CVaroCommandManager* GetCommandManager();

class CVaroKeyboardManager
{
public:
    static void FreeCachedTables() {}
};
