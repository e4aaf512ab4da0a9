#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "theme/TagManager.h"
#include "panes/ToolTipCtrl.h"

namespace {

std::string Extract(CVaroTagManager& reader, const char* name)
{
    std::string content;
    return reader.ExtractTag(name, content) ? content : "<missing>";
}

TEST(TagManager, FirstOccurrenceWinsAtAnyDepthAndReadsRemoveElements)
{
    CVaroTagManager reader("<TAB><TextNormal>1</TextNormal></TAB>\r\n<TextNormal> 2\t</TextNormal>");
    EXPECT_EQ(Extract(reader, "TextNormal"), "1");
    EXPECT_EQ(Extract(reader, "TextNormal"), "2");
    EXPECT_EQ(Extract(reader, "TextNormal"), "<missing>");
    EXPECT_EQ(Extract(reader, "TAB"), "");
}

TEST(TagManager, SameNamedElementsNestAndPrefixesDoNotMatch)
{
    CVaroTagManager reader("<B><B>x</B></B><COLOR_FILLGRADIENT>1</COLOR_FILLGRADIENT><COLOR_FILL>2</COLOR_FILL>");
    EXPECT_EQ(Extract(reader, "B"), "<B>x</B>");
    EXPECT_EQ(Extract(reader, "COLOR_FILL"), "2");
    EXPECT_EQ(Extract(reader, "COLOR_FILLGRADIENT"), "1");
}

TEST(TagManager, MalformedElementsFailAndLeaveTheBufferAlone)
{
    struct Case
    {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"<STYLE><VERSION>2007", "STYLE"},  // no close tag
        {"<B><B>x</B>", "B"},               // one close tag short
        {"</B>x<B>", "B"},                  // close before open
        {"<b>x</b>", "B"},                  // names are case-sensitive
        {"<B >x</B>", "B"},                 // no white space inside a tag
        {"", "B"},
        {"<>x</>", "B"},
    };
    for (const Case& c : cases) {
        CVaroTagManager reader(c.text);
        std::string content = "untouched";
        EXPECT_FALSE(reader.ExtractTag(c.name, content)) << c.text;
        EXPECT_EQ(content, "untouched") << c.text;
        EXPECT_EQ(reader.GetBuffer(), c.text);
    }
    // A broken element does not hide the good ones around it.
    CVaroTagManager reader("<A>1<B>2</B>");
    EXPECT_EQ(Extract(reader, "B"), "2");
    EXPECT_EQ(Extract(reader, "A"), "<missing>");
}

TEST(TagManager, ColourForms)
{
    struct Case
    {
        const char* content;
        BOOL ok;
        COLORREF color;
    };
    const COLORREF before = 0x12345678;
    const Case cases[] = {
        {"255, 0, 255", TRUE, 0x00FF00FF},
        {"300, 0, 0", TRUE, RGB(44, 0, 0)},
        {"-1, 0, 0", TRUE, RGB(255, 0, 0)},
        {"16711680", TRUE, 0x00FF0000},
        {"-1", TRUE, 0xFFFFFFFF},
        {"", TRUE, 0},
        {"<R>1</R><G>2</G><B>3</B>", TRUE, RGB(1, 2, 3)},
        {"<R>1</R><G>2</G>", TRUE, 0},
        {"1, 2", FALSE, before},
        {"1, 2, 3, 4", FALSE, before},
        {"<R>1</R><G>2</G><B>3</B><A>4</A>", FALSE, before},
        {" 12abc , 7x, +3 ", TRUE, RGB(12, 7, 3)},
    };
    for (const Case& c : cases) {
        COLORREF color = before;
        EXPECT_EQ(CVaroTagManager::ParseColor(c.content, color), c.ok) << c.content;
        EXPECT_EQ(color, c.color) << c.content;
    }
}

