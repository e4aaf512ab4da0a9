#pragma once
// An owner-drawn button that shows and picks a colour in one of five forms:
// a preview of a new colour over the current one, a luminance bar, a
// hue/saturation field, a hexagon of 127 colour cells, or a row of grey
// hexagons. It keeps its colour both as RGB and as hue, lightness and
// saturation (each 0..1, the hue a fraction of a turn). Every change made by
// mouse or keys reaches the parent as BN_CLICKED; a double-click on the
// field or the hexagons as BN_DOUBLECLICKED.
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/controls/Button.h"
#include "classlib/gdi/GdiHandle.h"
#include "panes/CellObj.h"

class CPalette;

class CVaroColorPickerCtrl : public CButton
{
    DECLARE_DYNAMIC(CVaroColorPickerCtrl)
public:
    enum Type : int
    {
        Preview = 0,
        LuminanceBar = 1,
        HueSaturationField = 2,
        ColourHexagon = 3,
        GreyHexagons = 4
    };

    // Black, shown as a field, lightness set to one half.
    CVaroColorPickerCtrl();

    void SetType(int kind) { type = kind; }
    int GetType() const { return type; }
    // Redraws and drops the cached field.
    void SetPalette(CPalette* given);
    // The lower half of the preview.
    void SetCurrentColor(COLORREF colour) { currentColour = colour; }
    // Stores the colour, derives hue, lightness and saturation and invalidates.
    void SetColor(COLORREF colour);
    // The same, redrawn at once.
    void SetRGB(BYTE red, BYTE green, BYTE blue);
    COLORREF GetColor() const { return colour; }
    // Each value other than -1 replaces the stored one; the colour follows.
    void SetHLS(double hue, double lightness, double saturation, BOOL redraw = TRUE);
    void GetHLS(double* hue, double* lightness, double* saturation) const;
    // At most three quarters of the client width.
    void SetLuminanceBarWidth(int pixels);
    int GetLuminanceBarWidth() const { return barWidth; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    virtual void PaintCursor(HDC dc, RECT cursor);

    // The cells of the hexagon forms, made for the client area on first use.
    const std::vector<std::unique_ptr<CCellObj>>& GetCells();
    // The cell the control's colour marks (the last one holding it), or null.
    const CCellObj* FindMarkedCell();

    // A 0..1 value as a byte, rounded; out of range gives 0 below and 255 above.
    static int UnitToByte(double value);
    static double ByteToUnit(int value);
    // The cells of both hexagon forms for a client rectangle.
    static std::vector<std::unique_ptr<CCellObj>> MakeColourHexagon(RECT client, CPalette* palette);
    static std::vector<std::unique_ptr<CCellObj>> MakeGreyHexagons(RECT client, CPalette* palette);

    // The luminance bar's rows and the lightness each stands for.
    RECT LuminanceRange() const;
    double LightnessAt(int y) const;
    int YForLightness(double lightness) const;
    // Where the cursor of the bar or field sits now; empty for other forms.
    RECT CursorRect() const;

protected:
    void PreSubclassWindow() override;
    UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd*) { Invalidate(); }
    void OnKillFocus(CWnd*) { Invalidate(); }
    void OnSize(UINT type, int cx, int cy);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    DECLARE_MESSAGE_MAP()

private:
    void Recompute() { colour = HlsColour(); }
    COLORREF HlsColour() const;
    // Ctrl in the mouse flags keeps the hue, Shift the saturation.
    void PickAt(POINT point, UINT flags);
    void NotifyParent(WORD code);
    void DrawLuminanceBar(HDC dc, RECT client);
    void DrawField(HDC dc, RECT client);
    void DrawCells(HDC dc);
    void BuildFieldBitmap(HDC dc, SIZE size);

    int type = HueSaturationField;
    double lightness = 0, saturation = 0, hue = 0;
    COLORREF colour = 0;
    COLORREF currentColour = 0;
    int barWidth = 20;
    CPalette* palette = nullptr;
    BitmapHandle fieldBitmap;
    SIZE fieldSize = {};
    std::vector<std::unique_ptr<CCellObj>> cells;
};
