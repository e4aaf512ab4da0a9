#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "ThemeTestSupport.h"
#include "theme/DrawManager.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"
#include "theme/UiLibResources.h"

namespace {

using testing_support::DibSurface;
using theme_testing::CountPixels;
using theme_testing::InjectedSystem;

const COLORREF magenta = RGB(255, 0, 255), imageWhite = RGB(255, 255, 255), black = RGB(0, 0, 0);

// A 32-bit DIB section whose pixels (x, y from the top) come from the function.
HBITMAP MakeBitmap32(int width, int height, const std::function<DWORD(int, int)>& pixel)
{
    DWORD* bits = nullptr;
    HBITMAP bitmap = CVaroDrawManager::CreateBitmap32({width, height}, &bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[(height - 1 - y) * width + x] = pixel(x, y);
    return bitmap;
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF color = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return color;
}

// Draws one image of the strip in one pass.
void DrawImage(CVaroToolBarImages& strip, HDC dc, int x, int y, int index, BOOL highlighted = FALSE,
               BOOL disabled = FALSE, SIZE size = {0, 0})
{
    CVaroDrawState state;
    ASSERT_TRUE(strip.PrepareDraw(state, size.cx, size.cy));
    EXPECT_TRUE(strip.Draw(dc, x, y, index, highlighted, disabled));
    strip.EndDraw(state);
}

std::string TempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

std::vector<char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 4-bit bottom-up BMP file with the standard 16-colour table, as the strips save them.
std::vector<char> FourBitBmp(int width, int height, const std::function<int(int, int)>& index)
{
    static const COLORREF table[16] = {RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                       RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                       RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
                                       RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    const int stride = ((width * 4 + 31) / 32) * 4;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 4;
    info.biCompression = BI_RGB;
    info.biSizeImage = stride * height;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info + 16 * 4;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<char> bytes(file.bfSize);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    for (int i = 0; i < 16; ++i) {
        const RGBQUAD quad = {GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
        std::memcpy(bytes.data() + sizeof file + sizeof info + 4 * i, &quad, 4);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char& byte = bytes[file.bfOffBits + (height - 1 - y) * stride + x / 2];
            byte = static_cast<char>(byte | (x % 2 == 0 ? index(x, y) << 4 : index(x, y)));
        }
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<char>& bytes)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ToolBarImagesTest : public ::testing::Test
{
protected:
    InjectedSystem system;
};

TEST_F(ToolBarImagesTest, AppendingTheSameResourceTwiceAddsItOnce)
{
    CVaroToolBarImages strip;
    strip.SetImageSize({9, 9});
    ASSERT_TRUE(strip.Load(IDB_VARO_MENU_IMAGES_24, nullptr, TRUE));
    ASSERT_TRUE(strip.Load(IDB_VARO_MENU_IMAGES_4, nullptr, TRUE));
    EXPECT_TRUE(strip.Load(IDB_VARO_MENU_IMAGES_24, nullptr, TRUE));
    EXPECT_EQ(strip.GetCount(), 72);
    EXPECT_EQ(strip.GetResourceOffset(IDB_VARO_MENU_IMAGES_4), 36);
    EXPECT_EQ(strip.GetBitsPerPixel(), 24);
    EXPECT_FALSE(strip.Load(12345, nullptr, TRUE));
    EXPECT_EQ(strip.GetCount(), 72);
}

TEST_F(ToolBarImagesTest, StandardColoursFollowTheSchemeAcrossAReload)
{
    // Glyph 5 (close) has a black pixel at (1, 1); black stands for button text.
    CVaroToolBarImages appended, single;
    appended.SetImageSize({9, 9});
    single.SetImageSize({9, 9});
    ASSERT_TRUE(appended.Load(IDB_VARO_MENU_IMAGES_24, nullptr, TRUE));
    ASSERT_TRUE(appended.Load(IDB_VARO_MENU_IMAGES_4, nullptr, TRUE));
    ASSERT_TRUE(single.Load(IDB_VARO_MENU_IMAGES_24));
    EXPECT_EQ(PixelOf(appended.GetImageWell(), 5 * 9 + 1, 1), RGB(10, 10, 10));
    EXPECT_EQ(PixelOf(single.GetImageWell(), 5 * 9 + 1, 1), RGB(10, 10, 10));
    EXPECT_EQ(PixelOf(appended.GetImageWell(), 0, 0), magenta);

    system.Set(COLOR_BTNTEXT, RGB(30, 20, 10));
    appended.OnSysColorChange();
    single.OnSysColorChange();
    EXPECT_EQ(appended.GetCount(), 72);
    EXPECT_EQ(PixelOf(appended.GetImageWell(), 5 * 9 + 1, 1), RGB(30, 20, 10));
    // The 4-bit resource, appended second, is rebuilt in its place.
    EXPECT_EQ(PixelOf(appended.GetImageWell(), (36 + 5) * 9 + 1, 1), black);
    // Loaded without append, the strip has nothing to reload from.
    EXPECT_EQ(PixelOf(single.GetImageWell(), 5 * 9 + 1, 1), RGB(10, 10, 10));
}

TEST_F(ToolBarImagesTest, RightToLeftMirrorsEachImageInItsOwnCell)
{
    CVaroToolBarImages strip;
    strip.SetImageSize({4, 1});
    HBITMAP cells = MakeBitmap32(8, 1, [](int x, int) { return x == 0 || x == 4 ? 0xFFFF0000u : 0xFF000000u; });
    CVaroToolBarImages::EnableRTL(TRUE);
    strip.AddImage(cells, TRUE);
    CVaroToolBarImages::EnableRTL(FALSE);
    DeleteObject(cells);
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 3, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 7, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 0, 0), black);
    EXPECT_TRUE(strip.Mirror());
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 0, 0), RGB(255, 0, 0));
}

