// Documents open and save through the document manager in the framework's
// archive format, join the recent file list and ask before unsaved changes go.
#include "DocViewFixture.h"

#include <fstream>
#include <iterator>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A text then a 32-bit number: one length byte, the characters, four bytes little-endian.
const std::string kHelloSeven("\x05hello\x07\x00\x00\x00", 10);

TEST_F(DocViewTest, OpenedAndSavedDocumentUpdatesTheRecentFileList)
{
    const std::string first = TemporaryPath("first.tnote");
    const std::string second = TemporaryPath("second.tnote");
    WriteBytes(first, kHelloSeven);

    auto* pDoc = static_cast<CNoteDoc*>(app.OpenDocumentFile(first.c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->m_text, "hello");
    EXPECT_EQ(pDoc->m_number, 7);
    EXPECT_STREQ(pDoc->GetTitle(), "first.tnote");
    EXPECT_STREQ((*app.m_pRecentFileList)[0], first.c_str());
    EXPECT_EQ(MainTitle(), "Test App - first.tnote");

    pDoc->m_text = "changed";
    pDoc->SetModifiedFlag();
    ASSERT_TRUE(pDoc->DoSave(second.c_str()));
    EXPECT_EQ(ReadBytes(second), std::string("\x07" "changed\x07\x00\x00\x00", 12));
    EXPECT_EQ(ReadBytes(first), kHelloSeven);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_STREQ(pDoc->GetPathName(), second.c_str());
    EXPECT_STREQ((*app.m_pRecentFileList)[0], second.c_str());
    EXPECT_STREQ((*app.m_pRecentFileList)[1], first.c_str());

    // A file that is open already brings its document back instead of a second copy.
    EXPECT_EQ(app.OpenDocumentFile(second.c_str()), pDoc);
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);
    EXPECT_TRUE(app.messages.empty());
}

TEST_F(DocViewTest, FailedSaveReportsAndKeepsTheOldFile)
{
    const std::string path = TemporaryPath("kept.tnote");
    WriteBytes(path, kHelloSeven);
    auto* pDoc = static_cast<CNoteDoc*>(app.OpenDocumentFile(path.c_str()));
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_text = "lost?";
    pDoc->SetModifiedFlag();

    const std::string missingFolder = TemporaryPath("no-such-folder\\note.tnote");
    EXPECT_FALSE(pDoc->DoSave(missingFolder.c_str()));
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_STREQ(pDoc->GetPathName(), path.c_str());
    EXPECT_EQ(ReadBytes(path), kHelloSeven);
}

TEST_F(DocViewTest, DamagedFileIsRefusedAndLeavesNoDocument)
{
    const std::string path = TemporaryPath("damaged.tnote");
    WriteBytes(path, std::string("\xFF\xFF\xFF\x10\x00\x00\x00ab", 9)); // a length beyond the end
    EXPECT_EQ(app.OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
    EXPECT_EQ(pMainFrame->MDIGetActive(), nullptr);
}

TEST_F(DocViewTest, ClosingAModifiedDocumentAsksFirst)
{
    CNoteDoc* pDoc = NewNote();
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag();

    app.answers = {IDCANCEL};
    pMainFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    ASSERT_EQ(app.messages.size(), 1u);
    EXPECT_EQ(app.messages[0], "Save changes to Note1?");
    EXPECT_EQ(app.GetOpenDocumentCount(), 1);

    app.answers = {IDNO};
    pMainFrame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(app.GetOpenDocumentCount(), 0);
}

// Exiting asks every document first; a "No" lets its document go only if
// the exit goes ahead. Called off by a later document, the next exit asks
// about the first one again.
TEST_F(DocViewTest, ANoToTheSaveQuestionHoldsOnlyForTheExitItWasGivenTo)
{
    CNoteDoc* pFirst = NewNote();
    CNoteDoc* pSecond = NewNote();
    ASSERT_TRUE(pFirst && pSecond);
    pFirst->SetModifiedFlag();
    pSecond->SetModifiedFlag();

    app.answers = {IDNO, IDCANCEL};
    EXPECT_FALSE(app.SaveAllModified());
    EXPECT_EQ(app.messages.size(), 2u);

    app.messages.clear();
    app.answers = {IDNO, IDNO};
    EXPECT_TRUE(app.SaveAllModified());
    ASSERT_EQ(app.messages.size(), 2u);
    EXPECT_EQ(app.messages[0], "Save changes to Note1?");
}

TEST_F(DocViewTest, RecentFileListSurvivesInTheProfile)
{
    const std::string path = TemporaryPath("remembered.tnote");
    WriteBytes(path, kHelloSeven);
    ASSERT_NE(app.OpenDocumentFile(path.c_str()), nullptr);
    app.SaveStdProfileSettings();
    EXPECT_STREQ(app.GetProfileString("Recent File List", "File1"), path.c_str());

    app.LoadStdProfileSettings(4);
    EXPECT_STREQ((*app.m_pRecentFileList)[0], path.c_str());
}

TEST_F(DocViewTest, FileMenuListsTheRecentFilesNewestFirst)
{
    for (const char* name : {"older.tnote", "newer.tnote"}) {
        const std::string path = TemporaryPath(name);
        WriteBytes(path, kHelloSeven);
        CDocument* pDoc = app.OpenDocumentFile(path.c_str());
        ASSERT_NE(pDoc, nullptr);
        pDoc->OnCloseDocument();
    }
    // The folder of the files is the current one: the menu shows their names alone.
    SetCurrentDirectoryA(folder.c_str());
    HMENU hFile = GetSubMenu(pMainFrame->m_hMenuDefault, 0);
    for (int opened = 0; opened < 2; ++opened) {
        pMainFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), MAKELPARAM(0, FALSE));
        std::vector<std::string> items;
        for (int i = 0; i < GetMenuItemCount(hFile); ++i) {
            char text[MAX_PATH] = {};
            GetMenuStringA(hFile, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            items.emplace_back(text);
        }
        EXPECT_EQ(items, (std::vector<std::string>{"&1 newer.tnote", "&2 older.tnote", "E&xit"}));
    }
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);

    pMainFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST + 1);
    auto* pDoc = static_cast<CNoteDoc*>(pMainFrame->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->GetTitle(), "older.tnote");
}

} // namespace

