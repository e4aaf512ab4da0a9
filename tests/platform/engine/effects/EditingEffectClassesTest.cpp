// The editing effects as the program reaches them: created by class
// identifier, set through IEffectParameters, run block by block through
// IAudioTransform with their delay and tail, their factory presets and their
// property pages in a test window.

#include "EngineServerSupport.h"
#include "TestSupport.h"

#include "classlib/com/ComBSTR.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

using namespace engine_test;

namespace {

constexpr long kRate = 44100;

struct EditingEffect
{
    const CLSID* clsid;
    const wchar_t* name;
};

const EditingEffect kEditingEffects[] = {
    {&CLSID_AdjustVolumeTransform, L"Adjust Volume"},
    {&CLSID_VolumeCurveTransform, L"Freehand Volume Curve"},
    {&CLSID_FadeTransform, L"Fades"},
    {&CLSID_ChannelMixerTransform, L"Channel Mixer"},
    {&CLSID_DynamicProcessorTransform, L"Dynamic Processor"},
    {&CLSID_LimiterTransform, L"Limiter"},
    {&CLSID_MultibandCompressorTransform, L"Multiband Compressor"},
    {&CLSID_EchoTransform, L"Echo"},
    {&CLSID_ReverbTransform, L"Reverb"},
    {&CLSID_FlangerTransform, L"Flanger"},
    {&CLSID_ChorusTransform, L"Chorus"},
    {&CLSID_DistortionTransform, L"Distortion"},
    {&CLSID_HarmonizerTransform, L"Harmonizer"},
    {&CLSID_TransposeTransform, L"Transpose"},
    {&CLSID_TimeStretchTransform, L"Time Stretch"},
    {&CLSID_EqualizerTransform, L"Equalizer"},
    {&CLSID_StereoEnhancerTransform, L"Stereo Enhancer"},
};

class EditingEffectClassesTest : public ::testing::Test
{
protected:
    testing_support::ComApartment apartment;
};

// Everything an effect gives for the input, fed in blocks as the transform
// task does, then its tail.
std::vector<float> RunThrough(IAudioTransform* transform, const std::vector<float>& input, int channels,
                              size_t blockFrames = 16384)
{
    std::vector<float> output;
    const size_t step = blockFrames * size_t(channels);
    for (size_t i = 0; i < input.size(); i += step) {
        FloatBlock block(std::vector<float>(input.begin() + std::ptrdiff_t(i),
                                            input.begin() + std::ptrdiff_t(std::min(input.size(), i + step))));
        SAFEARRAY* result = nullptr;
        EXPECT_EQ(transform->Process(block.array.GetAddress(), &result), S_OK);
        const auto processed = result ? TakeValues(result) : block.Values();
        output.insert(output.end(), processed.begin(), processed.end());
    }
    SAFEARRAY* tail = nullptr;
    EXPECT_EQ(transform->Flush(&tail), S_OK);
    if (tail) {
        const auto rest = TakeValues(tail);
        output.insert(output.end(), rest.begin(), rest.end());
    }
    return output;
}

std::vector<float> Channel(const std::vector<float>& s, int channels, int c, size_t from = 0, size_t to = SIZE_MAX)
{
    std::vector<float> out;
    for (size_t i = from; i < std::min(to, s.size() / size_t(channels)); ++i)
        out.push_back(s[i * size_t(channels) + size_t(c)]);
    return out;
}

double Rms(const std::vector<float>& s)
{
    double sum = 0.0;
    for (float x : s)
        sum += double(x) * x;
    return std::sqrt(sum / double(std::max<size_t>(1, s.size())));
}

double Db(double ratio)
{
    return 20.0 * std::log10(ratio);
}

double Frequency(const std::vector<float>& s)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            const double t = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
            first = first < 0.0 ? t : first;
            last = t;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * double(kRate) / (last - first) : 0.0;
}

