// The status bar's pane layout, painting, text messages and command update,
// checked against the layout rules over the metrics the bar itself reads.
#include <gtest/gtest.h>

#include "StatusBarTestResource.h"
#include "TestSupport.h"
#include "WindowInput.h"

#include "classlib/docview/FrameWnd.h"
#include "commandbars/PopupMenu.h"
#include "frames/StatusBar.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager2007.h"

#include <algorithm>
#include <string>
#include <vector>

using testing_support::DibSurface;

namespace {

constexpr int gap = 2;
constexpr int padding = 4;

class PaintCountingBar : public CVaroStatusBar
{
public:
    void DoPaint(HDC dc) override
    {
        ++paints;
        CVaroStatusBar::DoPaint(dc);
    }
    int paints = 0;
};

// A solid square icon (or image list frame) of one colour.
HICON SolidIcon(COLORREF colour, int size = 16)
{
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, size, size);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, image);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all = {0, 0, size, size};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::vector<BYTE> maskBits(size * size / 8 + 16, 0);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
    ICONINFO info = {TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

class StatusBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(nullptr, "Status", WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 200}));
        ASSERT_TRUE(bar.Create(&frame));
        frame.ShowWindow(SW_SHOWNORMAL);
        Place();
    }
    void TearDown() override { frame.DestroyWindow(); }

    // The bar across the frame's client area at its own height.
    void Place()
    {
        RECT client;
        frame.GetClientRect(&client);
        const SIZE size = bar.CalcFixedLayout(TRUE, TRUE);
        bar.MoveWindow(0, client.bottom - size.cy, client.right, size.cy);
    }

    int TextWidth(const char* text)
    {
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bar.GetCurrentFont());
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &extent);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return extent.cx;
    }

    RECT Inner()
    {
        RECT inner;
        bar.GetClientRect(&inner);
        bar.DeflateForBorders(inner, TRUE);
        return inner;
    }

    CFrameWnd frame;
    PaintCountingBar bar;
};

TEST_F(StatusBarTest, TheSeparatorTakesTheSpareWidthAndTheOtherPanesSitBeforeTheGrip)
{
    const UINT ids[] = {0, IDS_TEST_CAPS, IDS_TEST_RATE, IDS_TEST_TIME};
    ASSERT_TRUE(bar.SetIndicators(ids, 4));
    EXPECT_EQ(bar.GetPaneStyle(0), static_cast<UINT>(VARO_SBPS_STRETCH | VARO_SBPS_NOBORDERS));
    EXPECT_EQ(bar.GetPaneText(2), "44100 Hz stereo");
    const RECT inner = Inner();
    const int gripWidth = std::min<int>(GetSystemMetrics(SM_CXVSCROLL) + 1, inner.bottom - inner.top);
    ASSERT_GT(gripWidth, 0);

    int right = inner.right - gripWidth;
    for (int index = 3; index >= 1; --index) {
        const RECT pane = bar.GetItemRect(index);
        EXPECT_EQ(pane.right, right) << index;
        EXPECT_EQ(pane.right - pane.left, bar.GetPanePtr(index)->textWidth + padding) << index;
        EXPECT_EQ(pane.top, inner.top);
        EXPECT_EQ(pane.bottom, inner.bottom);
        right = pane.left - gap;
    }
    EXPECT_EQ(bar.GetPanePtr(1)->textWidth, TextWidth("CAP"));
    EXPECT_EQ(bar.GetItemRect(0).left, inner.left);
    EXPECT_EQ(bar.GetItemRect(0).right, right);
    EXPECT_EQ(bar.GetSizeGripRect().left, inner.right - gripWidth);

    // Over the grip the bar answers the frame's sizing corner.
    POINT corner = {inner.right - 2, inner.bottom - 2};
    bar.ClientToScreen(&corner);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);

    // Maximised, the grip goes and the last pane reaches the inner right edge.
    frame.ShowWindow(SW_MAXIMIZE);
    Place();
    bar.RecalcLayout();
    const RECT grip = bar.GetSizeGripRect();
    EXPECT_TRUE(IsRectEmpty(&grip));
    EXPECT_EQ(bar.GetItemRect(3).right, Inner().right);
}

