#include "panes/ColorMenuButton.h"

#include <algorithm>

#include "classlib/dialogs/ColorDialog.h"
#include "classlib/docview/FrameWnd.h"
#include "commandbars/MenuBar.h"
#include "commandbars/PopupMenuBar.h"
#include "commandbars/ToolBar.h"
#include "panes/ColorBar.h"
#include "panes/ColorDialog.h"
#include "panes/ColorPopup.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroColorMenuButton, CVaroToolbarMenuButton)

namespace {

} // namespace

CVaroColorMenuButton::CVaroColorMenuButton(UINT command, const char* label, int imageIndex)
    : CVaroToolbarMenuButton(command, nullptr, imageIndex, label)
{
}

UINT CVaroColorMenuButton::GetDocumentColorsMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR__GETDOCUMENTCOLORS");
    return message;
}

void CVaroColorMenuButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarMenuButton::CopyFrom(other);
    const auto* source = dynamic_cast<const CVaroColorMenuButton*>(&other);
    if (!source)
        return;
    selectedColour = source->selectedColour;
    colours = source->colours;
    showAutomatic = source->showAutomatic;
    showOther = source->showOther;
    showDocumentColours = source->showDocumentColours;
    automaticColour = source->automaticColour;
    automaticLabel = source->automaticLabel;
    otherLabel = source->otherLabel;
    documentLabel = source->documentLabel;
    columns = source->columns;
    columnsVertical = source->columnsVertical;
    rowsHorizontal = source->rowsHorizontal;
    standardDialog = source->standardDialog;
}

HPALETTE CVaroColorMenuButton::LogicalPalette()
{
    if (uiGlobals.bitsPerPixel != 8) {
        logicalPalette.Reset();
        return nullptr;
    }
    if (!logicalPalette) {
        std::vector<COLORREF> shown = colours;
        if (shown.empty())
            CVaroColorBar::InitColors(nullptr, shown);
        const int count = std::min<int>(static_cast<int>(shown.size()), 100);
        std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(count);
        for (int i = 0; i < count; ++i)
            logical->palPalEntry[i] = {GetRValue(shown[i]), GetGValue(shown[i]), GetBValue(shown[i]), 0};
        logicalPalette.Reset(CreatePalette(logical));
    }
    return logicalPalette.Get();
}

RECT CVaroColorMenuButton::StripRect() const
{
    const int height = CVaroToolBar::largeIcons && !inMenu ? 10 : 5;
    return {imageRect.left, imageRect.bottom - height + 1, imageRect.right, imageRect.bottom + 1};
}

void CVaroColorMenuButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL horizontalBar,
                                  BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    imageRect = {};
    CVaroToolbarMenuButton::OnDraw(dc, area, images, horizontalBar, customizeMode, highlighted, drawBorder,
                                   grayDisabled);
    if (GetImage() < 0 || !images || IsRectEmpty(&imageRect))
        return;
    CVaroVisualManager* look = GetVisualManager();
    RECT strip = StripRect();
    const BOOL disabled = IsDisabled();
    if (highlighted && !customizeMode && look->IsShadowHighlightedImage() && !uiGlobals.IsHighContrastMode() &&
        !(style & (VARO_TBBS_CHECKED | VARO_TBBS_PRESSED)) && !disabled) {
        FillSolidRect(dc, strip, uiGlobals.colorBarShadow);
        OffsetRect(&strip, -1, -1);
    }
    HPALETTE palette = LogicalPalette();
    SelectedPalette selected(dc, palette);
    const COLORREF colour = disabled ? uiGlobals.colorBarShadow : ShownColour();
    FillSolidRect(dc, strip, palette ? PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour)) : colour);
    if (!look->IsModernLook()) {
        // A 3-D frame: shadow at top and left, light at bottom and right.
        FillSolidRect(dc, {strip.left, strip.top, strip.right, strip.top + 1}, uiGlobals.colorBarShadow);
        FillSolidRect(dc, {strip.left, strip.top, strip.left + 1, strip.bottom}, uiGlobals.colorBarShadow);
        FillSolidRect(dc, {strip.left, strip.bottom - 1, strip.right, strip.bottom}, uiGlobals.colorBarLight);
        FillSolidRect(dc, {strip.right - 1, strip.top, strip.right, strip.bottom}, uiGlobals.colorBarLight);
    } else if (colour == uiGlobals.colorBarFace) {
        FrameWithColor(dc, strip, uiGlobals.colorBarDarkShadow);
    }
}

