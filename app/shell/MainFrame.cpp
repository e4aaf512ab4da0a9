#include "MainFrame.h"

#include <iterator>

#include "AudioDrop.h"
#include "SingleInstance.h"
#include "TarnwickApp.h"
#include "resource.h"
#include "classlib/com/ComPtr.h"
#include "classlib/windows/WindowProcedure.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_REGISTERED_MESSAGE(g_nAudioDropMessage, OnAudioDrop)
    ON_REGISTERED_MESSAGE(g_nSecondInstanceMessage, OnSecondInstance)
END_MESSAGE_MAP()

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Answers of the drop message: the frame takes drops; nothing was taken.
const LRESULT kTakesDrops = 2;
const WPARAM kAskTakesDrops = 0;
const WPARAM kTakeDrop = 1;

} // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wndClass = {};
    if (!GetClassInfoA(hInstance, kMainWindowClassName, &wndClass)) {
        if (!AfxEnsureFrameworkClass(cs.lpszClass) || !GetClassInfoA(hInstance, cs.lpszClass, &wndClass))
            return FALSE;
        wndClass.hInstance = hInstance;
        wndClass.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDR_MAINFRAME));
        wndClass.lpszClassName = kMainWindowClassName;
        if (!AfxRegisterClass(&wndClass))
            return FALSE;
    }
    cs.lpszClass = kMainWindowClassName;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    RecalcLayout();
    return 0;
}

LRESULT CMainFrame::OnAudioDrop(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kAskTakesDrops)
        return kTakesDrops;
    if (wParam != kTakeDrop)
        return 0;
    DroppedAudio dropped;
    if (lParam <= 0 || FAILED(ReadSharedDropBlock(static_cast<size_t>(lParam), dropped)))
        return kTakesDrops;
    CComPtr<IAudioObject> audio;
    audio.Attach(dropped.pAudio);
    if (auto* pApp = dynamic_cast<CTarnwickApp*>(AfxGetApp()))
        pApp->NewRecordingFromAudio(audio, dropped.nChannelMask, "");
    return kTakesDrops;
}

LRESULT CMainFrame::OnSecondInstance(WPARAM, LPARAM)
{
    if (auto* pApp = dynamic_cast<CTarnwickApp*>(AfxGetApp()))
        pApp->OpenHandedOverCommandLine();
    return 0;
}
