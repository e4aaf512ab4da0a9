// The effect transforms as the program reaches them: registered classes
// created by class identifier, driven through IAudioTransform, bypass,
// parameters, saved state and their property pages.

#include "EngineServerSupport.h"
#include "TestSupport.h"

#include "classlib/com/ComBSTR.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

using namespace engine_test;

namespace {

struct EffectClass
{
    const CLSID* clsid;
    const wchar_t* name;
};

const EffectClass kEffects[] = {
    {&CLSID_ClickFilterTransform, L"Click Filter"},
    {&CLSID_DeclipperTransform, L"Declipper"},
    {&CLSID_FrequencyRebirthTransform, L"High Frequency Rebirth"},
    {&CLSID_NoiseReductionTransform, L"Noise Reduction"},
    {&CLSID_PhonoFilterTransform, L"Phono Filter"},
};

class EffectClassesTest : public ::testing::Test
{
protected:
    testing_support::ComApartment apartment;
};

// Runs samples through one Process call; the result is the returned array
// or the block processed in place.
HRESULT ProcessBlock(IAudioTransform* transform, std::vector<float>& samples)
{
    FloatBlock block(samples);
    SAFEARRAY* result = nullptr;
    const HRESULT status = transform->Process(block.array.GetAddress(), &result);
    if (result) {
        samples = TakeValues(result);
    } else {
        samples = block.Values();
    }
    return status;
}

CComPtr<IStream> MemoryStream()
{
    CComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    return stream;
}

void Rewind(IStream* stream)
{
    const LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
}

TEST_F(EffectClassesTest, EveryEffectIsCreatedByItsClassAndNamed)
{
    for (const EffectClass& effect : kEffects) {
        auto transform = Create<IAudioTransform>(*effect.clsid);
        ASSERT_TRUE(transform) << testing::PrintToString(*effect.name);
        CComBSTR name;
        ASSERT_EQ(transform->GetName(&name), S_OK);
        EXPECT_STREQ(name, effect.name);
        EXPECT_TRUE(CComQIPtr<IEffectBypass>(transform));
        EXPECT_TRUE(CComQIPtr<IEffectParameters>(transform));
        EXPECT_TRUE(CComQIPtr<ISpecifyPropertyPages>(transform));
    }
}

// Process before Init, bad formats, bad blocks and bad samples are errors;
// none of them changes the block.
TEST_F(EffectClassesTest, BadInputsGiveErrorsAndNeverNaN)
{
    for (const EffectClass& effect : kEffects) {
        auto transform = Create<IAudioTransform>(*effect.clsid);
        ASSERT_TRUE(transform);
        std::vector<float> samples(64, 0.25f);
        EXPECT_TRUE(FAILED(ProcessBlock(transform, samples)));
        EXPECT_TRUE(FAILED(transform->Init(0, 2)));
        EXPECT_TRUE(FAILED(transform->Init(44100, 0)));
        ASSERT_EQ(transform->Init(44100, 2), S_OK);

        std::vector<float> odd(63, 0.25f);
        EXPECT_EQ(ProcessBlock(transform, odd), E_INVALIDARG);
        std::vector<float> poisoned(64, 0.25f);
        poisoned[10] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ(ProcessBlock(transform, poisoned), E_INVALIDARG);
        EXPECT_TRUE(std::isnan(poisoned[10]));
        EXPECT_EQ(transform->Process(nullptr, nullptr), E_POINTER);

        CComQIPtr<IEffectParameters> parameters(transform);
        EXPECT_EQ(parameters->SetParameter(99, 0.5f), E_INVALIDARG);
        EXPECT_EQ(parameters->SetParameter(0, std::numeric_limits<float>::infinity()), E_INVALIDARG);

        std::vector<float> loud = Sine(4096, 2, 1000.0, 44100);
        ASSERT_EQ(ProcessBlock(transform, loud), S_OK);
        for (float sample : loud)
            ASSERT_TRUE(std::isfinite(sample));
    }
}

TEST_F(EffectClassesTest, BypassIsExactPassThrough)
{
    for (const EffectClass& effect : kEffects) {
        auto transform = Create<IAudioTransform>(*effect.clsid);
        ASSERT_EQ(transform->Init(44100, 2), S_OK);
        ASSERT_EQ(CComQIPtr<IEffectBypass>(transform)->SetBypass(-1), S_OK);
        const std::vector<float> input = Sine(10000, 2, 440.0, 44100);
        std::vector<float> samples = input;
        ASSERT_EQ(ProcessBlock(transform, samples), S_OK);
        EXPECT_EQ(samples, input);
        SAFEARRAY* tail = nullptr;
        EXPECT_EQ(transform->Flush(&tail), S_OK);
        EXPECT_EQ(tail, nullptr);
    }
}

// The state goes out and comes back through a stream, also from the middle
// of a longer one; damaged and foreign states are refused.
TEST_F(EffectClassesTest, StateSavesLoadsAndRefusesDamage)
{
    for (const EffectClass& effect : kEffects) {
        auto saved = Create<IAudioTransform>(*effect.clsid);
        float initial = 0.0f;
        ASSERT_EQ(CComQIPtr<IEffectParameters>(saved)->GetParameter(0, &initial), S_OK);
        ASSERT_EQ(CComQIPtr<IEffectParameters>(saved)->SetParameter(0, 0.75f), S_OK);
        auto stream = MemoryStream();
        ASSERT_EQ(saved->SaveState(stream), S_OK);
        const char trailer[] = "after";
        ASSERT_EQ(stream->Write(trailer, sizeof trailer, nullptr), S_OK);

        Rewind(stream);
        auto loaded = Create<IAudioTransform>(*effect.clsid);
        ASSERT_EQ(loaded->LoadState(stream), S_OK);
        float value = 0.0f;
        ASSERT_EQ(CComQIPtr<IEffectParameters>(loaded)->GetParameter(0, &value), S_OK);
        EXPECT_EQ(value, 0.75f);
        char rest[sizeof trailer] = {};
        ULONG read = 0;
        ASSERT_EQ(stream->Read(rest, sizeof rest, &read), S_OK);
        EXPECT_STREQ(rest, trailer);

        // Damaged: a changed byte in the middle, or cut short.
        STATSTG stat = {};
        stream->Stat(&stat, STATFLAG_NONAME);
        HGLOBAL memory = nullptr;
        GetHGlobalFromStream(stream, &memory);
        std::vector<unsigned char> bytes(size_t(stat.cbSize.QuadPart) - sizeof trailer);
        std::memcpy(bytes.data(), GlobalLock(memory), bytes.size());
        GlobalUnlock(memory);
        auto fresh = Create<IAudioTransform>(*effect.clsid);
        for (size_t cut : {bytes.size() / 2, bytes.size() - 1, size_t(3)}) {
            auto shortStream = MemoryStream();
            shortStream->Write(bytes.data(), ULONG(cut), nullptr);
            Rewind(shortStream);
            EXPECT_TRUE(FAILED(fresh->LoadState(shortStream))) << cut;
        }
        bytes[bytes.size() / 2] ^= 0x55;
        auto damaged = MemoryStream();
        damaged->Write(bytes.data(), ULONG(bytes.size()), nullptr);
        Rewind(damaged);
        EXPECT_EQ(fresh->LoadState(damaged), E_INVALIDARG);
        ASSERT_EQ(CComQIPtr<IEffectParameters>(fresh)->GetParameter(0, &value), S_OK);
        EXPECT_EQ(value, initial);
    }
}

// The Interpolate command: a short range rebuilt on the masked channels of
// a block ten times its length, after Init told the format.
TEST_F(EffectClassesTest, ClickFilterInterpolatesARange)
{
    auto interpolator = Create<IInterpolator>(CLSID_ClickFilterTransform);
    ASSERT_TRUE(interpolator);
    std::vector<float> samples = Sine(100, 2, 441.0, 44100);
    const std::vector<float> clean = samples;
    for (size_t i = 45; i < 55; ++i)
        samples[2 * i] = samples[2 * i + 1] = 0.9f;
    FloatBlock block(samples);
    EXPECT_EQ(interpolator->Interpolate(block.array.GetAddress(), 45, 55, 1), E_UNEXPECTED);
    ASSERT_EQ(CComQIPtr<IAudioTransform>(interpolator)->Init(44100, 2), S_OK);
    EXPECT_EQ(interpolator->Interpolate(block.array.GetAddress(), 55, 45, 1), E_INVALIDARG);
    EXPECT_EQ(interpolator->Interpolate(block.array.GetAddress(), 90, 101, 1), E_INVALIDARG);
    ASSERT_EQ(interpolator->Interpolate(block.array.GetAddress(), 45, 55, 1), S_OK);
    const std::vector<float> repaired = block.Values();
    for (size_t i = 45; i < 55; ++i) {
        EXPECT_NEAR(repaired[2 * i], clean[2 * i], 0.01) << i;
        EXPECT_EQ(repaired[2 * i + 1], 0.9f);
    }
}

// A value that is no number in the audio around the range would spread into
// its repair: refused, the block as it was. One inside the range is damage
// like any other.
TEST_F(EffectClassesTest, ClickFilterInterpolatesOnlyFromNumbers)
{
    auto interpolator = Create<IInterpolator>(CLSID_ClickFilterTransform);
    ASSERT_TRUE(interpolator);
    ASSERT_EQ(CComQIPtr<IAudioTransform>(interpolator)->Init(44100, 2), S_OK);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        std::vector<float> samples = Sine(100, 2, 441.0, 44100);
        samples[2 * 30 + 1] = bad;
        FloatBlock block(samples);
        EXPECT_EQ(interpolator->Interpolate(block.array.GetAddress(), 45, 55, 3), E_INVALIDARG);
        const std::vector<float> after = block.Values();
        EXPECT_EQ(std::memcmp(after.data(), samples.data(), after.size() * sizeof(float)), 0);

        samples[2 * 30 + 1] = 0.0f;
        samples[2 * 50] = bad;
        FloatBlock damaged(samples);
        ASSERT_EQ(interpolator->Interpolate(damaged.array.GetAddress(), 45, 55, 3), S_OK);
        EXPECT_TRUE(std::isfinite(damaged.Values()[2 * 50]));
    }
}

