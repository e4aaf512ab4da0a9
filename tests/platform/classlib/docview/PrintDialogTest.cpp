// Printing from a view: the print dialog chooses the printer and the pages,
// the view's printing hooks run for each chosen page on that printer, and
// without a printer the user is told and nothing runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PrintDialogWatch.h"
#include "TestPrinter.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/PrintInfo.h"
#include "classlib/docview/View.h"
#include "classlib/gdi/DC.h"
#include "classlib/res/FrameworkResource.h"

namespace {

// Four pages, each with its number in a frame; what the hooks saw is kept.
class CFourPagesView : public CView
{
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // The page count lives in the dialog: a replacement comes first.
        if (replacement)
            info->m_pPD = std::move(replacement);
        info->SetMaxPage(4);
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++begun; }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        pages.push_back(info->m_nCurPage);
        drawArea = info->m_rectDraw;
        dc->Rectangle(&info->m_rectDraw);
        const std::string number = std::to_string(info->m_nCurPage);
        dc->TextOut(100, 100, number.c_str(), static_cast<int>(number.size()));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }

    std::unique_ptr<CPrintDialog> replacement;
    int begun = 0, ended = 0;
    std::vector<UINT> pages;
    CRect drawArea;
};

// A dialog that answers as a user would who chose pages first to last.
class CRangeChosen : public CPrintDialog
{
public:
    CRangeChosen(WORD first, WORD last) : CPrintDialog(FALSE), first(first), last(last) {}
    INT_PTR DoModal() override
    {
        m_pd.Flags = (m_pd.Flags & ~PD_ALLPAGES) | PD_PAGENUMS;
        m_pd.nFromPage = first;
        m_pd.nToPage = last;
        return IDOK;
    }
    WORD first, last;
};

std::string TempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// How many pages a PostScript job holds.
int PostScriptPages(const std::string& job)
{
    int pages = 0;
    for (size_t at = job.find("%%Page: "); at != std::string::npos; at = job.find("%%Page: ", at + 1))
        ++pages;
    return pages;
}

std::string LoadedText(UINT id)
{
    char text[512] = {};
    LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    return text;
}

class PrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeleteFileA(output.c_str());
        frame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(frame->Create(nullptr, "Printed document", WS_POPUP, CRect(0, 0, 300, 200)));
        view = new CFourPagesView; // deletes itself with its window
        ASSERT_TRUE(view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 300, 200), frame,
                                 AFX_IDW_PANE_FIRST));
    }
    void TearDown() override
    {
        if (frame->m_hWnd)
            frame->DestroyWindow();
        DeleteFileA(output.c_str());
    }

    const std::string output = TempPath("tarnwick-print-test.ps");
    CFrameWnd* frame = nullptr;
    CFourPagesView* view = nullptr;
};

TEST_F(PrintTest, WithoutAPrinterTheUserIsToldAndNothingPrints)
{
    char name[MAX_PATH];
    DWORD size = sizeof name;
    ASSERT_FALSE(GetDefaultPrinterA(name, &size)) << "the test prefix has a printer: " << name;
    PrintDialogWatch watch([](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    view->OnFilePrint();
    EXPECT_EQ(watch.PrintDialogsShown(), 0);
    EXPECT_EQ(watch.MessageBoxes(), std::vector<std::string>{LoadedText(AFX_IDP_NO_PRINTER)});
    EXPECT_EQ(view->begun, 0);
    EXPECT_TRUE(view->pages.empty());
}

TEST_F(PrintTest, TheDialogsPrinterPrintsEveryPageOnItsWholeArea)
{
    TestPrinter printer(output);
    ASSERT_TRUE(printer.IsInstalled());
    ASSERT_TRUE(printer.MakeDefault());
    PrintDialogWatch watch([](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); });
    view->OnFilePrint();

    EXPECT_EQ(watch.PrintDialogsShown(), 1);
    EXPECT_TRUE(watch.MessageBoxes().empty());
    EXPECT_EQ(view->pages, (std::vector<UINT>{1, 2, 3, 4}));
    EXPECT_EQ(view->begun, 1);
    EXPECT_EQ(view->ended, 1);
    // Each page is drawn on the printer's printable area, in its own units.
    HDC reference = printer.CreateDeviceContext();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(view->drawArea, CRect(0, 0, GetDeviceCaps(reference, HORZRES), GetDeviceCaps(reference, VERTRES)));
    EXPECT_EQ(GetDeviceCaps(reference, LOGPIXELSX), TestPrinter::dotsPerInch);
    DeleteDC(reference);
    const std::string job = Contents(output);
    EXPECT_EQ(PostScriptPages(job), 4);
    EXPECT_NE(job.find("%%Title: Printed document"), std::string::npos);
}

TEST_F(PrintTest, OnlyTheChosenPagesPrintAndACancelPrintsNothing)
{
    TestPrinter printer(output);
    ASSERT_TRUE(printer.IsInstalled());
    ASSERT_TRUE(printer.MakeDefault());

    // Pages 2 to 3 as the user typed them into the system's dialog.
    PrintDialogWatch watch([](HWND dialog) {
        SendDlgItemMessageA(dialog, PrintDialogWatch::pagesButton, BM_CLICK, 0, 0);
        SetDlgItemInt(dialog, PrintDialogWatch::fromPageBox, 2, FALSE);
        SetDlgItemInt(dialog, PrintDialogWatch::toPageBox, 3, FALSE);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    view->OnFilePrint();
    EXPECT_EQ(view->pages, (std::vector<UINT>{2, 3}));
    EXPECT_EQ(PostScriptPages(Contents(output)), 2);

    // A range past the document's end stops at its last page.
    view->pages.clear();
    view->replacement = std::make_unique<CRangeChosen>(3, 9);
    view->OnFilePrint();
    EXPECT_EQ(view->pages, (std::vector<UINT>{3, 4}));

    DeleteFileA(output.c_str());
    view->pages.clear();
    view->begun = 0;
    PrintDialogWatch cancel([](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    view->OnFilePrint();
    EXPECT_EQ(cancel.PrintDialogsShown(), 1);
    EXPECT_TRUE(cancel.MessageBoxes().empty());
    EXPECT_EQ(view->begun, 0);
    EXPECT_TRUE(view->pages.empty());
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PrintTest, PreviewAndDirectPrintingShowNoDialog)
{
    // The preview lays its pages out without asking.
    CPrintInfo preview;
    preview.m_bPreview = TRUE;
    EXPECT_TRUE(view->DoPreparePrinting(&preview));
    EXPECT_EQ(preview.m_pPD->GetPrinterDC(), nullptr);

    TestPrinter printer(output);
    ASSERT_TRUE(printer.MakeDefault());
    PrintDialogWatch watch([](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    CPrintInfo direct;
    direct.m_bDirect = TRUE;
    EXPECT_TRUE(view->DoPreparePrinting(&direct));
    EXPECT_EQ(watch.PrintDialogsShown(), 0);
    ASSERT_NE(direct.m_pPD->GetPrinterDC(), nullptr);
    EXPECT_EQ(GetDeviceCaps(direct.m_pPD->GetPrinterDC(), LOGPIXELSY), TestPrinter::dotsPerInch);
    EXPECT_STREQ(direct.m_pPD->GetDeviceName(), TestPrinter::name);
}

} // namespace
