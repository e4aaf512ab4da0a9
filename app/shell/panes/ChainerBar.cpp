#include "ChainerBar.h"

#include <memory>

#include "CoreResource.h"
#include "PanesResource.h"
#include "WaveView.h"
#include "chain/ChainListEdit.h"
#include "classlib/dialogs/FileDialog.h"
#include "classlib/windows/CmdUI.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/TrackList.h"
#include "document/AudioDoc.h"
#include "document/PlaybackDeviceSource.h"
#include "tasks/DXFilterTask.h"

IMPLEMENT_DYNAMIC(CChainerBar, CVaroDockingControlBar)

BEGIN_MESSAGE_MAP(CChainerBar, CVaroDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SYNC_CHECKS, OnSyncChecks)
    ON_MESSAGE(WM_USER, OnReorder)
    ON_NOTIFY(NM_CLICK, IDC_EFFECT_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_EFFECT_LIST, OnListDblClk)
    ON_NOTIFY(TVN_KEYDOWN, IDC_EFFECT_LIST, OnListKeyDown)
    ON_COMMAND(ID_CHAIN_ADD, OnAddEffect)
    ON_COMMAND(ID_CHAIN_REMOVE, OnRemoveEffect)
    ON_COMMAND(ID_CHAIN_APPLY, OnApplyChain)
    ON_COMMAND(ID_CHAIN_OPEN, OnOpenChain)
    ON_COMMAND(ID_CHAIN_SAVE, OnSaveChain)
    ON_COMMAND(ID_CHAIN_PLAY, OnPlayPreview)
    ON_COMMAND(ID_CHAIN_STOP, OnStopPreview)
    ON_UPDATE_COMMAND_UI(ID_CHAIN_ADD, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_CHAIN_REMOVE, OnUpdateRemoveEffect)
    ON_UPDATE_COMMAND_UI(ID_CHAIN_APPLY, OnUpdateApplyChain)
    ON_UPDATE_COMMAND_UI(ID_CHAIN_OPEN, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_CHAIN_SAVE, OnUpdateSaveChain)
    ON_UPDATE_COMMAND_UI(ID_CHAIN_PLAY, OnUpdatePlayPreview)
    ON_UPDATE_COMMAND_UI(ID_CHAIN_STOP, OnUpdateStopPreview)
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kPreviewTimer = 100;
constexpr UINT kPreviewPeriod = 20;
constexpr int kToolBarHeight = 25;

CString ChainFileFilter()
{
    CString strFilter;
    strFilter.LoadString(IDS_CHAIN_FILE_FILTER);
    return strFilter + "|";
}

} // namespace

CChainerBar::CChainerBar() = default;

CChainerBar::~CChainerBar() = default;

int CChainerBar::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CVaroDockingControlBar::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndList.CreateEx(WS_EX_CLIENTEDGE, WC_TREEVIEWA, nullptr, WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES,
                            CRect(0, 0, 0, 0), this, IDC_EFFECT_LIST))
        return -1;
    // The pane's own commands: the toolbar asks the pane, not the frame.
    if (m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP, {0, 0, 0, 0},
                              IDR_CHAIN_TOOLBAR) &&
        m_wndToolBar.LoadToolBar(IDR_CHAIN_TOOLBAR, IDB_CHAIN_TOOLBAR, 0, TRUE, 0, 0, IDB_CHAIN_TOOLBAR)) {
        m_wndToolBar.SetOwner(this);
        m_wndToolBar.routeToFrame = FALSE;
    }
    return 0;
}

