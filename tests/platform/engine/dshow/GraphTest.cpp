// The engine's source, transform and sink filters in Wine's own filter graph
// manager, built and run the way the program's plug-in graphs are: filters
// added without names, first output pin to first input pin by ConnectDirect
// without a media type, no reference clock.
#include "EngineServerSupport.h"
#include "TestGain.h"
#include "TestAudioReader.h"
#include "TestAudioWriter.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"

#include <control.h>
#include <uuids.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine_test;

namespace {

constexpr LONG kRate = 44100;

float Signal(LONGLONG frame, int channel)
{
    return float(std::sin(double(frame) * (0.01 + 0.003 * channel))) * 0.5f;
}

// An effect for the graph: multiplies by a gain, or (stretching) repeats
// every frame twice and leaves a tail of tailFrames frames of 0.25.
class TestTransform : public IAudioTransform
{
public:
    float gain = 1.0f;
    bool stretch = false;
    bool crash = false;
    ULONG tailFrames = 0;
    LONG initRate = 0;
    SHORT initChannels = 0;
    int resets = 0;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IAudioTransform) {
            *object = static_cast<IAudioTransform*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP Process(SAFEARRAY** block, SAFEARRAY** result) override
    {
        *result = nullptr;
        if (crash)
            *static_cast<volatile int*>(nullptr) = 1;
        float* in = nullptr;
        SafeArrayAccessData(*block, reinterpret_cast<void**>(&in));
        const ULONG count = (*block)->rgsabound[0].cElements;
        if (!stretch) {
            for (ULONG i = 0; i < count; ++i)
                in[i] *= gain;
        } else {
            *result = SafeArrayCreateVector(VT_R4, 0, count * 2);
            float* out = nullptr;
            SafeArrayAccessData(*result, reinterpret_cast<void**>(&out));
            const ULONG frames = count / ULONG(initChannels);
            for (ULONG f = 0; f < frames; ++f)
                for (int c = 0; c < initChannels; ++c)
                    out[(2 * f) * initChannels + c] = out[(2 * f + 1) * initChannels + c] = in[f * initChannels + c];
            SafeArrayUnaccessData(*result);
        }
        SafeArrayUnaccessData(*block);
        return S_OK;
    }
    STDMETHODIMP Flush(SAFEARRAY** result) override
    {
        *result = nullptr;
        if (tailFrames) {
            *result = SafeArrayCreateVector(VT_R4, 0, tailFrames * ULONG(initChannels));
            float* out = nullptr;
            SafeArrayAccessData(*result, reinterpret_cast<void**>(&out));
            std::fill(out, out + tailFrames * ULONG(initChannels), 0.25f);
            SafeArrayUnaccessData(*result);
        }
        return S_OK;
    }
    STDMETHODIMP GetPages(CAUUID*) override { return E_NOTIMPL; }
    STDMETHODIMP Reset() override
    {
        ++resets;
        return S_OK;
    }
    STDMETHODIMP Init(LONG rate, SHORT channels) override
    {
        initRate = rate;
        initChannels = channels;
        return S_OK;
    }
    STDMETHODIMP SaveState(IStream*) override { return S_OK; }
    STDMETHODIMP LoadState(IStream*) override { return S_OK; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }
    STDMETHODIMP GetName(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetRange(LONGLONG, LONGLONG) override { return S_OK; }
};

CComPtr<IPin> FirstPin(IBaseFilter* filter, PIN_DIRECTION wanted)
{
    CComPtr<IEnumPins> pins;
    filter->EnumPins(&pins);
    CComPtr<IPin> pin;
    while (pins && pins->Next(1, &pin, nullptr) == S_OK) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted)
            return pin;
        pin.Release();
    }
    return {};
}

// A graph as the program builds it: source, plug-ins in order, sink.
struct Graph
{
    CComPtr<IGraphBuilder> builder = Create<IGraphBuilder>(CLSID_FilterGraph);
    CComPtr<IMediaControl> control;
    CComPtr<IBaseFilter> source = Create<IBaseFilter>(CLSID_AudioSourceFilter);
    CComPtr<IBaseFilter> sink = Create<IBaseFilter>(CLSID_AudioSinkFilter);