TEST(TagManager, SizeAndRectangleForms)
{
    SIZE size{7, 7};
    EXPECT_FALSE(CVaroTagManager::ParseSize("35", size));
    EXPECT_FALSE(CVaroTagManager::ParseSize("35, 23, 1", size));
    EXPECT_EQ(size.cx, 7);
    EXPECT_TRUE(CVaroTagManager::ParseSize("35, 23", size));
    EXPECT_EQ(size.cx, 35);
    EXPECT_EQ(size.cy, 23);
    EXPECT_TRUE(CVaroTagManager::ParseSize("<WIDTH>4</WIDTH><HEIGHT>5</HEIGHT>", size));
    EXPECT_EQ(size.cy, 5);

    struct Case
    {
        const char* content;
        BOOL ok;
        RECT rect;
    };
    const RECT before{-9, -9, -9, -9};
    const Case cases[] = {
        {"5, 9, 5, 3", TRUE, {5, 9, 5, 3}},
        {"<OFFSET>1, 2</OFFSET><SIZE>3, 4</SIZE>", TRUE, {1, 2, 4, 6}},
        {"<LEFTTOP><X>1</X><Y>2</Y></LEFTTOP><RIGHTBOTTOM>8, 9</RIGHTBOTTOM>", TRUE, {1, 2, 8, 9}},
        {"<LEFT>1</LEFT><TOP>2</TOP><RIGHT>3</RIGHT><BOTTOM>4</BOTTOM>", TRUE, {1, 2, 3, 4}},
        {"<OFFSET>1</OFFSET><SIZE>3, 4</SIZE>", FALSE, before},
        {"1, 2, 3", FALSE, before},
        {"", FALSE, before},
    };
    for (const Case& c : cases) {
        RECT rect = before;
        EXPECT_EQ(CVaroTagManager::ParseRect(c.content, rect), c.ok) << c.content;
        EXPECT_TRUE(EqualRect(&rect, &c.rect)) << c.content;
    }
}

TEST(TagManager, BooleansAndIntegers)
{
    CVaroTagManager reader("<A>true</A><B>YES</B><C>1</C><D> -42px</D><E>x</E>");
    BOOL a = FALSE, b = TRUE, c = TRUE, missing = 7;
    int d = 0, e = 5;
    EXPECT_TRUE(reader.ReadBool("A", a));
    EXPECT_TRUE(reader.ReadBool("B", b));
    EXPECT_TRUE(reader.ReadBool("C", c));
    EXPECT_FALSE(reader.ReadBool("Z", missing));
    EXPECT_TRUE(reader.ReadInt("D", d));
    EXPECT_TRUE(reader.ReadInt("E", e));
    EXPECT_EQ(a, TRUE);
    EXPECT_EQ(b, FALSE);
    EXPECT_EQ(c, FALSE);
    EXPECT_EQ(missing, 7);
    EXPECT_EQ(d, -42);
    EXPECT_EQ(e, 0);
}

TEST(TagManager, SplitString)
{
    std::vector<std::string> items{"stale"};
    EXPECT_FALSE(CVaroTagManager::SplitString("35", ",", items));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(CVaroTagManager::SplitString(" a , ,b,", ",", items));
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(CVaroTagManager::SplitString(" , ", ",", items));
}

TEST(TagManager, FontUpdatesOnlyWhatTheTextNames)
{
    auto oldNt = CVaroTagManager::isNt5OrLater;
    LOGFONTA font{};
    font.lfHeight = -11;
    font.lfWeight = 123;
    font.lfQuality = 1;
    lstrcpyA(font.lfFaceName, "Tahoma");

    EXPECT_TRUE(CVaroTagManager::ParseFont("<WEIGHT>bold</WEIGHT><WIDTH>9</WIDTH>", font));
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfWidth, 0); // a width only counts with a positive height
    EXPECT_STREQ(font.lfFaceName, "Tahoma");

    EXPECT_TRUE(CVaroTagManager::ParseFont("<WEIGHT>heavyish</WEIGHT><QUALITY>antialiased</QUALITY>"
                                           "<FACENAME>A face name much longer than the thirty-two bytes</FACENAME>"
                                           "<HEIGHT>12</HEIGHT><WIDTH>5</WIDTH>",
                                           font));
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfQuality, 4);
    EXPECT_EQ(std::string(font.lfFaceName), std::string("A face name much longer than th"));
    EXPECT_EQ(font.lfHeight, 12);
    EXPECT_EQ(font.lfWidth, 5);

    CVaroTagManager::isNt5OrLater = [] { return FALSE; };
    EXPECT_TRUE(CVaroTagManager::ParseFont("<QUALITY>CLEARTYPE</QUALITY>", font));
    EXPECT_EQ(font.lfQuality, 4);
    CVaroTagManager::isNt5OrLater = [] { return TRUE; };
    EXPECT_TRUE(CVaroTagManager::ParseFont("<QUALITY>ClearType_Natural</QUALITY>", font));
    EXPECT_EQ(font.lfQuality, 6);
    CVaroTagManager::isNt5OrLater = oldNt;
}