TEST_F(ToolBarImagesTest, PremultiplyUnlessAlreadyPremultiplied)
{
    HBITMAP straight = MakeBitmap32(1, 1, [](int, int) { return 0x80C86432u; });
    ASSERT_TRUE(CVaroToolBarImages::PreMultiplyAlpha(straight, TRUE));
    EXPECT_EQ(PixelOf(straight, 0, 0), RGB(100, 50, 25));
    HBITMAP premultiplied = MakeBitmap32(1, 1, [](int, int) { return 0xC8C86432u; });
    ASSERT_TRUE(CVaroToolBarImages::PreMultiplyAlpha(premultiplied, TRUE));
    EXPECT_EQ(PixelOf(premultiplied, 0, 0), RGB(200, 100, 50));
    ASSERT_TRUE(CVaroToolBarImages::PreMultiplyAlpha(premultiplied, FALSE));
    EXPECT_EQ(PixelOf(premultiplied, 0, 0), RGB(156, 78, 39));
    HDC screen = GetDC(nullptr);
    HBITMAP device = CreateCompatibleBitmap(screen, 2, 2);
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(CVaroToolBarImages::PreMultiplyAlpha(device, FALSE));
    for (HBITMAP bitmap : {straight, premultiplied, device})
        DeleteObject(bitmap);
}

