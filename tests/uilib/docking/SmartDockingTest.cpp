// Smart docking: the guide markers shown while a floating pane is dragged,
// the marker under the cursor, and where the pane lands when dropped on one.
#include <gtest/gtest.h>

#include "BarsTestSupport.h"
#include "DemoMDIFrame.h"
#include "DockingTestSupport.h"
#include "docking/DockManager.h"
#include "docking/GlobalUtils.h"
#include "docking/MiniFrameWnd.h"
#include "docking/SmartDockingManager.h"
#include "docking/SmartDockingParams.h"

using namespace docking_testing;
using bars_testing::MouseDown;
using bars_testing::MouseUp;
using bars_testing::MoveMouse;
using bars_testing::Pump;

namespace {

POINT Centre(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The middle of a marker's shape on the screen.
POINT MarkerCentre(CVaroSmartDockingManager& smart, int index)
{
    CVaroSmartDockingMarker* marker = smart.GetMarker(index);
    if (index <= VARO_SD_BOTTOM) {
        RECT window;
        ::GetWindowRect(marker->GetWindow(), &window);
        return Centre(window);
    }
    RECT box;
    ::GetRgnBox(static_cast<CVaroSDCentralGroupMarker*>(marker)->GetRegion(), &box);
    POINT point = Centre(box);
    ::ClientToScreen(smart.GetCentralGroup()->GetWindow(), &point);
    return point;
}

// Presses on the floating frame's caption and moves in steps to the point.
void DragCaptionTo(CVaroMiniFrameWnd& miniFrame, POINT target)
{
    RECT window, caption;
    miniFrame.GetWindowRect(&window);
    miniFrame.GetCaptionRect(caption);
    const POINT start = {window.left + caption.left + 8, window.top + (caption.top + caption.bottom) / 2};
    MouseDown(start);
    for (int step = 1; step <= 5; ++step)
        MoveMouse({start.x + (target.x - start.x) * step / 5, start.y + (target.y - start.y) * step / 5});
}

class SmartDockingTest : public LayoutTest
{
protected:
    // A pane floating in the middle of the frame, moved in smart-docking mode.
    CVaroDockingControlBar* FloatingPane(DWORD sides = VARO_CBRS_ALIGN_ANY)
    {
        CVaroDockingControlBar* pane = MakePane(1, {0, 0, 150, 120});
        pane->EnableDocking(sides);
        pane->dockMode = VARO_DOCK_MODE_SMART | VARO_DOCK_MODE_IMMEDIATE;
        const RECT middle = {frameRect.left + 240, frameRect.top + 180, frameRect.left + 390, frameRect.top + 300};
        EXPECT_TRUE(pane->FloatBar(middle, 0, TRUE));
        Pump();
        return pane;
    }

    static POINT CaptionPoint(CVaroMiniFrameWnd& miniFrame)
    {
        RECT window, caption;
        miniFrame.GetWindowRect(&window);
        miniFrame.GetCaptionRect(caption);
        return {window.left + caption.left + 8, window.top + (caption.top + caption.bottom) / 2};
    }

    // Starts dragging the pane's frame by its caption and brings the cursor
    // into the middle of the frame's view area, where the central group shows.
    void StartDrag(CVaroMiniFrameWnd& miniFrame) { DragCaptionTo(miniFrame, Centre(ViewOnScreen())); }

    RECT ViewOnScreen() const
    {
        RECT view = frame->dockManager.GetDockSiteBounds();
        ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&view), 2);
        return view;
    }

    CVaroSmartDockingManager* Smart() { return frame->dockManager.GetSmartDockingManagerIfCreated(); }

    POINT MarkerPoint(int index) { return MarkerCentre(*Smart(), index); }
};

