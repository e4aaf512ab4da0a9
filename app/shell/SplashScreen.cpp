#include "SplashScreen.h"

#include "StartupChecks.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"

BEGIN_MESSAGE_MAP(CSplashScreen, CBaseDialog)
    ON_WM_CTLCOLOR()
    ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSplashScreen, CBaseDialog)
    ON_EVENT(CSplashScreen, IDC_ABOUT_CLOSE, 1, OnCloseClicked, VTS_NONE)
END_EVENTSINK_MAP()

CSplashScreen::CSplashScreen(UINT nIDTemplate, CWnd* pParentWnd) : CBaseDialog(nIDTemplate, pParentWnd)
{
    SetBackgroundColor(RGB(255, 255, 255), FALSE);
}

void CSplashScreen::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOMEPAGE_LINK, m_link);
}

CString CSplashScreen::VersionText()
{
    const VS_FIXEDFILEINFO version = GetOwnVersion();
    CString strFormat;
    strFormat.LoadString(IDS_VERSION_FORMAT);
    CString strText;
    strText.Format(strFormat, HIWORD(version.dwProductVersionMS), LOWORD(version.dwProductVersionMS),
                   HIWORD(version.dwProductVersionLS), LOWORD(version.dwProductVersionLS));
    return strText;
}

BOOL CSplashScreen::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    RECT window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left - 1, window.bottom - window.top - 1,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetDlgItemText(IDC_VERSION_TEXT, VersionText());
    m_link.SetURL(kMakerAddress);
    return TRUE;
}

HBRUSH CSplashScreen::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return CBaseDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CSplashScreen::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kSplashTimer)
        return;
    KillTimer(kSplashTimer);
    // Only the modeless splash window runs the timer: it goes for good.
    DestroyWindow();
}
