#include "panes/EditListBase.h"

#include <algorithm>

#include "classlib/core/ModuleState.h"
#include "classlib/gdi/PaintDC.h"
#include "classlib/windows/WindowProcedure.h"
#include "commandbars/Button.h"
#include "commandbars/HostedEdit.h"
#include "commandbars/KeyboardManager.h"
#include "theme/GlobalData.h"
#include "theme/PaintHelpers.h"
#include "theme/UiLibResources.h"

IMPLEMENT_DYNAMIC(CVaroEditListBase, CStatic)

namespace {

struct StandardButtonRow
{
    UINT bit;
    UINT tooltip;
    UINT image16;
    UINT image24;
    UINT key;
    BYTE modifiers;
    int command;
};

constexpr StandardButtonRow standardButtonRows[] = {
    {CVaroEditListBase::ButtonNew, IDS_VARO_EDITLIST_NEW, IDB_VARO_EDITLIST_NEW_4, IDB_VARO_EDITLIST_NEW_24, VK_INSERT,
     0, CVaroEditListBase::CommandNew},
    {CVaroEditListBase::ButtonDelete, IDS_VARO_EDITLIST_DELETE, IDB_VARO_EDITLIST_DELETE_4,
     IDB_VARO_EDITLIST_DELETE_24, VK_DELETE, 0, CVaroEditListBase::CommandDelete},
    {CVaroEditListBase::ButtonUp, IDS_VARO_EDITLIST_UP, IDB_VARO_EDITLIST_UP_4, IDB_VARO_EDITLIST_UP_24, VK_UP,
     CVaroEditListBase::ModifierAlt, CVaroEditListBase::CommandUp},
    {CVaroEditListBase::ButtonDown, IDS_VARO_EDITLIST_DOWN, IDB_VARO_EDITLIST_DOWN_4, IDB_VARO_EDITLIST_DOWN_24,
     VK_DOWN, CVaroEditListBase::ModifierAlt, CVaroEditListBase::CommandDown},
};

// The first button's control id; the buttons follow in order.
constexpr int firstButtonId = 2;

std::string ResourceString(UINT id)
{
    char text[256] = {};
    LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

int TextHeight(HWND window, HFONT font)
{
    HDC dc = ::GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return metrics.tmHeight;
}

} // namespace

BEGIN_MESSAGE_MAP(CVaroEditListBase, CStatic)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CVaroEditListBase::CVaroEditListBase() = default;
CVaroEditListBase::~CVaroEditListBase() = default;

int CVaroEditListBase::OnCreate(LPCREATESTRUCTA create)
{
    if (CStatic::OnCreate(create) == -1)
        return -1;
    Initialise();
    return 0;
}

void CVaroEditListBase::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // A window made from a dialog template is subclassed after its creation;
    // one made here is initialised on WM_CREATE.
    if (!AfxIsWindowBeingCreated(this))
        Initialise();
}

void CVaroEditListBase::Initialise()
{
    ModifyStyle(0, 0x0A);
    if (CreateList())
        LayoutBand();
}

BOOL CVaroEditListBase::SetStandardButtons(UINT mask)
{
    if (!GetSafeHwnd())
        return FALSE;
    const BOOL highColour = uiGlobals.CanUseHighColorImages();
    for (const StandardButtonRow& row : standardButtonRows) {
        if (mask & row.bit)
            AddCaptionButton(highColour ? row.image24 : row.image16, ResourceString(row.tooltip).c_str(), row.key,
                             row.modifiers, row.command);
    }
    standardButtons |= mask;
    return TRUE;
}

