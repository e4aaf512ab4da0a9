#include "panes/Edit.h"

#include <algorithm>
#include <cstdio>

#include "classlib/dialogs/FileDialog.h"
#include "classlib/gdi/WindowDC.h"
#include "commandbars/HostedEdit.h"
#include "frames/ShellManager.h"
#include "panes/Calculator.h"
#include "panes/CalculatorPopup.h"
#include "theme/GlobalData.h"
#include "theme/UiLibResources.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroEdit, CEdit)

namespace {

// The default button images: one per mode (0 custom and folder, 1 file, 2 calculator), 16 x 16 on magenta.
constexpr SIZE browseImageSize = {16, 16};

} // namespace

BEGIN_MESSAGE_MAP(CVaroEdit, CEdit)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CVaroEdit::~CVaroEdit()
{
    if (calculatorPopup && calculatorPopup->GetSafeHwnd())
        calculatorPopup->SendMessage(WM_CLOSE);
}

void CVaroEdit::SetCustomBrowseButton(BOOL enable, LPCSTR label)
{
    browseMode = enable ? BrowseCustom : BrowseNone;
    buttonLabel = label ? label : "";
    images.DeleteImageList();
    imageSize = {};
    defaultImages = FALSE;
    RecalcBrowseButton();
}

void CVaroEdit::EnableFileBrowseButton(LPCSTR extension, LPCSTR filter)
{
    browseMode = BrowseFile;
    defaultExtension = extension ? extension : "";
    fileFilter = filter ? filter : "";
    LoadDefaultImages();
    RecalcBrowseButton();
}

void CVaroEdit::EnableFolderBrowseButton()
{
    browseMode = BrowseFolder;
    LoadDefaultImages();
    RecalcBrowseButton();
}

void CVaroEdit::EnableCalculatorButton(const std::vector<std::string>* extraCommands)
{
    browseMode = BrowseCalculator;
    calculatorCommands = extraCommands ? *extraCommands : std::vector<std::string>();
    LoadDefaultImages();
    RecalcBrowseButton();
}

void CVaroEdit::LoadDefaultImages()
{
    images.DeleteImageList();
    imageSize = {};
    defaultImages = FALSE;
    const UINT resource = uiGlobals.CanUseHighColorImages() ? IDB_VARO_BROWSE_IMAGES_24 : IDB_VARO_BROWSE_IMAGES_4;
    // The list's colour depth follows the bitmap's.
    if (!images.Create(resource, browseImageSize.cx, 0, RGB(255, 0, 255)))
        return;
    imageSize = browseImageSize;
    defaultImages = TRUE;
}

void CVaroEdit::RecalcBrowseButton()
{
    buttonWidth = imageSize.cx >= 12 ? imageSize.cx + 8 : 20;
    if (!GetSafeHwnd())
        return;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (browseMode == BrowseNone) {
        buttonRect = {};
        return;
    }
    RECT window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    buttonRect = window;
    buttonRect.left = window.right - buttonWidth;
}

void CVaroEdit::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    Default();
    if (browseMode != BrowseNone)
        params->rgrc[0].right -= buttonWidth;
}

LRESULT CVaroEdit::OnNcHitTest(CPoint point)
{
    if (browseMode != BrowseNone) {
        POINT client = point;
        ScreenToClient(&client);
        // The caption code keeps the press away from the field's text handling.
        if (OnButton(client))
            return HTCAPTION;
    }
    return Default();
}

void CVaroEdit::OnNcPaint()
{
    Default();
    if (browseMode == BrowseNone)
        return;
    RECT window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    // Right of the client area and as high as it, in window coordinates.
    RECT button = {client.right - window.left, client.top - window.top, client.right - window.left + buttonWidth,
                   client.bottom - window.top};
    CWindowDC dc(this);
    const int saved = SaveDC(dc.m_hDC);
    IntersectClipRect(dc.m_hDC, button.left, button.top, button.right, button.bottom);
    PaintBrowseButton(dc.m_hDC, button, pressedLook, hot);
    RestoreDC(dc.m_hDC, saved);
    OffsetRect(&button, window.left - client.left, window.top - client.top);
    buttonRect = button;
}

