#pragma once
// "Edit Button Image": a small pixel editor for one toolbar image. The user
// draws in an enlarged grid with a pencil, lines, rectangles, ellipses and
// flood fill, picks colours from a colour grid or from the image, and
// copies, pastes and clears the image through the clipboard; a preview shows
// it at real size. The dialog edits the caller's bitmap in place: the caller
// keeps the result only when DoModal answers IDOK.
#include <windows.h>

#include "classlib/gdi/Palette.h"
#include "customize/ImageEditorPaletteBar.h"
#include "customize/ImagePaintArea.h"
#include "frames/VaroDialog.h"
#include "panes/ColorBar.h"

class CCmdUI;

class CVaroImageEditDlg : public CVaroDialog
{
public:
    // bitsPerPixel: the colour depth the image is meant for (up to 8 bits
    // only the 16 basic colours are offered); -1 takes the bitmap's own.
    CVaroImageEditDlg(HBITMAP bitmap, CWnd* parent, int bitsPerPixel = -1);

    // A colour picked from the image: the colour grid selects it, the pencil draws with it.
    void UsePickedColor(COLORREF colour);

    CImagePaintArea& GetPaintArea() { return paintArea; }
    CVaroColorBar& GetColorBar() { return colorBar; }
    CImageEditorPaletteBar& GetPalette() { return palette; }

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    LRESULT OnKickIdle(WPARAM, LPARAM);
    void OnTool(UINT command);
    void OnUpdateTool(CCmdUI* state);
    void OnColor();
    void OnCopy();
    void OnPaste();
    void OnUpdatePaste(CCmdUI* state);
    void OnClear();

    DECLARE_MESSAGE_MAP()

private:
    void CreatePalette();
    void CreateColorBar();
    // Where a placeholder control lies in the dialog, shrunk by 2 pixels.
    RECT PlaceOf(int id) const;
    // Fills the image with the button face; the clipboard bitmap, when
    // given, drawn centred on it with light grey left out.
    BOOL FillImage(HBITMAP pasted = nullptr);
    void ImageChanged();

    HBITMAP bitmap;
    SIZE imageSize = {};
    int bitsPerPixel;
    RECT imageRect = {};
    RECT previewFrame = {};
    CImagePaintArea paintArea{this};
    CImageEditorPaletteBar palette;
    CVaroColorBar colorBar;
    CPalette basicColours;
};