std::vector<float> Impulse(size_t frames, int channels)
{
    std::vector<float> s(frames * size_t(channels), 0.0f);
    for (int c = 0; c < channels; ++c)
        s[size_t(c)] = 1.0f;
    return s;
}

// The first and one past the last frame louder than the level.
std::pair<size_t, size_t> SoundingSpan(const std::vector<float>& s, float level)
{
    size_t first = s.size(), last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > level) {
            first = std::min(first, i);
            last = i + 1;
        }
    return {first, last};
}

struct Measurement
{
    const char* what;
    const CLSID* clsid;
    std::vector<std::pair<LONG, float>> parameters;
    std::function<std::vector<float>()> input;  // stereo
    std::function<double(const std::vector<float>& in, const std::vector<float>& out)> measure;
    double expected, tolerance;
};

TEST_F(EditingEffectClassesTest, MeasuredThroughTheirInterfaces)
{
    const size_t second = kRate;
    const Measurement table[] = {
        {"Adjust Volume gain", &CLSID_AdjustVolumeTransform, {{0, 6.0f}, {1, -3.0f}},
         [&] { return Sine(second, 2, 1000.0, kRate); },
         [](auto& in, auto& out) { return Db(Rms(Channel(out, 2, 0)) / Rms(Channel(in, 2, 0))) -
                                          Db(Rms(Channel(out, 2, 1)) / Rms(Channel(in, 2, 1))); }, 9.0, 1e-3},
        {"Channel Mixer swap", &CLSID_ChannelMixerTransform, {{0, 0.0f}, {1, 1.0f}, {2, 1.0f}, {3, 0.0f}},
         [&] { auto s = Sine(second, 2, 300.0, kRate); for (size_t i = 0; i < s.size(); i += 2) s[i] *= 0.5f; return s; },
         [](auto& in, auto& out) { return Rms(Channel(out, 2, 0)) / Rms(Channel(in, 2, 1)) +
                                          Rms(Channel(out, 2, 1)) / Rms(Channel(in, 2, 0)); }, 2.0, 1e-6},
        {"Dynamic Processor static curve", &CLSID_DynamicProcessorTransform, {{0, -20.0f}, {1, 4.0f}, {2, 0.0f}, {5, 1.0f}},
         [&] { auto s = Sine(second, 2, 1000.0, kRate); for (float& x : s) x *= 2.0f * std::pow(10.0f, -0.2f); return s; },
         [](auto&, auto& out) { auto l = Channel(out, 2, 0, kRate / 2, kRate);
                                return Db(*std::max_element(l.begin(), l.end())); }, -16.0, 0.5},
        // The right channel carries the left at 1/16, never near the ceiling
        // and its clamp: times 16 it is the left before the clamp.
        {"Limiter ceiling before the output's clamp", &CLSID_LimiterTransform, {{0, -3.0f}},
         [&] { auto s = Sine(second, 2, 5000.0, kRate); for (size_t i = 0; i < s.size(); i += 2) { s[i] *= 8.0f; s[i + 1] = s[i] / 16.0f; } return s; },
         [](auto&, auto& out) { float peak = 0.0f; for (float x : Channel(out, 2, 1)) peak = std::max(peak, std::abs(x));
                                return Db(peak * 16.0f) <= -3.0 + 1e-4 ? 1.0 : 0.0; }, 1.0, 0.0},
        {"Echo delay position", &CLSID_EchoTransform, {{0, 250.0f}, {1, 0.5f}, {2, 0.5f}},
         [&] { return Impulse(second, 2); },
         [](auto&, auto& out) { return out[size_t(0.25 * kRate) * 2] + 10.0 * out[size_t(0.5 * kRate) * 2]; },
         0.5 + 10.0 * 0.25, 1e-6},
        {"Equalizer at its peak", &CLSID_EqualizerTransform, {{8, 2.0f}, {9, 1000.0f}, {10, 12.0f}, {11, 1.0f}},
         [&] { return Sine(second, 2, 1000.0, kRate); },
         [](auto& in, auto& out) { return Db(Rms(Channel(out, 2, 1, kRate / 2, kRate)) / Rms(Channel(in, 2, 1, kRate / 2, kRate))); },
         12.0, 0.05},
        {"Equalizer two octaves away (under 1.5 dB)", &CLSID_EqualizerTransform, {{8, 2.0f}, {9, 1000.0f}, {10, 12.0f}, {11, 1.0f}},
         [&] { return Sine(second, 2, 4000.0, kRate); },
         [](auto& in, auto& out) { return Db(Rms(Channel(out, 2, 1, kRate / 2, kRate)) / Rms(Channel(in, 2, 1, kRate / 2, kRate))); },
         0.75, 0.75},
        {"Transpose +7 semitones", &CLSID_TransposeTransform, {{0, 7.0f}},
         [&] { return Sine(3 * second, 2, 440.0, kRate); },
         [](auto&, auto& out) { return Frequency(Channel(out, 2, 0, kRate, 2 * kRate)); }, 659.255, 0.5},
        {"Transpose keeps the length", &CLSID_TransposeTransform, {{0, 7.0f}},
         [&] { return Sine(3 * second + 77, 2, 440.0, kRate); },
         [](auto& in, auto& out) { return double(out.size()) - double(in.size()); }, 0.0, 0.0},
        {"Time Stretch 2x length", &CLSID_TimeStretchTransform, {{0, 2.0f}},
         [&] { return Sine(2 * second + 11, 2, 440.0, kRate); },
         [](auto& in, auto& out) { return double(out.size()) / double(in.size()); }, 2.0, 1e-9},
        // The length above is padded or trimmed to; the sound itself must
        // stretch too: a tone after half a second of silence to the end, its
        // onset placed within SoundTouch's pieces of up to 0.1 s.
        {"Time Stretch 2x the sound's own span", &CLSID_TimeStretchTransform, {{0, 2.0f}},
         [&] { auto s = Sine(2 * second, 2, 440.0, kRate); std::fill_n(s.begin(), second, 0.0f); return s; },
         [](auto& in, auto& out) { const auto span = SoundingSpan(Channel(out, 2, 0), 0.25f);
                                   return double(span.second - span.first) / double(in.size() / 2 - kRate / 2); },
         2.0, 0.1 * kRate / (1.5 * kRate)},
        {"Time Stretch 2x pitch", &CLSID_TimeStretchTransform, {{0, 2.0f}},
         [&] { return Sine(2 * second, 2, 440.0, kRate); },
         [](auto&, auto& out) { return Frequency(Channel(out, 2, 0, kRate, 3 * kRate)); }, 440.0, 0.5},
        {"Distortion delay is compensated", &CLSID_DistortionTransform, {{4, 0.0f}},
         [&] { return Sine(second, 2, 440.0, kRate); },
         [](auto& in, auto& out) { double worst = double(out.size() != in.size());
                                   for (size_t i = 0; i < std::min(in.size(), out.size()); ++i)
                                       worst = std::max(worst, double(std::abs(in[i] - out[i])));
                                   return worst; }, 0.0, 0.0},
        {"Harmonizer delay is compensated", &CLSID_HarmonizerTransform, {{1, 0.0f}, {3, 0.0f}, {5, 0.0f}},
         [&] { return Sine(second, 2, 440.0, kRate); },
         [](auto& in, auto& out) { double worst = double(out.size() != in.size());
                                   for (size_t i = 0; i < std::min(in.size(), out.size()); ++i)
                                       worst = std::max(worst, double(std::abs(in[i] - out[i])));
                                   return worst; }, 0.0, 0.0},
        {"Reverb rings on after the input", &CLSID_ReverbTransform, {},
         [&] { return Impulse(second / 10, 2); },
         [](auto& in, auto& out) { return out.size() > in.size() + kRate ? 1.0 : 0.0; }, 1.0, 0.0},
    };
    for (const Measurement& m : table) {
        auto transform = Create<IAudioTransform>(*m.clsid);
        ASSERT_TRUE(transform) << m.what;
        CComQIPtr<IEffectParameters> parameters(transform);
        for (const auto& [index, value] : m.parameters)
            ASSERT_EQ(parameters->SetParameter(index, value), S_OK) << m.what << " parameter " << index;
        ASSERT_EQ(transform->Init(kRate, 2), S_OK);
        const auto input = m.input();
        ASSERT_EQ(transform->SetRange(0, LONGLONG(input.size() / 2)), S_OK);
        ASSERT_EQ(transform->Reset(), S_OK);
        const auto output = RunThrough(transform, input, 2);
        EXPECT_NEAR(m.measure(input, output), m.expected, m.tolerance) << m.what;
    }
}

