#pragma once
// COleDropSource: the source side of a drag; its virtual operations decide
// when the drag starts, goes on, drops or is cancelled, and which cursor
// shows.
#include <ole2.h>

#include "classlib/core/Object.h"
#include "classlib/ole/DropEffect.h"

class CWnd;

class COleDropSource : public CObject
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();
    ~COleDropSource() override;

    // Escape or the other button cancels; releasing the button that started
    // the drag drops.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // With an empty start rectangle the drag starts at once. Otherwise the
    // mouse is captured by pWnd until it leaves the rectangle or the drag
    // delay passes (TRUE), or the button is released or Escape pressed (FALSE).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    // The IDropSource handed to OLE, without a new reference.
    IDropSource* GetDropSource();

    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = 0;
    RECT m_rectStartDrag = {};

    // The system's drag settings, read once.
    static int nDragMinDist;
    static int nDragDelay;

private:
    class XDropSource : public IDropSource
    {
    public:
        explicit XDropSource(COleDropSource* owner) : m_owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override { return 1; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
        STDMETHODIMP GiveFeedback(DWORD effect) override;

    private:
        COleDropSource* m_owner;
    };
    XDropSource m_xDropSource{this};
};
