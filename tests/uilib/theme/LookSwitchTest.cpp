// Exchanging the look at run time redraws every window of a frame with the
// new look and leaves no GDI object behind.
#include <gtest/gtest.h>

#include <winternl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LookSheet.h"
#include "ThemeTestSupport.h"
#include "classlib/core/Geometry.h"
#include "commandbars/ToolBar.h"
#include "frames/FrameImpl.h"
#include "theme/GlobalData.h"
#include "theme/VisualManagerVS2005.h"

namespace {

// Live GDI objects of the process, counted in the system's shared handle
// table (GetGuiResources is not available under Wine).
int CountGdiObjects()
{
    struct HandleEntry
    {
        UINT64 object;
        ULONG owner;
        USHORT unique;
        UCHAR type;
        UCHAR flags;
        UINT64 user;
    };
    PEB* peb = NtCurrentTeb()->ProcessEnvironmentBlock;
    const auto* table = *reinterpret_cast<HandleEntry* const*>(reinterpret_cast<const char*>(peb) + 0xF8);
    if (!table)
        return -1;
    int count = 0;
    for (UINT index = 0; index < 0x10000; ++index) {
        if (!table[index].type)
            continue;
        const auto handle = reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(index | (table[index].unique << 16)));
        if (GetObjectType(handle))
            ++count;
    }
    return count;
}

// Remembers the look each paint was made with.
std::vector<std::string> paintedWith;

std::string CurrentLookName() { return GetVisualManager()->GetRuntimeClass()->m_lpszClassName; }

// The test frame: it paints the whole look sheet.
class SheetFrame : public CWnd
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hWnd, &paint);
        look_gallery::DrawSheet(dc, "frame");
        EndPaint(m_hWnd, &paint);
        paintedWith.push_back("frame " + CurrentLookName());
        return 0;
    }
};

// A docked toolbar of the frame: its background and a hot button.
class PaintedToolBar : public CVaroToolBar
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CVaroToolBar::WindowProc(message, wParam, lParam);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hWnd, &paint);
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        CVaroVisualManager* look = GetVisualManager();
        look->OnFillBarBackground(dc, this, client, client, TRUE);
        CVaroToolbarButton button;
        button.parentBar = this;
        look->OnFillButtonInterior(dc, &button, {2, 2, 25, 24}, ButtonsIsHighlighted);
        look->OnDrawButtonBorder(dc, &button, {2, 2, 25, 24}, ButtonsIsHighlighted);
        look->OnDrawSeparator(dc, this, {26, 2, 32, 24}, TRUE);
        EndPaint(m_hWnd, &paint);
        paintedWith.push_back("toolbar " + CurrentLookName());
        return 0;
    }
};

TEST(LookSwitch, EveryWindowRepaintsWithTheNewLookAndNoGdiObjectLeaks)
{
    theme_testing::InjectedSystem system;
    SheetFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "looks", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    CVaroFrameImpl::AddFrame(&frame);
    PaintedToolBar toolBar;
    toolBar.barStyle = VARO_CBRS_ALIGN_TOP;
    ASSERT_TRUE(toolBar.Create(&frame, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, 1));
    toolBar.SetWindowPos(nullptr, 0, 0, 300, 26, SWP_NOZORDER | SWP_NOACTIVATE);

    CRuntimeClass* const looks[] = {nullptr, RUNTIME_CLASS(CVaroVisualManagerXP), RUNTIME_CLASS(CVaroVisualManager2003),
                                    RUNTIME_CLASS(CVaroVisualManagerVS2005)};
    // One round first: glyph strips, fonts and brushes made on first use stay for the program's life.
    for (CRuntimeClass* look : looks)
        SetDefaultVisualManager(look);
    const int before = CountGdiObjects();
    ASSERT_GT(before, 0);

    const char* names[] = {"CVaroVisualManager", "CVaroVisualManagerXP", "CVaroVisualManager2003",
                           "CVaroVisualManagerVS2005"};
    // Three rounds of the four looks: a switch that leaks shows in the count
    // already, and each paint of the whole sheet is slow on a busy machine.
    for (int i = 0; i < 12; ++i) {
        paintedWith.clear();
        SetDefaultVisualManager(looks[i % 4]);
        // The frame and its toolbar were painted, each time with the look just chosen.
        const std::string look = names[i % 4];
        ASSERT_GE(paintedWith.size(), 2u) << i;
        EXPECT_EQ(paintedWith.front(), "frame " + look) << i;
        for (const std::string& paint : paintedWith)
            EXPECT_EQ(paint.substr(paint.find(' ') + 1), look) << i;
        EXPECT_NE(std::find(paintedWith.begin(), paintedWith.end(), "toolbar " + look), paintedWith.end()) << i;
    }
    const int after = CountGdiObjects();
    EXPECT_EQ(after, before);

    // The counter sees objects come and go.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(CountGdiObjects(), after + 1);
    DeleteObject(brush);

    CVaroFrameImpl::RemoveFrame(&frame);
    toolBar.DestroyWindow();
    frame.DestroyWindow();
    SetDefaultVisualManager(nullptr);
    DestroyVisualManager(FALSE);
}

} // namespace
