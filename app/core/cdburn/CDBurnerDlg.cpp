#include "cdburn/CDBurnerDlg.h"
#include "cdburn/BurnMessages.h"

#include <commctrl.h>
#include <dbt.h>

#include <cmath>

#include "CDProjectResource.h"
#include "FilterLookup.h"
#include "TempFileName.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/windows/WindowMessageMap.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/WaitForMediumDlg.h"
#include "tasks/CoreTaskWrapper.h"

namespace {

const UINT_PTR kStagingTimer = 100;
const UINT kStagingMs = 100;
const int kMaxCopies = 50;
const long kCDRate = 44100;
const short kCDChannels = 2;
const LONGLONG kRenderedFrameBytes = 4;
// Resampling may round a track's end by a few frames; a render that stops
// early falls short by far more.
const int64_t kRenderedLengthTolerance = 588;

} // namespace

BEGIN_MESSAGE_MAP(CCDBurnerDlg, CBaseDialog)
    ON_WM_TIMER()
    ON_CBN_SELCHANGE(IDC_BURN_DEVICE, OnDeviceSelected)
    ON_MESSAGE(WM_DEVICECHANGE, OnDeviceChange)
    ON_MESSAGE(WM_BURN_STATUS, OnWorkerStatus)
    ON_MESSAGE(WM_BURN_PROGRESS, OnWorkerProgress)
    ON_MESSAGE(WM_BURN_MESSAGE, OnWorkerMessage)
    ON_MESSAGE(WM_BURN_WAIT, OnWorkerWaitForMedium)
    ON_MESSAGE(WM_BURN_ENDED, OnWorkerEnded)
END_MESSAGE_MAP()

CString FormatWriteSpeed(int nSpeed)
{
    CString format, label;
    format.LoadString(IDS_CD_SPEED_FORMAT);
    label.Format(format, static_cast<int>(std::trunc((nSpeed + 88.2) / 176.4)));
    return label;
}

int ClampCopies(int nCopies)
{
    return nCopies > kMaxCopies ? kMaxCopies : nCopies < 1 ? 1 : nCopies;
}

int64_t DiscSectors(const std::list<CTrackEntry>& tracks)
{
    int64_t nSectors = 0;
    bool bFirst = true;
    for (const CTrackEntry& track : tracks) {
        nSectors += (bFirst ? 0 : SectorsOf(track.m_nPause)) + SectorsOf(track.m_nLength);
        bFirst = false;
    }
    return nSectors;
}

CCDBurnerDlg::CCDBurnerDlg(CWnd* pParentWnd)
    : CBaseDialog(IDD_CD_BURNER, pParentWnd), m_pEngine(cdengine::CreateEngine()),
      m_pCDText(cdengine::CreateCDText())
{
    if (m_pEngine && !m_pEngine->Initialize(0))
        m_pEngine->Initialize(1);
}

CCDBurnerDlg::~CCDBurnerDlg()
{
    m_bAbortRequested = true;
    if (m_worker.joinable())
        m_worker.join();
    StopStaging();
    for (const CTrackEntry& entry : m_rendered)
        ::DeleteFileA(entry.m_strFilePath);
    m_rendered.clear();
    m_pCDText.reset();
    if (m_pEngine)
        m_pEngine->Shutdown();
}

BOOL CCDBurnerDlg::SetCDText(const CCDTextInfo& text, int nIndex)
{
    if (!m_pCDText)
        return FALSE;
    const int nTrack = nIndex + 1;
    const bool bDisc = nIndex < 0;
    auto set = [&](int nPack, const CString& value) { m_pCDText->SetItem(nPack, bDisc ? 0 : nTrack, value); };
    set(cdengine::kPackTitle, text.m_strTitle);
    set(cdengine::kPackPerformer, text.m_strPerformer);
    set(cdengine::kPackSongwriter, text.m_strSongwriter);
    set(cdengine::kPackComposer, text.m_strComposer);
    set(cdengine::kPackArranger, text.m_strArranger);
    set(cdengine::kPackMessage, text.m_strMessage);
    if (bDisc) {
        set(cdengine::kPackDiscId, text.m_strDiscId);
        set(cdengine::kPackGenre, text.m_strGenre);
        m_strCatalog = text.m_strCatalog;
    }
    set(cdengine::kPackUpcIsrc, text.m_strUpcIsrc);
    return TRUE;
}

