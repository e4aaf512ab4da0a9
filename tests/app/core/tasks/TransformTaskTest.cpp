// Applying effects to a range: the blocks through the effects in order, the
// unselected channels restored, the last effect's tail, aborts and failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TaskFixtures.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "tasks/TransformTask.h"

namespace transform_task_test {

using namespace task_test;

// Frame f of channel c holds 1000 c + f + 1: exact in a float for these sizes.
std::vector<float> NumberedSamples(int64_t frames, short channels)
{
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int64_t f = 0; f < frames; ++f) {
        for (short c = 0; c < channels; ++c)
            samples[f * channels + c] = static_cast<float>(1000 * c + f + 1);
    }
    return samples;
}

SAFEARRAY* VectorOf(const std::vector<float>& values)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_R4, 0, static_cast<ULONG>(values.size()));
    float* data = nullptr;
    SafeArrayAccessData(array, reinterpret_cast<void**>(&data));
    std::copy(values.begin(), values.end(), data);
    SafeArrayUnaccessData(array);
    return array;
}

// An effect that multiplies by a gain in place, or hands back a block of
// another shape, fails on demand, and has a tail of constant samples; it
// records the calls it gets as text.
class FakeTransform : public IAudioTransform
{
public:
    // Delayed holds back the last frames of what it has seen (two stereo
    // frames), as an effect with latency does, and hands them back as its tail.
    enum class Output { InPlace, Doubled, TwoDimensional, Fails, Delayed };

