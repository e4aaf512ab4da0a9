// Reading the recording on the user-interface thread: snapping to a zero
// crossing, the spectrum at a position, and a sampler loop's crossfade; and
// the recording's properties.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/com/ComBSTR.h"
#include "document/AudioDoc.h"
#include "tasks/TaskFixtures.h"

namespace doc_analysis_test {

using namespace task_test;

TEST(AudioDocAnalysisTest, ZeroCrossingsAreFoundOnTheFirstChannelNearestThePosition)
{
    testing_support::ComApartment com;
    // Left crosses at 2 and at 6 (a zero counts as not negative); right is
    // always negative; frame 10 lies past the end (silence).
    const float left[] = {-0.5f, -0.2f, 0.3f, 0.1f, -0.1f, -0.3f, 0.0f, 0.2f, -0.1f, -0.1f};
    std::vector<float> samples;
    for (float v : left) {
        samples.push_back(v);
        samples.push_back(-1.0f);
    }
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(samples, 2));
    struct Case
    {
        int64_t position, count, expected;
    };
    const Case cases[] = {
        {0, -10, 0},   // backwards from the start: only frame 0
        {4, -4, 2}, {6, -3, 6}, {5, -2, 5}, {9, -9, 6},
        {10, -2, 10},  // the end, after a negative frame
        {3, 10, 6}, {2, 10, 2}, {0, 5, 2},
        {7, 10, 7},    // forwards, limited to the frames left: none
        {3, 2, 3},     // 6 is out of reach
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc->FindZeroCrossing(c.position, c.count), c.expected) << c.position << " " << c.count;

    std::unique_ptr<CAudioDoc> positive(NewDocumentWith(std::vector<float>(100, 0.25f), 1));
    EXPECT_EQ(positive->FindZeroCrossing(50, -50), 50);
    EXPECT_EQ(positive->FindZeroCrossing(50, 50), 50);
}

TEST(AudioDocAnalysisTest, ASpectrumOfAToneOnABinPeaksThereAtItsAmplitude)
{
    testing_support::ComApartment com;
    const double frequency = 100 * 44100.0 / 2048;   // bin 100
    std::vector<float> samples;
    for (int f = 0; f < 10000; ++f) {
        const double s = std::sin(2 * std::numbers::pi * frequency * f / 44100.0);
        samples.push_back(static_cast<float>(s));
        samples.push_back(static_cast<float>(0.5 * s));
    }
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(samples, 2));
    const auto spectrum = doc->ComputeSpectrum(3000);
    ASSERT_TRUE(spectrum);
    for (int c = 0; c < 2; ++c) {
        const float* bins = spectrum.get() + c * 1025;
        EXPECT_NEAR(bins[100], c == 0 ? 1.0 : 0.5, 0.01) << c;
        for (int k = 0; k < 1025; ++k) {
            if (std::abs(k - 100) > 8) {
                ASSERT_LT(bins[k], 1e-3) << "channel " << c << " bin " << k;   // -60 dB
            }
        }
    }
    // Past the end: silence.
    const auto silence = doc->ComputeSpectrum(20000);
    ASSERT_TRUE(silence);
    for (int k = 0; k < 2 * 1025; ++k)
        ASSERT_EQ(silence[k], 0.0f) << k;
}

