#pragma once
// The library's owner-painted tool tip: a bold label, the icon of the
// toolbar button the tip belongs to, a description below a separator line,
// square or rounded corners, and colours and a gradient from a parameter
// record that the owner or the visual manager fills. With the balloon
// parameter the system draws and places the tip instead.
#include <windows.h>

#include <string>

#include "classlib/controls/ToolTipCtrl.h"

class CVaroBaseRibbonElement;
class CVaroToolBar;
class CVaroToolBarImages;
class CVaroToolbarButton;

// The look of a tool tip.
struct CVaroToolTipParams
{
    BOOL balloon = FALSE;
    BOOL drawIcon = TRUE;
    BOOL drawDescription = TRUE;
    int maxDescriptionWidth = 200;
    BOOL roundedCorners = FALSE;
    // The label is bold when there is a description.
    BOOL boldLabel = TRUE;
    // -1: the system's info background.
    COLORREF fillColor = static_cast<COLORREF>(-1);
    // -1: no gradient.
    COLORREF fillGradientColor = static_cast<COLORREF>(-1);
    // Degrees; -1: 90.
    int gradientAngle = -1;
    // -1: the system's info text colour.
    COLORREF textColor = static_cast<COLORREF>(-1);
    COLORREF borderColor = static_cast<COLORREF>(-1);
    BOOL drawSeparator = TRUE;
    // The visual manager fills the record again before each showing.
    BOOL useVisualManager = FALSE;
};

class CVaroToolTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNCREATE(CVaroToolTipCtrl)
public:
    explicit CVaroToolTipCtrl(const CVaroToolTipParams* params = nullptr);

    // A copy of the record; null sets the defaults.
    void SetParams(const CVaroToolTipParams* params);
    const CVaroToolTipParams& GetParams() const { return params; }
    // The screen point of the next tip's top-left corner; (-1, -1) for where the control puts it.
    void SetLocation(int x, int y) { location = {x, y}; }
    void SetHotRibbonButton(CVaroBaseRibbonElement* element);
    const std::string& GetDescription() const { return description; }
    CVaroToolbarButton* GetHotButton() const { return hotButton; }

    // Finds the toolbar button under the mouse and keeps the text, tabs as four spaces.
    virtual void SetTipDescription(const std::string& text);
    virtual SIZE MeasureTipIcon();
    virtual void PaintTipBackground(HDC dc, RECT rect, COLORREF& textColour, COLORREF& borderColour);
    virtual void PaintTipBorder(HDC dc, RECT rect, COLORREF borderColour);
    virtual BOOL PaintTipIcon(HDC dc, RECT rect);
    virtual SIZE PaintTipLabel(HDC dc, RECT rect, BOOL calculateOnly);
    virtual SIZE PaintTipDescription(HDC dc, RECT rect, BOOL calculateOnly);
    virtual void PaintTipSeparator(HDC dc, int x1, int x2, int y);

    // The tip's size for its label, description and icon (margins set by the corners).
    SIZE CalculateTipSize(HDC dc);
    // The whole tip painted into the DC over the client rectangle.
    void PaintTip(HDC dc, RECT client);
    // Where a tip of the size goes: below the cursor, or above it near the
    // work area's bottom, and left of the right edge; positioned says the
    // control places the tip itself at the location.
    static POINT PlaceTip(POINT position, SIZE size, POINT cursor, int cursorHeight, const RECT& work,
                          BOOL positioned);

protected:
    // The text the label shows, tabs as four spaces.
    virtual std::string LabelText() const;

    int OnCreate(LPCREATESTRUCTA create);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnWindowPosChanging(WINDOWPOS* position);
    BOOL OnShow(NMHDR* header, LRESULT* result);
    void OnPop(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void FindHotToolbarButton();
    BOOL HasDescriptionToDraw() const { return params.drawDescription && !description.empty(); }

    CVaroToolBar* ownerToolBar = nullptr;
    CVaroToolBarImages* hotImages = nullptr;
    CVaroToolbarButton* hotButton = nullptr;
    CVaroBaseRibbonElement* hotRibbonElement = nullptr;
    BOOL smallImage = FALSE;
    std::string description;
    SIZE iconSize = {};
    int horizontalMargin = 4;
    int verticalMargin = 2;
    POINT location = {-1, -1};
    CVaroToolTipParams params;
    // While a tip shows: the rectangle the control gave it, which the
    // system's own placement may not change.
    RECT shownRect = {};
    BOOL placing = FALSE;
};
