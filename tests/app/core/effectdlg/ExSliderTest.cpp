// The slider window made in code holds the engine's slider control and
// reaches its range and value through automation.
#include <gtest/gtest.h>

#include "EffectDialogSupport.h"
#include "classlib/ole/OleInit.h"
#include "dialogs/ExSlider.h"

namespace effectdlg_test {
namespace {

TEST(ExSliderTest, CreatedInCodeItHoldsTheSliderControl)
{
    App();
    ASSERT_TRUE(AfxOleInit());
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 60, nullptr, nullptr, nullptr, nullptr);
    {
        CExSlider slider;
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, {0, 0, 160, 24}, CWnd::FromHandle(hParent), 100));
        CComQIPtr<ILevelControl> control(slider.GetControlUnknown());
        ASSERT_TRUE(control);
        slider.SetRangeMax(200);
        slider.SetValue(150);
        long maximum = 0;
        control->get_Maximum(&maximum);
        EXPECT_EQ(maximum, 200);
        EXPECT_EQ(slider.GetValue(), 150);
        slider.DestroyWindow();
    }
    DestroyWindow(hParent);
    AfxOleTerm();
}

} // namespace
} // namespace effectdlg_test
