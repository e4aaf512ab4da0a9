// The button image editor as a user draws with it: tools chosen on its
// palette and shapes dragged with the mouse over the grid, the image read
// back pixel by pixel and compared with ImageMagick's drawing of the same
// shapes where the two rasterise alike (pencil, straight and diagonal lines,
// rectangles, flood fill), and with GDI on a plain bitmap otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "UnixTools.h"
#include "commandbars/ToolBar.h"
#include "panes/ColorButton.h"
#include "customize/CustomizeResource.h"
#include "customize/ImageEditDlg.h"
#include "theme/GlobalData.h"
#include "theme/ToolBarImages.h"
#include "theme/UiLibResources.h"

using namespace bars_testing;

namespace {

constexpr int imageWidth = 16;
constexpr int imageHeight = 16;
constexpr COLORREF white = RGB(255, 255, 255);
// The colour the tests draw with, picked from the image's top left pixel.
constexpr COLORREF red = RGB(200, 0, 0);
constexpr COLORREF lightGrey = RGB(192, 192, 192);

using Pixels = std::vector<COLORREF>;

HBITMAP NewImage(const std::function<void(HDC)>& draw = {})
{
    const HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, imageWidth, imageHeight);
    ReleaseDC(nullptr, screen);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all = {0, 0, imageWidth, imageHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(dc, 0, 0, red);
    if (draw)
        draw(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

Pixels ReadPixels(HBITMAP bitmap, int width = imageWidth, int height = imageHeight)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    std::vector<DWORD> bits(static_cast<size_t>(width) * height);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    Pixels pixels;
    for (DWORD bgr : bits)
        pixels.push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
    return pixels;
}

// ImageMagick's drawing on the white image with the red top left pixel;
// the commands draw with a red stroke and no fill unless they say otherwise.
Pixels MagickPixels(const std::string& commands)
{
    unix_tools::ScratchFolder folder;
    const std::string out = folder.unixPath("image.rgb");
    const std::string line = "convert -size " + std::to_string(imageWidth) + "x" + std::to_string(imageHeight) +
                             " xc:white +antialias -fill '#C80000' -draw 'point 0,0' -fill none -stroke '#C80000' " +
                             commands + " -depth 8 rgb:" + out;
    EXPECT_EQ(unix_tools::run(line), 0) << line;
    std::ifstream file(folder.path("image.rgb"), std::ios::binary);
    std::vector<unsigned char> rgb(static_cast<size_t>(imageWidth) * imageHeight * 3);
    file.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    EXPECT_EQ(file.gcount(), static_cast<std::streamsize>(rgb.size())) << line;
    Pixels pixels;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
    return pixels;
}

// The same drawn by GDI itself on a plain image, with a red pen and no brush.
Pixels GdiPixels(const std::function<void(HDC)>& draw)
{
    HBITMAP bitmap = NewImage([&](HDC dc) {
        const HPEN pen = CreatePen(PS_SOLID, 1, red);
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
        draw(dc);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    });
    Pixels pixels = ReadPixels(bitmap);
    DeleteObject(bitmap);
    return pixels;
}

std::string Differences(const Pixels& got, const Pixels& expected)
{
    if (got.size() != expected.size())
        return "sizes differ";
    std::string text;
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i)
        if (got[i] != expected[i]) {
            char line[80];
            snprintf(line, sizeof line, "(%d,%d) %06lX expected %06lX\n", static_cast<int>(i % imageWidth),
                     static_cast<int>(i / imageWidth), got[i], expected[i]);
            text += line;
        }
    return text;
}

class ImageEditorTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        // Paste reads the clipboard through OLE.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        DemoFrameTest::SetUp();
    }
    void TearDown() override
    {
        CloseEditor();
        DemoFrameTest::TearDown();
        OleUninitialize();
    }

    // The editor over the frame on the image, with red picked from the image's corner.
    void OpenEditor(HBITMAP bitmap, int bitsPerPixel = 24)
    {
        image = bitmap;
        editor = std::make_unique<CVaroImageEditDlg>(image, frame, bitsPerPixel);
        ASSERT_TRUE(editor->Create(IDD_VARO_IMAGE_EDIT, frame));
        editor->SetWindowPos(&CWnd::wndTopMost, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        Pump(100);
        ChooseTool(ID_VARO_PICK_COLOR_TOOL);
        Click(CellPoint({0, 0}));
        Pump();
    }
    void CloseEditor()
    {
        if (editor && editor->m_hWnd)
            editor->DestroyWindow();
        editor.reset();
        if (image)
            DeleteObject(image);
        image = nullptr;
    }

    POINT CellPoint(POINT cell) const
    {
        CImagePaintArea& area = editor->GetPaintArea();
        const RECT rect = area.CellRect(cell);
        POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        area.ClientToScreen(&point);
        return point;
    }

    void ChooseTool(UINT command)
    {
        CImageEditorPaletteBar& palette = editor->GetPalette();
        RECT rect;
        palette.GetItemRect(palette.CommandToIndex(command), rect);
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        palette.ClientToScreen(&centre);
        Click(centre);
        Pump();
    }

    // A press, moves in steps shorter than a cell, and the release.
    void Drag(POINT from, POINT to)
    {
        const SIZE cell = editor->GetPaintArea().GetCellSize();
        const int steps = std::max(1L, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) * 2 /
                                           std::max(1L, std::min(cell.cx, cell.cy)));
        MoveMouse(from);
        MouseDown(from);
        for (int step = 1; step <= steps; ++step) {
            MoveMouse({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
            Pump(5);
        }
        MouseUp();
        Pump();
    }
    void DragCells(POINT from, POINT to) { Drag(CellPoint(from), CellPoint(to)); }

    std::unique_ptr<CVaroImageEditDlg> editor;
    HBITMAP image = nullptr;
};

struct Gesture
{
    UINT tool;
    POINT from, to;
};

// Shapes both tools draw alike: the image after the gestures equals ImageMagick's drawing.
TEST_F(ImageEditorTest, ShapesMatchImageMagick)
{
    struct Case
    {
        const char* name;
        std::vector<Gesture> gestures;
        const char* magick;
    };
    const Case cases[] = {
        {"pencil drawn along a row", {{ID_VARO_PENCIL_TOOL, {2, 3}, {9, 3}}}, "-draw 'line 2,3 9,3'"},
        {"horizontal line", {{ID_VARO_LINE_TOOL, {1, 5}, {12, 5}}}, "-draw 'line 1,5 12,5'"},
        {"vertical line drawn upwards", {{ID_VARO_LINE_TOOL, {7, 14}, {7, 2}}}, "-draw 'line 7,2 7,14'"},
        {"45 degree line", {{ID_VARO_LINE_TOOL, {2, 2}, {11, 11}}}, "-draw 'line 2,2 11,11'"},
        {"a click with the line tool sets one pixel", {{ID_VARO_LINE_TOOL, {4, 9}, {4, 9}}},
         "-stroke none -fill '#C80000' -draw 'point 4,9'"},
        {"rectangle dragged from right to left keeps both end cells", {{ID_VARO_RECTANGLE_TOOL, {12, 9}, {3, 2}}},
         "-draw 'rectangle 3,2 12,9'"},
        {"flood fill inside a rectangle",
         {{ID_VARO_RECTANGLE_TOOL, {2, 2}, {10, 8}}, {ID_VARO_FILL_TOOL, {5, 5}, {5, 5}}},
         "-draw 'rectangle 2,2 10,8' -stroke none -fill '#C80000' -draw 'color 5,5 floodfill'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEditor(NewImage());
        for (const Gesture& gesture : c.gestures) {
            ChooseTool(gesture.tool);
            DragCells(gesture.from, gesture.to);
        }
        EXPECT_EQ(Differences(ReadPixels(image), MagickPixels(c.magick)), "");
        CloseEditor();
    }
}

// Lines at other angles and ellipses: as GDI draws them, with both end cells in.
TEST_F(ImageEditorTest, OtherShapesMatchGdi)
{
    struct Case
    {
        const char* name;
        Gesture gesture;
        std::function<void(HDC)> draw;
    };
    const Case cases[] = {
        {"steep line",
         {ID_VARO_LINE_TOOL, {3, 1}, {8, 13}},
         [](HDC dc) {
             MoveToEx(dc, 3, 1, nullptr);
             LineTo(dc, 8, 13);
             SetPixel(dc, 8, 13, red);
         }},
        {"ellipse dragged upwards", {ID_VARO_ELLIPSE_TOOL, {13, 12}, {2, 3}}, [](HDC dc) { Ellipse(dc, 2, 3, 14, 13); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEditor(NewImage());
        ChooseTool(c.gesture.tool);
        DragCells(c.gesture.from, c.gesture.to);
        EXPECT_EQ(Differences(ReadPixels(image), GdiPixels(c.draw)), "");
        CloseEditor();
    }
}

TEST_F(ImageEditorTest, ADragPastTheGridEndsOnItsLastCell)
{
    OpenEditor(NewImage());
    ChooseTool(ID_VARO_LINE_TOOL);
    RECT area;
    editor->GetPaintArea().GetWindowRect(&area);
    const POINT start = CellPoint({3, 6});
    Drag(start, {area.right + 30, start.y});
    EXPECT_EQ(Differences(ReadPixels(image), MagickPixels("-draw 'line 3,6 15,6'")), "");
}

// Copy, clear and paste give the image back; a picture larger than the image keeps its top left part.
TEST_F(ImageEditorTest, CopyClearAndPaste)
{
    OpenEditor(NewImage());
    ChooseTool(ID_VARO_LINE_TOOL);
    DragCells({1, 1}, {14, 12});
    const Pixels drawn = ReadPixels(image);
    ChooseTool(ID_VARO_COPY_IMAGE);
    ChooseTool(ID_VARO_CLEAR_IMAGE);
    const Pixels cleared = ReadPixels(image);
    EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](COLORREF c) { return c == uiGlobals.colorButtonFace; }));
    ChooseTool(ID_VARO_PASTE_IMAGE);
    EXPECT_EQ(Differences(ReadPixels(image), drawn), "");

    // A 20 by 20 picture of stripes, light grey among them: the grey leaves the button face.
    const HDC screen = GetDC(nullptr);
    HBITMAP large = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    {
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, large);
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                SetPixel(dc, x, y, x % 3 == 0 ? lightGrey : RGB(x * 10, y * 10, 50));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(CF_BITMAP, large), nullptr);
    CloseClipboard();
    ChooseTool(ID_VARO_PASTE_IMAGE);
    const Pixels pasted = ReadPixels(image);
    for (int y = 0; y < imageHeight; ++y)
        for (int x = 0; x < imageWidth; ++x)
            ASSERT_EQ(pasted[y * imageWidth + x], x % 3 == 0 ? uiGlobals.colorButtonFace : RGB(x * 10, y * 10, 50))
                << x << "," << y;
}