TEST_F(ToolBarImagesTest, StandardColourMapping)
{
    EXPECT_EQ(CVaroToolBarImages::MapToSysColor(RGB(192, 192, 192)), RGB(200, 200, 200));
    EXPECT_EQ(CVaroToolBarImages::MapToSysColor(RGB(128, 128, 128), TRUE), RGB(120, 120, 120));
    EXPECT_EQ(CVaroToolBarImages::MapToSysColor(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(CVaroToolBarImages::MapFromSysColor(RGB(200, 200, 200)), RGB(192, 192, 192));
    EXPECT_EQ(CVaroToolBarImages::MapFromSysColor(RGB(10, 10, 10)), black);
    EXPECT_EQ(CVaroToolBarImages::MapFromSysColor(RGB(5, 5, 5)), RGB(5, 5, 5));

    HBITMAP bitmap = MakeBitmap32(2, 1, [](int x, int) { return x == 0 ? 0xFFC0C0C0u : 0xFF123456u; });
    ASSERT_TRUE(CVaroToolBarImages::MapColors(bitmap, FALSE));
    EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(200, 200, 200));
    EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_FALSE(CVaroToolBarImages::MapColors(bitmap, FALSE, RGB(1, 1, 1), static_cast<COLORREF>(-1)));
    DeleteObject(bitmap);
}

TEST(ToolBarImagesFiles, SavedFileHasExactBitmapBytes)
{
    // Real system colours, so that the colour table maps back to itself.
    const std::string source = TempPath("varo-strip-source.bmp"), target = TempPath("varo-strip-target.bmp");
    const std::vector<char> original = FourBitBmp(8, 4, [](int x, int y) { return (x + y) % 16; });
    WriteFile(source, original);
    CVaroToolBarImages strip;
    strip.SetImageSize({4, 4});
    ASSERT_TRUE(strip.LoadFromFile(source));
    EXPECT_EQ(strip.GetCount(), 2);
    EXPECT_EQ(strip.GetBitsPerPixel(), 4);
    EXPECT_FALSE(strip.IsReadOnly());

    // Unmodified and saved to its own name: nothing is written.
    DeleteFileA(source.c_str());
    EXPECT_TRUE(strip.Save());
    EXPECT_EQ(GetFileAttributesA(source.c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(strip.Save(target.c_str()));
    EXPECT_EQ(ReadFile(target), original);
    EXPECT_FALSE(strip.IsModified());
    DeleteFileA(target.c_str());
}

TEST(ToolBarImagesFiles, ReadOnlyFileStripIsNeverSaved)
{
    const std::string source = TempPath("varo-strip-readonly.bmp"), target = TempPath("varo-strip-copy.bmp");
    WriteFile(source, FourBitBmp(4, 4, [](int, int) { return 7; }));
    SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_READONLY);
    CVaroToolBarImages strip;
    strip.SetImageSize({4, 4});
    ASSERT_TRUE(strip.LoadFromFile(source));
    EXPECT_TRUE(strip.IsReadOnly());
    EXPECT_FALSE(strip.Save(target.c_str()));
    EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
    SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(source.c_str());

    CVaroToolBarImages missing;
    EXPECT_FALSE(missing.LoadFromFile(TempPath("varo-no-such-strip.bmp")));
    EXPECT_FALSE(missing.Save(target.c_str()));
}

TEST_F(ToolBarImagesTest, SharedCopyNeverFreesOrChangesTheSource)
{
    CVaroToolBarImages source;
    source.SetImageSize({9, 9});
    ASSERT_TRUE(source.Load(IDB_VARO_MENU_IMAGES_24));
    {
        CVaroToolBarImages copy;
        ASSERT_TRUE(source.MakeSharedCopy(copy));
        EXPECT_TRUE(copy.IsShared());
        EXPECT_TRUE(copy.IsReadOnly());
        EXPECT_EQ(copy.GetImageWell(), source.GetImageWell());
        EXPECT_EQ(copy.GetCount(), 36);
        EXPECT_FALSE(copy.GrayImages(50));
        EXPECT_FALSE(copy.CreateFadedOrDisabledImage(TRUE));
        EXPECT_FALSE(copy.Mirror());
        copy.Clear();
        EXPECT_EQ(copy.GetImageWell(), source.GetImageWell());
        EXPECT_EQ(copy.AddImage(source.GetImageWell()), -1);
        EXPECT_FALSE(copy.Load(IDB_VARO_MENU_IMAGES_4));
    }
    BITMAP info = {};
    EXPECT_TRUE(GetObjectA(source.GetImageWell(), sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 324);

    CVaroToolBarImages full;
    ASSERT_TRUE(source.CopyTo(full));
    EXPECT_NE(full.GetImageWell(), source.GetImageWell());
    EXPECT_EQ(full.GetCount(), 36);
    EXPECT_EQ(PixelOf(full.GetImageWell(), 5 * 9 + 1, 1), PixelOf(source.GetImageWell(), 5 * 9 + 1, 1));
}

TEST_F(ToolBarImagesTest, FadedCopyOnlyForLowDepthUnlessAllowed)
{
    CVaroToolBarImages deep, shallow;
    deep.SetImageSize({9, 9});
    shallow.SetImageSize({9, 9});
    ASSERT_TRUE(deep.Load(IDB_VARO_MENU_IMAGES_24));
    ASSERT_TRUE(shallow.Load(IDB_VARO_MENU_IMAGES_4));
    EXPECT_FALSE(deep.CreateFadedOrDisabledImage(FALSE));
    EXPECT_EQ(deep.GetFadedImageWell(), nullptr);
    deep.SetFadeAnyDepth(TRUE);
    EXPECT_TRUE(deep.CreateFadedOrDisabledImage(FALSE));
    EXPECT_NE(deep.GetFadedImageWell(), nullptr);

    shallow.SetTransparentColor(magenta);
    ASSERT_TRUE(shallow.CreateFadedOrDisabledImage(FALSE));
    ASSERT_TRUE(shallow.CreateFadedOrDisabledImage(TRUE));
    // Faded: black lightened by 130 %; disabled: 67 % of the bar face (200).
    EXPECT_EQ(PixelOf(shallow.GetFadedImageWell(), 5 * 9 + 1, 1), RGB(77, 77, 77));
    EXPECT_EQ(PixelOf(shallow.GetDisabledImageWell(), 5 * 9 + 1, 1), RGB(134, 134, 134));
    EXPECT_EQ(PixelOf(shallow.GetFadedImageWell(), 0, 0), magenta);

    // No derived copies on a 256-colour display.
    system.SetBitsPerPixel(8);
    EXPECT_TRUE(shallow.CreateFadedOrDisabledImage(TRUE));
    EXPECT_EQ(shallow.GetDisabledImageWell(), nullptr);
}

TEST_F(ToolBarImagesTest, GrayImagesTurnsColoursIntoTheirLightness)
{
    CVaroToolBarImages strip;
    strip.SetImageSize({2, 1});
    HBITMAP image = MakeBitmap32(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
    strip.AddImage(image, TRUE);
    DeleteObject(image);
    ASSERT_TRUE(strip.GrayImages(100));
    EXPECT_TRUE(strip.IsGray());
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 0, 0), RGB(127, 127, 127));
    EXPECT_EQ(PixelOf(strip.GetImageWell(), 1, 0), RGB(127, 127, 127));
}

TEST_F(ToolBarImagesTest, RegionFromImageLeavesOutTransparentPixels)
{
    HBITMAP image = MakeBitmap32(3, 2, [](int x, int y) { return x == 1 && y == 0 ? 0xFFFF00FFu : 0xFF000000u; });
    HRGN region = CVaroToolBarImages::CreateRegionFromImage(image, magenta);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(PtInRegion(region, 1, 0));
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 1, 1));
    EXPECT_FALSE(PtInRegion(region, 3, 0));
    DeleteObject(region);
    DeleteObject(image);
    EXPECT_EQ(CVaroToolBarImages::CreateRegionFromImage(nullptr, magenta), nullptr);
}

