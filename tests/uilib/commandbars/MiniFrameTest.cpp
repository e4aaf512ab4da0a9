// The floating frame of a bar: its caption buttons and their tooltips, its
// non-client hit test, the outline it drags, rolling up, and its record in
// the saved docking layout.
#include <gtest/gtest.h>

#include <vector>

#include "BarsTestSupport.h"
#include "classlib/files/Archive.h"
#include "classlib/files/MemFile.h"
#include "commandbars/PopupMenu.h"
#include "customize/CustomizeMenuButton.h"
#include "docking/DockBar.h"
#include "docking/DragFrameImpl.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"

using namespace bars_testing;

namespace {

// Keeps every outline rectangle drawn instead of drawing it on the desktop.
class RecordingPainter : public CVaroDragRectPainter
{
public:
    struct Call
    {
        RECT newRect;
        int newWidth;
        RECT oldRect;
        bool hasNew, hasOld;
    };

    RecordingPainter() { SetCurrent(this); }
    ~RecordingPainter() override { SetCurrent(nullptr); }
    void DrawDragRect(const RECT* newRect, SIZE newSize, const RECT* oldRect, SIZE) override
    {
        calls.push_back({newRect ? *newRect : RECT{}, static_cast<int>(newSize.cx), oldRect ? *oldRect : RECT{},
                         newRect != nullptr, oldRect != nullptr});
    }
    std::vector<Call> calls;
};

bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != 0;
}

class MiniFrameTest : public DemoFrameTest
{
protected:
    void SetUp() override
    {
        DemoFrameTest::SetUp();
        ASSERT_TRUE(frame->editBar.FloatBar({200, 260, 300, 300}, 0, TRUE));
        miniFrame = frame->editBar.GetParentMiniFrame();
        ASSERT_NE(miniFrame, nullptr);
        Pump();
    }

    POINT CaptionPoint() const
    {
        RECT window, caption;
        miniFrame->GetWindowRect(&window);
        miniFrame->GetCaptionRect(caption);
        return {window.left + caption.left + 6, window.top + (caption.top + caption.bottom) / 2};
    }

    RECT ButtonOnScreen(int hitCode) const
    {
        RECT window;
        miniFrame->GetWindowRect(&window);
        RECT rect = miniFrame->FindCaptionButton(hitCode)->GetRect();
        OffsetRect(&rect, window.left, window.top);
        return rect;
    }

    std::string ToolTipText(UINT toolId)
    {
        NMTTDISPINFOA request = {};
        request.hdr.hwndFrom = miniFrame->GetToolTip();
        request.hdr.idFrom = toolId;
        request.hdr.code = TTN_NEEDTEXTA;
        miniFrame->SendMessage(WM_NOTIFY, toolId, reinterpret_cast<LPARAM>(&request));
        return request.lpszText ? request.lpszText : "";
    }

    CVaroMiniFrameWnd* miniFrame = nullptr;
};

TEST_F(MiniFrameTest, ACustomisableToolbarGetsCloseAndOptionsButtonsWithTheirTips)
{
    ASSERT_EQ(miniFrame->GetCaptionButtonFlags(), DWORD{VARO_CAPTION_BUTTON_CLOSE | VARO_CAPTION_BUTTON_MENU});
    RECT caption, window;
    miniFrame->GetCaptionRect(caption);
    miniFrame->GetWindowRect(&window);
    const RECT close = miniFrame->FindCaptionButton(VARO_HTCLOSE_MINIFRAME)->GetRect();
    const RECT menu = miniFrame->FindCaptionButton(VARO_HTCAPTIONMENU)->GetRect();
    // Close at the right end of the caption, the options button 4 pixels to its left.
    EXPECT_EQ(close.right, caption.right);
    EXPECT_EQ(menu.right, close.left - 4);
    // Centred in the caption (truncating towards zero).
    EXPECT_EQ(close.top, caption.top + ((caption.bottom - caption.top) - (close.bottom - close.top)) / 2);

    // Tools are numbered from the head of the list: the button added last comes first.
    EXPECT_EQ(ToolTipText(1), "Toolbar Options");
    EXPECT_EQ(ToolTipText(2), "Close");
    EXPECT_EQ(ToolTipText(3), "");
    EXPECT_EQ(ToolTipText(0), "");
}

