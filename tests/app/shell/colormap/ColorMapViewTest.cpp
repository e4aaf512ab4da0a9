// The colour map view and its bitmaps: palettes, the bands drawn into a
// 32-bit DIB, and the read-out under the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ColorMapView.h"
#include "MapTestSupport.h"
#include "TestSupport.h"
#include "TimeString.h"
#include "WindowInput.h"
#include "document/AudioDoc.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/Bitmap.h"
#include "classlib/gdi/DC.h"

namespace color_map_view_test {

using namespace map_test;

struct Rgb
{
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

Rgb EntryOf(int palette, int k)
{
    RGBQUAD colors[256];
    CColorMap::FillPalette(palette, colors);
    return {colors[k].rgbRed, colors[k].rgbGreen, colors[k].rgbBlue};
}

Rgb FromColorRef(COLORREF color)
{
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

TEST(ColorMapPalette, EntriesOfTheFourPalettes)
{
    struct Case
    {
        int palette, entry;
        Rgb color;
    };
    const Case cases[] = {
        {0, 0, {64, 62, 124}},    {0, 64, {163, 177, 27}},  {0, 128, {248, 194, 0}},
        {0, 192, {212, 82, 0}},   {0, 255, {103, 14, 0}},   {1, 0, {0, 0, 0}},
        {1, 255, {254, 254, 254}}, {2, 0, {255, 255, 255}}, {2, 1, {255, 255, 255}},
        {2, 2, {255, 255, 255}},  {2, 255, {2, 2, 2}},      {3, 128, {127, 115, 100}},
        {3, 255, {254, 229, 199}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(EntryOf(test.palette, test.entry), test.color) << test.palette << ":" << test.entry;
}

TEST(ColorMap, KeepsRowsOfAnyWidthWithRowZeroAtTheBottom)
{
    // 5 columns: the section pads each row to 8 bytes.
    const BYTE pixels[] = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
    CColorMap map;
    ASSERT_TRUE(map.Create(CColorMap::Sepia, 5, 2, pixels));
    EXPECT_EQ(map.GetStride(), 8);
    EXPECT_EQ(map.GetPixel(0, 0), 1);
    EXPECT_EQ(map.GetPixel(4, 0), 5);
    EXPECT_EQ(map.GetPixel(0, 1), 10);
    EXPECT_EQ(map.GetPixel(4, 1), 50);
    EXPECT_EQ(map.GetPixel(5, 1), 0);
    // The logical palette holds the bitmap's colours.
    PALETTEENTRY entry{};
    ASSERT_EQ(map.GetPalette().GetPaletteEntries(255, 1, &entry), 1u);
    EXPECT_EQ((Rgb{entry.peRed, entry.peGreen, entry.peBlue}), EntryOf(CColorMap::Sepia, 255));
    EXPECT_FALSE(map.Create(0, 0, 1, pixels));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(DIBSectionLite, ImageWithoutColoursGetsTheFallbackPalette)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE pixels[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    CDIBSectionLite image;
    ASSERT_TRUE(image.AttachImage(&info, pixels));
    EXPECT_EQ(image.GetBits()[8], 7);
    struct Case
    {
        int index;
        Rgb color;
    };
    // 16 system colours, a 6 x 6 x 6 cube with red fastest, 24 greys.
    const Case cases[] = {
        {0, {0, 0, 0}},     {1, {255, 255, 255}}, {5, {255, 0, 0}},     {15, {192, 192, 192}},
        {16, {0, 0, 0}},    {17, {51, 0, 0}},     {22, {0, 51, 0}},     {52, {0, 0, 51}},
        {231, {255, 255, 255}}, {232, {0, 0, 0}}, {233, {11, 11, 11}}, {255, {255, 255, 255}},
    };
    ASSERT_EQ(image.GetPalette().GetEntryCount(), 256);
    for (const Case& test : cases) {
        PALETTEENTRY entry{};
        image.GetPalette().GetPaletteEntries(test.index, 1, &entry);
        EXPECT_EQ((Rgb{entry.peRed, entry.peGreen, entry.peBlue}), test.color) << test.index;
    }
}

// A 32-bit DIB selected into a memory context, its pixels readable.
class CPixelCanvas
{
public:
    CPixelCanvas(int cx, int cy) : m_cx(cx)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        m_dc.CreateCompatibleDC(nullptr);
        EXPECT_TRUE(m_bitmap.CreateDIBSection(&m_dc, &info, DIB_RGB_COLORS, &bits));
        m_bits = static_cast<const DWORD*>(bits);
        m_old = m_dc.SelectObject(&m_bitmap);
    }
    ~CPixelCanvas() { m_dc.SelectObject(m_old); }

    CDC* Dc() { return &m_dc; }
    Rgb At(int x, int y) const
    {
        GdiFlush();
        const DWORD p = m_bits[y * m_cx + x];
        return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    int m_cx;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    const DWORD* m_bits = nullptr;
};

class ColorMapView : public testing::Test
{
protected:
    void SetUp() override { ClearMapSettings(); }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        ClearMapSettings();
    }

    // A window of the view on a document of the channels, client cx x cy.
    CColorMapView* OpenView(short channels, int cx, int cy)
    {
        m_doc.reset(NewDocumentWith(std::vector<float>(channels * 8000, 0.0f), channels, 8000));
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CColorMapView);
        context.m_pCurrentDoc = m_doc.get();
        m_frame = new CFrameWnd;
        EXPECT_TRUE(m_frame->Create(nullptr, "Map view test", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                                    nullptr, 0, &context));
        CRect window(0, 0, cx, cy);
        ::AdjustWindowRectEx(&window, m_frame->GetStyle(), FALSE, m_frame->GetExStyle());
        m_frame->SetWindowPos(nullptr, 40, 40, window.Width(), window.Height(), SWP_NOZORDER);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        m_frame->RecalcLayout();
        auto* view = static_cast<CColorMapView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        CRect client;
        view->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(cx, cy));
        return view;
    }

    static std::unique_ptr<CColorMap> MapOf(int palette, int cx, int cy, const std::vector<BYTE>& pixels,
                                            long lowest = 0, long highest = 4000)
    {
        auto map = std::make_unique<CColorMap>();
        EXPECT_TRUE(map->Create(palette, cx, cy, pixels.data()));
        map->m_nLowestFrequency = lowest;
        map->m_nHighestFrequency = highest;
        return map;
    }

    void ClickAt(CWnd* view, int x, int y)
    {
        CPoint point(x, y);
        view->ClientToScreen(&point);
        testing_support::MoveMouse(point);
        testing_support::MouseDown(point);
        testing_support::MouseUp();
        testing_support::Pump();
    }

    CMapAppScope app;
    testing_support::ComApartment com;
    std::unique_ptr<CAudioDoc> m_doc;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(ColorMapView, BandsShowEachChannelsMapBottomUpWithTheLegendBelow)
{
    SetSetting("Spectrogram", "Palette", CColorMap::Sepia);
    CColorMapView* view = OpenView(2, 400, 300);
    CColorMapArray maps;
    // Channel 0: the lower row black, the upper white; channel 1: grey.
    maps.push_back(MapOf(CColorMap::BlackOnWhite, 2, 2, {0, 0, 255, 255}));
    maps.push_back(MapOf(CColorMap::BlackOnWhite, 1, 1, {128}));
    view->SetMaps(0, maps);
    EXPECT_TRUE(maps.empty());

    CPixelCanvas canvas(400, 300);
    view->OnDraw(canvas.Dc());
    // h = 300, two channels: bands of (300 - 16 - 76) / 2 = 104 pixels,
    // band 0 from y 32, band 1 from 144, maps from x 62 to 398.
    EXPECT_EQ(canvas.At(100, 40), EntryOf(CColorMap::BlackOnWhite, 255));
    EXPECT_EQ(canvas.At(397, 130), EntryOf(CColorMap::BlackOnWhite, 0));
    EXPECT_EQ(canvas.At(62, 144), EntryOf(CColorMap::BlackOnWhite, 128));
    EXPECT_EQ(canvas.At(200, 247), EntryOf(CColorMap::BlackOnWhite, 128));
    // The gap: a line along each band's edge, background between.
    EXPECT_EQ(canvas.At(200, 136), FromColorRef(0xB49678));
    EXPECT_EQ(canvas.At(200, 140), FromColorRef(0xF2ECE8));
    EXPECT_EQ(canvas.At(200, 143), FromColorRef(0xB49678));
    // Below the maps the background, then the strip of the window kind's
    // palette from entry 0 to 255, inset in its edge (62 ... 378, 258 ... 263).
    EXPECT_EQ(canvas.At(200, 252), FromColorRef(0xF2ECE8));
    EXPECT_EQ(canvas.At(62, 260), EntryOf(CColorMap::Sepia, 0));
    EXPECT_EQ(canvas.At(377, 260), EntryOf(CColorMap::Sepia, 255));
}

TEST_F(ColorMapView, AxesFollowTheMapsAndTheWindowSize)
{
    CColorMapView* view = OpenView(2, 400, 300);
    view->SetRange(CSection(1000, 5000));
    CColorMapArray maps;
    maps.push_back(MapOf(CColorMap::ColorSpectrum, 1, 1, {0}, 100, 4000));
    maps.back()->m_bLogarithmic = true;
    maps.push_back(MapOf(CColorMap::ColorSpectrum, 1, 1, {0}, 100, 4000));
    view->SetMaps(1, maps);

    auto control = [&](UINT id) {
        CWnd* wnd = view->GetDlgItem(id);
        EXPECT_NE(wnd, nullptr) << id;
        CRect rect;
        wnd->GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        return std::make_pair(wnd->GetControlUnknown(), rect);
    };
    const auto [frequencyUnknown, frequencyRect] = control(100);
    const auto [rulerUnknown, rulerRect] = control(101);
    const auto [scaleUnknown, scaleRect] = control(102);
    EXPECT_EQ(frequencyRect, CRect(0, 0, 60, 265));
    EXPECT_EQ(rulerRect, CRect(60, 0, 400, 30));
    EXPECT_EQ(scaleRect, CRect(0, 265, 400, 300));

    CComQIPtr<ILevelAxis> frequency(frequencyUnknown);
    ASSERT_TRUE(frequency);
    long value = 0;
    EXPECT_EQ(frequency->get_Minimum(&value), S_OK);
    EXPECT_EQ(value, 100);
    frequency->get_Maximum(&value);
    EXPECT_EQ(value, 4000);
    frequency->get_LogScale(&value);
    EXPECT_EQ(value, 1);
    frequency->get_ChannelCount(&value);
    EXPECT_EQ(value, 2);
    CComQIPtr<ITimeRuler> ruler(rulerUnknown);
    ASSERT_TRUE(ruler);
    LONGLONG position = 0;
    ruler->get_ViewStart(&position);
    EXPECT_EQ(position, 1000);
    ruler->get_ViewEnd(&position);
    EXPECT_EQ(position, 5000);
    CComQIPtr<ILevelAxis> scale(scaleUnknown);
    ASSERT_TRUE(scale);
    scale->get_Minimum(&value);
    EXPECT_EQ(value, -90);
    scale->get_Maximum(&value);
    EXPECT_EQ(value, 0);
}

// Runs of indices where `ink` holds, as [begin, end) pairs.
std::vector<std::pair<int, int>> InkRuns(int count, const std::function<bool(int)>& ink)
{
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < count; ++i)
        if (ink(i)) {
            if (runs.empty() || runs.back().second != i)
                runs.emplace_back(i, i);
            runs.back().second = i + 1;
        }
    return runs;
}

// Each axis drawn into a canvas larger than the control: its captions stay
// inside the control, and its labels come in separate runs no wider (or
// higher) than one label, even where the window leaves them little room.
TEST_F(ColorMapView, AxisLabelsNeverOverlapAndCaptionsStayWhole)
{
    const Rgb outside = {0, 0, 0};
    const Rgb back = FromColorRef(0xF2ECE8);
    const CSize sizes[] = {{400, 300}, {160, 140}, {120, 120}};
    for (const CSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        CColorMapView* view = OpenView(1, size.cx, size.cy);
        auto draw = [&](UINT id, CPixelCanvas& canvas, const RECTL& bounds) {
            CComQIPtr<IViewObject2> control(view->GetDlgItem(id)->GetControlUnknown());
            ASSERT_TRUE(control);
            ASSERT_EQ(control->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas.Dc()->GetSafeHdc(),
                                    &bounds, nullptr, nullptr, 0),
                      S_OK);
        };
        CPixelCanvas measure(1, 1);
        ::SelectObject(measure.Dc()->GetSafeHdc(), GetStockObject(DEFAULT_GUI_FONT));
        SIZE label = {};
        ::GetTextExtentPoint32A(measure.Dc()->GetSafeHdc(), "-90", 3, &label);

        // Intensity scale: the labels in one row under the colour strip.
        const int scaleHeight = 35;
        CPixelCanvas scale(size.cx + 60, scaleHeight + 30);
        draw(102, scale, {0, 0, size.cx, scaleHeight});
        for (int y = 0; y < scaleHeight + 30; ++y)
            for (int x = 0; x < size.cx + 60; ++x) {
                if (x >= size.cx || y >= scaleHeight) {
                    ASSERT_EQ(scale.At(x, y), outside) << x << ", " << y;
                }
            }
        const auto columns = InkRuns(size.cx, [&](int x) {
            for (int y = 6; x >= 60 && y < scaleHeight; ++y)
                if (scale.At(x, y) != back)
                    return true;
            return false;
        });
        EXPECT_GE(columns.size(), 2u) << "at least the ends of the scale are labelled";
        for (const auto& [begin, end] : columns)
            EXPECT_LE(end - begin, label.cx) << "labels run into each other at x " << begin;

        // Frequency axis: the caption above the scale, labels one below another.
        const int axisHeight = size.cy - scaleHeight;
        CPixelCanvas axis(120, axisHeight);
        draw(100, axis, {0, 0, 60, axisHeight});
        for (int y = 0; y < axisHeight; ++y)
            for (int x = 60; x < 120; ++x)
                ASSERT_EQ(axis.At(x, y), outside) << x << ", " << y;
        const auto rows = InkRuns(axisHeight, [&](int y) {
            for (int x = 0; y >= 28 && x < 54; ++x)
                if (axis.At(x, y) != back)
                    return true;
            return false;
        });
        EXPECT_GE(rows.size(), 2u);
        for (const auto& [begin, end] : rows)
            EXPECT_LE(end - begin, label.cy) << "labels run into each other at y " << begin;
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
}

TEST_F(ColorMapView, WithoutMapsEveryChannelShowsAnEmptyMap)
{
    CColorMapView* view = OpenView(1, 300, 200);
    CPixelCanvas canvas(300, 200);
    view->OnDraw(canvas.Dc());
    ASSERT_EQ(view->GetMaps().size(), 1u);
    EXPECT_EQ(view->GetMaps()[0]->GetWidth(), 1);
    EXPECT_EQ(canvas.At(150, 60), EntryOf(CColorMap::ColorSpectrum, 0));
}

TEST_F(ColorMapView, ReadoutShowsPositionFrequencyAndIntensityUnderTheMouse)
{
    CColorMapView* view = OpenView(2, 400, 300);
    view->SetRange(CSection(0, 8000));
    // Band 0: 4 columns, 2 rows; band 1 one pixel of value 0.
    CColorMapArray maps;
    maps.push_back(MapOf(CColorMap::ColorSpectrum, 4, 2, {0, 51, 102, 153, 204, 255, 128, 64}, 100, 20000));
    maps.push_back(MapOf(CColorMap::ColorSpectrum, 1, 1, {0}, 100, 20000));
    view->SetMaps(1, maps);
    EXPECT_EQ(view->GetTitleSuffix(), " (wavelet transform)");
    view->UpdateWindow();

    auto positionText = [&](int64_t frames) {
        CTimeString text;
        m_doc->InitTimeString(text);
        text.Format(frames);
        return CString(text);
    };
    struct Case
    {
        int x, y;
        int64_t position;
        int frequency;
        double decibels;
    };
    // Bands of 104 pixels (band 0 from y 32, band 1 from 144), 336 wide from x 62.
    const Case cases[] = {
        // Halfway up band 0 (m = 52 of 104): 100 * 200^0.5 Hz, the upper row.
        {62 + 84, 32 + 52, 2000, 1414, 255 / 255.0 * 90 - 90},
        // Its top edge (m = 104): the highest frequency, still the upper row.
        {62 + 84, 32, 2000, 20000, 0.0},
        // Near its bottom: the lower row, column 3.
        {62 + 300, 32 + 100, 7142, 122, 153 / 255.0 * 90 - 90},
        // In band 1: map 1.
        {62, 144 + 10, 0, 12016, -90.0},
    };
    for (const Case& test : cases) {
        ClickAt(view, test.x, test.y);
        CString expected;
        expected.Format("Position %s, Frequency: %d Hz, Intensity: %.1f dB",
                        static_cast<LPCSTR>(positionText(test.position)), test.frequency, test.decibels);
        EXPECT_EQ(view->GetReadoutText(), expected) << test.y;
    }
    // The gap between the bands and the place outside the maps leave it as it was.
    const CString last = view->GetReadoutText();
    ClickAt(view, 200, 140);
    ClickAt(view, 30, 100);
    EXPECT_EQ(view->GetReadoutText(), last);
}

TEST(ColorMapViewLayout, BandsAndMapRectangleFollowTheClientSize)
{
    const CColorMapView::Layout one(600, 500, 1);
    EXPECT_EQ(one.band, 416);
    EXPECT_EQ(one.map, CRect(62, 32, 598, 448));
    // Too small for any band: nothing to draw or read out.
    const CColorMapView::Layout tiny(200, 90, 2);
    EXPECT_FALSE(tiny.HasBands());
}

} // namespace color_map_view_test