BOOL CVaroEditListBase::AddCaptionButton(UINT imageId, LPCSTR tooltip, UINT key, BYTE modifiers, int command)
{
    if (!GetSafeHwnd())
        return FALSE;
    auto button = std::make_unique<CVaroButton>();
    const int id = GetButtonCount() + firstButtonId;
    if (!button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, id))
        return FALSE;
    button->m_nFlatStyle = CVaroButton::BUTTONSTYLE_FLAT;
    button->m_bGrayDisabled = greyButtons;
    button->m_bDrawFocus = FALSE;
    button->SetImage(imageId);
    std::string tip = tooltip ? tooltip : "";
    if (key != 0) {
        const ACCEL accel = {static_cast<BYTE>(FVIRTKEY | modifiers), static_cast<WORD>(key), 0};
        std::string keyText;
        CVaroKeyHelper(&accel).FormatAccelerator(keyText);
        tip += " (" + keyText + ")";
    }
    button->SetTooltip(tip.c_str());
    const CSize size = button->FitToContent();
    if (buttons.empty())
        buttonSize = {size.cx, size.cy};
    shortcuts.push_back(key != 0 ? (key & 0xFFFF) | (static_cast<DWORD>(modifiers) << 16) : 0);
    if (command != 0)
        commands[GetButtonCount()] = command;
    buttons.push_back(std::move(button));
    LayoutBand();
    return TRUE;
}

CVaroButton* CVaroEditListBase::GetButton(int index) const
{
    return index >= 0 && index < GetButtonCount() ? buttons[index].get() : nullptr;
}

int CVaroEditListBase::GetButtonCommand(int index) const
{
    const auto found = commands.find(index);
    return found == commands.end() ? -1 : found->second;
}

std::string CVaroEditListBase::GetCaptionText() const
{
    return useWindowText && GetSafeHwnd() ? WindowTextOf(m_hWnd) : captionText;
}

HFONT CVaroEditListBase::ListFont() const
{
    if (ownFont.GetSafeHandle())
        return ownFont;
    CWnd* parent = GetParent();
    return parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
}

void CVaroEditListBase::LayoutBand()
{
    const HWND list = GetListHwnd();
    if (!GetSafeHwnd() || !list)
        return;
    RECT client;
    GetClientRect(&client);
    captionRect = client;
    const HFONT font = ListFont();
    ::SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const int bandHeight = std::max<int>(buttonSize.cy, TextHeight(m_hWnd, font) * 4 / 3);
    captionRect.bottom = captionRect.top + bandHeight;
    int x = client.right - buttonSize.cx - 1;
    for (const auto& button : buttons) {
        button->SetWindowPos(nullptr, x, client.top + 1, buttonSize.cx, bandHeight - 2, SWP_NOZORDER | SWP_NOACTIVATE);
        x -= buttonSize.cx;
    }
    ::SetWindowPos(list, nullptr, client.left, captionRect.bottom, client.right - client.left,
                   std::max<int>(0, client.bottom - captionRect.bottom), SWP_NOZORDER | SWP_NOACTIVATE);
    AdjustLayout();
}

void CVaroEditListBase::OnPaint()
{
    CPaintDC dc(this);
    PaintBand(dc.m_hDC);
}

