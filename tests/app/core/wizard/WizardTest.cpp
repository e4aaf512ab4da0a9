// The wizard framework: a wizard document's pages in a wizard view, their
// layout, navigation through the header and the buttons, and the pages'
// keyboard rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioCore.h"
#include "CoreResource.h"
#include "TestApp.h"
#include "TestDialogs.h"
#include "TestSupport.h"
#include "classlib/com/ComPtr.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/DC.h"
#include "classlib/ole/OleInit.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"
#include "wizard/WizardDoc.h"
#include "wizard/WizardPage.h"
#include "wizard/WizardView.h"

namespace {

using Log = std::vector<std::string>;

// A page of a given pixel size that writes its hooks into a log; Next and
// Previous go to the pages named in m_nextId and m_backId.
class TestPage : public CWizardPage
{
public:
    TestPage(UINT nID, const char* name, CWizardMgr* pController, Log& log, SIZE size = {400, 300})
        : CWizardPage(nID, nullptr, pController), m_id(static_cast<int>(nID)), m_name(name), m_log(log), m_size(size)
    {
        m_bNextEnabled = TRUE;
    }

    int GetPageId() override { return m_id; }
    bool IsResizable() override { return m_resizable; }
    bool IsAvailable() override { return m_available; }
    bool GetHeader(CString& caption, UINT& nIDBitmap) override
    {
        if (!m_start)
            return false;
        caption = "Start";
        nIDBitmap = IDB_WIZARD_START;
        return true;
    }
    void OnActivate() override { Write("activate"); }
    void OnLeave() override { Write("leave"); }
    void OnNext() override
    {
        Write("next");
        if (m_nextId)
            m_pController->ShowPage(m_nextId);
    }
    void OnBack() override
    {
        Write("back");
        if (m_backId)
            m_pController->ShowPage(m_backId);
    }
    void OnDocumentUpdate(CView*, LPARAM lHint, CObject*) override { Write("update " + std::to_string(lHint)); }

    BOOL OnInitDialog() override
    {
        SetWindowPos(nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CWizardPage::OnInitDialog();
        if (m_anchorButton) {
            ::MoveWindow(::GetDlgItem(m_hWnd, IDC_TEST_PAGE_BUTTON), 300, 250, 75, 23, FALSE);
            AddAnchor(IDC_TEST_PAGE_BUTTON, AnchorRight | AnchorBottom);
        }
        m_pController->UpdateButtons();
        return TRUE;
    }

    bool m_resizable = false;
    bool m_available = true;
    bool m_start = false;
    bool m_anchorButton = false;
    int m_nextId = 0;
    int m_backId = 0;

protected:
    void OnOK() override { Write("ok"); }
    void OnCancel() override { Write("cancel"); }

private:
    void Write(const std::string& event) { m_log.push_back(m_name + " " + event); }

    int m_id;
    std::string m_name;
    Log& m_log;
    SIZE m_size;
};

class TestWizardDoc : public CWizardDoc
{
public:
    TestWizardDoc() { m_bAutoDelete = FALSE; }

    BOOL CreatePages(CList<CWizardPage*>& pages, CWizardMgr* pController) override
    {
        m_makePages(pages, pController);
        return TRUE;
    }
    void OnPagesCreated() override { ++m_pagesCreated; }

