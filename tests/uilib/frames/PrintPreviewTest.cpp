// Print preview in the library's frames as a user meets it: a two-page
// document previewed in place of the frame's documents, paged and shown two
// at a time from the preview toolbar with the mouse, its pages as the view
// draws them, the frame's bars given back when the preview closes, and a
// close of the frame during the preview ending only the preview.
#include <gtest/gtest.h>

#include <string>

#include "DemoMDIFrame.h"
#include "WindowInput.h"
#include "classlib/docview/PreviewView.h"
#include "classlib/res/FrameworkResource.h"
#include "commandbars/PopupMenu.h"
#include "frames/FrameWnd.h"
#include "frames/PrintPreviewView.h"
#include "frames/VaroRegistry.h"
#include "frames/Workspace.h"
#include "theme/GlobalData.h"
#include "TwoPagesView.h"

namespace {

using testing_support::MouseDown;
using testing_support::MouseUp;
using testing_support::MoveMouse;
using testing_support::PressChord;
using testing_support::Pump;

COLORREF ScreenPixel(POINT screen)
{
    HDC dc = GetDC(nullptr);
    const COLORREF colour = GetPixel(dc, screen.x, screen.y);
    ReleaseDC(nullptr, dc);
    return colour;
}

// Where the page of the index lies on the screen, three quarters across and down (its colour, not the black quarter).
POINT PageColourPoint(CPreviewView& preview, UINT index)
{
    const CRect page = preview.GetPageRect(index);
    POINT point = {page.left + page.Width() * 3 / 4, page.top + page.Height() * 3 / 4};
    preview.ClientToScreen(&point);
    return point;
}

class PrintPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        workspace.SetRegistryBase("Print Preview Tests");
        ClearLayout();
        frame = new CDemoMDIFrame;
        ASSERT_TRUE(frame->CreateDemo());
        frame->SetWindowPos(nullptr, 40, 30, 720, 520, SWP_NOZORDER);
        frame->SetForegroundWindow();
        document = frame->OpenDocument("Two pages");
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(pages.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), document, 1));
        // The status bar's message pane stretches, as a program's does.
        frame->statusBar.SetPaneStyle(0, frame->statusBar.GetPaneStyle(0) | VARO_SBPS_STRETCH);
        Pump();
    }
    void TearDown() override
    {
        if (frame && IsWindow(frameWindow()))
            frame->DestroyWindow();
        Pump(20);
        ClearLayout();
    }
    void ClearLayout()
    {
        std::string path = workspace.GetRegSectionPath();
        path.pop_back();
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }
    HWND frameWindow() const { return frame->m_hWnd; }

    CVaroPrintPreviewView* StartPreview()
    {
        EXPECT_TRUE(DoPrintPreview(&pages, RUNTIME_CLASS(CVaroPrintPreviewView), frame));
        Pump();
        return varoActivePrintPreview;
    }
    // A click on the preview toolbar's button of the command, as the user clicks it.
    void Click(UINT command)
    {
        CVaroToolBar& bar = varoActivePrintPreview->GetToolBar();
        const int index = bar.CommandToIndex(command);
        ASSERT_GE(index, 0);
        RECT item;
        bar.GetItemRect(index, item);
        POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        bar.ClientToScreen(&centre);
        MoveMouse(centre);
        Pump(30);
        MouseDown(centre);
        MouseUp();
        Pump();
    }
    std::string StatusText() { return frame->statusBar.GetPaneText(0); }

    CVaroWorkspace workspace;
    CDemoMDIFrame* frame = nullptr;
    CDemoDocumentFrame* document = nullptr;
    CTwoPages pages;
};

