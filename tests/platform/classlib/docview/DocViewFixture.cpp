#include "DocViewFixture.h"

#include "classlib/windows/CmdUI.h"

#include <commctrl.h>

std::vector<std::string> g_route;

namespace {

const char kTestRegistryKey[] = "TarnwickClassLibTests";

} // namespace

IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)
BEGIN_MESSAGE_MAP(CNoteDoc, CDocument)
    ON_COMMAND_EX(ID_TEST_ROUTE, OnRoute)
    ON_COMMAND(ID_TEST_DOCUMENT, OnDocumentCommand)
    ON_UPDATE_COMMAND_UI(ID_TEST_INDICATOR, OnUpdateIndicator)
END_MESSAGE_MAP()

void CNoteDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_text << m_number;
    else
        ar >> m_text >> m_number;
}

void CNoteDoc::OnUpdateIndicator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(m_text);
}

IMPLEMENT_DYNCREATE(CNoteView, CView)
BEGIN_MESSAGE_MAP(CNoteView, CView)
    ON_COMMAND_EX(ID_TEST_ROUTE, OnRoute)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CNoteFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CNoteFrame, CMDIChildWnd)
    ON_COMMAND_EX(ID_TEST_ROUTE, OnRoute)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_EX(ID_TEST_ROUTE, OnRoute)
END_MESSAGE_MAP()

int CTestMainFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    static const UINT indicators[] = {ID_SEPARATOR, ID_TEST_INDICATOR, ID_INDICATOR_CAPS};
    if (CMDIFrameWnd::OnCreate(lpcs) == -1 || !m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(indicators, 3))
        return -1;
    return 0;
}

std::string CTestMainFrame::PaneText(UINT nID)
{
    const int nIndex = m_wndStatusBar.CommandToIndex(nID);
    char text[256] = {};
    ::SendMessageA(m_wndStatusBar.m_hWnd, SB_GETTEXTA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text));
    return text;
}

BEGIN_MESSAGE_MAP(CDocViewApp, CRecordingApp)
    ON_COMMAND_EX(ID_TEST_ROUTE, OnRoute)
END_MESSAGE_MAP()

void DocViewTest::SetUp()
{
    g_route.clear();
    app.SetRegistryKey(kTestRegistryKey);
    app.LoadStdProfileSettings(4);
    app.InitApplication();
    pTemplate = new CMultiDocTemplate(IDR_TEST_NOTE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame),
                                      RUNTIME_CLASS(CNoteView));
    app.AddDocTemplate(pTemplate);
    pMainFrame = new CTestMainFrame;
    ASSERT_TRUE(pMainFrame->LoadFrame(IDR_TEST_MAINFRAME));
    app.m_pMainWnd = pMainFrame;
    pMainFrame->ShowWindow(SW_SHOW);

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "classlib-docview-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
}

void DocViewTest::TearDown()
{
    app.CloseAllDocuments(FALSE);
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
    PumpPendingMessages();
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kTestRegistryKey).c_str());
    const std::string pattern = folder + "\\*";
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA(pattern.c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(hFind, &found));
        FindClose(hFind);
    }
    RemoveDirectoryA(folder.c_str());
}

CNoteDoc* DocViewTest::NewNote()
{
    return static_cast<CNoteDoc*>(pTemplate->OpenDocumentFile(nullptr));
}

CNoteFrame* DocViewTest::FrameOf(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    return static_cast<CNoteFrame*>(pDoc->GetNextView(pos)->GetParentFrame());
}

std::string DocViewTest::TemporaryPath(const char* name)
{
    return folder + "\\" + name;
}

std::string DocViewTest::MainTitle()
{
    // The title updates when the program is idle.
    app.OnIdle(0);
    char title[256] = {};
    GetWindowTextA(pMainFrame->m_hWnd, title, sizeof title);
    return title;
}
