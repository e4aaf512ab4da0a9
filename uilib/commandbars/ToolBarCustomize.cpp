// Customise mode of the toolbars: buttons are selected, dragged within and
// between bars and off them, widened, given another look from their context
// menu, and whole bars reset to their resource.
#include <algorithm>

#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/Menu.h"
#include "classlib/gdi/WindowDC.h"
#include "classlib/ole/OleDataSource.h"
#include "commandbars/CommandManager.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarDropSource.h"
#include "commandbars/UserToolsManager.h"
#include "customize/ButtonAppearanceDlg.h"
#include "customize/ToolbarCustomize.h"
#include "docking/DockSite.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/LocalResource.h"
#include "theme/UiLibResources.h"

namespace {

// The right edge of a button that can be widened grips within this distance.
constexpr int stretchGrip = 6;
// The least move along the bar that starts or ends a group.
constexpr int groupDragDistance = 6;
constexpr int markerWidth = 6;

BOOL IsLive(CVaroToolBar* bar)
{
    const std::vector<CVaroToolBar*>& bars = CVaroToolBar::GetAllToolbars();
    return std::find(bars.begin(), bars.end(), bar) != bars.end() && bar->GetSafeHwnd();
}

void InvalidateMarker(CWnd& bar, RECT marker)
{
    if (IsRectEmpty(&marker))
        return;
    InflateRect(&marker, 2, 2);
    bar.InvalidateRect(&marker);
}

HCURSOR SplitCursor()
{
    CVaroLocalResource scope;
    const LPCSTR name = MAKEINTRESOURCEA(IDC_VARO_SPLIT_HORZ);
    return LoadCursorA(AfxFindResourceHandle(name, reinterpret_cast<LPCSTR>(RT_GROUP_CURSOR)), name);
}

// The text of a dropped command up to its shortcut.
std::string WithoutShortcut(const std::string& text)
{
    return text.substr(0, text.find('\t'));
}

} // namespace