TEST_F(SmartDockingTest, TheMarkersOfTheSidesThePaneMayDockOn)
{
    CVaroDockingControlBar* pane = FloatingPane(VARO_CBRS_ALIGN_LEFT | VARO_CBRS_ALIGN_RIGHT);
    CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    StartDrag(*miniFrame);
    CVaroSmartDockingManager* smart = Smart();
    ASSERT_NE(smart, nullptr);
    ASSERT_TRUE(smart->IsStarted());
    EXPECT_EQ(smart->GetAllowedSides(), DWORD{VARO_CBRS_ALIGN_LEFT | VARO_CBRS_ALIGN_RIGHT});

    // Side markers stand 16 pixels inside the docking area, centred on their edge.
    const RECT outer = smart->GetOuterRect();
    const struct
    {
        int index;
        bool shown;
    } sides[] = {{VARO_SD_LEFT, true}, {VARO_SD_RIGHT, true}, {VARO_SD_TOP, false}, {VARO_SD_BOTTOM, false}};
    for (const auto& side : sides)
        EXPECT_EQ(::IsWindowVisible(smart->GetMarker(side.index)->GetWindow()) != 0, side.shown) << side.index;
    const RECT left = WindowRect(*CWnd::FromHandle(smart->GetMarker(VARO_SD_LEFT)->GetWindow()));
    EXPECT_EQ(left.left, outer.left + 16);
    EXPECT_EQ(left.top, ((outer.top + outer.bottom) >> 1) - (Height(left) >> 1));
    const RECT right = WindowRect(*CWnd::FromHandle(smart->GetMarker(VARO_SD_RIGHT)->GetWindow()));
    EXPECT_EQ(right.right, outer.right - 16);

    // The central group over the view area offers only the allowed sides.
    ASSERT_TRUE(smart->IsCentralGroupVisible());
    const RECT group = WindowRect(*CWnd::FromHandle(smart->GetCentralGroup()->GetWindow()));
    EXPECT_EQ(Centre(group).x, Centre(ViewOnScreen()).x);
    EXPECT_TRUE(smart->GetCentralGroup()->GetMarker(VARO_SD_CENTRAL_LEFT)->IsEnabled());
    EXPECT_TRUE(smart->GetCentralGroup()->GetMarker(VARO_SD_CENTRAL_RIGHT)->IsEnabled());
    EXPECT_FALSE(smart->GetCentralGroup()->GetMarker(VARO_SD_CENTRAL_TOP)->IsEnabled());
    EXPECT_FALSE(smart->GetCentralGroup()->GetMarker(VARO_SD_CENTRAL_BOTTOM)->IsEnabled());
    // The built-in images make an 88 x 88 group.
    EXPECT_EQ(CVaroSmartDockingParams::Get().centralGroupSize.cx, 88);

    // A disabled central marker is never hit; the centre is not offered here.
    MoveMouse(MarkerPoint(VARO_SD_CENTRAL_TOP));
    EXPECT_EQ(smart->GetHighlightedMarker(), VARO_SD_NONE);
    MoveMouse(MarkerPoint(VARO_SD_CENTRE));
    EXPECT_EQ(smart->GetHighlightedMarker(), VARO_SD_NONE);

    // Over a marker the frame stays and the placement preview shows where the pane would go.
    RECT before;
    miniFrame->GetWindowRect(&before);
    MoveMouse(MarkerPoint(VARO_SD_CENTRAL_LEFT));
    EXPECT_EQ(smart->GetHighlightedMarker(), VARO_SD_CENTRAL_LEFT);
    EXPECT_TRUE(smart->GetPlaceMarker().IsShown());
    EXPECT_TRUE(WindowRect(*miniFrame) == before);

    // Ctrl hides the markers; the pane does not dock.
    CVaroGlobalUtils::keyState = [](int key) WINAPI -> SHORT { return key == VK_CONTROL ? SHORT(0x8000) : SHORT(0); };
    MoveMouse(MarkerPoint(VARO_SD_LEFT));
    EXPECT_FALSE(smart->AreMarkersVisible());
    MouseUp();
    CVaroGlobalUtils::keyState = ::GetKeyState;
    EXPECT_TRUE(pane->IsFloating());
    EXPECT_FALSE(smart->IsStarted());
}

