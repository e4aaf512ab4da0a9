// Drawing through CDC into 32-bit DIB sections, object selection and the
// window device contexts.
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.h"
#include "classlib/gdi/Gdi.h"
#include "classlib/gdi/HandleMap.h"
#include "classlib/windows/Wnd.h"

using testing_support::DibSurface;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A CDC over the surface's context that gives the handle back untouched.
struct SurfaceDC : CDC
{
    explicit SurfaceDC(DibSurface& surface) { Attach(surface.Dc()); }
    ~SurfaceDC() override { Detach(); }
};

TEST(CDCDrawing, FillSolidRectFillsAndKeepsTheBackgroundColour)
{
    DibSurface surface(20, 20);
    surface.Fill(kWhite);
    SurfaceDC dc(surface);
    dc.SetBkColor(kBlue);

    dc.FillSolidRect(2, 3, 5, 4, kRed);

    EXPECT_EQ(surface.Pixel(2, 3), kRed);
    EXPECT_EQ(surface.Pixel(6, 6), kRed);
    EXPECT_EQ(surface.Pixel(7, 6), kWhite);
    EXPECT_EQ(surface.Pixel(6, 7), kWhite);
    EXPECT_EQ(dc.GetBkColor(), kBlue);
}

TEST(CDCDrawing, Draw3dRectGivesTheCornersToTheRightColours)
{
    DibSurface surface(20, 20);
    surface.Fill(kWhite);
    SurfaceDC dc(surface);

    dc.Draw3dRect(CRect(2, 2, 12, 8), kRed, kBlue);

    struct Case
    {
        int x, y;
        COLORREF expected;
    };
    const Case cases[] = {
        {2, 2, kRed},    // top-left corner
        {10, 2, kRed},   // top edge up to the last pixel
        {11, 2, kBlue},  // top-right corner belongs to the right edge
        {2, 6, kRed},    // left edge
        {2, 7, kBlue},   // bottom-left corner belongs to the bottom edge
        {11, 7, kBlue},  // bottom-right corner
        {6, 4, kWhite},  // inside untouched
        {12, 2, kWhite}, // outside untouched
    };
    for (const Case& c : cases)
        EXPECT_EQ(surface.Pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CDCDrawing, ShapesUseTheSelectedPenAndBrush)
{
    DibSurface surface(30, 30);
    surface.Fill(kWhite);
    SurfaceDC dc(surface);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kGreen);

    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(5, 5, 15, 15);
    dc.MoveTo(0, 20);
    dc.LineTo(10, 20);

    EXPECT_EQ(surface.Pixel(5, 5), kRed);
    EXPECT_EQ(surface.Pixel(14, 14), kRed);
    EXPECT_EQ(surface.Pixel(10, 10), kGreen);
    EXPECT_EQ(surface.Pixel(9, 20), kRed);
    EXPECT_EQ(surface.Pixel(10, 20), kWhite); // LineTo leaves out the end point
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 20));

    // The returned objects are what was selected before: the stock pen and brush.
    ASSERT_NE(oldPen, nullptr);
    ASSERT_NE(oldBrush, nullptr);
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(oldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
}

TEST(CDCDrawing, TextLandsInsideItsMeasuredExtent)
{
    DibSurface surface(200, 40);
    surface.Fill(kWhite);
    SurfaceDC dc(surface);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    const CString text("Tarnwick");

    CSize extent = dc.GetTextExtent(text);
    CRect calc(0, 0, 0, 0);
    dc.DrawText(text, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    dc.TextOut(10, 5, text);

    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(calc.Width(), extent.cx);
    EXPECT_EQ(calc.Height(), extent.cy);
    int inked = 0, outside = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.Pixel(x, y) == kWhite)
                continue;
            bool inBox = x >= 10 && x < 10 + extent.cx && y >= 5 && y < 5 + extent.cy;
            (inBox ? inked : outside)++;
        }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(outside, 0);
}

TEST(CDCDrawing, ClippingLimitsDrawing)
{
    DibSurface surface(20, 20);
    surface.Fill(kWhite);
    SurfaceDC dc(surface);
    int saved = dc.SaveDC();

    dc.IntersectClipRect(0, 0, 10, 10);
    dc.ExcludeClipRect(0, 0, 5, 5);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
    dc.FillSolidRect(0, 0, 20, 20, kRed);
    dc.RestoreDC(saved);

    EXPECT_EQ(surface.Pixel(2, 2), kWhite);
    EXPECT_EQ(surface.Pixel(7, 2), kRed);
    EXPECT_EQ(surface.Pixel(12, 2), kWhite);
    CRgn clip;
    clip.CreateRectRgn(15, 15, 20, 20);
    dc.SelectClipRgn(&clip);
    EXPECT_FALSE(dc.PtVisible(5, 5));
    EXPECT_TRUE(dc.RectVisible(CRect(14, 14, 16, 16)));
    dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(dc.PtVisible(5, 5));
}

TEST(CDCMapping, SizesIgnoreTheOriginsAndPointsFollowThem)
{
    DibSurface surface(20, 20);
    SurfaceDC dc(surface);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    dc.SetWindowOrg(100, 50);

    CSize size(3, 4);
    dc.LPtoDP(&size);
    CPoint point(101, 52);
    dc.LPtoDP(&point);
    CRect rect(100, 50, 105, 55);
    dc.LPtoDP(&rect);

    EXPECT_EQ(size, CSize(6, 8));
    EXPECT_EQ(point, CPoint(2, 4));
    EXPECT_EQ(rect, CRect(0, 0, 10, 10));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(3, 4));
}