void CVaroEdit::PaintBrowseButton(HDC dc, RECT rect, BOOL pressed, BOOL hotButton)
{
    CVaroVisualManager* look = GetVisualManager();
    const VaroButtonState state = pressed ? ButtonsIsPressed : hotButton ? ButtonsIsHighlighted : ButtonsIsRegular;
    COLORREF textColor = uiGlobals.colorButtonText;
    if (!look->OnDrawBrowseButton(dc, rect, this, state, textColor))
        return;
    if (images.GetSafeHandle()) {
        int index = 0;
        if (defaultImages && browseMode == BrowseCalculator)
            index = 2;
        else if (defaultImages && browseMode == BrowseFile)
            index = 1;
        const int offset = pressed && look->IsOffsetPressedButton() ? 1 : 0;
        const int x = rect.left + (rect.right - rect.left - imageSize.cx) / 2 + offset;
        const int y = rect.top + (rect.bottom - rect.top - imageSize.cy) / 2 + offset;
        ImageList_Draw(images, index, dc, x, y, ILD_NORMAL);
    } else if (!buttonLabel.empty()) {
        PaintButtonLabel(dc, rect, pressed, textColor);
    }
}

void CVaroEdit::PaintButtonLabel(HDC dc, RECT rect, BOOL pressed, COLORREF textColor)
{
    RECT text = rect;
    InflateRect(&text, -1, -2);
    OffsetRect(&text, 0, -2);
    if (pressed)
        OffsetRect(&text, 1, 1);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, textColor);
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, buttonLabel.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

BOOL CVaroEdit::OnButton(POINT client) const
{
    return browseMode != BrowseNone && PtInRect(&buttonRect, client);
}

void CVaroEdit::RedrawFrame()
{
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVaroEdit::OnNcMouseMove(UINT, CPoint point)
{
    POINT client = point;
    ScreenToClient(&client);
    if (!pressing && OnButton(client) && !hot) {
        SetCapture();
        hot = TRUE;
        RedrawFrame();
    }
    Default();
}

void CVaroEdit::OnMouseMove(UINT, CPoint point)
{
    const BOOL inside = OnButton(point);
    if (pressing) {
        if (inside != pressedLook) {
            pressedLook = inside;
            RedrawFrame();
        }
    } else if (hot && !inside) {
        hot = FALSE;
        ReleaseCapture();
        RedrawFrame();
    }
    Default();
}

void CVaroEdit::PressButton()
{
    SetFocus();
    pressedLook = TRUE;
    pressing = TRUE;
    SetCapture();
    RedrawFrame();
}

void CVaroEdit::OnNcLButtonDown(UINT, CPoint point)
{
    POINT client = point;
    ScreenToClient(&client);
    if (OnButton(client))
        PressButton();
    else
        Default();
}

// While the button is hot the mouse is captured: its press arrives as a client press.
void CVaroEdit::OnLButtonDown(UINT, CPoint point)
{
    if (OnButton(point))
        PressButton();
    else
        Default();
}

void CVaroEdit::OnLButtonUp(UINT, CPoint point)
{
    if (!pressing) {
        Default();
        return;
    }
    ReleaseCapture();
    pressing = pressedLook = hot = FALSE;
    RedrawFrame();
    if (OnButton(point))
        RunBrowseAction();
}

void CVaroEdit::OnCancelMode()
{
    Default();
    if (IsWindowEnabled())
        ReleaseCapture();
    pressing = pressedLook = hot = FALSE;
    RedrawFrame();
}

BOOL CVaroEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == m_hWnd) {
        if (browseMode == BrowseCalculator && msg->message == WM_CHAR &&
            !AcceptsCalculatorChar(static_cast<char>(msg->wParam)))
            return TRUE;
        const BOOL alt = msg->message == WM_SYSKEYDOWN && (msg->lParam & (1 << 29));
        if (browseMode != BrowseNone && alt && (msg->wParam == VK_DOWN || msg->wParam == VK_RIGHT)) {
            RunBrowseAction();
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(msg);
}

BOOL CVaroEdit::AcceptsCalculatorChar(char c) const
{
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F)
        return TRUE;
    if (c >= '0' && c <= '9')
        return TRUE;
    const std::string text = WindowTextOf(m_hWnd);
    if (c == '.' || c == ',')
        return text.find_first_of(".,") == std::string::npos;
    if (c == '-') {
        int start = 0, end = 0;
        GetSel(start, end);
        return text.find('-') == std::string::npos && start == 0;
    }
    return FALSE;
}