TEST_F(StatusBarTest, OnlyTheFirstStretchingPaneTakesTheSpareWidth)
{
    const UINT ids[] = {IDS_TEST_CAPS, IDS_TEST_RATE, IDS_TEST_TIME};
    struct Case {
        std::vector<int> stretching;
        int wide;
    };
    for (const Case& c : {Case{{2}, 2}, Case{{1, 2}, 1}}) {
        ASSERT_TRUE(bar.SetIndicators(ids, 3));
        for (int index : c.stretching)
            bar.SetPaneStyle(index, VARO_SBPS_STRETCH);
        bar.RecalcLayout();
        for (int index = 0; index < 3; ++index) {
            const RECT pane = bar.GetItemRect(index);
            const int natural = bar.GetPanePtr(index)->textWidth + padding;
            if (index == c.wide)
                EXPECT_GT(pane.right - pane.left, natural) << index;
            else
                EXPECT_EQ(pane.right - pane.left, natural) << index;
        }
        EXPECT_EQ(bar.GetPanePtr(CVaroStatusBar::stretchPaneIndex), bar.GetPanePtr(c.stretching.front()));
    }
}

TEST_F(StatusBarTest, PanePointersAndMissingStrings)
{
    const UINT plain[] = {IDS_TEST_CAPS, IDS_TEST_RATE};
    ASSERT_TRUE(bar.SetIndicators(plain, 2));
    EXPECT_EQ(bar.GetPanePtr(CVaroStatusBar::stretchPaneIndex), nullptr);
    EXPECT_EQ(bar.GetPanePtr(-1), nullptr);
    EXPECT_EQ(bar.GetPanePtr(2), nullptr);
    EXPECT_EQ(bar.CommandToIndex(IDS_TEST_RATE), 1);
    EXPECT_EQ(bar.CommandToIndex(IDS_TEST_TIME), -1);

    std::vector<UINT> many(300, 0);
    ASSERT_TRUE(bar.SetIndicators(many.data(), 300));
    EXPECT_EQ(bar.GetPanePtr(CVaroStatusBar::stretchPaneIndex), &bar.panes[255]);

    const UINT missing[] = {IDS_TEST_CAPS, IDS_TEST_MISSING, IDS_TEST_TIME};
    EXPECT_FALSE(bar.SetIndicators(missing, 3));
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetPanePtr(1)->id, static_cast<UINT>(IDS_TEST_MISSING));
    EXPECT_EQ(bar.GetPanePtr(2)->id, 0u);
    EXPECT_TRUE(bar.GetPaneText(2).empty());
}