TEST(AudioDocAnalysisTest, ALoopsEdgesAreCrossfadedAndMarkersStay)
{
    testing_support::ComApartment com;
    const int64_t frames = 150000;
    std::vector<float> original;
    for (int64_t f = 0; f < frames; ++f) {
        original.push_back(static_cast<float>(f % 1000) / 1000.0f);
        original.push_back(-static_cast<float>(f % 700) / 700.0f);
    }
    const auto at = [&](int64_t f, int c) { return original[static_cast<size_t>(2 * f + c)]; };
    struct Case
    {
        const char* what;
        int percent;
        CSection loop;
        int64_t fade;
    };
    const Case cases[] = {
        {"10 percent with room", 10, {50000, 94100}, 4410},
        {"limited by the frames after the loop", 50, {60000, 148000}, 2000},
        {"limited by the frames before the loop", 50, {1000, 101000}, 1000},
        {"a loop at the start: nothing to fade", 10, {0, 44100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CAudioDoc> doc(NewDocumentWith(original, 2));
        const int64_t s = c.loop.m_nStart, e = c.loop.m_nEnd, n = c.fade;
        CComQIPtr<ILabelList> labels(doc->m_pAudio);
        CComQIPtr<ILoopList> loops(doc->m_pAudio);
        labels->Add(e - n / 2, CComBSTR("inside the fade"));
        labels->Add(e + n, CComBSTR("after the fade"));
        loops->Add(e - n / 2, e + n / 3 + 1, CComBSTR("region"));
        loops->AddCounted(s, e, 0);
        const auto before = engine_test::Capture(doc->m_pAudio);

        ASSERT_TRUE(doc->CrossfadeLoop(c.percent, c.loop));
        const auto result = ReadAll(doc->m_pAudio);
        ASSERT_EQ(result.size(), original.size());
        for (int64_t f = 0; f < frames; ++f) {
            for (int ch = 0; ch < 2; ++ch) {
                float expected = at(f, ch);
                if (f >= e - n && f < e) {
                    const double x = double(f - (e - n)) / n;
                    expected = static_cast<float>((1 - x) * at(f, ch) + x * at(s - n + (f - (e - n)), ch));
                } else if (f >= e && f < e + n) {
                    const double x = double(f - e) / n;
                    expected = static_cast<float>((1 - x) * at(s + (f - e), ch) + x * at(f, ch));
                }
                ASSERT_NEAR(result[static_cast<size_t>(2 * f + ch)], expected, 1e-6) << "frame " << f;
            }
        }
        const auto after = engine_test::Capture(doc->m_pAudio);
        EXPECT_EQ(after.labels, before.labels);
        EXPECT_EQ(after.spans, before.spans);
    }
}

} // namespace doc_analysis_test

namespace doc_properties_test {

using namespace task_test;

TEST(AudioDocPropertiesTest, ThePagesShowTheRecordingsValuesAndOkStoresThem)
{
    testing_support::ComApartment com;
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(std::vector<float>(44100, 0.1f), 1));
    doc->m_strTitle = "Side A";
    doc->m_nKey = 1;   // shows as "Unpitched sound", stored as 0
    doc->m_nBeatsPerBar = 3;
    doc->m_nBeatUnit = 8;
    doc->m_fTempo = 90.0f;
    CComQIPtr<ILoopList> loops(doc->m_pAudio);
    ASSERT_EQ(loops->SetSamplerInfo(64, 1073741823), S_OK);   // 25 cents
    int step = 0;
    std::string numerator, tuning, title;
    LRESULT key = -1;
    const CScript answer([&] {
        const HWND hSheet = FindDialog("Properties");
        if (!hSheet)
            return false;
        const auto page = [&] { return reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)); };
        const auto text = [&](int nID) {
            char value[64] = "";
            ::GetDlgItemTextA(page(), nID, value, sizeof value);
            return std::string(value);
        };
        if (step++ == 0) {
            title = text(IDC_TAG_TITLE);
            ::SendMessageA(hSheet, PSM_SETCURSEL, 1, 0);
            return false;
        }
        numerator = text(IDC_TEMPO_NUMERATOR);
        tuning = text(IDC_TEMPO_FINE_TUNING);
        key = ::SendDlgItemMessageA(page(), IDC_TEMPO_KEY, CB_GETCURSEL, 0, 0);
        ::SetDlgItemTextA(page(), IDC_TEMPO_NUMERATOR, "0");
        ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    EXPECT_TRUE(doc->OnCmdMsg(ID_EDIT_PROPERTIES, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(title, "Side A");
    EXPECT_EQ(numerator, "3");
    EXPECT_EQ(tuning, "25");
    EXPECT_EQ(key, 0);
    // A metre of 0 beats per bar is stored as 1.
    EXPECT_EQ(doc->m_nBeatsPerBar, 1);
    EXPECT_EQ(doc->m_nBeatUnit, 8);
    EXPECT_EQ(doc->m_nKey, 0);
    EXPECT_FLOAT_EQ(doc->m_fTempo, 90.0f);
    EXPECT_EQ(std::string(doc->m_strTitle), "Side A");
    long note = 0, fraction = 0;
    loops->GetSamplerInfo(&note, &fraction);
    EXPECT_EQ(note, 64);
    EXPECT_EQ(fraction, 1073741823);
    EXPECT_TRUE(doc->IsModified());
}

TEST(AudioDocPropertiesTest, CancelChangesNothing)
{
    testing_support::ComApartment com;
    std::unique_ptr<CAudioDoc> doc(NewDocumentWith(std::vector<float>(44100, 0.1f), 1));
    doc->m_nKey = 5;
    doc->m_nBeatsPerBar = 3;
    const CScript answer([&] {
        const HWND hSheet = FindDialog("Properties");
        if (hSheet) {
            ::SetDlgItemTextA(reinterpret_cast<HWND>(::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)), IDC_TAG_TITLE,
                              "Changed");
            ::SendMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
        return hSheet != nullptr;
    });
    doc->OnEditProperties();
    EXPECT_EQ(std::string(doc->m_strTitle), "");
    EXPECT_EQ(doc->m_nKey, 5);
    EXPECT_EQ(doc->m_nBeatsPerBar, 3);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace doc_properties_test
