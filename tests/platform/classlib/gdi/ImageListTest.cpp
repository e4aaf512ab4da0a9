// Image lists: masked images drawn transparently, icons, copies and ownership.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "classlib/gdi/Gdi.h"

using testing_support::DibSurface;

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kSourceRed = RGB(255, 0, 0);
const COLORREF kSurfaceWhite = RGB(255, 255, 255);

// Two 4x4 images side by side: the first red with a magenta (masked) left
// half, the second all red.
void MakeStrip(CBitmap& bitmap)
{
    DibSurface source(8, 4);
    source.Fill(kSourceRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            SetPixel(source.Dc(), x, y, kMagenta);
    CDC screen;
    screen.Attach(GetDC(nullptr));
    bitmap.CreateCompatibleBitmap(&screen, 8, 4);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    ReleaseDC(nullptr, screen.Detach());
    memory.SelectObject(&bitmap);
    BitBlt(memory.m_hDC, 0, 0, 8, 4, source.Dc(), 0, 0, SRCCOPY);
}

TEST(CImageList, MaskColourBecomesTransparent)
{
    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR24 | ILC_MASK, 0, 4));
    CBitmap strip;
    MakeStrip(strip);
    EXPECT_EQ(images.Add(&strip, kMagenta), 0);
    EXPECT_EQ(images.GetImageCount(), 2);

    DibSurface surface(10, 4);
    surface.Fill(kSurfaceWhite);
    CDC dc;
    dc.Attach(surface.Dc());
    EXPECT_TRUE(images.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_TRUE(images.Draw(&dc, 1, CPoint(5, 0), ILD_TRANSPARENT));
    dc.Detach();

    EXPECT_EQ(surface.Pixel(0, 0), kSurfaceWhite);
    EXPECT_EQ(surface.Pixel(1, 3), kSurfaceWhite);
    EXPECT_EQ(surface.Pixel(2, 0), kSourceRed);
    EXPECT_EQ(surface.Pixel(5, 0), kSourceRed);
    EXPECT_EQ(surface.Pixel(4, 0), kSurfaceWhite);
}

TEST(CImageList, IconsCopiesAndOwnership)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    HICON application = LoadIconA(nullptr, MAKEINTRESOURCEA(32512)); // IDI_APPLICATION
    EXPECT_EQ(images.Add(application), 0);
    HICON extracted = images.ExtractIcon(0);
    ASSERT_NE(extracted, nullptr);
    ICONINFO info = {};
    EXPECT_TRUE(GetIconInfo(extracted, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(extracted);

    CImageList copy;
    ASSERT_TRUE(copy.Create(&images));
    EXPECT_EQ(copy.GetImageCount(), 1);
    EXPECT_NE(copy.m_hImageList, images.m_hImageList);
    EXPECT_EQ(CImageList::FromHandle(copy.m_hImageList), &copy);
    EXPECT_EQ(CImageList::FromHandlePermanent(copy.m_hImageList), &copy);

    HIMAGELIST detached = copy.Detach();
    EXPECT_EQ(CImageList::FromHandlePermanent(detached), nullptr);
    CImageList* temporary = CImageList::FromHandle(detached);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetImageCount(), 1);
    CImageList::DeleteTempMap();
    EXPECT_EQ(ImageList_GetImageCount(detached), 1); // the temporary did not destroy it
    ImageList_Destroy(detached);
}

} // namespace
