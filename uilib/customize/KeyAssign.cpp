#include "customize/KeyAssign.h"

#include <string>

#include "commandbars/KeyboardManager.h"

BEGIN_MESSAGE_MAP(CKeyAssign, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr LPARAM repeatBit = 1 << 30;

BYTE ModifierFlag(WPARAM key)
{
    switch (key) {
    case VK_SHIFT: return FSHIFT;
    case VK_CONTROL: return FCONTROL;
    case VK_MENU: return FALT;
    default: return 0;
    }
}

} // namespace

void CKeyAssign::ResetKey()
{
    accel = {};
    complete = FALSE;
    if (m_hWnd)
        SetWindowText("");
}

void CKeyAssign::ShowKey()
{
    std::string text;
    CVaroKeyHelper(&accel).FormatAccelerator(text);
    SetWindowText(text.c_str());
}

BOOL CKeyAssign::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        armed = TRUE;
        SetFocus();
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return OnKey(*msg);
    default:
        return CEdit::PreTranslateMessage(msg);
    }
}

BOOL CKeyAssign::OnKey(const MSG& msg)
{
    const BOOL down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    // A new key after a complete one starts over; a held key does not.
    if (down && complete && !(msg.lParam & repeatBit))
        ResetKey();
    if (const BYTE modifier = ModifierFlag(msg.wParam)) {
        if (!complete)
            accel.fVirt = down ? static_cast<BYTE>(accel.fVirt | modifier) : static_cast<BYTE>(accel.fVirt & ~modifier);
    } else if (!complete) {
        if (!armed) {
            armed = TRUE;
            return TRUE;
        }
        accel.key = static_cast<WORD>(msg.wParam);
        if (down) {
            complete = TRUE;
            accel.fVirt |= FVIRTKEY;
        }
    }
    if (!(accel.fVirt & (FCONTROL | FSHIFT | FALT)) && (accel.fVirt & FVIRTKEY)) {
        if (msg.wParam == VK_TAB) {
            ResetKey();
            return FALSE;
        }
        if (msg.wParam == VK_ESCAPE) {
            ResetKey();
            return TRUE;
        }
    }
    ShowKey();
    return TRUE;
}

void CKeyAssign::OnKillFocus(CWnd*)
{
    armed = FALSE;
    Default();
}
