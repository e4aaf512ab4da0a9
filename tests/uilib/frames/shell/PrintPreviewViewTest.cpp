// The library's print preview: its toolbar across the top of the frame, the
// page numbers where the frame shows them, and the pages of a two-page
// document as the view draws them on the screen, previewed for a printer of
// Wine when there is one and for a metafile otherwise.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "TestSupport.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/DC.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/res/FrameworkResource.h"
#include "frames/PrintPreviewView.h"
#include "frames/StatusBar.h"
#include "../TwoPagesView.h"

namespace {

// A printer of Wine's when one is installed, else a metafile of the screen.
HDC CreatePrinterDC(bool& metafile)
{
    metafile = false;
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed && EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed,
                                &needed, &count) && count > 0)
        if (HDC printer = CreateDCA("WINSPOOL", reinterpret_cast<PRINTER_INFO_4A*>(buffer.data())->pPrinterName,
                                    nullptr, nullptr))
            return printer;
    metafile = true;
    return CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
}

void DeletePrinterDC(HDC printer, bool metafile)
{
    if (metafile)
        DeleteEnhMetaFile(CloseEnhMetaFile(printer));
    else
        DeleteDC(printer);
}

RECT RectInFrame(CWnd& window, CWnd& frame)
{
    RECT rect;
    window.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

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
        printer = CreatePrinterDC(metafilePrinter);
        ASSERT_TRUE(preview->SetPrintView(&pages, printer));
    }
    void TearDown() override
    {
        if (frame->m_hWnd)
            frame->DestroyWindow();
        DeletePrinterDC(printer, metafilePrinter);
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
    bool metafilePrinter = false;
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

TEST_P(PrintPreviewViewTest, TheToolbarSpansTheFrameAboveThePages)
{
    CVaroPrintPreviewToolBar& toolBar = preview->GetToolBar();
    ASSERT_TRUE(toolBar.m_hWnd);
    EXPECT_EQ(toolBar.CommandToIndex(16959), -1) << "the two-pages picture's carrier is removed";
    EXPECT_EQ(toolBar.GetCount(), 7);
    const auto check = [&] {
        RECT client;
        frame->GetClientRect(&client);
        const RECT bar = RectInFrame(toolBar, *frame);
        EXPECT_EQ(bar.left, 0);
        EXPECT_EQ(bar.top, 0);
        EXPECT_EQ(bar.right, client.right);
        EXPECT_GT(bar.bottom, 0);
        EXPECT_EQ(RectInFrame(*preview, *frame).top, bar.bottom);
    };
    check();
    frame->SetWindowPos(nullptr, 0, 0, 720, 400, SWP_NOMOVE | SWP_NOZORDER);
    check();
    frame->SetWindowPos(nullptr, 0, 0, 500, 360, SWP_NOMOVE | SWP_NOZORDER);
    check();
}

TEST_P(PrintPreviewViewTest, TheOneOrTwoPagesButtonOffersTheOtherState)
{
    CVaroPrintPreviewToolBar& toolBar = preview->GetToolBar();
    const int index = toolBar.CommandToIndex(ID_PREVIEW_NUMPAGE);
    ASSERT_GE(index, 0);
    // The pictures in the toolbar's order: one page fourth, two pages last.
    const int onePage = 3, twoPages = 7;
    const int expected[] = {twoPages, onePage, twoPages};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step > 0)
            preview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);
        // As the toolbar asks on idle.
        CCmdUI state;
        state.m_nID = ID_PREVIEW_NUMPAGE;
        preview->OnCmdMsg(ID_PREVIEW_NUMPAGE, CN_UPDATE_COMMAND_UI, &state, nullptr);
        EXPECT_EQ(toolBar.GetButton(index)->image, expected[step]);
    }
}

TEST_P(PrintPreviewViewTest, EachPageLooksAsTheViewDrawsItOnTheScreen)
{
    RECT client;
    preview->GetClientRect(&client);
    for (UINT page : {1u, 2u}) {
        SCOPED_TRACE(page);
        testing_support::DibSurface previewed(client.right, client.bottom);
        CDC previewDc;
        previewDc.Attach(previewed.Dc());
        preview->OnDraw(&previewDc);
        previewDc.Detach();

        const CRect pageRect = preview->GetPageRect(0);
        ASSERT_GT(pageRect.Width(), 8);
        testing_support::DibSurface screen(pageRect.Width(), pageRect.Height());
        CDC screenDc;
        screenDc.Attach(screen.Dc());
        CTwoPages onScreen;
        onScreen.page = page;
        onScreen.area = CRect(0, 0, pageRect.Width(), pageRect.Height());
        onScreen.OnDraw(&screenDc);
        screenDc.Detach();

        for (const POINT& at : {POINT{1, 1}, POINT{3, 1}, POINT{1, 3}, POINT{3, 3}}) {
            const int x = pageRect.Width() * at.x / 4, y = pageRect.Height() * at.y / 4;
            EXPECT_EQ(previewed.Pixel(pageRect.left + x, pageRect.top + y), screen.Pixel(x, y)) << x << "," << y;
        }
        preview->SendMessage(WM_COMMAND, ID_PREVIEW_NEXT);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutStatusBar, PrintPreviewViewTest, ::testing::Bool());

} // namespace
