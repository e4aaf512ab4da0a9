#pragma once
// The frames of an OLE server whose object is in-place active in a
// container: the in-place frame lives in the container's window and puts its
// bars into the container's frame windows, which it reaches through
// wrappers around their handles. The document in-place frame is the same
// frame for servers of documents.
#include "classlib/docview/FrameWnd.h"

class COleCntrFrameWnd;

class COleIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;
    ~COleIPFrameWnd() override;

    // In-place activation begins: the container's frame and document frame
    // (null when it has none) get wrappers, and the server's bars are made
    // in them. FALSE when the bars cannot be made.
    BOOL BeginInPlace(HWND hWndContainerFrame, HWND hWndContainerDoc);
    // The server's bars in the container's frames; TRUE when made.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // The container moved or clipped the object (container client coordinates).
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);

    // The wrappers of the container's frame and document frame; the in-place frame owns them.
    COleCntrFrameWnd* m_pMainFrame = nullptr;
    COleCntrFrameWnd* m_pDocFrame = nullptr;
};

class COleDocIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
};
