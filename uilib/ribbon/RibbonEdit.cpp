#include "ribbon/RibbonEdit.h"

#include <algorithm>
#include <vector>

#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonEditCtrl.h"
#include "ribbon/RibbonScale.h"
#include "ribbon/RibbonSpinButtonCtrl.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroRibbonEdit, CVaroRibbonButton)

CVaroRibbonEdit::CVaroRibbonEdit()
{
    editElement = TRUE;
    marginX = 1;
}

CVaroRibbonEdit::CVaroRibbonEdit(UINT command, int width, const char* label, int smallImage)
    : CVaroRibbonButton(command, label, smallImage)
{
    editElement = TRUE;
    marginX = 1;
    boxWidth = boxWidthInToolbar = width;
}

CVaroRibbonEdit::~CVaroRibbonEdit()
{
    DestroyControls();
}

void CVaroRibbonEdit::DestroyControls()
{
    if (spinControl && spinControl->GetSafeHwnd())
        spinControl->DestroyWindow();
    if (edit && edit->GetSafeHwnd())
        edit->DestroyWindow();
    spinControl.reset();
    edit.reset();
    placedRect = {};
}

void CVaroRibbonEdit::SetSpinRange(int minimum, int maximum)
{
    spin = minimum < maximum;
    spinMinimum = minimum;
    spinMaximum = maximum;
}

UINT CVaroRibbonEdit::AlignmentFlag() const
{
    return alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
}

SIZE CVaroRibbonEdit::GetRegularSize(HDC dc)
{
    return MeasureBox(dc, TRUE);
}

SIZE CVaroRibbonEdit::GetCompactSize(HDC dc)
{
    return MeasureBox(dc, FALSE);
}

SIZE CVaroRibbonEdit::MeasureBox(HDC dc, BOOL withLabel) const
{
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const int m = marginX, v = marginY;
    const BOOL toolbarLook = quickAccess || toolbarMode;
    SIZE size = {toolbarLook ? boxWidthInToolbar : boxWidth, metrics.tmHeight + 3 * v + 1};
    if (toolbarLook)
        return size;
    const SIZE image = GetImageSize(1);
    if (image.cx > 0) {
        size.cx += image.cx + 2 * m;
        size.cy = std::max<int>(size.cy, image.cy);
    }
    if (withLabel && textSize.cx > 0) {
        size.cx += textSize.cx + m + (image.cx > 0 ? 0 : m);
        size.cy = std::max<int>(size.cy, textSize.cy);
    }
    return size;
}

void CVaroRibbonEdit::OnAfterLayout(HDC dc)
{
    CVaroRibbonButton::OnAfterLayout(dc);
    const int width = quickAccess || toolbarMode ? boxWidthInToolbar : boxWidth;
    editRect = IsRectEmpty(&rect) ? RECT{} : RECT{rect.right - width, rect.top, rect.right, rect.bottom};
    PlaceEditWindow();
}

void CVaroRibbonEdit::OnLayoutDirectionChanged(BOOL)
{
    PlaceEditWindow();
}

void CVaroRibbonEdit::OnDraw(HDC dc)
{
    if (IsRectEmpty(&rect))
        return;
    CVaroVisualManager* look = GetVisualManager();
    const int m = marginX, v = marginY;
    const int width = quickAccess || toolbarMode ? boxWidthInToolbar : boxWidth;
    if (!quickAccess && !toolbarMode) {
        int x = rect.left + m;
        const SIZE image = GetImageSize(1);
        if (image.cx > 0) {
            const int top = (rect.top + rect.bottom - image.cy) / 2;
            DrawImage(dc, 1, {x, top, x + image.cx, top + image.cy});
            x += image.cx + m;
        }
        if (ShowsLabel()) {
            const int oldMode = SetBkMode(dc, TRANSPARENT);
            DrawElementText(dc, name, {x, rect.top, rect.right - width, rect.bottom},
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignmentFlag(),
                            disabled ? look->GetToolbarDisabledTextColor() : (COLORREF)-1);
            SetBkMode(dc, oldMode);
        }
    }
    // The box: the look sees the element narrowed to it, as a single box.
    const RECT savedRect = rect, savedCommand = commandRect;
    const BOOL savedHighlighted = highlighted;
    highlighted = (highlighted || hasFocus) && !disabled;
    groupPosition = GroupSingle;
    rect = commandRect = editRect = {savedRect.right - width, savedRect.top, savedRect.right, savedRect.bottom};
    look->OnFillRibbonButton(dc, this);
    if (!edit || !edit->GetSafeHwnd()) {
        RECT text = rect;
        InflateRect(&text, -m, -v);
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        DrawElementText(dc, editText, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignmentFlag());
        SetBkMode(dc, oldMode);
    }
    look->OnDrawRibbonButtonBorder(dc, this);
    rect = savedRect;
    commandRect = savedCommand;
    highlighted = savedHighlighted;
}