TEST_F(MiniFrameTest, TheCloseButtonOnlyHidesTheFrameAndItsBar)
{
    const RECT close = ButtonOnScreen(VARO_HTCLOSE_MINIFRAME);
    Click({(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    EXPECT_FALSE(miniFrame->IsWindowVisible());
    EXPECT_FALSE(frame->editBar.IsWindowVisible());
    // The window stays for the next show, still holding its bar.
    EXPECT_TRUE(IsWindow(miniFrame->m_hWnd));
    EXPECT_EQ(miniFrame->GetControlBar(), &frame->editBar);
}

TEST_F(MiniFrameTest, TheCaptionMovesTheFrameAndAToolbarFrameSizesOnlyByItsEdges)
{
    RECT window, client = {};
    miniFrame->GetWindowRect(&window);
    miniFrame->GetClientRect(&client);
    miniFrame->ClientToScreen(&client);
    const POINT caption = CaptionPoint();
    auto hit = [&](POINT point) {
        return miniFrame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    };
    // Presses on the caption come as client messages, so the frame moves itself.
    EXPECT_EQ(hit(caption), HTCLIENT);
    EXPECT_EQ(miniFrame->HitTest(caption, TRUE), HTCAPTION);
    const RECT close = ButtonOnScreen(VARO_HTCLOSE_MINIFRAME);
    EXPECT_EQ(hit({close.left + 2, close.top + 2}), VARO_HTCLOSE_MINIFRAME);
    EXPECT_EQ(hit({(client.left + client.right) / 2, (client.top + client.bottom) / 2}), HTCLIENT);
    // A toolbar frame has no corners: its border bands only.
    EXPECT_EQ(hit({window.left, window.top}), HTTOP);
    EXPECT_EQ(hit({window.left, window.bottom - 1}), HTLEFT);
    EXPECT_EQ(hit({window.right - 1, window.bottom - 1}), HTBOTTOM);
    EXPECT_EQ(hit({window.right - 1, (window.top + window.bottom) / 2}), HTRIGHT);
    EXPECT_EQ(hit({window.right + 5, window.top}), HTNOWHERE);
}

// The press, the move and the release reach the program together, as they
// do when it is busy with the press: the frame still goes where it was taken.
TEST_F(MiniFrameTest, AQuickDragByTheCaptionMovesTheFrameAllTheWay)
{
    RECT before;
    miniFrame->GetWindowRect(&before);
    const POINT from = CaptionPoint();
    const POINT to = {from.x + 120, from.y + 80};
    MoveMouse(from);
    testing_support::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN, from);
    testing_support::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, to);
    testing_support::SendMouse(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP, to);
    RECT expected = before;
    OffsetRect(&expected, to.x - from.x, to.y - from.y);
    RECT after = {};
    const bool moved = testing_support::PumpUntil([&] {
        miniFrame->GetWindowRect(&after);
        return Same(after, expected);
    });
    EXPECT_TRUE(moved) << "at " << after.left << "," << after.top << " instead of " << expected.left << ","
                       << expected.top;
}

// Dragged by its caption across the screen's right edge the frame stays where
// it was let go, as long as a caption's height of it is left on the work
// area, so that the caption can be taken again; no further than that.
TEST_F(MiniFrameTest, AFrameDraggedAcrossTheScreensEdgeStaysThereWithItsCaptionInReach)
{
    const auto dragBy = [this](POINT to) {
        const POINT from = CaptionPoint();
        MoveMouse(from);
        MouseDown(from);
        for (int step = 1; step <= 4; ++step)
            MoveMouse({from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
        MouseUp();
    };
    const auto left = [this] {
        RECT window;
        miniFrame->GetWindowRect(&window);
        return window.left;
    };
    RECT before;
    miniFrame->GetWindowRect(&before);
    const RECT work = CVaroGlobalUtils::WorkAreaAt(CaptionPoint());
    const LONG width = before.right - before.left;

    // Half of it beyond the edge.
    const LONG straddling = work.right - width / 2;
    dragBy({CaptionPoint().x + straddling - before.left, CaptionPoint().y});
    EXPECT_TRUE(testing_support::PumpUntil([&] { return left() == straddling; })) << "at " << left();

    // The cursor at the edge would leave less than the caption's height.
    dragBy({work.right - 1, CaptionPoint().y});
    const LONG kept = work.right - miniFrame->GetCaptionHeight();
    EXPECT_TRUE(testing_support::PumpUntil([&] { return left() == kept; })) << "at " << left() << ", not " << kept;
}

// The options button of a floating toolbar's caption leads, as the docked
// toolbar's chevron does, through Add or Remove Buttons to the toolbar's
// buttons, each a check item, beside the toolbar's own customise command.
TEST_F(MiniFrameTest, TheOptionsButtonListsTheToolbarsButtonsAsItsChevronDoes)
{
    CVaroToolBar& edit = frame->editBar;
    edit.EnableCustomizeButton(TRUE, 40100, "&Customize...", TRUE);
    const auto opened = [](CVaroPopupMenu* from) {
        CVaroPopupMenu* popup = nullptr;
        testing_support::PumpUntil([&] { return (popup = CVaroPopupMenu::GetActivePopup()) && popup != from; });
        return popup != from ? popup : nullptr;
    };
    const RECT options = ButtonOnScreen(VARO_HTCAPTIONMENU);
    Click({(options.left + options.right) / 2, (options.top + options.bottom) / 2});
    CVaroPopupMenu* menu = opened(nullptr);
    ASSERT_NE(menu, nullptr);
    Click(ButtonCentre(*menu->GetMenuBar(), 0));
    CVaroPopupMenu* toolbars = opened(menu);
    ASSERT_NE(toolbars, nullptr);
    CVaroPopupMenuBar* choices = toolbars->GetMenuBar();
    ASSERT_EQ(choices->GetCount(), 2);
    EXPECT_EQ(choices->GetButton(0)->text, "Edit");
    EXPECT_EQ(choices->GetButton(1)->text, "&Customize...");
    Click(ButtonCentre(*choices, 0));
    CVaroPopupMenu* pane = opened(toolbars);
    ASSERT_NE(pane, nullptr);

    std::vector<UINT> expected;
    for (int index = 0; index < edit.GetCount(); ++index) {
        const CVaroToolbarButton* button = edit.GetButton(index);
        if (!button->IsSeparator() && !button->hidden && button != edit.GetChevron())
            expected.push_back(button->id);
    }
    ASSERT_FALSE(expected.empty());
    CVaroPopupMenuBar* items = pane->GetMenuBar();
    std::vector<UINT> listed;
    for (int index = 0; index + 1 < items->GetCount(); ++index) {
        const auto* item = dynamic_cast<CVaroCustomizeMenuButton*>(items->GetButton(index));
        ASSERT_NE(item, nullptr) << index << " " << items->GetButton(index)->text;
        EXPECT_TRUE(item->checked);
        listed.push_back(item->id);
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(items->GetButton(items->GetCount() - 1)->text, "&Reset Toolbar");
    CloseMenus();
}

TEST_F(MiniFrameTest, AToolbarFrameSizesInStepsOfItsButtons)
{
    RECT window;
    miniFrame->GetWindowRect(&window);
    // A few pixels narrower: the toolbar wraps its last button onto a second
    // row, and the frame follows the toolbar's change of size.
    const SIZE single = frame->editBar.CalcSize(FALSE);
    RECT sizing = window;
    sizing.right -= 5;
    miniFrame->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&sizing));
    const SIZE wrapped = frame->editBar.CalcSize(FALSE);
    EXPECT_LT(wrapped.cx, single.cx - 5);
    EXPECT_GT(wrapped.cy, single.cy);
    EXPECT_EQ(sizing.left, window.left);
    EXPECT_EQ(sizing.top, window.top);
    EXPECT_EQ(sizing.right - window.right, wrapped.cx - single.cx);
    EXPECT_EQ(sizing.bottom - window.bottom, wrapped.cy - single.cy);
    miniFrame->MoveWindow(&sizing);

    // Widened again from the left edge: one row, the right edge stays.
    window = sizing;
    sizing.left -= single.cx - wrapped.cx + 10;
    miniFrame->SendMessage(WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&sizing));
    EXPECT_EQ(frame->editBar.CalcSize(FALSE).cy, single.cy);
    EXPECT_EQ(sizing.right, window.right);
    EXPECT_EQ(window.left - sizing.left, single.cx - wrapped.cx);

    // A change too small for a button leaves the frame as it is.
    window = sizing;
    miniFrame->MoveWindow(&window);
    sizing.right -= 1;
    miniFrame->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&sizing));
    EXPECT_TRUE(Same(sizing, window));
}

