#pragma once
// The ribbon's button: a small or large image (from its category's image
// lists, or an icon), a text, maybe a description line, and maybe a
// drop-down part that opens a Windows menu or a menu of sub-elements. A
// button with both a command and a menu is split into a command part and a
// menu part. It lays itself out in three sizes:
//   large  - large image above the text (regular size with a large image);
//   medium - small image, text to its right (compact size with a large
//            image, regular size without);
//   small  - small image only (compact size without a large image, and
//            every button in quick access or toolbar mode).
// A windows-list button fills its menu with the open MDI windows.
#include <memory>

#include "ribbon/RibbonBaseElement.h"

class CVaroRibbonButton : public CVaroBaseRibbonElement
{
    DECLARE_DYNCREATE(CVaroRibbonButton)
public:
    CVaroRibbonButton();
    CVaroRibbonButton(UINT command, const char* text, int smallImage = -1, int largeImage = -1,
                      BOOL alwaysShowDescription = FALSE);
    ~CVaroRibbonButton() override;

    // --- What the looks read --------------------------------------------------
    RECT menuRect = {};
    RECT commandRect = {};
    // The menu part lies under the command part (large split button).
    BOOL menuOnBottom = FALSE;
    BOOL commandHot = FALSE, menuHot = FALSE;
    // The button draws image above text.
    BOOL large = FALSE;
    // A caption button's system command.
    UINT systemCommand = 0;

    // --- The button's data -----------------------------------------------------------
    SIZE textSize = {};
    // The text wrapped under a large image in at most two lines.
    SIZE largeTextSize = {};
    int smallImageIndex = -1;
    int largeImageIndex = -1;
    HMENU menu = nullptr;
    BOOL rightAlignedMenu = FALSE;
    BOOL split = TRUE;
    int arrowMargin = 2;
    BOOL ownsMenu = FALSE;
    int marginX = 3;
    int marginY = 2;
    HICON icon = nullptr;
    BOOL editElement = FALSE;
    BOOL noDroppedDownLook = FALSE;
    BOOL alwaysShowDescription = FALSE;
    BOOL noSubItemsInLists = FALSE;
    BOOL windowsList = FALSE;
    int windowListCount = 0;
    std::vector<std::unique_ptr<CVaroBaseRibbonElement>> subElements;

    // --- Own virtual operations ------------------------------------------------------
    virtual BOOL IsCollapsedPanelButton() const { return FALSE; }
    virtual BOOL IsImageOnlyButton() const { return FALSE; }
    virtual BOOL IsCommandPartHot() const { return commandHot && highlighted; }
    virtual BOOL IsMenuPartHot() const { return menuHot && highlighted; }
    virtual BOOL IsEditElement() const { return editElement; }
    // Draws the text (on glass while the library draws there); the text height.
    virtual int DrawElementText(HDC dc, const std::string& text, RECT where, UINT flags, COLORREF color = (COLORREF)-1);
    virtual void OnClick(POINT point);
    // The look's fill; the text colour it chose (-1 none).
    virtual COLORREF FillBackground(HDC dc);
    virtual void DrawBorder(HDC dc);
    virtual int GetTextMargin() const { return marginX; }

    // --- Overrides ----------------------------------------------------------------------
    void SetText(const char* text) override;
    std::string GetToolTipText() const override;
    void SetDescription(const char* text) override;
    SIZE GetRegularSize(HDC dc) override;
    SIZE GetCompactSize(HDC dc) override;
    SIZE GetImageSize(int type) const override;
    void DrawImage(HDC dc, int type, RECT where) override;
    void OnAfterLayout(HDC dc) override;
    void OpenPopup() override;
    void OnDraw(HDC dc) override;
    void MeasureText(HDC dc) override;
    void ClearTextSizes() override { textSize = largeTextSize = {0, 0}; }
    void DrawInList(HDC dc, const std::string& text, int textOffset, RECT where, BOOL selected,
                    BOOL highlighted) override;
    RECT PlaceKeyTip(HDC dc, BOOL menuKey) override;
    BOOL OnKey(BOOL menuKey) override;
    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void OnMouseMove(POINT point) override;
    // A windows-list button fills its menu when it opens.
    BOOL HasMenu() const override { return menu != nullptr || !subElements.empty() || windowsList; }
    BOOL IsStretchable() const override { return GetImageSize(0).cx > 0; }
    void SetParentRibbonBar(CVaroRibbonBar* bar) override;
    void SetParentCategory(CVaroRibbonCategory* category) override;
    void ReleasePopupMenu() override;
    CVaroBaseRibbonElement* FindByID(UINT command) override;
    CVaroBaseRibbonElement* FindByData(DWORD_PTR value) override;
    void CollectByID(UINT command, std::vector<CVaroBaseRibbonElement*>& found) override;
    void SetSourceElement(CVaroBaseRibbonElement* element) override;
    int AddToListBox(CListBox* list, BOOL deep) override;
    void CopyFrom(const CVaroBaseRibbonElement& from) override;

    // --- Non-virtual operations ---------------------------------------------------------
    // Takes ownership; the element gets the button's category. -1: at the end.
    void AppendSubElement(CVaroBaseRibbonElement* element, int index = -1);
    void DeleteSubElements();
    RECT GetMenuRect() const { return menuRect; }
    RECT GetCommandRect() const { return commandRect; }
    // Replaces the window-list entries by the MDI frame's open windows (at most 9).
    void UpdateWindowsList();
    // The menu opened by the drop-down part; with own, the button destroys it.
    void SetMenu(HMENU handle, BOOL own = FALSE);

protected:
    BOOL HasLargeImage() const { return GetImageSize(0).cx > 0; }
    BOOL HasSmallImage() const { return GetImageSize(1).cx > 0; }
    // The parts' highlight as the mouse last left them.
    void TrackParts(POINT point);
    // Where the image and the text go in the current layout.
    void DrawLabel(HDC dc, RECT imageBox, COLORREF color);
    void DrawArrow(HDC dc, RECT box, BOOL menuArrow);
    // Where the drop-down arrow goes; empty without a menu.
    RECT arrowBox = {};

private:
    // In quick access and toolbar mode the margins shrink to the toolbar's.
    void UseToolbarMargins();
    void MeasureLargeText(HDC dc);
};
