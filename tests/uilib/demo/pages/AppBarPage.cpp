#include "AppBarPage.h"

#include <algorithm>

#include "DemoPages.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/GdiHandle.h"
#include "theme/GlobalData.h"

namespace {

constexpr int margin = 6;
constexpr int rowHeight = 22;

} // namespace

BOOL CAppBarPage::CreateControls()
{
    // Labels wrap in a bar docked at a side, which is too narrow for them on one line.
    const DWORD check = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE;
    if (!hint.Create("Drag the caption to an edge of the screen.", WS_CHILD | WS_VISIBLE | SS_LEFT, RECT{}, this) ||
        !autoHide.Create("Auto-hide", check, RECT{}, this, AutoHideId) ||
        !alwaysOnTopBox.Create("Always on top", check, RECT{}, this, AlwaysOnTopId) ||
        !close.Create("Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, RECT{}, this, CloseId))
        return FALSE;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (CWnd* control : {static_cast<CWnd*>(&hint), static_cast<CWnd*>(&autoHide),
                          static_cast<CWnd*>(&alwaysOnTopBox), static_cast<CWnd*>(&close)})
        control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return TRUE;
}

BOOL CAppBarPage::CreatePage(const RECT& rect)
{
    const std::string className = uiGlobals.RegisterWindowClass("VaroAppBar");
    floatRect = rect;
    // A caption of its own to drag it by, titled as the page.
    captionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    captionWindow = this;
    if (!CreateEx(WS_EX_TOOLWINDOW, className.c_str(), DemoPageTitle("appbar").c_str(), WS_POPUP | WS_CLIPCHILDREN,
                  rect, nullptr, 0) ||
        !CreateControls())
        return FALSE;
    // The first start floats; later ones come back where the user left the bar.
    if (!LoadState(nullptr, StateId))
        Float();
    autoHide.SetCheck(autoHideSetting ? BST_CHECKED : BST_UNCHECKED);
    alwaysOnTopBox.SetCheck(alwaysOnTop ? BST_CHECKED : BST_UNCHECKED);
    PlaceControls();
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

// The height a control needs for its label wrapped at the width, at least a row.
int CAppBarPage::NeededHeight(CWnd& control, int width) const
{
    const bool checkBox = &control == &autoHide || &control == &alwaysOnTopBox;
    RECT text = {0, 0, std::max(1, width - (checkBox ? GetSystemMetrics(SM_CXMENUCHECK) + 6 : 4)), 0};
    CString label;
    control.GetWindowText(label);
    CClientDC dc(&control);
    const SelectedObject font(dc, reinterpret_cast<HFONT>(control.SendMessage(WM_GETFONT)));
    DrawTextA(dc, label, label.GetLength(), &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return std::max(rowHeight, static_cast<int>(text.bottom) + 6);
}

// A row of controls in a wide bar, a column in a narrow one.
void CAppBarPage::PlaceControls()
{
    if (!close.GetSafeHwnd())
        return;
    RECT client;
    GetClientRect(&client);
    const int width = client.right - client.left;
    CWnd* const controls[] = {&hint, &autoHide, &alwaysOnTopBox, &close};
    const int widths[] = {260, 90, 110, 70};
    int x = margin, y = margin, tallest = 0;
    for (int i = 0; i < 4; ++i) {
        const int controlWidth = std::min(widths[i], std::max(0, width - 2 * margin));
        if (x > margin && x + controlWidth > width - margin) {
            x = margin;
            y += tallest + margin / 2;
            tallest = 0;
        }
        const int height = NeededHeight(*controls[i], controlWidth);
        controls[i]->MoveWindow(x, y, controlWidth, height);
        tallest = std::max(tallest, height);
        x += controlWidth + margin;
    }
    // Labels drawn on the bar's background leave their old lines behind when
    // they wrap anew.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CAppBarPage::OnControl(UINT id)
{
    switch (id) {
    case AutoHideId:
        SetAutoHide(autoHide.GetCheck() == BST_CHECKED);
        // The shell may refuse: a second auto-hide bar on one edge.
        autoHide.SetCheck(autoHideSetting ? BST_CHECKED : BST_UNCHECKED);
        break;
    case AlwaysOnTopId:
        SetAlwaysOnTop(alwaysOnTopBox.GetCheck() == BST_CHECKED);
        break;
    case CloseId:
        DestroyWindow();
        break;
    }
}

LRESULT CAppBarPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            OnControl(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_SIZE: {
        const LRESULT result = CVaroAppBarWnd::WindowProc(message, wParam, lParam);
        PlaceControls();
        return result;
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        SaveState(nullptr, StateId);
        break;
    }
    return CVaroAppBarWnd::WindowProc(message, wParam, lParam);
}

CWnd* OpenAppBarPage()
{
    return OpenSelfDeletingPage<CAppBarPage>(CRect(300, 200, 800, 290));
}
