#pragma once
// A window that shows a document inside a frame; it receives commands
// before its document.
#include "classlib/windows/Wnd.h"

class CDocument;
class CPrintInfo;

// The style of a view made by a frame.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE)

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // Printing and print preview: set the page range (FALSE cancels), get
    // ready for the device, draw one page into pInfo->m_rectDraw, clean up.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // For OnPreparePrinting: the print dialog (or, printing direct, the
    // default printer) chooses the printer; print preview needs neither.
    // FALSE when the user cancels or no printer is installed (the user is
    // told); otherwise the dialog holds the printer's device context.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // The print command: the printing hooks above run for each chosen page
    // on the chosen printer; a view maps ID_FILE_PRINT to it.
    void OnFilePrint();
    virtual void OnInitialUpdate();
    // Called by the document's UpdateAllViews; the default repaints.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

protected:
    CDocument* m_pDocument = nullptr;
    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};
