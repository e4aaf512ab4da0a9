#include "frames/PrintPreviewView.h"

#include "classlib/docview/FrameWnd.h"
#include "classlib/docview/MDIChildWnd.h"
#include "classlib/gdi/DC.h"
#include "classlib/res/FrameworkResource.h"
#include "frames/StatusBar.h"
#include "theme/VisualManager.h"

IMPLEMENT_DYNCREATE(CVaroPrintPreviewView, CPreviewView)

CVaroPrintPreviewView* varoActivePrintPreview = nullptr;

BEGIN_MESSAGE_MAP(CVaroPrintPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVaroPrintPreviewView::~CVaroPrintPreviewView()
{
    if (varoActivePrintPreview == this)
        varoActivePrintPreview = nullptr;
}

int CVaroPrintPreviewView::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CPreviewView::OnCreate(createStruct) == -1)
        return -1;
    varoActivePrintPreview = this;
    // A preview inside an MDI child belongs to the main frame's bars.
    frame = GetParentFrame();
    if (frame && frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        frame = frame->GetTopLevelFrame();
    if (!frame)
        return 0;
    CWnd* bar = CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_STATUS_BAR));
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CVaroStatusBar))) {
        statusBar = static_cast<CVaroStatusBar*>(bar);
        statusBar->SetPaneText(CVaroStatusBar::stretchPaneIndex, nullptr);
    }
    return 0;
}

void CVaroPrintPreviewView::OnDestroy()
{
    if (statusBar && statusBar->m_hWnd)
        statusBar->SetPaneText(CVaroStatusBar::stretchPaneIndex, nullptr);
    statusBar = nullptr;
    if (varoActivePrintPreview == this)
        varoActivePrintPreview = nullptr;
    CPreviewView::OnDestroy();
}

BOOL CVaroPrintPreviewView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (GetVisualManager()->OnEraseMDIClientArea(dc->m_hDC, client))
        return TRUE;
    return CPreviewView::OnEraseBkgnd(dc);
}

void CVaroPrintPreviewView::OnDisplayPageNumber(UINT page, UINT pagesShown)
{
    const CString shown = PageNumberText(page, pagesShown);
    if (statusBar && statusBar->m_hWnd)
        statusBar->SetPaneText(CVaroStatusBar::stretchPaneIndex, shown);
    else if (frame && frame->m_hWnd)
        frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(shown)));
}