    std::function<void(CList<CWizardPage*>&, CWizardMgr*)> m_makePages;
    int m_pagesCreated = 0;
};

RECT RectIn(HWND hWnd, HWND hParent)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

::testing::AssertionResult IsRect(const RECT& rect, int x, int y, int cx, int cy)
{
    if (rect.left == x && rect.top == y && rect.right - rect.left == cx && rect.bottom - rect.top == cy)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << rect.left << ", " << rect.top << ") "
                                         << rect.right - rect.left << " x " << rect.bottom - rect.top;
}

class WizardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TheTestApp();
        ASSERT_TRUE(AfxOleInit());
    }
    void TearDown() override
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow();
        AfxOleTerm();
    }

    // The three test pages, first, second and third, with their steps; the
    // setup runs once they exist, before their windows are made.
    void AddThreePages(std::function<void(TestPage**)> setup = {})
    {
        m_doc.m_makePages = [this, setup](CList<CWizardPage*>& pages, CWizardMgr* pController) {
            const UINT ids[] = {IDD_TEST_PAGE_FIRST, IDD_TEST_PAGE_SECOND, IDD_TEST_PAGE_THIRD};
            const char* names[] = {"first", "second", "third"};
            for (int i = 0; i < 3; ++i) {
                m_page[i] = new TestPage(ids[i], names[i], pController, m_log);
                pages.AddTail(m_page[i]);
                pController->AddPage(ids[i], names[i]);
            }
            if (setup)
                setup(m_page);
        };
    }

    bool CreateWizard(int cx = 800, int cy = 600)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWizardView);
        context.m_pCurrentDoc = &m_doc;
        auto* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, "Wizard", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CFrameWnd::rectDefault, nullptr,
                nullptr, 0, &context))
            return false;
        m_pFrame = pFrame;
        POSITION pos = m_doc.GetFirstViewPosition();
        m_pView = static_cast<CWizardView*>(m_doc.GetNextView(pos));
        m_pView->MoveWindow(0, 0, cx, cy);
        return true;
    }

    CWnd& Control(int nID) { return *m_pView->GetDlgItem(nID); }
    template <class Interface>
    CComPtr<Interface> ControlInterface(int nID, REFIID iid)
    {
        CComPtr<Interface> result;
        Control(nID).GetControlUnknown()->QueryInterface(iid, reinterpret_cast<void**>(&result));
        return result;
    }
    long HeaderSelection()
    {
        long selection = -2;
        ControlInterface<ICaptionControl>(CWizardView::IDC_HEADER, IID_ICaptionControl)->get_Selection(&selection);
        return selection;
    }
    std::string NextCaption()
    {
        BSTR caption = nullptr;
        ControlInterface<IPictureButton>(CWizardView::IDC_NEXT, IID_IPictureButton)->get_Caption(&caption);
        std::string text(caption ? SysStringLen(caption) : 0, '\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>(caption[i]);
        SysFreeString(caption);
        return text;
    }
    // Whether the Next button's drawing shows a pixel of the colour.
    bool NextShowsColour(COLORREF colour)
    {
        testing_support::DibSurface surface(100, 30);
        CComPtr<IViewObject> view;
        Control(CWizardView::IDC_NEXT).GetControlUnknown()->QueryInterface(IID_IViewObject,
            reinterpret_cast<void**>(&view));
        const RECTL bounds = {0, 0, 100, 30};
        if (!view || FAILED(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, surface.Dc(), &bounds,
                         nullptr, nullptr, 0)))
            return false;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 100; ++x)
                if (surface.Pixel(x, y) == colour)
                    return true;
        return false;
    }
    static void Click(HWND hWnd, int x, int y)
    {
        ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    void ClickStep(int index)
    {
        // The header shares its width equally between the steps.
        RECT header;
        ::GetClientRect(Control(CWizardView::IDC_HEADER).m_hWnd, &header);
        Click(Control(CWizardView::IDC_HEADER).m_hWnd, header.right * (2 * index + 1) / 6, 10);
    }

    TestWizardDoc m_doc;
    Log m_log;
    TestPage* m_page[3] = {};
    CFrameWnd* m_pFrame = nullptr;
    CWizardView* m_pView = nullptr;
};

const COLORREF kNextArrow = RGB(34, 74, 124);
const COLORREF kStartArrow = RGB(28, 128, 56);

TEST_F(WizardTest, CreationMakesEveryPageAndShowsTheFirst)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    EXPECT_EQ(m_doc.m_pagesCreated, 1);
    EXPECT_EQ(m_pView->GetCurrentPage(), m_page[0]);
    for (TestPage* pPage : m_page)
        ASSERT_NE(pPage->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_page[0]->IsWindowVisible());
    EXPECT_FALSE(m_page[1]->IsWindowVisible());
    EXPECT_TRUE(m_log.empty()) << "the first page is shown without OnActivate";
    EXPECT_EQ(NextCaption(), "Next");
    EXPECT_FALSE(m_pView->GetExStyle() & WS_EX_CLIENTEDGE);
}

// Whether the header draws the line under the step: a row across most of
// the step's third in the text colour.
bool StepUnderlined(HWND hHeader, int index)
{
    RECT client;
    ::GetClientRect(hHeader, &client);
    testing_support::DibSurface surface(client.right, client.bottom);
    ::SendMessageA(hHeader, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc()), PRF_CLIENT);
    const int left = client.right * index / 3, right = client.right * (index + 1) / 3;
    for (int y = 0; y < client.bottom; ++y) {
        int inked = 0;
        for (int x = left; x < right; ++x)
            inked += surface.Pixel(x, y) == ::GetSysColor(COLOR_BTNTEXT);
        if (inked * 10 > (right - left) * 9)
            return true;
    }
    return false;
}

