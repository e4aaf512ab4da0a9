#include <gtest/gtest.h>

#include "TestSupport.h"
#include "theme/ControlRenderer.h"

namespace {

using testing_support::DibSurface;

// The synthetic skins: 6 x 6 cells in three states, every 2 x 2 band of a
// cell in its own colour (column band, row band) and a blue per state.
constexpr UINT stackedSkin = 19001, rowSkin = 19002;
constexpr COLORREF rendererBackground = RGB(1, 2, 3);

COLORREF PartColour(int column, int row, int state)
{
    return RGB(40 + 80 * column, 40 + 80 * row, 10 + 50 * state);
}

CVaroControlRendererParams NinePart(UINT id)
{
    return CVaroControlRendererParams(id, {0, 0, 6, 6}, {2, 2, 2, 2});
}

int CountPixelsNot(const DibSurface& surface, COLORREF color)
{
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            count += surface.Pixel(x, y) != color;
    return count;
}

struct Probe
{
    int x, y;
    int column, row; // expected band of the cell, or -1 for untouched
};

void ExpectParts(const DibSurface& surface, std::initializer_list<Probe> probes, int state)
{
    for (const Probe& p : probes) {
        const COLORREF expected = p.column < 0 ? rendererBackground : PartColour(p.column, p.row, state);
        EXPECT_EQ(surface.Pixel(p.x, p.y), expected) << "at " << p.x << ", " << p.y;
    }
}

TEST(ControlRenderer, DrawsNinePartsOfStackedAndSideBySideStates)
{
    for (UINT id : {stackedSkin, rowSkin}) {
        CVaroControlRenderer renderer;
        ASSERT_TRUE(renderer.Create(NinePart(id)));
        ASSERT_TRUE(renderer.IsLoaded());
        EXPECT_EQ(renderer.GetStateCount(), 3);
        DibSurface surface(24, 16);
        surface.Fill(rendererBackground);
        renderer.Draw(surface.Dc(), {2, 1, 22, 15}, 2);
        ExpectParts(surface,
                    {{2, 1, 0, 0}, {21, 1, 2, 0}, {2, 14, 0, 2}, {21, 14, 2, 2},  // corners
                     {12, 1, 1, 0}, {12, 14, 1, 2}, {2, 8, 0, 1}, {21, 8, 2, 1},  // sides
                     {12, 8, 1, 1}, {5, 4, 1, 1},                                 // interior
                     {1, 8, -1, -1}, {22, 8, -1, -1}, {12, 0, -1, -1}, {12, 15, -1, -1}},
                    2);
    }
}

TEST(ControlRenderer, TooSmallADestinationDrawsOnlyWhatHasRoom)
{
    CVaroControlRenderer renderer;
    renderer.Create(NinePart(stackedSkin));
    DibSurface surface(10, 12);
    surface.Fill(rendererBackground);
    renderer.DrawBorder(surface.Dc(), {0, 0, 4, 4}, 0); // no inner area at all
    EXPECT_EQ(CountPixelsNot(surface, rendererBackground), 0);

    renderer.DrawBorder(surface.Dc(), {0, 0, 4, 10}, 0); // inner is 0 wide, 6 high
    ExpectParts(surface, {{0, 0, 0, 0}, {3, 9, 2, 2}, {0, 5, 0, 1}, {3, 5, 2, 1}}, 0);
}

TEST(ControlRenderer, CreateDerivesSidesAndInteriorAndFlips)
{
    CVaroControlRenderer renderer;
    renderer.Create(CVaroControlRendererParams(stackedSkin, {0, 0, 6, 6}, {1, 2, 1, 3}));
    RECT corners{1, 2, 1, 3}, interior{1, 2, 5, 3};
    EXPECT_TRUE(EqualRect(&renderer.GetParams().Sides, &corners));
    EXPECT_TRUE(EqualRect(&renderer.GetParams().Interior, &interior));

    renderer.Create(CVaroControlRendererParams(stackedSkin, {0, 0, 6, 6}, {1, 2, 1, 3}), TRUE);
    RECT flippedCorners{1, 3, 1, 2}, flippedInterior{1, 3, 5, 4};
    EXPECT_TRUE(EqualRect(&renderer.GetParams().Corners, &flippedCorners));
    EXPECT_TRUE(EqualRect(&renderer.GetParams().Sides, &flippedCorners));
    EXPECT_TRUE(EqualRect(&renderer.GetParams().Interior, &flippedInterior));

    // Flipped, the top left corner comes from the bottom of the cell.
    renderer.Create(NinePart(stackedSkin), TRUE);
    DibSurface surface(12, 12);
    renderer.Draw(surface.Dc(), {0, 0, 12, 12}, 1);
    ExpectParts(surface, {{0, 0, 0, 2}, {11, 11, 2, 0}}, 1);
}

TEST(ControlRenderer, MirroredReadsItsPiecesFromTheFarEdgeOfTheMirroredCell)
{
    // The bitmap is mirrored and every piece is read from the other side of
    // the cell, so the nine parts land where they did before.
    CVaroControlRenderer renderer;
    renderer.Create(NinePart(stackedSkin));
    DibSurface plain(12, 12), mirrored(12, 12);
    renderer.Draw(plain.Dc(), {0, 0, 12, 12}, 0);
    ASSERT_TRUE(renderer.ToggleMirror());
    EXPECT_TRUE(renderer.IsMirrored());
    renderer.Draw(mirrored.Dc(), {0, 0, 12, 12}, 0);
    ExpectParts(mirrored, {{0, 0, 0, 0}, {11, 0, 2, 0}, {0, 6, 0, 1}, {6, 6, 1, 1}}, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(mirrored.Pixel(x, y), plain.Pixel(x, y)) << x << ", " << y;
    ASSERT_TRUE(renderer.ToggleMirror());
    EXPECT_FALSE(renderer.IsMirrored());
}

TEST(ControlRenderer, NoResourceOrAMissingBitmapLeavesItUnloaded)
{
    CVaroControlRenderer renderer;
    EXPECT_TRUE(renderer.Create(CVaroControlRendererParams(0, {0, 0, 6, 6}, {2, 2, 2, 2})));
    EXPECT_FALSE(renderer.IsLoaded());
    EXPECT_TRUE(renderer.Create(NinePart(18011))); // an id the program does not ship
    EXPECT_FALSE(renderer.IsLoaded());
    EXPECT_EQ(renderer.GetStateCount(), 0);
    DibSurface surface(8, 8);
    surface.Fill(rendererBackground);
    renderer.Draw(surface.Dc(), {0, 0, 8, 8}, 0);
    EXPECT_EQ(CountPixelsNot(surface, rendererBackground), 0);

    renderer.Create(NinePart(stackedSkin));
    renderer.Reset();
    EXPECT_FALSE(renderer.IsLoaded());
    EXPECT_EQ(renderer.GetParams().ResourceId, 0u);
}

TEST(BitmapCache, RendersEveryStateOncePerSize)
{
    CVaroControlRenderer renderer;
    renderer.Create(NinePart(stackedSkin));
    CBitmapCache cache;
    EXPECT_EQ(cache.FindSize({20, 10}), -1);
    EXPECT_EQ(cache.AddEntry({20, 10}, renderer), 0);
    EXPECT_EQ(cache.AddEntry({20, 10}, renderer), -1);
    EXPECT_EQ(cache.AddEntryForHeight(10, renderer), 1);
    EXPECT_EQ(cache.FindSize({6, 10}), 1);
    EXPECT_EQ(cache.GetEntry(2), nullptr);
    EXPECT_EQ(cache.GetEntry(-1), nullptr);
    ASSERT_NE(cache.GetEntry(0), nullptr);
    EXPECT_EQ(cache.GetEntry(0)->GetCount(), 3);

    // A cached state is the renderer's drawing, copied whole.
    DibSurface direct(20, 10), cached(24, 14);
    cached.Fill(rendererBackground);
    renderer.Draw(direct.Dc(), {0, 0, 20, 10}, 2);
    cache.GetEntry(0)->DrawState(cached.Dc(), {4, 4, 5, 5}, 2);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(cached.Pixel(x + 4, y + 4), direct.Pixel(x, y)) << x << ", " << y;
    EXPECT_EQ(cached.Pixel(3, 4), rendererBackground);

    cache.RemoveAll();
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.FindSize({20, 10}), -1);
}

TEST(BitmapCache, StretchedDrawKeepsTheCapsAndSwapsThemWhenMirrored)
{
    for (BOOL mirrored : {FALSE, TRUE}) {
        CVaroControlRenderer renderer;
        renderer.Create(NinePart(stackedSkin));
        if (mirrored)
            renderer.ToggleMirror();
        CBitmapCache cache;
        const int index = cache.AddEntryForHeight(6, renderer);
        EXPECT_TRUE(renderer.IsMirrored() == mirrored); // put back after rendering
        DibSurface surface(30, 6);
        cache.GetEntry(index)->DrawStretched(surface.Dc(), {0, 0, 30, 6}, 2, 2, 1);
        const int left = mirrored ? 2 : 0, right = mirrored ? 0 : 2;
        ExpectParts(surface, {{0, 0, left, 0}, {1, 3, left, 1}, {29, 5, right, 2}, {15, 3, 1, 1}, {2, 3, 1, 1}}, 1);
    }
}

} // namespace