std::vector<char> SavedBytes(IAudioTransform* transform)
{
    CComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    EXPECT_EQ(transform->SaveState(stream), S_OK);
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream, &memory);
    std::vector<char> bytes(size_t(stat.cbSize.QuadPart));
    std::memcpy(bytes.data(), GlobalLock(memory), bytes.size());
    GlobalUnlock(memory);
    return bytes;
}

HRESULT LoadBytes(IAudioTransform* transform, const std::vector<char>& bytes)
{
    CComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
    const LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return transform->LoadState(stream);
}

TEST_F(EditingEffectClassesTest, BypassIsExactAndBadInputIsRefused)
{
    for (const EditingEffect& effect : kEditingEffects) {
        const std::string name = testing::PrintToString(effect.name);
        auto transform = Create<IAudioTransform>(*effect.clsid);
        ASSERT_TRUE(transform) << name;
        std::vector<float> early(64, 0.25f);
        FloatBlock before(early);
        SAFEARRAY* result = nullptr;
        EXPECT_TRUE(FAILED(transform->Process(before.array.GetAddress(), &result))) << name;
        ASSERT_EQ(transform->Init(kRate, 2), S_OK);
        std::vector<float> poisoned(64, 0.25f);
        poisoned[9] = std::nanf("");
        FloatBlock bad(poisoned);
        EXPECT_EQ(transform->Process(bad.array.GetAddress(), &result), E_INVALIDARG) << name;

        ASSERT_EQ(CComQIPtr<IEffectBypass>(transform)->SetBypass(1), S_OK);
        const auto input = Sine(5000, 2, 440.0, kRate);
        EXPECT_EQ(RunThrough(transform, input, 2, 1024), input) << name;
    }
}

