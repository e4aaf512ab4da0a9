#pragma once
// Message-map entries for the standard window messages: each one unpacks the
// message parameters into the handler's arguments.

#define AFX_WM(message, body) AFX_MSG_ENTRY(message, 0, 0, 0, nullptr, body)
#define AFX_WM_POINT CPoint(a.lParam)
#define AFX_WM_WND(value) CWnd::FromHandle(reinterpret_cast<HWND>(value))
#define AFX_WM_DC CDC::FromHandle(reinterpret_cast<HDC>(a.wParam))
// The scroll bar wrapper derives from CWnd alone, so the object pointer is the same.
#define AFX_WM_SCROLLBAR reinterpret_cast<CScrollBar*>(AFX_WM_WND(a.lParam))
#define AFX_WM_KEY static_cast<UINT>(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)
#define AFX_WM_MOUSE static_cast<UINT>(a.wParam), AFX_WM_POINT
#define AFX_WM_RESULT(expression) *a.pResult = static_cast<LRESULT>(expression)

#define ON_WM_CREATE() AFX_WM(WM_CREATE, AFX_WM_RESULT(self->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(a.lParam))))
#define ON_WM_NCCREATE() \
    AFX_WM(WM_NCCREATE, AFX_WM_RESULT(self->OnNcCreate(reinterpret_cast<LPCREATESTRUCTA>(a.lParam))))
#define ON_WM_DESTROY() AFX_WM(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() AFX_WM(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() AFX_WM(WM_PAINT, self->OnPaint())
#define ON_WM_NCPAINT() AFX_WM(WM_NCPAINT, self->OnNcPaint())
#define ON_WM_ERASEBKGND() AFX_WM(WM_ERASEBKGND, AFX_WM_RESULT(self->OnEraseBkgnd(AFX_WM_DC)))
#define ON_WM_SIZE() \
    AFX_WM(WM_SIZE, self->OnSize(static_cast<UINT>(a.wParam), static_cast<short>(LOWORD(a.lParam)), \
                                 static_cast<short>(HIWORD(a.lParam))))
#define ON_WM_SIZING() \
    AFX_WM(WM_SIZING, self->OnSizing(static_cast<UINT>(a.wParam), reinterpret_cast<LPRECT>(a.lParam)); \
           AFX_WM_RESULT(TRUE))
#define ON_WM_MOVE() \
    AFX_WM(WM_MOVE, self->OnMove(static_cast<short>(LOWORD(a.lParam)), static_cast<short>(HIWORD(a.lParam))))
