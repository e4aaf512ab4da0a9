#include "classlib/docview/View.h"

#include "classlib/docview/Document.h"
#include "classlib/docview/FrameWnd.h"

#include "classlib/app/WinApp.h"
#include "classlib/docview/PrintInfo.h"
#include "classlib/res/FrameworkResource.h"
#ifdef CLASSLIB_HAS_GDI
#include "classlib/gdi/DC.h"
#endif

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

void CView::PostNcDestroy()
{
    delete this;
}

int CView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC hDC = ::BeginPaint(m_hWnd, &paint);
#ifdef CLASSLIB_HAS_GDI
    CDC dc;
    dc.Attach(hDC);
    OnPrepareDC(&dc);
    OnDraw(&dc);
    dc.Detach();
#else
    (void)hDC;
#endif
    ::EndPaint(m_hWnd, &paint);
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // A document that does not know its length prints one page.
    if (pInfo && !pInfo->m_bPreview)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo || !pInfo->m_pPD)
        return FALSE;
    if (pInfo->m_bPreview)
        return TRUE;
    CPrintDialog& dialog = *pInfo->m_pPD;
    dialog.m_pd.Flags |= PD_RETURNDC;
    dialog.m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    dialog.m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    // The dialog starts from the default printer, and without one there is
    // nothing to choose.
    if (!dialog.GetDefaults()) {
        AfxMessageBox(AFX_IDP_NO_PRINTER, MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!pInfo->m_bDirect && dialog.DoModal() != IDOK)
        return FALSE;
    return dialog.GetPrinterDC() != nullptr;
}

namespace {

// The title a print job carries: the document's, else the frame's.
CString PrintJobTitle(CView& view)
{
    if (CDocument* document = view.GetDocument())
        if (!document->GetTitle().IsEmpty())
            return document->GetTitle();
    CString title;
    if (CFrameWnd* frame = view.GetParentFrame())
        frame->GetWindowText(title);
    return title;
}

} // namespace

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    CDC printer;
    printer.Attach(info.m_pPD->GetPrinterDC());
    OnBeginPrinting(&printer, &info);
    const CString title = PrintJobTitle(*this);
    DOCINFOA job{};
    job.cbSize = sizeof job;
    job.lpszDocName = title;
    bool printed = ::StartDocA(printer.GetSafeHdc(), &job) > 0;
    for (UINT page = info.GetFromPage(); printed && page <= info.GetToPage(); ++page) {
        info.m_nCurPage = page;
        OnPrepareDC(&printer, &info);
        if (!info.m_bContinuePrinting)
            break;
        printed = ::StartPage(printer.GetSafeHdc()) > 0;
        if (!printed)
            break;
        info.m_rectDraw.SetRect(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
        printer.DPtoLP(&info.m_rectDraw);
        OnPrint(&printer, &info);
        printed = ::EndPage(printer.GetSafeHdc()) > 0;
    }
    if (printed)
        printed = ::EndDoc(printer.GetSafeHdc()) > 0;
    else
        ::AbortDoc(printer.GetSafeHdc());
    OnEndPrinting(&printer, &info);
    // The dialog keeps its device context.
    printer.Detach();
    if (!printed)
        AfxMessageBox(AFX_IDP_FAILED_TO_PRINT, MB_ICONEXCLAMATION);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    // A click makes this the active view of its frame.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // Keyboard input follows the active view while its frame is active.
    if (bActivate && pActivateView == this) {
        CFrameWnd* pTop = GetTopLevelFrame();
        if (pTop && ::GetActiveWindow() == pTop->m_hWnd)
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
