#include "CDProjectView.h"

#include <shellapi.h>

#include <memory>
#include <vector>

#include "AudioDrop.h"
#include "CDProjectDoc.h"
#include "CDProjectResource.h"
#include "EngineServices.h"
#include "FilterLookup.h"
#include "TimeString.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/core/KernelHandle.h"
#include "classlib/core/MappedView.h"
#include "classlib/dialogs/FileDialog.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/windows/WindowMessageMap.h"
#include "document/PlaybackDeviceSource.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CCDProjectView, CView)

namespace {

const UINT kTrackListId = 1008;
const UINT kToolBarId = 59402;
const int kToolBarHeight = 30;
const int kToolBarBorder = 3;
const long kCDSampleRate = 44100;
const DWORD kImportBufferBytes = 32768;
// The toolbar resource ends with CD Properties after a separator; the
// project window offers that command on its menu instead.
const int kPropertiesButton = 8;
const int kPropertiesSeparator = 7;

// The drop block's layout: the point, the source window, then the stream.
const size_t kWindowOffset = 8;
const size_t kStreamOffset = 32;

UINT g_nAudioDrop = AudioDropMessage();

CString FormatFrames(int64_t nFrames)
{
    CTimeString text;
    text.m_nSampleRate = kCDSampleRate;
    text.Format(nFrames);
    return text;
}

// The window's text, or its nearest ancestor's that has one.
CString SourceName(HWND hWnd)
{
    char text[100] = {};
    while (hWnd && ::IsWindow(hWnd)) {
        ::GetWindowTextA(hWnd, text, sizeof text);
        if (text[0])
            break;
        hWnd = ::GetParent(hWnd);
    }
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CCDProjectView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DROPFILES()
    ON_WM_KEYDOWN()
    ON_COMMAND(ID_CD_PLAY, OnPlay)
    ON_UPDATE_COMMAND_UI(ID_CD_PLAY, OnUpdatePlay)
    ON_COMMAND(ID_CD_STOP, OnStop)
    ON_UPDATE_COMMAND_UI(ID_CD_STOP, OnUpdateStop)
    ON_COMMAND(ID_CD_DELETE_TRACKS, OnDelete)
    ON_UPDATE_COMMAND_UI(ID_CD_DELETE_TRACKS, OnUpdateDelete)
    ON_COMMAND(ID_CD_IMPORT_FILE, OnImportFile)
    ON_REGISTERED_MESSAGE(g_nAudioDrop, OnAudioDrop)
    ON_MESSAGE(WM_USER, OnMoveTrack)
END_MESSAGE_MAP()

CCDProjectView::~CCDProjectView()
{
    if (m_pPlayback)
        m_pPlayback->Abort();
}

CCDProjectDoc* CCDProjectView::GetProjectDoc() const
{
    return dynamic_cast<CCDProjectDoc*>(GetDocument());
}

void CCDProjectView::OnDraw(CDC*) {}

int CCDProjectView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    ::DragAcceptFiles(m_hWnd, TRUE);
    m_dropTarget.Register(this);
    m_trackList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, CRect(0, 0, 0, 0), this, kTrackListId);
    if (m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | VARO_CBRS_ALIGN_TOP | VARO_CBRS_BORDER_BOTTOM, {1, 1, 1, 1},
                           kToolBarId) &&
        m_toolBar.LoadToolBar(IDR_CD_PROJECT_TOOLBAR, IDB_CD_PROJECT_TOOLBAR, 0, FALSE, 0, 0, IDB_CD_PROJECT_TOOLBAR)) {
        m_toolBar.RemoveButton(kPropertiesButton);
        m_toolBar.RemoveButton(kPropertiesSeparator);
        CString burn;
        burn.LoadString(IDS_CD_BURN_BUTTON);
        m_toolBar.SetButtonText(0, std::string(burn));
        if (CVaroToolbarButton* pBurn = m_toolBar.GetButton(0))
            pBurn->showText = TRUE;
        m_toolBar.leftBorder = m_toolBar.topBorder = m_toolBar.rightBorder = m_toolBar.bottomBorder = kToolBarBorder;
        m_toolBar.UpdateBarSize();
    }
    const UINT columns[] = {IDS_CD_COLUMN_TITLE, IDS_CD_COLUMN_BEGIN, IDS_CD_COLUMN_END, IDS_CD_COLUMN_DURATION};
    const int widths[] = {300, 80, 80, 80};
    for (int i = 0; i < 4; ++i) {
        CString heading;
        heading.LoadString(columns[i]);
        m_trackList.InsertColumn(i, heading, LVCFMT_LEFT, widths[i]);
    }
    if (CWnd* pFrame = GetParent())
        pFrame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    m_trackList.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    return 0;
}

