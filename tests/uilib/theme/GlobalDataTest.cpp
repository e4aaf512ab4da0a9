#include <gtest/gtest.h>

#include <cstdlib>

#include "ThemeTestSupport.h"
#include "theme/GlobalData.h"
#include "theme/MemDC.h"

namespace {

using testing_support::DibSurface;
using theme_testing::DistinctScheme;
using theme_testing::InjectedSystem;

TEST(GlobalData, HighContrastSchemesAreRecognised)
{
    auto scheme = DistinctScheme();
    scheme[COLOR_3DLIGHT] = RGB(255, 255, 255);
    scheme[COLOR_BTNFACE] = RGB(0, 0, 0);
    {
        InjectedSystem system(scheme);
        EXPECT_TRUE(uiGlobals.isHighContrastBlack);
        EXPECT_FALSE(uiGlobals.isHighContrastWhite);
        EXPECT_TRUE(uiGlobals.IsHighContrastMode());
        EXPECT_EQ(uiGlobals.colorHotLink, RGB(5, 5, 5));
        EXPECT_EQ(uiGlobals.colorVisitedLink, RGB(5, 5, 5));
        EXPECT_FALSE(uiGlobals.CanUseHighColorImages());
    }
    scheme = DistinctScheme();
    scheme[COLOR_3DDKSHADOW] = RGB(0, 0, 0);
    scheme[COLOR_BTNFACE] = RGB(255, 255, 255);
    InjectedSystem system(scheme);
    EXPECT_FALSE(uiGlobals.isHighContrastBlack);
    EXPECT_TRUE(uiGlobals.isHighContrastWhite);
    EXPECT_EQ(uiGlobals.colorHotLink, RGB(0, 102, 204));
    EXPECT_EQ(uiGlobals.colorVisitedLink, RGB(0, 0, 255));
}

TEST(GlobalData, BarColoursStartAsSystemColoursAndGetColorIgnoresThem)
{
    InjectedSystem system;
    EXPECT_EQ(uiGlobals.colorBarFace, RGB(200, 200, 200));
    EXPECT_EQ(uiGlobals.colorBarDarkShadow, RGB(40, 40, 40));
    EXPECT_EQ(uiGlobals.colorBarWindow, RGB(255, 255, 240));
    uiGlobals.colorBarFace = RGB(1, 2, 3);
    EXPECT_EQ(uiGlobals.GetColor(COLOR_BTNFACE), RGB(200, 200, 200));
    EXPECT_EQ(uiGlobals.GetColor(COLOR_INACTIVEBORDER), RGB(211, 207, 199));
    // Other indexes go to the system.
    EXPECT_EQ(uiGlobals.GetColor(COLOR_INFOBK), GetSysColor(COLOR_INFOBK));
}

TEST(GlobalData, LightBrushIsHalfwayColourOrCheckerboardByColourDepth)
{
    auto scheme = DistinctScheme();
    scheme[COLOR_BTNFACE] = RGB(192, 192, 192);
    scheme[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    InjectedSystem system(scheme, 16);
    DibSurface surface(8, 8);
    RECT all = {0, 0, 8, 8};
    FillRect(surface.Dc(), &all, uiGlobals.brushLight);
    EXPECT_EQ(surface.Pixel(0, 0), RGB(223, 223, 223));
    EXPECT_EQ(surface.Pixel(1, 0), RGB(223, 223, 223));

    system.SetBitsPerPixel(8);
    FillRect(surface.Dc(), &all, uiGlobals.brushLight);
    // A one-pixel checkerboard of face and highlight.
    const COLORREF first = surface.Pixel(0, 0), second = surface.Pixel(1, 0);
    EXPECT_TRUE((first == RGB(192, 192, 192) && second == RGB(255, 255, 255)) ||
                (first == RGB(255, 255, 255) && second == RGB(192, 192, 192)));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(surface.Pixel(x, y), (x + y) % 2 == 0 ? first : second) << x << "," << y;
}

TEST(GlobalData, TextMetricsAddTwoOrFiveToTheRegularFont)
{
    HDC screen = GetDC(nullptr);
    TEXTMETRICA metrics = {};
    HGDIOBJ old = SelectObject(screen, uiGlobals.fontRegular);
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    const int extra = metrics.tmHeight < 15 ? 2 : 5;
    EXPECT_EQ(uiGlobals.textHeight, metrics.tmHeight + extra);
    EXPECT_EQ(uiGlobals.textWidth, metrics.tmMaxCharWidth + extra);
    EXPECT_EQ(uiGlobals.imageScale, uiGlobals.textHeight <= 21 ? 1.0 : 1.5);
}

TEST(GlobalData, FontsFollowTheMenuFont)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics - sizeof(int);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    const LONG menuHeight = metrics.lfMenuFont.lfHeight;

    LOGFONTA regular = {}, small = {}, bold = {}, marlett = {}, underline = {};
    ASSERT_TRUE(GetObjectA(uiGlobals.fontRegular, sizeof regular, &regular));
    ASSERT_TRUE(GetObjectA(uiGlobals.fontSmall, sizeof small, &small));
    ASSERT_TRUE(GetObjectA(uiGlobals.fontBold, sizeof bold, &bold));
    ASSERT_TRUE(GetObjectA(uiGlobals.fontMarlett, sizeof marlett, &marlett));
    ASSERT_TRUE(GetObjectA(uiGlobals.fontUnderline, sizeof underline, &underline));
    EXPECT_EQ(regular.lfHeight, menuHeight);
    const LONG expectedSmall = (menuHeight < 0 ? -1 : 1) * static_cast<LONG>((std::labs(menuHeight) + 1) * 2.0 / 3.0);
    EXPECT_EQ(small.lfHeight, expectedSmall);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_EQ(underline.lfUnderline, 1);
    EXPECT_STREQ(marlett.lfFaceName, "Marlett");
    EXPECT_EQ(marlett.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(marlett.lfHeight, GetSystemMetrics(SM_CYMENUCHECK) - 1);

    LOGFONTA down = {}, up = {};
    ASSERT_TRUE(GetObjectA(uiGlobals.fontVertDown, sizeof down, &down));
    ASSERT_TRUE(GetObjectA(uiGlobals.fontVertUp, sizeof up, &up));
    EXPECT_EQ(down.lfEscapement, 2700);
    EXPECT_EQ(up.lfEscapement, 900);
    EXPECT_STREQ(down.lfFaceName, "Arial");
}

TEST(GlobalData, WorkAreaUnionHoldsTheOriginAndThePrimaryWorkArea)
{
    uiGlobals.OnSettingChange();
    RECT primary = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &primary, 0);
    const RECT& all = uiGlobals.workAreaUnion;
    EXPECT_LE(all.left, std::min(0L, primary.left));
    EXPECT_LE(all.top, std::min(0L, primary.top));
    EXPECT_GE(all.right, primary.right);
    EXPECT_GE(all.bottom, primary.bottom);
}

TEST(GlobalData, RegisterWindowClassRegistersOnceAndAnswersTheSameName)
{
    const std::string first = uiGlobals.RegisterWindowClass("VaroTest");
    const std::string second = uiGlobals.RegisterWindowClass("VaroTest");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.rfind("VaroTest:", 0), 0u);
    WNDCLASSA info = {};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), first.c_str(), &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_NE(uiGlobals.RegisterWindowClass("VaroOther"), first);
}

