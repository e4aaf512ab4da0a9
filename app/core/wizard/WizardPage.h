// The base of every wizard page: a modeless child dialog on a blue
// background with white labels, whose controls follow the page's edges, and
// whose hooks decide the wizard's navigation. Given less room than its
// design, a page keeps its controls at their designed places and scrolls.
#pragma once

#include "classlib/core/List.h"
#include "classlib/gdi/Brush.h"
#include "dialogs/BaseDialog.h"

class CObject;
class CView;
class CWizardDoc;
class CWizardMgr;

// A control that follows the page's edges. A coordinate of zero or more is a
// distance from the left or top edge, a negative one an offset from the
// right or bottom edge.
struct CAnchorInfo
{
    int nID;
    int nEdges; // 1 left, 2 top, 4 right, 8 bottom
    int left;
    int top;
    int right;
    int bottom;
};

class CWizardPage : public CBaseDialog
{
public:
    enum Edge { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

    CWizardPage(UINT nIDTemplate, CWizardDoc* pDocument, CWizardMgr* pController);

    // The page's id is its dialog template id.
    virtual int GetPageId() = 0;
    // True: stretched over the view's page area; false: design size, centred.
    virtual bool IsResizable() { return false; }
    virtual CString GetInfoText() { return CString(); }
    virtual CString GetTitle();
    // Whether a click on the page's step in the header may show it.
    virtual bool IsAvailable() { return true; }
    // Fills another caption and bitmap resource for the Next button and
    // returns true; false keeps the standard Next button.
    virtual bool GetHeader(CString& strCaption, UINT& nIDBitmap) { return false; }
    virtual void OnActivate() {}
    // The page stops being current, or the view is destroyed.
    virtual void OnLeave() {}
    virtual void OnBack() {}
    virtual void OnNext() {}
    virtual void OnDocumentUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {}
    // The topic F1 opens on the page: by default the wizard's.
    virtual CString GetHelpTopic();

    BOOL OnInitDialog() override;
    // Enter and Escape never end a page; F1 opens the page's help topic; the
    // control that Tab reaches is scrolled into view; the wheel scrolls the
    // page unless it points at the control that has the focus.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bBackEnabled = FALSE;
    BOOL m_bNextEnabled = FALSE;

    int GetDesignWidth() const { return m_nDesignWidth; }
    int GetDesignHeight() const { return m_nDesignHeight; }
    const CList<CAnchorInfo>& GetAnchors() const { return m_anchors; }

protected:
    // Makes the control follow the page's edges in nEdges; called by the
    // concrete pages in their initialisation, after this class's.
    void AddAnchor(int nID, int nEdges);

    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    CWizardMgr* m_pController;
    CWizardDoc* m_pDocument;

private:
    void LayoutAnchors();
    // Shows a scroll bar for each direction in which the client area is
    // smaller than the design, and keeps the scroll position within reach.
    void FitScrollBars();
    // Moves every control so that the design's point lies at the client
    // area's top left corner.
    void ScrollTo(POINT position);
    void ScrollBy(int nBar, int nDistance);
    void ScrollIntoView(HWND hControl);
    void OnScrollBar(int nBar, UINT nSBCode);
    bool WheelScrollsPage(const MSG& msg);
    // One line of the page's font, the unit of a click on a scroll arrow.
    SIZE LineSize();

    CList<CAnchorInfo> m_anchors{10};
    int m_nDesignWidth = 0;
    int m_nDesignHeight = 0;
    POINT m_scroll = {0, 0};
    bool m_bFitting = false;
    CBrush m_brPage;

    DECLARE_MESSAGE_MAP()
};