// A noise profile is 1025 values; any other is refused, and a profile
// travels in the saved state.
TEST_F(EffectClassesTest, NoiseReductionTakesAProfile)
{
    auto profile = Create<INoiseProfile>(CLSID_NoiseReductionTransform);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->SetProfile(nullptr), E_POINTER);
    FloatBlock shortProfile(std::vector<float>(1024, 0.01f));
    EXPECT_EQ(profile->SetProfile(shortProfile.array.Get()), E_INVALIDARG);
    std::vector<float> values(1025, 0.01f);
    values[3] = std::numeric_limits<float>::quiet_NaN();
    FloatBlock poisoned(values);
    EXPECT_EQ(profile->SetProfile(poisoned.array.Get()), E_INVALIDARG);
    values[3] = 0.02f;
    FloatBlock good(values);
    ASSERT_EQ(profile->SetProfile(good.array.Get()), S_OK);

    auto stream = MemoryStream();
    ASSERT_EQ(CComQIPtr<IAudioTransform>(profile)->SaveState(stream), S_OK);
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    EXPECT_GT(stat.cbSize.QuadPart, 1025u * 4u);
    Rewind(stream);
    auto loaded = Create<IAudioTransform>(CLSID_NoiseReductionTransform);
    EXPECT_EQ(loaded->LoadState(stream), S_OK);
}