TEST_F(ToolBarImagesTest, ExtractIconOnlyForExistingImages)
{
    CVaroToolBarImages strip;
    strip.SetImageSize({9, 9});
    ASSERT_TRUE(strip.Load(IDB_VARO_MENU_IMAGES_4));
    EXPECT_EQ(strip.ExtractIcon(-1), nullptr);
    EXPECT_EQ(strip.ExtractIcon(36), nullptr);
    HICON icon = strip.ExtractIcon(2);
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
}

class ImageDrawingTest : public ToolBarImagesTest
{
protected:
    void SetUp() override
    {
        glyphs.SetImageSize({9, 9});
        glyphs.SetMapColors(FALSE);
        ASSERT_TRUE(glyphs.Load(IDB_VARO_MENU_IMAGES_4));
        glyphs.SetTransparentColor(magenta);
    }
    CVaroToolBarImages glyphs;
};

TEST_F(ImageDrawingTest, MagentaNeverReachesTheScreen)
{
    DibSurface surface(40, 20);
    surface.Fill(imageWhite);
    DrawImage(glyphs, surface.Dc(), 0, 0, 5);
    DrawImage(glyphs, surface.Dc(), 12, 0, 5, FALSE, FALSE, {18, 18});
    EXPECT_EQ(CountPixels(surface, {0, 0, 40, 20}, magenta), 0);
    EXPECT_EQ(surface.Pixel(1, 1), black);
    EXPECT_EQ(surface.Pixel(0, 0), imageWhite);
    // The stretched copy covers its whole destination.
    EXPECT_EQ(surface.Pixel(12 + 2, 2), black);
    EXPECT_EQ(surface.Pixel(12 + 16, 16), imageWhite);
    EXPECT_GT(CountPixels(surface, {12, 0, 30, 18}, black), CountPixels(surface, {0, 0, 9, 9}, black));
}

