#include "panes/Calculator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "classlib/docview/FrameWnd.h"
#include "commandbars/HostedEdit.h"
#include "commandbars/PopupMenu.h"
#include "panes/CalculatorButton.h"
#include "panes/CalculatorDisplay.h"
#include "panes/Edit.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroCalculator, CVaroPopupMenuBar)

namespace {

constexpr int minimumKeySize = 25;
constexpr UINT idlePrompt = 0xE001;
constexpr COLORREF digitColour = RGB(0, 0, 255);
constexpr COLORREF operationColour = RGB(255, 0, 0);
constexpr COLORREF extraColour = RGB(255, 0, 255);

struct KeyRow
{
    const char* text;
    UINT command;
    int digit;
    UINT firstKey;
    UINT secondKey;
    BOOL virtualKey;
    BOOL needsCtrl;
};

// In grid order after the display; the first is the backspace key of the display row.
constexpr KeyRow keyRows[] = {
    {"<-", CVaroCalculator::CommandBackspace, -1, VK_BACK, 0, TRUE, FALSE},
    {"MC", CVaroCalculator::CommandMemoryClear, -1, 76, 108, TRUE, TRUE},
    {"MR", CVaroCalculator::CommandMemoryRecall, -1, 82, 114, TRUE, TRUE},
    {"M+", CVaroCalculator::CommandMemoryAdd, -1, 80, 112, TRUE, TRUE},
    {"C", CVaroCalculator::CommandClear, -1, VK_ESCAPE, 0, TRUE, FALSE},
    {"CE", CVaroCalculator::CommandClearEntry, -1, VK_DELETE, 0, TRUE, FALSE},
    {"7", 0, 7, '7', 0, FALSE, FALSE},
    {"8", 0, 8, '8', 0, FALSE, FALSE},
    {"9", 0, 9, '9', 0, FALSE, FALSE},
    {"/", CVaroCalculator::CommandDivide, -1, '/', 0, FALSE, FALSE},
    {"*", CVaroCalculator::CommandMultiply, -1, '*', 0, FALSE, FALSE},
    {"4", 0, 4, '4', 0, FALSE, FALSE},
    {"5", 0, 5, '5', 0, FALSE, FALSE},
    {"6", 0, 6, '6', 0, FALSE, FALSE},
    {"+/-", CVaroCalculator::CommandSign, -1, VK_F9, 0, TRUE, FALSE},
    {"-", CVaroCalculator::CommandSubtract, -1, '-', 0, FALSE, FALSE},
    {"1", 0, 1, '1', 0, FALSE, FALSE},
    {"2", 0, 2, '2', 0, FALSE, FALSE},
    {"3", 0, 3, '3', 0, FALSE, FALSE},
    {"Sqrt", CVaroCalculator::CommandSquareRoot, -1, '@', 0, FALSE, FALSE},
    {"+", CVaroCalculator::CommandAdd, -1, '+', 0, FALSE, FALSE},
    {"0", 0, 0, '0', 0, FALSE, FALSE},
    {".", CVaroCalculator::CommandPoint, -1, '.', ',', FALSE, FALSE},
    {"=", CVaroCalculator::CommandResult, -1, VK_RETURN, 0, TRUE, FALSE},
    {"%", CVaroCalculator::CommandPercent, -1, '%', 0, FALSE, FALSE},
    {"1/x", CVaroCalculator::CommandReciprocal, -1, 'R', 'r', FALSE, FALSE},
};

double ReadNumber(const std::string& text)
{
    double read = 0;
    if (std::sscanf(text.c_str(), "%lf", &read) != 1)
        return 0;
    return read;
}

// The key that presses an additional command: the character after its "&", upper-cased.
UINT ExtraCommandKey(const std::string& name)
{
    const size_t mark = name.find('&');
    if (mark == std::string::npos || mark + 1 >= name.size())
        return 0;
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[mark + 1])));
}

} // namespace

