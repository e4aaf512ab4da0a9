#include "panes/ColorDialog.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "classlib/app/WinThread.h"
#include "classlib/dialogs/ColorDialog.h"
#include "panes/ColorDialogResource.h"
#include "panes/PropertySheetCtrl.h"
#include "panes/ScreenWnd.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"

IMPLEMENT_DYNAMIC(CVaroColorDialog, CVaroDialog)

BEGIN_MESSAGE_MAP(CVaroColorDialog, CVaroDialog)
    ON_BN_CLICKED(IDC_VARO_COLOR_SELECT, OnSelect)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int paletteSize = 256;

} // namespace

CVaroColorDialog::CVaroColorDialog(COLORREF initial, DWORD, CWnd* parent, HPALETTE given)
    : CVaroDialog(IDD_VARO_COLOR_DIALOG, parent), standardPage(std::make_unique<CColorPage1>()),
      customPage(std::make_unique<CColorPage2>()), currentColour(initial), newColour(initial)
{
    libraryResources = 1;
    if (given)
        palette.Attach(given);
    standardPage->dialog = this;
    customPage->dialog = this;
}

CVaroColorDialog::~CVaroColorDialog()
{
    // A palette the caller gave stays the caller's.
    if (!ownsPalette)
        palette.Detach();
}

void CVaroColorDialog::BuildSystemPalette()
{
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + paletteSize * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = paletteSize;
    HDC screen = ::GetDC(nullptr);
    const UINT got = GetSystemPaletteEntries(screen, 0, paletteSize, logical->palPalEntry);
    ::ReleaseDC(nullptr, screen);
    // Displays without a palette have no system palette: the stock colours then.
    if (got == 0)
        GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, paletteSize,
                          logical->palPalEntry);
    palette.DeleteObject();
    palette.CreatePalette(logical);
}

BOOL CVaroColorDialog::OnInitDialog()
{
    CVaroDialog::OnInitDialog();
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    if (uiGlobals.bitsPerPixel < 8) {
        EndWithCommonDialog();
        return TRUE;
    }
    if (!palette.GetSafeHandle()) {
        BuildSystemPalette();
        ownsPalette = TRUE;
    }
    preview.SubclassDlgItem(IDC_VARO_COLOR_PREVIEW, this);
    preview.SetType(CVaroColorPickerCtrl::Preview);
    preview.SetPalette(GetPalette());
    preview.SetCurrentColor(currentColour);
    preview.SetColor(newColour);

    // The sheet deletes itself with its window.
    sheet = new CPropertySheetCtrl;
    sheet->AddPage(standardPage.get());
    sheet->AddPage(customPage.get());
    RECT place = {};
    if (CWnd* placeholder = GetDlgItem(IDC_VARO_COLOR_PLACEHOLDER)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    if (sheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0))
        sheet->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    else
        sheet = nullptr;

    SetStandardPageRGB(GetRValue(currentColour), GetGValue(currentColour), GetBValue(currentColour));
    SetCustomPageRGB(GetRValue(currentColour), GetGValue(currentColour), GetBValue(currentColour));
    selectButton.SubclassDlgItem(IDC_VARO_COLOR_SELECT, this);
    selectButton.SetImage(IDB_VARO_EYEDROPPER);
    eyedropper = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_VARO_EYEDROPPER));
    return TRUE;
}

INT_PTR CVaroColorDialog::RunCommonDialog(COLORREF& chosen)
{
    CColorDialog common(currentColour, CC_FULLOPEN | CC_ANYCOLOR, this);
    const INT_PTR result = common.DoModal();
    chosen = common.GetColor();
    return result;
}

void CVaroColorDialog::EndWithCommonDialog()
{
    ShowWindow(SW_HIDE);
    COLORREF chosen = currentColour;
    const INT_PTR result = RunCommonDialog(chosen);
    if (result == IDOK)
        newColour = chosen;
    EndDialog(static_cast<int>(result));
}