TEST_F(ImageDrawingTest, DisabledImageIsEmbossed)
{
    DibSurface surface(20, 20);
    surface.Fill(RGB(0, 128, 0));
    DrawImage(glyphs, surface.Dc(), 5, 5, 5, FALSE, TRUE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    // Glyph 5's pixel (1, 1) is black and (2, 2) also: the shadow copy covers both,
    // while the highlight copy shows one pixel down and right of the glyph's last pixel.
    EXPECT_EQ(surface.Pixel(5 + 1, 5 + 1), shadow);
    EXPECT_EQ(surface.Pixel(5 + 7, 5 + 2), highlight);
    EXPECT_EQ(surface.Pixel(5 + 4, 5 + 0), RGB(0, 128, 0));
    EXPECT_EQ(CountPixels(surface, {0, 0, 20, 20}, black), 0);
}

TEST_F(ImageDrawingTest, InactiveImagesOfAFadedPassComeFromTheFadedCopy)
{
    DibSurface surface(20, 10);
    surface.Fill(imageWhite);
    CVaroDrawState state;
    ASSERT_TRUE(glyphs.PrepareDraw(state, 0, 0, TRUE));
    glyphs.Draw(surface.Dc(), 0, 0, 5, FALSE, FALSE, FALSE, FALSE, TRUE);
    glyphs.Draw(surface.Dc(), 10, 0, 5, FALSE, FALSE, FALSE, FALSE, FALSE);
    glyphs.EndDraw(state);
    EXPECT_EQ(surface.Pixel(1, 1), RGB(77, 77, 77));
    EXPECT_EQ(surface.Pixel(11, 1), black);
}

TEST_F(ImageDrawingTest, ShadowOnALowColourDisplayDrawsNothingAndBadIndexFails)
{
    system.SetBitsPerPixel(8);
    DibSurface surface(10, 10);
    surface.Fill(imageWhite);
    CVaroDrawState state;
    ASSERT_TRUE(glyphs.PrepareDraw(state));
    EXPECT_TRUE(glyphs.Draw(surface.Dc(), 0, 0, 5, FALSE, FALSE, FALSE, TRUE));
    EXPECT_FALSE(glyphs.Draw(surface.Dc(), 0, 0, 36));
    EXPECT_FALSE(glyphs.Draw(surface.Dc(), 0, 0, -1));
    glyphs.EndDraw(state);
    EXPECT_EQ(CountPixels(surface, {0, 0, 10, 10}, imageWhite), 100);
}

class AlphaImageTest : public ToolBarImagesTest
{
protected:
    void SetUp() override
    {
        strip.SetImageSize({16, 15});
        // Opaque pixels coding their position, and a transparent corner.
        HBITMAP image = MakeBitmap32(16, 15, [](int x, int y) {
            return x == 0 && y == 0 ? 0u : 0xFF000000u | (x * 10 << 16) | (y * 10 << 8);
        });
        ASSERT_EQ(strip.AddImage(image, TRUE), 0);
        DeleteObject(image);
    }
    CVaroToolBarImages strip;
};

TEST_F(AlphaImageTest, BlendedAtFullAlphaWithTransparentPixelsShowingTheBackground)
{
    DibSurface surface(20, 20);
    surface.Fill(imageWhite);
    DrawImage(strip, surface.Dc(), 2, 2, 0);
    EXPECT_EQ(surface.Pixel(2, 2), imageWhite);
    EXPECT_EQ(surface.Pixel(2 + 5, 2 + 7), RGB(50, 70, 0));
}

TEST_F(ToolBarImagesTest, KeyedAndAlphaImagesShareAStripInEitherOrder)
{
    // A magenta-keyed image with a red block, its alpha bytes empty as a
    // screen bitmap's are, and an alpha image coding its pixels' places.
    const auto addKeyed = [](CVaroToolBarImages& strip) {
        HBITMAP image = MakeBitmap32(16, 15, [](int x, int y) {
            return x >= 4 && x < 12 && y >= 4 && y < 11 ? 0x00FF0000u : 0x00FF00FFu;
        });
        const int index = strip.AddImage(image);
        DeleteObject(image);
        return index;
    };
    const auto addAlpha = [](CVaroToolBarImages& strip) {
        HBITMAP image = MakeBitmap32(16, 15, [](int x, int y) {
            return x == 0 && y == 0 ? 0u : 0xFF000000u | (x * 10 << 16) | (y * 10 << 8);
        });
        const int index = strip.AddImage(image, TRUE);
        DeleteObject(image);
        return index;
    };
    for (const bool keyedFirst : {true, false}) {
        CVaroToolBarImages strip;
        strip.SetImageSize({16, 15});
        strip.SetTransparentColor(magenta);
        const int keyed = keyedFirst ? addKeyed(strip) : (addAlpha(strip), addKeyed(strip));
        const int alpha = keyedFirst ? addAlpha(strip) : 0;
        ASSERT_EQ(strip.GetCount(), 2);
        DibSurface surface(40, 20);
        surface.Fill(imageWhite);
        DrawImage(strip, surface.Dc(), 0, 0, keyed);
        DrawImage(strip, surface.Dc(), 20, 0, alpha);
        EXPECT_EQ(CountPixels(surface, {0, 0, 40, 20}, magenta), 0) << keyedFirst;
        EXPECT_EQ(CountPixels(surface, {0, 0, 16, 15}, RGB(255, 0, 0)), 8 * 7) << keyedFirst;
        EXPECT_EQ(CountPixels(surface, {0, 0, 16, 15}, imageWhite), 16 * 15 - 8 * 7) << keyedFirst;
        EXPECT_EQ(surface.Pixel(20, 0), imageWhite) << keyedFirst;
        EXPECT_EQ(surface.Pixel(20 + 5, 7), RGB(50, 70, 0)) << keyedFirst;
    }
}

TEST_F(ToolBarImagesTest, AnIconWithAnAlphaChannelKeepsItsSoftEdgesFreeOfTheKeyColour)
{
    // A 16 x 16 icon: a grey square whose outer ring is half transparent.
    std::vector<DWORD> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool ring = x == 0 || y == 0 || x == 15 || y == 15;
            pixels[y * 16 + x] = (ring ? 0x80000000u : 0xFF000000u) | 0x00404040u;
        }
    HBITMAP colour = CreateBitmap(16, 16, 1, 32, pixels.data());
    std::vector<BYTE> maskBits(2 * 16, 0);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits.data());
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    for (const BOOL alpha : {FALSE, TRUE}) {
        CVaroToolBarImages strip;
        strip.SetImageSize({16, 16});
        strip.SetTransparentColor(magenta);
        ASSERT_EQ(strip.AddIcon(icon, alpha), 0);
        EXPECT_EQ(strip.GetBitsPerPixel(), 32);
        DibSurface surface(16, 16);
        surface.Fill(imageWhite);
        DrawImage(strip, surface.Dc(), 0, 0, 0);
        // The ring is the grey half over white, the inside the grey itself.
        const COLORREF ring = surface.Pixel(0, 7), inside = surface.Pixel(7, 7);
        EXPECT_EQ(inside, RGB(0x40, 0x40, 0x40)) << alpha;
        EXPECT_NEAR(GetRValue(ring), (0x40 + 0xFF) / 2, 2) << alpha;
        EXPECT_EQ(GetRValue(ring), GetGValue(ring)) << alpha << ": no tint of the key colour";
        EXPECT_EQ(GetBValue(ring), GetGValue(ring)) << alpha;
    }
    DestroyIcon(icon);
    DeleteObject(colour);
    DeleteObject(mask);
}

