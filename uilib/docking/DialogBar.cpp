#include "docking/DialogBar.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "classlib/dialogs/Dialog.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/PaintDC.h"
#include "classlib/ole/OccManager.h"
#include "classlib/windows/WindowMessageMap.h"
#include "classlib/windows/WindowProcedure.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"

IMPLEMENT_DYNCREATE(CVaroDialogBar, CVaroDockingControlBar)

BEGIN_MESSAGE_MAP(CVaroDialogBar, CVaroDockingControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr int hitCaption = 2;
constexpr int hitMenuButton = 8;
constexpr int hitPinButton = 9;
constexpr int hitCloseButton = 19;

// The template with the pane's window style in place of its own: the
// dialog is a child window of the pane's parent.
std::vector<DWORD> ChildTemplate(LPCDLGTEMPLATEA source, DWORD size, DWORD style)
{
    std::vector<DWORD> copy((size + 3) / 4);
    std::memcpy(copy.data(), source, size);
    auto* words = reinterpret_cast<WORD*>(copy.data());
    const BOOL extended = words[0] == 1 && words[1] == 0xFFFF;
    DWORD& templateStyle = extended ? copy[3] : copy[0];
    templateStyle = (templateStyle & (DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK)) | DS_CONTROL | style;
    return copy;
}

} // namespace

BOOL CVaroDialogBar::Create(const char* windowName, CWnd* parent, BOOL hasCaption, const char* templateName,
                            DWORD style, UINT id, DWORD tabStyle, DWORD barControlStyle)
{
    dialogTemplate = templateName;
    const BOOL created = CreateWithSize(windowName, parent, {0, 0}, hasCaption, id, style, tabStyle, barControlStyle);
    dialogTemplate = nullptr;
    if (!created)
        return FALSE;
    // The pane remembers the dialog's own size.
    RECT own;
    GetWindowRect(&own);
    rememberedRect = {0, 0, own.right - own.left, own.bottom - own.top};
    // Commands of the dialog's controls go to the top-level frame, or to the
    // in-place frame while an OLE item is active in it.
    SetOwner(VaroGetTopLevelFrame(this));
    return TRUE;
}

BOOL CVaroDialogBar::Create(const char* windowName, CWnd* parent, BOOL hasCaption, UINT templateId, DWORD style,
                            UINT id)
{
    return Create(windowName, parent, hasCaption, MAKEINTRESOURCEA(templateId & 0xFFFF), style, id, VARO_CBRS_TABBED,
                  VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_AUTOHIDE | VARO_CBRS_CAN_RESIZE | VARO_CBRS_CAN_CLOSE);
}

BOOL CVaroDialogBar::CreateBarWindow(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                                     const RECT& rect, CWnd* parent, UINT id, DWORD barControlStyle)
{
    if (!dialogTemplate)
        return CVaroDockingControlBar::CreateBarWindow(exStyle, className, windowName, style, rect, parent, id,
                                                       barControlStyle);
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC resource = ::FindResourceA(instance, dialogTemplate, MAKEINTRESOURCEA(5));
    HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
    const auto* source = loaded ? static_cast<LPCDLGTEMPLATEA>(::LockResource(loaded)) : nullptr;
    if (!source)
        return FALSE;
    std::vector<DWORD> childTemplate = ChildTemplate(source, ::SizeofResource(instance, resource), style);
    const auto* creation = reinterpret_cast<LPCDLGTEMPLATEA>(childTemplate.data());
    controlBarStyle = barControlStyle;
    creationTemplate = creation;
    // The system makes the template without its ActiveX controls; the
    // dialog's initialisation adds them.
    const COccDialogTemplate withoutControls(creation);
    AfxHookWindowCreate(this, MAKEINTATOM(32770));
    HWND window = ::CreateDialogIndirectParamA(instance, withoutControls.Get(), parent ? parent->m_hWnd : nullptr,
                                               AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    creationTemplate = nullptr;
    if (!window || window != m_hWnd) {
        if (window)
            ::DestroyWindow(window);
        return FALSE;
    }
    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
    if (exStyle)
        ModifyStyleEx(0, exStyle);
    if (windowName)
        SetWindowText(windowName);
    dockSiteFrame = parent && parent->IsFrameWnd() ? static_cast<CFrameWnd*>(parent) : VaroGetParentFrame(parent);
    return TRUE;
}

BOOL CVaroDialogBar::OnInitDialog()
{
    Default();
    if (creationTemplate && COccManager::HasControls(creationTemplate))
        return COccManager::CreateDlgControls(this, creationTemplate);
    return TRUE;
}

BOOL CVaroDialogBar::OnPaneChrome(LPARAM clientPoint)
{
    POINT point = {static_cast<short>(LOWORD(clientPoint)), static_cast<short>(HIWORD(clientPoint))};
    ClientToScreen(&point);
    const int hit = HitTest(CPoint(point.x, point.y), TRUE);
    return hit == hitCaption || hit == hitMenuButton || hit == hitPinButton || hit == hitCloseButton;
}

BOOL CVaroDialogBar::OnEraseBkgnd(CDC* pDC)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(pDC->GetSafeHdc(), &client, uiGlobals.brushButtonFace);
    return TRUE;
}

void CVaroDialogBar::OnPaint()
{
    // Unlike a pane that a child window fills, the dialog shows its own
    // background between its controls: a repaint without an erase (a
    // docking layout, a docking marker gone from over it) draws it too, with
    // whatever erase handler the pane's own class gives it.
    CPaintDC dc(this);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
}

LRESULT CVaroDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!OnPaneChrome(lParam))
            return Default();
        break;
    case WM_WINDOWPOSCHANGING: {
        const LRESULT result = CVaroDockingControlBar::WindowProc(message, wParam, lParam);
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!CanBeResized() && !(position->flags & SWP_NOSIZE)) {
            const SIZE minimum = GetMinSize();
            if (IsHorizontal())
                position->cy = std::max<int>(position->cy, minimum.cy);
            else
                position->cx = std::max<int>(position->cx, minimum.cx);
        }
        return result;
    }
    default:
        break;
    }
    return CVaroDockingControlBar::WindowProc(message, wParam, lParam);
}