void CChainerBar::OnSize(UINT nType, int cx, int cy)
{
    CVaroDockingControlBar::OnSize(nType, cx, cy);
    if (m_wndToolBar.m_hWnd)
        m_wndToolBar.SetWindowPos(nullptr, 0, 0, cx, kToolBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_wndList.m_hWnd)
        m_wndList.SetWindowPos(nullptr, 0, kToolBarHeight - 1, cx, cy - (kToolBarHeight - 1),
                               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CChainerBar::OnDestroy()
{
    StopPreview();
    CVaroDockingControlBar::OnDestroy();
}

BOOL CChainerBar::LoadChain(LPCSTR lpszPath)
{
    const BOOL bLoaded = LoadChainReporting(m_chain, lpszPath);
    RebuildList();
    RefreshPreview();
    return bLoaded;
}

void CChainerBar::LinkView(CView* pView)
{
    CWaveView* pWaveView = pView && pView->IsKindOf(RUNTIME_CLASS(CWaveView)) ? static_cast<CWaveView*>(pView)
                                                                               : nullptr;
    // The preview plays the linked recording and moves its cursor: it does
    // not carry over to another one.
    if (pWaveView != m_pView)
        StopPreview();
    m_pView = pWaveView;
}

void CChainerBar::RebuildList()
{
    ShowChain(m_chain, m_wndList);
}

void CChainerBar::InsertEntry(CTransformInfo* pInfo)
{
    InsertBeforeSelection(m_chain, m_wndList, pInfo);
    RebuildList();
    RefreshPreview();
}

void CChainerBar::MoveEntry(int nFrom, int nTo)
{
    if (!MoveChainEntry(m_chain, nFrom, nTo))
        return;
    RebuildList();
    RefreshPreview();
}

void CChainerBar::OnAddEffect()
{
    if (std::unique_ptr<CTransformInfo> pInfo = ChooseNewEffect())
        InsertEntry(pInfo.release());
}

void CChainerBar::OnRemoveEffect()
{
    std::unique_ptr<CTransformInfo> pInfo = RemoveSelectedEntry(m_chain, m_wndList);
    if (!pInfo)
        return;
    RebuildList();
    // The running preview lets go of the effect before it goes.
    RefreshPreview();
}

LRESULT CChainerBar::OnSyncChecks(WPARAM, LPARAM)
{
    if (ReadChainChecks(m_chain, m_wndList))
        RefreshPreview();
    return 0;
}

LRESULT CChainerBar::OnReorder(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kReorderRows)
        MoveEntry(static_cast<int>(lParam / kReorderFactor), static_cast<int>(lParam % kReorderFactor));
    return 0;
}

void CChainerBar::OnListClick(NMHDR*, LRESULT* pResult)
{
    SelectItemUnderCursor(m_wndList);
    PostMessage(WM_SYNC_CHECKS);
    *pResult = 0;
}

void CChainerBar::OnListKeyDown(NMHDR* pNotify, LRESULT* pResult)
{
    if (reinterpret_cast<NMTVKEYDOWN*>(pNotify)->wVKey == VK_SPACE)
        PostMessage(WM_SYNC_CHECKS);
    *pResult = 0;
}

void CChainerBar::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    if (CTransformInfo* pInfo = SelectedChainEntry(m_chain, m_wndList))
        pInfo->ShowEditor(true);
    *pResult = 0;
}

void CChainerBar::OnOpenChain()
{
    const CString path = PromptForChainFile(this);
    if (!path.IsEmpty())
        LoadChain(path);
}

void CChainerBar::OnSaveChain()
{
    // What the user typed into an open settings dialog is saved too.
    if (!m_chain.ApplyEditors())
        return;
    const CString strFilter = ChainFileFilter();
    CFileDialog dialog(FALSE, "aec", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, this);
    if (dialog.DoModal() != IDOK || m_chain.Save(dialog.GetPathName()))
        return;
    CString text;
    text.Format(IDS_CANNOT_SAVE_FILE, static_cast<LPCSTR>(dialog.GetPathName()));
    AppMessageBoxText(text);
}

bool CChainerBar::CanApply()
{
    if (!m_pView || IsPreviewRunning())
        return false;
    const CSection selection = m_pView->GetSelection();
    return !m_pView->GetDocument()->m_pRunningTask && selection.m_nEnd > selection.m_nStart;
}

void CChainerBar::OnApplyChain()
{
    if (!CanApply() || !m_chain.ApplyEditors())
        return;
    CAudioDoc* pDoc = m_pView->GetDocument();
    const CSection selection = m_pView->GetSelection();
    CString strName;
    strName.LoadString(IDS_EFFECT_CHAIN);
    auto pTask = std::make_unique<CDXFilterTask>(strName, pDoc->m_pAudio, pDoc->GetTaskDestination(),
                                                 m_pView->GetChannelMask(), selection);
    for (POSITION pos = m_chain.GetHeadPosition(); pos;) {
        CTransformInfo* pInfo = m_chain.GetNext(pos);
        if (!pInfo->m_nEnabled || !pInfo->m_pTransform)
            continue;
        pInfo->m_pTransform->SetRange(selection.m_nStart, selection.m_nEnd);
        pTask->AddPlugIn(pInfo->m_pTransform);
    }
    pDoc->StartNewTask(std::move(pTask));
}