TEST_F(PrintPreviewTest, PagesThroughATwoPageDocumentFromTheToolbar)
{
    const BOOL levelsShown = frame->levelsPane.IsWindowVisible();
    CVaroPrintPreviewView* preview = StartPreview();
    ASSERT_NE(preview, nullptr);
    // The preview takes the documents' place; the bars make way, the status bar stays.
    EXPECT_FALSE(IsWindowVisible(frame->m_hWndMDIClient));
    EXPECT_FALSE(frame->fileBar.IsWindowVisible());
    EXPECT_FALSE(frame->menuBar.IsWindowVisible());
    EXPECT_FALSE(frame->levelsPane.IsWindowVisible() || frame->labelsPane.IsWindowVisible());
    EXPECT_TRUE(frame->statusBar.IsWindowVisible());
    CVaroToolBar& bar = preview->GetToolBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    RECT client, toolbar, view;
    frame->GetClientRect(&client);
    bar.GetWindowRect(&toolbar);
    preview->GetWindowRect(&view);
    EXPECT_EQ(toolbar.right - toolbar.left, client.right);
    // The toolbar lies along the client area's top, the preview right below it.
    POINT clientTop = {0, 0};
    frame->ClientToScreen(&clientTop);
    EXPECT_EQ(toolbar.top, clientTop.y);
    EXPECT_EQ(view.top, toolbar.bottom);
    EXPECT_EQ(StatusText(), "Page 1");
    EXPECT_EQ(ScreenPixel(PageColourPoint(*preview, 0)), pageColours[0]);

    Click(ID_PREVIEW_NEXT);
    EXPECT_EQ(StatusText(), "Page 2");
    EXPECT_EQ(ScreenPixel(PageColourPoint(*preview, 0)), pageColours[1]);
    Click(ID_PREVIEW_PREV);
    EXPECT_EQ(StatusText(), "Page 1");

    // Two pages side by side; the button then offers one page, and back.
    const int numPage = bar.CommandToIndex(ID_PREVIEW_NUMPAGE);
    const int offersTwoPages = bar.GetButton(numPage)->image;
    Click(ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(StatusText(), "Pages 1-2");
    EXPECT_EQ(ScreenPixel(PageColourPoint(*preview, 0)), pageColours[0]);
    EXPECT_EQ(ScreenPixel(PageColourPoint(*preview, 1)), pageColours[1]);
    EXPECT_NE(bar.GetButton(numPage)->image, offersTwoPages);
    Click(ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(StatusText(), "Page 1");
    EXPECT_EQ(bar.GetButton(numPage)->image, offersTwoPages);

    Click(ID_PREVIEW_CLOSE);
    EXPECT_EQ(varoActivePrintPreview, nullptr);
    EXPECT_TRUE(IsWindowVisible(frame->m_hWndMDIClient));
    EXPECT_TRUE(frame->fileBar.IsWindowVisible());
    EXPECT_TRUE(frame->menuBar.IsWindowVisible());
    EXPECT_EQ(frame->levelsPane.IsWindowVisible(), levelsShown);
    EXPECT_TRUE(frame->labelsPane.IsWindowVisible() || frame->levelsPane.IsWindowVisible());
    EXPECT_FALSE(frame->frameImpl.IsPrintPreview());
    EXPECT_EQ(StatusText(), "");
}

TEST_F(PrintPreviewTest, ClosingTheFrameInPreviewEndsOnlyThePreviewAndSavesNothing)
{
    ASSERT_NE(StartPreview(), nullptr);
    frame->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_TRUE(IsWindow(frameWindow()));
    EXPECT_EQ(varoActivePrintPreview, nullptr);
    EXPECT_TRUE(frame->fileBar.IsWindowVisible());
    CVaroRegistry registry(TRUE);
    EXPECT_FALSE(registry.Open(workspace.GetRegSectionPath() + "VornControlBarVersion"));

    // The next close is the frame's own, and saves the layout.
    frame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(frameWindow()));
    EXPECT_TRUE(registry.Open(workspace.GetRegSectionPath() + "VornControlBarVersion"));
}

TEST_F(PrintPreviewTest, ClosingTheMainFrameWhileADocumentShowsAPreviewEndsThatPreviewFirst)
{
    ASSERT_TRUE(DoPrintPreview(&pages, RUNTIME_CLASS(CVaroPrintPreviewView), document));
    Pump();
    CVaroPrintPreviewView* preview = varoActivePrintPreview;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetParent(), document);
    // The preview's toolbar belongs to the main frame.
    EXPECT_EQ(preview->GetToolBar().GetParent(), frame);
    EXPECT_EQ(frame->closeTarget, document);

    frame->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_TRUE(IsWindow(frameWindow()));
    EXPECT_EQ(varoActivePrintPreview, nullptr);
    EXPECT_EQ(frame->closeTarget, nullptr);
    EXPECT_TRUE(IsWindow(document->m_hWnd));
    EXPECT_TRUE(document->view.IsWindowVisible());
}

