#pragma once
// A toolbar or menu button that shows a strip of its current colour under
// its image and opens a colour grid in a popup (CColorPopup). Choosing a
// colour stores it in the button, passes it on to every button and torn-off
// grid of the same command, then runs the button's command, whose handler
// reads the colour from the button.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/gdi/GdiHandle.h"
#include "commandbars/ToolbarMenuButton.h"

class CVaroColorMenuButton : public CVaroToolbarMenuButton
{
    DECLARE_DYNCREATE(CVaroColorMenuButton)
public:
    CVaroColorMenuButton() = default;
    CVaroColorMenuButton(UINT command, const char* label, int imageIndex = -1);

    // The frame fills the list (wParam the command id, lParam the list's
    // address, a std::vector<COLORREF>) with the colours of the current document.
    static UINT GetDocumentColorsMessage();

    void CopyFrom(const CVaroToolbarButton& other) override;
    void OnDraw(HDC dc, RECT rect, CVaroToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabled) override;
    void OnParentChanged(CWnd* parent) override;
    int DrawInCustomizeList(HDC dc, RECT rect, BOOL selected) override;
    CVaroPopupMenu* CreatePopupMenuObject() override;
    BOOL HasOwnPopupContent() const override { return TRUE; }
    ArchiveButton ToArchive() const override;
    // Takes the colour of a twin (same command) that holds one.
    void FromArchive(const ArchiveButton& archived) override;

    virtual void SelectColor(COLORREF colour, BOOL notify = TRUE);
    virtual BOOL RunColorDialog(COLORREF initial, COLORREF& chosen);

    // The colour the strip shows: the selected one, else the automatic one.
    COLORREF ShownColour() const { return selectedColour == (COLORREF)-1 ? automaticColour : selectedColour; }
    // The strip across the bottom of the image as last drawn.
    RECT StripRect() const;

    COLORREF selectedColour = (COLORREF)-1;
    COLORREF automaticColour = 0;
    std::vector<COLORREF> colours;
    int columns = -1;
    int columnsVertical = -1;
    int rowsHorizontal = -1;
    BOOL showAutomatic = FALSE;
    BOOL showOther = FALSE;
    BOOL showDocumentColours = FALSE;
    std::string automaticLabel, otherLabel, documentLabel;
    BOOL standardDialog = FALSE;
    CWnd* parentWindow = nullptr;

private:
    HPALETTE LogicalPalette();

    GdiHandle<HPALETTE> logicalPalette;
};
