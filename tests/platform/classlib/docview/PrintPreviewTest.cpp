// Print preview pages through a view's printed pages as laid out for the
// printer's device and draws each page as the view prints it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../windows/RecordingApp.h"

#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/PreviewView.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/res/FrameworkResource.h"

namespace {

const COLORREF pageColours[] = {RGB(200, 0, 0), RGB(0, 0, 200)};

// Two pages: each filled with its colour, with a black top-left quarter.
class CTwoPageView : public CView
{
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(2);
        return !decline;
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const CRect& area = pInfo->m_rectDraw;
        pDC->FillSolidRect(&area, pageColours[pInfo->m_nCurPage - 1]);
        pDC->FillSolidRect(area.left, area.top, area.Width() / 2, area.Height() / 2, RGB(0, 0, 0));
        printedPages.push_back(pInfo->m_nCurPage);
    }
    BOOL decline = FALSE;
    std::vector<UINT> printedPages;
};

// The frame keeps the message-line texts it is given.
class CMessageLineFrame : public CFrameWnd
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

class CTestPreviewView : public CPreviewView
{
};

class PrintPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pFrame = new CMessageLineFrame; // deletes itself with its window
        ASSERT_TRUE(pFrame->Create(nullptr, "Preview", WS_POPUP, CRect(0, 0, 600, 400)));
        pPreview = new CTestPreviewView;
        ASSERT_TRUE(pPreview->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), pFrame,
                                       AFX_IDW_PANE_FIRST));
        // No printer in the test machine: a metafile stands in for its device.
        printer = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(printer, nullptr);
    }
    void TearDown() override
    {
        if (pFrame->m_hWnd)
            pFrame->DestroyWindow();
        DeleteEnhMetaFile(CloseEnhMetaFile(printer));
    }

    void Command(UINT id) { pPreview->SendMessage(WM_COMMAND, id); }

    // Paints the preview into a bitmap and reads the pixel at a point.
    struct Rendered
    {
        std::vector<DWORD> pixels;
        int width;
        COLORREF At(CPoint point) const
        {
            const DWORD bgr = pixels[point.y * width + point.x];
            return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
        }
    };
    Rendered Render()
    {
        CRect client;
        pPreview->GetClientRect(&client);
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.Width(), -client.Height(), 1, 32, BI_RGB};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        CDC dc;
        dc.Attach(CreateCompatibleDC(nullptr));
        HGDIOBJ old = SelectObject(dc.m_hDC, bitmap);
        pPreview->OnDraw(&dc);
        GdiFlush();
        Rendered rendered{std::vector<DWORD>(static_cast<DWORD*>(bits),
                                             static_cast<DWORD*>(bits) + client.Width() * client.Height()),
                          client.Width()};
        SelectObject(dc.m_hDC, old);
        DeleteDC(dc.Detach());
        DeleteObject(bitmap);
        return rendered;
    }
    // The page's black quarter and its coloured rest, as the preview drew them.
    void ExpectPageShown(const Rendered& rendered, UINT index, UINT page)
    {
        const CRect rect = pPreview->GetPageRect(index);
        EXPECT_EQ(rendered.At(CPoint(rect.left + rect.Width() / 4, rect.top + rect.Height() / 4)), RGB(0, 0, 0));
        EXPECT_EQ(rendered.At(CPoint(rect.left + rect.Width() * 3 / 4, rect.top + rect.Height() * 3 / 4)),
                  pageColours[page - 1])
            << "page " << page << " in place " << index;
    }

    CRecordingApp app;
    CMessageLineFrame* pFrame = nullptr;
    CTestPreviewView* pPreview = nullptr;
    CTwoPageView printView;
    HDC printer = nullptr;
};

TEST_F(PrintPreviewTest, PagesThroughTheDocumentOnePageAtATime)
{
    ASSERT_TRUE(pPreview->SetPrintView(&printView, printer));
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    ExpectPageShown(Render(), 0, 1);
    // The page keeps the printer's proportions.
    const CRect page = pPreview->GetPageRect(0);
    EXPECT_NEAR(page.Width() * GetDeviceCaps(printer, VERTRES), page.Height() * GetDeviceCaps(printer, HORZRES),
                GetDeviceCaps(printer, HORZRES) + GetDeviceCaps(printer, VERTRES));

    Command(ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    ExpectPageShown(Render(), 0, 2);
    Command(ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    Command(ID_PREVIEW_PREV);
    Command(ID_PREVIEW_PREV);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    // Paging past either end is disabled and tells nothing new.
    EXPECT_EQ(pFrame->messages, (std::vector<std::string>{"Page 1", "Page 2", "Page 1"}));
}

TEST_F(PrintPreviewTest, TwoPagesShowSideBySideAndKeepTheLastPageInView)
{
    ASSERT_TRUE(pPreview->SetPrintView(&printView, printer));
    Command(ID_PREVIEW_NEXT);
    Command(ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    EXPECT_EQ(pFrame->messages.back(), "Pages 1-2");
    printView.printedPages.clear();
    const Rendered rendered = Render();
    ExpectPageShown(rendered, 0, 1);
    ExpectPageShown(rendered, 1, 2);
    EXPECT_EQ(printView.printedPages, (std::vector<UINT>{1, 2}));
    EXPECT_LT(pPreview->GetPageRect(0).right, pPreview->GetPageRect(1).left);

    Command(ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    EXPECT_EQ(pFrame->messages.back(), "Page 1");
}

TEST_F(PrintPreviewTest, ZoomingInShowsOneLargerPageAndZoomingOutRestoresTheCount)
{
    ASSERT_TRUE(pPreview->SetPrintView(&printView, printer));
    Command(ID_PREVIEW_NUMPAGE);
    const CRect fitted = pPreview->GetPageRect(0);
    Command(ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetPagesShown(), 1u);
    EXPECT_GT(pPreview->GetPageRect(0).Width(), fitted.Width());
    Command(ID_PREVIEW_ZOOMIN);
    Command(ID_PREVIEW_ZOOMOUT);
    Command(ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->GetPagesShown(), 2u);
    EXPECT_EQ(pPreview->GetPageRect(0), fitted);
}

TEST_F(PrintPreviewTest, AViewThatDeclinesPrintingIsNotPreviewed)
{
    printView.decline = TRUE;
    EXPECT_FALSE(pPreview->SetPrintView(&printView, printer));
    const Rendered rendered = Render();
    EXPECT_EQ(rendered.At(CPoint(300, 200)), RGB(128, 128, 128));
    EXPECT_TRUE(printView.printedPages.empty());
}

} // namespace