void CVaroEditListBase::PaintBand(HDC dc)
{
    FillRect(dc, &captionRect, uiGlobals.brushButtonFace);
    Draw3dRect(dc, captionRect, uiGlobals.colorButtonShadow, uiGlobals.colorButtonHighlight);
    RECT text = captionRect;
    InflateRect(&text, -5, 0);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor =
        SetTextColor(dc, IsWindowEnabled() ? uiGlobals.colorButtonText : uiGlobals.colorGrayText);
    const HFONT font = ListFont();
    const HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    const std::string caption = GetCaptionText();
    // The caption is a label: its ampersand marks the access key, as on the dialog it stands for.
    DrawTextA(dc, caption.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void CVaroEditListBase::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    LayoutBand();
}

void CVaroEditListBase::OnSetFocus(CWnd*)
{
    if (const HWND list = GetListHwnd())
        ::SetFocus(list);
}

void CVaroEditListBase::OnEnable(BOOL enable)
{
    for (const auto& button : buttons) {
        button->m_bGrayDisabled = enable ? greyButtons : TRUE;
        button->EnableWindow(enable);
    }
    if (const HWND list = GetListHwnd())
        ::EnableWindow(list, enable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

LRESULT CVaroEditListBase::OnSetFont(WPARAM font, LPARAM redraw)
{
    ownFont.DeleteObject();
    LOGFONTA description = {};
    if (font && GetObjectA(reinterpret_cast<HFONT>(font), sizeof description, &description))
        ownFont.CreateFontIndirect(&description);
    LayoutBand();
    if (redraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return 0;
}

LRESULT CVaroEditListBase::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(ownFont.GetSafeHandle());
}

LRESULT CVaroEditListBase::OnSetText(WPARAM, LPARAM text)
{
    useWindowText = text == 0;
    captionText = text ? reinterpret_cast<LPCSTR>(text) : "";
    RedrawWindow(&captionRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CVaroEditListBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(LOWORD(wParam)) - firstButtonId;
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED && GetButton(index) &&
        reinterpret_cast<HWND>(lParam) == GetButton(index)->m_hWnd) {
        if (const HWND list = GetListHwnd())
            ::SetFocus(list);
        OnClickButton(index);
        return TRUE;
    }
    return CStatic::OnCommand(wParam, lParam);
}

void CVaroEditListBase::EnableCaptionButtons(BOOL enable)
{
    for (const auto& button : buttons)
        button->EnableWindow(enable);
}

BYTE CVaroEditListBase::CurrentModifiers()
{
    BYTE modifiers = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= ModifierCtrl;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= ModifierAlt;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= ModifierShift;
    return modifiers;
}

BOOL CVaroEditListBase::HandleButtonKey(UINT key, BYTE modifiers)
{
    const DWORD pressed = (key & 0xFFFF) | (static_cast<DWORD>(modifiers) << 16);
    for (size_t index = 0; index < shortcuts.size(); ++index) {
        if (shortcuts[index] == pressed) {
            OnClickButton(static_cast<int>(index));
            return TRUE;
        }
    }
    return FALSE;
}

void CVaroEditListBase::OnClickButton(int index)
{
    if (standardButtons == 0)
        return;
    const int selected = GetSelItem();
    switch (GetButtonCommand(index)) {
    case CommandNew:
        CreateNewItem();
        break;
    case CommandDelete:
        if (selected >= 0 && OnBeforeRemoveItem(selected))
            RemoveItem(selected);
        break;
    case CommandUp:
    case CommandDown: {
        const BOOL up = GetButtonCommand(index) == CommandUp;
        if (selected < 0 || (up && selected == 0) || (!up && selected == GetCount() - 1))
            break;
        const HWND list = GetListHwnd();
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        const std::string text = GetItemText(selected);
        const DWORD_PTR data = GetItemData(selected);
        RemoveItem(selected);
        const int moved = AddItem(text, data, up ? selected - 1 : selected + 1);
        SelectItem(moved);
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        if (up)
            OnAfterMoveItemUp(moved);
        else
            OnAfterMoveItemDown(moved);
        break;
    }
    default:
        break;
    }
}

void CVaroEditListBase::OnKey(UINT key, BYTE modifiers)
{
    const int selected = GetSelItem();
    if (modifiers == 0 && selected >= 0 && (key == ' ' || key == VK_F2))
        EditItem(selected);
}

void CVaroEditListBase::CreateNewItem()
{
    const int index = AddItem("", 0, -1);
    if (index < 0)
        return;
    newItem = TRUE;
    EditItem(index);
}

void CVaroEditListBase::OnEndEditLabel(LPCSTR text)
{
    const int selected = GetSelItem();
    const BOOL wasNew = newItem;
    newItem = FALSE;
    if (selected < 0)
        return;
    if (text && *text) {
        SetItemText(selected, text);
        if (wasNew)
            OnAfterAddItem(selected);
        else
            OnAfterRenameItem(selected);
    } else if (wasNew) {
        RemoveItem(selected);
    }
}