void CCDProjectView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    CRect client;
    GetClientRect(&client);
    if (m_toolBar.m_hWnd)
        m_toolBar.MoveBar(CRect(client.left, client.top, client.right, client.top + kToolBarHeight), TRUE, nullptr);
    if (m_trackList.m_hWnd)
        m_trackList.MoveWindow(client.left, client.top + kToolBarHeight, client.Width(),
                               client.bottom - (client.top + kToolBarHeight));
}

void CCDProjectView::OnUpdate(CView*, LPARAM, CObject*)
{
    CCDProjectDoc* pDoc = GetProjectDoc();
    if (!pDoc || !m_trackList.m_hWnd)
        return;
    m_trackList.DeleteAllItems();
    const std::vector<CCDTrack> tracks = pDoc->GetTracks();
    int64_t nPosition = 0;
    for (int i = 0; i < static_cast<int>(tracks.size()); ++i) {
        const CCDTrack& track = tracks[static_cast<size_t>(i)];
        const int64_t nBegin = nPosition + track.m_nPause;
        m_trackList.InsertItem(i, track.m_text.m_strTitle);
        m_trackList.SetItemText(i, 1, FormatFrames(nBegin));
        m_trackList.SetItemText(i, 2, FormatFrames(nBegin + track.m_nLength));
        m_trackList.SetItemText(i, 3, FormatFrames(track.m_nLength));
        nPosition = nBegin + track.m_nLength;
    }
}

CString CCDProjectView::GetTrackSelectionText() const
{
    CString format, text;
    format.LoadString(IDS_CD_TRACK_SELECTION);
    const int nSelected = m_trackList.m_hWnd ? static_cast<int>(m_trackList.GetSelectedCount()) : 0;
    const int nCount = m_trackList.m_hWnd ? m_trackList.GetItemCount() : 0;
    text.Format(format, nSelected, nCount);
    return text;
}

void CCDProjectView::AddFiles(HDROP hDrop)
{
    const UINT nFiles = ::DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < nFiles; ++i) {
        char path[MAX_PATH + 1] = {};
        if (::DragQueryFileA(hDrop, i, path, sizeof path) > 0 && GetProjectDoc())
            GetProjectDoc()->AddFile(path);
    }
}

void CCDProjectView::OnDropFiles(HDROP hDropInfo)
{
    AddFiles(hDropInfo);
    ::DragFinish(hDropInfo);
}

DROPEFFECT CCDProjectView::CFileDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                        CPoint point)
{
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CCDProjectView::CFileDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    return pDataObject->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

BOOL CCDProjectView::CFileDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    auto* pView = dynamic_cast<CCDProjectView*>(pWnd);
    const std::unique_ptr<void, HGLOBAL (*)(HGLOBAL)> files(pView ? pDataObject->GetGlobalData(CF_HDROP) : nullptr,
                                                            ::GlobalFree);
    if (!files)
        return FALSE;
    pView->AddFiles(static_cast<HDROP>(files.get()));
    return TRUE;
}

void CCDProjectView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DELETE)
        SendMessage(WM_COMMAND, ID_CD_DELETE_TRACKS);
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

bool CCDProjectView::IsPlaying() const
{
    VARIANT_BOOL bRunning = VARIANT_FALSE;
    return m_pPlayback && SUCCEEDED(m_pPlayback->IsRunning(&bRunning)) && bRunning != VARIANT_FALSE;
}

