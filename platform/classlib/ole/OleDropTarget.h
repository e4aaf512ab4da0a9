#pragma once
// COleDropTarget: a window's side of OLE drag and drop. Register it for a
// window; OLE then calls the virtual operations with the window and the
// dragged data. The default answers refuse every drop.
#include <ole2.h>

#include "classlib/core/Geometry.h"
#include "classlib/core/Object.h"
#include "classlib/ole/DropEffect.h"
#include "classlib/ole/OleDataObject.h"

class CWnd;

class COleDropTarget : public CObject
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // FALSE when OLE refuses (for example when the window already has a
    // target or OLE is not initialised).
    BOOL Register(CWnd* pWnd);
    // Also done by the destructor and when the window is destroyed.
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Answers -1 to fall back to OnDrop with the effect of the last drag-over.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    // DROPEFFECT_SCROLL (with the effect) while the point is in the window's
    // scroll band; the default never scrolls.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // The IDropTarget registered with OLE, without a new reference.
    IDropTarget* GetDropTarget();

    HWND m_hWnd = nullptr;              // the registered window
    LPDATAOBJECT m_lpDataObject = nullptr; // the data of the drag in progress
    UINT m_nTimerID = 0xFFFF;           // scroll code of the last drag-over (0xFFFF: none)
    DWORD m_dwLastTick = 0;             // when automatic scrolling last moved
    UINT m_nScrollDelay = 0;            // the wait before the next scroll step
    DROPEFFECT m_dropEffectCurrent = DROPEFFECT_NONE;

    // The system's drag-scroll settings, read once.
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;

private:
    class XDropTarget : public IDropTarget
    {
    public:
        explicit XDropTarget(COleDropTarget* owner) : m_owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
        STDMETHODIMP_(ULONG) AddRef() override { return 1; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;
        STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
        STDMETHODIMP DragLeave() override;
        STDMETHODIMP Drop(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;

    private:
        COleDropTarget* m_owner;
    };

    CPoint ClientPoint(POINTL point) const;
    DROPEFFECT Over(DWORD keyState, POINTL point, DWORD allowed, bool entering);
    void EndDrag();

    XDropTarget m_xDropTarget{this};
    COleDataObject m_dataObject;
};
