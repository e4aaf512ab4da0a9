#pragma once
// A four-function pocket calculator with memory, square root, percent and
// reciprocal: a locked popup-menu toolbar whose buttons are a display and
// the keys, painted by the visual manager. It runs in a popup opened from an
// edit field (where "=" writes the result back and closes the popup), as a
// child control or as a floating bar. An owner may add its own commands
// (ids 100, 101, ...) below the standard keys.
//
// The calculator works in doubles; the display shows the value with up to
// 16 decimals, trailing zeros removed, and beyond 10^22 in exponent form.
#include <windows.h>

#include <string>
#include <vector>

#include "commandbars/PopupMenuBar.h"

class CVaroEdit;
class CCalculatorButton;
class CCalculatorDisplay;

class CVaroCalculator : public CVaroPopupMenuBar
{
    DECLARE_DYNCREATE(CVaroCalculator)
public:
    // Command ids of the keys; digits have the id 0.
    enum Command : UINT
    {
        CommandClearEntry = 1,
        CommandClear = 2,
        CommandMemoryClear = 3,
        CommandMemoryRecall = 4,
        CommandMemoryAdd = 5,
        CommandAdd = 6,
        CommandSubtract = 7,
        CommandMultiply = 8,
        CommandDivide = 9,
        CommandSign = 10,
        CommandPoint = 11,
        CommandSquareRoot = 12,
        CommandPercent = 13,
        CommandResult = 14,
        CommandReciprocal = 15,
        CommandBackspace = 16,
        FirstExtraCommand = 100,
    };

    CVaroCalculator();
    CVaroCalculator(double value, UINT ownerCommand, CVaroEdit* targetEdit);
    ~CVaroCalculator() override;

    // Replaces the additional commands; with a window the keys are made and laid out again.
    void SetExtraCommands(const std::vector<std::string>& names);
    const std::vector<std::string>& GetExtraCommands() const { return extraCommands; }
    void SetCalculatorValue(double value);
    // A torn-off copy takes over the owner command, value, operand, memory,
    // display text and additional commands.
    void CopyStateFrom(const CVaroCalculator& source);
    double GetValue() const { return value; }
    double GetMemory() const { return memory; }
    BOOL IsError() const { return error; }
    // The text the display shows: "Error" while in error.
    std::string GetDisplayText() const;
    // The display text made from a value by the display rule.
    static std::string FormatValue(double value);

    // Runs a key as a click does; FALSE for a button that is not a key.
    BOOL ActivateMenuItem(CVaroToolbarButton* item) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    SIZE CalcSize(BOOL vertical) override;
    void AdjustLocations() override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    void ShowCommandMessageString(UINT command) override;

    virtual BOOL CreateAsChildControl(CWnd* parent, const RECT& rect, UINT id);
    virtual void HandleExtraCommand(UINT) {}
    virtual BOOL PaintKey(HDC dc, RECT rect, CCalculatorButton* key, int state, UINT command);
    virtual BOOL PaintDisplay(HDC dc, RECT rect, const std::string& text, BOOL memoryMark);
    virtual void BuildKeys();
    virtual void EnterDigit(int digit);
    virtual BOOL HandleShortcutKey(UINT key, BOOL virtualKey);

    // The owner and popup see these.
    UINT ownerCommand = 0;
    CVaroToolbarMenuButton* parentButton = nullptr;
    CVaroEdit* targetEdit = nullptr;
    // The keys' font is the default GUI font instead of the library's regular font.
    BOOL useDefaultGuiFont = FALSE;
    int rows = 5;
    int columns = 5;


    int OnCreate(LPCREATESTRUCTA create);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonUp(UINT flags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void RunCommand(UINT command);
    void ApplyPendingOperation();
    void MakeDisplayText();
    void ShowDisplay();
    void OnResult();
    BOOL InPopup() const;
    void ClosePopup();
    HFONT KeyFont() const;
    CCalculatorDisplay* Display() const;
    void UpdateGridSize();

    double value = 0;
    double operand = 0;
    double memory = 0;
    std::string displayText;
    UINT pendingOperation = 0;
    BOOL error = FALSE;
    BOOL repeatEquals = FALSE;
    BOOL newInput = TRUE;
    std::vector<std::string> extraCommands;
    int marginX = 3;
    int marginY = 3;
    RECT displayRect = {};
};
