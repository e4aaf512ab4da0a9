#pragma once
// Ribbon elements as the looks see them: states, rectangles, the ribbon
// bar's options and caption layout, categories, panels and the status bar.
#include <windows.h>

#include <string>

#include "classlib/core/Object.h"
#include "commandbars/PopupMenuBar.h"
#include "docking/ControlBar.h"

class CVaroRibbonPanel;
class CVaroRibbonCategory;
class CVaroRibbonBar;
class CVaroRibbonPanelMenuBar;

class CVaroBaseRibbonElement : public CObject
{
    DECLARE_DYNAMIC(CVaroBaseRibbonElement)
public:
    RECT rect = {};
    BOOL highlighted = FALSE, focused = FALSE, pressed = FALSE, disabled = FALSE, checked = FALSE, droppedDown = FALSE;
    BOOL menuMode = FALSE;
    // 0 none, 1 alone, 2 first, 3 last, other values middle.
    int groupPosition = 0;
    BOOL groupSkin = FALSE;
    BOOL quickAccess = FALSE;
    BOOL separatorLike = FALSE;
    std::string name;
    // The bar the element sits on: a ribbon bar or a ribbon status bar.
    CVaroBaseControlBar* parentBar = nullptr;

    RECT GetRect() const { return rect; }
    virtual BOOL IsHighlighted() const { return highlighted; }
    virtual BOOL IsFocused() const { return focused; }
    virtual BOOL IsPressed() const { return pressed; }
    virtual BOOL IsDisabled() const { return disabled; }
    virtual BOOL IsChecked() const { return checked; }
    virtual BOOL IsDroppedDown() const { return droppedDown; }
    virtual BOOL IsSeparator() const { return separatorLike; }
    BOOL IsMenuMode() const { return menuMode; }
    virtual CVaroRibbonPanel* GetParentPanel() const { return nullptr; }
};

class CVaroRibbonButton : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonButton)
public:
    RECT menuRect = {};
    RECT commandRect = {};
    BOOL menuOnBottom = FALSE;
    BOOL commandHot = FALSE, menuHot = FALSE;
    BOOL large = FALSE;
    UINT systemCommand = 0;

    RECT GetMenuRect() const { return menuRect; }
    RECT GetCommandRect() const { return commandRect; }
};

class CVaroRibbonDefaultPanelButton : public CVaroRibbonButton
{
    DECLARE_DYNAMIC(CVaroRibbonDefaultPanelButton)
public:
    HICON image = nullptr;
    int labelLines = 1;
    CVaroRibbonPanel* panel = nullptr;

    CVaroRibbonPanel* GetParentPanel() const override { return panel; }
    // The panel's large image, centred in area.
    void DrawLargeImage(HDC dc, RECT area) const;
};

class CVaroRibbonEdit : public CVaroRibbonButton
{
    DECLARE_DYNAMIC(CVaroRibbonEdit)
public:
    RECT editRect = {};
};

class CVaroRibbonLabel : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonLabel)
};

class CVaroRibbonCaptionButton : public CVaroRibbonButton
{
    DECLARE_DYNAMIC(CVaroRibbonCaptionButton)
public:
    HWND mdiChild = nullptr;
};

class CVaroRibbonPaletteIcon : public CVaroRibbonButton
{
    DECLARE_DYNAMIC(CVaroRibbonPaletteIcon)
public:
    int index = 0;
    BOOL IsScrollUpIcon() const { return index == -1; }
    BOOL IsMenuIcon() const { return index == -3; }
};

class CVaroRibbonCategory : public CObject
{
    DECLARE_DYNAMIC(CVaroRibbonCategory)
public:
    RECT rect = {};
    RECT tabRect = {};
    // 1 to 7, 0 none.
    int contextColor = 0;
    CVaroRibbonBar* parentRibbon = nullptr;
    // The element whose popup menu shows the category, and that menu's bar.
    CVaroBaseRibbonElement* parentMenuOwner = nullptr;
    CVaroRibbonPanelMenuBar* menuBar = nullptr;