int CVaroColorMenuButton::DrawInCustomizeList(HDC dc, RECT rect, BOOL selected)
{
    const UINT command = id;
    id = 0;
    const int width = CVaroToolbarMenuButton::DrawInCustomizeList(dc, rect, selected);
    id = command;
    return width;
}

void CVaroColorMenuButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarMenuButton::OnParentChanged(parent);
    parentWindow = parent;
    if (dynamic_cast<CVaroMenuBar*>(parent) || dynamic_cast<CVaroPopupMenuBar*>(parent))
        showText = TRUE;
    if (dynamic_cast<CVaroPopupMenuBar*>(parent)) {
        inMenu = TRUE;
        showImage = TRUE;
    }
    // On a toolbar the button is split: its face runs the command with the
    // colour shown, its arrow opens the grid (without the arrow the grid
    // could never be opened from a toolbar).
    if (!inMenu)
        dropDown = TRUE;
}

CVaroPopupMenu* CVaroColorMenuButton::CreatePopupMenuObject()
{
    std::vector<COLORREF> documentColours;
    if (showDocumentColours && parentWindow && parentWindow->m_hWnd) {
        // No in-place frame is ever active in this library: the top-level frame answers.
        if (CFrameWnd* target = parentWindow->GetTopLevelFrame())
            target->SendMessage(GetDocumentColorsMessage(), id, reinterpret_cast<LPARAM>(&documentColours));
    }
    return new CColorPopup(colours, selectedColour, showAutomatic ? automaticLabel.c_str() : nullptr,
                           showOther ? otherLabel.c_str() : nullptr,
                           showDocumentColours ? documentLabel.c_str() : nullptr, documentColours, columns,
                           rowsHorizontal, columnsVertical, automaticColour, id, standardDialog);
}

void CVaroColorMenuButton::SelectColor(COLORREF colour, BOOL notify)
{
    selectedColour = colour;
    if (parentWindow && parentWindow->m_hWnd) {
        const RECT area = rect;
        parentWindow->InvalidateRect(&area);
    }
    if (!notify)
        return;
    for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(id))
        if (auto* twin = dynamic_cast<CVaroColorMenuButton*>(button); twin && twin != this)
            twin->SelectColor(colour, FALSE);
    for (CVaroToolBar* bar : CVaroToolBar::GetAllToolbars())
        if (auto* grid = dynamic_cast<CVaroColorBar*>(bar); grid && grid->commandId == id && grid->m_hWnd)
            grid->SelectColor(colour);
}

BOOL CVaroColorMenuButton::RunColorDialog(COLORREF initial, COLORREF& chosen)
{
    if (standardDialog) {
        CColorDialog dialog(initial, CC_FULLOPEN | CC_ANYCOLOR, parentWindow);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        chosen = dialog.GetColor();
        return TRUE;
    }
    CVaroColorDialog dialog(initial, 0, parentWindow);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = dialog.GetChosenColor();
    return TRUE;
}

ArchiveButton CVaroColorMenuButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarMenuButton::ToArchive();
    archived.kind = ArchiveButtonKind::ColorMenu;
    archived.colours.assign(colours.begin(), colours.end());
    archived.columns = columns;
    archived.columnsVertical = columnsVertical;
    archived.rowsHorizontal = rowsHorizontal;
    archived.showAutomatic = showAutomatic ? 1 : 0;
    archived.showOther = showOther ? 1 : 0;
    archived.showDocument = showDocumentColours ? 1 : 0;
    archived.automaticLabel = automaticLabel;
    archived.otherLabel = otherLabel;
    archived.documentLabel = documentLabel;
    archived.automaticColour = automaticColour;
    archived.standardDialog = standardDialog ? 1 : 0;
    return archived;
}

void CVaroColorMenuButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarMenuButton::FromArchive(archived);
    colours.assign(archived.colours.begin(), archived.colours.end());
    columns = archived.columns;
    columnsVertical = archived.columnsVertical;
    rowsHorizontal = archived.rowsHorizontal;
    showAutomatic = archived.showAutomatic != 0;
    showOther = archived.showOther != 0;
    showDocumentColours = archived.showDocument != 0;
    automaticLabel = archived.automaticLabel;
    otherLabel = archived.otherLabel;
    documentLabel = archived.documentLabel;
    automaticColour = archived.automaticColour;
    standardDialog = archived.standardDialog != 0;
    logicalPalette.Reset();
    // The selected colour is not saved: a twin that holds one gives it.
    for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(id))
        if (auto* twin = dynamic_cast<CVaroColorMenuButton*>(button); twin && twin != this)
            if (twin->selectedColour != (COLORREF)-1)
                selectedColour = twin->selectedColour;
}
