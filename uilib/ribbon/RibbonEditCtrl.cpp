#include "ribbon/RibbonEditCtrl.h"

#include <algorithm>
#include <vector>

#include "classlib/docview/FrameWnd.h"
#include "frames/FrameImpl.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/gdi/PaintDC.h"
#include "commandbars/PopupMenu.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonPanel.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"
#include "theme/PaintHelpers.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNAMIC(CVaroRibbonEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CVaroRibbonEditCtrl, CRichEditCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_KEYDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSELEAVE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

std::string CVaroRibbonEditCtrl::WindowText() const
{
    std::vector<char> text(static_cast<size_t>(GetWindowTextLength()) + 1);
    GetWindowText(text.data(), static_cast<int>(text.size()));
    return text.data();
}

void CVaroRibbonEditCtrl::OnSetFocus(CWnd*)
{
    Default();
    element.hasFocus = TRUE;
    element.Redraw();
    savedText = WindowText();
}

void CVaroRibbonEditCtrl::OnKillFocus(CWnd*)
{
    Default();
    element.hasFocus = FALSE;
    element.Redraw();
    SetSel(0, 0);
    Invalidate();
    savedText = WindowText();
}

void CVaroRibbonEditCtrl::OnChange()
{
    element.editText = WindowText();
}

void CVaroRibbonEditCtrl::OnKeyDown(UINT, UINT, UINT)
{
    const POINT before = PosFromChar(0);
    Default();
    const POINT after = PosFromChar(0);
    if (before.x != after.x)
        Invalidate();
}

void CVaroRibbonEditCtrl::OnContextMenu(CWnd*, CPoint point)
{
    if (CVaroPopupMenu::GetActivePopup())
        return;
    CVaroRibbonBar* bar = element.FindOwningRibbonBar();
    if (!bar)
        return;
    inContextMenu = TRUE;
    bar->ShowContextMenu(this, point.x, point.y, &element);
    inContextMenu = FALSE;
}

void CVaroRibbonEditCtrl::OnMouseLeave()
{
    tracking = FALSE;
    if (CWnd* host = element.GetParentWnd(); host && host->GetSafeHwnd())
        host->SendMessage(WM_MOUSELEAVE);
}

void CVaroRibbonEditCtrl::OnPaint()
{
    if (element.alignment != 0) {
        Default();
        return;
    }
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    CVaroMemDC buffer(paint.GetSafeHdc(), m_hWnd);
    const HDC dc = buffer.GetDC();
    CVaroRibbonPanel* panel = element.FindParentPanel();
    COLORREF text = uiGlobals.colorWindowText, selectionBack = uiGlobals.colorHighlight,
             selectionText = uiGlobals.colorHighlightText;
    GetVisualManager()->OnFillRibbonEdit(dc, &element, client,
                                         element.highlighted || element.droppedDown || element.hasFocus,
                                         panel && panel->highlighted, element.IsDisabled(), text, selectionBack,
                                         selectionText);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const SelectedObject selectedFont(dc, font ? font : uiGlobals.fontRegular);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const std::string content = WindowText();
    const POINT origin = PosFromChar(0);
    const UINT flags = DT_SINGLELINE | DT_NOPREFIX | ((GetExStyle() & WS_EX_LAYOUTRTL) ? DT_RIGHT : 0);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    element.DrawElementText(dc, content, {origin.x, origin.y, client.right, client.bottom}, flags, text);
    long start = 0, end = 0;
    GetSel(start, end);
    if (start < end && !content.empty()) {
        auto edge = [&](long index) {
            if (index < static_cast<long>(content.size()))
                return static_cast<int>(PosFromChar(static_cast<UINT>(index)).x);
            SIZE extent = {};
            GetTextExtentPoint32A(dc, content.c_str(), static_cast<int>(content.size()), &extent);
            return static_cast<int>(origin.x + extent.cx);
        };
        SIZE line = {};
        GetTextExtentPoint32A(dc, "Ay", 2, &line);
        const RECT selection = {edge(start), origin.y, edge(end), origin.y + line.cy};
        FillSolidRect(dc, selection, selectionBack);
        const std::string chosen =
            content.substr(static_cast<size_t>(start), static_cast<size_t>(std::min<long>(end, content.size()) - start));
        element.DrawElementText(dc, chosen, {selection.left, selection.top, client.right, client.bottom}, flags,
                                selectionText);
    }
    RestoreDC(dc, saved);
    SetBkMode(dc, oldMode);
}

void CVaroRibbonEditCtrl::GiveFocusToFrame()
{
    if (CFrameWnd* frame = VaroGetParentFrame(element.FindOwningRibbonBar()))
        frame->SetFocus();
}

BOOL CVaroRibbonEditCtrl::HandleKey(UINT key)
{
    const BOOL control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    const BOOL open = element.popupMenu != nullptr;
    if ((control && (key == 'C' || key == VK_INSERT))) {
        Copy();
        return TRUE;
    }
    if ((control && key == 'V') || (shift && key == VK_INSERT)) {
        Paste();
        return TRUE;
    }
    if ((control && key == 'X') || (shift && key == VK_DELETE)) {
        Cut();
        return TRUE;
    }
    switch (key) {
    case VK_TAB:
        if (CVaroRibbonPanel* panel = element.FindParentPanel()) {
            GiveFocusToFrame();
            panel->OnKey(VK_TAB);
        }
        return TRUE;
    case VK_RETURN:
        if (open)
            return FALSE;
        element.SetBoxText(WindowText());
        element.RaiseCommand(TRUE);
        GiveFocusToFrame();
        return TRUE;
    case VK_ESCAPE:
        if (open) {
            element.ClosePopupMenu();
            return TRUE;
        }
        SetWindowText(savedText.c_str());
        element.SetBoxText(savedText);
        GiveFocusToFrame();
        return TRUE;
    case VK_DOWN:
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT:
        if (open) {
            if (CWnd* popup = element.popupMenu; popup && popup->GetSafeHwnd())
                popup->SendMessage(WM_KEYDOWN, key);
            return TRUE;
        }
        if (key == VK_DOWN && element.dropDownBox) {
            element.OpenDropDown();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CVaroRibbonEditCtrl::PreTranslateMessage(MSG* msg)
{
    if (inContextMenu)
        return CRichEditCtrl::PreTranslateMessage(msg);
    switch (msg->message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEMOVE:
        if (!element.IsDisabled()) {
            if (!tracking) {
                TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
                tracking = TrackMouseEvent(&track);
                Invalidate();
            }
            CWnd* host = element.GetParentWnd();
            if (!element.highlighted && host && host->GetSafeHwnd()) {
                POINT cursor;
                GetCursorPos(&cursor);
                host->ScreenToClient(&cursor);
                host->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
            }
        }
        break;
    case WM_KEYDOWN:
        if (!element.IsDisabled() && HandleKey(static_cast<UINT>(msg->wParam)))
            return TRUE;
        break;
    default:
        break;
    }
    return CRichEditCtrl::PreTranslateMessage(msg);
}