    CVaroBaseRibbonElement* GetParentMenuOwner() const { return parentMenuOwner; }
};

class CVaroRibbonTab : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonTab)
public:
    CVaroRibbonCategory* category = nullptr;
    BOOL tabFocused = FALSE;
    BOOL IsFocusedTab() const { return tabFocused; }
};

class CVaroRibbonPanel : public CObject
{
    DECLARE_DYNAMIC(CVaroRibbonPanel)
public:
    std::string name;
    BOOL hasLaunchButton = FALSE;
    RECT launchRect = {};
    BOOL highlighted = FALSE;
    BOOL collapsed = FALSE;
    CVaroRibbonCategory* category = nullptr;
    CVaroBaseRibbonElement* parentMenuOwner = nullptr;

    BOOL IsCollapsed() const { return collapsed; }
    CVaroBaseRibbonElement* GetParentMenuOwner() const { return parentMenuOwner; }
};

class CVaroRibbonMainPanel : public CVaroRibbonPanel
{
    DECLARE_DYNAMIC(CVaroRibbonMainPanel)
};

class CVaroRibbonBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroRibbonBar)
public:
    // Bit 0: minimised; bit 1: quick access toolbar hidden from the caption.
    DWORD options = 0;
    int tabSeparatorLevel = 0;
    BOOL replacesFrameCaption = FALSE;
    BOOL applicationIcon = FALSE;
    BOOL captionOnGlass = FALSE;
    BOOL visible = TRUE;
    CVaroRibbonCategory* activeCategory = nullptr;
    HWND parentFrame = nullptr;
    BOOL quickAccessOnTop = TRUE;
    // What the quick access toolbar holds; the caption shows it from two on.
    int quickAccessCount = 0;
    RECT quickAccessRect = {};
    RECT captionAreaRect = {};
    RECT captionButtonsRect = {};
    int captionHeight = 0;

    BOOL IsMinimized() const { return (options & 1) != 0; }
    BOOL IsQuickAccessToolbarHidden() const { return (options & 2) != 0; }
    BOOL IsQuickAccessToolbarOnTop() const { return quickAccessOnTop; }
    RECT GetCaptionAreaRect() const { return captionAreaRect; }
    RECT GetCaptionButtonsRect() const { return captionButtonsRect; }
    int GetCaptionHeight() const override { return captionHeight; }
};

// The bar of a popup that shows a panel, a whole category or the main panel.
class CVaroRibbonPanelMenuBar : public CVaroPopupMenuBar
{
    DECLARE_DYNAMIC(CVaroRibbonPanelMenuBar)
public:
    CVaroRibbonPanel* panel = nullptr;
    CVaroRibbonCategory* category = nullptr;
    BOOL menuMode = FALSE, quickAccess = FALSE, floaty = FALSE, ownLayout = FALSE;
};

class CVaroRibbonStatusBar : public CVaroControlBar
{
    DECLARE_DYNAMIC(CVaroRibbonStatusBar)
public:
    // The extended area at the bar's right, in client coordinates; empty for none.
    RECT extendedArea = {};

    BOOL GetExtendedArea(RECT& area) const;
    BOOL IsExtendedElement(const CVaroBaseRibbonElement* element) const;
};

class CVaroRibbonContextCaption : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonContextCaption)
public:
    int contextColor = 0;
};

class CVaroRibbonSlider : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonSlider)
};

class CVaroRibbonProgressBar : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonProgressBar)
public:
    int position = 0, minimum = 0;
};

class CVaroRibbonQuickAccessToolbar : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonQuickAccessToolbar)
};

// A group of ribbon buttons drawn inside one frame.
class CVaroRibbonButtonsGroup : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonButtonsGroup)
public:
    int buttonCount = 0;
    // The first button asks for no group frame.
    BOOL noGroupFrame = FALSE;
};
