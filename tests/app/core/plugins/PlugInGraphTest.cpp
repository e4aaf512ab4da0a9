// The plug-in graph over the engine's filters in the system's filter graph:
// previewing through the playback device (the null device here), graphs
// that cannot be built, and a plug-in that crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineServerSupport.h"
#include "FaultyFilter.h"
#include "PlugInsTestApp.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "plugins/PlugInGraph.h"

namespace plugin_graph_test {

using engine_test::Create;
using engine_test::ObjectWith;
using engine_test::ReadAll;

constexpr long kRate = 44100;

struct Recording
{
    CComPtr<IAudioObject> audio = ObjectWith(engine_test::Sine(100000, 2, 441.0, kRate), 2, kRate);
    CComQIPtr<IAudioReader> reader{audio};
};

CComPtr<IBaseFilter> GainFilter(float gain)
{
    auto filter = Create<IBaseFilter>(CLSID_TestGainFilter);
    CComPtr<ITestGain> setup;
    if (!filter || FAILED(filter->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&setup))) ||
        FAILED(setup->SetGain(gain)))
        return {};
    return filter;
}

// The positions the graph reports over a while.
std::vector<int64_t> Positions(CPlugInGraph& graph, DWORD ms)
{
    std::vector<int64_t> positions;
    for (DWORD waited = 0; waited < ms; waited += 20) {
        Sleep(20);
        positions.push_back(graph.GetPosition());
    }
    return positions;
}

bool Within(const std::vector<int64_t>& positions, const CSection& section)
{
    return std::all_of(positions.begin(), positions.end(),
                       [&](int64_t x) { return section.m_nStart <= x && x < section.m_nEnd; });
}

// Waits until the device's own play position is at least frame, asking
// nothing of the graph meanwhile; false after a time that only a hang takes.
bool DeviceReaches(IAudioDevice* device, LONGLONG frame)
{
    LONGLONG played = 0;
    for (DWORD started = GetTickCount(); GetTickCount() - started < 30000; Sleep(10)) {
        if (FAILED(device->GetPlayPosition(&played)) || played >= frame)
            return played >= frame;
    }
    return false;
}

// A preview plays the section again and again: the reported position goes
// back to the start at the end, also when the caller asks only after several
// passes (a busy machine's late timer). A second build is refused while it
// plays.
TEST(PlugInGraph, PreviewRepeatsTheSectionThroughTheDevice)
{
    testing_support::ComApartment apartment;
    Recording recording;
    auto device = plugin_test::MakeNullDevice();
    ASSERT_TRUE(device && recording.reader);
    const CSection section(20000, 20000 + kRate / 10);
    CPlugInGraph graph;
    graph.m_plugIns.AddTail(GainFilter(0.5f));
    ASSERT_TRUE(graph.Build(section, recording.reader, 3, device));
    ASSERT_TRUE(graph.Run());
    EXPECT_TRUE(graph.IsRunning());

    // However late the playing thread comes on a loaded machine.
    std::vector<int64_t> positions;
    for (DWORD started = GetTickCount(); GetTickCount() - started < 30000;) {
        const std::vector<int64_t> more = Positions(graph, 100);
        positions.insert(positions.end(), more.begin(), more.end());
        if (std::adjacent_find(positions.begin(), positions.end(), std::greater<>()) != positions.end())
            break;
    }
    EXPECT_TRUE(Within(positions, section));
    EXPECT_TRUE(std::adjacent_find(positions.begin(), positions.end(), std::greater<>()) != positions.end())
        << "the position never went back to the start";

    const int64_t length = section.m_nEnd - section.m_nStart;
    ASSERT_TRUE(DeviceReaches(device, section.m_nEnd + 2 * length));
    EXPECT_TRUE(Within({graph.GetPosition()}, section)) << "three passes since the last question";

    EXPECT_FALSE(graph.Build(section, recording.reader, 3, device));
    EXPECT_TRUE(graph.IsRunning());
    EXPECT_TRUE(Within(Positions(graph, 100), section));
    graph.Stop();
    EXPECT_FALSE(graph.IsRunning());
    EXPECT_TRUE(graph.GetFault().IsEmpty());
}