void CVaroEdit::RunBrowseAction()
{
    switch (browseMode) {
    case BrowseCalculator:
        RunCalculatorAction();
        return;
    case BrowseFile: {
        std::string path = WindowTextOf(m_hWnd);
        const BOOL chosen = AskForFile(path);
        if (chosen)
            TakeBrowsedText(path);
        if (CWnd* parent = GetParent())
            parent->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
        SetFocus();
        return;
    }
    case BrowseFolder: {
        std::string folder = WindowTextOf(m_hWnd);
        if (varoShellManager && AskForFolder(folder))
            TakeBrowsedText(folder);
        SetFocus();
        return;
    }
    default:
        SetFocus();
    }
}

void CVaroEdit::TakeBrowsedText(const std::string& text)
{
    if (text == WindowTextOf(m_hWnd))
        return;
    SetWindowText(text.c_str());
    SetModify(TRUE);
    NotifyOwnerOfChange();
}

BOOL CVaroEdit::AskForFile(std::string& path)
{
    CFileDialog dialog(TRUE, defaultExtension.empty() ? nullptr : defaultExtension.c_str(), path.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, fileFilter.empty() ? nullptr : fileFilter.c_str(), this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = static_cast<LPCSTR>(dialog.GetPathName());
    return TRUE;
}

BOOL CVaroEdit::AskForFolder(std::string& folder)
{
    CString chosen;
    if (!varoShellManager->BrowseForFolder(chosen, this, folder.c_str(), nullptr, BIF_RETURNONLYFSDIRS))
        return FALSE;
    folder = static_cast<LPCSTR>(chosen);
    return TRUE;
}

void CVaroEdit::RunCalculatorAction()
{
    if (calculatorPopup) {
        if (calculatorPopup->GetSafeHwnd())
            calculatorPopup->SendMessage(WM_CLOSE);
        calculatorPopup = nullptr;
        return;
    }
    std::string text = WindowTextOf(m_hWnd);
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    if (std::sscanf(text.c_str(), "%lf", &value) != 1)
        value = 0;
    calculatorPopup = CreateCalculatorPopup(value, calculatorCommands);
}

CWnd* CVaroEdit::CreateCalculatorPopup(double value, const std::vector<std::string>& extraCommands)
{
    auto* popup = new CVaroCalculatorPopup(value, 0, this);
    if (!extraCommands.empty())
        popup->GetCalculator().SetExtraCommands(extraCommands);
    RECT window;
    GetWindowRect(&window);
    // The popup deletes itself with its window, also when its creation fails.
    if (!popup->Create(this, window.left, window.bottom, nullptr, TRUE)) {
        SetFocus();
        return nullptr;
    }
    popup->GetCalculator().SetFocus();
    CVaroPopupMenu::UpdateAllShadows();
    return popup;
}

void CVaroEdit::NotifyOwnerOfChange()
{
    CWnd* owner = GetOwner(); // the parent when there is no owner
    if (!owner || !owner->GetSafeHwnd())
        return;
    const int id = GetDlgCtrlID();
    owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(m_hWnd));
}