void CVaroColorDialog::ShowNewColor(COLORREF colour)
{
    newColour = colour;
    if (!preview.m_hWnd)
        return;
    // On a palette display the preview shows the palette entry nearest to it.
    if (uiGlobals.bitsPerPixel == 8 && palette.GetSafeHandle())
        preview.SetColor(PALETTEINDEX(static_cast<WORD>(palette.GetNearestPaletteIndex(colour))));
    else
        preview.SetColor(colour);
    preview.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVaroColorDialog::SetStandardPageRGB(BYTE red, BYTE green, BYTE blue)
{
    standardPage->hexagon.SetRGB(red, green, blue);
    standardPage->greys.SetRGB(red, green, blue);
}

void CVaroColorDialog::SetCustomPageRGB(BYTE red, BYTE green, BYTE blue)
{
    double hue = 0, lightness = 0, saturation = 0;
    CVaroDrawManager::RgbToHls(RGB(red, green, blue), hue, saturation, lightness);
    customPage->field.SetHLS(hue, lightness, saturation, TRUE);
    customPage->luminance.SetHLS(hue, lightness, saturation, TRUE);
    customPage->red = red;
    customPage->green = green;
    customPage->blue = blue;
    customPage->hue = CVaroColorPickerCtrl::UnitToByte(hue);
    customPage->lightness = CVaroColorPickerCtrl::UnitToByte(lightness);
    customPage->saturation = CVaroColorPickerCtrl::UnitToByte(saturation);
    customPage->ShowValues();
}

BOOL CVaroColorDialog::CopyColourToClipboard()
{
    if (!::OpenClipboard(m_hWnd))
        return FALSE;
    EmptyClipboard();
    char text[64];
    const int length = std::snprintf(text, sizeof text, "RGB (%d, %d, %d)", GetRValue(newColour),
                                     GetGValue(newColour), GetBValue(newColour));
    BOOL copied = FALSE;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length + 1)) {
        if (void* bytes = GlobalLock(memory)) {
            std::memcpy(bytes, text, length + 1);
            GlobalUnlock(memory);
            copied = SetClipboardData(CF_TEXT, memory) != nullptr;
        }
        if (!copied)
            GlobalFree(memory);
    }
    CloseClipboard();
    return copied;
}

BOOL CVaroColorDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == 'C' || msg->wParam == VK_INSERT) &&
        GetKeyState(VK_CONTROL) < 0)
        CopyColourToClipboard();
    return CVaroDialog::PreTranslateMessage(msg);
}

COLORREF CVaroColorDialog::ScreenColourAt(POINT client)
{
    ClientToScreen(&client);
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, client.x, client.y);
    ::ReleaseDC(nullptr, screen);
    return colour == CLR_INVALID ? newColour : colour;
}

void CVaroColorDialog::OnSelect()
{
    CWinThread* thread = AfxGetThread();
    if (picking || !thread)
        return;
    picking = TRUE;
    ::SetCursor(eyedropper);
    screenWindow = std::make_unique<CScreenWnd>(this);
    if (screenWindow->Create(eyedropper))
        RunPickingLoop();
    ReleaseCapture();
    if (screenWindow->m_hWnd)
        screenWindow->DestroyWindow();
    screenWindow.reset();
    picking = FALSE;
}

void CVaroColorDialog::RunPickingLoop()
{
    SetForegroundWindow();
    ::BringWindowToTop(m_hWnd);
    SetCapture();
    const COLORREF before = newColour;
    CWinThread* thread = AfxGetThread();
    while (picking) {
        MSG msg;
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The application is ending: the quit message stays for the main loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                ShowNewColor(before);
            if (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)
                picking = FALSE;
            continue;
        }
        if (msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
            picking = FALSE;
            continue;
        }
        if (!thread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        thread->OnIdle(0);
    }
}

void CVaroColorDialog::OnMouseMove(UINT flags, CPoint point)
{
    if (picking)
        ShowNewColor(ScreenColourAt(point));
    CVaroDialog::Default();
    (void)flags;
}

void CVaroColorDialog::OnLButtonDown(UINT, CPoint point)
{
    if (!picking) {
        Default();
        return;
    }
    const COLORREF colour = ScreenColourAt(point);
    ShowNewColor(colour);
    SetStandardPageRGB(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    SetCustomPageRGB(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    picking = FALSE;
}

BOOL CVaroColorDialog::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (picking && eyedropper) {
        ::SetCursor(eyedropper);
        return TRUE;
    }
    (void)window;
    (void)hitTest;
    (void)message;
    return static_cast<BOOL>(Default());
}

void CVaroColorDialog::OnSysColorChange()
{
    CVaroDialog::OnSysColorChange();
    uiGlobals.UpdateSysColors();
    if (!ownsPalette)
        return;
    if (uiGlobals.bitsPerPixel >= 8) {
        BuildSystemPalette();
        Invalidate();
    } else {
        EndWithCommonDialog();
    }
}

void CVaroColorDialog::OnDestroy()
{
    if (ownsPalette)
        palette.DeleteObject();
    ownsPalette = FALSE;
    CVaroDialog::OnDestroy();
}