BEGIN_MESSAGE_MAP(CVaroCalculator, CVaroPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CVaroCalculator::CVaroCalculator() : CVaroCalculator(0, 0, nullptr) {}

CVaroCalculator::CVaroCalculator(double initial, UINT command, CVaroEdit* edit)
    : ownerCommand(command), targetEdit(edit), value(initial)
{
    locked = TRUE;
    MakeDisplayText();
}

CVaroCalculator::~CVaroCalculator() = default;

// --- Keys ------------------------------------------------------------------------

void CVaroCalculator::BuildKeys()
{
    RemoveAllButtons();
    std::unique_ptr<CVaroToolbarButton> display = std::make_unique<CCalculatorDisplay>();
    static_cast<CCalculatorDisplay*>(display.get())->calculator = this;
    InsertButton(display);
    for (const KeyRow& row : keyRows) {
        std::unique_ptr<CVaroToolbarButton> key = std::make_unique<CCalculatorButton>(
            row.text, row.command, row.digit, row.firstKey, row.secondKey, row.virtualKey, row.needsCtrl);
        static_cast<CCalculatorButton*>(key.get())->calculator = this;
        InsertButton(key);
    }
    for (size_t index = 0; index < extraCommands.size(); ++index) {
        std::unique_ptr<CVaroToolbarButton> key =
            std::make_unique<CCalculatorButton>(extraCommands[index].c_str(), FirstExtraCommand + static_cast<UINT>(index),
                                                -1, ExtraCommandKey(extraCommands[index]), 0, FALSE, FALSE, TRUE);
        static_cast<CCalculatorButton*>(key.get())->calculator = this;
        InsertButton(key);
    }
    UpdateGridSize();
    ShowDisplay();
}

void CVaroCalculator::UpdateGridSize()
{
    columns = 5;
    // Rounded half up; the display and backspace count among the buttons.
    rows = extraCommands.empty() ? 5 : (2 * GetCount() + 5) / 10;
}

void CVaroCalculator::SetExtraCommands(const std::vector<std::string>& names)
{
    extraCommands = names;
    if (!GetSafeHwnd()) {
        UpdateGridSize();
        return;
    }
    BuildKeys();
    AdjustLocations();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

CCalculatorDisplay* CVaroCalculator::Display() const
{
    return GetCount() > 0 ? dynamic_cast<CCalculatorDisplay*>(GetButton(0)) : nullptr;
}

// --- The calculation ---------------------------------------------------------------

BOOL CVaroCalculator::ActivateMenuItem(CVaroToolbarButton* item)
{
    auto* key = dynamic_cast<CCalculatorButton*>(item);
    if (!key)
        return FALSE;
    if (error && key->id != CommandClear && key->id != CommandClearEntry)
        return TRUE;
    if (key->id != CommandResult)
        repeatEquals = FALSE;
    if (key->digit >= 0)
        EnterDigit(key->digit);
    else
        RunCommand(key->id);
    return TRUE;
}

void CVaroCalculator::EnterDigit(int digit)
{
    if (error)
        return;
    if (newInput) {
        value = 0;
        displayText = "0";
        newInput = FALSE;
    }
    if (displayText == "0")
        displayText.clear();
    displayText += static_cast<char>('0' + digit);
    value = ReadNumber(displayText);
    ShowDisplay();
}

void CVaroCalculator::RunCommand(UINT command)
{
    switch (command) {
    case CommandClearEntry:
    case CommandClear:
        value = 0;
        displayText = "0";
        error = FALSE;
        newInput = TRUE;
        repeatEquals = FALSE;
        if (command == CommandClear) {
            operand = 0;
            pendingOperation = 0;
        }
        break;
    case CommandMemoryClear:
        memory = 0;
        ShowDisplay();
        return;
    case CommandMemoryRecall:
        value = memory;
        // The recalled value is a result: the next digit starts a new number.
        newInput = TRUE;
        break;
    case CommandMemoryAdd:
        ApplyPendingOperation();
        memory += value;
        newInput = TRUE;
        break;
    case CommandSign:
        value = -value;
        newInput = TRUE;
        break;
    case CommandPoint:
        if (newInput) {
            value = 0;
            displayText = "0.";
            newInput = FALSE;
        } else if (displayText.find('.') == std::string::npos) {
            displayText += '.';
        }
        ShowDisplay();
        return;
    case CommandSquareRoot:
        if (value < 0)
            error = TRUE;
        else
            value = std::sqrt(value);
        newInput = TRUE;
        break;
    case CommandPercent:
        value = value * operand / 100;
        newInput = TRUE;
        break;
    case CommandResult:
        OnResult();
        return;
    case CommandReciprocal:
        if (value == 0)
            error = TRUE;
        else
            value = 1 / value;
        newInput = TRUE;
        break;
    case CommandBackspace:
        if (error || newInput)
            return;
        if (displayText.size() < 2)
            displayText = "0";
        else
            displayText.pop_back();
        value = ReadNumber(displayText);
        ShowDisplay();
        return;
    case CommandAdd:
    case CommandSubtract:
    case CommandMultiply:
    case CommandDivide:
        if (!newInput) {
            ApplyPendingOperation();
            MakeDisplayText();
            ShowDisplay();
        }
        operand = value;
        pendingOperation = command;
        newInput = TRUE;
        return;
    default:
        if (command < FirstExtraCommand)
            return;
        ApplyPendingOperation();
        MakeDisplayText();
        ShowDisplay();
        if (targetEdit)
            targetEdit->HandleCalculatorExtraCommand(this, command);
        else
            HandleExtraCommand(command);
        newInput = TRUE;
        break;
    }
    MakeDisplayText();
    ShowDisplay();
}

void CVaroCalculator::ApplyPendingOperation()
{
    switch (pendingOperation) {
    case CommandAdd:
        value = operand + value;
        break;
    case CommandSubtract:
        value = repeatEquals ? value - operand : operand - value;
        break;
    case CommandMultiply:
        value = operand * value;
        break;
    case CommandDivide: {
        const double divisor = repeatEquals ? operand : value;
        if (divisor == 0)
            error = TRUE;
        else
            value = repeatEquals ? value / operand : operand / value;
        break;
    }
    default:
        break;
    }
}

void CVaroCalculator::OnResult()
{
    const BOOL typed = !newInput;
    const double typedValue = value;
    ApplyPendingOperation();
    // Repeated "=" repeats the last number typed.
    if (typed)
        operand = typedValue;
    newInput = TRUE;
    repeatEquals = TRUE;
    MakeDisplayText();
    ShowDisplay();
    if (!targetEdit || error)
        return;
    if (displayText != WindowTextOf(targetEdit->m_hWnd)) {
        targetEdit->SetWindowText(displayText.c_str());
        targetEdit->NotifyOwnerOfChange();
    }
    ClosePopup();
}

std::string CVaroCalculator::FormatValue(double shown)
{
    char text[512] = {};
    if (std::fabs(shown) > 1e22) {
        std::snprintf(text, sizeof text, "%le", shown);
        return text;
    }
    std::snprintf(text, sizeof text, "%.16lf", shown);
    std::string formatted = text;
    if (formatted.find('.') != std::string::npos) {
        while (!formatted.empty() && formatted.back() == '0')
            formatted.pop_back();
        if (!formatted.empty() && formatted.back() == '.')
            formatted.pop_back();
    }
    return formatted;
}

void CVaroCalculator::MakeDisplayText()
{
    displayText = FormatValue(value);
    // Runtimes write infinity and not-a-number differently; the value itself tells.
    if (!std::isfinite(value) || displayText.find("#INF") != std::string::npos ||
        displayText.find("#IND") != std::string::npos || displayText.find("#NAN") != std::string::npos)
        error = TRUE;
}

std::string CVaroCalculator::GetDisplayText() const
{
    return error ? "Error" : displayText;
}

void CVaroCalculator::SetCalculatorValue(double newValue)
{
    value = newValue;
    MakeDisplayText();
    ShowDisplay();
}

void CVaroCalculator::CopyStateFrom(const CVaroCalculator& source)
{
    ownerCommand = source.ownerCommand;
    value = source.value;
    operand = source.operand;
    memory = source.memory;
    displayText = source.displayText;
    SetExtraCommands(source.extraCommands);
}

void CVaroCalculator::ShowDisplay()
{
    CCalculatorDisplay* display = Display();
    if (!display)
        return;
    display->shown = GetDisplayText();
    display->memoryMark = memory != 0;
    if (GetSafeHwnd()) {
        InvalidateRect(&displayRect);
        UpdateWindow();
    }
}

// --- Keyboard and popup --------------------------------------------------------------

BOOL CVaroCalculator::InPopup() const
{
    return targetEdit || parentButton;
}

void CVaroCalculator::ClosePopup()
{
    // Posted: the popup deletes this calculator with its window.
    if (CVaroPopupMenu* popup = GetPopupMenu())
        popup->PostMessage(WM_CLOSE);
}

BOOL CVaroCalculator::HandleShortcutKey(UINT key, BOOL virtualKey)
{
    if (InPopup() && virtualKey && key == VK_ESCAPE) {
        ClosePopup();
        return TRUE;
    }
    for (int index = 0; index < GetCount(); ++index) {
        auto* calculatorKey = dynamic_cast<CCalculatorButton*>(GetButton(index));
        if (calculatorKey && calculatorKey->IsPressedBy(key, virtualKey)) {
            ActivateMenuItem(calculatorKey);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CVaroCalculator::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == m_hWnd) {
        switch (msg->message) {
        case WM_CHAR:
            if (HandleShortcutKey(static_cast<UINT>(msg->wParam), FALSE))
                return TRUE;
            break;
        case WM_KEYDOWN:
            if (HandleShortcutKey(static_cast<UINT>(msg->wParam), TRUE))
                return TRUE;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            RECT client;
            GetClientRect(&client);
            const POINT point = {static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
            if (InPopup() && !PtInRect(&client, point)) {
                ClosePopup();
                return TRUE;
            }
            break;
        }
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN:
            if (InPopup()) {
                ClosePopup();
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    return CVaroPopupMenuBar::PreTranslateMessage(msg);
}

void CVaroCalculator::ShowCommandMessageString(UINT command)
{
    CWnd* owner = GetOwner();
    if (!owner || !owner->m_hWnd)
        return;
    UINT prompt = ownerCommand == static_cast<UINT>(-1) ? idlePrompt : ownerCommand;
    if (command == static_cast<UINT>(-1)) {
        if (!InPopup())
            return;
        prompt = idlePrompt;
    }
    owner->SendMessage(WM_SETMESSAGESTRING, prompt);
}

// --- Window ------------------------------------------------------------------------

int CVaroCalculator::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroPopupMenuBar::OnCreate(create) == -1)
        return -1;
    BuildKeys();
    // In a popup the calculator keeps the mouse: a press outside closes the popup.
    if (InPopup())
        SetCapture();
    return 0;
}

BOOL CVaroCalculator::CreateAsChildControl(CWnd* parent, const RECT& rect, UINT id)
{
    if (!Create(parent, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, id))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(VARO_CBRS_GRIPPER | VARO_CBRS_BORDER_ANY));
    leftBorder = topBorder = rightBorder = bottomBorder = 0;
    SetOwner(parent);
    ownerCommand = id;
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CVaroCalculator::OnSize(UINT type, int cx, int cy)
{
    CVaroPopupMenuBar::OnSize(type, cx, cy);
    AdjustLocations();
}

void CVaroCalculator::OnLButtonUp(UINT flags, CPoint point)
{
    // The digit keys have no command: the toolbar does not run them itself.
    CVaroToolbarButton* pressed = GetButton(pressedIndex);
    auto* digitKey = dynamic_cast<CCalculatorButton*>(pressed);
    const BOOL runDigit = digitKey && digitKey->id == 0 && HitTest(point) == pressedIndex;
    const HWND window = m_hWnd;
    CVaroPopupMenuBar::OnLButtonUp(flags, point);
    if (runDigit && ::IsWindow(window) && CWnd::FromHandlePermanent(window) == this && ButtonToIndex(digitKey) >= 0)
        ActivateMenuItem(digitKey);
}

HFONT CVaroCalculator::KeyFont() const
{
    return useDefaultGuiFont ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)) : uiGlobals.fontRegular.Get();
}

void CVaroCalculator::AdjustLocations()
{
    if (!GetSafeHwnd() || GetCount() < 2)
        return;
    RECT client;
    GetClientRect(&client);
    const int margin = client.right - client.left < 150 || client.bottom - client.top < 150 ? 1 : 3;
    marginX = marginY = margin;
    InflateRect(&client, -marginX, -marginY);
    const int keyWidth = std::max<int>(minimumKeySize, (client.right - client.left) / columns);

    HDC dc = ::GetDC(m_hWnd);
    const HGDIOBJ oldFont = SelectObject(dc, KeyFont());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);

    RECT row = {client.left, client.top, client.right, client.top + metrics.tmHeight + 4 * marginY + 2};
    InflateRect(&row, -marginX, -marginY);
    CVaroToolbarButton* back = GetButton(1);
    const int lastColumn = client.left + (columns - 1) * keyWidth;
    const RECT backRect = {lastColumn + marginX, row.top, lastColumn + keyWidth - marginX, row.bottom};
    displayRect = {row.left, row.top, backRect.left - 2 * marginX, row.bottom};
    GetButton(0)->rect = displayRect;
    back->rect = backRect;

    const int top = row.bottom + marginY;
    const int rowHeight = std::max<int>(minimumKeySize, (client.bottom - top) / std::max(rows, 1));
    for (int index = 2; index < GetCount(); ++index) {
        const int cell = index - 2;
        RECT key = {client.left + (cell % columns) * keyWidth, top + (cell / columns) * rowHeight, 0, 0};
        key.right = key.left + keyWidth;
        key.bottom = key.top + rowHeight;
        InflateRect(&key, -marginX, -marginY);
        CVaroToolbarButton* button = GetButton(index);
        if (!EqualRect(&key, &button->rect)) {
            button->rect = key;
            button->OnMove();
        }
    }
    UpdateTooltips();
}

SIZE CVaroCalculator::CalcSize(BOOL)
{
    const int margin = marginX;
    HDC dc = ::GetDC(m_hWnd);
    const HGDIOBJ oldFont = SelectObject(dc, KeyFont());
    int widest = minimumKeySize + 2 * margin;
    int tallest = minimumKeySize + 2 * margin;
    for (int index = 1; index < GetCount(); ++index) {
        const std::string& text = GetButton(index)->text;
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        widest = std::max<int>(widest, extent.cx + 2 * margin + 8);
        tallest = std::max<int>(tallest, extent.cy + 2 * margin + 8);
    }
    SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    return {widest * columns + 2 * margin, tallest * rows + uiGlobals.textHeight + 6 * margin};
}

// --- Painting ------------------------------------------------------------------------

BOOL CVaroCalculator::PaintKey(HDC dc, RECT rect, CCalculatorButton* key, int state, UINT command)
{
    GetVisualManager()->OnDrawCalculatorButton(dc, rect, key, static_cast<VaroButtonState>(state), command, this);
    COLORREF colour = operationColour;
    if (key->extraCommand)
        colour = extraColour;
    else if (key->digit >= 0 || command == CommandPoint)
        colour = digitColour;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, colour);
    const HGDIOBJ oldFont = SelectObject(dc, KeyFont());
    DrawTextA(dc, key->text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    return TRUE;
}

BOOL CVaroCalculator::PaintDisplay(HDC dc, RECT rect, const std::string& text, BOOL memoryMark)
{
    GetVisualManager()->OnDrawCalculatorDisplay(dc, rect, text, memoryMark, this);
    RECT area = rect;
    InflateRect(&area, -4, -2);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, uiGlobals.colorWindowText);
    const HGDIOBJ oldFont = SelectObject(dc, KeyFont());
    RECT textArea = area;
    if (memoryMark) {
        SIZE mark = {};
        GetTextExtentPoint32A(dc, "M", 1, &mark);
        textArea.left += mark.cx;
        DrawTextA(dc, "M", 1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    DrawTextA(dc, text.c_str(), -1, &textArea, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    return TRUE;
}
