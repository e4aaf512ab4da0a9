#include "dialogs/HyperLink.h"

#include <shellapi.h>

#include "classlib/app/WinApp.h"
#include "classlib/core/ModuleState.h"
#include "classlib/core/RegistryKey.h"
#include "classlib/gdi/ClientDC.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kToolId = 1;
constexpr UINT kHoverPeriod = 100;
constexpr UINT kLinkCursorId = 106;

// The default value of a key under HKEY_CLASSES_ROOT; false when it cannot be read.
bool ReadClassesDefault(const CString& strKey, CString& strValue)
{
    RegistryKey key;
    if (key.Open(HKEY_CLASSES_ROOT, strKey, KEY_READ) != ERROR_SUCCESS)
        return false;
    char szValue[MAX_PATH] = {};
    LONG nLength = sizeof szValue;
    if (::RegQueryValueA(key.Get(), nullptr, szValue, &nLength) != ERROR_SUCCESS)
        return false;
    strValue = szValue;
    return true;
}

} // namespace

void CHyperLink::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    ModifyStyle(0, SS_NOTIFY);
    CString strText;
    GetWindowText(strText);
    if (m_strAddress.IsEmpty())
        m_strAddress = strText;
    if (strText.IsEmpty())
        SetWindowText(m_strAddress);

    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    LOGFONTA description = {};
    ::GetObjectA(hFont, sizeof description, &description);
    m_standardFont.CreateFontIndirect(&description);
    description.lfUnderline = TRUE;
    m_underlineFont.CreateFontIndirect(&description);

    PositionWindow();
    SetDefaultCursor();

    m_toolTip.Create(this);
    RECT client;
    GetClientRect(&client);
    m_toolTip.AddTool(this, m_strAddress, &client, kToolId);
}

void CHyperLink::SetURL(const CString& strAddress)
{
    m_strAddress = strAddress;
    if (!::IsWindow(m_hWnd))
        return;
    PositionWindow();
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.UpdateTipText(m_strAddress, this, kToolId);
}

