#include "commandbars/DropDownFrame.h"

#include <algorithm>

#include "classlib/gdi/PaintDC.h"
#include "commandbars/DropDownToolbarButton.h"
#include "commandbars/MenuSound.h"
#include "commandbars/PopupMenu.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNAMIC(CVaroDropDownFrame, CWnd)

BEGIN_MESSAGE_MAP(CVaroDropDownFrame, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_ACTIVATEAPP()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT dropDownBarId = 0xE827;
// WS_CHILD | WS_VISIBLE with top and bottom alignment: a horizontal bar.
constexpr DWORD horizontalBarStyle = 0x5000A000;
// WS_CHILD | WS_VISIBLE with left and right alignment: a vertical bar.
constexpr DWORD verticalBarStyle = 0x50005000;
constexpr DWORD gripperStyle = 0x400000;
constexpr DWORD flatStyle = 0x800;

CVaroBaseControlBar* BarOf(const CVaroDropDownToolbarButton* button)
{
    return button ? dynamic_cast<CVaroBaseControlBar*>(button->parentBar) : nullptr;
}

} // namespace

CVaroDropDownFrame::CVaroDropDownFrame(CVaroDropDownToolbarButton* button, CVaroToolBar* source)
    : parentButton(button), sourceToolBar(source)
{
}

CVaroDropDownFrame::~CVaroDropDownFrame()
{
    ReturnButtons();
}

BOOL CVaroDropDownFrame::Create(CWnd* parent, int x, int y)
{
    PlayMenuSound(MenuSoundPopup);
    if (x == -1 && y == -1) {
        POINT corner = {5, 5};
        if (parent && parent->m_hWnd)
            parent->ClientToScreen(&corner);
        else
            corner = {0, 0};
        x = corner.x;
        y = corner.y;
    }
    position = {x, y};
    static const std::string className = AfxRegisterWndClass(CS_SAVEBITS, LoadCursorA(nullptr, IDC_ARROW),
                                                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    HWND owner = nullptr;
    if (parent && parent->m_hWnd) {
        owner = ::GetWindow(parent->m_hWnd, GW_OWNER);
        if (!owner)
            owner = ::GetParent(parent->m_hWnd);
        if (!owner)
            owner = parent->m_hWnd;
    }
    if (!CWnd::CreateEx(0, className.c_str(), nullptr, WS_POPUP, x, y, 0, 0, owner, nullptr))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CVaroDropDownFrame::OnCreate(LPCREATESTRUCTA create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    CVaroBaseControlBar* holder = BarOf(parentButton);
    // The drop-down runs across the direction of the bar that holds the button.
    const DWORD style = holder && !holder->IsHorizontal() ? horizontalBarStyle : verticalBarStyle;
    if (!toolBar.CreateEx(this, flatStyle, style, {1, 1, 1, 1}, dropDownBarId))
        return -1;
    for (VaroImageRole role : {ImagesStandard, ImagesCold, ImagesDisabled})
        sourceToolBar->Images(role).MakeSharedCopy(toolBar.Images(role));
    toolBar.SetLockedSizes(sourceToolBar->lockedButtonSize, sourceToolBar->lockedImageSize);
    toolBar.SetOwner(sourceToolBar->GetOwner());
    toolBar.SetBarStyle(toolBar.GetBarStyle() & ~gripperStyle);
    // The source's own buttons, lent for as long as the frame shows.
    for (auto& button : sourceToolBar->buttons) {
        toolBar.buttons.emplace_back(button.get());
        button->OnParentChanged(&toolBar);
    }
    // The source toolbar is never shown, so its buttons' states are only as old as this.
    toolBar.OnUpdateCmdUI(nullptr, TRUE);
    RecalcLayout();
    toolBar.SetCapture();
    return 0;
}

void CVaroDropDownFrame::ReturnButtons()
{
    for (auto& button : toolBar.buttons) {
        button->OnParentChanged(sourceToolBar);
        (void)button.release();
    }
    toolBar.buttons.clear();
}

void CVaroDropDownFrame::RecalcLayout()
{
    CVaroBaseControlBar* holder = BarOf(parentButton);
    const SIZE bar = toolBar.CalcFixedLayout(FALSE, !(holder && !holder->IsHorizontal()) ? FALSE : TRUE);
    const SIZE size = {bar.cx + 6, bar.cy + 6};
    const RECT work = CVaroPopupMenu::WorkAreaAt(position);
    int x = position.x, y = position.y;
    if (x + size.cx > work.right) {
        if (holder && holder->m_hWnd && !holder->IsHorizontal()) {
            RECT holderRect;
            holder->GetWindowRect(&holderRect);
            x = holderRect.left - size.cx;
        } else {
            x = work.right - size.cx - 1;
        }
    }
    if (y + size.cy > work.bottom) {
        if (parentButton)
            y = y - (parentButton->rect.bottom - parentButton->rect.top) - size.cy - 4;
        else
            y = std::max<int>(y - size.cy, 0);
    }
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CVaroDropDownFrame::OnSize(UINT, int cx, int cy)
{
    if (toolBar.m_hWnd)
        toolBar.SetWindowPos(nullptr, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CVaroDropDownFrame::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    FillRect(dc->GetSafeHdc(), &client, uiGlobals.brushButtonFace.Get());
    return TRUE;
}

void CVaroDropDownFrame::OnPaint()
{
    CPaintDC paint(this);
    HDC dc = paint.GetSafeHdc();
    RECT outer;
    GetClientRect(&outer);
    auto edges = [dc](RECT r, COLORREF topLeft, COLORREF bottomRight) {
        const RECT top = {r.left, r.top, r.right, r.top + 1}, left = {r.left, r.top, r.left + 1, r.bottom};
        const RECT bottom = {r.left, r.bottom - 1, r.right, r.bottom}, right = {r.right - 1, r.top, r.right, r.bottom};
        SetBkColor(dc, topLeft);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &top, nullptr, 0, nullptr);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &left, nullptr, 0, nullptr);
        SetBkColor(dc, bottomRight);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &bottom, nullptr, 0, nullptr);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &right, nullptr, 0, nullptr);
    };
    edges(outer, uiGlobals.colorBarLight, uiGlobals.colorBarDarkShadow);
    InflateRect(&outer, -1, -1);
    edges(outer, uiGlobals.colorButtonHighlight, uiGlobals.colorBarShadow);
}

void CVaroDropDownFrame::OnActivateApp(BOOL active, DWORD)
{
    if (!active && !CVaroToolBar::IsCustomizeMode())
        PostMessage(WM_CLOSE);
}

void CVaroDropDownFrame::OnDestroy()
{
    CVaroDropDownToolbarButton* button = parentButton;
    if (button) {
        button->OnFrameDestroyed();
        // The bar that holds the button leaves its pressed state.
        if (auto* bar = dynamic_cast<CVaroToolBar*>(button->parentBar); bar && bar->m_hWnd) {
            POINT cursor;
            GetCursorPos(&cursor);
            bar->ScreenToClient(&cursor);
            bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cursor.x, cursor.y));
        }
    }
    ReturnButtons();
    CWnd::OnDestroy();
}

void CVaroDropDownFrame::PostNcDestroy()
{
    if (parentButton)
        parentButton->OnCancelMode();
    delete this;
}
