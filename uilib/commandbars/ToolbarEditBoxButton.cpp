#include "commandbars/ToolbarEditBoxButton.h"

#include <algorithm>

#include "commandbars/ToolBar.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolbarEditBoxButton, CVaroToolbarHostedButton)

namespace {

constexpr DWORD editWindowStyle = WS_CHILD | WS_VISIBLE;

int ToolbarTextHeight()
{
    TEXTMETRICA metrics = {};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, uiGlobals.fontRegular.Get());
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight + 4;
}

} // namespace

// --- The edit window ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVaroToolbarEditCtrl, CVaroHostedEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CVaroToolbarEditCtrl::CVaroToolbarEditCtrl(CVaroToolbarEditBoxButton& button)
    : CVaroHostedEdit(button), owner(button)
{
}

BOOL CVaroToolbarEditCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return CVaroHostedEdit::PreTranslateMessage(msg);
    if (MoveFocusOut(msg->wParam))
        return TRUE;
    if (::GetFocus() == m_hWnd && GetKeyState(VK_CONTROL) < 0) {
        static const std::pair<WPARAM, UINT> editKeys[] = {
            {VK_DELETE, WM_CLEAR}, {'C', WM_COPY}, {'V', WM_PASTE}, {'X', WM_CUT}, {'Z', EM_UNDO}};
        for (const auto& [key, message] : editKeys) {
            if (msg->wParam == key) {
                SendMessage(message);
                return TRUE;
            }
        }
    }
    return CVaroHostedEdit::PreTranslateMessage(msg);
}

void CVaroToolbarEditCtrl::OnSetFocus(CWnd*)
{
    Default();
    owner.SetHighlighted(TRUE);
}

void CVaroToolbarEditCtrl::OnKillFocus(CWnd*)
{
    Default();
    owner.SetHighlighted(FALSE);
}

// --- The button ---------------------------------------------------------------------------

CVaroToolbarEditBoxButton::CVaroToolbarEditBoxButton(UINT command, int imageIndex, DWORD style, int buttonWidth)
    : CVaroToolbarHostedButton(command, imageIndex, buttonWidth), editStyle(style | editWindowStyle)
{
}

CVaroToolbarEditBoxButton::~CVaroToolbarEditBoxButton()
{
    if (edit && edit->GetSafeHwnd())
        edit->DestroyWindow();
}

void CVaroToolbarEditBoxButton::WriteToWindow(const std::string& text)
{
    if (!GetHwnd())
        return;
    settingContents = TRUE;
    edit->SetWindowText(text.c_str());
    settingContents = FALSE;
}

void CVaroToolbarEditBoxButton::SetContents(const std::string& text)
{
    if (text == contents)
        return;
    contents = text;
    WriteToWindow(text);
}

std::unique_ptr<CVaroToolbarEditCtrl> CVaroToolbarEditBoxButton::CreateEdit(CWnd* parent, const RECT& area)
{
    auto made = std::make_unique<CVaroToolbarEditCtrl>(*this);
    if (!made->Create(editStyle, area, parent, id))
        return nullptr;
    if (calculator)
        made->EnableCalculatorButton();
    return made;
}

void CVaroToolbarEditBoxButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarButton::OnParentChanged(parent);
    if (edit) {
        if (parent && ::GetParent(edit->m_hWnd) == parent->GetSafeHwnd())
            return;
        contents = WindowText();
        edit->DestroyWindow();
        edit.reset();
    }
    if (!parent || !parent->GetSafeHwnd())
        return;
    RECT area = rect;
    InflateRect(&area, -3, -1);
    area.bottom = area.top + ToolbarTextHeight();
    edit = CreateEdit(parent, area);
    if (!edit)
        return;
    PlaceWindows();
    edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(uiGlobals.fontRegular.Get()), FALSE);
    if (const std::string shown = WindowText(); !shown.empty())
        contents = shown;
    else
        WriteToWindow(contents);
}

void CVaroToolbarEditBoxButton::PlaceWindows()
{
    // Its own style, not its visibility on screen: a bar laid out before its
    // frame is shown must place the edit window too.
    if (!edit || !(edit->GetStyle() & WS_VISIBLE))
        return;
    const int textHeight = ToolbarTextHeight();
    const int offset = std::max<int>(0, (rect.bottom - rect.top - textBoxSize.cy - textHeight) / 2);
    edit->SetWindowPos(nullptr, rect.left + 3, rect.top + offset, rect.right - rect.left - 6, textHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    edit->SendMessage(EM_SCROLLCARET);
}

SIZE CVaroToolbarEditBoxButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontalBar)
{
    auto hide = [this] {
        if (edit)
            edit->ShowWindow(SW_HIDE);
        OnShowEdit(FALSE);
    };
    if (!visible) {
        hide();
        return {0, 0};
    }
    onHorizontalBar = horizontalBar;
    if (!horizontalBar) {
        hide();
        textBoxSize = {};
        return CVaroToolbarButton::CalculateSize(dc, defaultSize, horizontalBar);
    }
    if (edit && !hidden) {
        edit->ShowWindow(SW_SHOWNOACTIVATE);
        OnShowEdit(TRUE);
    }
    MeasureTextBelow(dc, defaultSize);
    return {width, defaultSize.cy + textBoxSize.cy};
}

