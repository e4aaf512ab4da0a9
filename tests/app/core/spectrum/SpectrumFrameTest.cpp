// The spectrum window's plots, drawn into a bitmap: a pure tone's spectrum
// peaks at its bin, and the plots of a stereo spectrum sit where they belong.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "TestSupport.h"
#include "classlib/gdi/DC.h"
#include "document/AudioDoc.h"
#include "spectrum/SpectrumFrame.h"
#include "tasks/TaskFixtures.h"

namespace spectrum_frame_test {

// A white 32-bit bitmap of the size, drawn into by the frame's plots.
class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        std::fill(m_pixels, m_pixels + width * height, 0x00FFFFFFu);
        m_dc.Attach(m_hDC);
    }
    ~Canvas()
    {
        m_dc.Detach();
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CDC* DC() { return &m_dc; }
    bool IsBlack(int x, int y) const { return (m_pixels[y * m_width + x] & 0xFFFFFF) == 0; }
    // The top of the black line in the column between the two rows, or
    // `bottom` when there is none.
    int LineTop(int x, int top, int bottom) const
    {
        for (int y = top; y < bottom; ++y) {
            if (IsBlack(x, y))
                return y;
        }
        return bottom;
    }

private:
    int m_width, m_height;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    uint32_t* m_pixels = nullptr;
    CDC m_dc;
};

TEST(SpectrumFrameTest, APureTonePeaksAtItsBinInEachPlot)
{
    testing_support::ComApartment com;
    // A full-scale tone on bin 200 on the left, at -20 dB on the right.
    const double frequency = 200 * 44100.0 / 2048;
    std::vector<float> samples;
    for (int f = 0; f < 4096; ++f) {
        const double s = std::sin(2 * std::numbers::pi * frequency * f / 44100.0);
        samples.push_back(static_cast<float>(s));
        samples.push_back(static_cast<float>(0.1 * s));
    }
    std::unique_ptr<CAudioDoc> doc(task_test::NewDocumentWith(samples, 2));
    auto spectrum = doc->ComputeSpectrum(0);
    ASSERT_TRUE(spectrum);
    const CSpectrumFrame frame(std::move(spectrum), 1025, 44100, 2);

    // 500 x 400: plots 164 high at y 22 and 194, 436 wide from x 42, so
    // several bins share a column; bin j lies at 42 + 436 j / 1025.
    Canvas canvas(500, 400);
    frame.DrawPlots(canvas.DC(), CRect(0, 0, 500, 400));
    const int peakX = 42 + 436 * 200 / 1025;
    const int farX = 42 + 436 * 700 / 1025;
    struct Plot
    {
        int top, bottom;
        double fraction;   // of the height the peak reaches
    };
    for (const Plot& plot : {Plot{22, 186, 1.0}, Plot{194, 358, 7.0 / 9.0}}) {
        const int height = plot.bottom - plot.top;
        EXPECT_NEAR(plot.bottom - canvas.LineTop(peakX, plot.top, plot.bottom), height * plot.fraction, 2.0)
            << plot.top;
        EXPECT_LT(plot.bottom - canvas.LineTop(farX, plot.top, plot.bottom), height / 4) << plot.top;
    }
    // The separator strip between the plots.
    EXPECT_FALSE(canvas.IsBlack(300, 190));
    EXPECT_FALSE(canvas.IsBlack(300, 187));
}

TEST(SpectrumFrameTest, AWidePlotDrawsOneLinePerColumn)
{
    // Magnitude 1 in the first half of the bins, nothing in the second.
    auto bins = std::make_unique<float[]>(1025);
    for (int k = 0; k < 1025; ++k)
        bins[k] = k < 512 ? 1.0f : 0.0f;
    const CSpectrumFrame frame(std::move(bins), 1025, 44100, 1);
    Canvas canvas(2064, 300);   // a plot 2000 pixels wide
    frame.DrawPlots(canvas.DC(), CRect(0, 0, 2064, 300));
    // h = 300 - 8 - 56 = 236: from y 22 to 258.
    int full = 0, empty = 0;
    for (int x = 42; x < 2042; ++x) {
        const int top = canvas.LineTop(x, 22, 258);
        full += top == 23;     // a line up to the plot's top (its last pixel left out)
        empty += top == 258;   // no line at all
    }
    // Column x shows bin (x - 42) x 1025 / 2000: bins below 512 in the first 1000.
    EXPECT_EQ(full, 1000);
    EXPECT_EQ(empty, 1000);
}

} // namespace spectrum_frame_test