CTrackEntry CCDBurnerDlg::NewEntry(int32_t nPause, const int32_t* pIndexMarks)
{
    CTrackEntry entry;
    entry.m_nPause = nPause;
    entry.m_indexMarks = CopyIndexMarks(pIndexMarks);
    if (SUCCEEDED(CreateEngineObject(CLSID_BurnExportFilter, IID_IExportFilter, &entry.m_pExportFilter.p)))
        entry.m_strFilePath = MakeUniqueTempFileName(CString(), "wav");
    return entry;
}

void CCDBurnerDlg::Append(CTrackEntry entry)
{
    m_nTotalLength += entry.m_nLength;
    m_pending.push_back(std::move(entry));
}

void CCDBurnerDlg::QueueEntry(CTrackEntry entry)
{
    Append(std::move(entry));
}

BOOL CCDBurnerDlg::QueueAudioObject(IUnknown* pAudio, int32_t nPause, const int32_t* pIndexMarks)
{
    CTrackEntry entry = NewEntry(nPause, pIndexMarks);
    CComQIPtr<IAudioReader> source(pAudio);
    LONGLONG nLength = 0;
    long nRate = 0;
    short nChannels = 0;
    if (!entry.m_pExportFilter || !source || FAILED(source->GetLength(&nLength)) ||
        FAILED(source->GetFormat(&nRate, &nChannels)) || nRate <= 0)
        return FALSE;
    entry.m_nLength = static_cast<int32_t>(nLength * kCDRate / nRate);

    CComPtr<IConverterSetup> converter;
    if (FAILED(CreateEngineObject(CLSID_ConverterStream, IID_IConverterSetup, &converter.p)) ||
        FAILED(converter->InitFromObject(pAudio, entry.m_pExportFilter, kCDRate, kCDChannels)))
        return FALSE;
    CComQIPtr<IAudioReader> reader(converter);
    CComQIPtr<ICoreTask> task(converter);
    if (!reader || !task || entry.m_pExportFilter->Open(CComBSTR(entry.m_strFilePath), reader) != S_OK)
        return FALSE;
    entry.m_pTask = std::make_unique<CCoreTaskWrapper>(task);
    Append(std::move(entry));
    return TRUE;
}

BOOL CCDBurnerDlg::QueueFile(LPCSTR lpszPath, int32_t nLength, int32_t nPause, const int32_t* pIndexMarks)
{
    CTrackEntry entry = NewEntry(nPause, pIndexMarks);
    entry.m_nLength = nLength;
    CComPtr<IConverterSetup> converter;
    if (!entry.m_pExportFilter || FAILED(CreateEngineObject(CLSID_ConverterStream, IID_IConverterSetup, &converter.p)))
        return FALSE;
    CComPtr<IImportFilter> importFilter;
    importFilter.Attach(FindImportFilter(lpszPath));
    CComQIPtr<IAudioReader> reader(converter);
    CComQIPtr<IAudioWriter> writer(converter);
    CComQIPtr<ICoreTask> task(converter);
    if (!importFilter || !reader || !writer || !task || FAILED(importFilter->Open(CComBSTR(lpszPath), writer)) ||
        FAILED(converter->InitFromFilter(importFilter, entry.m_pExportFilter, kCDRate, kCDChannels)) ||
        entry.m_pExportFilter->Open(CComBSTR(entry.m_strFilePath), reader) != S_OK)
        return FALSE;
    entry.m_pTask = std::make_unique<CCoreTaskWrapper>(task);
    Append(std::move(entry));
    return TRUE;
}

BOOL CCDBurnerDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(IDC_BURN_COPIES_SPIN, UDM_SETRANGE32, 1, kMaxCopies);
    SendDlgItemMessage(IDC_BURN_COPIES_SPIN, UDM_SETPOS32, 0, 1);

    const cdengine::Owned<cdengine::IDeviceList> devices(m_pEngine ? m_pEngine->GetDevices() : nullptr);
    for (int i = 0; devices && i < devices->GetCount(); ++i) {
        const cdengine::Owned<cdengine::IDevice> device(devices->GetItem(i, 0));
        if (!device || !device->CanWrite())
            continue;
        char description[1024] = {};
        device->GetDescription(description, sizeof description);
        const LRESULT nItem = SendDlgItemMessage(IDC_BURN_DEVICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description));
        SendDlgItemMessage(IDC_BURN_DEVICE, CB_SETITEMDATA, static_cast<WPARAM>(nItem), i);
    }
    CheckDlgButton(IDC_BURN_CD_TEXT, BST_CHECKED);
    GetDlgItem(IDC_BURN_CD_TEXT)->ShowWindow(SW_HIDE);
    SendDlgItemMessage(IDC_BURN_DEVICE, CB_SETCURSEL, 0, 0);
    FillSpeeds();
    // Without a queued track there is nothing to burn.
    GetDlgItem(IDOK)->EnableWindow(!m_pending.empty());
    return TRUE;
}

