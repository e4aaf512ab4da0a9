#include "panes/ColorBar.h"

#include "ribbon/RibbonColorButton.h"
#include "classlib/docview/ControlBar.h"

#include <algorithm>
#include <cmath>

#include "classlib/dialogs/ColorDialog.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/Palette.h"
#include "commandbars/PopupMenu.h"
#include "frames/FrameImpl.h"
#include "panes/ColorButton.h"
#include "panes/ColorCCmdUI.h"
#include "panes/ColorDialog.h"
#include "panes/ColorMenuButton.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"
#include "theme/PaintHelpers.h"

IMPLEMENT_DYNCREATE(CVaroColorBar, CVaroPopupMenuBar)

BEGIN_MESSAGE_MAP(CVaroColorBar, CVaroPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSELEAVE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

namespace {

// The platform's stock default palette, in its order (RGB).
constexpr COLORREF stockColours[20] = {
    RGB(0x00, 0x00, 0x00), RGB(0x80, 0x00, 0x00), RGB(0x00, 0x80, 0x00), RGB(0x80, 0x80, 0x00),
    RGB(0x00, 0x00, 0x80), RGB(0x80, 0x00, 0x80), RGB(0x00, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0),
    RGB(0xC0, 0xDC, 0xC0), RGB(0xA6, 0xCA, 0xF0), RGB(0xFF, 0xFB, 0xF0), RGB(0xA0, 0xA0, 0xA4),
    RGB(0x80, 0x80, 0x80), RGB(0xFF, 0x00, 0x00), RGB(0x00, 0xFF, 0x00), RGB(0xFF, 0xFF, 0x00),
    RGB(0x00, 0x00, 0xFF), RGB(0xFF, 0x00, 0xFF), RGB(0x00, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF)};
constexpr int maxPaletteColours = 100;

int CeilDiv(int a, int b)
{
    return b > 0 ? (a + b - 1) / b : 0;
}

} // namespace

void CVaroColorBar::InitCommon()
{
    locked = TRUE;
    verticalMargin = horizontalMargin = 4;
    contentOffsetX = contentOffsetY = 0;
    enabled = TRUE;
}

CVaroColorBar::CVaroColorBar()
{
    InitCommon();
}

CVaroColorBar::CVaroColorBar(const CVaroColorBar& source, UINT command)
{
    InitCommon();
    columns = source.columns;
    rowsHorizontal = source.rowsHorizontal;
    columnsVertical = source.columnsVertical;
    colours = source.colours;
    selectedColour = source.selectedColour;
    automaticColour = source.automaticColour;
    automaticLabel = source.automaticLabel;
    otherLabel = source.otherLabel;
    documentLabel = source.documentLabel;
    documentColours = source.documentColours;
    standardDialog = source.standardDialog;
    commandId = command;
}

CVaroColorBar::CVaroColorBar(const std::vector<COLORREF>& colourList, COLORREF selected, const char* automaticText,
                             const char* otherText, const char* documentText, const std::vector<COLORREF>& documentList,
                             int columnCount, int rowsDockedHorizontally, int columnsDockedVertically,
                             COLORREF automatic, UINT command)
{
    InitCommon();
    columns = columnCount;
    rowsHorizontal = rowsDockedHorizontally;
    columnsVertical = columnsDockedVertically;
    colours = colourList;
    selectedColour = selected;
    automaticColour = automatic;
    automaticLabel = automaticText ? automaticText : "";
    otherLabel = otherText ? otherText : "";
    documentLabel = documentText ? documentText : "";
    documentColours = documentList;
    commandId = command;
    tearOff = FALSE;
    showDocumentColoursDocked = TRUE;
}

CVaroColorBar::CVaroColorBar(CVaroRibbonColorButton* ribbonButton, const std::vector<COLORREF>& colourList,
                             COLORREF selected, const char* automaticText, const char* otherText,
                             const char* documentText, const std::vector<COLORREF>& documentList, int columnCount,
                             COLORREF automatic, UINT command)
    : CVaroColorBar(colourList, selected, automaticText, otherText, documentText, documentList, columnCount, 0, 0,
                    automatic, command)
{
    ribbonOwner = ribbonButton;
}

CVaroColorBar::~CVaroColorBar() = default;

int CVaroColorBar::InitColors(CPalette* palette, std::vector<COLORREF>& colourList)
{
    colourList.clear();
    if (!palette || !palette->GetSafeHandle()) {
        colourList.assign(std::begin(stockColours), std::end(stockColours));
        return static_cast<int>(colourList.size());
    }
    const int count = palette->GetEntryCount();
    std::vector<PALETTEENTRY> entries(std::max(count, 0));
    palette->GetPaletteEntries(0, static_cast<UINT>(entries.size()), entries.data());
    for (const PALETTEENTRY& entry : entries)
        colourList.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    return count;
}

void CVaroColorBar::SetColourName(COLORREF colour, const std::string& name)
{
    colourNames[colour] = name;
}

BOOL CVaroColorBar::LookUpColourName(COLORREF colour, std::string& name)
{
    const auto found = colourNames.find(colour);
    if (found == colourNames.end())
        return FALSE;
    name = found->second;
    return TRUE;
}

BOOL CVaroColorBar::Create(CWnd* parent, DWORD style, UINT id, CPalette* palette, int columnCount,
                           int rowsDockedHorizontally, int columnsDockedVertically)
{
    if (colours.empty()) {
        columns = columnCount;
        rowsHorizontal = rowsDockedHorizontally;
        columnsVertical = columnsDockedVertically;
        InitColors(palette, colours);
    }
    return CVaroToolBar::Create(parent, style, id);
}

int CVaroColorBar::OnCreate(LPCREATESTRUCTA create)
{
    if (CVaroPopupMenuBar::OnCreate(create) == -1)
        return -1;
    // The grid's size follows its cells, never a wrapping of its buttons.
    barStyle |= CBRS_SIZE_FIXED;
    SIZE image = GetMenuImageSize();
    if (image.cx <= 0 || image.cy <= 0)
        image = GetImageSize();
    cellWidth = image.cx + 1;
    SetCellHeight(image.cy + 1);
    RebuildCells();
    return 0;
}

void CVaroColorBar::SetCellHeight(int height)
{
    cellHeight = height;
    rowHeight = cellHeight * 3 / 2;
}

void CVaroColorBar::OnDestroy()
{
    documentColours.clear();
    automaticLabel.clear();
    otherLabel.clear();
    documentLabel.clear();
    logicalPalette.Reset();
    colours.clear();
    CVaroPopupMenuBar::OnDestroy();
}

CColorButton* CVaroColorBar::GetCell(int index) const
{
    return dynamic_cast<CColorButton*>(GetButton(index));
}

void CVaroColorBar::RebuildCells()
{
    if (!m_hWnd)
        return;
    RemoveAllButtons();
    auto append = [this](std::unique_ptr<CVaroToolbarButton> cell) { InsertButton(cell); };
    BOOL found = FALSE;
    if (!automaticLabel.empty()) {
        append(std::make_unique<CColorButton>(automaticColour, TRUE, FALSE, automaticLabel.c_str(),
                                              selectedColour == (COLORREF)-1));
        found = selectedColour == (COLORREF)-1;
    }
    for (COLORREF colour : colours) {
        const BOOL marked = colour == selectedColour;
        append(std::make_unique<CColorButton>(colour, FALSE, FALSE, nullptr, marked));
        found = found || marked;
    }
    if (!documentLabel.empty() && !documentColours.empty()) {
        InsertSeparator();
        append(std::make_unique<CColorButton>(documentLabel.c_str(), TRUE));
        for (COLORREF colour : documentColours)
            append(std::make_unique<CColorButton>(colour, FALSE, FALSE, nullptr, !found && colour == selectedColour,
                                                  TRUE));
    }
    if (!otherLabel.empty()) {
        InsertSeparator();
        append(std::make_unique<CColorButton>((COLORREF)-1, FALSE, TRUE, otherLabel.c_str(), FALSE));
        append(std::make_unique<CColorButton>(selectedColour, FALSE, FALSE, nullptr, !found, FALSE, TRUE));
    }
}

std::pair<int, int> CVaroColorBar::CalcColumnsAndRows(BOOL horizontal) const
{
    const int n = static_cast<int>(colours.size());
    int columnCount = 0;
    if (IsStandAloneDocked()) {
        if (horizontal && rowsHorizontal > 0)
            columnCount = CeilDiv(n, rowsHorizontal);
        else if (columnsVertical > 0)
            columnCount = columnsVertical;
    }
    if (columnCount <= 0) {
        columnCount = columns;
        if (columnCount <= 0)
            columnCount = static_cast<int>(std::sqrt(static_cast<double>(n))) + 1;
    }
    return {columnCount, CeilDiv(n, columnCount)};
}

int CVaroColorBar::CalcExtraHeight(int columnCount) const
{
    int extra = !automaticLabel.empty() ? rowHeight : !otherLabel.empty() ? verticalMargin : 0;
    if (!otherLabel.empty())
        extra += rowHeight;
    if (!documentLabel.empty() && !documentColours.empty() && (!tearOff || IsFloating()))
        extra += CeilDiv(static_cast<int>(documentColours.size()), columnCount) * cellHeight + verticalMargin +
                 rowHeight + 4;
    return extra;
}

SIZE CVaroColorBar::CalcSize(BOOL vertical)
{
    const auto [columnCount, rowCount] = CalcColumnsAndRows(!vertical);
    return {columnCount * cellWidth + 2 * horizontalMargin,
            CalcExtraHeight(columnCount) + rowCount * cellHeight + 2 * verticalMargin};
}

void CVaroColorBar::AdjustLocations()
{
    if (!m_hWnd)
        return;
    RECT area;
    GetClientRect(&area);
    InflateRect(&area, -(contentOffsetX + horizontalMargin), -(contentOffsetY + verticalMargin));
    int x = area.left, y = area.top;
    BOOL showCurrent = automaticLabel.empty() || selectedColour != (COLORREF)-1;
    BOOL previousSeparator = FALSE;
    for (auto& button : buttons) {
        RECT placed = {};
        auto* cell = dynamic_cast<CColorButton*>(button.get());
        const BOOL separator = button->IsSeparator();
        if (separator) {
            if (!previousSeparator) {
                if (x > area.left) {
                    y += cellHeight + verticalMargin;
                    x = area.left;
                }
                placed = {area.left, y, area.right, y + 2};
                y += 4;
            }
        } else if (cell && cell->documentSection && IsStandAloneDocked()) {
            // A docked stand-alone bar hides the document's colours.
        } else if (cell && cell->IsPlainColour()) {
            if (x + cellWidth > area.right) {
                x = area.left;
                y += cellHeight;
            }
            if (!cell->currentColour || showCurrent) {
                placed = {x, y, x + cellWidth, y + cellHeight};
                x += cellWidth;
            }
            if (!cell->currentColour && cell->colour == selectedColour)
                showCurrent = FALSE;
        } else if (cell) {
            if (x > area.left) {
                y += cellHeight + verticalMargin;
                x = area.left;
            }
            if (cell->other && showCurrent) {
                placed = {x, y, x + RectWidth(area) - cellWidth, y + rowHeight - verticalMargin / 2};
                x = placed.right;
                y += (RectHeight(placed) - cellHeight) / 2;
            } else {
                placed = {x, y, x + RectWidth(area), y + rowHeight - verticalMargin / 2};
                y += RectHeight(placed);
                x = area.left;
            }
            if (cell->other)
                InflateRect(&placed, -horizontalMargin / 2, -verticalMargin / 2);
        }
        previousSeparator = separator;
        if (!EqualRect(&placed, &button->rect)) {
            button->rect = placed;
            button->OnMove();
        }
    }
    UpdateTooltips();
}

void CVaroColorBar::AdjustLayout()
{
    AdjustLocations();
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVaroColorBar::SelectColor(COLORREF colour)
{
    if (colour == selectedColour)
        return;
    selectedColour = colour;
    if (!m_hWnd)
        return;
    hotIndex = -1;
    BOOL needsCurrentCell = automaticColour == (COLORREF)-1 || colour != (COLORREF)-1;
    CColorButton* current = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        CColorButton* cell = GetCell(i);
        if (!cell || cell->other || cell->label)
            continue;
        if (cell->currentColour) {
            current = cell;
            continue;
        }
        if (cell->marked) {
            cell->marked = FALSE;
            InvalidateButton(i);
        }
        const BOOL marks = cell->automatic ? colour == (COLORREF)-1 : cell->colour == colour;
        if (marks) {
            cell->marked = TRUE;
            needsCurrentCell = FALSE;
            hotIndex = i;
            InvalidateButton(i);
        }
    }
    if (current) {
        current->colour = colour;
        current->marked = TRUE;
        InvalidateButton(ButtonToIndex(current));
        const BOOL shown = !IsRectEmpty(&current->rect);
        if (shown != needsCurrentCell) {
            AdjustLocations();
            Invalidate();
        }
    }
    UpdateWindow();
}

void CVaroColorBar::ConfigureOtherButton(const char* label, BOOL useLibraryDialog, BOOL show)
{
    standardDialog = !useLibraryDialog;
    otherLabel = show && label ? label : "";
    RebuildCells();
    AdjustLocations();
}

void CVaroColorBar::SetHorizontalMargin(int pixels)
{
    horizontalMargin = pixels;
    AdjustLocations();
}

void CVaroColorBar::SetVerticalMargin(int pixels)
{
    verticalMargin = pixels;
    AdjustLocations();
}

BOOL CVaroColorBar::CreateControl(CWnd* parent, const RECT& rect, UINT id, int columnCount, CPalette* palette)
{
    if (columnCount <= 0) {
        const int n = palette && palette->GetSafeHandle() ? palette->GetEntryCount() : 20;
        const int w = RectWidth(rect) - 2 * horizontalMargin, h = RectHeight(rect) - 2 * verticalMargin;
        columnCount = -1;
        for (int c = n; c >= 1; --c) {
            const int cell = w / c;
            if (cell != 0 && (n / c) * cell > h) {
                columnCount = c + 1;
                break;
            }
        }
    }
    AllowLargeIcons(FALSE);
    if (!Create(parent, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, id, palette, columnCount, 0, 0))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(VARO_CBRS_BORDER_ANY | VARO_CBRS_GRIPPER));
    MoveWindow(&rect);
    FitCellsToClient(TRUE, TRUE);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(parent);
    commandId = id;
    return TRUE;
}