TEST_F(AlphaImageTest, DisabledIsHalfTransparentOrGreyedWithoutAlphaBlend)
{
    DibSurface surface(20, 20);
    surface.Fill(imageWhite);
    DrawImage(strip, surface.Dc(), 0, 0, 0, FALSE, TRUE);
    // Constant alpha 127 over imageWhite.
    const COLORREF half = surface.Pixel(10, 0);
    EXPECT_NEAR(GetRValue(half), 100 * 127 / 255 + 255 * 128 / 255, 2);
    EXPECT_NEAR(GetGValue(half), 255 * 128 / 255, 2);

    const auto alphaBlend = CVaroToolBarImages::alphaBlend;
    CVaroToolBarImages::alphaBlend = nullptr;
    surface.Fill(imageWhite);
    DrawImage(strip, surface.Dc(), 0, 0, 0, FALSE, TRUE);
    CVaroToolBarImages::alphaBlend = alphaBlend;
    const COLORREF grey = surface.Pixel(10, 0);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
}

TEST_F(AlphaImageTest, DrawExCentresAndCropsTheMiddleOfTheImage)
{
    DibSurface surface(10, 10);
    surface.Fill(imageWhite);
    ASSERT_TRUE(strip.DrawEx(surface.Dc(), {0, 0, 10, 10}, 0, 1, 1));
    EXPECT_EQ(surface.Pixel(0, 0), RGB(30, 20, 0));
    EXPECT_EQ(surface.Pixel(9, 9), RGB(120, 110, 0));
    EXPECT_FALSE(strip.DrawEx(surface.Dc(), {0, 0, 0, 10}, 0, 1, 1));
}