cdengine::Owned<cdengine::IDevice> CCDBurnerDlg::GetDevice(int nIndex) const
{
    const cdengine::Owned<cdengine::IDeviceList> devices(m_pEngine && nIndex >= 0 ? m_pEngine->GetDevices() : nullptr);
    if (!devices || nIndex >= devices->GetCount())
        return nullptr;
    return cdengine::Owned<cdengine::IDevice>(devices->GetItem(nIndex, 0));
}

void CCDBurnerDlg::FillSpeeds()
{
    SendDlgItemMessage(IDC_BURN_SPEED, CB_RESETCONTENT);
    const LRESULT nItem = SendDlgItemMessage(IDC_BURN_DEVICE, CB_GETCURSEL);
    if (nItem == CB_ERR)
        return;
    m_nSelectedDevice = static_cast<int>(SendDlgItemMessage(IDC_BURN_DEVICE, CB_GETITEMDATA, static_cast<WPARAM>(nItem)));
    const cdengine::Owned<cdengine::IDevice> device(GetDevice(m_nSelectedDevice));
    if (!device)
        return;
    const cdengine::Owned<cdengine::ISpeedList> speeds(device->GetWriteSpeeds());
    for (int i = 0; speeds && i < speeds->GetCount(); ++i) {
        const cdengine::Owned<cdengine::ISpeed> speed(speeds->GetItem(i));
        if (!speed)
            continue;
        const LRESULT nSpeedItem = SendDlgItemMessage(IDC_BURN_SPEED, CB_ADDSTRING, 0,
                                                      reinterpret_cast<LPARAM>(LPCSTR(FormatWriteSpeed(speed->GetSpeed()))));
        SendDlgItemMessage(IDC_BURN_SPEED, CB_SETITEMDATA, static_cast<WPARAM>(nSpeedItem), speed->GetSpeed());
    }
    SendDlgItemMessage(IDC_BURN_SPEED, CB_SETCURSEL, 0);
    GetDlgItem(IDC_BURN_CD_TEXT)->EnableWindow(device->SupportsCDText());
}

void CCDBurnerDlg::OnDeviceSelected()
{
    FillSpeeds();
}

LRESULT CCDBurnerDlg::OnDeviceChange(WPARAM, LPARAM)
{
    if (!m_bBurning)
        FillSpeeds();
    return 0;
}

void CCDBurnerDlg::SetStatus(UINT nIDString)
{
    CString text;
    if (!text.LoadString(nIDString))
        text.Empty();
    SetDlgItemText(IDC_BURN_STATUS, text);
}

void CCDBurnerDlg::OnOK()
{
    if (m_pending.empty()) {
        AppMessageBox(IDS_CD_NOTHING_TO_BURN);
        return;
    }
    cdengine::Owned<cdengine::IDevice> device(GetDevice(m_nSelectedDevice));
    if (!device) {
        AppMessageBox(IDS_CD_NO_DEVICE);
        return;
    }
    const LRESULT nSpeedItem = SendDlgItemMessage(IDC_BURN_SPEED, CB_GETCURSEL);
    m_nSelectedSpeed = nSpeedItem == CB_ERR ? 0
                                            : static_cast<int>(SendDlgItemMessage(IDC_BURN_SPEED, CB_GETITEMDATA,
                                                                                  static_cast<WPARAM>(nSpeedItem)));
    while (device->GetWritableSectors() == 0) {
        CWaitForMediumDlg wait(this);
        wait.m_nDevice = m_nSelectedDevice;
        wait.m_pEngine = m_pEngine.get();
        if (wait.DoModal() == IDCANCEL)
            return;
        device = GetDevice(m_nSelectedDevice);
        if (!device) {
            AppMessageBox(IDS_CD_NO_DEVICE);
            return;
        }
    }
    // The same arithmetic as the session's layout: pauses and whole sectors.
    if (static_cast<int64_t>(device->GetWritableSectors()) < DiscSectors(m_pending)) {
        AppMessageBox(IDS_CD_NO_SPACE);
        return;
    }
    device.reset();
    m_bWriteCDText = IsDlgButtonChecked(IDC_BURN_CD_TEXT) == BST_CHECKED && GetDlgItem(IDC_BURN_CD_TEXT)->IsWindowEnabled();
    m_nRenderedLength = 0;
    BOOL bTranslated = FALSE;
    m_nCopies = ClampCopies(static_cast<int>(GetDlgItemInt(IDC_BURN_COPIES, &bTranslated, TRUE)));
    SetDlgItemInt(IDC_BURN_COPIES, static_cast<UINT>(m_nCopies), FALSE);
    if (!m_pending.front().m_pTask || !m_pending.front().m_pTask->Start()) {
        AppMessageBox(IDS_CD_RENDER_FAILED);
        return;
    }
    SetTimer(kStagingTimer, kStagingMs);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}