TEST(TagManager, ToolTipParametersKeepDefaultsForMissingTags)
{
    CVaroToolTipParams params;
    params.balloon = TRUE;
    params.maxDescriptionWidth = 1;
    EXPECT_TRUE(CVaroTagManager::ParseToolTipParams(
        "<DRAW_SEPARATOR>FALSE</DRAW_SEPARATOR><ROUNDED_CORNERS>TRUE</ROUNDED_CORNERS>"
        "<COLOR_FILL>255, 255, 255</COLOR_FILL><COLOR_FILLGRADIENT>233, 238, 247</COLOR_FILLGRADIENT>"
        "<GRADIENT_ANGLE>90</GRADIENT_ANGLE>",
        params));
    EXPECT_FALSE(params.balloon);
    EXPECT_EQ(params.maxDescriptionWidth, 200);
    EXPECT_FALSE(params.drawSeparator);
    EXPECT_TRUE(params.roundedCorners);
    EXPECT_EQ(params.fillColor, RGB(255, 255, 255));
    EXPECT_EQ(params.fillGradientColor, RGB(233, 238, 247));
    EXPECT_EQ(params.gradientAngle, 90);
    EXPECT_EQ(params.textColor, 0xFFFFFFFFu);
}

TEST(TagManager, SkinDescriptions)
{
    CVaroControlRendererParams params(18004, {1, 1, 2, 2}, {3, 3, 3, 3});
    EXPECT_FALSE(CVaroTagManager::ParseControlRendererParams("<CORNERS>1, 1, 1, 1</CORNERS>", params));
    EXPECT_FALSE(CVaroTagManager::ParseControlRendererParams("<SIZE>0, 5</SIZE>", params));
    EXPECT_EQ(params.Corners.left, 3);

    EXPECT_TRUE(CVaroTagManager::ParseControlRendererParams(
        "<SIZE>35, 23</SIZE><CORNERS>17, 0, 17, 22</CORNERS><SIDES>17, 0, 17, 17</SIDES>"
        "<TRANSPARENT>255, 0, 255</TRANSPARENT>",
        params));
    EXPECT_EQ(params.ResourceId, 18004u);
    const RECT image{0, 0, 35, 23}, corners{17, 0, 17, 22}, sides{17, 0, 17, 17}, empty{};
    EXPECT_TRUE(EqualRect(&params.ImageRect, &image));
    EXPECT_TRUE(EqualRect(&params.Corners, &corners));
    EXPECT_TRUE(EqualRect(&params.Sides, &sides));
    EXPECT_TRUE(EqualRect(&params.Interior, &empty));
    EXPECT_EQ(params.TransparentColor, RGB(255, 0, 255));

    EXPECT_TRUE(CVaroTagManager::ParseControlRendererParams("<RECT>4, 5, 14, 25</RECT><SIZE>1, 1</SIZE>", params));
    const RECT cell{4, 5, 14, 25};
    EXPECT_TRUE(EqualRect(&params.ImageRect, &cell));
    EXPECT_EQ(params.TransparentColor, CVaroControlRendererParams::noColor);

    CVaroControlRenderer renderer;
    EXPECT_FALSE(CVaroTagManager::ParseControlRenderer("<CORNERS>1, 1, 1, 1</CORNERS>", renderer, 18004));
    EXPECT_FALSE(renderer.IsLoaded());
    EXPECT_EQ(renderer.GetParams().ResourceId, 0u);
}

TEST(TagManager, MissingResourcesAreNotLoaded)
{
    CVaroTagManager reader("kept");
    EXPECT_FALSE(reader.LoadFromResource(0, "STYLE_XML"));
    EXPECT_FALSE(reader.LoadFromResource(17999, "STYLE_XML"));
    EXPECT_EQ(reader.GetBuffer(), "kept");
}

} // namespace