TEST_F(SmartDockingTest, APaneDroppedOnAMarkerDocksOnItsSide)
{
    const struct
    {
        int marker;
        DWORD side;
    } cases[] = {
        {VARO_SD_LEFT, VARO_CBRS_ALIGN_LEFT},           {VARO_SD_RIGHT, VARO_CBRS_ALIGN_RIGHT},
        {VARO_SD_TOP, VARO_CBRS_ALIGN_TOP},             {VARO_SD_BOTTOM, VARO_CBRS_ALIGN_BOTTOM},
        {VARO_SD_CENTRAL_LEFT, VARO_CBRS_ALIGN_LEFT},   {VARO_SD_CENTRAL_RIGHT, VARO_CBRS_ALIGN_RIGHT},
        {VARO_SD_CENTRAL_TOP, VARO_CBRS_ALIGN_TOP},     {VARO_SD_CENTRAL_BOTTOM, VARO_CBRS_ALIGN_BOTTOM},
    };
    for (const auto& drop : cases) {
        SCOPED_TRACE(drop.marker);
        CVaroDockingControlBar* pane = FloatingPane();
        CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
        ASSERT_NE(miniFrame, nullptr);
        StartDrag(*miniFrame);
        MoveMouse(MarkerPoint(drop.marker));
        ASSERT_EQ(Smart()->GetHighlightedMarker(), drop.marker);
        MouseUp();
        Pump();
        EXPECT_FALSE(pane->IsFloating());
        EXPECT_EQ(pane->GetParentMiniFrame(), nullptr);
        EXPECT_EQ(pane->GetCurrentAlignment(), drop.side);
        EXPECT_FALSE(Smart()->IsStarted());
        EXPECT_TRUE(frame->dockManager.GetMiniFrames().empty());
        // Against its edge of the frame's client area.
        RECT client;
        frame->GetClientRect(&client);
        const RECT docked = RectInParent(*pane);
        switch (drop.side) {
        case VARO_CBRS_ALIGN_LEFT:
            EXPECT_EQ(docked.left, client.left);
            break;
        case VARO_CBRS_ALIGN_RIGHT:
            EXPECT_EQ(docked.right, client.right);
            break;
        case VARO_CBRS_ALIGN_TOP:
            EXPECT_EQ(docked.top, client.top);
            break;
        default:
            EXPECT_EQ(docked.bottom, client.bottom);
            break;
        }
        pane->DestroyWindow();
        frame->dockManager.AdjustDockingLayout();
        Pump();
    }
}