namespace {

int g_failingDocs = 0;

// Counts its destructions: a document deleted twice counts two.
class CCountedDoc : public CDocument
{
    DECLARE_DYNCREATE(CCountedDoc)
public:
    ~CCountedDoc() override { ++g_failingDocs; }
};
IMPLEMENT_DYNCREATE(CCountedDoc, CDocument)

// A view whose window refuses to be created, as a wizard view without pages does.
class CRefusingView : public CView
{
    DECLARE_DYNCREATE(CRefusingView)
public:
    void OnDraw(CDC*) override {}
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        CView::OnCreate(lpcs); // joins its document first, as a view that fails later does
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRefusingView, CView)
BEGIN_MESSAGE_MAP(CRefusingView, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A view that refuses to be created and whose object outlives its window
// until the program next dispatches messages, as a view holding controls may.
class CLingeringView : public CRefusingView
{
    DECLARE_DYNCREATE(CLingeringView)
public:
    void PostNcDestroy() override { s_pLingering = this; }
    static void Release()
    {
        delete s_pLingering;
        s_pLingering = nullptr;
    }
    static inline CLingeringView* s_pLingering = nullptr;
};
IMPLEMENT_DYNCREATE(CLingeringView, CRefusingView)

// A frame whose window refuses to be created after its view exists.
class CRefusingFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CRefusingFrame)
public:
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        CMDIChildWnd::OnCreate(lpcs);
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRefusingFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CRefusingFrame, CMDIChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace

// A window that cannot be made is reported once, and its document is
// deleted exactly once, whichever part of the window failed.
TEST_F(DocViewTest, WindowThatCannotBeMadeReportsAndDeletesItsDocumentOnce)
{
    const struct
    {
        const char* what;
        CRuntimeClass* frame;
        CRuntimeClass* view;
    } cases[] = {
        {"view refuses", RUNTIME_CLASS(CNoteFrame), RUNTIME_CLASS(CRefusingView)},
        {"frame refuses", RUNTIME_CLASS(CRefusingFrame), RUNTIME_CLASS(CNoteView)},
        {"view goes while the failure is reported", RUNTIME_CLASS(CNoteFrame), RUNTIME_CLASS(CLingeringView)},
    };
    app.whileMessageShows = [] { CLingeringView::Release(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* pFailing = new CMultiDocTemplate(IDR_TEST_NOTE, RUNTIME_CLASS(CCountedDoc), c.frame, c.view);
        app.AddDocTemplate(pFailing);
        g_failingDocs = 0;
        app.messages.clear();
        EXPECT_EQ(pFailing->OpenDocumentFile(nullptr), nullptr);
        PumpPendingMessages();
        EXPECT_EQ(g_failingDocs, 1);
        EXPECT_EQ(app.messages.size(), 1u);
        EXPECT_EQ(pFailing->GetFirstDocPosition(), nullptr);
        EXPECT_EQ(pMainFrame->MDIGetActive(), nullptr);
    }
    app.whileMessageShows = nullptr;
}
