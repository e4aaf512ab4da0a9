#pragma once
// A small MDI program for the document/view tests: a note document that
// saves a text and a number, its view and child frame, and a main frame with
// a status bar. Every class records the commands that pass through it.
#include <gtest/gtest.h>

#include "DocViewTestResource.h"
#include "../windows/RecordingApp.h"

#include "classlib/app/RecentFileList.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/Document.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/docview/MDIFrameWnd.h"
#include "classlib/docview/StatusBar.h"
#include "classlib/docview/View.h"
#include "classlib/files/Archive.h"

#include <functional>
#include <string>
#include <vector>

extern std::vector<std::string> g_route;

class CNoteDoc : public CDocument
{
    DECLARE_DYNCREATE(CNoteDoc)
public:
    void Serialize(CArchive& ar) override;
    BOOL OnRoute(UINT) { g_route.push_back("document"); return FALSE; }
    void OnDocumentCommand() { ++m_nCommands; }
    void OnUpdateIndicator(CCmdUI* pCmdUI);

    CString m_text;
    int m_number = 0;
    int m_nCommands = 0;
    DECLARE_MESSAGE_MAP()
};

class CNoteView : public CView
{
    DECLARE_DYNCREATE(CNoteView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnRoute(UINT) { g_route.push_back("view"); return FALSE; }
    DECLARE_MESSAGE_MAP()
};

class CNoteFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CNoteFrame)
public:
    BOOL OnRoute(UINT) { g_route.push_back("child frame"); return FALSE; }
    DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CTestMainFrame)
public:
    int OnCreate(LPCREATESTRUCTA lpcs);
    BOOL OnRoute(UINT) { g_route.push_back("main frame"); return FALSE; }
    // The text a user sees in a status bar pane.
    std::string PaneText(UINT nID);

    CStatusBar m_wndStatusBar;
    DECLARE_MESSAGE_MAP()
};

class CDocViewApp : public CRecordingApp
{
public:
    BOOL OnRoute(UINT) { g_route.push_back("application"); return TRUE; }
    // What a real message box's own message loop gets done while it shows.
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override
    {
        if (whileMessageShows)
            whileMessageShows();
        return CRecordingApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
    }
    std::function<void()> whileMessageShows;
    DECLARE_MESSAGE_MAP()
};

class DocViewTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CNoteDoc* NewNote();
    CNoteFrame* FrameOf(CDocument* pDoc);
    std::string TemporaryPath(const char* name);
    std::string MainTitle();

    CDocViewApp app;
    CMultiDocTemplate* pTemplate = nullptr;
    CTestMainFrame* pMainFrame = nullptr;
    std::string folder;
};