#define ON_WM_MOVING() \
    AFX_WM(WM_MOVING, self->OnMoving(static_cast<UINT>(a.wParam), reinterpret_cast<LPRECT>(a.lParam)); \
           AFX_WM_RESULT(TRUE))
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WM(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(a.lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(a.lParam)))
#define ON_WM_NCCALCSIZE() \
    AFX_WM(WM_NCCALCSIZE, \
           self->OnNcCalcSize(static_cast<BOOL>(a.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(a.lParam)))
#define ON_WM_NCHITTEST() AFX_WM(WM_NCHITTEST, AFX_WM_RESULT(self->OnNcHitTest(AFX_WM_POINT)))
#define ON_WM_NCACTIVATE() AFX_WM(WM_NCACTIVATE, AFX_WM_RESULT(self->OnNcActivate(static_cast<BOOL>(a.wParam))))
#define ON_WM_NCMOUSEMOVE() AFX_WM(WM_NCMOUSEMOVE, self->OnNcMouseMove(AFX_WM_MOUSE))
#define ON_WM_NCLBUTTONDOWN() AFX_WM(WM_NCLBUTTONDOWN, self->OnNcLButtonDown(AFX_WM_MOUSE))
#define ON_WM_NCLBUTTONUP() AFX_WM(WM_NCLBUTTONUP, self->OnNcLButtonUp(AFX_WM_MOUSE))
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM(WM_NCLBUTTONDBLCLK, self->OnNcLButtonDblClk(AFX_WM_MOUSE))
#define ON_WM_NCRBUTTONDOWN() AFX_WM(WM_NCRBUTTONDOWN, self->OnNcRButtonDown(AFX_WM_MOUSE))
#define ON_WM_NCRBUTTONUP() AFX_WM(WM_NCRBUTTONUP, self->OnNcRButtonUp(AFX_WM_MOUSE))
#define ON_WM_LBUTTONDOWN() AFX_WM(WM_LBUTTONDOWN, self->OnLButtonDown(AFX_WM_MOUSE))
#define ON_WM_LBUTTONUP() AFX_WM(WM_LBUTTONUP, self->OnLButtonUp(AFX_WM_MOUSE))
#define ON_WM_LBUTTONDBLCLK() AFX_WM(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(AFX_WM_MOUSE))
#define ON_WM_RBUTTONDOWN() AFX_WM(WM_RBUTTONDOWN, self->OnRButtonDown(AFX_WM_MOUSE))
#define ON_WM_RBUTTONUP() AFX_WM(WM_RBUTTONUP, self->OnRButtonUp(AFX_WM_MOUSE))
#define ON_WM_RBUTTONDBLCLK() AFX_WM(WM_RBUTTONDBLCLK, self->OnRButtonDblClk(AFX_WM_MOUSE))
#define ON_WM_MBUTTONDOWN() AFX_WM(WM_MBUTTONDOWN, self->OnMButtonDown(AFX_WM_MOUSE))
#define ON_WM_MBUTTONUP() AFX_WM(WM_MBUTTONUP, self->OnMButtonUp(AFX_WM_MOUSE))
#define ON_WM_MOUSEMOVE() AFX_WM(WM_MOUSEMOVE, self->OnMouseMove(AFX_WM_MOUSE))
#define ON_WM_MOUSELEAVE() AFX_WM(WM_MOUSELEAVE, self->OnMouseLeave())
#define ON_WM_MOUSEWHEEL() \
    AFX_WM(WM_MOUSEWHEEL, AFX_WM_RESULT(self->OnMouseWheel(LOWORD(a.wParam), static_cast<short>(HIWORD(a.wParam)), \
                                                           AFX_WM_POINT)))
#define ON_WM_MOUSEACTIVATE() \
    AFX_WM(WM_MOUSEACTIVATE, AFX_WM_RESULT(self->OnMouseActivate(AFX_WM_WND(a.wParam), LOWORD(a.lParam), \
                                                                 HIWORD(a.lParam))))
#define ON_WM_SETCURSOR() \
    AFX_WM(WM_SETCURSOR, \
           AFX_WM_RESULT(self->OnSetCursor(AFX_WM_WND(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam))))
#define ON_WM_CAPTURECHANGED() AFX_WM(WM_CAPTURECHANGED, self->OnCaptureChanged(AFX_WM_WND(a.lParam)))
#define ON_WM_SETFOCUS() AFX_WM(WM_SETFOCUS, self->OnSetFocus(AFX_WM_WND(a.wParam)))
#define ON_WM_KILLFOCUS() AFX_WM(WM_KILLFOCUS, self->OnKillFocus(AFX_WM_WND(a.wParam)))
#define ON_WM_CONTEXTMENU() AFX_WM(WM_CONTEXTMENU, self->OnContextMenu(AFX_WM_WND(a.wParam), AFX_WM_POINT))
#define ON_WM_CANCELMODE() AFX_WM(WM_CANCELMODE, self->OnCancelMode())
#define ON_WM_KEYDOWN() AFX_WM(WM_KEYDOWN, self->OnKeyDown(AFX_WM_KEY))
#define ON_WM_KEYUP() AFX_WM(WM_KEYUP, self->OnKeyUp(AFX_WM_KEY))
#define ON_WM_CHAR() AFX_WM(WM_CHAR, self->OnChar(AFX_WM_KEY))
#define ON_WM_SYSKEYDOWN() AFX_WM(WM_SYSKEYDOWN, self->OnSysKeyDown(AFX_WM_KEY))
#define ON_WM_SYSKEYUP() AFX_WM(WM_SYSKEYUP, self->OnSysKeyUp(AFX_WM_KEY))
#define ON_WM_SYSCHAR() AFX_WM(WM_SYSCHAR, self->OnSysChar(AFX_WM_KEY))
#define ON_WM_TIMER() AFX_WM(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(a.wParam)))
#define ON_WM_SETTINGCHANGE() \
    AFX_WM(WM_SETTINGCHANGE, self->OnSettingChange(static_cast<UINT>(a.wParam), reinterpret_cast<LPCSTR>(a.lParam)))
#define ON_WM_SYSCOLORCHANGE() AFX_WM(WM_SYSCOLORCHANGE, self->OnSysColorChange())
#define ON_WM_TIMECHANGE() AFX_WM(WM_TIMECHANGE, self->OnTimeChange())
#define ON_WM_QUERYNEWPALETTE() AFX_WM(WM_QUERYNEWPALETTE, AFX_WM_RESULT(self->OnQueryNewPalette()))
#define ON_WM_PALETTECHANGED() AFX_WM(WM_PALETTECHANGED, self->OnPaletteChanged(AFX_WM_WND(a.wParam)))
#define ON_WM_STYLECHANGED() \
    AFX_WM(WM_STYLECHANGED, self->OnStyleChanged(static_cast<int>(a.wParam), reinterpret_cast<LPSTYLESTRUCT>(a.lParam)))
#define ON_WM_STYLECHANGING() \
    AFX_WM(WM_STYLECHANGING, \
           self->OnStyleChanging(static_cast<int>(a.wParam), reinterpret_cast<LPSTYLESTRUCT>(a.lParam)))
#define ON_WM_GETMINMAXINFO() AFX_WM(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(a.lParam)))
#define ON_WM_ENTERSIZEMOVE() AFX_WM(WM_ENTERSIZEMOVE, self->OnEnterSizeMove())
#define ON_WM_EXITSIZEMOVE() AFX_WM(WM_EXITSIZEMOVE, self->OnExitSizeMove())
#define ON_WM_ACTIVATE() \
    AFX_WM(WM_ACTIVATE, self->OnActivate(LOWORD(a.wParam), AFX_WM_WND(a.lParam), static_cast<BOOL>(HIWORD(a.wParam))))
#define ON_WM_ACTIVATEAPP() \
    AFX_WM(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(a.wParam), static_cast<DWORD>(a.lParam)))
