#pragma once
// A window that hosts the engine's controls through the class library's
// control container and writes down every event they fire.
#include <string>
#include <vector>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/ole/EventSinkMap.h"
#include "classlib/ole/OleInit.h"
#include "classlib/windows/Wnd.h"

#include <gtest/gtest.h>

// Control ids, one per kind of event argument.
constexpr UINT kLongEventId = 1001;    // event 1 (long)
constexpr UINT kShortEventId = 1002;   // event 1 (short)
constexpr UINT kBoolEventId = 1003;    // event 1 (VARIANT_BOOL)
constexpr UINT kClickId = 1004;        // event 1 ()
constexpr UINT kWaveId = 1027;         // waveform displays
constexpr UINT kOtherWaveId = 1028;

class CControlHost : public CWnd
{
public:
    std::vector<std::string> events;

protected:
    void OnLong(long value) { events.push_back("long " + std::to_string(value)); }
    void OnShort(short value) { events.push_back("short " + std::to_string(value)); }
    void OnBool(BOOL value) { events.push_back(value ? "bool on" : "bool off"); }
    void OnNone() { events.push_back("event"); }
    // A waveform display's events, its 64-bit values joined from their halves.
    void OnSelectionChanged(ULONG a, ULONG b, ULONG c, ULONG d) { AddPair("selection", a, b, c, d); }
    void OnSelectionChanging(ULONG a, ULONG b, ULONG c, ULONG d) { AddPair("selecting", a, b, c, d); }
    void OnViewChanged(ULONG a, ULONG b, ULONG c, ULONG d) { AddPair("view", a, b, c, d); }
    void OnViewChanging(ULONG a, ULONG b, ULONG c, ULONG d) { AddPair("viewing", a, b, c, d); }
    void OnContextMenu() { events.push_back("context menu"); }
    void OnMarkersChanged() { events.push_back("markers changed"); }
    void OnAudioDropped(ULONG objectHigh, ULONG objectLow, ULONG posHigh, ULONG posLow, long mask, short mode);
    void AddPair(const char* name, ULONG a, ULONG b, ULONG c, ULONG d);

public:
    // The audio of the last drop, kept as the program keeps its clipboard.
    CComPtr<IUnknown> dropped;

protected:
    DECLARE_EVENTSINK_MAP()
};

class ControlTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates control clsid in the host; fails the test when it cannot.
    void Create(CWnd& control, REFCLSID clsid, const RECT& rect, UINT id);
    static void Click(HWND window, int x, int y);
    static void PumpMessages();

    CControlHost m_host;
};