// Light grey in the colour grid stands for the button face: the pencil paints with it.
TEST_F(ImageEditorTest, LightGreyPaintsTheButtonFace)
{
    OpenEditor(NewImage());
    CVaroColorBar& colours = editor->GetColorBar();
    CColorButton* grey = nullptr;
    for (int cell = 0; !grey && colours.GetCell(cell); ++cell)
        if (colours.GetCell(cell)->IsPlainColour() && colours.GetCell(cell)->colour == lightGrey)
            grey = colours.GetCell(cell);
    ASSERT_NE(grey, nullptr);
    POINT centre = {(grey->rect.left + grey->rect.right) / 2, (grey->rect.top + grey->rect.bottom) / 2};
    colours.ClientToScreen(&centre);
    Click(centre);
    Pump();
    ChooseTool(ID_VARO_PENCIL_TOOL);
    DragCells({6, 6}, {6, 6});
    EXPECT_EQ(ReadPixels(image)[6 * imageWidth + 6], CVaroToolBarImages::MapToSysColor(uiGlobals.colorButtonFace));
}

// Up to 8 bits a pixel the grid offers the 16 basic colours and no Other button.
TEST_F(ImageEditorTest, TheColourGridFollowsTheColourDepth)
{
    OpenEditor(NewImage(), 8);
    EXPECT_EQ(editor->GetColorBar().colours.size(), 16u);
    EXPECT_TRUE(editor->GetColorBar().otherLabel.empty());
    CloseEditor();
    OpenEditor(NewImage(), 24);
    EXPECT_EQ(editor->GetColorBar().otherLabel, "Other");
}

