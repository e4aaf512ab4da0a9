#include "classlib/docview/PreviewView.h"

#include <algorithm>

#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/GdiHandle.h"
#include "classlib/res/FrameworkResource.h"
#include "classlib/windows/CmdUI.h"

IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {

// The grey around the pages and the gap between them, in pixels.
const COLORREF previewBackground = RGB(128, 128, 128);
const int pageMargin = 8;

} // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_COMMAND(ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_COMMAND(ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::~CPreviewView()
{
    EndPreview();
}

void CPreviewView::EndPreview()
{
    if (m_pPrintView && m_pPreviewInfo) {
        CDC printer;
        printer.Attach(m_hPrinterDC);
        m_pPrintView->OnEndPrinting(&printer, m_pPreviewInfo);
        printer.Detach();
    }
    delete m_pPreviewInfo;
    m_pPreviewInfo = nullptr;
    m_pPrintView = nullptr;
    if (m_bOwnsPrinterDC)
        DeletePreviewPrinterDC(m_hPrinterDC);
    m_bOwnsPrinterDC = FALSE;
    m_hPrinterDC = nullptr;
}

HDC CreatePreviewPrinterDC()
{
    char name[512] = "";
    DWORD size = sizeof name;
    if (::GetDefaultPrinterA(name, &size))
        if (HDC printer = ::CreateDCA("WINSPOOL", name, nullptr, nullptr))
            return printer;
    return ::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
}

void DeletePreviewPrinterDC(HDC printer)
{
    if (!printer)
        return;
    if (::GetObjectType(printer) == OBJ_ENHMETADC)
        ::DeleteEnhMetaFile(::CloseEnhMetaFile(printer));
    else
        ::DeleteDC(printer);
}

namespace {

// Closing a frame that shows a print preview closes the preview.
void ClosePreviewOfFrame(CFrameWnd* frame)
{
    if (auto* preview = DYNAMIC_DOWNCAST(CPreviewView, frame->GetActiveView()))
        preview->ClosePreview();
}

} // namespace

BOOL DoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass, CFrameWnd* pFrame)
{
    if (!pPrintView || !pPreviewViewClass || !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)))
        return FALSE;
    CFrameWnd* frame = pFrame ? pFrame : pPrintView->GetTopLevelFrame();
    if (!frame || !frame->m_hWnd)
        return FALSE;
    HDC printer = CreatePreviewPrinterDC();
    if (!printer)
        return FALSE;
    auto* preview = static_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (!preview) {
        DeletePreviewPrinterDC(printer);
        return FALSE;
    }
    preview->m_pPreviewState = new CPrintPreviewState;
    preview->m_pPreviewState->lpfnCloseProc = ClosePreviewOfFrame;
    preview->m_pPreviewFrame = frame;
    preview->m_pFormerActiveView = frame->GetActiveView();
    preview->m_hPrinterDC = printer;
    preview->m_bOwnsPrinterDC = TRUE;
    frame->OnSetPreviewMode(TRUE, preview->m_pPreviewState);
    // A window that cannot be made has deleted its object; the frame is given back all the same.
    CPrintPreviewState* state = preview->m_pPreviewState;
    if (!preview->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST)) {
        frame->OnSetPreviewMode(FALSE, state);
        delete state;
        return FALSE;
    }
    preview->m_bOwnsPrinterDC = FALSE;
    if (!preview->SetPrintView(pPrintView, printer)) {
        DeletePreviewPrinterDC(printer);
        preview->ClosePreview();
        return FALSE;
    }
    preview->m_bOwnsPrinterDC = TRUE;
    frame->SetActiveView(preview, FALSE);
    frame->RecalcLayout();
    preview->SetFocus();
    return TRUE;
}

void CPreviewView::ClosePreview()
{
    CFrameWnd* frame = m_pPreviewFrame;
    CPrintPreviewState* state = m_pPreviewState;
    CView* former = m_pFormerActiveView;
    m_pPreviewState = nullptr;
    if (!state || !frame || !frame->m_hWnd) {
        delete state;
        DestroyWindow();
        return;
    }
    if (frame->GetActiveView() == this)
        frame->SetActiveView(former, FALSE);
    frame->OnSetPreviewMode(FALSE, state);
    delete state;
    DestroyWindow(); // deletes this
    frame->RecalcLayout();
}

void CPreviewView::OnPreviewClose()
{
    ClosePreview();
}

void CPreviewView::OnPreviewPrint()
{
    // Printing runs from the document's own view once the preview is gone.
    CView* printView = m_pPrintView;
    ClosePreview();
    if (printView && printView->m_hWnd)
        printView->PostMessage(WM_COMMAND, ID_FILE_PRINT);
}

BOOL CPreviewView::SetPrintView(CView* pPrintView, HDC hPrinterDC)
{
    EndPreview();
    if (!pPrintView || !hPrinterDC)
        return FALSE;
    auto* info = new CPrintInfo;
    info->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(info) || info->GetMinPage() > info->GetMaxPage()) {
        delete info;
        return FALSE;
    }
    m_pPrintView = pPrintView;
    m_pPreviewInfo = info;
    m_hPrinterDC = hPrinterDC;
    CDC printer;
    printer.Attach(hPrinterDC);
    pPrintView->OnBeginPrinting(&printer, info);
    printer.Detach();

    m_nPages = m_nZoomOutPages = std::clamp(info->m_nNumPreviewPages, 1u, 2u);
    m_nZoomState = ZOOM_OUT;
    SetCurrentPage(info->m_nCurPage, TRUE);
    return TRUE;
}

