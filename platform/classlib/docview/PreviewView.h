#pragma once
// Print preview: a view that shows the pages of another view as they would
// come out of the printer, one or two at a time, with paging and zoom.
#include "classlib/core/Geometry.h"
#include "classlib/core/String.h"
#include "classlib/docview/PrintInfo.h"
#include "classlib/docview/View.h"
#include "classlib/gdi/DC.h"

class CCmdUI;
class CFrameWnd;
struct CPrintPreviewState;

// The device that print preview lays pages out for: the default printer
// when one is installed, else an enhanced metafile of the screen. Null when
// neither can be made; DeletePreviewPrinterDC frees it.
HDC CreatePreviewPrinterDC();
void DeletePreviewPrinterDC(HDC printer);

// Shows a view's pages in a print preview of the given class (a CPreviewView)
// in place of the frame's main pane (by default the view's top-level frame)
// until the preview's Close command; FALSE when no preview can be made.
BOOL DoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass, CFrameWnd* pFrame = nullptr);

class CPreviewView : public CView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    enum ZoomState
    {
        ZOOM_OUT,
        ZOOM_MIDDLE,
        ZOOM_IN
    };

    CPreviewView() = default;
    ~CPreviewView() override;

    // Previews the print view's pages as laid out for the printer's device
    // context, which the caller keeps; FALSE when the view declines.
    BOOL SetPrintView(CView* pPrintView, HDC hPrinterDC);
    // Shows the page first (kept inside the page range).
    void SetCurrentPage(UINT nPage, BOOL bRedraw);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // Pages shown side by side now.
    UINT GetPagesShown() const { return m_nPages; }
    // Where the page of the given index (0 or 1) is drawn in the client area.
    CRect GetPageRect(UINT nIndex) const;

    void OnDraw(CDC* pDC) override;

    // Ends a preview that DoPrintPreview started: the frame gets its pane,
    // bars and menu back and the preview window goes.
    void ClosePreview();

protected:
    // Tells the user which pages are shown; the frame's message line by default.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    // The page description's line for the pages shown, filled in.
    CString PageNumberText(UINT nPage, UINT nPagesDisplayed) const;

    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CView* m_pPrintView = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    HDC m_hPrinterDC = nullptr;
    UINT m_nPages = 1;
    UINT m_nZoomOutPages = 1;
    ZoomState m_nZoomState = ZOOM_OUT;
    UINT m_nCurrentPage = 1;
    // Set by DoPrintPreview: what the frame put aside, and the view active before.
    CPrintPreviewState* m_pPreviewState = nullptr;
    CFrameWnd* m_pPreviewFrame = nullptr;
    CView* m_pFormerActiveView = nullptr;
    BOOL m_bOwnsPrinterDC = FALSE;

private:
    friend BOOL DoPrintPreview(CView*, CRuntimeClass*, CFrameWnd*);
    void EndPreview();
    // The last page that can be shown first.
    UINT LastFirstPage() const;
    void PageChanged();
};
