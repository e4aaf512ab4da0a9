// Rendering through plug-ins as a task: the samples it writes, and tasks that
// fail or are aborted, which offer no result.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TestApp.h"
#include "EngineServerSupport.h"
#include "FaultyFilter.h"
#include "TaskFixtures.h"
#include "TestGain.h"
#include "TestSupport.h"
#include "tasks/DXFilterTask.h"

namespace dx_filter_task_test {

using engine_test::Create;
using task_test::ObjectWith;
using task_test::ReadAll;

constexpr long kRate = 44100;

CComPtr<IBaseFilter> GainFilter(float gain)
{
    auto filter = Create<IBaseFilter>(CLSID_TestGainFilter);
    CComPtr<ITestGain> setup;
    if (!filter || FAILED(filter->QueryInterface(IID_ITestGain, reinterpret_cast<void**>(&setup))) ||
        FAILED(setup->SetGain(gain)))
        return {};
    return filter;
}

struct Render
{
    std::vector<float> input = engine_test::Sine(60000, 2, 441.0, kRate);
    CComPtr<IAudioObject> audio = ObjectWith(input, 2, kRate);
    CComPtr<IAudioStorage> storage = Create<IAudioStorage>(CLSID_AudioStorage);
    CComQIPtr<IAudioWriter> writer{storage};

    std::vector<float> Output()
    {
        CComPtr<IUnknown> output;
        if (storage->GetData(&output) != S_OK)
            return {};
        return ReadAll(output);
    }
};

// Both plug-ins process the section's masked channel, one after the other;
// the other channel comes through as it was.
TEST(DXFilterTask, RendersTheSectionThroughEveryPlugInOnTheMaskedChannels)
{
    testing_support::ComApartment apartment;
    Render render;
    const CSection section(10000, 50000);
    CDXFilterTask task("Gain", render.audio, render.writer, 2, section);
    task.AddPlugIn(GainFilter(0.5f));
    task.AddPlugIn(GainFilter(0.25f));
    EXPECT_EQ(task.GetProgress(), 0.0f);
    ASSERT_TRUE(task_test::RunToEnd(task));
    EXPECT_EQ(task.GetProgress(), 1.0f);
    task.Finish();
    CSection result;
    ASSERT_TRUE(task.GetResultSection(result));
    EXPECT_EQ(result.m_nStart, section.m_nStart);
    EXPECT_EQ(result.m_nEnd, section.m_nEnd);

    const std::vector<float> output = render.Output();
    ASSERT_EQ(output.size(), 2u * 40000u);
    for (size_t i = 0; i < output.size(); ++i) {
        const float in = render.input[2 * 10000 + i];
        ASSERT_FLOAT_EQ(output[i], i % 2 ? in * 0.125f : in) << i;
    }
}

enum class Failure
{
    CrashWhileStreaming,
    CrashWhenStarted,
    Aborted,
};

struct FailureCase
{
    const char* name;
    Failure failure;
    bool reported;
};

class DXFilterTaskFails : public testing::TestWithParam<FailureCase>
{
};

// A task that did not go through the whole section offers no result, so
// the document keeps its recording; a crash is told to the user, an abort
// is not.
TEST_P(DXFilterTaskFails, OffersNoResult)
{
    testing_support::ComApartment apartment;
    TheTestApp().m_messages.clear();
    Render render;
    const FailureCase& param = GetParam();
    CDXFilterTask task("Faulty", render.audio, render.writer, -1, CSection(0, 60000));
    switch (param.failure) {
    case Failure::CrashWhileStreaming:
        task.AddPlugIn(plugin_test::MakeFaultyFilter(plugin_test::Fault::OnSample));
        break;
    case Failure::CrashWhenStarted:
        task.AddPlugIn(plugin_test::MakeFaultyFilter(plugin_test::Fault::OnStart));
        break;
    case Failure::Aborted:
        task.AddPlugIn(GainFilter(0.5f));
        break;
    }
    const bool started = task.Start();
    EXPECT_EQ(started, param.failure != Failure::CrashWhenStarted);
    if (param.failure == Failure::Aborted)
        task.Abort();
    for (int waited = 0; task.IsRunning() && waited < 10000; waited += 10)
        Sleep(10);
    EXPECT_FALSE(task.IsRunning());
    task.Finish();
    CSection result;
    EXPECT_FALSE(task.GetResultSection(result));
    if (param.reported) {
        ASSERT_EQ(TheTestApp().m_messages.size(), 1u);
        EXPECT_EQ(TheTestApp().m_messages[0].rfind(
                      "The plug-in Faulty failed while processing the recording. The recording was left unchanged.",
                      0),
                  0u)
            << TheTestApp().m_messages[0];
    } else {
        EXPECT_TRUE(TheTestApp().m_messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DXFilterTaskFails,
                         testing::Values(FailureCase{"CrashWhileStreaming", Failure::CrashWhileStreaming, true},
                                         FailureCase{"CrashWhenStarted", Failure::CrashWhenStarted, true},
                                         FailureCase{"Aborted", Failure::Aborted, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace dx_filter_task_test