// Steps of a journey through nested modal dialogs: a thread timer, which
// fires in whichever dialog's loop runs, takes the first step when it is
// ready (its window is open) and drops it once done.
std::vector<std::function<bool()>> journeySteps;

void CALLBACK TakeJourneyStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (!journeySteps.empty() && journeySteps.front()())
        journeySteps.erase(journeySteps.begin());
}

POINT ScreenCentre(HWND window, RECT rect)
{
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window, &centre);
    return centre;
}

void Queue(std::vector<INPUT>& inputs, POINT at, DWORD flags)
{
    inputs.push_back(MouseInput(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, at));
    if (flags)
        inputs.push_back(MouseInput(flags, at));
}

class UserImageJourneyTest : public CustomizeModeTest
{
protected:
    void SetUp() override
    {
        CustomizeModeTest::SetUp();
        userImages.SetImageSize({16, 15});
        CVaroToolBar::SetUserImages(&userImages);
        stepper = SetTimer(nullptr, 0, 100, TakeJourneyStep);
    }
    void TearDown() override
    {
        KillTimer(nullptr, stepper);
        journeySteps.clear();
        CVaroToolBar::SetUserImages(nullptr);
        CustomizeModeTest::TearDown();
    }

    CVaroToolBarImages userImages;
    UINT_PTR stepper = 0;
};