// The saved state carries every setting (here a factory preset's) to a new
// object; damage is refused and leaves the object as it was.
TEST_F(EditingEffectClassesTest, StateRoundTripsAndDamageIsRefused)
{
    for (const EditingEffect& effect : kEditingEffects) {
        const std::string name = testing::PrintToString(effect.name);
        auto saved = Create<IAudioTransform>(*effect.clsid);
        int count = 0;
        CComQIPtr<IFactoryPresets>(saved)->GetCount(&count);
        if (count > 1) {
            ASSERT_EQ(CComQIPtr<IFactoryPresets>(saved)->Select(1), S_OK);
        }
        const auto bytes = SavedBytes(saved);
        auto loaded = Create<IAudioTransform>(*effect.clsid);
        const auto fresh = SavedBytes(loaded);
        ASSERT_EQ(LoadBytes(loaded, bytes), S_OK) << name;
        EXPECT_EQ(SavedBytes(loaded), bytes) << name;

        auto damaged = bytes;
        damaged[damaged.size() / 2] ^= 0x55;
        auto other = Create<IAudioTransform>(*effect.clsid);
        EXPECT_TRUE(FAILED(LoadBytes(other, damaged))) << name;
        EXPECT_TRUE(FAILED(LoadBytes(other, std::vector<char>(bytes.begin(), bytes.end() - 1)))) << name;
        EXPECT_EQ(SavedBytes(other), fresh) << name;
    }
}

