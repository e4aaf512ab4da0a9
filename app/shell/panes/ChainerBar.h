// The "Effect Chain" pane: the user assembles an ordered chain of effects,
// switches each on or off, edits their settings, plays the active
// recording's selection through the chain, applies the chain to the
// selection as one undoable step, and keeps chains in effect chain files.
// The chain belongs to the pane, not to a recording: it stays when the
// active recording window changes.
#pragma once

#include "chain/EffectList.h"
#include "NoCustToolBar.h"
#include "ViewLink.h"
#include "chain/TransformChain.h"
#include "docking/DockingControlBar.h"
#include "plugins/PlugInGraph.h"

class CCmdUI;
class CWaveView;

class CChainerBar : public CVaroDockingControlBar, public CViewLink
{
    DECLARE_DYNAMIC(CChainerBar)
public:
    CChainerBar();
    ~CChainerBar() override;

    // Replaces the chain by the file's; a file that is no effect chain is
    // reported and leaves the chain empty. FALSE then.
    BOOL LoadChain(LPCSTR lpszPath);

    // A recording view is linked; any other view or none unlinks.
    void LinkView(CView* pView) override;
    void RefreshLink() override {}

    CTransformChain& GetChain() { return m_chain; }
    CEffectList& GetList() { return m_wndList; }
    CNoCustToolBar& GetToolBar() { return m_wndToolBar; }
    CWaveView* GetLinkedView() const { return m_pView; }
    bool IsPreviewRunning();

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    LRESULT OnSyncChecks(WPARAM wParam, LPARAM lParam);
    LRESULT OnReorder(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    void OnListDblClk(NMHDR* pNotify, LRESULT* pResult);
    void OnListKeyDown(NMHDR* pNotify, LRESULT* pResult);

    void OnAddEffect();
    void OnRemoveEffect();
    void OnApplyChain();
    void OnOpenChain();
    void OnSaveChain();
    void OnPlayPreview();
    void OnStopPreview();
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdateRemoveEffect(CCmdUI* pCmdUI);
    void OnUpdateApplyChain(CCmdUI* pCmdUI);
    void OnUpdateSaveChain(CCmdUI* pCmdUI);
    void OnUpdatePlayPreview(CCmdUI* pCmdUI);
    void OnUpdateStopPreview(CCmdUI* pCmdUI);

    // Adds the entry before the selected one, or at the end when none is
    // selected; the chain takes it.
    void InsertEntry(CTransformInfo* pInfo);
    // Moves entry nFrom before entry nTo (to the head when nTo is no entry).
    void MoveEntry(int nFrom, int nTo);
    // The list again from the chain, one checked item per enabled entry.
    void RebuildList();
    // A running preview plays the chain as it is now, from where it was.
    void RefreshPreview();

    DECLARE_MESSAGE_MAP()

private:
    bool CanApply();
    bool CanPlay();
    // The enabled entries' effects over the selection, in chain order, into
    // the preview graph, which is built over the selection.
    bool BuildPreviewGraph();
    void StopPreview();
    // The preview stopped on a failure of its own: the first entry whose
    // plug-in crashed or hung is named to the user.
    void ReportPreviewFailure();

    CNoCustToolBar m_wndToolBar;
    CPlugInGraph m_graph;
    CTransformChain m_chain;
    CEffectList m_wndList;
    CWaveView* m_pView = nullptr;
};