TEST_F(SmartDockingTest, OverADockedPaneTheCentralGroupDocksBesideItOrAsItsTab)
{
    CVaroDockingControlBar* docked = MakePane(101, {0, 0, 200, 300});
    ASSERT_NE(docked, nullptr);
    docked->EnableDocking(VARO_CBRS_ALIGN_ANY);
    CVaroSlider* slider = DockGroup(VARO_CBRS_ALIGN_LEFT, docked);
    frame->RecalcLayout();
    Pump();
    // The group's answer for the pane's middle: without the guides it is no place to dock.
    const auto paneAtMiddle = [&](BOOL& onCaption) {
        BOOL inTabArea = FALSE;
        return slider->GetManager()->ControlBarFromPoint(Centre(WindowRect(*docked)), CVaroDockManager::dockSensitivity,
                                                         TRUE, inTabArea, onCaption);
    };
    BOOL onCaption = FALSE;
    EXPECT_EQ(paneAtMiddle(onCaption), nullptr);
    const auto dropOn = [&](int marker) {
        CVaroDockingControlBar* pane = FloatingPane();
        CVaroMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
        EXPECT_NE(miniFrame, nullptr);
        DragCaptionTo(*miniFrame, Centre(WindowRect(*docked)));
        MoveMouse(MarkerPoint(marker));
        EXPECT_EQ(Smart()->GetHighlightedMarker(), marker);
        // Under the guides the whole pane counts, as a tab target on the centre marker only.
        BOOL asTab = marker != VARO_SD_CENTRE;
        EXPECT_EQ(paneAtMiddle(asTab), docked);
        EXPECT_EQ(asTab, marker == VARO_SD_CENTRE);
        MouseUp();
        Pump();
        return pane;
    };

    CVaroDockingControlBar* beside = dropOn(VARO_SD_CENTRAL_RIGHT);
    EXPECT_FALSE(beside->IsFloating());
    EXPECT_EQ(beside->GetDefaultSlider(), slider);
    EXPECT_GE(WindowRect(*beside).left, WindowRect(*docked).right);
    beside->DestroyWindow();
    frame->dockManager.AdjustDockingLayout();
    Pump();

    CVaroDockingControlBar* tab = dropOn(VARO_SD_CENTRE);
    ASSERT_NE(tab->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(tab->GetParentTabbedBar(), docked->GetParentTabbedBar());
    EXPECT_FALSE(Smart()->IsStarted());
}

// The documents of an MDI frame shown on tabs: the centre marker over them
// makes a dropped pane one of the documents.
class SmartDockingDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CDemoMDIFrame;
        frame->tabGroups = TRUE;
        ASSERT_TRUE(docking_testing::ShowDemoMDIFrameOnTop(*frame));
        ASSERT_TRUE(pane.CVaroControlBar::Create(nullptr, WS_CHILD | WS_VISIBLE, {0, 0, 150, 120}, frame, 0xE830,
                                                 VARO_CBRS_CAN_FLOAT | VARO_CBRS_CAN_RESIZE | VARO_CBRS_CAN_CLOSE));
        pane.SetWindowText("Spectrum");
        pane.EnableDocking(VARO_CBRS_ALIGN_ANY);
        pane.dockMode = VARO_DOCK_MODE_SMART | VARO_DOCK_MODE_IMMEDIATE;
        ASSERT_TRUE(pane.FloatBar(Middle(150, 120), 0, TRUE));
        Pump();
    }
    void TearDown() override
    {
        MouseUp();
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        Pump(20);
    }

    // A rectangle of the size in the middle of the frame's view area, on the screen.
    RECT Middle(int width, int height) const
    {
        RECT view = frame->dockManager.GetDockSiteBounds();
        ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&view), 2);
        const POINT centre = Centre(view);
        return {centre.x - width / 2 + 60, centre.y - height / 2 + 60, centre.x + width / 2 + 60,
                centre.y + height / 2 + 60};
    }

    // Drags the floating pane by its caption over the middle of the view and
    // rests the mouse on the centre marker; the smart docking manager, or
    // null when the drag showed none.
    CVaroSmartDockingManager* DragOntoTheCentreMarker()
    {
        CVaroMiniFrameWnd* miniFrame = pane.GetParentMiniFrame();
        if (!miniFrame)
            return nullptr;
        RECT view = frame->dockManager.GetDockSiteBounds();
        ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<POINT*>(&view), 2);
        DragCaptionTo(*miniFrame, Centre(view));
        CVaroSmartDockingManager* smart = frame->dockManager.GetSmartDockingManagerIfCreated();
        if (smart)
            MoveMouse(MarkerCentre(*smart, VARO_SD_CENTRE));
        return smart;
    }

    CDemoMDIFrame* frame = nullptr;
    CVaroDockingControlBar pane;
};

TEST_F(SmartDockingDocumentTest, APaneDroppedOnTheCentreBecomesADocument)
{
    ASSERT_TRUE(pane.CanBeTabbedDocument());
    ASSERT_NE(pane.GetParentMiniFrame(), nullptr);
    const HWND floating = pane.GetParentMiniFrame()->m_hWnd;
    CVaroSmartDockingManager* smart = DragOntoTheCentreMarker();
    ASSERT_NE(smart, nullptr);
    ASSERT_EQ(smart->GetHighlightedMarker(), VARO_SD_CENTRE);
    MouseUp();
    Pump();
    EXPECT_TRUE(pane.IsHostedInMDIChild());
    EXPECT_FALSE(smart->IsStarted());
    // The emptied floating frame goes.
    EXPECT_FALSE(IsWindow(floating));
    auto* document = dynamic_cast<CVaroMDIChildWnd*>(CWnd::FromHandlePermanent(::GetParent(pane.m_hWnd)));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTabbedPane(), &pane);
}

TEST_F(SmartDockingDocumentTest, WithoutDocumentTabsTheCentreIsNotOffered)
{
    frame->clientArea.EnableMDITabbedGroups(FALSE, CVaroMDITabParams());
    ASSERT_FALSE(pane.CanBeTabbedDocument());
    ASSERT_NE(pane.GetParentMiniFrame(), nullptr);
    CVaroSmartDockingManager* smart = DragOntoTheCentreMarker();
    ASSERT_NE(smart, nullptr);
    EXPECT_NE(smart->GetHighlightedMarker(), VARO_SD_CENTRE);
    MouseUp();
    Pump();
    EXPECT_FALSE(pane.IsHostedInMDIChild());
}

} // namespace