BOOL CVaroToolBar::SetCustomizeMode(HWND customizeWindow)
{
    if (customizeWindow == customizeWnd)
        return FALSE;
    const BOOL on = customizeWindow != nullptr;
    // A handler may make or destroy bars: each bar of the list as it was, while it lives.
    const std::vector<CVaroToolBar*> bars = GetAllToolbars();
    for (CVaroToolBar* bar : bars)
        if (IsLive(bar))
            bar->OnCustomizeMode(on);
    customizeWnd = customizeWindow;
    for (CVaroToolBar* bar : GetAllToolbars())
        if (bar->GetSafeHwnd() && !bar->locked)
            bar->AdjustLayout();
    BOOL frameLaidOut = FALSE;
    for (CVaroToolBar* bar : GetAllToolbars()) {
        if (!bar->GetSafeHwnd() || !(bar->GetStyle() & WS_VISIBLE))
            continue;
        if (!frameLaidOut && bar->parentDockBar) {
            if (CFrameWnd* frame = VaroGetParentFrame(bar)) {
                frame->RecalcLayout();
                frameLaidOut = TRUE;
            }
        }
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (!on) {
        if (selectedToolbar && selectedToolbar->GetSafeHwnd())
            selectedToolbar->SelectButton(-1);
        selectedToolbar = nullptr;
    }
    return TRUE;
}

void CVaroToolBar::OnCustomizeMode(BOOL on)
{
    pressedIndex = hotIndex = selectedIndex = -1;
    for (auto& button : buttons) {
        button->OnCancelMode();
        if (!button->IsDisabled())
            button->EnableWindow(!on);
    }
}

void CVaroToolBar::SelectButton(int index)
{
    if (selectedToolbar && selectedToolbar != this && selectedToolbar->GetSafeHwnd()) {
        CVaroToolBar* previous = selectedToolbar;
        selectedToolbar = nullptr;
        previous->SelectButton(-1);
    }
    selectedToolbar = this;
    const int old = selectedIndex;
    selectedIndex = index;
    if (old == index)
        return;
    InvalidateButton(old);
    InvalidateButton(index);
    UpdateWindow();
}

void CVaroToolBar::OnShowWindow(BOOL show, UINT status)
{
    Default();
    if (!HandlesCustomizeInput())
        return;
    if (CVaroToolbarCustomize* sheet = CVaroToolbarCustomize::GetOpen())
        sheet->ShowToolBar(this, show);
    if (!show && selectedToolbar == this) {
        SelectButton(-1);
        selectedToolbar = nullptr;
    }
}

void CVaroToolBar::AfterButtonsChanged()
{
    AdjustLocations();
    RecalcSizeIfChanged(TRUE);
    AdjustLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CVaroToolBar::OnCustomizeLButtonDown(UINT flags, CPoint point)
{
    const int index = HitTest(point);
    SelectButton(index);
    if (index < 0) {
        SetHotButton(-1);
        if (controlBarStyle & VARO_CBRS_CAN_FLOAT)
            SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
        CVaroControlBar::OnLButtonDown(flags, point);
        return;
    }
    CVaroToolbarButton* button = buttons[index].get();
    copyDrag = (flags & MK_CONTROL) != 0;
    if (!button->IsEditable()) {
        SelectButton(-1);
        return;
    }
    if (button->CanBeStretched() && point.x >= button->rect.right - stretchGrip) {
        stretching = TRUE;
        stretchRect = button->rect;
        if (button->GetHwnd())
            InflateRect(&stretchRect, 2, 2);
        SetCapture();
        SetCursor(SplitCursor());
        return;
    }
    draggedButton = button;
    DragButtonOut(button, point);
}

void CVaroToolBar::DragButtonOut(CVaroToolbarButton* button, CPoint point)
{
    COleDataSource source;
    if (!button->CanBeStored() || !button->OnBeforeDrag() || !button->PrepareDrag(source)) {
        draggedButton = nullptr;
        return;
    }
    ShowCommandMessageString(button->id);
    CVaroToolbarDropSource& dropSource = GetToolbarDropSource();
    dropSource.dragStarted = FALSE;
    dragStartPoint = point;
    RECT start = button->rect;
    ClientToScreen(&start);
    const HWND window = m_hWnd;
    const BOOL wasOpen = button->IsDroppedDown();
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &start, &dropSource);
    // A bar destroyed during its own drag ends here.
    if (!::IsWindow(window) || CWnd::FromHandlePermanent(window) != this)
        return;
    ShowCommandMessageString(static_cast<UINT>(-1));
    // A drop on this bar took the button over: it moved (the old object is
    // gone) or stayed where it was.
    const BOOL droppedHere = draggedButton != button;
    draggedButton = nullptr;
    dragStartPoint = {};
    const int index = ButtonToIndex(button);
    if (index < 0)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // A click, or a drag that ended where it began, chooses the button as a
    // click does: its menu opens, or closes when it was open before the
    // press. Dragged over, the button opened its menu already.
    if (!dropSource.dragStarted || PtInRect(&button->rect, cursor)) {
        if (button->IsDroppedDown() == wasOpen)
            SetHotButton(index);
    } else if (!droppedHere && effect != DROPEFFECT_COPY && !dropSource.cancelled &&
               CanRemoveDraggedButton(button, effect)) {
        RemoveButton(index);
        selectedIndex = -1;
        AfterButtonsChanged();
    } else {
        InvalidateButton(index);
    }
}

void CVaroToolBar::DrawStretchFrame(const RECT& rect)
{
    CWindowDC dc(this);
    RECT window;
    GetWindowRect(&window);
    POINT origin = {0, 0};
    ClientToScreen(&origin);
    RECT frame = rect;
    OffsetRect(&frame, origin.x - window.left, origin.y - window.top);
    const SIZE border = {2, 2};
    dc.DrawDragRect(&frame, border, nullptr, border);
}

void CVaroToolBar::OnCustomizeMouseMove(CPoint point)
{
    CVaroToolbarButton* button = GetButton(selectedIndex);
    if (!stretching || !button || point.x <= button->rect.left + 4)
        return;
    if (!IsRectEmpty(&stretchRect) && stretchRect.right != button->rect.right)
        DrawStretchFrame(stretchRect);
    stretchRect.right = point.x;
    DrawStretchFrame(stretchRect);
}

void CVaroToolBar::OnCustomizeLButtonUp(CPoint point)
{
    CVaroToolbarButton* button = GetButton(selectedIndex);
    stretching = FALSE;
    stretchRect = {};
    ReleaseCapture();
    if (button && point.x > button->rect.left + 4 && std::abs(point.x - button->rect.right) > stretchGrip) {
        button->OnSize(point.x - button->rect.left);
        AdjustLayout();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    RecalcSizeIfChanged(TRUE);
}

BOOL CVaroToolBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (HandlesCustomizeInput()) {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        const CVaroToolbarButton* selected = selectedToolbar == this ? GetButton(selectedIndex) : nullptr;
        if (stretching || (selected && selected->CanBeStretched() && PtInRect(&selected->rect, point) &&
                           point.x >= selected->rect.right - stretchGrip)) {
            SetCursor(SplitCursor());
            return TRUE;
        }
        const RECT gripper = impl.GetGripperRect(TRUE);
        if (PtInRect(&gripper, point) && !CVaroPopupMenu::GetActivePopup()) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

// --- Drag and drop ---------------------------------------------------------------------

DROPEFFECT CVaroToolBar::OnDragEnter(COleDataObject* data, DWORD keyState, POINT point)
{
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CVaroToolBar::OnDragOver(COleDataObject* data, DWORD keyState, POINT point)
{
    if (locked || !data)
        return DROPEFFECT_NONE;
    const std::unique_ptr<CVaroToolbarButton> probe = CVaroToolbarButton::CreateFromOleData(*data);
    if (!probe || !probe->CanBeDropped(this))
        return DROPEFFECT_NONE;
    copyDrag = (keyState & MK_CONTROL) != 0;
    if (!draggedButton && selectedIndex >= 0) {
        const int old = selectedIndex;
        selectedIndex = -1;
        InvalidateButton(old);
    }
    RECT marker;
    const int index = FindDropIndex(point, marker);
    dropIndex = index;
    if (!EqualRect(&marker, &dropMarker)) {
        InvalidateMarker(*this, dropMarker);
        dropMarker = marker;
        InvalidateMarker(*this, dropMarker);
        UpdateWindow();
    }
    if (const int hot = HitTest(point); hot != hotIndex)
        SetHotButton(hot);
    if (index < 0)
        return DROPEFFECT_NONE;
    return copyDrag ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CVaroToolBar::OnDragLeave()
{
    dropIndex = -1;
    InvalidateMarker(*this, dropMarker);
    dropMarker = {};
    UpdateWindow();
    GetToolbarDropSource().outsideToolbars = TRUE;
}

BOOL CVaroToolBar::OnDrop(COleDataObject* data, DROPEFFECT effect, POINT point)
{
    RECT marker;
    int index = FindDropIndex(point, marker);
    if (index < 0)
        return FALSE;
    CVaroToolbarButton* dragged = draggedButton;
    draggedButton = nullptr;
    OnDragLeave();
    const int draggedIndex = ButtonToIndex(dragged);
    if (dragged && draggedIndex >= 0 && HitTest(point) == draggedIndex)
        return FALSE;
    std::unique_ptr<CVaroToolbarButton> button = CreateDroppedButton(data);
    if (!button)
        return FALSE;
    if (!button->OnBeforeDrop(this))
        return TRUE;
    button->fromCommandList = FALSE;
    if (dragged && draggedIndex >= 0 && effect != DROPEFFECT_COPY) {
        if (index == draggedIndex || index == draggedIndex + 1) {
            AdjustSeparatorOnDrag(dragged, dragStartPoint, point);
            return TRUE;
        }
        RemoveButton(draggedIndex);
        if (index > draggedIndex)
            --index;
        index = std::min(index, GetCount());
    }
    if (InsertButton(button, index) < 0)
        return FALSE;
    AdjustLayout();
    selectedIndex = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

std::unique_ptr<CVaroToolbarButton> CVaroToolBar::CreateDroppedButton(COleDataObject* data)
{
    std::unique_ptr<CVaroToolbarButton> button = data ? CVaroToolbarButton::CreateFromOleData(*data) : nullptr;
    if (!button)
        return nullptr;
    button->text = WithoutShortcut(button->text);
    if (button->fromCommandList) {
        button->showImage = TRUE;
        button->showText = FALSE;
        // Neither image nor text: the user gives it one, or it is not dropped.
        if (button->GetImage() < 0 && button->text.empty() && !ShowAppearanceDialog(button.get()))
            return nullptr;
    }
    if (button->GetImage() < 0) {
        button->showImage = FALSE;
        button->showText = TRUE;
    }
    return button;
}

void CVaroToolBar::AdjustSeparatorOnDrag(CVaroToolbarButton* button, POINT start, POINT point)
{
    const int index = ButtonToIndex(button);
    if (index < 1)
        return;
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    const int distance = horizontal ? point.x - start.x : point.y - start.y;
    if (std::abs(distance) < groupDragDistance)
        return;
    CVaroToolbarButton* before = buttons[index - 1].get();
    if (distance < 0) {
        if (!before->IsSeparator() || !before->visible)
            return;
        RemoveButton(index - 1);
    } else {
        if (before->IsSeparator())
            return;
        InsertSeparator(index);
    }
    AdjustLayout();
    selectedIndex = -1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

int CVaroToolBar::FindDropIndex(POINT point, RECT& marker) const
{
    marker = {};
    RECT client;
    GetClientRect(&client);
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    const int count = GetCount();
    // Places before the chevron only.
    const int last = chevron ? count - 1 : count;
    auto place = [&](int index, int edge, const RECT& span) {
        marker = horizontal ? RECT{edge - markerWidth / 2, span.top, edge + markerWidth / 2, span.bottom}
                            : RECT{span.left, edge - markerWidth / 2, span.right, edge + markerWidth / 2};
        const int shiftStart = horizontal ? client.left - marker.left : client.top - marker.top;
        const int shiftEnd = horizontal ? client.right - marker.right : client.bottom - marker.bottom;
        const int shift = shiftStart > 0 ? shiftStart : std::min(0, shiftEnd);
        OffsetRect(&marker, horizontal ? shift : 0, horizontal ? 0 : shift);
        return std::min(index, last);
    };
    std::vector<int> shown;
    for (int i = 0; i < last; ++i)
        if (buttons[i]->visible && !buttons[i]->hidden)
            shown.push_back(i);
    if (shown.empty())
        return place(0, horizontal ? client.left : client.top, client);

    if (!horizontal) {
        for (int i : shown) {
            const RECT& rect = buttons[i]->rect;
            if (point.y < rect.top)
                return place(i, rect.top, rect);
            if (point.y < rect.bottom)
                return point.y - rect.top <= rect.bottom - point.y ? place(i, rect.top, rect)
                                                                    : place(i + 1, rect.bottom, rect);
        }
        return -1;
    }
    // The rows of buttons: a button whose top is at or below the previous one's bottom starts a row.
    std::vector<std::vector<int>> rows(1);
    for (int i : shown) {
        if (!rows.back().empty() && buttons[i]->rect.top >= buttons[rows.back().back()]->rect.bottom)
            rows.emplace_back();
        rows.back().push_back(i);
    }
    const RECT& first = buttons[rows[0][0]]->rect;
    const int rowHeight = first.bottom - first.top;
    const int pitch = rows.size() > 1 ? buttons[rows[1][0]]->rect.top - first.top : 2 * rowHeight;
    const size_t row = static_cast<size_t>(std::max<LONG>(0, point.y - first.top) / std::max(1, pitch));
    if (row >= rows.size())
        return -1;
    for (int i : rows[row]) {
        const RECT& rect = buttons[i]->rect;
        if (point.x < rect.left)
            return place(i, rect.left, rect);
        if (point.x < rect.right)
            return point.x - rect.left <= rect.right - point.x ? place(i, rect.left, rect)
                                                                : place(i + 1, rect.right, rect);
    }
    const RECT& end = buttons[rows[row].back()]->rect;
    return place(rows[row].back() + 1, end.right, end);
}

void CVaroToolBar::DrawDragMarker(HDC dc) const
{
    DrawDropMarkerBeam(dc, IsHorizontal() || !GetCurrentAlignment());
}

void CVaroToolBar::DrawDropMarkerBeam(HDC dc, BOOL horizontal) const
{
    if (IsRectEmpty(&dropMarker))
        return;
    const RECT& m = dropMarker;
    auto line = [dc](int x1, int y1, int x2, int y2) {
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
    };
    PenHandle pen(CreatePen(PS_SOLID, 1, uiGlobals.colorButtonText));
    SelectedObject selected(dc, pen.Get());
    // Two passes one pixel apart make a 2-pixel I-beam.
    for (int i = 0; i < 2; ++i) {
        if (horizontal) {
            const int x = m.left + (m.right - m.left) / 2 + i - 1;
            line(x, m.top, x, m.bottom);
            line(m.left + i, m.top + i, m.right - i, m.top + i);
            line(m.left + i, m.bottom - i - 1, m.right - i, m.bottom - i - 1);
        } else {
            const int y = m.top + (m.bottom - m.top) / 2 + i - 1;
            line(m.left, y, m.right, y);
            line(m.left + i, m.top + i, m.left + i, m.bottom - i);
            line(m.right - i - 1, m.top + i, m.right - i - 1, m.bottom - i);
        }
    }
}

void CVaroToolBar::PaintCustomizeMarks(HDC dc) const
{
    if (!HandlesCustomizeInput())
        return;
    if (const CVaroToolbarButton* selected = selectedToolbar == this ? GetButton(selectedIndex) : nullptr) {
        RECT frame = selected->rect;
        BrushHandle brush(CreateSolidBrush(uiGlobals.colorButtonText));
        for (int i = 0; i < 2; ++i) {
            FrameRect(dc, &frame, brush.Get());
            InflateRect(&frame, -1, -1);
        }
    }
    DrawDragMarker(dc);
}

BOOL CVaroToolBar::IsUserDefined() const
{
    CVaroFrameImpl* impl = VaroGetFrameImpl(GetTopLevelFrame());
    return impl && impl->IsUserDefinedToolbar(this);
}

BOOL CVaroToolBar::IsSiblingOnSameRow() const
{
    return siblingToolBar && dockBarRow && siblingToolBar->dockBarRow == dockBarRow;
}

// --- Reset to the resource -------------------------------------------------------------

void CVaroToolBar::RedrawCustomizeButton()
{
    if (chevron && GetSafeHwnd())
        InvalidateButton(ButtonToIndex(chevron));
}

UINT CVaroToolBar::ResetPromptMessage()
{
    static const UINT message = RegisterWindowMessageA("VornTOOLBAR_RESETRPROMPT");
    return message;
}

BOOL CVaroToolBar::ConfirmRestoreOriginalState()
{
    CString name;
    GetWindowText(name);
    std::string shown = static_cast<const char*>(name);
    shown.erase(0, shown.find_first_not_of(" \t"));
    shown.erase(shown.find_last_not_of(" \t") + 1);
    CVaroLocalResource scope;
    if (shown.empty()) {
        CString untitled;
        untitled.LoadString(IDS_VARO_UNTITLED);
        shown = static_cast<const char*>(untitled);
    }
    CString prompt;
    prompt.Format(IDS_VARO_RESET_TOOLBAR_PROMPT, shown.c_str());
    if (AfxMessageBox(prompt, MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return FALSE;
    return RestoreOriginalState();
}

// --- The context menu of a button ------------------------------------------------------

void CVaroToolBar::OnContextMenu(CWnd* clicked, CPoint point)
{
    if (IsCustomizeMode() && locked) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (GetDragMode())
        return;
    SetHotButton(-1);
    // Outside customisation a toolbar offers what every bar offers: its own menu or the frame's bars menu.
    if (!IsCustomizeMode()) {
        CVaroControlBar::OnContextMenu(clicked, point);
        return;
    }
    SetFocus();
    const BOOL fromKeyboard = point.x == -1 && point.y == -1;
    POINT client = point;
    if (!fromKeyboard)
        ScreenToClient(&client);
    const int index = fromKeyboard ? selectedIndex : HitTest(client);
    SelectButton(index);
    CVaroToolbarButton* button = GetButton(index);
    if (!button)
        return;
    if (!button->IsEditable()) {
        SelectButton(-1);
        return;
    }
    if (!button->CanBeStored())
        return;
    if (fromKeyboard) {
        point = {5, 5};
        ClientToScreen(&point);
    }
    CVaroLocalResource scope;
    CMenu menu;
    HMENU popup = menu.LoadMenu(IDR_VARO_CUSTOMIZE_MENU) ? GetSubMenu(menu, 0) : nullptr;
    if (!popup)
        return;
    if (button->locked)
        EnableMenuItem(popup, VARO_ID_RESET_BUTTON, MF_BYCOMMAND | MF_GRAYED);
    EnableContextMenuItems(button, popup);
    if (index > 0 && !buttons[index - 1]->visible)
        EnableMenuItem(popup, VARO_ID_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
    const HWND window = m_hWnd;
    const UINT command = static_cast<UINT>(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                                                                     TPM_NONOTIFY,
                                                          point.x, point.y, 0, m_hWnd, nullptr));
    if (command && ::IsWindow(window))
        OnCustomizeCommand(command);
}

BOOL CVaroToolBar::EnableContextMenuItems(CVaroToolbarButton* button, HMENU menu)
{
    auto gray = [menu](UINT command) { EnableMenuItem(menu, command, MF_BYCOMMAND | MF_GRAYED); };
    auto check = [menu](UINT command) { CheckMenuItem(menu, command, MF_BYCOMMAND | MF_CHECKED); };
    const BOOL horizontal = IsHorizontal() || !GetCurrentAlignment();
    if (!button->OnCustomizeMenu(menu)) {
        if (!button->showImage || button->GetImage() < 0)
            gray(VARO_ID_COPY_IMAGE);
        if (button->id == 0 || button->id == static_cast<UINT>(-1))
            gray(VARO_ID_RESET_BUTTON);
        const BOOL showsText = button->showText || (button->textBelow && horizontal);
        if (showsText && button->showImage)
            check(VARO_ID_IMAGE_AND_TEXT);
        else if (showsText)
            check(VARO_ID_TEXT_ONLY);
        else
            check(VARO_ID_IMAGE_ONLY);
        if (button->textBelow && horizontal)
            gray(VARO_ID_IMAGE_ONLY);
        if (IsTextOnlyButton(button)) {
            for (UINT command : {VARO_ID_IMAGE_ONLY, VARO_ID_TEXT_ONLY, VARO_ID_IMAGE_AND_TEXT})
                gray(command);
            button->showText = TRUE;
        }
    }
    const int index = ButtonToIndex(button);
    if (index == 0)
        gray(VARO_ID_START_GROUP);
    else if (index > 0 && buttons[index - 1]->IsSeparator())
        check(VARO_ID_START_GROUP);
    return TRUE;
}

void CVaroToolBar::OnCustomizeCommand(UINT command)
{
    CVaroToolbarButton* button = GetButton(selectedIndex);
    if (!button)
        return;
    const int index = selectedIndex;
    switch (command) {
    case VARO_ID_RESET_BUTTON: {
        if (GetUserToolsManager() && GetUserToolsManager()->IsUserToolCmd(button->id))
            break;
        const int image = LookupDefaultImage(button->id);
        button->userImage = FALSE;
        if (image >= 0)
            button->SetImage(image);
        button->showImage = image >= 0;
        button->showText = menuMode || !button->showImage;
        LoadButtonTextFromCommand(button);
        GetCommandManager()->ClearUserImage(button->id);
        AfterButtonsChanged();
        break;
    }
    case VARO_ID_COPY_IMAGE: {
        if (const CVaroUserToolsManager* tools = GetUserToolsManager()) {
            if (const CVaroUserTool* tool = tools->FindTool(button->id)) {
                tool->CopyIconToClipboard();
                break;
            }
        }
        CVaroToolBarImages* images = button->userImage ? &Images(ImagesStandard) : PaintImages(ImagesStandard);
        HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        images->CopyImageToClipboard(button->GetImage());
        SetCursor(old);
        break;
    }
    case VARO_ID_DELETE_BUTTON:
        RemoveButton(index);
        selectedIndex = -1;
        AfterButtonsChanged();
        break;
    case VARO_ID_BUTTON_APPEARANCE:
        if (button->text.empty())
            LoadButtonTextFromCommand(button);
        if (ShowAppearanceDialog(button))
            AfterButtonsChanged();
        break;
    case VARO_ID_IMAGE_ONLY:
        if (button->GetImage() < 0 && !ChooseImage(button))
            return;
        button->showImage = TRUE;
        button->showText = FALSE;
        AfterButtonsChanged();
        break;
    case VARO_ID_TEXT_ONLY:
    case VARO_ID_IMAGE_AND_TEXT:
        if (command == VARO_ID_IMAGE_AND_TEXT && button->GetImage() < 0 && !ChooseImage(button))
            return;
        if (button->text.empty())
            LoadButtonTextFromCommand(button);
        button->showText = !button->text.empty();
        button->showImage = command == VARO_ID_IMAGE_AND_TEXT || button->text.empty();
        if (button->text.empty())
            MessageBeep(static_cast<UINT>(-1));
        AfterButtonsChanged();
        break;
    case VARO_ID_START_GROUP:
        if (index > 0 && buttons[index - 1]->IsSeparator()) {
            if (buttons[index - 1]->visible) {
                RemoveButton(index - 1);
                selectedIndex = index - 1;
            }
        } else if (InsertSeparator(index) >= 0) {
            selectedIndex = index + 1;
        }
        AfterButtonsChanged();
        break;
    case VARO_ID_NEW_MENU_BUTTON: {
        auto menuButton = std::make_unique<CVaroToolbarMenuButton>();
        menuButton->showText = TRUE;
        menuButton->showImage = FALSE;
        if (!ShowAppearanceDialog(menuButton.get()))
            break;
        CVaroToolbarButton* inserted = menuButton.get();
        std::unique_ptr<CVaroToolbarButton> owned = std::move(menuButton);
        const int at = InsertButton(owned, index);
        if (at < 0)
            break;
        selectedIndex = at;
        AfterButtonsChanged();
        inserted->OnClick(this, FALSE);
        break;
    }
    default:
        break;
    }
}

BOOL CVaroToolBar::ShowAppearanceDialog(CVaroToolbarButton* button)
{
    CVaroLocalResource scope;
    CButtonAppearanceDlg dialog(button, userImages, this, 0, IsTextOnlyButton(button));
    return dialog.DoModal() == IDOK;
}

BOOL CVaroToolBar::ChooseImage(CVaroToolbarButton* button)
{
    // The dialog edits the button in place: a cancel puts the flags back.
    const BOOL showImage = button->showImage;
    const BOOL showText = button->showText;
    if (ShowAppearanceDialog(button))
        return TRUE;
    button->showImage = showImage;
    button->showText = showText;
    return FALSE;
}
