#pragma once
// The ribbon gallery: a grid of pictures cut from one image strip, shown in
// a panel with a scroll column (up, down, menu) at its right and in full in
// a popup opened from the menu button. Pictures can be divided into named
// groups, which the popup heads with labels. The chosen picture is kept per
// command for the whole program, so galleries of one command agree.
// A gallery in a popup, in compact, quick access or toolbar mode, or one
// without pictures, acts as a button that opens the popup.
#include <memory>
#include <string>
#include <vector>

#include "ribbon/RibbonButton.h"
#include "theme/ToolBarImages.h"

class CVaroRibbonPaletteIcon;

class CVaroRibbonPaletteButton : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonPaletteButton)
public:
    CVaroRibbonPaletteButton();
    CVaroRibbonPaletteButton(UINT command, const char* text, int smallImage, int largeImage, SIZE itemSize);
    ~CVaroRibbonPaletteButton() override;

    // The labels, the picture icons and last the three scroll column icons; built on demand.
    std::vector<std::unique_ptr<CVaroBaseRibbonElement>> items;
    std::vector<std::string> groupNames;
    std::vector<int> groupStarts;
    // Sent for a choice in the popup; 0: the gallery's own command.
    UINT menuCommand = 0;
    // A choice in the popup was made: the next GetID answers the menu command once.
    mutable BOOL notifyMenuCommand = FALSE;
    CVaroToolBarImages images;
    // Pictures per row and visible rows in the panel (0: not shown inline).
    int columns = 0;
    int rows = 0;
    // Pictures without the 4-pixel padding around each.
    BOOL smallIcons = FALSE;
    int firstVisibleRow = 0;
    int lastScrollRow = 0;
    int selectedIndex = 0;
    int value = 0;
    // Pictures per popup row; -1: the popup takes its default size.
    int popupColumns = -1;

    // A group heading before the picture at the index.
    void AddGroup(const char* caption, int firstImage);
    // The picture size, grown by half the image scaling.
    SIZE GetItemSize() const;
    BOOL IsShownInline() const { return columns > 0; }

    SIZE GetRegularSize(HDC dc) override;
    SIZE GetCompactSize(HDC dc) override;
    void OnAfterLayout(HDC dc) override;
    CVaroBaseRibbonElement* HitTest(POINT point) override;
    BOOL HasMenu() const override { return images.GetCount() > 0; }
    void OpenPopup() override;
    BOOL IsWholePanelHeight() const override { return TRUE; }
    UINT GetID() const override;
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
    void OnDraw(HDC dc) override;
    CVaroBaseRibbonElement* FindPressed() override;
    CVaroBaseRibbonElement* FindHighlighted() override;
    CVaroBaseRibbonElement* FindDroppedDown() override;
    RECT PlaceKeyTip(HDC dc, BOOL menuKey) override;
    BOOL OnKey(BOOL menuKey) override;
    void OnLayoutDirectionChanged(BOOL rightToLeft) override;
    void OnEnable(BOOL enable) override;
    void SetParentCategory(CVaroRibbonCategory* category) override;
    void SetParentRibbonBar(CVaroRibbonBar* bar) override;

    void BuildItems();
    void DeleteItems();
    void PlaceItems();
    void OnItemClicked(CVaroRibbonPaletteIcon* icon);
    void SetSelection(int index);
    void SetMenuCommandPending(BOOL pending);
    // What the popup shows: the sub-elements, then every item but the scroll column.
    void CollectMenuItems(std::vector<CVaroBaseRibbonElement*>& found);
    int GetPaddedIconHeight() const;
    // The picture last chosen for the command anywhere, or -1.
    static int LookupSelection(UINT command);
    // The popup's size before its borders; cy 0: as high as the content.
    SIZE GetMenuSize() const;

private:
    int ImageIconCount() const;
    CVaroRibbonPaletteIcon* ControlIcon(int index) const;
    void StoreSelection(int index) const;
    UINT SelectionKey() const { return menuCommand != 0 ? menuCommand : id; }
};