TEST_F(MiniFrameTest, AnOutlineDragDrawsTheFloatingOutlineAndMovesTheFrameAtTheEnd)
{
    frame->editBar.dockMode = VARO_DOCK_MODE_OUTLINE;
    RecordingPainter painter;
    RECT before;
    miniFrame->GetWindowRect(&before);
    const POINT start = CaptionPoint();
    MouseDown(start);
    // Inside the system's drag rectangle nothing is drawn.
    MoveMouse({start.x + 1, start.y});
    EXPECT_TRUE(painter.calls.empty());
    for (int step = 1; step <= 4; ++step)
        MoveMouse({start.x + 15 * step, start.y + 10 * step});
    ASSERT_GE(painter.calls.size(), 2u);
    // While the outline shows, the frame stays and the layout holds still.
    RECT during;
    miniFrame->GetWindowRect(&during);
    EXPECT_TRUE(Same(during, before));
    EXPECT_TRUE(frame->dockManager.IsLocked());
    // The first outline erases nothing; each later one erases the one before.
    EXPECT_FALSE(painter.calls.front().hasOld);
    for (size_t i = 1; i < painter.calls.size(); ++i) {
        EXPECT_TRUE(painter.calls[i].hasOld) << i;
        EXPECT_TRUE(Same(painter.calls[i].oldRect, painter.calls[i - 1].newRect)) << i;
    }
    for (const auto& call : painter.calls)
        EXPECT_EQ(call.newWidth, CVaroDragFrameImpl::floatingWidth);
    RECT expected = before;
    OffsetRect(&expected, 60, 40);
    const RECT last = painter.calls.back().newRect;
    EXPECT_TRUE(Same(last, expected));

    const size_t drawn = painter.calls.size();
    MouseUp();
    // The outline is erased (drawn once more, alone) and the frame lands on it.
    ASSERT_EQ(painter.calls.size(), drawn + 1);
    EXPECT_TRUE(Same(painter.calls.back().newRect, last));
    EXPECT_FALSE(painter.calls.back().hasOld);
    EXPECT_FALSE(frame->dockManager.IsLocked());
    RECT after;
    miniFrame->GetWindowRect(&after);
    EXPECT_TRUE(Same(after, expected));
    EXPECT_TRUE(frame->editBar.IsFloating());
}

