#pragma once
// A ribbon button that shows its colour as a strip under its picture and
// opens a colour grid from its drop-down part. A chosen colour goes to every
// colour button of the command and sends the command.
#include <string>
#include <vector>

#include "classlib/gdi/Palette.h"
#include "ribbon/RibbonButton.h"

class CVaroRibbonColorButton : public CVaroRibbonButton
{
    DECLARE_DYNCREATE(CVaroRibbonColorButton)
public:
    CVaroRibbonColorButton();
    CVaroRibbonColorButton(UINT command, const char* text, int smallImage, int largeImage = -1, COLORREF colour = 0);
    ~CVaroRibbonColorButton() override;

    // -1: automatic.
    COLORREF color = 0;
    COLORREF automaticColor = 0;
    std::vector<COLORREF> colors;
    CPalette palette;
    // -1: the grid decides.
    int columns = -1;
    BOOL showAutomatic = FALSE;
    BOOL showOther = FALSE;
    BOOL showDocumentColors = FALSE;
    std::string automaticLabel;
    std::string otherLabel;
    std::string documentLabel;

    // The colour grid reports the user's choice here.
    void UpdateColor(COLORREF chosen);
    // The strip's height: 4 pixels, scaled.
    static int StripHeight();

    BOOL HasMenu() const override { return TRUE; }
    BOOL IsTabStop() const override { return TRUE; }
    void DrawImage(HDC dc, int type, RECT where) override;
    void OpenPopup() override;
    BOOL OnKey(BOOL menuKey) override;
    void CopyFrom(const CVaroBaseRibbonElement& from) override;
};
