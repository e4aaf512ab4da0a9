#include "commandbars/ToolbarComboBoxButton.h"

#include <algorithm>
#include <cstring>

#include "classlib/controls/ToolTipCtrl.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/ToolBar.h"
#include "commandbars/ToolbarMenuButton.h"
#include "theme/GlobalData.h"
#include "theme/MenuImages.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroToolbarComboBoxButton, CVaroToolbarHostedButton)

namespace {

constexpr DWORD comboWindowStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL;
constexpr DWORD flatEditStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL;

void SetFont(CWnd* window)
{
    if (window && window->GetSafeHwnd())
        window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(uiGlobals.fontRegular.Get()), TRUE);
}

} // namespace

// --- The edit window of a flat combo ---------------------------------------------------

BEGIN_MESSAGE_MAP(CVaroComboEdit, CVaroHostedEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CVaroComboEdit::CVaroComboEdit(CVaroToolbarComboBoxButton& button) : CVaroHostedEdit(button), owner(button)
{
}

void CVaroComboEdit::OnChange()
{
    owner.NotifyCommand(CBN_EDITCHANGE);
}

BOOL CVaroComboEdit::ShowsPrompt() const
{
    return ::GetWindowTextLengthA(m_hWnd) == 0 && ::GetFocus() != m_hWnd && !owner.GetPrompt().empty();
}

void CVaroComboEdit::OnPaint()
{
    if (!ShowsPrompt()) {
        Default();
        return;
    }
    CPaintDC paint(this);
    const HDC dc = paint.GetSafeHdc();
    RECT client;
    GetClientRect(&client);
    FillRect(dc, &client, uiGlobals.brushWindow.Get());
    SelectedObject font(dc, uiGlobals.fontRegular.Get());
    SetTextColor(dc, uiGlobals.colorGrayText);
    SetBkMode(dc, TRANSPARENT);
    InflateRect(&client, -1, -1);
    const std::string prompt = owner.GetPrompt();
    DrawTextA(dc, prompt.c_str(), -1, &client, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CVaroComboEdit::OnSetFocus(CWnd*)
{
    Default();
    // The prompt gives way to the caret, and comes back when the focus goes.
    if (!owner.GetPrompt().empty())
        Invalidate();
    owner.SetHighlighted(TRUE);
    owner.NotifyCommand(CBN_SETFOCUS);
}

void CVaroComboEdit::OnKillFocus(CWnd*)
{
    Default();
    if (!owner.GetPrompt().empty())
        Invalidate();
    if (owner.GetComboBox() && owner.GetComboBox()->GetSafeHwnd()) {
        owner.SetHighlighted(FALSE);
        owner.NotifyCommand(CBN_KILLFOCUS);
    }
}

BOOL CVaroComboEdit::PreTranslateMessage(MSG* msg)
{
    CComboBox* combo = owner.GetComboBox();
    const BOOL dropped = combo && combo->GetDroppedState();
    if (msg->message == WM_MOUSEWHEEL && dropped) {
        combo->SendMessage(msg->message, msg->wParam, msg->lParam);
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN || !combo)
        return CVaroHostedEdit::PreTranslateMessage(msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    const BOOL modifiers = GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0;
    const BOOL listKey = key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP ||
                         key == VK_DOWN;
    if (!modifiers && (key == VK_RETURN || (listKey && dropped))) {
        SetFocus();
        if (dropped) {
            combo->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        } else if (CWnd* target = combo->GetOwner()) {
            owner.SetText(WindowText());
            target->PostMessage(WM_COMMAND, MAKEWPARAM(owner.id, 0), reinterpret_cast<LPARAM>(combo->m_hWnd));
        }
        return TRUE;
    }
    if (key == VK_ESCAPE)
        combo->ShowDropDown(FALSE);
    if (MoveFocusOut(key) || key == VK_ESCAPE)
        return TRUE;
    if ((key == VK_UP || key == VK_DOWN) && !modifiers && !dropped) {
        combo->ShowDropDown(TRUE);
        owner.SetHighlighted(TRUE);
        return TRUE;
    }
    return CVaroHostedEdit::PreTranslateMessage(msg);
}

// --- The button ---------------------------------------------------------------------------

CVaroToolbarComboBoxButton::CVaroToolbarComboBoxButton(UINT command, int imageIndex, DWORD style, int buttonWidth)
    : CVaroToolbarHostedButton(command, imageIndex, buttonWidth), comboStyle(style | comboWindowStyle)
{
}

CVaroToolbarComboBoxButton::~CVaroToolbarComboBoxButton()
{
    DestroyWindows();
}

void CVaroToolbarComboBoxButton::DestroyWindows()
{
    if (edit && edit->GetSafeHwnd())
        edit->DestroyWindow();
    edit.reset();
    if (combo && combo->GetSafeHwnd())
        combo->DestroyWindow();
    combo.reset();
}

void CVaroToolbarComboBoxButton::SetEditText(const std::string& text)
{
    if (edit && edit->GetSafeHwnd() && edit->WindowText() != text)
        edit->SetWindowText(text.c_str());
}

void CVaroToolbarComboBoxButton::SetText(const std::string& text)
{
    currentText = text;
}

int CVaroToolbarComboBoxButton::FindItem(const std::string& text) const
{
    for (size_t i = 0; i < itemTexts.size(); ++i)
        if (lstrcmpiA(itemTexts[i].c_str(), text.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

int CVaroToolbarComboBoxButton::CompareItems(const std::string& first, const std::string& second) const
{
    return std::strcoll(first.c_str(), second.c_str());
}

int CVaroToolbarComboBoxButton::AddItem(const std::string& text, DWORD_PTR data)
{
    if (currentText.empty()) {
        currentText = text;
        SetEditText(text);
    }
    if (FindItem(text) < 0) {
        itemTexts.push_back(text);
        itemData.push_back(data);
    }
    if (combo) {
        int index = combo->FindStringExact(-1, text.c_str());
        if (index == CB_ERR)
            index = combo->AddString(text.c_str());
        combo->SetCurSel(index);
        combo->SetItemData(index, data);
        combo->SetEditSel(0, -1);
    }
    return GetCount() - 1;
}

int CVaroToolbarComboBoxButton::AddSortedItem(const std::string& text, DWORD_PTR data)
{
    if (FindItem(text) >= 0)
        return AddItem(text, data);
    if (currentText.empty()) {
        currentText = text;
        SetEditText(text);
    }
    size_t at = 0;
    while (at < itemTexts.size() && CompareItems(text, itemTexts[at]) >= 0)
        ++at;
    itemTexts.insert(itemTexts.begin() + static_cast<std::ptrdiff_t>(at), text);
    itemData.insert(itemData.begin() + static_cast<std::ptrdiff_t>(at), data);
    if (combo) {
        const int index = combo->InsertString(at == itemTexts.size() - 1 ? -1 : static_cast<int>(at), text.c_str());
        combo->SetCurSel(index);
        combo->SetItemData(index, data);
        combo->SetEditSel(0, -1);
    }
    return at == itemTexts.size() - 1 ? GetCount() - 1 : static_cast<int>(at);
}

BOOL CVaroToolbarComboBoxButton::SelectItem(int index, BOOL notify)
{
    if (index >= GetCount())
        return FALSE;
    selection = std::max(index, -1);
    // The button keeps the text also while it has no window.
    currentText = selection >= 0 ? itemTexts[static_cast<size_t>(selection)] : std::string();
    if (!combo)
        return TRUE;
    SetEditText(currentText);
    if (combo->GetCurSel() == selection)
        return TRUE;
    if (combo->SetCurSel(selection) == CB_ERR && selection >= 0)
        return FALSE;
    if (notify)
        NotifyCommand(CBN_SELENDOK);
    return TRUE;
}

std::unique_ptr<CComboBox> CVaroToolbarComboBoxButton::CreateCombo(CWnd* parent, const RECT& area)
{
    auto made = std::make_unique<CComboBox>();
    if (!made->Create(comboStyle, area, parent, id))
        return nullptr;
    return made;
}

std::unique_ptr<CVaroComboEdit> CVaroToolbarComboBoxButton::CreateEdit(CWnd* parent, const RECT& area,
                                                                       DWORD editStyle)
{
    auto made = std::make_unique<CVaroComboEdit>(*this);
    if (!made->Create(editStyle, area, parent, id))
        return nullptr;
    return made;
}

void CVaroToolbarComboBoxButton::OnParentChanged(CWnd* parent)
{
    CVaroToolbarButton::OnParentChanged(parent);
    if (combo) {
        if (parent && ::GetParent(combo->m_hWnd) == parent->GetSafeHwnd())
            return;
        DestroyWindows();
    }
    if (!parent || !parent->GetSafeHwnd())
        return;
    RECT area = rect;
    area.left += 2;
    area.right -= 2;
    area.bottom = area.top + dropHeight;
    combo = CreateCombo(parent, area);
    if (!combo)
        return;
    combo->EnableWindow(!IsDisabledNow());
    if (IsFlatEditable()) {
        edit = CreateEdit(parent, area, flatEditStyle | (comboStyle & WS_TABSTOP));
        if (!edit)
            return;
        SetFont(edit.get());
        edit->SetOwner(parent->GetOwner());
        edit->EnableWindow(!IsDisabledNow());
    }
    PlaceWindows();
    SetFont(combo.get());
    if (combo->GetCount() <= 0) {
        combo->ResetContent();
        for (size_t i = 0; i < itemTexts.size(); ++i)
            combo->SetItemData(combo->AddString(itemTexts[i].c_str()), itemData[i]);
        if (selection != -1)
            combo->SetCurSel(selection);
    } else {
        ReadItemsFromWindow();
    }
    if (selection >= 0 && selection < combo->GetCount()) {
        currentText = itemTexts[static_cast<size_t>(selection)];
        combo->SetWindowText(currentText.c_str());
        SetEditText(currentText);
    } else if (!currentText.empty()) {
        SetEditText(currentText);
    }
}

void CVaroToolbarComboBoxButton::ReadItemsFromWindow()
{
    ReleaseItemData();
    itemTexts.clear();
    itemData.clear();
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        itemTexts.emplace_back(static_cast<const char*>(text));
        itemData.push_back(combo->GetItemData(i));
    }
    selection = combo->GetCurSel();
}

void CVaroToolbarComboBoxButton::PlaceWindows()
{
    if (!combo || IsRectEmpty(&rect) || !onHorizontalBar) {
        comboRect = dropButtonRect = {};
        return;
    }
    if (centerVertically && !ShowsTextBelow())
        CenterInRow();
    combo->SetWindowPos(nullptr, rect.left + 1, rect.top, rect.right - rect.left - 2, dropHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE);
    combo->SetEditSel(0, 0xFFFF);
    combo->GetWindowRect(&comboRect);
    MapWindowPoints(nullptr, ::GetParent(combo->m_hWnd), reinterpret_cast<POINT*>(&comboRect), 2);
    if (!flatLook)
        return;
    dropButtonRect = comboRect;
    dropButtonRect.left = dropButtonRect.right - 2 * CVaroMenuImages::Size().cx;
    InflateRect(&dropButtonRect, -2, -2);
    rect.left = comboRect.left - 1;
    rect.right = comboRect.right + 1;
    if (!textBelow) {
        rect.top = comboRect.top;
        rect.bottom = comboRect.bottom;
    }
    if (edit)
        edit->SetWindowPos(nullptr, comboRect.left + 3, rect.top + 3,
                           (rect.right - comboRect.left) - (dropButtonRect.right - dropButtonRect.left) - 7,
                           comboRect.bottom - comboRect.top - 6, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE CVaroToolbarComboBoxButton::CalculateSize(HDC dc, SIZE defaultSize, BOOL horizontalBar)
{
    onHorizontalBar = horizontalBar;
    textBoxSize = {};
    auto hide = [](CWnd* window) {
        if (window && window->GetSafeHwnd())
            window->ShowWindow(SW_HIDE);
    };
    if (!visible) {
        hide(edit.get());
        hide(combo.get());
        return {0, 0};
    }
    if (flatLook)
        hide(combo.get());
    if (!horizontalBar) {
        hide(edit.get());
        hide(combo.get());
        return CVaroToolbarButton::CalculateSize(dc, defaultSize, horizontalBar);
    }
    if (!flatLook && combo && !hidden)
        combo->ShowWindow(SW_SHOWNOACTIVATE);
    MeasureTextBelow(dc, defaultSize);
    int height = defaultSize.cy;
    if (combo) {
        RECT window;
        combo->GetWindowRect(&window);
        height = window.bottom - window.top;
    }
    if (!hidden && edit && combo && !combo->IsWindowVisible())
        edit->ShowWindow(SW_SHOWNOACTIVATE);
    return {width, height + textBoxSize.cy};
}

void CVaroToolbarComboBoxButton::OnShow(BOOL shown)
{
    const BOOL show = onHorizontalBar && shown;
    if (show)
        PlaceWindows();
    if (combo)
        combo->ShowWindow(show && !flatLook ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (edit)
        edit->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVaroToolbarComboBoxButton::OnDraw(HDC dc, RECT area, CVaroToolBarImages* images, BOOL horizontalBar,
                                        BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    if (!combo || !horizontalBar) {
        CVaroToolbarButton::OnDraw(dc, area, images, horizontalBar, customizeMode, highlighted, drawBorder,
                                   grayDisabled);
        return;
    }
    horizontal = horizontalBar;
    DrawTextBelow(dc, area, comboRect.bottom, highlighted, uiGlobals.colorBarText);
    if (!flatLook)
        return;
    const BOOL disabled = IsDisabledNow();
    const BOOL dropped = combo->GetDroppedState();
    const BOOL hot = highlightedEdit || highlighted;
    CVaroVisualManager* look = GetVisualManager();
    look->OnDrawComboBorder(dc, comboRect, disabled, dropped, hot, this);
    RECT inner = comboRect;
    InflateRect(&inner, -2, -2);
    FillRect(dc, &inner, disabled ? uiGlobals.brushButtonFace.Get() : uiGlobals.brushWindow.Get());
    if (inner.left + 1 < dropButtonRect.left)
        look->OnDrawComboDropButton(dc, dropButtonRect, disabled, dropped, hot, this);
    if (!currentText.empty() && !edit) {
        RECT textArea = {inner.left, inner.top, dropButtonRect.left, inner.bottom};
        InflateRect(&textArea, -2, -2);
        if (comboStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            DrawOwnerDrawnSelection(dc, textArea, disabled);
        } else {
            SetTextColor(dc, disabled ? uiGlobals.colorGrayText : uiGlobals.colorWindowText);
            SetBkMode(dc, TRANSPARENT);
            DrawTextA(dc, currentText.c_str(), -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
}

void CVaroToolbarComboBoxButton::DrawOwnerDrawnSelection(HDC dc, const RECT& area, BOOL disabled)
{
    // The combo draws its own items: it draws the chosen one on the face as in its edit field.
    const int current = combo->GetCurSel();
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = id;
    item.itemID = static_cast<UINT>(current);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_COMBOBOXEDIT | (disabled ? ODS_DISABLED : 0);
    item.hwndItem = combo->m_hWnd;
    item.hDC = dc;
    item.rcItem = area;
    item.itemData = current >= 0 ? combo->GetItemData(current) : 0;
    combo->DrawItem(&item);
}

BOOL CVaroToolbarComboBoxButton::OnClick(CWnd* parent, BOOL)
{
    if (!combo || !onHorizontalBar)
        return FALSE;
    if (!flatLook)
        return TRUE;
    if (edit)
        edit->SetFocus();
    else
        combo->SetFocus();
    combo->ShowDropDown(TRUE);
    if (parent && parent->GetSafeHwnd())
        parent->InvalidateRect(&comboRect);
    return TRUE;
}

void CVaroToolbarComboBoxButton::InvalidateCombo() const
{
    HWND parent = combo ? ::GetParent(combo->m_hWnd) : nullptr;
    if (!parent)
        return;
    ::InvalidateRect(parent, &comboRect, FALSE);
    ::UpdateWindow(parent);
}

void CVaroToolbarComboBoxButton::SetHighlighted(BOOL on)
{
    if (highlightedEdit == on)
        return;
    highlightedEdit = on;
    InvalidateCombo();
}

std::vector<CVaroToolbarComboBoxButton*> CVaroToolbarComboBoxButton::OtherCopies() const
{
    std::vector<CVaroToolbarComboBoxButton*> copies;
    for (CVaroToolbarButton* button : CVaroToolBar::GetCommandButtons(id))
        if (auto* copy = dynamic_cast<CVaroToolbarComboBoxButton*>(button); copy && copy != this)
            copies.push_back(copy);
    return copies;
}

BOOL CVaroToolbarComboBoxButton::NotifyCommand(int code)
{
    if (!combo)
        return FALSE;
    if (flatLook) {
        if (code == 0)
            return TRUE;
        InvalidateCombo();
    }
    switch (code) {
    case CBN_SELCHANGE:
        if (const int current = combo->GetCurSel(); current >= 0 && current < GetCount())
            SetEditText(itemTexts[static_cast<size_t>(current)]);
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
        return TRUE;
    case CBN_EDITCHANGE: {
        currentText = WindowTextOf(combo->m_hWnd);
        if (edit) {
            // What was typed is the text now: the copies get it, not the one before the keystroke.
            currentText = edit->WindowText();
            const int start = combo->GetCurSel();
            int found = combo->FindStringExact(start, currentText.c_str());
            if (found == CB_ERR)
                found = combo->FindString(start, currentText.c_str());
            if (found != CB_ERR)
                combo->SetCurSel(found);
            combo->SetWindowText(currentText.c_str());
        }
        for (CVaroToolbarComboBoxButton* copy : OtherCopies()) {
            copy->currentText = currentText;
            if (copy->combo)
                copy->combo->SetWindowText(currentText.c_str());
            copy->SetEditText(currentText);
        }
        return TRUE;
    }
    case CBN_SELENDOK: {
        const int current = combo->GetCurSel();
        if (current < 0 || current >= GetCount())
            return FALSE;
        selection = current;
        currentText = itemTexts[static_cast<size_t>(current)];
        SetEditText(currentText);
        for (CVaroToolbarComboBoxButton* copy : OtherCopies()) {
            copy->SelectItem(current, FALSE);
            copy->InvalidateCombo();
        }
        [[fallthrough]];
    }
    case CBN_SETFOCUS:
        if (edit && ::GetFocus() != edit->m_hWnd)
            edit->SetFocus();
        return TRUE;
    default:
        return FALSE;
    }
}

void CVaroToolbarComboBoxButton::SyncWithOtherInstances()
{
    const std::vector<CVaroToolbarComboBoxButton*> copies = OtherCopies();
    if (!copies.empty())
        CopyFrom(*copies.front());
}

HBRUSH CVaroToolbarComboBoxButton::OnCtlColor(HDC dc, UINT)
{
    SetTextColor(dc, uiGlobals.colorWindowText);
    SetBkColor(dc, uiGlobals.colorWindow);
    return uiGlobals.brushWindow.Get();
}

void CVaroToolbarComboBoxButton::OnGlobalFontsChanged()
{
    SetFont(combo.get());
    SetFont(edit.get());
}

void CVaroToolbarComboBoxButton::SetStyle(UINT newStyle)
{
    CVaroToolbarButton::SetStyle(newStyle);
    const BOOL enable = !IsDisabledNow();
    for (CWnd* window : {static_cast<CWnd*>(combo.get()), static_cast<CWnd*>(edit.get())}) {
        if (window && window->GetSafeHwnd()) {
            window->EnableWindow(enable);
            window->RedrawWindow();
        }
    }
}

void CVaroToolbarComboBoxButton::EnableWindow(BOOL enable)
{
    if (combo && combo->GetSafeHwnd())
        combo->EnableWindow(enable);
    if (edit && edit->GetSafeHwnd())
        edit->EnableWindow(enable);
}

BOOL CVaroToolbarComboBoxButton::IsWindowVisible() const
{
    return (combo && combo->GetSafeHwnd() && combo->IsWindowVisible()) ||
           (edit && edit->GetSafeHwnd() && edit->IsWindowVisible());
}

BOOL CVaroToolbarComboBoxButton::IsOwnerOf(HWND window) const
{
    auto owns = [window](CWnd* own) {
        return own && own->GetSafeHwnd() && window && (window == own->m_hWnd || ::IsChild(own->m_hWnd, window));
    };
    return owns(combo.get()) || owns(edit.get());
}

BOOL CVaroToolbarComboBoxButton::HasFocus() const
{
    return (combo && combo->GetSafeHwnd() && combo->GetDroppedState()) || IsOwnerOf(::GetFocus());
}

void CVaroToolbarComboBoxButton::CopyFrom(const CVaroToolbarButton& other)
{
    CVaroToolbarHostedButton::CopyFrom(other);
    const auto* source = dynamic_cast<const CVaroToolbarComboBoxButton*>(&other);
    if (!source)
        return;
    itemTexts = source->itemTexts;
    ReleaseItemData();
    itemData = source->itemData;
    DuplicateItemData();
    comboStyle = source->comboStyle;
    selection = source->selection;
    dropHeight = source->dropHeight;
}

ArchiveButton CVaroToolbarComboBoxButton::ToArchive() const
{
    ArchiveButton archived = CVaroToolbarHostedButton::ToArchive();
    archived.kind = ArchiveButtonKind::ComboBox;
    archived.controlStyle = comboStyle;
    archived.selection = selection;
    archived.controlText = currentText;
    archived.dropHeight = dropHeight;
    archived.itemTexts = itemTexts;
    archived.itemData.assign(itemData.begin(), itemData.end());
    return archived;
}

void CVaroToolbarComboBoxButton::FromArchive(const ArchiveButton& archived)
{
    CVaroToolbarHostedButton::FromArchive(archived);
    comboStyle = archived.controlStyle;
    dropHeight = archived.dropHeight;
    itemTexts = archived.itemTexts;
    ReleaseItemData();
    itemData.assign(archived.itemData.begin(), archived.itemData.end());
    DuplicateItemData();
    selection = archived.selection;
    currentText = archived.controlText;
}

void CVaroToolbarComboBoxButton::CenterInRow()
{
    CVaroToolBar* bar = nullptr;
    for (HWND window = ::GetParent(combo->m_hWnd); window && !bar; window = ::GetParent(window))
        bar = dynamic_cast<CVaroToolBar*>(CWnd::FromHandlePermanent(window));
    if (!bar)
        return;
    // The closed combo's own height: the rectangle kept from the last placement is empty the first time.
    RECT window;
    combo->GetWindowRect(&window);
    const int shift = std::max<int>(0, (bar->GetRowHeight() - (window.bottom - window.top)) / 2);
    OffsetRect(&rect, 0, shift);
    OffsetRect(&comboRect, 0, shift);
    OffsetRect(&dropButtonRect, 0, shift);
}

int CVaroToolbarComboBoxButton::DrawInCustomizeList(HDC dc, RECT row, BOOL selected)
{
    const RECT face = DrawFaceInCustomizeList(dc, row, selected, 20, 1);
    RECT dropButton = face;
    dropButton.left = face.right - (face.bottom - face.top) + 2;
    InflateRect(&dropButton, -1, -1);
    GetVisualManager()->OnDrawComboDropButton(dc, dropButton, FALSE, FALSE, FALSE, this);
    return row.right - row.left;
}

BOOL CVaroToolbarComboBoxButton::ExportToMenuButton(CVaroToolbarMenuButton& menuButton) const
{
    const std::string tip = CommandTooltip(id);
    if (!tip.empty())
        menuButton.text = tip;
    return TRUE;
}

BOOL CVaroToolbarComboBoxButton::OnUpdateToolTip(CWnd* parent, int index, CToolTipCtrl& tooltip,
                                                 const std::string& given)
{
    if (!onHorizontalBar)
        return FALSE;
    const std::string tip = ToolTipText(given);
    if (!flatLook)
        AddWindowTool(tooltip, combo.get(), tip);
    else if (IsFlatEditable())
        AddWindowTool(tooltip, edit.get(), tip);
    else if (parent)
        tooltip.AddTool(parent, tip.c_str(), &rect, static_cast<UINT_PTR>(index) + 1);
    return TRUE;
}