void CVaroRibbonEdit::DrawInList(HDC dc, const std::string& text, int textOffset, RECT where, BOOL, BOOL)
{
    const SIZE image = GetImageSize(1);
    if (image.cx > 0) {
        const int top = (where.top + where.bottom - image.cy) / 2;
        DrawImage(dc, 1, {where.left + 1, top, where.left + 1 + image.cx, top + image.cy});
    }
    const int side = 2 * (where.bottom - where.top);
    RECT box = {where.right - side, where.top, where.right, where.bottom};
    InflateRect(&box, -1, -1);
    RECT label = {where.left + textOffset, where.top, box.left, where.bottom};
    InflateRect(&label, -marginX, 0);
    DrawTextA(dc, text.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    const RECT savedRect = rect, savedCommand = commandRect;
    const BOOL savedDisabled = disabled;
    disabled = FALSE;
    rect = editRect = box;
    commandRect = {box.left, box.top, box.right - 15, box.bottom};
    CVaroVisualManager* look = GetVisualManager();
    look->OnFillRibbonButton(dc, this);
    look->OnDrawRibbonButtonBorder(dc, this);
    // A text cursor in the box's last 15 pixels.
    RECT part = {box.right - 15, box.top, box.right, box.bottom};
    InflateRect(&part, -3, -3);
    part.bottom -= 1;
    const int middle = (part.left + part.right) / 2;
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, middle - 3, part.top, nullptr);
    LineTo(dc, middle + 4, part.top);
    MoveToEx(dc, middle, part.top, nullptr);
    LineTo(dc, middle, part.bottom);
    MoveToEx(dc, middle - 3, part.bottom, nullptr);
    LineTo(dc, middle + 4, part.bottom);
    SelectObject(dc, oldPen);
    rect = savedRect;
    commandRect = savedCommand;
    disabled = savedDisabled;
}

// --- The controls ------------------------------------------------------------------------

CVaroRibbonEditCtrl* CVaroRibbonEdit::CreateEditWindow(CWnd* parent, DWORD style)
{
    auto control = std::make_unique<CVaroRibbonEditCtrl>(*this);
    if (!control->Create(style, RECT{}, parent, id))
        return nullptr;
    if (spin) {
        auto buttons = std::make_unique<CVaroRibbonSpinButtonCtrl>();
        buttons->ribbonBar = FindOwningRibbonBar();
        if (!buttons->Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, RECT{}, parent,
                             id)) {
            control->DestroyWindow();
            return nullptr;
        }
        buttons->SetBuddy(control.get());
        buttons->SendMessage(UDM_SETRANGE32, spinMinimum, spinMaximum);
        spinControl = std::move(buttons);
    }
    edit = std::move(control);
    return edit.get();
}