UINT CPreviewView::LastFirstPage() const
{
    const UINT minPage = m_pPreviewInfo->GetMinPage();
    const UINT maxPage = m_pPreviewInfo->GetMaxPage();
    return std::max(minPage, maxPage + 1 > m_nPages ? maxPage + 1 - m_nPages : minPage);
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bRedraw)
{
    if (!m_pPreviewInfo)
        return;
    m_nCurrentPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(), LastFirstPage());
    if (bRedraw)
        PageChanged();
}

void CPreviewView::PageChanged()
{
    OnDisplayPageNumber(m_nCurrentPage, m_nPages);
    if (m_hWnd)
        Invalidate();
}

CString CPreviewView::PageNumberText(UINT nPage, UINT nPagesDisplayed) const
{
    if (!m_pPreviewInfo)
        return CString();
    // The first line of the description numbers one page, the second two.
    const CString& desc = m_pPreviewInfo->m_strPageDesc;
    const int lineBreak = desc.Find('\n');
    CString line = nPagesDisplayed == 1 ? desc.Left(lineBreak < 0 ? desc.GetLength() : lineBreak)
                                        : desc.Mid(lineBreak + 1);
    if (const int end = line.Find('\n'); end >= 0)
        line = line.Left(end);
    CString text;
    if (nPagesDisplayed == 1)
        text.Format(line, nPage);
    else
        text.Format(line, nPage, nPage + nPagesDisplayed - 1);
    return text;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    const CString text = PageNumberText(nPage, nPagesDisplayed);
    CWnd* frame = m_hWnd ? GetParentFrame() : nullptr;
    if (frame && frame->m_hWnd)
        frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
}

CRect CPreviewView::GetPageRect(UINT nIndex) const
{
    CRect client;
    GetClientRect(&client);
    const int deviceWidth = std::max(1, GetDeviceCaps(m_hPrinterDC, HORZRES));
    const int deviceHeight = std::max(1, GetDeviceCaps(m_hPrinterDC, VERTRES));
    const int pages = static_cast<int>(m_nPages);
    const int slotWidth = std::max(1, (client.Width() - pageMargin * (pages + 1)) / pages);
    const int slotHeight = std::max(1, client.Height() - 2 * pageMargin);
    // Zooming in enlarges the page that fits by half and then by the whole.
    const int zoomTimes2 = m_nZoomState == ZOOM_OUT ? 2 : m_nZoomState == ZOOM_MIDDLE ? 3 : 4;
    int width = slotWidth;
    int height = MulDiv(width, deviceHeight, deviceWidth);
    if (height > slotHeight) {
        height = slotHeight;
        width = MulDiv(height, deviceWidth, deviceHeight);
    }
    width = width * zoomTimes2 / 2;
    height = height * zoomTimes2 / 2;
    const int left = pageMargin + static_cast<int>(nIndex) * (slotWidth + pageMargin) + std::max(0, (slotWidth - width) / 2);
    return CRect(left, pageMargin, left + width, pageMargin + height);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, previewBackground);
    if (!m_pPrintView || !m_pPreviewInfo)
        return;
    const int deviceWidth = GetDeviceCaps(m_hPrinterDC, HORZRES);
    const int deviceHeight = GetDeviceCaps(m_hPrinterDC, VERTRES);
    for (UINT index = 0; index < m_nPages; ++index) {
        const UINT page = m_nCurrentPage + index;
        if (page > m_pPreviewInfo->GetMaxPage())
            break;
        const CRect pageRect = GetPageRect(index);
        pDC->FillSolidRect(&pageRect, RGB(255, 255, 255));

        // The page is drawn in the printer's device units, scaled onto its rectangle.
        SavedDcState saved(pDC->m_hDC);
        IntersectClipRect(pDC->m_hDC, pageRect.left, pageRect.top, pageRect.right, pageRect.bottom);
        SetMapMode(pDC->m_hDC, MM_ANISOTROPIC);
        SetWindowExtEx(pDC->m_hDC, deviceWidth, deviceHeight, nullptr);
        SetViewportExtEx(pDC->m_hDC, pageRect.Width(), pageRect.Height(), nullptr);
        SetViewportOrgEx(pDC->m_hDC, pageRect.left, pageRect.top, nullptr);
        m_pPreviewInfo->m_nCurPage = page;
        m_pPreviewInfo->m_rectDraw = CRect(0, 0, deviceWidth, deviceHeight);
        m_pPrintView->OnPrepareDC(pDC, m_pPreviewInfo);
        m_pPrintView->OnPrint(pDC, m_pPreviewInfo);
    }
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    SetCurrentPage(m_nCurrentPage > 1 ? m_nCurrentPage - 1 : 1, TRUE);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nZoomOutPages = m_nPages == 1 ? 2 : 1;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState == ZOOM_IN)
        return;
    m_nZoomState = m_nZoomState == ZOOM_OUT ? ZOOM_MIDDLE : ZOOM_IN;
    m_nPages = 1;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState == ZOOM_OUT)
        return;
    m_nZoomState = m_nZoomState == ZOOM_IN ? ZOOM_MIDDLE : ZOOM_OUT;
    if (m_nZoomState == ZOOM_OUT)
        m_nPages = m_nZoomOutPages;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage < LastFirstPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_pPreviewInfo &&
                   m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}
