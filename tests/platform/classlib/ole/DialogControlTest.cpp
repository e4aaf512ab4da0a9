// ActiveX controls placed in dialog templates: created with the dialog from
// their saved state, reached by id and DDX_Control, in the tab order, their
// events reaching the dialog's event sink map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestControl.h"
#include "classlib/com/ComPtr.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/dialogs/Dialog.h"
#include "classlib/ole/EventSinkMap.h"
#include "classlib/ole/OleInit.h"

namespace {

constexpr UINT kDialogSliderId = 1001;

class DialogControls : public testing::Test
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

    CWnd m_owner;
};

class CSliderDialog : public CDialog
{
public:
    explicit CSliderDialog(UINT id) : CDialog(id) {}

    CWnd m_slider;
    std::vector<std::string> log;
    long valueAtInit = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kDialogSliderId, m_slider);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_slider.GetProperty(3, VT_I4, &valueAtInit);
        return TRUE;
    }
    void OnChanged(long value) { log.push_back("changed " + std::to_string(value)); }
    void OnClicked() { log.push_back("clicked"); }

    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CSliderDialog, CDialog)
    ON_EVENT(CSliderDialog, kDialogSliderId, 1, OnChanged, VTS_I4)
    ON_EVENT(CSliderDialog, kDialogSliderId, 2, OnClicked, VTS_NONE)
END_EVENTSINK_MAP()

TEST_F(DialogControls, DialogTemplateControlIsCreatedWithItsStateIdAndTabOrder)
{
    CSliderDialog dialog(100);
    ASSERT_TRUE(dialog.Create(100, &m_owner));

    EXPECT_EQ(dialog.valueAtInit, 42) << "the template's saved state, bound by DDX_Control before OnInitDialog ends";
    CWnd* item = dialog.GetDlgItem(kDialogSliderId);
    ASSERT_NE(item, nullptr);
    CComQIPtr<ITestSlider> control(item->GetControlUnknown());
    ASSERT_TRUE(control);
    LONG maximum = 0;
    control->get_Max(&maximum);
    EXPECT_EQ(maximum, 60);

    // Template order is tab order: edit, slider, button.
    HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), 1002);
    HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), 1003);
    EXPECT_EQ(::GetNextDlgTabItem(dialog.GetSafeHwnd(), edit, FALSE), item->GetSafeHwnd());
    EXPECT_EQ(::GetNextDlgTabItem(dialog.GetSafeHwnd(), item->GetSafeHwnd(), FALSE), button);
    ::SetFocus(edit);
    dialog.NextDlgCtrl();
    EXPECT_EQ(::GetFocus(), item->GetSafeHwnd());

    // Arrow keys through the dialog's keyboard handling reach the control.
    MSG key = {item->GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0};
    if (!dialog.PreTranslateMessage(&key)) {
        TranslateMessage(&key);
        DispatchMessageA(&key);
    }
    ::SendMessageA(item->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"changed 43", "clicked"}));

    // The control sits where the template places it, in dialog units.
    CRect expected(10, 30, 110, 44);
    dialog.MapDialogRect(&expected);
    RECT actual;
    ::GetWindowRect(item->GetSafeHwnd(), &actual);
    ::MapWindowPoints(nullptr, dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(CRect(actual), expected);
    dialog.DestroyWindow();
}

TEST_F(DialogControls, DialogFailsWhenATemplateControlCannotBeCreated)
{
    for (UINT id : {101u, 102u}) {
        CSliderDialog dialog(id);
        EXPECT_FALSE(dialog.Create(id, &m_owner)) << id;
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << id;
    }
}

} // namespace
