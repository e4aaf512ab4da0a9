#pragma once
// A view larger than its window: scroll bars move the drawing origin.
#include "classlib/docview/View.h"

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)

public:
    static const SIZE sizeDefault;

    // The document's size in logical units of the mapping mode; page and
    // line default to a tenth and a hundredth of it.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    int GetMapMode() const { return m_nMapMode; }
    void ScrollToPosition(POINT pt);
    // Moves by a device distance, kept inside the scroll ranges; FALSE when nothing moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

protected:
    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;

    // Fits the scroll bars to the window and the document size.
    void UpdateBars();

private:
    CSize ToDevice(SIZE size) const;
    // The new position of one bar for a scroll request.
    int ScrollTarget(int nBar, UINT nSBCode, int nLine, int nPage) const;

    DECLARE_MESSAGE_MAP()
};
