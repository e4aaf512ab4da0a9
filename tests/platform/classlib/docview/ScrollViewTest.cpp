// A scroll view keeps its scroll bars to the document size and its window,
// and scroll requests move it within the document.
#include <gtest/gtest.h>

#include "../windows/RecordingApp.h"

#include "classlib/docview/ScrollView.h"

namespace {

class CPageView : public CScrollView
{
public:
    void OnDraw(CDC*) override {}
};

class ScrollViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        pView = new CPageView; // deletes itself with its window
        ASSERT_TRUE(pView->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                    CRect(0, 0, 200, 100), &parent, AFX_IDW_PANE_FIRST));
        pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
        pView->GetClientRect(&client);
    }
    void TearDown() override { parent.DestroyWindow(); }

    int VerticalAfter(UINT nCode)
    {
        pView->SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0));
        return pView->GetScrollPosition().y;
    }

    CRecordingApp app;
    CWnd parent;
    CPageView* pView = nullptr;
    CRect client;
};

TEST_F(ScrollViewTest, BarsCoverTheDocumentWithTheWindowAsPage)
{
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(pView->m_hWnd, SB_VERT, &info));
    EXPECT_EQ(info.nMax, 799);
    EXPECT_EQ(static_cast<int>(info.nPage), client.Height());
    ASSERT_TRUE(GetScrollInfo(pView->m_hWnd, SB_HORZ, &info));
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(static_cast<int>(info.nPage), client.Width());
}

TEST_F(ScrollViewTest, ScrollRequestsMoveWithinTheDocument)
{
    const int bottom = 800 - client.Height();
    EXPECT_EQ(VerticalAfter(SB_PAGEDOWN), 80); // a tenth of the document by default
    EXPECT_EQ(VerticalAfter(SB_LINEDOWN), 88); // a tenth of a page
    EXPECT_EQ(VerticalAfter(SB_BOTTOM), bottom);
    EXPECT_EQ(VerticalAfter(SB_PAGEDOWN), bottom);
    EXPECT_EQ(VerticalAfter(SB_LINEUP), bottom - 8);
    EXPECT_EQ(VerticalAfter(SB_TOP), 0);
    EXPECT_EQ(VerticalAfter(SB_LINEUP), 0);

    pView->ScrollToPosition(CPoint(5000, 5000));
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(1000 - client.Width(), bottom));
}

TEST_F(ScrollViewTest, WindowLargerThanTheDocumentReturnsToTheOrigin)
{
    pView->ScrollToPosition(CPoint(300, 300));
    pView->MoveWindow(0, 0, 1200, 1000);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, 0));
}

} // namespace