BOOL CHyperLink::PreTranslateMessage(MSG* pMsg)
{
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CHyperLink::DestroyWindow()
{
    KillTimer(m_nTimerId);
    return CStatic::DestroyWindow();
}

void CHyperLink::OnClicked()
{
    m_bMouseOver = FALSE;
    const INT_PTR nResult = GotoURL(m_strAddress);
    m_bVisited = nResult > 32;
    if (m_bVisited) {
        Invalidate();
        return;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    ReportError(nResult);
}

HBRUSH CHyperLink::CtlColor(CDC* pDC, UINT)
{
    const HDC hDC = pDC->GetSafeHdc();
    ::SetTextColor(hDC, m_bMouseOver ? m_crHover : m_bVisited ? m_crVisited : m_crLink);
    ::SetBkMode(hDC, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CHyperLink::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bMouseOver) {
        m_bMouseOver = TRUE;
        SetLinkFont(m_underlineFont);
        SetTimer(m_nTimerId, kHoverPeriod, nullptr);
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CHyperLink::OnTimer(UINT_PTR nIDEvent)
{
    const DWORD dwPos = ::GetMessagePos();
    POINT point = {static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos))};
    ScreenToClient(&point);
    RECT client;
    GetClientRect(&client);
    if (!::PtInRect(&client, point)) {
        m_bMouseOver = FALSE;
        KillTimer(m_nTimerId);
        SetLinkFont(m_standardFont);
        RepaintWithBackground(client);
    }
    CStatic::OnTimer(nIDEvent);
}

// The link draws its text on whatever lies below it: the parent paints its
// background there first, or the underline of the hover stays visible. The
// area reaches below the link, where a fitted link's underline may fall.
void CHyperLink::RepaintWithBackground(RECT area)
{
    area.bottom += 10;
    const HWND hParent = ::GetParent(m_hWnd);
    if (!hParent) {
        ::InvalidateRect(m_hWnd, &area, TRUE);
        return;
    }
    ::MapWindowPoints(m_hWnd, hParent, reinterpret_cast<POINT*>(&area), 2);
    ::RedrawWindow(hParent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CHyperLink::SetLinkFont(CFont& font)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
}

BOOL CHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_linkCursor.Get())
        return FALSE;
    ::SetCursor(m_linkCursor.Get());
    return TRUE;
}

void CHyperLink::PositionWindow()
{
    if (!::IsWindow(m_hWnd) || !m_bAdjustToFit)
        return;
    CString strText;
    GetWindowText(strText);
    RECT window;
    RECT client;
    GetWindowRect(&window);
    GetClientRect(&client);
    SIZE text = {};
    {
        CClientDC dc(this);
        SelectedObject font(dc.GetSafeHdc(), static_cast<HFONT>(m_underlineFont.GetSafeHandle()));
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), strText, strText.GetLength(), &text);
    }
    const int nBorderX = (window.right - window.left) - client.right;
    const int nBorderY = (window.bottom - window.top) - client.bottom;
    const int nWidth = text.cx + nBorderX;
    const int nHeight = text.cy + nBorderY;
    const DWORD dwStyle = GetStyle();
    CWnd* pParent = GetParent();
    if (pParent)
        pParent->ScreenToClient(&window);
    int x = window.left;
    int y = window.top;
    if ((dwStyle & SS_TYPEMASK) == SS_CENTER)
        x = (window.left + window.right - nWidth) / 2;
    else if ((dwStyle & SS_TYPEMASK) == SS_RIGHT)
        x = window.right - nWidth;
    if (dwStyle & SS_CENTERIMAGE)
        y = (window.top + window.bottom - nHeight) / 2;
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHyperLink::SetDefaultCursor()
{
    if (m_linkCursor.Get())
        return;
    char szWindows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(szWindows, MAX_PATH);
    const CString strHelp = CString(szWindows) + "\\winhlp32.exe";
    if (HMODULE hModule = ::LoadLibraryExA(strHelp, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        if (HCURSOR hCursor = ::LoadCursorA(hModule, MAKEINTRESOURCEA(kLinkCursorId)))
            m_linkCursor.Reset(static_cast<HCURSOR>(::CopyImage(hCursor, IMAGE_CURSOR, 0, 0, 0)));
        ::FreeLibrary(hModule);
    }
}

INT_PTR CHyperLink::GotoURL(const CString& strAddress)
{
    const INT_PTR nShell = reinterpret_cast<INT_PTR>(::ShellExecuteA(nullptr, "open", strAddress, nullptr, nullptr, SW_SHOW));
    if (nShell > 32)
        return nShell;
    CString strClass;
    CString strCommand;
    if (!ReadClassesDefault(".htm", strClass) || !ReadClassesDefault(strClass + "\\shell\\open\\command", strCommand))
        return nShell;
    int nCut = strCommand.Find("\"%1\"");
    if (nCut < 0)
        nCut = strCommand.Find("%1");
    if (nCut >= 0)
        strCommand = strCommand.Left(nCut);
    strCommand += " " + strAddress;
    return static_cast<INT_PTR>(::WinExec(strCommand, SW_SHOW));
}

CString CHyperLink::ErrorText(INT_PTR nCode)
{
    switch (nCode) {
    case 0: return "The operating system is out\nof memory or resources.";
    case SE_ERR_FNF: return "The specified file was not found.";
    case SE_ERR_PNF: return "The specified path was not found.";
    case SE_ERR_ACCESSDENIED: return "The operating system denied\naccess to the specified file.";
    case SE_ERR_OOM: return "There was not enough memory to complete the operation.";
    case ERROR_BAD_FORMAT: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case SE_ERR_SHARE: return "A sharing violation occurred. ";
    case SE_ERR_ASSOCINCOMPLETE: return "The filename association is\nincomplete or invalid.";
    case SE_ERR_DDETIMEOUT: return "The DDE transaction could not\nbe completed because the request timed out.";
    case SE_ERR_DDEFAIL: return "The DDE transaction failed.";
    case SE_ERR_DDEBUSY:
        return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case SE_ERR_NOASSOC: return "There is no application associated\nwith the given filename extension.";
    case SE_ERR_DLLNOTFOUND: return "The specified dynamic-link library was not found.";
    default: {
        CString strText;
        strText.Format("Unknown Error (%d) occurred.", static_cast<int>(nCode));
        return strText;
    }
    }
}

void CHyperLink::ReportError(INT_PTR nCode)
{
    AfxMessageBox("Unable to open hyperlink:\n\n" + ErrorText(nCode), MB_ICONEXCLAMATION);
}