// A value beyond a parameter's range is brought to its end, and the page
// shows the value in force.
TEST_F(EditingEffectClassesTest, OutOfRangeValuesAreClampedAndShownClamped)
{
    auto transform = Create<IAudioTransform>(CLSID_AdjustVolumeTransform);
    CComQIPtr<IEffectParameters> parameters(transform);
    EXPECT_EQ(parameters->SetParameter(0, 100.0f), S_OK);
    EXPECT_EQ(parameters->SetParameter(1, -1000.0f), S_OK);
    float left = 0.0f, right = 0.0f;
    ASSERT_EQ(parameters->GetParameter(0, &left), S_OK);
    ASSERT_EQ(parameters->GetParameter(1, &right), S_OK);
    EXPECT_EQ(left, 24.0f);
    EXPECT_EQ(right, -60.0f);
    EXPECT_EQ(parameters->SetParameter(0, std::nanf("")), E_INVALIDARG);

    CAUUID pages = {};
    ASSERT_EQ(transform->GetPages(&pages), S_OK);
    CComPtr<IPropertyPage> page;
    ASSERT_EQ(CoCreateInstance(pages.pElems[0], nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                               reinterpret_cast<void**>(&page)), S_OK);
    CoTaskMemFree(pages.pElems);
    IUnknown* target = transform;
    ASSERT_EQ(page->SetObjects(1, &target), S_OK);
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                nullptr, nullptr);
    const RECT area = {0, 0, 500, 200};
    ASSERT_EQ(page->Activate(host, &area, FALSE), S_OK);
    char shown[32] = {};
    GetDlgItemTextA(GetWindow(host, GW_CHILD), 2001, shown, sizeof shown);
    EXPECT_STREQ(shown, "+24.0 dB");
    GetDlgItemTextA(GetWindow(host, GW_CHILD), 2011, shown, sizeof shown);
    EXPECT_STREQ(shown, "-60.0 dB");
    EXPECT_EQ(page->Deactivate(), S_OK);
    page->SetObjects(0, nullptr);
    DestroyWindow(host);
}

// Fades and the volume curve count frames from Reset: a preview that loops
// over its range starts the fade again.
TEST_F(EditingEffectClassesTest, FadeFollowsTheRangeAndItsLoop)
{
    auto transform = Create<IAudioTransform>(CLSID_FadeTransform);
    ASSERT_EQ(transform->Init(kRate, 1), S_OK);
    ASSERT_EQ(transform->SetRange(1000, 1000 + 101), S_OK);
    ASSERT_EQ(transform->Reset(), S_OK);
    const auto out = RunThrough(transform, std::vector<float>(202, 1.0f), 1, 64);
    ASSERT_EQ(out.size(), 202u);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[50], 0.5f);
    EXPECT_FLOAT_EQ(out[100], 1.0f);
    EXPECT_FLOAT_EQ(out[101], 0.0f);
    EXPECT_FLOAT_EQ(out[151], 0.5f);
}

TEST_F(EditingEffectClassesTest, FactoryPresetsHaveShortNamesAndSetTheEffect)
{
    for (const EditingEffect& effect : kEditingEffects) {
        auto transform = Create<IAudioTransform>(*effect.clsid);
        CComQIPtr<IFactoryPresets> presets(transform);
        ASSERT_TRUE(presets) << testing::PrintToString(effect.name);
        int count = -1;
        ASSERT_EQ(presets->GetCount(&count), S_OK);
        if (*effect.clsid != CLSID_VolumeCurveTransform) {
            EXPECT_GE(count, 3) << testing::PrintToString(effect.name);
        }
        for (int i = 0; i < count; ++i) {
            char name[100];
            std::memset(name, 'x', sizeof name);
            ASSERT_EQ(presets->GetName(i, name, sizeof name), S_OK);
            EXPECT_LT(std::strlen(name), sizeof name);
            EXPECT_GT(std::strlen(name), 0u);
            ASSERT_EQ(presets->Select(i), S_OK);
        }
        EXPECT_TRUE(FAILED(presets->Select(count)));
        // A selected preset changes what the effect saves.
        if (count > 1) {
            presets->Select(0);
            const auto first = SavedBytes(transform);
            presets->Select(1);
            EXPECT_NE(SavedBytes(transform), first) << testing::PrintToString(effect.name);
        }
    }
}