// The page edits the effect directly and shows what the effect holds when
// it is shown again, even after a change behind its back.
TEST_F(EffectClassesTest, PropertyPageEditsTheEffect)
{
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    auto transform = Create<IAudioTransform>(CLSID_PhonoFilterTransform);
    CAUUID pages = {};
    ASSERT_EQ(transform->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.cElems, 1u);
    CComPtr<IPropertyPage> page;
    ASSERT_EQ(CoCreateInstance(pages.pElems[0], nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                               IID_IPropertyPage, reinterpret_cast<void**>(&page)),
              S_OK);
    CoTaskMemFree(pages.pElems);

    IUnknown* target = transform;
    ASSERT_EQ(page->SetObjects(1, &target), S_OK);
    PROPPAGEINFO info = {};
    info.cb = 28;
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_STREQ(info.pszTitle, L"Phono Filter");
    EXPECT_GT(info.size.cx, 100);
    EXPECT_GT(info.size.cy, 30);
    CoTaskMemFree(info.pszTitle);

    HWND parent = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_TRUE(parent);
    const RECT area = {10, 10, 10 + info.size.cx, 10 + info.size.cy};
    ASSERT_EQ(page->Activate(parent, &area, FALSE), S_OK);
    HWND pageWindow = GetWindow(parent, GW_CHILD);
    ASSERT_TRUE(pageWindow);
    HWND slider = GetDlgItem(pageWindow, 2000);
    ASSERT_TRUE(slider);

    // Gain runs from -24 to +12 dB in half decibels: position 60 is +6 dB.
    SendMessageA(slider, TBM_SETPOS, TRUE, 60);
    SendMessageA(pageWindow, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 60), reinterpret_cast<LPARAM>(slider));
    CComQIPtr<IEffectParameters> parameters(transform);
    float value = 0.0f;
    ASSERT_EQ(parameters->GetParameter(0, &value), S_OK);
    EXPECT_FLOAT_EQ(value, 6.0f);
    char text[32] = {};
    GetDlgItemTextA(pageWindow, 2001, text, sizeof text);
    EXPECT_STREQ(text, "+6.0 dB");

    ASSERT_EQ(parameters->SetParameter(0, -12.0f), S_OK);
    ASSERT_EQ(page->Show(SW_SHOW), S_OK);
    EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 24);
    GetDlgItemTextA(pageWindow, 2001, text, sizeof text);
    EXPECT_STREQ(text, "-12.0 dB");

    EXPECT_EQ(page->Deactivate(), S_OK);
    EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
    DestroyWindow(parent);
}

} // namespace
