#pragma once
// The library's edit control: an edit field that may carry a browse button
// at its right end, in its non-client area. Pressing the button (or
// Alt+Down, Alt+Right) runs the browse action of the field's mode; in
// calculator mode the field takes only what a number may hold and the
// button opens the pop-up calculator on the field's value.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/controls/Edit.h"
#include "classlib/gdi/ImageList.h"

class CVaroEdit : public CEdit
{
    DECLARE_DYNAMIC(CVaroEdit)
public:
    enum BrowseMode { BrowseNone = 0, BrowseCustom = 1, BrowseCalculator = 2, BrowseFile = 3, BrowseFolder = 4 };

    ~CVaroEdit() override;

    // The calculator button; the names are commands the calculator offers beside its keys.
    void EnableCalculatorButton(const std::vector<std::string>* extraCommands = nullptr);
    int GetBrowseMode() const { return browseMode; }
    // The button in client coordinates (right of the client area); empty without one.
    RECT GetBrowseButtonRect() const { return buttonRect; }
    CWnd* GetCalculatorPopup() const { return calculatorPopup; }
    // The pop-up calculator tells the field it closed.
    void OnCalculatorClosed() { calculatorPopup = nullptr; }

    BOOL PreTranslateMessage(MSG* msg) override;

    virtual void RunBrowseAction();
    virtual void PaintBrowseButton(HDC dc, RECT rect, BOOL pressed, BOOL hot);
    virtual void RecalcBrowseButton();
    // WM_COMMAND with EN_CHANGE, then EN_UPDATE, posted to the owner (else the parent).
    virtual void NotifyOwnerOfChange();
    virtual BOOL AcceptsCalculatorChar(char c) const;
    virtual void HandleCalculatorExtraCommand(CWnd*, UINT) {}

protected:
    // Opens the pop-up calculator on the value just below the field; null
    // when it could not. No calculator is built yet: the field gets the focus back.
    virtual CWnd* CreateCalculatorPopup(double value, const std::vector<std::string>& extraCommands);

    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();

    DECLARE_MESSAGE_MAP()

private:
    void LoadDefaultImages();
    void PressButton();
    void RedrawFrame();
    BOOL OnButton(POINT client) const;

    RECT buttonRect = {};
    BOOL pressedLook = FALSE;
    BOOL hot = FALSE;
    BOOL pressing = FALSE;
    int browseMode = BrowseNone;
    CImageList images;
    BOOL defaultImages = FALSE;
    SIZE imageSize = {};
    int buttonWidth = 20;
    CWnd* calculatorPopup = nullptr;
    std::vector<std::string> calculatorCommands;
};