void CVaroColorBar::FitCellsToClient(BOOL square, BOOL centre)
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    // Grows or shrinks one dimension of the cells a pixel at a time until
    // the grid fits the client area as closely as it can without passing it.
    auto fit = [this](int& value, int target, auto measure, auto apply) {
        const int step = measure() < target ? 1 : -1;
        while (measure() != target) {
            if (step < 0 && measure() < target)
                break;
            if (step > 0 && measure() > target) {
                apply(value - step);
                break;
            }
            if (value + step <= 0)
                break;
            apply(value + step);
        }
    };
    fit(cellHeight, RectHeight(client), [this] { return CalcSize(TRUE).cy; }, [this](int v) { SetCellHeight(v); });
    fit(cellWidth, RectWidth(client), [this] { return CalcSize(TRUE).cx; }, [this](int v) { cellWidth = v; });
    cellWidth -= 1;
    cellHeight -= 1;
    if (square) {
        cellWidth = cellHeight = std::min(cellWidth, cellHeight);
        SetCellHeight(cellHeight);
    }
    const SIZE size = CalcSize(TRUE);
    contentOffsetX = centre ? (RectWidth(client) - size.cx) / 2 : 0;
    contentOffsetY = centre ? (RectHeight(client) - size.cy) / 2 : 0;
    AdjustLocations();
}

