// ActiveX control hosting with the test slider: created by code and from
// dialog templates, reached by DISPID, its events reaching event sink maps,
// its place in the dialog's tab order.
#include <gtest/gtest.h>

#include <olectl.h>

#include <string>
#include <vector>

#include "TestControl.h"
#include "TestSupport.h"
#include "classlib/com/ComPtr.h"
#include "classlib/files/MemFile.h"
#include "classlib/ole/EventSinkMap.h"
#include "classlib/ole/OleControlContainer.h"
#include "classlib/ole/OleInit.h"
#include "classlib/windows/Wnd.h"

namespace {

constexpr UINT kSliderId = 1001;
constexpr COLORREF kAmbientBack = RGB(12, 34, 56);

// The events of the slider, as the program's dialogs handle their controls'.
struct EventLog
{
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
};

class CSliderHost : public CWnd
{
public:
    EventLog log;

protected:
    void OnChanged(long value) { log.Add("changed " + std::to_string(value)); }
    void OnClicked() { log.Add("clicked"); }
    void OnScrolled(short delta, BOOL final, ULONG flags)
    {
        log.Add("scrolled " + std::to_string(delta) + " " + std::to_string(final) + " " + std::to_string(flags));
    }
    BOOL OnAmbientProperty(COleControlSite* pSite, DISPID dispid, VARIANT* pvar) override
    {
        if (dispid != DISPID_AMBIENT_BACKCOLOR)
            return CWnd::OnAmbientProperty(pSite, dispid, pvar);
        pvar->vt = VT_I4;
        pvar->lVal = static_cast<LONG>(kAmbientBack);
        return TRUE;
    }

    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CSliderHost, CWnd)
    ON_EVENT(CSliderHost, kSliderId, 1, OnChanged, VTS_I4)
    ON_EVENT(CSliderHost, kSliderId, 2, OnClicked, VTS_NONE)
    ON_EVENT(CSliderHost, kSliderId, 3, OnScrolled, VTS_I2 VTS_BOOL VTS_UI4)
END_EVENTSINK_MAP()

class ControlHosting : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_host.CreateEx(0, "STATIC", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 200,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        AfxOleTerm();
    }

    CSliderHost m_host;
};

TEST_F(ControlHosting, CreatedByCodeAnswersPropertiesAndMethodsByDispid)
{
    CWnd slider;
    ASSERT_TRUE(slider.CreateControl(CLSID_TestSlider, "Level", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                     CRect(10, 10, 110, 30), &m_host, kSliderId));
    ASSERT_NE(slider.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetParent(slider.GetSafeHwnd()), m_host.GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(slider.GetSafeHwnd()), static_cast<int>(kSliderId));
    EXPECT_EQ(CWnd::FromHandlePermanent(slider.GetSafeHwnd()), &slider);

    CComQIPtr<ITestSlider> control(slider.GetControlUnknown());
    ASSERT_TRUE(control);

    long value = -1;
    slider.GetProperty(3, VT_I4, &value);
    EXPECT_EQ(value, 0) << "a control without saved state starts new";
    slider.SetProperty(3, VT_I4, 42L);
    slider.GetProperty(3, VT_I4, &value);
    EXPECT_EQ(value, 42);

    slider.SetProperty(5, VT_BSTR, "Gain \xA7");
    CString caption;
    slider.GetProperty(5, VT_BSTR, &caption);
    EXPECT_STREQ(caption, "Gain \xA7");

    long ambient = 0;
    slider.GetProperty(4, VT_I4, &ambient);
    EXPECT_EQ(static_cast<COLORREF>(ambient), kAmbientBack) << "the control read the host's ambient back colour";

    slider.InvokeHelper(10, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_I2), 5);
    slider.GetProperty(3, VT_I4, &value);
    EXPECT_EQ(value, 47);
    EXPECT_EQ(m_host.log.entries, (std::vector<std::string>{"scrolled 5 1 4000000000", "changed 47"}));

    try {
        slider.GetProperty(99, VT_I4, &value);
        FAIL() << "an unknown DISPID must throw";
    } catch (COleException* exception) {
        EXPECT_EQ(exception->m_sc, DISP_E_MEMBERNOTFOUND);
        exception->Delete();
    }
}

TEST_F(ControlHosting, InputOnTheControlWindowFiresEventsToTheHost)
{
    CWnd slider;
    ASSERT_TRUE(slider.CreateControl("Tarnwick.TestSlider", "Level", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                     CRect(10, 10, 110, 30), &m_host, kSliderId));
    ::SendMessageA(slider.GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    ::SendMessageA(slider.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(m_host.log.entries, (std::vector<std::string>{"scrolled 1 1 0", "changed 1", "clicked"}));
    EXPECT_EQ(::GetFocus(), slider.GetSafeHwnd());

    // With the focus the control became UI-active: its accelerators see the
    // window's keys first (Home jumps to the minimum), other keys pass on.
    COleControlContainer* container = m_host.GetControlContainer();
    MSG home = {slider.GetSafeHwnd(), WM_KEYDOWN, VK_HOME, 0};
    EXPECT_TRUE(container->PreTranslateMessage(&home));
    MSG letter = {slider.GetSafeHwnd(), WM_KEYDOWN, 'A', 0};
    EXPECT_FALSE(container->PreTranslateMessage(&letter));
    MSG elsewhere = {m_host.GetSafeHwnd(), WM_KEYDOWN, VK_HOME, 0};
    EXPECT_FALSE(container->PreTranslateMessage(&elsewhere)) << "keys of other windows are not the control's";
    EXPECT_EQ(m_host.log.entries.back(), "changed 0");
}

TEST_F(ControlHosting, SavedStateIsLoadedAndRefusedStateFailsCreation)
{
    LONG good[] = {10, 20, 15};
    CMemFile goodState(reinterpret_cast<BYTE*>(good), sizeof good);
    CWnd slider;
    ASSERT_TRUE(slider.CreateControl(CLSID_TestSlider, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_host,
                                     kSliderId, &goodState));
    long minimum = 0;
    long value = 0;
    slider.GetProperty(1, VT_I4, &minimum);
    slider.GetProperty(3, VT_I4, &value);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(value, 15);

    LONG turned[] = {20, 10, 15};
    CMemFile badState(reinterpret_cast<BYTE*>(turned), sizeof turned);
    CWnd refused;
    EXPECT_FALSE(refused.CreateControl(CLSID_TestSlider, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_host,
                                       kSliderId + 1, &badState));
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetDlgItem(m_host.GetSafeHwnd(), kSliderId + 1), nullptr) << "no window is left behind";

    CWnd unknown;
    EXPECT_FALSE(unknown.CreateControl("Tarnwick.NoSuchControl", "", WS_CHILD, CRect(0, 0, 10, 10), &m_host, 7));
}

} // namespace