// Stop remembers the position and Resume continues there, also after Reset
// and a new Build (the effect chain pane refreshes its preview this way);
// Reset lets the plug-ins go and keeps the device. Stop while idle forgets
// the position, so that Resume does nothing.
TEST(PlugInGraph, ResumeContinuesWhereThePreviewStopped)
{
    testing_support::ComApartment apartment;
    Recording recording;
    auto device = plugin_test::MakeNullDevice();
    const CSection section(1000, 1000 + 2 * kRate);
    CPlugInGraph graph;
    graph.m_plugIns.AddTail(GainFilter(0.5f));
    ASSERT_TRUE(graph.Build(section, recording.reader, 3, device));
    ASSERT_TRUE(graph.Run());
    // However late the playing thread comes on a loaded machine.
    const DWORD started = GetTickCount();
    while (graph.GetPosition() <= section.m_nStart + kRate / 5 && GetTickCount() - started < 10000)
        Sleep(20);
    const int64_t stopped = graph.GetPosition();
    graph.Stop();
    EXPECT_FALSE(graph.IsRunning());
    EXPECT_GT(stopped, section.m_nStart + kRate / 5);

    graph.Reset();
    EXPECT_TRUE(graph.m_plugIns.IsEmpty());
    graph.m_plugIns.AddTail(GainFilter(2.0f));
    ASSERT_TRUE(graph.Build(section, recording.reader, 3, device));
    graph.Resume();
    EXPECT_TRUE(graph.IsRunning());
    const int64_t resumed = graph.GetPosition();
    EXPECT_GE(resumed, stopped);
    EXPECT_LT(resumed, stopped + kRate / 2);

    graph.Stop();
    graph.Stop();
    graph.Resume();
    EXPECT_FALSE(graph.IsRunning());
}

struct BrokenCase
{
    const char* name;
    // The plug-in that breaks the graph; none: no device either.
    CComPtr<IUnknown> (*plugIn)();
};

class PlugInGraphCannotBeBuilt : public testing::TestWithParam<BrokenCase>
{
};

// A graph that cannot be built says so; after Reset the same graph builds
// and renders with a working plug-in.
TEST_P(PlugInGraphCannotBeBuilt, AndIsUsableAfterReset)
{
    testing_support::ComApartment apartment;
    Recording recording;
    auto device = plugin_test::MakeNullDevice();
    const CSection section(1000, 5000);
    CPlugInGraph graph;
    CComPtr<IUnknown> plugIn = GetParam().plugIn();
    graph.m_plugIns.AddTail(GainFilter(1.0f));
    if (plugIn)
        graph.m_plugIns.AddTail(plugIn);
    EXPECT_FALSE(graph.Build(section, recording.reader, 3, plugIn ? device.p : nullptr));

    graph.Reset();
    graph.m_plugIns.AddTail(GainFilter(0.5f));
    auto storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer(storage);
    ASSERT_TRUE(graph.BuildRender(section, recording.reader, writer, 3));
    ASSERT_TRUE(graph.Run());
    int64_t position = 0;
    for (int i = 0; i < 500 && SUCCEEDED(graph.GetSourcePosition(position)) && position < section.m_nEnd; ++i)
        Sleep(10);
    EXPECT_EQ(position, section.m_nEnd);
    graph.Stop();
    CComPtr<IUnknown> output;
    ASSERT_EQ(storage->GetData(&output), S_OK);
    const std::vector<float> input = ReadAll(recording.audio);
    const std::vector<float> written = ReadAll(output);
    ASSERT_EQ(written.size(), 2u * 4000u);
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_FLOAT_EQ(written[i], input[2 * 1000 + i] * 0.5f) << i;
}

CComPtr<IUnknown> NoPlugIn()
{
    return {};
}

CComPtr<IUnknown> NeitherTransformNorFilter()
{
    CComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    return CComPtr<IUnknown>(stream.p);
}

CComPtr<IUnknown> FilterWithoutInput()
{
    return CComPtr<IUnknown>(Create<IBaseFilter>(CLSID_AudioSourceFilter).p);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlugInGraphCannotBeBuilt,
                         testing::Values(BrokenCase{"WithoutDevice", &NoPlugIn},
                                         BrokenCase{"NeitherTransformNorFilter", &NeitherTransformNorFilter},
                                         BrokenCase{"FilterWithoutInputPin", &FilterWithoutInput}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plug-in that crashes while the graph starts does not take the program
// down: the graph is abandoned and says why, and is empty and usable again.
TEST(PlugInGraph, PlugInThatCrashesWhenStartedIsAbandoned)
{
    testing_support::ComApartment apartment;
    Recording recording;
    auto device = plugin_test::MakeNullDevice();
    const CSection section(0, 4000);
    CPlugInGraph graph;
    graph.m_plugIns.AddTail(plugin_test::MakeFaultyFilter(plugin_test::Fault::OnStart));
    ASSERT_TRUE(graph.Build(section, recording.reader, 3, device));
    EXPECT_FALSE(graph.Run());
    const std::string fault = static_cast<LPCSTR>(graph.GetFault());
    EXPECT_NE(fault.find("crashed while starting"), std::string::npos) << fault;
    EXPECT_FALSE(graph.IsRunning());
    EXPECT_TRUE(graph.m_plugIns.IsEmpty());

    graph.m_plugIns.AddTail(GainFilter(1.0f));
    ASSERT_TRUE(graph.Build(section, recording.reader, 3, device));
    EXPECT_TRUE(graph.Run());
    graph.Stop();
}

} // namespace plugin_graph_test
