#include "ZoomBar.h"

#include <cstdlib>
#include <string>

#include "RecordingWindowResource.h"

namespace {

const char* const kPercentages[] = {"100%", "200%", "500%", "1000%", "2000%", "5000%"};

} // namespace

BOOL CZoomBar::Create(CWnd* pParent, UINT nTemplateId, DWORD dwStyle, UINT nId)
{
    if (!CVaroDialogToolBar::Create(pParent, nTemplateId, dwStyle, nId))
        return FALSE;
    if (HWND hCombo = Combo())
        for (const char* pszPercent : kPercentages)
            ::SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszPercent));
    return TRUE;
}

HWND CZoomBar::Combo() const
{
    return m_dialog.m_hWnd ? ::GetDlgItem(m_dialog.m_hWnd, IDC_VERTICAL_ZOOM) : nullptr;
}

void CZoomBar::SetZoom(int nPercent)
{
    HWND hCombo = Combo();
    if (!hCombo)
        return;
    const std::string text = std::to_string(nPercent) + "%";
    if (WindowTextOf(hCombo) == text)
        return;
    if (::SendMessageA(hCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) ==
        CB_ERR)
        ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SetWindowTextA(hCombo, text.c_str());
}

int CZoomBar::GetZoom() const
{
    HWND hCombo = Combo();
    if (!hCombo)
        return 100;
    std::string text;
    const LRESULT nSelected = ::SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (nSelected != CB_ERR) {
        const LRESULT nLength = ::SendMessageA(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(nSelected), 0);
        text.assign(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, '\0');
        ::SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nSelected), reinterpret_cast<LPARAM>(text.data()));
    } else {
        text = WindowTextOf(hCombo);
    }
    const int nPercent = std::atoi(text.c_str());
    return nPercent > 0 ? nPercent : 1;
}

BOOL CZoomBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        TranslateMessage(pMsg);
        DispatchMessageA(pMsg);
        return TRUE;
    }
    return CVaroDialogToolBar::PreTranslateMessage(pMsg);
}
