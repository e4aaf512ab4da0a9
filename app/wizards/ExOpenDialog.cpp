#include "ExOpenDialog.h"

#include "CoreResource.h"
#include "FilePreview.h"
#include "classlib/app/WinApp.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/ModuleState.h"
#include "classlib/dialogs/DataExchange.h"
#include "document/PlaybackDeviceSource.h"
#include "classlib/windows/WindowMessageMap.h"

namespace {

// Watches a preview so that the buttons go back to idle when it has played
// to its end.
const UINT_PTR kPreviewTimer = 1;
const UINT kPreviewPollMs = 100;

HICON LoadButtonIcon(UINT nID)
{
    LPCSTR name = MAKEINTRESOURCEA(nID);
    return static_cast<HICON>(
        ::LoadImageA(AfxFindResourceHandle(name, RT_GROUP_ICON), name, IMAGE_ICON, 16, 16, LR_SHARED));
}

} // namespace

IMPLEMENT_DYNAMIC(CExOpenDialog, CFileDialog)

BEGIN_MESSAGE_MAP(CExOpenDialog, CFileDialog)
    ON_BN_CLICKED(IDC_PREVIEW_PLAY, OnPlay)
    ON_BN_CLICKED(IDC_PREVIEW_STOP, OnStop)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CExOpenDialog::CExOpenDialog(LPCSTR lpszFilter)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, lpszFilter)
{
    if (auto* pSource = dynamic_cast<IPlaybackDeviceSource*>(AfxGetApp()))
        m_pPlaybackDevice = pSource->GetPlaybackDevice();
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_OPEN_PREVIEW);
}

CExOpenDialog::~CExOpenDialog()
{
    EndPreview();
}

void CExOpenDialog::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREVIEW_PLAY, m_btnPlay);
    DDX_Control(pDX, IDC_PREVIEW_STOP, m_btnStop);
}

BOOL CExOpenDialog::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    m_btnPlay.SetIcon(LoadButtonIcon(IDI_PREVIEW_PLAY));
    m_btnStop.SetIcon(LoadButtonIcon(IDI_PREVIEW_STOP));
    m_btnStop.EnableWindow(FALSE);
    return TRUE;
}

void CExOpenDialog::PostNcDestroy()
{
    EndPreview();
    CFileDialog::PostNcDestroy();
}

void CExOpenDialog::EndPreview()
{
    if (!m_pPreviewTask)
        return;
    KillTimer(kPreviewTimer);
    m_pPreviewTask->Abort();
    m_pPreviewTask.Release();
}

void CExOpenDialog::OnPlay()
{
    EndPreview();
    m_pPreviewTask = StartFilePreview(m_pPlaybackDevice, GetPathName());
    if (!m_pPreviewTask)
        return;
    m_btnPlay.EnableWindow(FALSE);
    m_btnStop.EnableWindow(TRUE);
    SetTimer(kPreviewTimer, kPreviewPollMs);
}

void CExOpenDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPreviewTimer) {
        CFileDialog::OnTimer(nIDEvent);
        return;
    }
    VARIANT_BOOL bRunning = VARIANT_FALSE;
    if (!m_pPreviewTask || FAILED(m_pPreviewTask->IsRunning(&bRunning)) || bRunning != VARIANT_TRUE)
        OnStop();
}

void CExOpenDialog::OnStop()
{
    EndPreview();
    m_btnPlay.EnableWindow(TRUE);
    m_btnStop.EnableWindow(FALSE);
}

void CExOpenDialog::OnFileNameChange()
{
    if (!m_pPreviewTask)
        return;
    OnStop();
    OnPlay();
}
