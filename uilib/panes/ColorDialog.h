#pragma once
// The library's modal colour chooser: a preview of the new colour over the
// current one, a Standard page (hexagon and greys) and a Custom page (field,
// luminance bar and six values), picking a colour from any pixel of the
// screen, and Ctrl+C / Ctrl+Insert copying "RGB (r, g, b)" of the new colour.
// Below 8 bits per pixel the common colour dialog runs in its place.
#include <windows.h>

#include <memory>

#include "classlib/gdi/Palette.h"
#include "commandbars/Button.h"
#include "frames/VaroDialog.h"
#include "panes/ColorPage1.h"
#include "panes/ColorPage2.h"
#include "panes/ColorPickerCtrl.h"

class CPropertySheetCtrl;
class CScreenWnd;

class CVaroColorDialog : public CVaroDialog
{
    DECLARE_DYNAMIC(CVaroColorDialog)
public:
    // The flags are not used. Without a palette the dialog makes its own.
    explicit CVaroColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr,
                              HPALETTE palette = nullptr);
    ~CVaroColorDialog() override;

    COLORREF GetChosenColor() const { return newColour; }
    COLORREF GetCurrentColor() const { return currentColour; }
    CPalette* GetPalette() { return palette.GetSafeHandle() ? &palette : nullptr; }
    BOOL IsPicking() const { return picking; }

    // Used by the pages.
    void ShowNewColor(COLORREF colour);
    void SetStandardPageRGB(BYTE red, BYTE green, BYTE blue);
    void SetCustomPageRGB(BYTE red, BYTE green, BYTE blue);

    CColorPage1& StandardPage() { return *standardPage; }
    CColorPage2& CustomPage() { return *customPage; }
    CVaroColorPickerCtrl& Preview() { return preview; }
    CPropertySheetCtrl* GetSheet() const { return sheet; }

    BOOL PreTranslateMessage(MSG* msg) override;
    // Puts "RGB (r, g, b)" of the new colour on the clipboard as text.
    BOOL CopyColourToClipboard();

protected:
    BOOL OnInitDialog() override;
    // The common colour dialog with the current colour: the new colour and
    // the result (IDOK or IDCANCEL) it gives.
    virtual INT_PTR RunCommonDialog(COLORREF& chosen);
    // The screen's colour at a point of the dialog's client area.
    virtual COLORREF ScreenColourAt(POINT client);

    void OnSelect();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnSysColorChange();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void BuildSystemPalette();
    // The fallback below 8 bits per pixel: the common dialog's colour and result end this one.
    void EndWithCommonDialog();
    void RunPickingLoop();

    CVaroButton selectButton;
    CVaroColorPickerCtrl preview;
    CPropertySheetCtrl* sheet = nullptr;
    std::unique_ptr<CColorPage1> standardPage;
    std::unique_ptr<CColorPage2> customPage;
    COLORREF currentColour;
    COLORREF newColour;
    CPalette palette;
    BOOL ownsPalette = FALSE;
    BOOL picking = FALSE;
    HCURSOR eyedropper = nullptr;
    std::unique_ptr<CScreenWnd> screenWindow;
};