TEST_F(WizardTest, TheFirstPagesStepIsUnderlinedFromTheStart)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    const HWND hHeader = Control(CWizardView::IDC_HEADER).m_hWnd;
    EXPECT_TRUE(StepUnderlined(hHeader, 0));
    EXPECT_FALSE(StepUnderlined(hHeader, 1));
    EXPECT_FALSE(StepUnderlined(hHeader, 2));
}

TEST_F(WizardTest, AWizardWithoutPagesIsNotCreated)
{
    m_doc.m_makePages = [](CList<CWizardPage*>&, CWizardMgr*) {};
    EXPECT_FALSE(CreateWizard());
}

TEST_F(WizardTest, ControlsAndPagesFollowTheViewSize)
{
    struct Case
    {
        bool resizable;
        SIZE view;
        RECT page; // x, y, width, height
    } cases[] = {
        {true, {800, 600}, {10, 30, 780, 520}},
        {false, {800, 600}, {200, 150, 400, 300}},
        {false, {300, 200}, {10, 30, 280, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.cx << " x " << c.view.cy << (c.resizable ? " resizable" : ""));
        AddThreePages([&](TestPage** page) { page[0]->m_resizable = c.resizable; });
        ASSERT_TRUE(CreateWizard(c.view.cx, c.view.cy));
        EXPECT_TRUE(IsRect(RectIn(m_page[0]->m_hWnd, m_pView->m_hWnd), c.page.left, c.page.top, c.page.right,
            c.page.bottom));
        if (c.view.cx == 800) {
            EXPECT_TRUE(IsRect(RectIn(Control(100).m_hWnd, m_pView->m_hWnd), 10, 10, 780, 540));
            EXPECT_TRUE(IsRect(RectIn(Control(101).m_hWnd, m_pView->m_hWnd), 690, 560, 100, 30));
            EXPECT_TRUE(IsRect(RectIn(Control(102).m_hWnd, m_pView->m_hWnd), 580, 560, 100, 30));
        }
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
}

TEST_F(WizardTest, TheViewPaintsItsMarginsAroundTheHeader)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard(200, 150));
    testing_support::DibSurface surface(200, 150);
    surface.Fill(RGB(0, 0, 0));
    CDC dc;
    dc.Attach(surface.Dc());
    m_pView->OnDraw(&dc);
    dc.Detach();
    const COLORREF frame = RGB(232, 236, 242);
    EXPECT_EQ(surface.Pixel(5, 75), frame);
    EXPECT_EQ(surface.Pixel(195, 75), frame);
    EXPECT_EQ(surface.Pixel(100, 5), frame);
    EXPECT_EQ(surface.Pixel(100, 101), frame);
    EXPECT_EQ(surface.Pixel(100, 99), RGB(0, 0, 0)) << "the header's area is left alone";
}

TEST_F(WizardTest, AnchoredControlKeepsItsDistanceFromTheBottomRight)
{
    m_doc.m_makePages = [this](CList<CWizardPage*>& pages, CWizardMgr* pController) {
        m_page[0] = new TestPage(IDD_TEST_PAGE_FIRST, "first", pController, m_log);
        m_page[0]->m_anchorButton = true;
        pages.AddTail(m_page[0]);
    };
    ASSERT_TRUE(CreateWizard());
    ASSERT_EQ(m_page[0]->GetAnchors().GetCount(), 1);
    const CAnchorInfo anchor = m_page[0]->GetAnchors().GetHead();
    EXPECT_EQ(anchor.nEdges, 12);
    EXPECT_EQ(anchor.left, -100);
    EXPECT_EQ(anchor.top, -50);
    EXPECT_EQ(anchor.right, -25);
    EXPECT_EQ(anchor.bottom, -27);

    m_page[0]->MoveWindow(0, 0, 500, 400);
    EXPECT_TRUE(IsRect(RectIn(::GetDlgItem(m_page[0]->m_hWnd, IDC_TEST_PAGE_BUTTON), m_page[0]->m_hWnd), 400, 350,
        75, 23));
}