    bool Build(IAudioReader* reader, IAudioWriter* writer, LONGLONG start, LONGLONG end, LONG mask, LONG mode,
               std::vector<IBaseFilter*> plugIns)
    {
        if (!builder || !source || !sink)
            return false;
        builder->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
        CComPtr<IMediaFilter> timing;
        builder->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing));
        CComPtr<ISourceFilterConfig> sourceConfig;
        CComPtr<ISinkFilterConfig> sinkConfig;
        source.QueryInterface(&sourceConfig);
        sink.QueryInterface(&sinkConfig);
        if (!control || !timing || timing->SetSyncSource(nullptr) != S_OK || !sourceConfig || !sinkConfig)
            return false;
        if (sourceConfig->SetReader(reader) != S_OK || sourceConfig->SetMode(mode) != S_OK ||
            sourceConfig->SetSection(start, end) != S_OK || sinkConfig->SetWriter(writer) != S_OK ||
            sinkConfig->SetSource(reader, start, end, mode) != S_OK || sinkConfig->SetChannelMask(mask) != S_OK)
            return false;
        if (builder->AddFilter(source, nullptr) != S_OK || builder->AddFilter(sink, nullptr) != S_OK)
            return false;
        IBaseFilter* previous = source;
        plugIns.push_back(sink);
        for (IBaseFilter* filter : plugIns) {
            if (filter != sink.p && builder->AddFilter(filter, nullptr) != S_OK)
                return false;
            CComPtr<IPin> out = FirstPin(previous, PINDIR_OUTPUT), in = FirstPin(filter, PINDIR_INPUT);
            if (!out || !in || builder->ConnectDirect(out, in, nullptr) != S_OK)
                return false;
            previous = filter;
        }
        return true;
    }

    LONGLONG Position()
    {
        CComPtr<ISourceFilterConfig> config;
        source.QueryInterface(&config);
        LONGLONG position = -1;
        config->GetPosition(&position);
        return position;
    }

    // Runs until the source reports the end; false on a timeout.
    bool RunToEnd(LONGLONG end)
    {
        if (FAILED(control->Run()))
            return false;
        for (int wait = 0; wait < 1000 && Position() < end; ++wait)
            Sleep(10);
        const bool reached = Position() >= end;
        control->Stop();
        return reached;
    }
};

CComPtr<IBaseFilter> TransformFilterOver(IAudioTransform* transform)
{
    auto filter = Create<IBaseFilter>(CLSID_TransformFilter);
    CComPtr<ITransformFilterConfig> config;
    if (filter && SUCCEEDED(filter.QueryInterface(&config)) && config->SetTransform(transform) == S_OK)
        return filter;
    return {};
}

struct RenderCase
{
    const char* name;
    bool stretch;
    ULONG tail;
    LONG mask;
};

class GraphRender : public testing::TestWithParam<RenderCase>
{
};

