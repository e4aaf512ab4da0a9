#include "ControlHost.h"

BEGIN_EVENTSINK_MAP(CControlHost, CWnd)
    ON_EVENT(CControlHost, kLongEventId, 1, OnLong, VTS_I4)
    ON_EVENT(CControlHost, kShortEventId, 1, OnShort, VTS_I2)
    ON_EVENT(CControlHost, kBoolEventId, 1, OnBool, VTS_BOOL)
    ON_EVENT(CControlHost, kClickId, 1, OnNone, VTS_NONE)
END_EVENTSINK_MAP()

void ControlTest::SetUp()
{
    ASSERT_TRUE(AfxOleInit());
    ASSERT_TRUE(m_host.CreateEx(0, "STATIC", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 400,
                                nullptr, nullptr));
}

void ControlTest::TearDown()
{
    m_host.DestroyWindow();
    AfxOleTerm();
}

void ControlTest::Create(CWnd& control, REFCLSID clsid, const RECT& rect, UINT id)
{
    ASSERT_TRUE(control.CreateControl(clsid, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, &m_host, id));
    ASSERT_NE(control.GetSafeHwnd(), nullptr);
}

void ControlTest::Click(HWND window, int x, int y)
{
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void ControlTest::PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
