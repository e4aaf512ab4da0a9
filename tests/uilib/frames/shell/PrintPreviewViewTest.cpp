#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/res/FrameworkResource.h"
#include "frames/PrintPreviewView.h"
#include "frames/StatusBar.h"

namespace {

class CTwoPages : public CView
{
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(2);
        return TRUE;
    }
};

class CPreviewFrame : public CFrameWnd
{
public:
    std::vector<std::string> messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING && lParam)
            messages.push_back(reinterpret_cast<LPCSTR>(lParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class PrintPreviewViewTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        EnsureTestApp();
        frame = new CPreviewFrame; // deletes itself with its window
        ASSERT_TRUE(frame->Create(nullptr, "Preview", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400)));
        if (GetParam()) {
            ASSERT_TRUE(statusBar.Create(frame));
            const UINT stretch[] = {ID_SEPARATOR};
            ASSERT_TRUE(statusBar.SetIndicators(stretch, 1));
            statusBar.SetPaneText(0, "Ready");
        }
        preview = new CVaroPrintPreviewView; // deletes itself with its window
        ASSERT_TRUE(preview->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), frame,
                                      AFX_IDW_PANE_FIRST));
        printer = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(preview->SetPrintView(&pages, printer));
    }
    void TearDown() override
    {
        if (frame->m_hWnd)
            frame->DestroyWindow();
        DeleteEnhMetaFile(CloseEnhMetaFile(printer));
    }

    // Where the page numbers went: the status bar's stretch pane, else the frame's message line.
    std::string PageText() const
    {
        if (GetParam())
            return statusBar.GetPaneText(0);
        return frame->messages.empty() ? std::string() : frame->messages.back();
    }

    CPreviewFrame* frame = nullptr;
    CVaroStatusBar statusBar;
    CVaroPrintPreviewView* preview = nullptr;
    CTwoPages pages;
    HDC printer = nullptr;
};

TEST_P(PrintPreviewViewTest, PageNumbersFollowThePreview)
{
    EXPECT_EQ(varoActivePrintPreview, preview);
    EXPECT_EQ(PageText(), "Page 1");
    preview->SendMessage(WM_COMMAND, ID_PREVIEW_NEXT);
    EXPECT_EQ(PageText(), "Page 2");
    preview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(PageText(), "Pages 1-2");

    preview->DestroyWindow();
    EXPECT_EQ(varoActivePrintPreview, nullptr);
    if (GetParam())
        EXPECT_EQ(statusBar.GetPaneText(0), "");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutStatusBar, PrintPreviewViewTest, ::testing::Bool());

} // namespace