// The user draws a new image for a button: Button Appearance, a user-defined
// image, New..., the editor fills the image black, OK twice; the bar shows it.
TEST_F(UserImageJourneyTest, ANewImageDrawnInTheEditorShowsOnTheButton)
{
    CVaroToolBar& bar = frame->fileBar;
    journeySteps = {
        [] {
            const HWND dialog = FindWindowA(nullptr, "Button Appearance");
            if (!dialog)
                return false;
            // Select User-defined Image, then New...
            std::vector<INPUT> keys;
            for (WORD key : {WORD('U'), WORD('N')}) {
                keys.push_back(KeyInput(VK_MENU));
                keys.push_back(KeyInput(key));
                keys.push_back(KeyInput(key, KEYEVENTF_KEYUP));
                keys.push_back(KeyInput(VK_MENU, KEYEVENTF_KEYUP));
            }
            SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
            return true;
        },
        [] {
            const HWND window = FindWindowA(nullptr, "Edit Button Image");
            auto* editor = dynamic_cast<CVaroImageEditDlg*>(CWnd::FromHandlePermanent(window));
            if (!editor || !IsWindowVisible(window))
                return false;
            CImageEditorPaletteBar& palette = editor->GetPalette();
            RECT fill;
            palette.GetItemRect(palette.CommandToIndex(ID_VARO_FILL_TOOL), fill);
            CImagePaintArea& area = editor->GetPaintArea();
            RECT ok;
            ::GetWindowRect(::GetDlgItem(window, IDOK), &ok);
            std::vector<INPUT> inputs;
            Queue(inputs, ScreenCentre(palette.m_hWnd, fill), MOUSEEVENTF_LEFTDOWN);
            Queue(inputs, ScreenCentre(palette.m_hWnd, fill), MOUSEEVENTF_LEFTUP);
            Queue(inputs, ScreenCentre(area.m_hWnd, area.CellRect({7, 7})), MOUSEEVENTF_LEFTDOWN);
            Queue(inputs, ScreenCentre(area.m_hWnd, area.CellRect({7, 7})), MOUSEEVENTF_LEFTUP);
            Queue(inputs, ScreenCentre(nullptr, ok), MOUSEEVENTF_LEFTDOWN);
            Queue(inputs, ScreenCentre(nullptr, ok), MOUSEEVENTF_LEFTUP);
            SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
            return true;
        },
        [] {
            const HWND dialog = FindWindowA(nullptr, "Button Appearance");
            if (FindWindowA(nullptr, "Edit Button Image") || !dialog || GetForegroundWindow() != dialog)
                return false;
            testing_support::SendKey(VK_RETURN);
            testing_support::SendKey(VK_RETURN, KEYEVENTF_KEYUP);
            return true;
        },
    };
    frame->SetForegroundWindow();
    Pump();
    MoveMouse(ButtonCentre(bar, 0));
    std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP), KeyInput('B'),
                                 KeyInput('B', KEYEVENTF_KEYUP)};
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    for (int waited = 0; waited < 8000 && !journeySteps.empty(); waited += 100)
        Pump(100);
    Pump(300);
    ASSERT_TRUE(journeySteps.empty()) << journeySteps.size() << " steps left";

    ASSERT_EQ(userImages.GetCount(), 1);
    CVaroToolbarButton* button = bar.GetButton(0);
    EXPECT_TRUE(button->userImage);
    EXPECT_EQ(button->GetImage(), 0);
    // The stored image is black all over, and so is the image part of the button.
    std::unique_ptr<testing_support::DibSurface> painted;
    PaintBar(bar, painted);
    RECT rect;
    bar.GetItemRect(0, rect);
    int black = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            black += painted->Pixel(x, y) == 0;
    EXPECT_GE(black, 16 * 15);
}

} // namespace
