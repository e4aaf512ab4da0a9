// The analyzer panes: the hosted meter's size within the pane, and a meter
// fed by the playback device showing the level it plays, and nothing once
// it stops.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AnalyzerBar.h"
#include "EngineServices.h"
#include "PaneHost.h"
#include "TestSupport.h"
#include "WindowInput.h"
#include "classlib/com/SafeArray.h"

namespace {

class AnalyzerBarTest : public testing::Test
{
protected:
    // Creates the pane for the control class as the main window does.
    void Create(const CLSID& clsid)
    {
        m_pane.m_clsidControl = clsid;
        ASSERT_TRUE(m_host.Add(m_pane, "Level Meters (Output)", {100, 140}, 59424));
    }

    RECT ControlRect()
    {
        RECT rect = {};
        m_pane.GetControlWnd().GetWindowRect(&rect);
        return rect;
    }

    testing_support::ComApartment m_apartment;
    CAnalyzerBar m_pane;
    PaneHost m_host;
};

TEST_F(AnalyzerBarTest, TheMinimumSizeIsTheMetersPreferredSizeBelowTheCaption)
{
    for (const CLSID* pClsid : {&CLSID_LevelMeter, &CLSID_PositionDisplay, &CLSID_FftAnalyzer,
                                &CLSID_PhaseCorrelationMeter}) {
        CAnalyzerBar pane;
        pane.m_clsidControl = *pClsid;
        ASSERT_TRUE(m_host.Add(pane, "Meter", {100, 140}, 59425));
        ASSERT_NE(pane.GetAnalyzer(), nullptr);
        long nWidth = 0, nHeight = 0;
        ASSERT_EQ(pane.GetAnalyzer()->GetPreferredSize(&nWidth, &nHeight), S_OK);
        EXPECT_EQ(pane.GetMinSize().cx, nWidth);
        EXPECT_EQ(pane.GetMinSize().cy, nHeight + pane.GetCaptionHeight());
        EXPECT_GT(pane.GetCaptionHeight(), 0);
        pane.DestroyWindow();
    }
}

TEST_F(AnalyzerBarTest, TheMeterFillsThePaneButNeverShrinksBelowItsPreferredSize)
{
    Create(CLSID_LevelMeter);
    long nWidth = 0, nHeight = 0;
    m_pane.GetAnalyzer()->GetPreferredSize(&nWidth, &nHeight);

    m_pane.SetWindowPos(nullptr, 0, 0, 2 * nWidth, 3 * nHeight, SWP_NOZORDER | SWP_NOMOVE);
    CRect client;
    m_pane.GetClientRect(&client);
    RECT rect = ControlRect();
    EXPECT_EQ(rect.right - rect.left, client.Width());
    EXPECT_EQ(rect.bottom - rect.top, client.Height());

    m_pane.SetWindowPos(nullptr, 0, 0, nWidth / 2, 10, SWP_NOZORDER | SWP_NOMOVE);
    rect = ControlRect();
    EXPECT_EQ(rect.right - rect.left, nWidth);
    EXPECT_EQ(rect.bottom - rect.top, nHeight);
}

TEST_F(AnalyzerBarTest, TheLevelMeterShowsWhatThePlaybackDevicePlays)
{
    Create(CLSID_LevelMeter);
    CComPtr<IAudioDevice> device;
    ASSERT_EQ(CreateEngineObject(CLSID_MmePlaybackDriver, IID_IAudioDevice, &device.p), S_OK);
    ASSERT_EQ(device->AttachAnalyzer(m_pane.GetAnalyzer()), S_OK);
    CComQIPtr<IAudioWriter> writer(device);
    ASSERT_TRUE(writer);

    // Left at -6 dB, right at -30 dB, on the meter's scale of -60 to 0 dB:
    // in the pane's default size, taller than wide, upright bars of 90 and
    // 50 percent of its height.
    constexpr int kFrames = 800;
    CComSafeArray block(VT_R4, 2 * kFrames);
    auto* pSamples = static_cast<float*>(block.Get()->pvData);
    for (int f = 0; f < kFrames; ++f) {
        const float sign = f % 2 ? -1.0f : 1.0f;
        pSamples[2 * f] = 0.5f * sign;
        pSamples[2 * f + 1] = 0.0316f * sign;
    }
    ASSERT_EQ(writer->SetFormat(8000, 2), S_OK);
    ASSERT_EQ(writer->BeginWrite(), S_OK);
    ASSERT_EQ(writer->WriteBlock(block.Get()), S_OK);
    testing_support::Pump(60);

    CWnd& meter = m_pane.GetControlWnd();
    CRect client;
    meter.GetClientRect(&client);
    const int h = client.Height();
    const int leftColumn = client.Width() / 4;
    const int rightColumn = 3 * client.Width() / 4;
    ASSERT_GT(h, client.Width());
    const COLORREF dark = RGB(0, 0, 0);
    const auto print = [&] {
        auto surface = std::make_unique<testing_support::DibSurface>(client.Width(), client.Height());
        meter.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface->Dc()), PRF_CLIENT);
        return surface;
    };
    const auto playing = print();
    EXPECT_NE(playing->Pixel(leftColumn, h - h * 85 / 100), dark);
    EXPECT_EQ(playing->Pixel(leftColumn, h - h * 95 / 100), dark);
    EXPECT_NE(playing->Pixel(rightColumn, h - h * 45 / 100), dark);
    EXPECT_EQ(playing->Pixel(rightColumn, h - h * 55 / 100), dark);

    // Once nothing plays the bars fall back, rather than staying lit with
    // the last block.
    ASSERT_EQ(writer->EndWrite(), S_OK);
    testing_support::Pump(60);
    const auto stopped = print();
    EXPECT_EQ(stopped->Pixel(leftColumn, h - h / 10), dark);
    EXPECT_EQ(stopped->Pixel(rightColumn, h - h / 10), dark);
}

} // namespace