bool CChainerBar::IsPreviewRunning()
{
    return m_graph.IsRunning();
}

bool CChainerBar::CanPlay()
{
    if (!m_pView)
        return false;
    IAudioDevice* pDevice = GetAppPlaybackDevice();
    short nBusy = 0;
    if (pDevice && (FAILED(pDevice->IsBusy(&nBusy)) || nBusy != 0))
        return false;
    const CSection selection = m_pView->GetSelection();
    return selection.m_nEnd > selection.m_nStart;
}

bool CChainerBar::BuildPreviewGraph()
{
    if (!m_pView)
        return false;
    CAudioDoc* pDoc = m_pView->GetDocument();
    const CSection selection = m_pView->GetSelection();
    for (POSITION pos = m_chain.GetHeadPosition(); pos;) {
        CTransformInfo* pInfo = m_chain.GetNext(pos);
        if (!pInfo->m_nEnabled || !pInfo->m_pTransform)
            continue;
        pInfo->m_pTransform->SetRange(selection.m_nStart, selection.m_nEnd);
        m_graph.m_plugIns.AddTail(pInfo->m_pTransform);
    }
    long nMask = -1;
    if (IWaveDisplay* pDisplay = m_pView->GetDisplay())
        pDisplay->get_ChannelMask(&nMask);
    nMask &= (1L << pDoc->GetChannelCount()) - 1;
    CComPtr<IAudioReader> reader;
    pDoc->m_pAudio.QueryInterface(&reader);
    return reader && m_graph.Build(selection, reader, static_cast<int>(nMask), GetAppPlaybackDevice());
}

void CChainerBar::OnPlayPreview()
{
    if (!CanPlay() || IsPreviewRunning() || !m_chain.ApplyEditors())
        return;
    m_graph.Reset();
    if (!BuildPreviewGraph() || !m_graph.Run()) {
        m_graph.Reset();
        return;
    }
    for (POSITION pos = m_chain.GetHeadPosition(); pos;)
        m_chain.GetNext(pos)->ShowEditor(false);
    SetTimer(kPreviewTimer, kPreviewPeriod, nullptr);
}

void CChainerBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPreviewTimer) {
        CVaroDockingControlBar::OnTimer(nIDEvent);
        return;
    }
    int64_t nPosition = 0;
    if (FAILED(m_graph.GetSourcePosition(nPosition))) {
        ReportPreviewFailure();
        return;
    }
    if (m_pView && m_pView->GetDisplay())
        m_pView->GetDisplay()->put_Cursor(m_graph.GetPosition());
}

void CChainerBar::ReportPreviewFailure()
{
    StopPreview();
    if (m_pView)
        m_chain.ReportFailedPlugIn(m_pView->GetDocument()->GetSampleRate(), m_pView->GetDocument()->GetChannelCount());
}

void CChainerBar::StopPreview()
{
    if (m_hWnd)
        KillTimer(kPreviewTimer);
    if (m_graph.m_pControl)
        m_graph.m_pControl->Stop();
    m_graph.Reset();
}

void CChainerBar::OnStopPreview()
{
    StopPreview();
    if (m_pView && m_pView->GetDisplay())
        m_pView->GetDisplay()->put_Cursor(m_pView->GetSelection().m_nStart);
}

void CChainerBar::RefreshPreview()
{
    if (!IsPreviewRunning())
        return;
    m_graph.Stop();
    m_graph.Reset();
    if (BuildPreviewGraph())
        m_graph.Resume();
}

void CChainerBar::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CChainerBar::OnUpdateRemoveEffect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndList.GetSelectedItem() != nullptr);
}

void CChainerBar::OnUpdateApplyChain(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanApply());
}

void CChainerBar::OnUpdateSaveChain(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_chain.IsEmpty());
}

void CChainerBar::OnUpdatePlayPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanPlay());
}

void CChainerBar::OnUpdateStopPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPreviewRunning());
}