TEST(GlobalData, HandCursorIsLoadedOnce)
{
    HCURSOR hand = uiGlobals.GetHandCursor();
    EXPECT_NE(hand, nullptr);
    EXPECT_EQ(uiGlobals.GetHandCursor(), hand);
}

LRESULT CALLBACK GreenEraser(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT rect;
        GetClientRect(window, &rect);
        HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
        FillRect(reinterpret_cast<HDC>(wParam), &rect, green);
        // A marker at the parent's own origin shows the offset of the child.
        RECT origin = {30, 20, 31, 21};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(reinterpret_cast<HDC>(wParam), &origin, red);
        DeleteObject(green);
        DeleteObject(red);
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(GlobalData, ParentBackgroundFallsBackToTheParentsEraseMessage)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = GreenEraser;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VaroGreenParent";
    RegisterClassA(&windowClass);
    HWND parent = CreateWindowA("VaroGreenParent", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowA("STATIC", "", WS_CHILD, 10, 5, 40, 40, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);

    const auto bound = uiGlobals.drawThemeParentBackground;
    uiGlobals.drawThemeParentBackground = nullptr;
    DibSurface surface(40, 40);
    const RECT clip = {0, 0, 30, 30};
    EXPECT_TRUE(uiGlobals.DrawParentBackground(child, surface.Dc(), &clip));
    uiGlobals.drawThemeParentBackground = bound;

    EXPECT_EQ(surface.Pixel(0, 0), RGB(0, 200, 0));
    EXPECT_EQ(surface.Pixel(20, 15), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(35, 35), RGB(0, 0, 0));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(surface.Dc(), region), 0);
    DeleteObject(region);
    POINT origin = {};
    GetWindowOrgEx(surface.Dc(), &origin);
    EXPECT_EQ(origin.x, 0);
    DestroyWindow(parent);
}

TEST(GlobalData, TextOnGlassWithoutCompositionIsPlainText)
{
    DibSurface surface(60, 20);
    surface.Fill(RGB(255, 255, 255));
    SetTextColor(surface.Dc(), RGB(0, 0, 0));
    EXPECT_FALSE(uiGlobals.DrawTextOnGlass(nullptr, surface.Dc(), 0, 0, "Wg", {0, 0, 60, 20}, DT_SINGLELINE));
    EXPECT_LT(theme_testing::CountPixels(surface, {0, 0, 60, 20}, RGB(255, 255, 255)), 1200);
}