TEST_F(StatusBarTest, TextMessagesReachTheSeparatorPane)
{
    ASSERT_EQ(bar.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), -1);
    char buffer[16] = "junk";
    EXPECT_EQ(bar.SendMessage(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_STREQ(buffer, "");

    const UINT ids[] = {IDS_TEST_CAPS, 0};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    EXPECT_EQ(bar.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0123456789")), 0);
    EXPECT_EQ(bar.GetPaneText(1), "0123456789");
    EXPECT_EQ(bar.SendMessage(WM_GETTEXTLENGTH), 10);
    struct Case {
        WPARAM size;
        LRESULT answer;
        const char* text;
    };
    for (const Case& c : {Case{5, 5, "0123"}, Case{16, 11, "0123456789"}, Case{0, 0, "junk"}}) {
        strcpy(buffer, "junk");
        EXPECT_EQ(bar.SendMessage(WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer)), c.answer) << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
    }
    EXPECT_EQ(reinterpret_cast<HFONT>(bar.SendMessage(WM_GETFONT)), uiGlobals.fontRegular.Get());
}

TEST_F(StatusBarTest, SettingTheSameTextTwiceRepaintsOnce)
{
    const UINT ids[] = {0, IDS_TEST_CAPS};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    bar.UpdateWindow();
    const int before = bar.paints;
    EXPECT_TRUE(bar.SetPaneText(0, "Playing", TRUE));
    EXPECT_EQ(bar.paints, before + 1);
    EXPECT_TRUE(bar.SetPaneText(0, "Playing", TRUE));
    EXPECT_EQ(bar.paints, before + 1);
    EXPECT_FALSE(bar.SetPaneText(5, "nowhere", TRUE));
}

TEST_F(StatusBarTest, CommandUpdateSetsStylesAndText)
{
    const UINT ids[] = {IDS_TEST_CAPS};
    ASSERT_TRUE(bar.SetIndicators(ids, 1));
    CVornStatusCmdUI update;
    update.bar = &bar;
    update.m_nIndex = 0;
    update.Enable(FALSE);
    update.SetCheck(1);
    EXPECT_EQ(bar.GetPaneStyle(0), static_cast<UINT>(VARO_SBPS_DISABLED | VARO_SBPS_POPOUT));
    update.Enable(TRUE);
    update.SetCheck(0);
    update.SetText("NUM");
    EXPECT_EQ(bar.GetPaneStyle(0), 0u);
    EXPECT_EQ(bar.GetPaneText(0), "NUM");
}

// The tooltip window of this process that shows, or null.
HWND VisibleTooltip()
{
    for (HWND window = FindWindowA(TOOLTIPS_CLASSA, nullptr); window;
         window = FindWindowExA(nullptr, window, TOOLTIPS_CLASSA, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

TEST_F(StatusBarTest, APaneWithATooltipTextShowsItUnderTheMouse)
{
    const UINT ids[] = {0, IDS_TEST_RATE, IDS_TEST_TIME};
    ASSERT_TRUE(bar.SetIndicators(ids, 3));
    bar.SetTipText(1, "Sample rate and channels");
    const auto hover = [this](int index) {
        testing_support::MoveMouse({0, 0});
        testing_support::Pump(100);
        const RECT pane = bar.GetItemRect(index);
        POINT centre = {(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2};
        bar.ClientToScreen(&centre);
        testing_support::MoveMouse(centre);
        // Long enough for the tooltip's initial delay.
        for (int step = 0; step < 30 && !VisibleTooltip(); ++step) {
            testing_support::MoveMouse(centre);
            testing_support::Pump(50);
        }
        char text[64] = {};
        if (HWND tip = VisibleTooltip())
            GetWindowTextA(tip, text, sizeof text);
        return std::string(text);
    };
    frame.SetForegroundWindow();
    EXPECT_EQ(hover(1), "Sample rate and channels");
    // A pane without a tooltip text shows none.
    EXPECT_EQ(hover(2), "");
}

// Paints the bar into a DIB section of its client size.
class StatusBarPaintTest : public StatusBarTest
{
protected:
    std::unique_ptr<DibSurface> Paint()
    {
        RECT client;
        bar.GetClientRect(&client);
        auto surface = std::make_unique<DibSurface>(client.right, client.bottom);
        surface->Fill(RGB(1, 2, 3));
        bar.DoPaint(surface->Dc());
        return surface;
    }

    static int CountColour(const DibSurface& surface, RECT area, COLORREF colour)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += surface.Pixel(x, y) == colour;
        return count;
    }

    // The content area of a bordered pane.
    RECT Content(int index)
    {
        RECT rect = bar.GetItemRect(index);
        InflateRect(&rect, -2, -1);
        return rect;
    }
};

TEST_F(StatusBarPaintTest, TextIsDrawnInThePaneColourInsideThePane)
{
    const UINT ids[] = {0, IDS_TEST_RATE, IDS_TEST_TIME};
    ASSERT_TRUE(bar.SetIndicators(ids, 3));
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    bar.SetPaneTextColor(1, red);
    bar.SetPaneBackgroundColor(0, blue);
    auto surface = Paint();
    RECT text = Content(1);
    EXPECT_GT(CountColour(*surface, text, red), 10);
    RECT whole = {0, 0, surface->Width(), surface->Height()};
    EXPECT_EQ(CountColour(*surface, whole, red), CountColour(*surface, text, red));
    const RECT separator = bar.GetItemRect(0);
    EXPECT_EQ(surface->Pixel(separator.left + 1, (separator.top + separator.bottom) / 2), blue);

    bar.SetPaneStyle(1, VARO_SBPS_DISABLED);
    surface = Paint();
    EXPECT_EQ(CountColour(*surface, text, red), 0);
    EXPECT_GT(CountColour(*surface, text, uiGlobals.colorGrayText), 10);
}

TEST_F(StatusBarPaintTest, APaneHoldsItsWholeTextAtTheWidthItsStringGave)
{
    const UINT ids[] = {IDS_TEST_SELECTION, IDS_TEST_CAPS};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    const COLORREF red = RGB(255, 0, 0);
    bar.SetPaneTextColor(0, red);
    const auto inkColumns = [&] {
        auto surface = Paint();
        const RECT pane = bar.GetItemRect(0);
        std::vector<int> columns;
        for (int x = pane.left; x < pane.right; ++x)
            columns.push_back(CountColour(*surface, {x, pane.top, x + 1, pane.bottom}, red));
        return columns;
    };
    const std::vector<int> natural = inkColumns();
    // With room to spare the text draws the same pixels: nothing was cut.
    bar.panes[0].textWidth += 40;
    bar.RecalcLayout();
    std::vector<int> roomy = inkColumns();
    ASSERT_GE(roomy.size(), natural.size());
    EXPECT_TRUE(std::all_of(roomy.begin() + natural.size(), roomy.end(), [](int ink) { return ink == 0; }));
    roomy.resize(natural.size());
    EXPECT_EQ(roomy, natural);
}

TEST_F(StatusBarPaintTest, InADialogTheBarIsPaintedAsPartOfTheDialogNotAsTheFramesStrip)
{
    SetDefaultVisualManager(RUNTIME_CLASS(CVaroVisualManager2007));
    ASSERT_TRUE(static_cast<CVaroVisualManager2007*>(GetVisualManager())->CanDrawImage());
    // Every pixel of a row of the bar's background in the bar face colour.
    const auto plainRow = [](CVaroStatusBar& target) {
        RECT client;
        target.GetClientRect(&client);
        DibSurface surface(client.right, client.bottom);
        target.DoPaint(surface.Dc());
        const int y = client.bottom / 2;
        for (int x = 0; x < client.right / 2; ++x)
            if (surface.Pixel(x, y) != uiGlobals.colorBarFace)
                return false;
        return true;
    };
    HWND dialogWindow = CreateWindowExA(0, "#32770", "Dialog", WS_POPUP | WS_VISIBLE, 0, 0, 400, 120, nullptr,
                                        nullptr, nullptr, nullptr);
    ASSERT_NE(dialogWindow, nullptr);
    CVaroStatusBar inDialog;
    ASSERT_TRUE(inDialog.Create(CWnd::FromHandle(dialogWindow)));
    inDialog.MoveWindow(0, 80, 400, 24);
    EXPECT_TRUE(plainRow(inDialog));
    EXPECT_FALSE(plainRow(bar));
    inDialog.DestroyWindow();
    DestroyWindow(dialogWindow);
    SetDefaultVisualManager(nullptr);
}

TEST_F(StatusBarPaintTest, IconProgressAndAnimationFrames)
{
    const UINT ids[] = {0, IDS_TEST_TIME};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    HICON icon = SolidIcon(green);
    bar.SetPaneIcon(1, icon);
    DestroyIcon(icon);
    EXPECT_EQ(bar.GetPanePtr(1)->iconWidth, 16);
    EXPECT_EQ(bar.GetItemRect(1).right - bar.GetItemRect(1).left,
              bar.GetPanePtr(1)->textWidth + 16 + padding + padding);

    auto surface = Paint();
    RECT content = Content(1);
    const int iconTop = std::max<int>(content.top, (content.top + content.bottom - 16) / 2);
    EXPECT_EQ(surface->Pixel(content.left + 8, iconTop + 8), green);
    EXPECT_EQ(surface->Pixel(content.left + 17, iconTop + 8) == green, false);

    // A progress bar replaces the text after the icon.
    bar.SetPaneProgress(1, 50, 100);
    bar.SetPaneProgressColors(1, red);
    surface = Paint();
    RECT progress = content;
    progress.left += 16 + padding;
    InflateRect(&progress, -1, -1);
    const int filled = progress.left + (progress.right - progress.left) * 50 / 100;
    const int middle = (progress.top + progress.bottom) / 2;
    EXPECT_EQ(surface->Pixel(progress.left, middle), red);
    EXPECT_EQ(surface->Pixel(filled - 1, middle), red);
    EXPECT_NE(surface->Pixel(filled + 1, middle), red);
    bar.SetPaneProgress(1, 0, 0);

    // Two frames, advanced by the pane's timer.
    HIMAGELIST frames = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
    for (COLORREF colour : {red, blue}) {
        HICON frameIcon = SolidIcon(colour);
        ImageList_AddIcon(frames, frameIcon);
        DestroyIcon(frameIcon);
    }
    bar.SetPaneAnimation(1, frames, 1000);
    ImageList_Destroy(frames);
    EXPECT_EQ(Paint()->Pixel(content.left + 8, iconTop + 8), red);
    bar.SendMessage(WM_TIMER, IDS_TEST_TIME);
    EXPECT_EQ(Paint()->Pixel(content.left + 8, iconTop + 8), blue);
    bar.SendMessage(WM_TIMER, IDS_TEST_TIME);
    EXPECT_EQ(Paint()->Pixel(content.left + 8, iconTop + 8), red);

    // A plain icon stops the animation and its timer.
    icon = SolidIcon(green);
    bar.SetPaneIcon(1, icon);
    DestroyIcon(icon);
    EXPECT_FALSE(bar.KillTimer(IDS_TEST_TIME));
    EXPECT_EQ(Paint()->Pixel(content.left + 8, iconTop + 8), green);
}

// A menu open over an animated pane: the part of its shadow over the icon
// shows each new frame of the animation through the shadow.
TEST_F(StatusBarPaintTest, AMenuShadowOverAnAnimatedIconShowsTheNewFrame)
{
    const UINT ids[] = {0, IDS_TEST_TIME};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    HIMAGELIST frames = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
    for (COLORREF colour : {red, blue}) {
        HICON frameIcon = SolidIcon(colour);
        ImageList_AddIcon(frames, frameIcon);
        DestroyIcon(frameIcon);
    }
    bar.SetPaneAnimation(1, frames, 100000); // ticks only when the test sends them
    ImageList_Destroy(frames);
    frame.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    frame.UpdateWindow();
    const RECT content = Content(1);
    POINT icon = {content.left + 8, std::max<int>(content.top, (content.top + content.bottom - 16) / 2) + 8};
    bar.ClientToScreen(&icon);

    const auto makeMenu = [] {
        HMENU menu = CreatePopupMenu();
        for (UINT id = 1; id <= 5; ++id)
            AppendMenuA(menu, MF_STRING, id, "Normalize");
        return menu;
    };
    HMENU probeMenu = makeMenu(), menu = makeMenu();
    // The popup's size first, then the popup whose right shadow runs over the icon.
    auto* probe = new CVaroPopupMenu;
    ASSERT_TRUE(probe->Create(&frame, 300, 20, probeMenu));
    RECT window;
    probe->GetWindowRect(&window);
    const int depth = probe->shadowDepth;
    probe->DestroyWindow();
    ASSERT_GT(depth, 2);
    testing_support::Pump();
    const SIZE size = {window.right - window.left, window.bottom - window.top};
    auto* popup = new CVaroPopupMenu;
    ASSERT_TRUE(popup->Create(&frame, icon.x + depth / 2 - size.cx, icon.y - size.cy / 2, menu));
    testing_support::Pump();
    popup->GetWindowRect(&window);
    ASSERT_EQ(window.right - depth / 2, icon.x) << "the right shadow runs over the icon";
    ASSERT_EQ(CVaroPopupMenu::GetActivePopup(), popup);

    const auto screenPixel = [&] {
        HDC screen = GetDC(nullptr);
        const COLORREF colour = GetPixel(screen, icon.x, icon.y);
        ReleaseDC(nullptr, screen);
        return colour;
    };
    const COLORREF before = screenPixel();
    EXPECT_GT(GetRValue(before), GetBValue(before)) << "shadow over the red frame";
    bar.SendMessage(WM_TIMER, IDS_TEST_TIME);
    testing_support::Pump();
    const COLORREF after = screenPixel();
    EXPECT_GT(GetBValue(after), GetRValue(after)) << "shadow over the blue frame";
    EXPECT_LT(GetBValue(after), 255) << "still shaded";
    EXPECT_EQ(GetBValue(after), GetRValue(before)) << "shaded alike";

    popup->DestroyWindow();
    testing_support::Pump();
    DestroyMenu(menu);
    DestroyMenu(probeMenu);
}

} // namespace
