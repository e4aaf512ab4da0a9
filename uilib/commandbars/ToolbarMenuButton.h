#pragma once
// A toolbar button that owns a menu: the items of the menu bar, every item
// of a popup menu, and toolbar buttons with a drop-down part. It keeps the
// menu as sub-item buttons, built from or exported to a Windows menu, opens a
// popup menu window over them and draws itself as a button or a menu row.
#include <windows.h>

#include <memory>
#include <vector>

#include "commandbars/ToolbarButton.h"

class CVaroDropDownList;
class CVaroPopupMenu;

class CVaroToolbarMenuButton : public CVaroToolbarButton
{
    DECLARE_DYNCREATE(CVaroToolbarMenuButton)
public:
    CVaroToolbarMenuButton() = default;
    CVaroToolbarMenuButton(UINT id, HMENU menu, int image, const char* text = nullptr, BOOL userImage = FALSE);
    ~CVaroToolbarMenuButton() override;

    void CopyFrom(const CVaroToolbarButton& other) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    SIZE CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontal) override;
    BOOL OnClick(CWnd* parent, BOOL delayed) override;
    // An item that acts itself when its popup activates it, even disabled:
    // TRUE when it did, and no command is sent.
    virtual BOOL OnClickMenuItem() { return FALSE; }
    void OnParentChanged(CWnd* parent) override;
    void OnCancelMode() override;
    BOOL IsDroppedDown() const override { return popupMenu != nullptr; }
    BOOL CompareWith(const CVaroToolbarButton& other) const override;
    void SetRadio() override { radio = TRUE; }
    ArchiveButton ToArchive() const override;
    void FromArchive(const ArchiveButton& archived) override;
    // A row of the command list; a sub-menu's row ends in the look's arrow.
    int DrawInCustomizeList(HDC dc, RECT rect, BOOL selected) override;

    virtual BOOL OpenPopupMenu(CWnd* window = nullptr);
    virtual void CreateFromMenu(HMENU menu);
    // A new popup menu holding the sub-items, or null for a command without a menu.
    virtual HMENU BuildMenu() const;
    virtual CVaroPopupMenu* CreatePopupMenuObject();
    virtual BOOL HasOwnPopupContent() const { return FALSE; }
    virtual BOOL IsPopupExclusive() const { return FALSE; }

    // The ribbon drop-down list whose popup bar holds the item, or null.
    CVaroDropDownList* HostingList() const;
    // One row of a popup menu.
    void DrawMenuItem(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL customizeMode, BOOL highlighted,
                      BOOL grayDisabled);
    // The open popup forgets its button when its window goes.
    void OnPopupDestroyed() { popupMenu = nullptr; }
    BOOL IsSubMenu() const { return id == static_cast<UINT>(-1) || (id == 0 && !subItems.empty()); }
    // Takes the id from the tear-off manager's count and gives the old one back.
    void SetTearOffId(UINT id);
    BOOL IsTearOffMenu() const { return tearOffId != 0; }

    std::vector<std::unique_ptr<CVaroToolbarButton>> subItems;
    BOOL dropDown = FALSE;
    BOOL inMenu = FALSE;
    CVaroPopupMenu* popupMenu = nullptr;
    BOOL defaultItem = FALSE;
    BOOL clickedOnArrow = FALSE;
    BOOL holdHighlight = FALSE;
    BOOL menuOnly = FALSE;
    // The id under which the menu is torn off (0: it cannot be); the
    // tear-off manager counts the buttons holding each id.
    UINT tearOffId = 0;
    BOOL radio = FALSE;
    CWnd* messageWindow = nullptr;
    BOOL palette = FALSE;
    int paletteRows = 1;
    BOOL extraArrow = FALSE;
    BOOL opensBeside = FALSE;
    // The popup is drawn joined to the button that opened it.
    BOOL connectsToPopup = TRUE;
    RECT dropDownRect = {};
};

#include "commandbars/CustomizeButton.h"
#include "commandbars/OutlookButton.h"
#include "commandbars/ShowAllButton.h"