TEST(MemDC, PaintingReachesTheTargetWhenTheScopeEnds)
{
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const auto begin = uiGlobals.beginBufferedPaint;
    uiGlobals.beginBufferedPaint = nullptr;
    DibSurface surface(30, 20);
    surface.Fill(RGB(255, 255, 255));
    {
        CVaroMemDC memory(surface.Dc(), window);
        ASSERT_TRUE(memory.IsMemDC());
        EXPECT_NE(memory.GetDC(), surface.Dc());
        RECT all = {0, 0, 30, 20};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(memory.GetDC(), &all, blue);
        DeleteObject(blue);
        EXPECT_EQ(surface.Pixel(10, 10), RGB(255, 255, 255));
    }
    EXPECT_EQ(surface.Pixel(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(29, 19), RGB(0, 0, 255));
    uiGlobals.beginBufferedPaint = begin;
    DestroyWindow(window);
}

} // namespace

#include "classlib/docview/FrameWnd.h"
#include "docking/MiniFrameWnd.h"
#include "frames/FrameImpl.h"

namespace {

HWND PlainWindow(DWORD style, HWND parent)
{
    return CreateWindowA("STATIC", "", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
}

TEST(ParentFrame, ContinuesFromAFloatingMiniFrameAtItsOwnFrame)
{
    CFrameWnd frame, innerFrame;
    CVaroMiniFrameWnd miniFrame;
    ASSERT_TRUE(frame.Attach(PlainWindow(WS_POPUP, nullptr)));
    ASSERT_TRUE(miniFrame.Attach(PlainWindow(WS_POPUP, nullptr)));
    miniFrame.parentFrame = frame.m_hWnd;
    HWND pane = PlainWindow(WS_CHILD, miniFrame.m_hWnd);
    HWND inner = PlainWindow(WS_CHILD, pane);

    EXPECT_EQ(VaroGetParentFrame(CWnd::FromHandle(inner)), &frame);
    EXPECT_EQ(VaroGetParentFrame(&miniFrame), &frame);
    // The frame itself is never the answer; a window outside any frame has none.
    EXPECT_EQ(VaroGetParentFrame(&frame), nullptr);
    EXPECT_EQ(VaroGetParentFrame(nullptr), nullptr);
    CWnd noWindow;
    EXPECT_EQ(VaroGetParentFrame(&noWindow), nullptr);

    // A frame between the window and the mini frame is found first.
    ASSERT_TRUE(innerFrame.Attach(PlainWindow(WS_CHILD, pane)));
    HWND deep = PlainWindow(WS_CHILD, innerFrame.m_hWnd);
    EXPECT_EQ(VaroGetParentFrame(CWnd::FromHandle(deep)), &innerFrame);

    // A mini frame whose frame has no window object ends the search.
    miniFrame.parentFrame = PlainWindow(WS_POPUP, nullptr);
    EXPECT_EQ(VaroGetParentFrame(CWnd::FromHandle(inner)), nullptr);
    DestroyWindow(miniFrame.parentFrame);
}

} // namespace

namespace {

bool FamilyInstalled(const char* face)
{
    HDC screen = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesA(screen, face,
                      [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM data) -> int {
                          *reinterpret_cast<bool*>(data) = true;
                          return 0;
                      },
                      reinterpret_cast<LPARAM>(&found));
    ReleaseDC(nullptr, screen);
    return found;
}

TEST(GlobalDataFonts, BeforeVistaAWesternMenuFontFallsBackToAnInstalledFace)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics - sizeof(int);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    if (metrics.lfMenuFont.lfCharSet > 2)
        GTEST_SKIP() << "the menu font is not Western";

    const BOOL vista = uiGlobals.isVistaOrLater;
    uiGlobals.isVistaOrLater = FALSE;
    uiGlobals.UpdateFonts();
    LOGFONTA regular = {};
    GetObjectA(uiGlobals.fontRegular, sizeof regular, &regular);
    uiGlobals.isVistaOrLater = vista;
    uiGlobals.UpdateFonts();

    if (FamilyInstalled("Segoe UI")) {
        EXPECT_STREQ(regular.lfFaceName, "Segoe UI");
        EXPECT_EQ(regular.lfQuality, 5);
    } else if (FamilyInstalled("Tahoma")) {
        EXPECT_STREQ(regular.lfFaceName, "Tahoma");
        EXPECT_EQ(regular.lfQuality, 0);
    } else {
        EXPECT_STREQ(regular.lfFaceName, "MS Sans Serif");
    }
    // From Vista on the menu font's own face stays.
    GetObjectA(uiGlobals.fontRegular, sizeof regular, &regular);
    if (vista) {
        EXPECT_STREQ(regular.lfFaceName, metrics.lfMenuFont.lfFaceName);
    }
}

} // namespace
