#include "OutLevelBar.h"

#include <cmath>

#include "MainFrameResource.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/WindowMessageMap.h"
#include "document/PlaybackDeviceSource.h"

IMPLEMENT_DYNCREATE(COutLevelBar, CVaroDialogBar)

BEGIN_MESSAGE_MAP(COutLevelBar, CVaroDialogBar)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(COutLevelBar, CVaroDialogBar)
    ON_EVENT(COutLevelBar, IDC_OUTPUT_LEVEL, 1, OnLevelChanged, VTS_I4)
END_EVENTSINK_MAP()

float OutputGainFromLevel(int nLevel)
{
    if (nLevel <= kSilentOutputLevel)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, nLevel / 200.0));
}

COutLevelBar::COutLevelBar()
{
    m_backgroundBrush.CreateSolidBrush(RGB(40, 85, 130));
}

BOOL COutLevelBar::OnEraseBkgnd(CDC* pDC)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(pDC->GetSafeHdc(), &client, m_backgroundBrush);
    return TRUE;
}

void COutLevelBar::OnSize(UINT nType, int cx, int cy)
{
    CVaroDialogBar::OnSize(nType, cx, cy);
    if (HWND hSlider = ::GetDlgItem(m_hWnd, IDC_OUTPUT_LEVEL)) {
        ::MoveWindow(hSlider, (cx - 40) / 2, 10, 80, cy - 20, FALSE);
        ::InvalidateRect(hSlider, nullptr, TRUE);
    }
}

// Without a device, or one without a volume, the slider changes nothing.
void COutLevelBar::OnLevelChanged(long nLevel)
{
    auto* pSource = dynamic_cast<IPlaybackDeviceSource*>(AfxGetApp());
    CComQIPtr<IOutputVolume> volume(pSource ? static_cast<IUnknown*>(pSource->GetPlaybackDevice()) : nullptr);
    if (volume)
        volume->SetGain(OutputGainFromLevel(static_cast<int>(nLevel)));
}
