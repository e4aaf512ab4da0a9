#include <gtest/gtest.h>

#include "ThemeTestSupport.h"
#include "commandbars/ToolBar.h"
#include "docking/DockManager.h"
#include "frames/FrameImpl.h"
#include "panes/Panes.h"
#include "theme/GlobalData.h"
#include "theme/VisualManager.h"

namespace {

int lookConstructions = 0;

class CTestLook : public CVaroVisualManager
{
    DECLARE_DYNCREATE(CTestLook)
public:
    CTestLook() { ++lookConstructions; }
    void OnUpdateSystemColors() override { updatedColors = true; }
    bool updatedColors = false;
};
IMPLEMENT_DYNCREATE(CTestLook, CVaroVisualManager)

class CountingToolBar : public CVaroToolBar
{
public:
    void OnChangeVisualManager() override { ++changes; }
    int changes = 0;
};

// A window that counts the messages it receives of one registered kind.
class CountingWindow
{
public:
    explicit CountingWindow(UINT message) : m_message(message)
    {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "VaroCountingWindow";
            RegisterClassA(&windowClass);
            registered = true;
        }
        m_window = CreateWindowA("VaroCountingWindow", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, this);
    }
    ~CountingWindow()
    {
        if (IsWindow(m_window))
            DestroyWindow(m_window);
    }
    HWND Handle() const { return m_window; }
    int Count() const { return m_count; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == self->m_message)
            ++self->m_count;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    UINT m_message;
    HWND m_window = nullptr;
    int m_count = 0;
};

class VisualManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { SetDefaultVisualManager(nullptr); }
    void TearDown() override
    {
        SetDefaultVisualManager(nullptr);
        DestroyVisualManager(FALSE);
    }
    theme_testing::InjectedSystem system;
};

TEST_F(VisualManagerTest, TheInstanceIsMadeOnFirstUseAndFollowsTheChosenLook)
{
    CVaroVisualManager* manager = GetVisualManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetVisualManager(), manager);
    EXPECT_EQ(manager->GetRuntimeClass(), RUNTIME_CLASS(CVaroVisualManager));
    EXPECT_TRUE(manager->IsAutoDestroy());

    const int before = lookConstructions;
    SetDefaultVisualManager(RUNTIME_CLASS(CTestLook));
    EXPECT_EQ(lookConstructions, before);
    auto* look = dynamic_cast<CTestLook*>(GetVisualManager());
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->updatedColors);
    EXPECT_EQ(lookConstructions, before + 1);

    // Choosing the same look again still makes a new instance.
    SetDefaultVisualManager(RUNTIME_CLASS(CTestLook));
    EXPECT_NE(dynamic_cast<CTestLook*>(GetVisualManager()), nullptr);
    EXPECT_EQ(lookConstructions, before + 2);

    SetDefaultVisualManager(nullptr);
    EXPECT_EQ(GetVisualManager()->GetRuntimeClass(), RUNTIME_CLASS(CVaroVisualManager));
}

TEST_F(VisualManagerTest, AClassThatIsNoLookChangesNothing)
{
    SetDefaultVisualManager(RUNTIME_CLASS(CTestLook));
    CVaroVisualManager* current = GetVisualManager();
    const int before = lookConstructions;
    SetDefaultVisualManager(RUNTIME_CLASS(CVaroToolBar));
    EXPECT_EQ(GetVisualManager(), current);
    DestroyVisualManager(FALSE);
    EXPECT_NE(dynamic_cast<CTestLook*>(GetVisualManager()), nullptr);
    EXPECT_EQ(lookConstructions, before + 1);
}

TEST_F(VisualManagerTest, OnlyAnAutomaticInstanceIsDestroyedAtShutDown)
{
    DestroyVisualManager(FALSE);
    auto* own = new CVaroVisualManager(FALSE);
    EXPECT_EQ(GetVisualManager(), own);
    EXPECT_FALSE(own->IsAutoDestroy());
    // A second manager does not replace the instance, and a temporary one never touches it.
    {
        CVaroVisualManager second(FALSE);
        CVaroVisualManager temporary(TRUE);
        EXPECT_EQ(GetVisualManager(), own);
    }
    EXPECT_EQ(GetVisualManager(), own);
    DestroyVisualManager(TRUE);
    EXPECT_EQ(GetVisualManager(), own);
    DestroyVisualManager(FALSE);
    EXPECT_NE(GetVisualManager(), nullptr);
    EXPECT_TRUE(GetVisualManager()->IsAutoDestroy());
    DestroyVisualManager(TRUE);
}