TEST_F(AlphaImageTest, StretchedByAlphaBlend)
{
    DibSurface surface(40, 40);
    surface.Fill(imageWhite);
    DrawImage(strip, surface.Dc(), 0, 0, 0, FALSE, FALSE, {32, 30});
    EXPECT_EQ(surface.Pixel(31, 29), RGB(150, 140, 0));
    EXPECT_EQ(surface.Pixel(33, 10), imageWhite);
}

} // namespace

namespace {

TEST_F(ImageDrawingTest, HighlightedImageKeepsItsPictureOnADitheredBackground)
{
    DibSurface surface(20, 20);
    surface.Fill(RGB(0, 128, 0));
    DrawImage(glyphs, surface.Dc(), 5, 5, 5, TRUE);
    // At 32 bits the light brush is the colour half way between face and highlight.
    EXPECT_EQ(surface.Pixel(5, 5), RGB(225, 225, 225));
    EXPECT_EQ(surface.Pixel(5 + 1, 5 + 1), black);
    EXPECT_EQ(surface.Pixel(4, 5), RGB(0, 128, 0));
    EXPECT_EQ(CountPixels(surface, {0, 0, 20, 20}, magenta), 0);
}

} // namespace

namespace {

TEST_F(ImageDrawingTest, ShadowStateDrawsTheDisabledCopyOrTheMask)
{
    DibSurface surface(20, 10);
    surface.Fill(imageWhite);
    CVaroDrawState state;
    // Without a disabled copy there is no shadow to draw.
    ASSERT_TRUE(glyphs.PrepareDraw(state));
    EXPECT_TRUE(glyphs.Draw(surface.Dc(), 0, 0, 5, FALSE, FALSE, FALSE, TRUE));
    glyphs.EndDraw(state);
    ASSERT_TRUE(glyphs.CreateFadedOrDisabledImage(TRUE));
    ASSERT_TRUE(glyphs.PrepareDraw(state));
    EXPECT_TRUE(glyphs.Draw(surface.Dc(), 10, 0, 5, FALSE, FALSE, FALSE, TRUE));
    glyphs.EndDraw(state);
    EXPECT_EQ(surface.Pixel(0, 0), imageWhite);
    EXPECT_EQ(surface.Pixel(10, 0), imageWhite);
    // The disabled copy holds 67 % of the bar face (200).
    EXPECT_EQ(surface.Pixel(10 + 1, 1), RGB(134, 134, 134));
    EXPECT_EQ(CountPixels(surface, {0, 0, 10, 10}, imageWhite), 100);
}

} // namespace

namespace {

TEST_F(ToolBarImagesTest, IconsBecomeImagesAndOnlyFileStripsAreEdited)
{
    CVaroToolBarImages strip;
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_EQ(strip.AddIcon(icon, FALSE), 0);
    EXPECT_EQ(strip.AddIcon(icon, TRUE), 1);
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    EXPECT_EQ(strip.AddIcon(nullptr), -1);
    EXPECT_TRUE(strip.IsModified());
    // A strip not loaded from a file is not edited in place.
    HBITMAP image = MakeBitmap32(16, 15, [](int, int) { return 0xFF00FF00u; });
    EXPECT_FALSE(strip.UpdateImage(0, image));
    strip.SetSingleImage();
    EXPECT_EQ(strip.GetCount(), 1);
    EXPECT_EQ(strip.GetImageSize().cx, 32);
    DeleteObject(image);
}

} // namespace