void CCDProjectView::OnPlay()
{
    CCDProjectDoc* pDoc = GetProjectDoc();
    const int nTrack = m_trackList.GetSelectionMark();
    if (!pDoc || nTrack < 0 || nTrack >= pDoc->GetTrackCount())
        return;
    CComQIPtr<IAudioWriter> writer(GetAppPlaybackDevice());
    if (!writer)
        return;
    const CCDTrack& track = pDoc->GetTrack(nTrack);
    CComPtr<ICoreTask> task;
    if (track.m_pSource) {
        CComPtr<IAudioCopyTask> copy;
        if (FAILED(CreateEngineObject(CLSID_AudioCopyTask, IID_IAudioCopyTask, &copy.p)) ||
            FAILED(copy->Init(track.m_pSource, writer)))
            return;
        task = CComQIPtr<ICoreTask>(copy);
    } else {
        CComPtr<IImportFilter> filter;
        filter.Attach(FindImportFilter(track.m_strSourcePath));
        if (!filter || FAILED(filter->Open(CComBSTR(track.m_strSourcePath), writer)))
            return;
        task = CComQIPtr<ICoreTask>(filter);
    }
    if (m_pPlayback)
        m_pPlayback->Abort();
    m_pPlayback = task;
    if (m_pPlayback)
        m_pPlayback->Start();
}

void CCDProjectView::OnUpdatePlay(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_trackList.m_hWnd && m_trackList.GetSelectionMark() >= 0 && !IsPlaying());
}

void CCDProjectView::OnStop()
{
    if (m_pPlayback) {
        m_pPlayback->Abort();
        m_pPlayback.Release();
    }
}

void CCDProjectView::OnUpdateStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPlaying());
}

void CCDProjectView::OnDelete()
{
    std::vector<int> selected;
    for (int i = m_trackList.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_trackList.GetNextItem(i, LVNI_SELECTED))
        selected.push_back(i);
    if (GetProjectDoc())
        GetProjectDoc()->RemoveTracks(selected);
}

void CCDProjectView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_trackList.m_hWnd && m_trackList.GetSelectedCount() > 0);
}

void CCDProjectView::OnImportFile()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       BuildImportFilterString(), this);
    std::vector<char> names(kImportBufferBytes, '\0');
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = kImportBufferBytes;
    if (dialog.DoModal() != IDOK || !GetProjectDoc())
        return;
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        GetProjectDoc()->AddFile(dialog.GetNextPathName(pos));
}

LRESULT CCDProjectView::OnAudioDrop(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0)
        return 2;
    if (wParam != 1 || lParam < static_cast<LPARAM>(kStreamOffset) || !GetProjectDoc())
        return 0;
    const size_t nBlockSize = static_cast<size_t>(lParam);
    KernelHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, kAudioDropMessageName));
    if (!mapping)
        return 0;
    MappedView view(::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, nBlockSize));
    if (!view)
        return 0;
    DroppedAudio dropped;
    if (FAILED(ReadDroppedAudio(view.Get(), nBlockSize, dropped)))
        return 0;
    CComPtr<IAudioObject> audio;
    audio.Attach(dropped.pAudio);
    const auto* pBytes = static_cast<const BYTE*>(view.Get());
    POINT point{};
    std::memcpy(&point, pBytes, sizeof point);
    uint32_t nWindow = 0;
    std::memcpy(&nWindow, pBytes + kWindowOffset, sizeof nWindow);

    int nIndex = 0;
    for (int i = 0; i < m_trackList.GetItemCount(); ++i) {
        CRect bounds;
        if (m_trackList.GetItemRect(i, &bounds, LVIR_BOUNDS) && bounds.PtInRect(point)) {
            nIndex = i;
            break;
        }
    }
    const CString name = SourceName(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(nWindow)));
    GetProjectDoc()->InsertTrack(name, nIndex, audio);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->ActivateFrame();
    return 1;
}

LRESULT CCDProjectView::OnMoveTrack(WPARAM wParam, LPARAM lParam)
{
    CCDProjectDoc* pDoc = GetProjectDoc();
    if (wParam != kReorderRows || !pDoc)
        return 0;
    const int nSource = static_cast<int>(lParam / kReorderFactor);
    const int nTarget = static_cast<int>(lParam % kReorderFactor);
    if (nSource < 0 || nSource >= pDoc->GetTrackCount())
        return 0;
    const CCDTrack moved = pDoc->GetTrack(nSource);
    pDoc->InsertTrackCopy(moved, nSource < nTarget ? nTarget + 1 : nTarget);
    pDoc->RemoveTrackAt(nSource >= nTarget ? nSource + 1 : nSource);
    pDoc->UpdateAllViews(nullptr, 0, nullptr);
    return 0;
}
