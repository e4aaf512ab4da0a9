#include "ControlHost.h"

BEGIN_EVENTSINK_MAP(CControlHost, CWnd)
    ON_EVENT(CControlHost, kLongEventId, 1, OnLong, VTS_I4)
    ON_EVENT(CControlHost, kShortEventId, 1, OnShort, VTS_I2)
    ON_EVENT(CControlHost, kBoolEventId, 1, OnBool, VTS_BOOL)
    ON_EVENT(CControlHost, kClickId, 1, OnNone, VTS_NONE)
    ON_EVENT(CControlHost, kWaveId, 1, OnSelectionChanged, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CControlHost, kWaveId, 2, OnSelectionChanging, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CControlHost, kWaveId, 3, OnViewChanged, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CControlHost, kWaveId, 4, OnViewChanging, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CControlHost, kWaveId, 5, OnContextMenu, VTS_NONE)
    ON_EVENT(CControlHost, kWaveId, 7, OnMarkersChanged, VTS_NONE)
    ON_EVENT(CControlHost, kOtherWaveId, 6, OnAudioDropped, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4 VTS_I4 VTS_I2)
END_EVENTSINK_MAP()

void CControlHost::AddPair(const char* name, ULONG a, ULONG b, ULONG c, ULONG d)
{
    const auto join = [](ULONG high, ULONG low) { return (static_cast<ULONGLONG>(high) << 32) | low; };
    events.push_back(std::string(name) + " " + std::to_string(join(a, b)) + " " + std::to_string(join(c, d)));
}

void CControlHost::OnAudioDropped(ULONG objectHigh, ULONG objectLow, ULONG posHigh, ULONG posLow, long mask,
                                  short mode)
{
    const auto pointer = (static_cast<ULONGLONG>(objectHigh) << 32) | objectLow;
    dropped = reinterpret_cast<IUnknown*>(static_cast<ULONG_PTR>(pointer));
    const auto pos = (static_cast<ULONGLONG>(posHigh) << 32) | posLow;
    events.push_back("dropped at " + std::to_string(pos) + " mask " + std::to_string(mask) + " mode " +
                     std::to_string(mode));
}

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