TEST_F(PrintPreviewTest, OnlyThePreviewToolbarTakesMnemonicsWhileThePreviewShows)
{
    ASSERT_NE(StartPreview(), nullptr);
    frame->SetForegroundWindow();
    frame->SetFocus();
    // Alt+F would open the hidden menu bar's File menu; it does nothing now.
    PressChord({VK_MENU, 'F'});
    Pump();
    EXPECT_EQ(CVaroPopupMenu::GetActivePopup(), nullptr);
    ASSERT_NE(varoActivePrintPreview, nullptr);
    // Alt+C is the preview toolbar's "&Close".
    PressChord({VK_MENU, 'C'});
    Pump();
    EXPECT_EQ(varoActivePrintPreview, nullptr);
    EXPECT_TRUE(frame->menuBar.IsWindowVisible());
}

TEST_F(PrintPreviewTest, ToolbarPicturesFollowTheHighColourSetting)
{
    // The Next Page arrow: its high colour, or the 16-colour navy.
    const COLORREF highColourArrow = RGB(38, 92, 176), plainArrow = RGB(0, 0, 128);
    for (BOOL highColour : {TRUE, FALSE}) {
        uiGlobals.useHighColorImages = highColour;
        CVaroPrintPreviewView* preview = StartPreview();
        ASSERT_NE(preview, nullptr);
        CVaroToolBar& bar = preview->GetToolBar();
        RECT item;
        bar.GetItemRect(bar.CommandToIndex(ID_PREVIEW_NEXT), item);
        bar.UpdateWindow();
        HDC dc = GetDC(bar.m_hWnd);
        int high = 0, plain = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left; x < item.right; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                high += pixel == highColourArrow;
                plain += pixel == plainArrow;
            }
        ReleaseDC(bar.m_hWnd, dc);
        EXPECT_EQ(high > 0, highColour != FALSE) << "high colour " << highColour;
        EXPECT_EQ(plain > 0, highColour == FALSE) << "high colour " << highColour;
        preview->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        Pump();
    }
    uiGlobals.useHighColorImages = TRUE;
}

// A single-document frame with the two pages as its view.
class CSdiFrame : public CVaroFrameWnd
{
public:
    CTwoPages view;
};

TEST(SdiPrintPreviewTest, ClosingTheFrameInPreviewClosesOnlyThePreview)
{
    auto* frame = new CSdiFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "Pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 560, 460)));
    ASSERT_TRUE(frame->view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                   AFX_IDW_PANE_FIRST));
    frame->SetActiveView(&frame->view);
    frame->RecalcLayout();
    const HWND window = frame->m_hWnd;
    ASSERT_TRUE(DoPrintPreview(&frame->view, RUNTIME_CLASS(CVaroPrintPreviewView)));
    Pump();
    ASSERT_NE(varoActivePrintPreview, nullptr);
    EXPECT_FALSE(frame->view.IsWindowVisible());

    frame->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(varoActivePrintPreview, nullptr);
    EXPECT_TRUE(frame->view.IsWindowVisible());
    EXPECT_EQ(frame->GetActiveView(), &frame->view);
    EXPECT_EQ(frame->view.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);

    frame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