#define ON_WM_SHOWWINDOW() \
    AFX_WM(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(a.wParam), static_cast<UINT>(a.lParam)))
#define ON_WM_ENABLE() AFX_WM(WM_ENABLE, self->OnEnable(static_cast<BOOL>(a.wParam)))
#define ON_WM_GETDLGCODE() AFX_WM(WM_GETDLGCODE, AFX_WM_RESULT(self->OnGetDlgCode()))
#define ON_WM_GETOBJECT() \
    AFX_WM(WM_GETOBJECT, AFX_WM_RESULT(self->OnGetObject(a.wParam, a.lParam)))
#define ON_WM_CTLCOLOR() \
    AFX_WM(WM_CTLCOLOR, *a.pResult = reinterpret_cast<LRESULT>( \
                            self->OnCtlColor(AFX_WM_DC, AFX_WM_WND(a.lParam), static_cast<UINT>(a.nCode))))
#define ON_WM_HSCROLL() \
    AFX_WM(WM_HSCROLL, self->OnHScroll(LOWORD(a.wParam), HIWORD(a.wParam), AFX_WM_SCROLLBAR))
#define ON_WM_VSCROLL() \
    AFX_WM(WM_VSCROLL, self->OnVScroll(LOWORD(a.wParam), HIWORD(a.wParam), AFX_WM_SCROLLBAR))
#define ON_WM_DROPFILES() AFX_WM(WM_DROPFILES, self->OnDropFiles(reinterpret_cast<HDROP>(a.wParam)))
#define ON_WM_QUERYENDSESSION() AFX_WM(WM_QUERYENDSESSION, AFX_WM_RESULT(self->OnQueryEndSession()))
#define ON_WM_ENDSESSION() AFX_WM(WM_ENDSESSION, self->OnEndSession(static_cast<BOOL>(a.wParam)))
#define ON_WM_INITMENU() \
    AFX_WM(WM_INITMENU, self->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(a.wParam))))
#define ON_WM_INITMENUPOPUP() \
    AFX_WM(WM_INITMENUPOPUP, self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(a.wParam)), \
                                                   LOWORD(a.lParam), static_cast<BOOL>(HIWORD(a.lParam))))
#define ON_WM_MENUSELECT() \
    AFX_WM(WM_MENUSELECT, \
           self->OnMenuSelect(LOWORD(a.wParam), HIWORD(a.wParam), reinterpret_cast<HMENU>(a.lParam)))
#define ON_WM_ENTERIDLE() AFX_WM(WM_ENTERIDLE, self->OnEnterIdle(static_cast<UINT>(a.wParam), AFX_WM_WND(a.lParam)))
#define ON_WM_ENTERMENULOOP() AFX_WM(WM_ENTERMENULOOP, self->OnEnterMenuLoop(static_cast<BOOL>(a.wParam)))
#define ON_WM_EXITMENULOOP() AFX_WM(WM_EXITMENULOOP, self->OnExitMenuLoop(static_cast<BOOL>(a.wParam)))
#define ON_WM_SYSCOMMAND() AFX_WM(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(a.wParam), a.lParam))
#define ON_WM_DRAWITEM() \
    AFX_WM(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(a.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(a.lParam)); \
           AFX_WM_RESULT(TRUE))
#define ON_WM_MEASUREITEM() \
    AFX_WM(WM_MEASUREITEM, \
           self->OnMeasureItem(static_cast<int>(a.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(a.lParam)); \
           AFX_WM_RESULT(TRUE))
#define ON_WM_CHILDACTIVATE() AFX_WM(WM_CHILDACTIVATE, self->OnChildActivate())
#define ON_WM_PARENTNOTIFY() AFX_WM(WM_PARENTNOTIFY, self->OnParentNotify(static_cast<UINT>(a.wParam), a.lParam))
#define ON_WM_HELPINFO() AFX_WM(WM_HELP, AFX_WM_RESULT(self->OnHelpInfo(reinterpret_cast<HELPINFO*>(a.lParam))))
#define ON_WM_COPYDATA() \
    AFX_WM(WM_COPYDATA, \
           AFX_WM_RESULT(self->OnCopyData(AFX_WM_WND(a.wParam), reinterpret_cast<COPYDATASTRUCT*>(a.lParam))))
#define ON_WM_MDIACTIVATE() \
    AFX_WM(WM_MDIACTIVATE, self->OnMDIActivate(reinterpret_cast<HWND>(a.lParam) == self->m_hWnd, \
                                               AFX_WM_WND(a.lParam), AFX_WM_WND(a.wParam)))