HPALETTE CVaroColorBar::GetLogicalPalette()
{
    if (uiGlobals.bitsPerPixel != 8) {
        logicalPalette.Reset();
        return nullptr;
    }
    if (!logicalPalette) {
        const int count = std::min(static_cast<int>(colours.size()), maxPaletteColours);
        std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(count);
        for (int i = 0; i < count; ++i)
            logical->palPalEntry[i] = {GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
        logicalPalette.Reset(CreatePalette(logical));
    }
    return logicalPalette.Get();
}

void CVaroColorBar::DoPaint(HDC dc)
{
    SelectedPalette palette(dc, GetLogicalPalette());
    CVaroPopupMenuBar::DoPaint(dc);
}

void CVaroColorBar::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (tearOff)
        CVaroToolBar::OnNcCalcSize(calcValidRects, params);
}

void CVaroColorBar::OnNcPaint()
{
    if (tearOff)
        CVaroToolBar::OnNcPaint();
}

void CVaroColorBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsCustomizeMode())
        CVaroPopupMenuBar::OnMouseMove(flags, point);
}

void CVaroColorBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (IsCustomizeMode() || HitTest(point) >= 0)
        return;
    CVaroPopupMenuBar::OnLButtonDown(flags, point);
}

void CVaroColorBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (IsCustomizeMode())
        return;
    // The cell under the pointer at release is the one chosen, wherever the press began.
    if (const int index = HitTest(point); index >= 0) {
        pressedIndex = hotIndex = index;
        firstClick = FALSE;
    }
    CVaroPopupMenuBar::OnLButtonUp(flags, point);
}

void CVaroColorBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!IsCustomizeMode())
        CVaroToolBar::OnLButtonDblClk(flags, point);
}

void CVaroColorBar::OnMouseLeave()
{
    CVaroToolBar::OnMouseLeave();
}

BOOL CVaroColorBar::OnQueryNewPalette()
{
    Invalidate();
    UpdateWindow();
    return static_cast<BOOL>(Default());
}

void CVaroColorBar::OnPaletteChanged(CWnd* changer)
{
    Default();
    if (changer != this) {
        Invalidate();
        UpdateWindow();
    }
}

void CVaroColorBar::ShowCommandMessageString(UINT command)
{
    if (command == static_cast<UINT>(-1)) {
        CVaroPopupMenuBar::ShowCommandMessageString(command);
        return;
    }
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target && target->m_hWnd)
        target->SendMessage(WM_SETMESSAGESTRING, commandId == static_cast<UINT>(-1) ? AFX_IDS_IDLEMESSAGE : commandId);
}

BOOL CVaroColorBar::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (CColorButton* cell = GetCell(hotIndex)) {
            CVaroPopupMenuBar::ShowCommandMessageString(static_cast<UINT>(-1));
            OnCellChosen(cell);
            return TRUE;
        }
    }
    if (ribbonOwner && !inCommand) {
        const UINT message = msg->message;
        const BOOL escape = message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
        const BOOL pressOutside = (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
                                   message == WM_MBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
                                   message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN) &&
                                  msg->hwnd != m_hWnd;
        if (escape || pressOutside || message == WM_CONTEXTMENU || message == WM_SYSKEYDOWN) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return CVaroPopupMenuBar::PreTranslateMessage(msg);
}

void CVaroColorBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    if (commandId != 0 && commandId != static_cast<UINT>(-1) && target) {
        CVaroColorCCmdUI probe;
        probe.m_pOther = this;
        probe.m_nID = commandId;
        const BOOL handled = probe.DoUpdate(target, disableIfNoHandler);
        const BOOL state = handled || probe.m_bEnableChanged ? probe.enabled : FALSE;
        if (state != enabled) {
            enabled = state;
            for (auto& button : buttons)
                if (auto* cell = dynamic_cast<CColorButton*>(button.get()))
                    cell->style = state ? cell->style & ~VARO_TBBS_DISABLED : cell->style | VARO_TBBS_DISABLED;
            Invalidate();
            UpdateWindow();
        }
    }
    CVaroToolBar::OnUpdateCmdUI(target, disableIfNoHandler);
}

CVaroColorMenuButton* CVaroColorBar::GetParentColorMenuButton() const
{
    auto* popup = dynamic_cast<CVaroPopupMenu*>(GetParent());
    return popup ? dynamic_cast<CVaroColorMenuButton*>(popup->parentButton) : nullptr;
}

BOOL CVaroColorBar::ActivateMenuItem(CVaroToolbarButton* item)
{
    if (auto* cell = dynamic_cast<CColorButton*>(item)) {
        OnCellChosen(cell);
        return TRUE;
    }
    return CVaroPopupMenuBar::ActivateMenuItem(item);
}

BOOL CVaroColorBar::RunColorDialog(COLORREF initial, COLORREF& chosen)
{
    if (CVaroColorMenuButton* button = GetParentColorMenuButton())
        return button->RunColorDialog(initial, chosen);
    if (standardDialog) {
        CColorDialog dialog(initial, CC_FULLOPEN | CC_ANYCOLOR, this);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        chosen = dialog.GetColor();
        return TRUE;
    }
    CVaroColorDialog dialog(initial, 0, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = dialog.GetChosenColor();
    return TRUE;
}

void CVaroColorBar::ClosePopupWithoutCommand()
{
    inCommand = FALSE;
    if (ribbonOwner) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_CLOSE);
    } else if (GetParentColorMenuButton()) {
        InvokeMenuCommand(0, nullptr);
    } else if (CFrameWnd* frame = GetTopLevelFrame()) {
        frame->SetFocus();
    }
}

