#pragma once
// The window of a CD project: its tracks as a report list (title, begin, end,
// duration) under a small toolbar. Tracks come from files dropped from the
// shell or imported, and from audio that other windows drop; the user plays,
// deletes and reorders them by dragging rows.
#include <memory>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"
#include "classlib/docview/View.h"
#include "classlib/ole/OleDropTarget.h"
#include "commandbars/ToolBar.h"
#include "dialogs/TrackList.h"

class CCDProjectDoc;

class CCDProjectView : public CView
{
    DECLARE_DYNCREATE(CCDProjectView)

public:
    CCDProjectView() = default;
    ~CCDProjectView() override;

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CCDProjectDoc* GetProjectDoc() const;
    CTrackList& GetTrackList() { return m_trackList; }
    // "2 out of 5 tracks are selected".
    CString GetTrackSelectionText() const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDropFiles(HDROP hDropInfo);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnPlay();
    void OnUpdatePlay(CCmdUI* pCmdUI);
    void OnStop();
    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnDelete();
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnImportFile();
    LRESULT OnAudioDrop(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveTrack(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Files dragged in with OLE drag and drop, as file managers drag them;
    // they go where WM_DROPFILES puts them.
    class CFileDropTarget : public COleDropTarget
    {
    public:
        DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    };

    bool IsPlaying() const;
    // Appends the dropped files that an import filter reads, in their order.
    void AddFiles(HDROP hDrop);

    CTrackList m_trackList;
    CVaroToolBar m_toolBar;
    CComPtr<ICoreTask> m_pPlayback;
    CFileDropTarget m_dropTarget;
};
