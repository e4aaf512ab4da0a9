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

    // A button whose action a subclass supplies (RunBrowseAction), showing
    // the label; FALSE takes the button away.
    void SetCustomBrowseButton(BOOL enable, LPCSTR label);
    // The calculator button; the names are commands the calculator offers beside its keys.
    void EnableCalculatorButton(const std::vector<std::string>* extraCommands = nullptr);
    // A button that opens a file-open dialog on the field's text; the filter
    // is the file dialog's ("Text files|*.txt||").
    void EnableFileBrowseButton(LPCSTR defaultExtension = nullptr, LPCSTR filter = nullptr);
    // A button that opens the shell's folder browser on the field's text.
    void EnableFolderBrowseButton();
    int GetBrowseMode() const { return browseMode; }
    // The button in client coordinates (right of the client area); empty without one.
    RECT GetBrowseButtonRect() const { return buttonRect; }
    int GetBrowseButtonWidth() const { return buttonWidth; }
    const std::string& GetBrowseButtonLabel() const { return buttonLabel; }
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
    // Opens the pop-up calculator on the value just below the field and
    // gives it the focus; null when it could not.
    virtual CWnd* CreateCalculatorPopup(double value, const std::vector<std::string>& extraCommands);
    // The file-open dialog on the path; TRUE with the chosen path. Tests replace it.
    virtual BOOL AskForFile(std::string& path);
    // The shell's folder browser on the folder; TRUE with the chosen folder.
    virtual BOOL AskForFolder(std::string& folder);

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
    void PaintButtonLabel(HDC dc, RECT rect, BOOL pressed, COLORREF textColor);
    // A path chosen by a browse action becomes the text and is announced, unless it is the text already.
    void TakeBrowsedText(const std::string& text);
    void RunCalculatorAction();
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
    std::string buttonLabel;
    std::string defaultExtension;
    std::string fileFilter;
    int buttonWidth = 20;
    CWnd* calculatorPopup = nullptr;
    std::vector<std::string> calculatorCommands;
};