void CVaroToolbarEditBoxButton::OnShow(BOOL shown)
{
    if (edit) {
        edit->ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (shown)
            PlaceWindows();
    }
    OnShowEdit(shown);
}

RECT CVaroToolbarEditBoxButton::GetEditBorderRect() const
{
    RECT border = {};
    if (!GetHwnd())
        return border;
    GetWindowRect(GetHwnd(), &border);
    MapWindowPoints(nullptr, ::GetParent(GetHwnd()), reinterpret_cast<POINT*>(&border), 2);
    InflateRect(&border, 1, 1);
    return border;
}

void CVaroToolbarEditBoxButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL horizontalBar,
                                       BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    if (!IsWindowVisible()) {
        CVaroToolbarButton::OnDraw(dc, area, images, horizontalBar, customizeMode, highlighted, drawBorder,
                                   grayDisabled);
        return;
    }
    horizontal = horizontalBar;
    const RECT border = GetEditBorderRect();
    GetVisualManager()->OnDrawEditBorder(dc, border, IsDisabledNow(), flatBorder ? highlightedEdit : TRUE, this);
    DrawTextBelow(dc, area, border.bottom, highlighted, uiGlobals.colorButtonText);
}

RECT CVaroToolbarEditBoxButton::GetInvalidateRect() const
{
    if (!ShowsTextBelow())
        return rect;
    // The edit window paints itself: only the text below it is the button's.
    const int middle = rect.left + rect.right;
    return {(middle - textBoxSize.cx) / 2, rect.top, (middle + textBoxSize.cx) / 2, rect.bottom + textBoxSize.cy};
}

void CVaroToolbarEditBoxButton::SetHighlighted(BOOL on)
{
    if (highlightedEdit == on)
        return;
    highlightedEdit = on;
    if (HWND parent = GetHwnd() ? ::GetParent(GetHwnd()) : nullptr) {
        ::InvalidateRect(parent, &rect, FALSE);
        ::UpdateWindow(parent);
    }
}

BOOL CVaroToolbarEditBoxButton::NotifyCommand(int code)
{
    if (!GetHwnd() || code != EN_UPDATE)
        return FALSE;
    contents = WindowText();
    for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(id))
        if (auto* copy = dynamic_cast<CVaroToolbarEditBoxButton*>(button); copy && copy != this)
            copy->SetContents(contents);
    return !settingContents;
}

void CVaroToolbarEditBoxButton::SyncWithOtherInstances()
{
    for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(id)) {
        if (auto* copy = dynamic_cast<CVaroToolbarEditBoxButton*>(button); copy && copy != this) {
            CopyFrom(*copy);
            return;
        }
    }
}

HBRUSH CVaroToolbarEditBoxButton::OnCtlColor(HDC dc, UINT)
{
    SetTextColor(dc, uiGlobals.colorWindowText);
    SetBkColor(dc, uiGlobals.colorWindow);
    return uiGlobals.brushWindow.Get();
}

void CVaroToolbarEditBoxButton::OnGlobalFontsChanged()
{
    if (GetHwnd())
        edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(uiGlobals.fontRegular.Get()), TRUE);
}

void CVaroToolbarEditBoxButton::SetStyle(UINT newStyle)
{
    CVaroToolbarButton::SetStyle(newStyle);
    if (GetHwnd())
        edit->EnableWindow(!IsDisabledNow());
}

void CVaroToolbarEditBoxButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarHostedButton::CopyFrom(other);
    const auto* source = dynamic_cast<const CVaroToolbarEditBoxButton*>(&other);
    if (!source)
        return;
    editStyle = source->editStyle;
    contents = source->contents;
    calculator = source->calculator;
}

ArchiveButton CVaroToolbarEditBoxButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarHostedButton::ToArchive();
    archived.kind = ArchiveButtonKind::EditBox;
    archived.controlStyle = editStyle;
    archived.controlText = GetHwnd() ? WindowText() : std::string();
    archived.calculator = calculator;
    return archived;
}

void CVaroToolbarEditBoxButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarHostedButton::FromArchive(archived);
    editStyle = archived.controlStyle;
    contents = archived.controlText;
    calculator = archived.calculator != 0;
}

int CVaroToolbarEditBoxButton::DrawInCustomizeList(HDC dc, RECT row, BOOL selected)
{
    DrawFaceInCustomizeList(dc, row, selected, 8, 2);
    return row.right - row.left;
}

BOOL CVaroToolbarEditBoxButton::OnUpdateToolTip(CWnd*, int, CToolTipCtrl& tooltip, const std::string& given)
{
    if (!edit || !edit->GetSafeHwnd())
        return FALSE;
    AddWindowTool(tooltip, edit.get(), ToolTipText(given));
    return TRUE;
}
