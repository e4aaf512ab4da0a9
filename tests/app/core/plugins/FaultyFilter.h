// A DirectX plug-in that crashes: a pass-through DirectShow filter that
// writes through a null pointer when the graph starts or when a sample
// arrives, made directly by tests of the program's own filter graph.
#pragma once

#include <windows.h>
#include <strmif.h>

#include "classlib/com/ComPtr.h"

namespace plugin_test {

enum class Fault
{
    OnStart,
    OnSample,
};

// {A28667CB-E6F6-40FE-AEA1-3F5CE1CEF2EC}
inline constexpr CLSID CLSID_FaultyFilter = {0xa28667cb, 0xe6f6, 0x40fe, {0xae, 0xa1, 0x3f, 0x5c, 0xe1, 0xce, 0xf2, 0xec}};

CComPtr<IBaseFilter> MakeFaultyFilter(Fault fault);

} // namespace plugin_test