bool CCDBurnerDlg::FinishRendering(CTrackEntry& entry)
{
    // The disc gets what the file holds: its length decides the track's
    // sectors both in the layout and in writing.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(entry.m_strFilePath, GetFileExInfoStandard, &data))
        return false;
    const LONGLONG nBytes = (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (nBytes < kRenderedHeaderBytes)
        return false;
    const int64_t nFrames = (nBytes - kRenderedHeaderBytes) / kRenderedFrameBytes;
    if (nFrames + kRenderedLengthTolerance < entry.m_nLength)
        return false;
    entry.m_nLength = static_cast<int32_t>(nFrames);
    return true;
}

void CCDBurnerDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStagingTimer || m_pending.empty()) {
        CBaseDialog::OnTimer(nIDEvent);
        return;
    }
    CTrackEntry& head = m_pending.front();
    const float fProgress = head.m_pTask ? head.m_pTask->GetProgress() : 1.0f;
    if (m_nTotalLength > 0)
        SendDlgItemMessage(IDC_BURN_STAGING, PBM_SETPOS,
                           static_cast<WPARAM>((fProgress * head.m_nLength + m_nRenderedLength) * 100 / m_nTotalLength));
    if (head.m_pTask && head.m_pTask->IsRunning())
        return;

    head.m_pTask.reset();
    CTrackEntry rendered = std::move(head);
    m_pending.pop_front();
    const int32_t nQueuedLength = rendered.m_nLength;
    const bool bRendered = FinishRendering(rendered);
    m_rendered.push_back(std::move(rendered));
    if (!bRendered) {
        // A track that did not render completely would be burnt cut short.
        StopStaging();
        AppMessageBox(IDS_CD_RENDER_FAILED);
        EndDialog(IDCANCEL);
        return;
    }
    m_nRenderedLength += nQueuedLength;
    if (!m_pending.empty()) {
        if (!m_pending.front().m_pTask || !m_pending.front().m_pTask->Start()) {
            StopStaging();
            AppMessageBox(IDS_CD_RENDER_FAILED);
            EndDialog(IDCANCEL);
        }
        return;
    }
    KillTimer(kStagingTimer);
    m_bBurning = true;
    m_worker = std::thread([this] { BurnWorker(); });
}

void CCDBurnerDlg::StopStaging()
{
    if (::IsWindow(GetSafeHwnd()))
        KillTimer(kStagingTimer);
    if (!m_pending.empty() && m_pending.front().m_pTask && m_pending.front().m_pTask->IsRunning())
        m_pending.front().m_pTask->Abort();
    for (CTrackEntry& entry : m_pending) {
        entry.m_pTask.reset();
        ::DeleteFileA(entry.m_strFilePath);
    }
    m_pending.clear();
}

void CCDBurnerDlg::OnCancel()
{
    StopStaging();
    if (m_bBurning)
        m_bAbortRequested = true; // the worker ends the dialog
    else
        EndDialog(IDCANCEL);
}

LRESULT CCDBurnerDlg::OnWorkerStatus(WPARAM wParam, LPARAM)
{
    SetStatus(static_cast<UINT>(wParam));
    return 0;
}

LRESULT CCDBurnerDlg::OnWorkerProgress(WPARAM wParam, LPARAM)
{
    SendDlgItemMessage(IDC_BURN_PROGRESS, PBM_SETPOS, wParam);
    return 0;
}

LRESULT CCDBurnerDlg::OnWorkerMessage(WPARAM wParam, LPARAM lParam)
{
    CString format, text;
    format.LoadString(static_cast<UINT>(wParam));
    text.Format(format, static_cast<int>(lParam));
    AppMessageBoxText(text);
    return 0;
}

LRESULT CCDBurnerDlg::OnWorkerWaitForMedium(WPARAM, LPARAM)
{
    CWaitForMediumDlg wait(this);
    wait.m_nDevice = m_nSelectedDevice;
    wait.m_pEngine = m_pEngine.get();
    return wait.DoModal();
}

LRESULT CCDBurnerDlg::OnWorkerEnded(WPARAM wParam, LPARAM)
{
    if (m_worker.joinable())
        m_worker.join();
    EndDialog(static_cast<int>(wParam));
    return 0;
}