// A window for property pages, with the common controls they use.
HWND PageHost()
{
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    return CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 800, nullptr, nullptr, nullptr,
                           nullptr);
}

// The effect's one property page, created as a property frame does, editing
// the transform and active in the host; its title in `title`.
CComPtr<IPropertyPage> OpenPage(IAudioTransform* transform, HWND host, std::wstring* title = nullptr)
{
    CComPtr<IPropertyPage> page;
    CAUUID pages = {};
    EXPECT_EQ(transform->GetPages(&pages), S_OK);
    EXPECT_EQ(pages.cElems, 1u);
    if (pages.cElems != 1)
        return page;
    EXPECT_EQ(CoCreateInstance(pages.pElems[0], nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                               IID_IPropertyPage, reinterpret_cast<void**>(&page)),
              S_OK);
    CoTaskMemFree(pages.pElems);
    if (!page)
        return page;
    IUnknown* target = transform;
    EXPECT_EQ(page->SetObjects(1, &target), S_OK);
    PROPPAGEINFO info = {};
    info.cb = 28;
    EXPECT_EQ(page->GetPageInfo(&info), S_OK);
    if (title && info.pszTitle)
        *title = info.pszTitle;
    CoTaskMemFree(info.pszTitle);
    const RECT area = {0, 0, info.size.cx, info.size.cy};
    EXPECT_EQ(page->Activate(host, &area, FALSE), S_OK);
    return page;
}