TEST_F(MiniFrameTest, AFrameDestroyedDuringAnOutlineDragLeavesNoOutlineAndNoLock)
{
    frame->editBar.dockMode = VARO_DOCK_MODE_OUTLINE;
    RecordingPainter painter;
    const POINT start = CaptionPoint();
    MouseDown(start);
    for (int step = 1; step <= 3; ++step)
        MoveMouse({start.x + 12 * step, start.y + 8 * step});
    ASSERT_FALSE(painter.calls.empty());
    ASSERT_TRUE(frame->dockManager.IsLocked());
    const RECT shown = painter.calls.back().newRect;
    miniFrame->DestroyWindow();
    EXPECT_FALSE(frame->dockManager.IsLocked());
    EXPECT_TRUE(Same(painter.calls.back().newRect, shown));
    EXPECT_FALSE(painter.calls.back().hasOld);
    EXPECT_TRUE(frame->dockManager.GetMiniFrames().empty());
    MouseUp();
}

TEST_F(MiniFrameTest, ARollUpFrameShrinksToItsCaptionUnlessPinnedAndSavesItsFullHeight)
{
    // Roll-up frames come with a pin button.
    frame->editBar.SetControlBarStyle(frame->editBar.GetControlBarStyle() | VARO_CBRS_CAN_ROLLUP);
    miniFrame->StartRollUpTimer();
    EXPECT_TRUE(miniFrame->GetCaptionButtonFlags() & VARO_CAPTION_BUTTON_PIN);
    RECT full;
    miniFrame->GetWindowRect(&full);
    MoveMouse({5, 5});
    Pump(CVaroMiniFrameWnd::rollUpPeriod * 2);
    ASSERT_TRUE(miniFrame->IsRolledUp());
    RECT rolled, client;
    miniFrame->GetWindowRect(&rolled);
    miniFrame->GetClientRect(&client);
    EXPECT_LT(rolled.bottom - rolled.top, full.bottom - full.top);
    EXPECT_EQ(client.bottom, 0);

    // The saved record keeps the full height.
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        miniFrame->Serialize(archive);
    }
    file.SeekToBegin();
    RECT saved;
    file.Seek(4, CFile::begin);
    file.Read(&saved, sizeof saved);
    EXPECT_EQ(saved.bottom - saved.top, full.bottom - full.top);

    // Back under the cursor it unrolls; pinned, it stays open when the cursor leaves.
    MoveMouse(CaptionPoint());
    Pump(CVaroMiniFrameWnd::rollUpPeriod * 2);
    EXPECT_FALSE(miniFrame->IsRolledUp());
    const RECT pin = ButtonOnScreen(VARO_HTAUTOHIDE);
    Click({(pin.left + pin.right) / 2, (pin.top + pin.bottom) / 2});
    EXPECT_TRUE(miniFrame->IsPinned());
    MoveMouse({5, 5});
    Pump(CVaroMiniFrameWnd::rollUpPeriod * 2);
    EXPECT_FALSE(miniFrame->IsRolledUp());
}