// The writer receives exactly the transformed frames of the section, the
// replaced blocks and the tail included; channels outside the mask keep the
// source's frames.
TEST_P(GraphRender, WritesExactlyTheTransformedSection)
{
    testing_support::ComApartment apartment;
    const RenderCase& param = GetParam();
    const LONGLONG start = 1000, end = 1000 + 3 * 4096 + 123;
    TestAudioReader reader(kRate, 2, 40000, Signal);
    TestAudioWriter writer;
    TestTransform transform;
    transform.gain = 0.5f;
    transform.stretch = param.stretch;
    transform.tailFrames = param.tail;
    auto filter = TransformFilterOver(&transform);
    ASSERT_TRUE(filter);

    Graph graph;
    ASSERT_TRUE(graph.Build(&reader, &writer, start, end, param.mask, 0, {filter}));
    EXPECT_EQ(transform.initRate, kRate);
    EXPECT_EQ(transform.initChannels, 2);
    ASSERT_TRUE(graph.RunToEnd(end));
    EXPECT_EQ(transform.resets, 1);

    EXPECT_EQ(writer.Begins(), 1);
    EXPECT_EQ(writer.Ends(), 1);
    EXPECT_EQ(writer.Rate(), kRate);
    EXPECT_EQ(writer.Channels(), 2);
    const std::vector<float> written = writer.Samples();
    const LONGLONG frames = end - start;
    const LONGLONG produced = (param.stretch ? 2 * frames : frames) + LONGLONG(param.tail);
    ASSERT_EQ(written.size(), size_t(produced * 2));
    for (LONGLONG i = 0; i < produced; ++i) {
        for (int c = 0; c < 2; ++c) {
            const LONGLONG sourceFrame = param.stretch ? i / 2 : i;
            float expected = i >= produced - LONGLONG(param.tail) ? 0.25f
                             : param.stretch                      ? Signal(start + sourceFrame, c)
                                                                  : Signal(start + i, c) * 0.5f;
            if (!(param.mask & (1 << c)))
                expected = start + i < end ? Signal(start + i, c) : 0.0f;
            ASSERT_FLOAT_EQ(written[size_t(i * 2 + c)], expected) << "frame " << i << " channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphRender,
                         testing::Values(RenderCase{"GainInPlace", false, 0, 3},
                                         RenderCase{"ReplacedLongerBlocksAndTail", true, 300, 3},
                                         RenderCase{"RightChannelOnly", false, 0, 2},
                                         RenderCase{"MaskZeroIsBypass", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string BinFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// An effect chain of plug-ins as the chain pane applies it: a VST plug-in
// and a DirectX plug-in, each wrapped as a transform, each in a transform
// filter, one after the other.
TEST(Graph, ChainOfWrappedPlugInsRendersBoth)
{
    testing_support::ComApartment apartment;
    const LONGLONG end = 20000;
    TestAudioReader reader(kRate, 2, end, Signal);
    TestAudioWriter writer;

    ASSERT_TRUE(engine_calls::ListVstFolders({BinFolder()}));
    auto vst = Create<IAudioTransform>(CLSID_VstTransform);
    CComPtr<IVstPlugIn> vstSetup;
    ASSERT_TRUE(vst && SUCCEEDED(vst.QueryInterface(&vstSetup)));
    ASSERT_EQ(vstSetup->LoadPlugIn(CComBSTR((BinFolder() + "VstGainPan.dll").c_str())), S_OK);
    ASSERT_EQ(vstSetup->SetProgram(1), S_OK);   // left x 0.5, right silent

    auto gainFilter = Create<IBaseFilter>(CLSID_TestGainFilter);
    CComPtr<ITestGain> gain;
    ASSERT_TRUE(gainFilter && SUCCEEDED(gainFilter->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&gain))));
    gain->SetGain(0.5f);
    auto directX = Create<IAudioTransform>(CLSID_DirectXTransform);
    CComPtr<IDirectXTransformSetup> directXSetup;
    ASSERT_TRUE(directX && SUCCEEDED(directX.QueryInterface(&directXSetup)));
    ASSERT_EQ(directXSetup->SetFilter(gainFilter, CLSID_TestGainFilter), S_OK);

    auto first = TransformFilterOver(vst), second = TransformFilterOver(directX);
    ASSERT_TRUE(first && second);
    Graph graph;
    ASSERT_TRUE(graph.Build(&reader, &writer, 0, end, 3, 0, {first, second}));
    ASSERT_TRUE(graph.RunToEnd(end));
    EXPECT_EQ(writer.Begins(), 1);
    EXPECT_EQ(writer.Ends(), 1);
    const std::vector<float> written = writer.Samples();
    ASSERT_EQ(written.size(), size_t(end * 2));
    for (LONGLONG i = 0; i < end; ++i) {
        ASSERT_FLOAT_EQ(written[size_t(2 * i)], Signal(i, 0) * 0.25f) << i;
        ASSERT_FLOAT_EQ(written[size_t(2 * i + 1)], 0.0f) << i;
    }
}

// A filter that crashes while streaming ends the stream, not the program:
// the source never reports the end but answers the failure, and the graph
// still stops.
TEST(Graph, FilterThatCrashesWhileStreamingStopsTheStream)
{
    testing_support::ComApartment apartment;
    TestAudioReader reader(kRate, 2, 20000, Signal);
    TestAudioWriter writer;
    TestTransform transform;
    transform.crash = true;
    auto filter = TransformFilterOver(&transform);
    Graph graph;
    ASSERT_TRUE(graph.Build(&reader, &writer, 0, 20000, 3, 0, {filter}));
    ASSERT_EQ(graph.control->Run(), S_OK);
    CComPtr<ISourceFilterConfig> source;
    ASSERT_TRUE(SUCCEEDED(graph.source.QueryInterface(&source)));
    // The streaming thread reaches the crash in its own time on a loaded machine.
    LONGLONG position = -1;
    HRESULT hr = S_OK;
    for (int waited = 0; waited < 10000 && (hr = source->GetPosition(&position)) != E_ABORT; waited += 50)
        Sleep(50);
    EXPECT_EQ(hr, E_ABORT);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(graph.control->Stop(), S_OK);
}

// A DirectX plug-in (the project's DirectShow gain filter) joins the graph
// as it is: every sample comes out multiplied by its gain.
TEST(Graph, DirectXPlugInFilterProcessesEverySample)
{
    testing_support::ComApartment apartment;
    const LONGLONG start = 0, end = 30000;
    TestAudioReader reader(kRate, 2, end, Signal);
    TestAudioWriter writer;
    auto plugIn = Create<IBaseFilter>(CLSID_TestGainFilter);
    CComPtr<ITestGain> gain;
    ASSERT_TRUE(plugIn && SUCCEEDED(plugIn->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&gain))));
    ASSERT_EQ(gain->SetGain(0.25f), S_OK);

    Graph graph;
    ASSERT_TRUE(graph.Build(&reader, &writer, start, end, 3, 0, {plugIn}));
    ASSERT_TRUE(graph.RunToEnd(end));
    EXPECT_EQ(writer.Begins(), 1);
    EXPECT_EQ(writer.Ends(), 1);
    const std::vector<float> written = writer.Samples();
    ASSERT_EQ(written.size(), size_t(end * 2));
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_FLOAT_EQ(written[i], Signal(LONGLONG(i / 2), int(i % 2)) * 0.25f) << i;
}

// A preview graph plays into the playback device (the null device here,
// which takes frames at real-time rate): the source starts again at the
// section start each time it reaches the end, and the device paces the
// graph, which has no clock.
TEST(Graph, PreviewLoopsTheSectionThroughTheDevice)
{
    testing_support::ComApartment apartment;
    const LONGLONG start = 2000, end = 2000 + kRate / 10;
    TestAudioReader reader(kRate, 2, 100000, Signal);
    auto device = Create<IAudioDevice>(CLSID_MmePlaybackDriver);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->SetOption(40), S_OK);
    ASSERT_EQ(device->SetFormat(kRate, 2, 16), S_OK);
    ASSERT_EQ(device->SetStreamPosition(start), S_OK);
    CComPtr<IAudioWriter> writer;
    ASSERT_TRUE(SUCCEEDED(device.QueryInterface(&writer)));
    TestTransform transform;
    transform.gain = 0.5f;
    auto filter = TransformFilterOver(&transform);

    Graph graph;
    ASSERT_TRUE(graph.Build(&reader, writer, start, end, 3, 1, {filter}));
    const DWORD started = GetTickCount();
    ASSERT_EQ(graph.control->Run(), S_OK);
    // Three passes heard, however late the streaming thread comes and however
    // often a busy machine lets the device run dry.
    const LONGLONG length = end - start;
    LONGLONG played = 0;
    for (; played < start + 3 * length && GetTickCount() - started < 30000; Sleep(10))
        ASSERT_EQ(device->GetPlayPosition(&played), S_OK);
    const DWORD elapsed = GetTickCount() - started;
    const LONGLONG position = graph.Position();
    graph.control->Stop();

    // At the device's pace, never faster than the time that passed.
    EXPECT_GE(played, start + 3 * length);
    EXPECT_LT(played - start, LONGLONG(elapsed + 100) * kRate / 1000);
    EXPECT_GE(position, start);
    EXPECT_LT(position, end);
    // Every pass heard was read from the section start, and nothing outside
    // the section was read.
    int starts = 0;
    for (const auto& [at, elements] : reader.Reads()) {
        EXPECT_GE(at, start);
        EXPECT_LE(at + LONGLONG(elements / 2), end);
        starts += at == start;
    }
    EXPECT_GE(starts, (played - start) / length);
}

} // namespace