// Given less room than its design, a page keeps its controls at their
// designed places and scrolls over them, by its bar or the wheel; with room
// enough again it shows no bar and its controls follow its edges.
TEST_F(WizardTest, APageSmallerThanItsDesignScrollsOverIt)
{
    m_doc.m_makePages = [this](CList<CWizardPage*>& pages, CWizardMgr* pController) {
        m_page[0] = new TestPage(IDD_TEST_PAGE_FIRST, "first", pController, m_log);
        m_page[0]->m_anchorButton = true;
        m_page[0]->m_resizable = true;
        pages.AddTail(m_page[0]);
    };
    ASSERT_TRUE(CreateWizard());
    const HWND hPage = m_page[0]->m_hWnd;
    const HWND hButton = ::GetDlgItem(hPage, IDC_TEST_PAGE_BUTTON);
    const auto bars = [&] { return m_page[0]->GetStyle() & (WS_HSCROLL | WS_VSCROLL); };
    EXPECT_EQ(bars(), 0u);
    EXPECT_TRUE(IsRect(RectIn(hButton, hPage), 680, 470, 75, 23));

    // A page area of 780 x 200 for a design of 400 x 300.
    m_pView->MoveWindow(0, 0, 800, 280);
    EXPECT_EQ(bars(), static_cast<DWORD>(WS_VSCROLL));
    RECT client;
    ::GetClientRect(hPage, &client);
    EXPECT_TRUE(IsRect(RectIn(hButton, hPage), client.right - 100, 250, 75, 23));
    ::SendMessageA(hPage, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    const int wheeled = ::GetScrollPos(hPage, SB_VERT);
    EXPECT_GT(wheeled, 0);
    EXPECT_TRUE(IsRect(RectIn(hButton, hPage), client.right - 100, 250 - wheeled, 75, 23));
    ::SendMessageA(hPage, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(::GetScrollPos(hPage, SB_VERT), 100);
    EXPECT_TRUE(IsRect(RectIn(hButton, hPage), client.right - 100, 150, 75, 23));

    // Room for the design and no more: the bar goes, and none comes for the
    // width it gave back.
    m_pView->MoveWindow(0, 0, 420, 380);
    EXPECT_EQ(bars(), 0u);
    EXPECT_TRUE(IsRect(RectIn(hButton, hPage), 300, 250, 75, 23));
    m_pView->MoveWindow(0, 0, 800, 600);
    EXPECT_EQ(bars(), 0u);
    EXPECT_TRUE(IsRect(RectIn(hButton, hPage), 680, 470, 75, 23));
}

TEST_F(WizardTest, ShowPageWithAnUnknownIdKeepsTheCurrentPage)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    EXPECT_FALSE(m_pView->ShowPage(4711));
    EXPECT_EQ(m_log, Log({"first leave"}));
    EXPECT_EQ(m_pView->GetCurrentPage(), m_page[0]);
    EXPECT_TRUE(m_page[0]->IsWindowVisible());
}

TEST_F(WizardTest, ButtonsTellTheCurrentPageWhichDecidesWhereToGo)
{
    AddThreePages([](TestPage** page) {
        page[0]->m_nextId = IDD_TEST_PAGE_SECOND;
        page[1]->m_backId = IDD_TEST_PAGE_FIRST;
    });
    ASSERT_TRUE(CreateWizard());

    Click(Control(CWizardView::IDC_NEXT).m_hWnd, 50, 15);
    EXPECT_EQ(m_log, Log({"first next", "first leave", "second activate"}));
    EXPECT_EQ(m_pView->GetCurrentPage(), m_page[1]);
    EXPECT_TRUE(m_page[1]->IsWindowVisible());
    EXPECT_FALSE(m_page[0]->IsWindowVisible());
    EXPECT_EQ(HeaderSelection(), 1);

    m_log.clear();
    m_page[1]->m_bBackEnabled = TRUE;
    m_pView->UpdateButtons();
    Click(Control(CWizardView::IDC_PREVIOUS).m_hWnd, 50, 15);
    EXPECT_EQ(m_log, Log({"second back", "second leave", "first activate"}));
    EXPECT_EQ(HeaderSelection(), 0);
}

TEST_F(WizardTest, ButtonsFollowThePageFlags)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    EXPECT_TRUE(Control(CWizardView::IDC_NEXT).IsWindowEnabled());
    EXPECT_FALSE(Control(CWizardView::IDC_PREVIOUS).IsWindowEnabled());
    m_page[0]->m_bNextEnabled = FALSE;
    m_page[0]->m_bBackEnabled = TRUE;
    m_pView->UpdateButtons();
    EXPECT_FALSE(Control(CWizardView::IDC_NEXT).IsWindowEnabled());
    EXPECT_TRUE(Control(CWizardView::IDC_PREVIOUS).IsWindowEnabled());

    Click(Control(CWizardView::IDC_NEXT).m_hWnd, 50, 15);
    EXPECT_TRUE(m_log.empty()) << "a disabled Next button tells nobody";
}