TEST(CDCDrawing, DragRectMovesTheFrameAndErasesTheOldOne)
{
    DibSurface surface(40, 40);
    surface.Fill(kWhite);
    SurfaceDC dc(surface);
    CBrush black(RGB(0, 0, 0)); // inverting with black changes nothing, white inverts fully
    CBrush invert(kWhite);
    const CRect first(5, 5, 20, 20), second(10, 10, 30, 30);
    const CSize border(2, 2);

    dc.DrawDragRect(&first, border, nullptr, border, &invert);
    EXPECT_EQ(surface.Pixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(6, 6), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(7, 7), kWhite); // inside the frame

    dc.DrawDragRect(&second, border, &first, border, &invert, &invert);
    EXPECT_EQ(surface.Pixel(5, 5), kWhite);   // the old frame is gone
    EXPECT_EQ(surface.Pixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(29, 29), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(15, 15), kWhite); // inside the new frame, where the frames do not meet
    EXPECT_EQ(surface.Pixel(19, 10), RGB(0, 0, 0)); // on both frames: it stays drawn

    dc.DrawDragRect(nullptr, border, &second, border, &invert, &invert);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(surface.Pixel(x, y), kWhite) << x << "," << y;
}

TEST(CDCDrawing, HalftoneBrushIsACheckerboard)
{
    DibSurface surface(8, 8);
    surface.Fill(kWhite);
    SurfaceDC dc(surface);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(kWhite);
    dc.FillRect(CRect(0, 0, 8, 8), CDC::GetHalftoneBrush());

    EXPECT_NE(surface.Pixel(0, 0), surface.Pixel(1, 0));
    EXPECT_NE(surface.Pixel(0, 0), surface.Pixel(0, 1));
    EXPECT_EQ(surface.Pixel(0, 0), surface.Pixel(1, 1));
}

// ---- the window contexts ----

class WindowDCTest : public ::testing::Test
{
protected:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT && s_onPaint != nullptr) {
            s_onPaint(hWnd);
            return 0;
        }
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }

    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_OWNDC; // selections survive the release of the context
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "GdiTestOwnDC";
        RegisterClassA(&windowClass);
        m_hWnd = CreateWindowExA(0, "GdiTestOwnDC", "dc", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                                 windowClass.hInstance, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }

    void TearDown() override
    {
        DestroyWindow(m_hWnd);
        s_onPaint = nullptr;
        AfxDeleteTempGdiMaps();
        CWnd::DeleteTempMap();
    }

    HWND m_hWnd = nullptr;
    static inline void (*s_onPaint)(HWND) = nullptr;
};

TEST_F(WindowDCTest, ReleasedContextsGiveBackTheirOriginalObjects)
{
    HGDIOBJ originalPen = GetCurrentObject(GetDC(m_hWnd), OBJ_PEN);
    HGDIOBJ originalFont = GetCurrentObject(GetDC(m_hWnd), OBJ_FONT);
    {
        CPen pen(PS_SOLID, 3, kRed);
        CFont font;
        font.CreatePointFont(100, "Tahoma");
        CClientDC dc(CWnd::FromHandle(m_hWnd));
        dc.SelectObject(&pen);
        dc.SelectObject(&font);
        dc.SelectStockObject(WHITE_PEN);
    }
    HDC hDC = GetDC(m_hWnd);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PEN), originalPen);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_FONT), originalFont);
    ReleaseDC(m_hWnd, hDC);

    {
        CPen pen(PS_SOLID, 3, kRed);
        CWindowDC dc(CWnd::FromHandle(m_hWnd));
        dc.SelectObject(&pen);
    }
    hDC = GetWindowDC(m_hWnd);
    EXPECT_NE(GetObjectType(GetCurrentObject(hDC, OBJ_PEN)), 0u);
    ReleaseDC(m_hWnd, hDC);
}

TEST_F(WindowDCTest, PaintContextValidatesTheUpdateArea)
{
    static RECT painted;
    static bool wasPermanent;
    s_onPaint = [](HWND hWnd) {
        CPaintDC dc(CWnd::FromHandle(hWnd));
        painted = dc.m_ps.rcPaint;
        wasPermanent = CDC::FromHandle(dc.m_hDC) == &dc;
    };
    UpdateWindow(m_hWnd);
    RECT dirty = {5, 6, 20, 25};
    InvalidateRect(m_hWnd, &dirty, FALSE);
    UpdateWindow(m_hWnd);

    EXPECT_EQ(CRect(painted), CRect(dirty));
    EXPECT_TRUE(wasPermanent);
    EXPECT_FALSE(GetUpdateRect(m_hWnd, nullptr, FALSE));
}

} // namespace

// Worker threads use the temporary wrappers too; their maps go when they end,
// and ending must not wait on anything.
TEST(CDCTemporaries, WorkerThreadEndsAfterUsingTemporaryWrappers)
{
    testing_support::DibSurface surface(8, 8);
    std::thread worker([&] { CDC::FromHandle(surface.Dc())->FillSolidRect(0, 0, 8, 8, RGB(0, 255, 0)); });
    worker.join();
    EXPECT_EQ(surface.Pixel(4, 4), RGB(0, 255, 0));
}
