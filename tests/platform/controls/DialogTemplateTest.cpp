// Controls created from dialog templates with the state stored there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/dialogs/Dialog.h"
#include "classlib/ole/EventSinkMap.h"
#include "classlib/ole/OleInit.h"

namespace {

constexpr UINT kVolumeDialog = 100;
constexpr UINT kKnobDialog = 101;
constexpr UINT kBrokenDialog = 102;

class CLevelDialog : public CDialog
{
public:
    explicit CLevelDialog(UINT id) : CDialog(id) {}
    std::vector<long> values;

protected:
    void OnValue(long value) { values.push_back(value); }
    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CLevelDialog, CDialog)
    ON_EVENT(CLevelDialog, 1223, 1, OnValue, VTS_I4)
END_EVENTSINK_MAP()

class DialogTemplates : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_owner.CreateEx(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        AfxOleTerm();
    }
    static LONG Property(CWnd* control, DISPID id)
    {
        long value = 0;
        control->GetProperty(id, VT_I4, &value);
        return value;
    }

    CWnd m_owner;
};

TEST_F(DialogTemplates, SliderTakesRangeAndValueFromTheTemplate)
{
    CLevelDialog dialog(kVolumeDialog);
    ASSERT_TRUE(dialog.Create(kVolumeDialog, &m_owner));
    CWnd* slider = dialog.GetDlgItem(1223);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(Property(slider, 3), -601);
    EXPECT_EQ(Property(slider, 4), 0);
    EXPECT_EQ(Property(slider, 5), 0);
    EXPECT_NE(dialog.GetDlgItem(1001), nullptr) << "the layout control loads with its template";

    // Moved by the user: the dialog hears the new value.
    SendMessageA(slider->GetSafeHwnd(), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(dialog.values, (std::vector<long>{-601}));
    dialog.DestroyWindow();
}

TEST_F(DialogTemplates, KnobTakesItsUnitFromTheTemplate)
{
    CLevelDialog dialog(kKnobDialog);
    ASSERT_TRUE(dialog.Create(kKnobDialog, &m_owner));
    CWnd* knob = dialog.GetDlgItem(1138);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(Property(knob, 3), 0);
    EXPECT_EQ(Property(knob, 4), 1000);
    EXPECT_EQ(Property(knob, 5), 250);
    CString unit;
    knob->GetProperty(2, VT_BSTR, &unit);
    EXPECT_STREQ(unit, "%");
    dialog.DestroyWindow();
}

TEST_F(DialogTemplates, BrokenStoredStateFailsTheDialogInsteadOfReadingPastIt)
{
    CLevelDialog dialog(kBrokenDialog);
    EXPECT_FALSE(dialog.Create(kBrokenDialog, &m_owner));
}

} // namespace