TEST_F(WizardTest, HeaderClicksShowAvailablePagesOnly)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());

    ClickStep(2);
    EXPECT_EQ(m_log, Log({"first leave", "third activate"}));
    EXPECT_EQ(m_pView->GetCurrentPage(), m_page[2]);
    EXPECT_EQ(HeaderSelection(), 2);

    m_log.clear();
    m_page[1]->m_available = false;
    ClickStep(1);
    EXPECT_EQ(m_log, Log({"third leave", "third activate"}));
    EXPECT_EQ(m_pView->GetCurrentPage(), m_page[2]);
    EXPECT_EQ(HeaderSelection(), 2) << "the selection goes back to the current step";

    m_log.clear();
    m_pView->OnHeaderItemClicked(3);
    m_pView->OnHeaderItemClicked(-1);
    EXPECT_TRUE(m_log.empty()) << "indexes outside the steps are ignored";
    EXPECT_EQ(m_pView->GetCurrentPage(), m_page[2]);
}

TEST_F(WizardTest, APageMayGiveNextAnotherCaptionAndPicture)
{
    AddThreePages([](TestPage** page) { page[1]->m_start = true; });
    ASSERT_TRUE(CreateWizard());
    EXPECT_TRUE(NextShowsColour(kNextArrow));

    m_pView->ShowPage(IDD_TEST_PAGE_SECOND);
    EXPECT_EQ(NextCaption(), "Start");
    EXPECT_TRUE(NextShowsColour(kStartArrow));
    EXPECT_FALSE(NextShowsColour(kNextArrow));

    m_pView->ShowPage(IDD_TEST_PAGE_THIRD);
    EXPECT_EQ(NextCaption(), "Next");
    EXPECT_TRUE(NextShowsColour(kNextArrow));
    EXPECT_FALSE(NextShowsColour(kStartArrow));
}

TEST_F(WizardTest, DocumentUpdatesReachEveryPage)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    m_doc.UpdateAllViews(nullptr, 7);
    EXPECT_EQ(m_log, Log({"first update 7", "second update 7", "third update 7"}));
}

TEST_F(WizardTest, AWizardCannotBeSaved)
{
    struct EnableRecorder : CCmdUI
    {
        void Enable(BOOL bOn) override { enabled = bOn; }
        int enabled = -1;
    } cmdUI;
    cmdUI.m_nID = ID_FILE_SAVE;
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    EXPECT_TRUE(cmdUI.DoUpdate(m_pView, FALSE));
    EXPECT_EQ(cmdUI.enabled, FALSE);
}

TEST_F(WizardTest, CloseClosesTheFrameAndTheCurrentPageIsLeft)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    HWND hFrame = m_pFrame->m_hWnd;
    m_pView->Close();
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&message);
    EXPECT_FALSE(::IsWindow(hFrame));
    m_pFrame = nullptr;
    EXPECT_EQ(m_log, Log({"first leave"}));
}

TEST_F(WizardTest, EnterAndEscapeDoNotEndAPage)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    HWND hEdit = ::GetDlgItem(m_page[0]->m_hWnd, IDC_TEST_PAGE_EDIT);
    HWND hMemo = ::GetDlgItem(m_page[0]->m_hWnd, IDC_TEST_PAGE_MEMO);
    const auto press = [this](HWND hWnd, WPARAM key) {
        MSG message = {hWnd, WM_KEYDOWN, key, 1};
        if (!CWnd::WalkPreTranslateTree(m_pFrame->m_hWnd, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        MSG pending;
        while (::PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&pending);
    };
    press(hEdit, VK_RETURN);
    press(hEdit, VK_ESCAPE);
    press(hMemo, VK_ESCAPE);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_page[0]->IsWindowVisible());

    press(hMemo, VK_RETURN);
    char text[16] = "";
    ::GetWindowTextA(hMemo, text, sizeof text);
    EXPECT_STREQ(text, "\r\n") << "a control that wants Enter gets it";
    EXPECT_TRUE(m_log.empty());
}

TEST_F(WizardTest, PagesPaintBlueWithWhiteLabels)
{
    AddThreePages();
    ASSERT_TRUE(CreateWizard());
    testing_support::DibSurface surface(10, 10);
    ::SendMessageA(m_page[0]->m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc()), 0);
    EXPECT_EQ(surface.Pixel(5, 5), RGB(52, 110, 167));

    HWND hLabel = ::GetDlgItem(m_page[0]->m_hWnd, IDC_TEST_PAGE_LABEL);
    ::SendMessageA(m_page[0]->m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(surface.Dc()),
        reinterpret_cast<LPARAM>(hLabel));
    EXPECT_EQ(::GetTextColor(surface.Dc()), RGB(255, 255, 255));
    EXPECT_EQ(::GetBkMode(surface.Dc()), TRANSPARENT);
}

} // namespace