    explicit FakeTransform(float gain, Output output = Output::InPlace) : m_gain(gain), m_output(output) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = iid == IID_IUnknown || iid == IID_IAudioTransform ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }

    HRESULT STDMETHODCALLTYPE Process(SAFEARRAY** block, SAFEARRAY** result) override
    {
        *result = nullptr;
        float* data = nullptr;
        SafeArrayAccessData(*block, reinterpret_cast<void**>(&data));
        std::vector<float> samples(data, data + (*block)->rgsabound[0].cElements);
        for (float& s : samples)
            s *= m_gain;
        std::copy(samples.begin(), samples.end(), data);
        SafeArrayUnaccessData(*block);
        m_calls.push_back("Process " + std::to_string(samples.size()));
        switch (m_output) {
        case Output::InPlace:
            break;
        case Output::Doubled:
            samples.insert(samples.end(), samples.begin(), samples.end());
            *result = VectorOf(samples);
            break;
        case Output::TwoDimensional: {
            SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
            *result = SafeArrayCreate(VT_R4, 2, bounds);
            break;
        }
        case Output::Fails:
            return E_FAIL;
        case Output::Delayed:
            m_tail.insert(m_tail.end(), samples.begin(), samples.end());
            *result = VectorOf(std::vector<float>(m_tail.begin(), m_tail.end() - 4));
            m_tail.erase(m_tail.begin(), m_tail.end() - 4);
            break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Flush(SAFEARRAY** result) override
    {
        m_calls.push_back("Flush");
        *result = m_tail.empty() ? nullptr : VectorOf(m_tail);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPages(CAUUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_calls.push_back("Reset");
        if (m_onReset)
            m_onReset();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Init(LONG rate, SHORT channels) override
    {
        m_calls.push_back("Init " + std::to_string(rate) + " " + std::to_string(channels));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SaveState(IStream*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LoadState(IStream*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override
    {
        *name = SysAllocString(L"Fake Gain");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetRange(LONGLONG, LONGLONG) override { return S_OK; }

    float m_gain;
    Output m_output;
    std::vector<float> m_tail;
    std::vector<std::string> m_calls;
    std::function<void()> m_onReset;
    ULONG m_refs = 1;
};

// Each channel c of the samples times gains[c] (1 where no gain is given).
std::vector<float> Scaled(std::vector<float> samples, const std::vector<float>& gains)
{
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] *= gains[i % gains.size()];
    return samples;
}

TEST(TransformTaskTest, AppliesTheEffectsInOrderToTheSelectedChannelsOnly)
{
    testing_support::ComApartment com;
    const auto samples = NumberedSamples(40000, 3);
    FakeReader source(samples, 3, 22050);
    FakeWriter destination;
    FakeTransform doubling(2.0f), tripling(3.0f);
    {
        CTransformTask task(&source, &destination, &doubling, CSection(100, 39950), 0b101);
        task.AddTransform(&tripling);
        ASSERT_TRUE(RunToEnd(task));
        CSection result;
        ASSERT_TRUE(task.GetResultSection(result));
        EXPECT_EQ(result.m_nStart, 100);
        EXPECT_EQ(result.m_nEnd, 39950);
    }
    EXPECT_EQ(destination.m_samples, Scaled(Frames(samples, 3, 100, 39950), {6.0f, 1.0f, 6.0f}));
    EXPECT_EQ(destination.m_blockFrames, (std::vector<long>{16384, 16384, 7082}));
    // Told the format before the run: an effect that is not processes garbage.
    EXPECT_EQ(std::vector<std::string>(doubling.m_calls.begin(), doubling.m_calls.begin() + 3),
              (std::vector<std::string>{"Init 22050 3", "Reset", "Process 49152"}));
    // Only the last effect's tail is asked for.
    EXPECT_EQ(doubling.m_calls.back(), "Process 21246");
    EXPECT_EQ(tripling.m_calls.back(), "Flush");
    EXPECT_EQ(doubling.m_refs, 1u);
}

TEST(TransformTaskTest, WithEveryChannelSelectedOnlyTheRangeIsRead)
{
    testing_support::ComApartment com;
    FakeReader source(NumberedSamples(20000, 2), 2);
    FakeWriter destination;
    FakeTransform gain(0.5f);
    CTransformTask task(&source, &destination, &gain, CSection(10, 1010), 0xFFFFFFFF);
    ASSERT_TRUE(RunToEnd(task));
    using Read = std::pair<int64_t, long>;
    EXPECT_EQ(source.m_reads, (std::vector<Read>{{10, 1000}}));   // one block of exactly the range
    EXPECT_EQ(task.GetProgress(), 1.0f);
}

TEST(TransformTaskTest, UnselectedChannelsOfATailAreSilent)
{
    testing_support::ComApartment com;
    const auto samples = NumberedSamples(100, 2);
    FakeReader source(samples, 2);
    FakeWriter destination;
    FakeTransform gain(2.0f);
    gain.m_tail = {7, 7, 7, 7};
    CTransformTask task(&source, &destination, &gain, CSection(0, 100), 0);
    ASSERT_TRUE(RunToEnd(task));
    auto expected = samples;   // mask 0: every channel from the unprocessed audio
    expected.insert(expected.end(), 4, 0.0f);
    EXPECT_EQ(destination.m_samples, expected);
}

TEST(TransformTaskTest, UnselectedChannelsStayInStepWithAnEffectThatLags)
{
    testing_support::ComApartment com;
    const auto samples = NumberedSamples(40000, 2);
    FakeReader source(samples, 2);
    FakeWriter destination;
    FakeTransform lagging(2.0f, FakeTransform::Output::Delayed);
    CTransformTask task(&source, &destination, &lagging, CSection(100, 39000), 0b01);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_EQ(destination.m_samples, Scaled(Frames(samples, 2, 100, 39000), {2.0f, 1.0f}));
}

TEST(TransformTaskTest, LongerBlocksFromAnEffectAreWrittenWhole)
{
    testing_support::ComApartment com;
    const auto samples = NumberedSamples(20000, 2);
    FakeReader source(samples, 2);
    FakeWriter destination;
    FakeTransform stretch(1.0f, FakeTransform::Output::Doubled);
    CTransformTask task(&source, &destination, &stretch, CSection(0, 20000), 0b01);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_EQ(destination.m_blockFrames, (std::vector<long>{32768, 7232}));
    // The right channel keeps the unprocessed frames from where the output
    // stands, as far as the range goes; beyond it the channel is silent.
    ASSERT_EQ(destination.m_samples.size(), size_t{80000});
    EXPECT_EQ(destination.m_samples[2 * 19999 + 1], samples[2 * 19999 + 1]);
    EXPECT_EQ(destination.m_samples[2 * 20000 + 1], 0.0f);
    EXPECT_EQ(destination.m_samples[2 * 32768 + 1], 0.0f);
    EXPECT_EQ(destination.m_samples[2 * 32768], samples[2 * 16384]);
}

TEST(TransformTaskTest, ATwoDimensionalBlockLeavesNothingForTheNextEffectOrTheWriter)
{
    testing_support::ComApartment com;
    FakeReader source(NumberedSamples(1000, 1), 1);
    FakeWriter destination;
    FakeTransform odd(1.0f, FakeTransform::Output::TwoDimensional), after(2.0f);
    CTransformTask task(&source, &destination, &odd, CSection(0, 1000), 1);
    task.AddTransform(&after);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_TRUE(destination.m_blockFrames.empty());
    EXPECT_EQ(after.m_calls, (std::vector<std::string>{"Init 44100 1", "Reset", "Flush"}));
}

TEST(TransformTaskTest, AnAbortBeforeTheFirstBlockStillWritesTheTailButOffersNoResult)
{
    testing_support::ComApartment com;
    FakeReader source(NumberedSamples(1000, 1), 1);
    FakeWriter destination;
    FakeTransform gain(2.0f);
    gain.m_tail = {5, 6};
    CTransformTask task(&source, &destination, &gain, CSection(0, 1000), 1);
    gain.m_onReset = [&] { task.Abort(); };   // on the worker, before its first block
    ASSERT_TRUE(RunToEnd(task));
    CSection result;
    EXPECT_FALSE(task.GetResultSection(result));
    EXPECT_EQ(destination.m_samples, (std::vector<float>{5, 6}));
    EXPECT_EQ(gain.m_calls.back(), "Flush");
    EXPECT_EQ(destination.m_endWrites, 1);
    EXPECT_EQ(source.m_endReads, 1);
}

TEST(TransformTaskTest, AFailingEffectOrEngineOffersNoResult)
{
    testing_support::ComApartment com;
    struct Case {
        const char* what;
        FakeTransform::Output output;
        HRESULT beginRead, beginWrite;
    };
    for (const Case& c : {Case{"effect fails", FakeTransform::Output::Fails, S_OK, S_OK},
                          Case{"reader refuses", FakeTransform::Output::InPlace, E_FAIL, S_OK},
                          Case{"writer refuses", FakeTransform::Output::InPlace, S_OK, E_FAIL}}) {
        FakeReader source(NumberedSamples(1000, 1), 1);
        source.m_beginRead = c.beginRead;
        FakeWriter destination;
        destination.m_beginWrite = c.beginWrite;
        FakeTransform effect(2.0f, c.output);
        CTransformTask task(&source, &destination, &effect, CSection(0, 1000), 1);
        ASSERT_TRUE(RunToEnd(task)) << c.what;
        CSection result;
        EXPECT_FALSE(task.GetResultSection(result)) << c.what;
        EXPECT_TRUE(destination.m_samples.empty()) << c.what;
    }
}

TEST(TransformTaskTest, IsNamedAfterItsOnlyEffect)
{
    TheTestApp();
    FakeTransform first(1.0f), second(1.0f);
    CTransformTask task(nullptr, nullptr, &first, CSection(0, 0), 1);
    EXPECT_STREQ(task.GetName(), "Fake Gain");
    task.AddTransform(&second);
    EXPECT_STREQ(task.GetName(), "Processing");
}

TEST(TransformTaskTest, RestoringChannelsSilencesFramesWithoutUnprocessedAudio)
{
    CComSafeArray processed(VectorOf({1, 2, 3, 4, 5, 6}));
    CComSafeArray unprocessed(VectorOf({10, 20}));
    CTransformTask::RestoreUnmaskedChannels(processed, unprocessed, 2, 0b01u | (1u << 31));
    std::vector<float> values(6);
    for (LONG i = 0; i < 6; ++i)
        processed.GetElement(i, &values[i]);
    EXPECT_EQ(values, (std::vector<float>{1, 20, 3, 0, 5, 0}));
}

} // namespace transform_task_test