TEST_F(VisualManagerTest, ALookChangeReachesFramesToolbarsAndTooltips)
{
    CountingWindow frameWindow(CVaroVisualManager::ChangeVisualManagerMessage());
    CountingWindow toolBarWindow(CVaroVisualManager::ChangeVisualManagerMessage());
    CountingWindow tooltipOwner(CVaroTooltipManager::UpdateMessage());
    CWnd frame, frameWithoutWindow;
    ASSERT_TRUE(frame.Attach(frameWindow.Handle()));
    CVaroFrameImpl::AddFrame(&frame);
    CVaroFrameImpl::AddFrame(&frameWithoutWindow);
    CVaroTooltipManager::AddOwner(tooltipOwner.Handle());
    CountingToolBar live, detached;
    ASSERT_TRUE(live.Attach(toolBarWindow.Handle()));
    CVaroDockManager::SetDockMode(VARO_DOCK_MODE_SMART);
    EXPECT_EQ(CVaroDockManager::GetDockMode(), 0x81u);

    SetDefaultVisualManager(RUNTIME_CLASS(CTestLook));
    EXPECT_EQ(frameWindow.Count(), 1);
    EXPECT_EQ(toolBarWindow.Count(), 0);
    EXPECT_EQ(live.changes, 1);
    EXPECT_EQ(detached.changes, 0);
    EXPECT_EQ(tooltipOwner.Count(), 1);
    EXPECT_EQ(CVaroDockManager::GetDockMode(), static_cast<UINT>(VARO_DOCK_MODE_OUTLINE));

    CVaroTooltipManager::RemoveOwner(tooltipOwner.Handle());
    CVaroFrameImpl::RemoveFrame(&frame);
    CVaroFrameImpl::RemoveFrame(&frameWithoutWindow);
    frame.Detach();
    live.Detach();
}

TEST_F(VisualManagerTest, DefaultSmallAnswers)
{
    CVaroVisualManager* manager = GetVisualManager();
    EXPECT_FALSE(manager->IsWindowsThemingSupported());
    EXPECT_EQ(manager->GetMenuImageMargin(), 2);
    EXPECT_EQ(manager->GetSubMenuOffset(), 1);
    EXPECT_TRUE(manager->IsLook2000Allowed());
    EXPECT_EQ(manager->GetToolbarCustomizeButtonMargin(), 2);
    EXPECT_TRUE(manager->IsOffsetPressedButton());
    EXPECT_FALSE(manager->IsMenuConnectedToParentButton());
    EXPECT_EQ(manager->GetPopupMenuBorderSize(), 2);
    EXPECT_EQ(manager->GetRibbonPopupBorderSize(nullptr), 2);
    EXPECT_EQ(manager->GetButtonExtraBorder().cx, 0);
    EXPECT_EQ(manager->GetPlannerDefaultColor(), RGB(255, 255, 0));
    EXPECT_EQ(manager->GetPlannerViewBackgroundColor(nullptr, FALSE, FALSE), RGB(128, 128, 128));
    EXPECT_EQ(manager->GetToolbarHighlightColor(), static_cast<COLORREF>(-1));
    EXPECT_EQ(manager->GetToolbarDisabledColor(), uiGlobals.colorBarFace);
    EXPECT_EQ(manager->GetMenuShadowDepth(), 6);
    EXPECT_TRUE(manager->IsEmbossDisabledImage());
    EXPECT_FALSE(manager->IsShadowHighlightedImage());
    EXPECT_FALSE(manager->IsOwnerDrawCaption());
    EXPECT_EQ(manager->GetNcBtnSize(FALSE).cx, 0);
    const int expectedMetrics[9] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(manager->TasksPaneMetrics()[i], expectedMetrics[i]);
    EXPECT_FALSE(showCaptionMenuButton);
    EXPECT_TRUE(limitAutoHideText);
}

} // namespace
