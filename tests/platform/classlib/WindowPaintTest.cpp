// A window paints into an off-screen 32-bit DIB section and the pixels read back.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

const COLORREF kBackground = RGB(0, 0, 255);
const COLORREF kBox = RGB(255, 0, 0);
const RECT kBoxRect = {10, 10, 30, 20};

void PaintTestWindow(HWND window, HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    HBRUSH background = CreateSolidBrush(kBackground);
    HBRUSH box = CreateSolidBrush(kBox);
    FillRect(dc, &client, background);
    FillRect(dc, &kBoxRect, box);
    DeleteObject(background);
    DeleteObject(box);
}

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PRINTCLIENT:
        PaintTestWindow(window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        PaintTestWindow(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(WindowPaint, ClientAreaPaintsIntoDibSection)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = TestWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PaintTestWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);

    HWND window = CreateWindowExA(0, "PaintTestWindow", "paint", WS_POPUP, 0, 0, 64, 32, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    testing_support::DibSurface surface(64, 32);
    surface.Fill(RGB(0, 0, 0));
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc()), PRF_CLIENT);

    EXPECT_EQ(surface.Pixel(0, 0), kBackground);
    EXPECT_EQ(surface.Pixel(63, 31), kBackground);
    EXPECT_EQ(surface.Pixel(10, 10), kBox);
    EXPECT_EQ(surface.Pixel(29, 19), kBox);
    EXPECT_EQ(surface.Pixel(30, 19), kBackground);
    EXPECT_EQ(surface.Pixel(29, 20), kBackground);

    DestroyWindow(window);
    UnregisterClassA("PaintTestWindow", windowClass.hInstance);
}

} // namespace