BOOL CVaroColorBar::OnCellChosen(CColorButton* cell)
{
    if (cell->label)
        return FALSE;
    COLORREF colour = cell->automatic ? (COLORREF)-1 : cell->colour;
    if (cell->other) {
        inCommand = TRUE;
        if (auto* popup = dynamic_cast<CVaroPopupMenu*>(GetParent())) {
            popup->ShowWindow(SW_HIDE);
            CVaroPopupMenu::ActivatePopupMenu(popup->FrameSite(), nullptr);
        }
        InvalidateButton(ButtonToIndex(cell));
        UpdateWindow();
        const HWND window = m_hWnd;
        const COLORREF initial = selectedColour == (COLORREF)-1 ? automaticColour : selectedColour;
        COLORREF chosen = initial;
        const BOOL ok = RunColorDialog(initial, chosen);
        // The grid may have gone while the dialog was open: the choice is dropped then.
        if (!::IsWindow(window) || CWnd::FromHandlePermanent(window) != this)
            return TRUE;
        if (!ok) {
            ClosePopupWithoutCommand();
            return TRUE;
        }
        inCommand = FALSE;
        colour = chosen;
    }
    ReportColour(colour);
    return TRUE;
}

void CVaroColorBar::ReportColour(COLORREF colour)
{
    if (CVaroColorMenuButton* button = GetParentColorMenuButton()) {
        button->SelectColor(colour, TRUE);
        InvokeMenuCommand(button->id, button);
        return;
    }
    if (ribbonOwner) {
        ribbonOwner->UpdateColor(colour);
        if (CWnd* parent = GetParent(); parent && parent->GetSafeHwnd())
            parent->SendMessage(WM_CLOSE);
        return;
    }
    SelectColor(colour);
    for (CVaroToolbarButton* button : GetCommandButtons(commandId))
        if (auto* menuButton = dynamic_cast<CVaroColorMenuButton*>(button))
            menuButton->SelectColor(colour, FALSE);
    CWnd* owner = GetOwner() ? GetOwner() : GetParent();
    if (owner && owner->m_hWnd)
        owner->SendMessage(WM_COMMAND, commandId);
    if (CFrameWnd* frame = GetTopLevelFrame())
        frame->SetFocus();
}

ColorBarRecord CVaroColorBar::ToColorBarRecord() const
{
    ColorBarRecord record;
    record.toolBar = ToRecord();
    record.toolBar.locked = true;
    record.columns = columns;
    record.rowsHorizontal = rowsHorizontal;
    record.columnsVertical = columnsVertical;
    record.automaticColour = automaticColour;
    record.automaticLabel = automaticLabel;
    record.otherLabel = otherLabel;
    record.documentLabel = documentLabel;
    record.tearOff = tearOff ? 1 : 0;
    record.commandId = commandId;
    record.standardDialog = standardDialog ? 1 : 0;
    record.colours.assign(colours.begin(), colours.end());
    return record;
}

void CVaroColorBar::ApplyColorBarRecord(const ColorBarRecord& record)
{
    ApplyRecord(record.toolBar);
    columns = record.columns;
    rowsHorizontal = record.rowsHorizontal;
    columnsVertical = record.columnsVertical;
    automaticColour = record.automaticColour;
    automaticLabel = record.automaticLabel;
    otherLabel = record.otherLabel;
    documentLabel = record.documentLabel;
    tearOff = record.tearOff != 0;
    commandId = record.commandId;
    standardDialog = record.standardDialog != 0;
    colours.assign(record.colours.begin(), record.colours.end());
    logicalPalette.Reset();
    RebuildCells();
    AdjustLocations();
}

BOOL CVaroColorBar::SaveState(const char* profile, int index, UINT id)
{
    const BOOL saved = CVaroPopupMenuBar::SaveState(profile, index, id);
    return SaveExtraState("ColorBar", WriteColorBarRecord(ToColorBarRecord()), profile, index, id) && saved;
}

BOOL CVaroColorBar::LoadState(const char* profile, int index, UINT id)
{
    std::vector<BYTE> bytes;
    if (LoadExtraState("ColorBar", bytes, profile, index, id))
        if (const std::optional<ColorBarRecord> record = ReadColorBarRecord(bytes))
            ApplyColorBarRecord(*record);
    return CVaroPopupMenuBar::LoadState(profile, index, id);
}