// The record of a floating frame in the saved docking layout, read back.
class MiniFrameRecordTest : public MiniFrameTest
{
protected:
    std::vector<BYTE> Store()
    {
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            archive.WriteObject(miniFrame);
        }
        const auto length = static_cast<size_t>(file.GetLength());
        BYTE* bytes = file.Detach();
        std::vector<BYTE> stored(bytes, bytes + length);
        free(bytes);
        return stored;
    }

    // Reads a record for the demo frame; null when it is refused.
    CVaroMiniFrameWnd* Load(std::vector<BYTE> bytes)
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CVaroDockManager::loadingFrame = frame;
        CVaroMiniFrameWnd* loaded = nullptr;
        try {
            CArchive archive(&file, CArchive::load);
            loaded = static_cast<CVaroMiniFrameWnd*>(archive.ReadObject(RUNTIME_CLASS(CVaroMiniFrameWnd)));
        } catch (CException* error) {
            error->Delete();
        }
        CVaroDockManager::loadingFrame = nullptr;
        return loaded;
    }
};

TEST_F(MiniFrameRecordTest, AFloatingFrameComesBackWhereItWasHoldingItsBar)
{
    miniFrame->SetPinned(TRUE);
    RECT stored;
    miniFrame->GetWindowRect(&stored);
    const std::vector<BYTE> bytes = Store();
    // Class tag and name, then style, rectangle, visible, bar id, buttons, pinned.
    EXPECT_EQ(bytes.size(), 2u + 2 + 2 + strlen("CVaroMiniFrameWnd") + 36);

    // The bar docks again; reading the layout floats it in a new frame.
    miniFrame->DockToRecentSite();
    Pump();
    ASSERT_FALSE(frame->editBar.IsFloating());
    CVaroMiniFrameWnd* loaded = Load(bytes);
    ASSERT_NE(loaded, nullptr);
    frame->editBar.recordedVisible = TRUE;
    loaded->SetDockState(&frame->dockManager);
    Pump();
    EXPECT_EQ(frame->editBar.GetParentMiniFrame(), loaded);
    EXPECT_TRUE(loaded->IsWindowVisible());
    EXPECT_TRUE(loaded->IsPinned());
    EXPECT_EQ(loaded->GetCaptionButtonFlags(), DWORD{VARO_CAPTION_BUTTON_CLOSE | VARO_CAPTION_BUTTON_MENU});
    RECT window;
    loaded->GetWindowRect(&window);
    EXPECT_EQ(window.left, stored.left);
    EXPECT_EQ(window.top, stored.top);
    // The frame the bar passed through on its way is gone.
    EXPECT_EQ(frame->dockManager.GetMiniFrames().size(), 1u);
}

TEST_F(MiniFrameRecordTest, DamagedRecordsAreRefusedAndCreateNothing)
{
    const std::vector<BYTE> good = Store();
    const size_t header = good.size() - 36;
    auto withRect = [&](RECT rect) {
        std::vector<BYTE> bytes = good;
        memcpy(bytes.data() + header + 4, &rect, sizeof rect);
        return bytes;
    };
    auto withStyle = [&](DWORD style) {
        std::vector<BYTE> bytes = good;
        memcpy(bytes.data() + header, &style, sizeof style);
        return bytes;
    };
    const std::vector<std::vector<BYTE>> damaged = {
        std::vector<BYTE>(good.begin(), good.begin() + header + 4 + 10), // the rectangle cut short
        withRect({300, 300, 100, 100}),                                   // inside out
        withRect({0, 0, 0x7FFFFFF, 40}),                                  // absurdly wide
        withStyle(WS_CHILD | WS_VISIBLE),                                 // a child window, not a frame
    };
    const size_t frames = frame->dockManager.GetMiniFrames().size();
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(Load(damaged[i]), nullptr) << i;
        EXPECT_EQ(frame->dockManager.GetMiniFrames().size(), frames) << i;
    }
    // A foreign class under the same tag is refused too.
    std::vector<BYTE> foreign = good;
    const auto name = std::search(foreign.begin(), foreign.end(), "CVaroMiniFrameWnd", "CVaroMiniFrameWnd" + 17);
    ASSERT_NE(name, foreign.end());
    std::copy_n("CVaroPopupMenuBar", 17, name);
    EXPECT_EQ(Load(foreign), nullptr);
}

} // namespace