// Every page opens in a window with the effect's name and size, and its
// first control changes the effect at once.
TEST_F(EditingEffectClassesTest, PropertyPagesOpenAndEditTheirEffect)
{
    HWND host = PageHost();
    ASSERT_TRUE(host);
    for (const EditingEffect& effect : kEditingEffects) {
        const std::string name = testing::PrintToString(effect.name);
        auto transform = Create<IAudioTransform>(*effect.clsid);
        std::wstring title;
        auto page = OpenPage(transform, host, &title);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(title, effect.name);
        HWND window = GetWindow(host, GW_CHILD);
        ASSERT_TRUE(window) << name;

        CComQIPtr<IEffectParameters> parameters(transform);
        HWND control = GetDlgItem(window, 2000);
        char kind[32] = {};
        if (control)
            GetClassNameA(control, kind, sizeof kind);
        float before = 0.0f, after = 0.0f;
        if (*effect.clsid == CLSID_VolumeCurveTransform) {
            // A click in the curve adds a point: the saved state grows.
            HWND curve = GetDlgItem(window, 2900);
            ASSERT_TRUE(curve);
            RECT r = {};
            GetWindowRect(curve, &r);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
            const LPARAM at = MAKELPARAM((r.left + r.right) / 2, r.top + 5);
            const auto sizeBefore = SavedBytes(transform).size();
            SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageA(window, WM_LBUTTONUP, 0, at);
            EXPECT_EQ(SavedBytes(transform).size(), sizeBefore + 8) << name;
        } else {
            ASSERT_TRUE(control) << name;
            ASSERT_EQ(parameters->GetParameter(0, &before), S_OK);
            if (lstrcmpiA(kind, TRACKBAR_CLASSA) == 0) {
                SetFocus(control);
                SendMessageA(control, WM_KEYDOWN, VK_END, 0);
                SendMessageA(control, WM_KEYUP, VK_END, 0);
            } else if (lstrcmpiA(kind, WC_COMBOBOXA) == 0) {
                const LRESULT count = SendMessageA(control, CB_GETCOUNT, 0, 0);
                ASSERT_GE(count, 2) << name;
                const LRESULT current = SendMessageA(control, CB_GETCURSEL, 0, 0);
                SendMessageA(control, CB_SETCURSEL, WPARAM((current + 1) % count), 0);
                SendMessageA(window, WM_COMMAND, MAKEWPARAM(2000, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
            }
            ASSERT_EQ(parameters->GetParameter(0, &after), S_OK);
            EXPECT_NE(after, before) << name;
            char shown[64] = {};
            GetDlgItemTextA(window, 2001, shown, sizeof shown);
            if (lstrcmpiA(kind, TRACKBAR_CLASSA) == 0) {
                EXPECT_GT(std::strlen(shown), 0u) << name;
            }
        }
        EXPECT_EQ(page->Deactivate(), S_OK);
        EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
    }
    DestroyWindow(host);
}

// The Stereo Enhancer's page meters the correlation of what the effect has
// just played: a red bar left of the middle for sound out of phase, which
// turns to green right of it once the sound is in phase.
TEST_F(EditingEffectClassesTest, StereoEnhancerPageMetersTheSoundItPlays)
{
    constexpr int kMeter = 2901, kMeterValue = 2902;
    HWND host = PageHost();
    ASSERT_TRUE(host);
    auto transform = Create<IAudioTransform>(CLSID_StereoEnhancerTransform);
    ASSERT_EQ(transform->Init(kRate, 2), S_OK);
    CComQIPtr<IEffectParameters> parameters(transform);
    ASSERT_EQ(parameters->SetParameter(0, 1.0f), S_OK); // width unchanged
    auto page = OpenPage(transform, host);
    ASSERT_TRUE(page);
    HWND window = GetWindow(host, GW_CHILD);
    ASSERT_TRUE(window);
    const auto reading = [&] {
        char text[32] = {};
        GetDlgItemTextA(window, kMeterValue, text, sizeof text);
        return std::string(text);
    };
    // The bar as the page draws it.
    testing_support::DibSurface surface(200, 20);
    const auto draw = [&] {
        DRAWITEMSTRUCT item = {ODT_STATIC, kMeter, 0, ODA_DRAWENTIRE, 0, GetDlgItem(window, kMeter),
                               surface.Dc(), {0, 0, 200, 20}, 0};
        SendMessageA(window, WM_DRAWITEM, kMeter, reinterpret_cast<LPARAM>(&item));
    };
    EXPECT_EQ(reading(), "no sound");

    // Left and right in opposite phase, then alike; the page reads the
    // effect again whenever it is shown.
    const auto tone = Sine(kRate / 2, 1, 997.0, kRate);
    std::vector<float> opposite, same;
    for (float x : tone) {
        opposite.insert(opposite.end(), {x, -x});
        same.insert(same.end(), {x, x});
    }
    for (const auto& [input, shown, bar, empty] :
         {std::tuple{&opposite, "-1.00", 50, 150}, std::tuple{&same, "+1.00", 150, 50}}) {
        for (int pass = 0; pass < 4; ++pass) {
            FloatBlock block(*input);
            CComSafeArray result;
            ASSERT_EQ(transform->Process(block.array.GetAddress(), result.GetAddress()), S_OK);
        }
        ASSERT_EQ(page->Show(SW_SHOWNORMAL), S_OK);
        EXPECT_EQ(reading(), shown);
        draw();
        EXPECT_EQ(surface.Pixel(bar, 10), input == &opposite ? RGB(200, 40, 40) : RGB(40, 160, 60));
        EXPECT_EQ(surface.Pixel(empty, 10), RGB(255, 255, 255));
    }
    EXPECT_EQ(page->Deactivate(), S_OK);
    EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
    DestroyWindow(host);
}

} // namespace