void CVaroRibbonEdit::PlaceEditWindow()
{
    if (IsRectEmpty(&rect)) {
        OnShow(FALSE);
        return;
    }
    commandRect = rect;
    CWnd* host = GetParentWnd();
    if (!host || !host->GetSafeHwnd())
        return;
    const BOOL rightToLeft = (host->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!edit) {
        const DWORD align = alignment == 1 ? ES_CENTER : alignment == 2 ? ES_RIGHT : ES_LEFT;
        if (!CreateEditWindow(host, align | WS_CHILD | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL))
            return;
        edit->SetTextMode(TM_PLAINTEXT);
        edit->SetEventMask(edit->GetEventMask() | ENM_CHANGE);
        CVaroRibbonBar* bar = FindOwningRibbonBar();
        HFONT font = bar && bar->GetSafeHwnd() ? reinterpret_cast<HFONT>(bar->SendMessage(WM_GETFONT)) : nullptr;
        edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : uiGlobals.fontRegular));
        edit->SetWindowText(editText.c_str());
        if (rightToLeft)
            edit->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    }
    if (EqualRect(&placedRect, &commandRect) && edit->IsWindowVisible())
        return;
    placedRect = commandRect;
    const int m = marginX, v = marginY;
    const int width = quickAccess || toolbarMode ? boxWidthInToolbar : boxWidth;
    RECT box = {commandRect.right - width, commandRect.top, commandRect.right, commandRect.bottom};
    if (spin)
        box = {commandRect.right + m - width, commandRect.top + v, commandRect.right - 2, commandRect.bottom - v};
    else
        InflateRect(&box, -m, -v);
    edit->SetWindowPos(nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    edit->ShowWindow(SW_SHOWNOACTIVATE);
    if (spinControl) {
        spinControl->quickAccess = quickAccess;
        spinControl->SetBuddy(edit.get());
        spinControl->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CVaroRibbonEdit::OnShow(BOOL show)
{
    for (CWnd* control : {static_cast<CWnd*>(edit.get()), static_cast<CWnd*>(spinControl.get())})
        if (control && control->GetSafeHwnd())
            control->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVaroRibbonEdit::Redraw()
{
    CVaroRibbonButton::Redraw();
    for (CWnd* control : {static_cast<CWnd*>(edit.get()), static_cast<CWnd*>(spinControl.get())})
        if (control && control->GetSafeHwnd() && control->IsWindowVisible())
            control->RedrawWindow();
}

void CVaroRibbonEdit::OnEnable(BOOL enable)
{
    for (CWnd* control : {static_cast<CWnd*>(edit.get()), static_cast<CWnd*>(spinControl.get())})
        if (control && control->GetSafeHwnd())
            control->EnableWindow(enable);
}

// --- Text --------------------------------------------------------------------------------

void CVaroRibbonEdit::SetBoxText(const std::string& text)
{
    if (text != editText) {
        editText = text;
        if (edit && edit->GetSafeHwnd())
            edit->SetWindowText(text.c_str());
        Redraw();
    }
    if (updateGuard)
        return;
    CVaroRibbonBar* bar = FindOwningRibbonBar();
    if (!bar)
        return;
    std::vector<CVaroBaseRibbonElement*> twins;
    bar->CollectByID(id, twins);
    for (CVaroBaseRibbonElement* element : twins) {
        auto* twin = dynamic_cast<CVaroRibbonEdit*>(element);
        if (!twin || twin == this)
            continue;
        twin->updateGuard = TRUE;
        twin->SetBoxText(text);
        twin->updateGuard = FALSE;
    }
}

BOOL CVaroRibbonEdit::OnKey(BOOL menuKey)
{
    if (disabled)
        return FALSE;
    if (!IsOnScreen())
        return CVaroRibbonButton::OnKey(menuKey);
    if (CVaroRibbonBar* bar = FindOwningRibbonBar())
        bar->HideKeyTips();
    if (!menuKey && edit && edit->GetSafeHwnd()) {
        edit->SetFocus();
    } else {
        OpenDropDown();
    }
    return TRUE;
}

void CVaroRibbonEdit::CopyFrom(const CVaroBaseRibbonElement& from)
{
    CVaroRibbonButton::CopyFrom(from);
    const auto* other = dynamic_cast<const CVaroRibbonEdit*>(&from);
    if (!other)
        return;
    editText = other->editText;
    boxWidth = other->boxWidth;
    boxWidthInToolbar = other->boxWidthInToolbar;
    dropDownBox = other->dropDownBox;
    spin = other->spin;
    spinMinimum = other->spinMinimum;
    spinMaximum = other->spinMaximum;
    alignment = other->alignment;
    DestroyControls();
}
