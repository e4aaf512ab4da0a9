#include "record/RecordPage.h"

#include <cmath>

#include "CoreResource.h"
#include "DeviceSettings.h"
#include "EngineServices.h"
#include "classlib/app/WinThread.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"
#include "dialogs/AppMessageBox.h"
#include "document/AudioDoc.h"
#include "record/TimerRecordDlg.h"
#include "wizard/CleaningWizardData.h"
#include "wizard/WizardMgr.h"

namespace {

const char kRecordingKey[] = "Software\\V-EKO\\Tarnwick 5\\Recording";
const UINT_PTR kPageTimer = 100;
const UINT kTimerPeriodMs = 400;
const DWORD kWaitStepMs = 100;

// The volume slider: up to 1000 it sets the mixer's volume, beyond that
// (with RIAA on) the digital gain up to +40 dB.
const long kPlainSliderMaximum = 1000;
const long kRiaaSliderMaximum = 2000;

const COLORREF kRecordingColor = 0x4080FF;
const COLORREF kPausedColor = 0xFFFFFF;
const COLORREF kWaitingBlinkColor = 0xA76E34;

// The Cleaning Wizard's pages around this one.
const int kImportPageId = 109;
const int kRestorationPageId = 243;

// Track detection on a take: pauses of 2 s, tracks of 30 s, level 0.1.
const float kTrackPause = 2.0f;
const float kTrackLength = 30.0f;
const float kTrackThreshold = 0.1f;

// The phono de-emphasis: poles from 3180 us and 75 us, a zero from 318 us.
const float kRiaaT1 = 0.0031800002f;
const float kRiaaT2 = 0.000318f;
const float kRiaaT3 = 0.000075004245f;

template <class Interface>
CComPtr<Interface> ControlOf(CWnd* pControl, REFIID iid)
{
    CComPtr<Interface> result;
    IUnknown* pUnknown = pControl && pControl->GetSafeHwnd() ? pControl->GetControlUnknown() : nullptr;
    if (pUnknown && FAILED(pUnknown->QueryInterface(iid, reinterpret_cast<void**>(&result))))
        result.Release();
    return result;
}

CString PageText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

// MME: the engine's default input driver, which reads WinMM's wave-in
// devices and so has the sound card's input mixer.
const CLSID kMmeInputDriver = {0x741C76E5, 0xC902, 0x4473, {0xBC, 0x30, 0xAE, 0xB7, 0x6C, 0xBE, 0x99, 0xA3}};

} // namespace

void CRecordPage::DesignRiaa(CIIR2Filter& filter, int nRate)
{
    const float fs = float(nRate);
    const float v = fs * kRiaaT3 / (fs * kRiaaT3 + 1.0f);
    const float z = fs * kRiaaT2 / (fs * kRiaaT2 + 1.0f);
    const float w = fs * kRiaaT1 / (fs * kRiaaT1 + 1.0f);
    filter.b0 = 1.0f - v;
    filter.b1 = (v - 1.0f) * z;
    filter.b2 = 0.0;
    filter.a1 = -(v + w);
    filter.a2 = v * w;
}

BEGIN_MESSAGE_MAP(CRecordPage, CWizardPage)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_CBN_SELCHANGE(IDC_RECORD_SOURCE, OnSelChangeSource)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CRecordPage, CWizardPage)
    ON_EVENT(CRecordPage, IDC_RECORD_VOLUME, 1, OnVolumeChanged, VTS_I4)
    ON_EVENT(CRecordPage, IDC_RECORD, 1, OnRecord, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_PAUSE, 1, OnPause, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_MARKER, 1, OnMarker, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_RESET_PEAK, 1, OnResetPeak, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_CORRECT_DC, 1, OnToggleCorrectDC, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_RIAA, 1, OnToggleRIAA, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_MONITOR, 1, OnToggleMonitor, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_TIMER, 1, OnTimerRecord, VTS_NONE)
    ON_EVENT(CRecordPage, IDC_RECORD_DISCARD, 1, OnDiscard, VTS_NONE)
END_EVENTSINK_MAP()

CRecordPage::CRecordPage(CAudioDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD, pDocument, pController), m_pAudioDocument(pDocument)
{
    m_settings.Open(HKEY_CURRENT_USER, kRecordingKey, FALSE);
    m_pWriter = pDocument->GetTaskDestination();
    m_pAudio = pDocument->m_pAudio;
    m_state.writer = m_pWriter;
    int nDeviceIndex = 0;
    m_state.driver = ReadDeviceSettings(true, nDeviceIndex);
    m_state.deviceIndex = nDeviceIndex;
}

CRecordPage::~CRecordPage()
{
    StopWorker();
}

bool CRecordPage::IsMmeDriver() const
{
    return IsEqualCLSID(m_state.driver, kMmeInputDriver) != FALSE;
}

bool CRecordPage::InWizard() const
{
    return m_pAudioDocument->m_pWizardData != nullptr;
}

void CRecordPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RECORD_SOURCE, m_sourceCombo);
    DDX_Control(pDX, IDC_RECORD_VOLUME, m_volumeSlider);
    DDX_Control(pDX, IDC_RECORD_POSITION, m_positionDisplay);
    DDX_Control(pDX, IDC_RECORD_LEVEL, m_levelMeter);
}

BOOL CRecordPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    FillSources();
    m_state.peakHold = 0.0f;
    m_state.stopRequest = false;
    m_state.recording = false;
    m_state.finished = false;
    m_state.recorded = 0;
    m_state.result = S_OK;
    m_state.positionMeter = ControlOf<IAnalyzer>(&m_positionDisplay, IID_IAnalyzer);
    m_state.levelMeter = ControlOf<IAnalyzer>(&m_levelMeter, IID_IAnalyzer);
    LoadSettings();
    for (auto [nID, nIDCaption] : {std::pair{IDC_RECORD_CORRECT_DC, IDS_SWITCH_CORRECT_DC},
                                   std::pair{IDC_RECORD_RIAA, IDS_SWITCH_RIAA},
                                   std::pair{IDC_RECORD_MONITOR, IDS_SWITCH_MONITOR}})
        if (auto control = ControlOf<ISwitchButton>(GetDlgItem(nID), IID_ISwitchButton))
            control->put_Caption(CComBSTR(PageText(nIDCaption)));
    SetSwitch(IDC_RECORD_MONITOR, m_state.monitor);
    SetSwitch(IDC_RECORD_CORRECT_DC, m_state.correctDC);
    SetSwitch(IDC_RECORD_RIAA, m_state.riaa);
    SetControlPicture(IDC_RECORD, IDB_RECORD);
    SetControlPicture(IDC_RECORD_PAUSE, IDB_RECORD_PAUSE);
    SetControlPicture(IDC_RECORD_DISCARD, IDB_RECORD_DISCARD);
    SetControlPicture(IDC_RECORD_TIMER, IDB_RECORD_TIMER);
    SetControlPicture(IDC_RECORD_MARKER, IDB_RECORD_MARKER);
    LightButtons(false);
    m_bBackEnabled = TRUE;
    if (m_pController)
        m_pController->UpdateButtons();
    return TRUE;
}

// The MME driver records from the sound card's wave-in device, whose mixer
// offers the input lines; other drivers bring their own.
void CRecordPage::FillSources()
{
    if (!IsMmeDriver()) {
        m_sourceCombo.SetCurSel(m_sourceCombo.AddString(PageText(IDS_NO_INPUT_LINES)));
        m_sourceCombo.EnableWindow(FALSE);
        m_volumeSlider.EnableWindow(FALSE);
        return;
    }
    m_mixer.Open(UINT(m_state.deviceIndex));
    // Some systems (Wine's PulseAudio driver) answer with the playback mixer
    // of the same number, which has no recording destination: the device's
    // own mixer is the one whose recording destination records from it.
    if (m_mixer.GetDestinationLineID() == DWORD(-1))
        m_mixer.OpenRecordingMixerOf(UINT(m_state.deviceIndex));
    CStringList names;
    m_mixer.GetSourceNames(names);
    for (POSITION pos = names.GetHeadPosition(); pos;)
        m_sourceCombo.AddString(names.GetNext(pos));
    CString strSelected;
    m_mixer.GetSelectedSource(strSelected);
    const int nSelected = strSelected.IsEmpty() ? 0 : m_sourceCombo.FindStringExact(-1, strSelected);
    if (m_sourceCombo.GetCount() > 0)
        m_sourceCombo.SetCurSel(nSelected < 0 ? 0 : nSelected);
    OnSelChangeSource();
}

void CRecordPage::LoadSettings()
{
    m_state.monitor = m_settings.GetDword("Monitor", 0) != 0;
    m_state.correctDC = m_settings.GetDword("CorrectDC", 1) != 0;
    m_state.riaa = m_settings.GetDword("RIAA", 0) != 0;
}

void CRecordPage::CreateFilters()
{
    const int nRate = m_state.sampleRate;
    const int nChannels = std::min<int>(m_state.channels, kMaxRecordChannels);
    for (int c = 0; c < kMaxRecordChannels; ++c) {
        m_dcFilters[c].reset();
        m_riaaFilters[c].reset();
        if (c < nChannels) {
            m_dcFilters[c] = std::make_unique<CIIR2Filter>();
            m_dcFilters[c]->SetSampleRate(nRate);
            m_dcFilters[c]->DesignDCHighPass();
            m_riaaFilters[c] = std::make_unique<CIIR2Filter>();
            m_riaaFilters[c]->SetSampleRate(nRate);
            DesignRiaa(*m_riaaFilters[c], nRate);
        }
        m_state.dcFilters[c] = m_dcFilters[c].get();
        m_state.riaaFilters[c] = m_riaaFilters[c].get();
    }
}

void CRecordPage::SetSwitch(int nID, bool bOn)
{
    if (auto control = ControlOf<ISwitchButton>(GetDlgItem(nID), IID_ISwitchButton))
        control->put_State(bOn ? VARIANT_TRUE : VARIANT_FALSE);
}

// The lit button shows the state: record while recording, pause otherwise.
void CRecordPage::LightButtons(bool bRecording)
{
    for (auto [nID, bLit] : {std::pair{IDC_RECORD, bRecording}, std::pair{IDC_RECORD_PAUSE, !bRecording}})
        if (auto button = ControlOf<IPictureButton>(GetDlgItem(nID), IID_IPictureButton))
            button->put_Default(bLit ? VARIANT_TRUE : VARIANT_FALSE);
}

void CRecordPage::SetSliderMaximum(long nMaximum)
{
    m_volumeSlider.SetRangeMax(nMaximum);
}

void CRecordPage::OnActivate()
{
    if (CleaningWizardData* pWizard = m_pAudioDocument->m_pWizardData) {
        // A record player straight at the sound card needs the preamplifier's
        // de-emphasis and its gain.
        const bool bDirect = pWizard->m_nConnection == CleaningWizardData::RecordPlayerDirect;
        m_state.riaa = bDirect;
        SetSliderMaximum(bDirect ? kRiaaSliderMaximum : kPlainSliderMaximum);
        SetSwitch(IDC_RECORD_RIAA, bDirect);
    }
    m_state.peakHold = 0.0f;
    m_state.blockPeak = 0.0f;
    m_state.gain = 1.0f;
    m_state.stopRequest = false;
    m_state.recording = false;
    m_state.finished = false;
    m_state.recorded = 0;
    m_state.result = S_OK;
    LightButtons(false);
    StartTake();
}

bool CRecordPage::StartWorker()
{
    // The document's format and the chosen device as they are now.
    m_state.sampleRate = m_pAudioDocument->GetSampleRate();
    m_state.channels = m_pAudioDocument->GetChannelCount();
    short nBits = 0;
    if (m_pAudio)
        m_pAudio->GetBitsPerSample(&nBits);
    m_state.sampleType = nBits;
    if (m_state.channels > kMaxRecordChannels) {
        CString text;
        text.Format(PageText(IDS_TOO_MANY_CHANNELS), int(m_state.channels), kMaxRecordChannels);
        AppMessageBoxText(text);
        return false;
    }
    CreateFilters();
    m_state.stopRequest = false;
    m_state.finished = false;
    m_state.result = S_OK;
    m_bWorkerStarted = AfxBeginThread(RecordThreadProc, &m_state) != nullptr;
    if (!m_bWorkerStarted)
        m_state.result = E_OUTOFMEMORY;
    return m_bWorkerStarted;
}

// A worker that has failed (any result but S_OK) has ended already; one that
// runs ends within a block.
void CRecordPage::StopWorker()
{
    if (!m_bWorkerStarted)
        return;
    m_state.stopRequest = true;
    while (m_state.result == S_OK && !m_state.finished)
        Sleep(kWaitStepMs);
    m_bWorkerStarted = false;
}

void CRecordPage::StartTake()
{
    if (StartWorker() && !m_bTimerRunning) {
        SetTimer(kPageTimer, kTimerPeriodMs, nullptr);
        m_bTimerRunning = true;
    }
}

void CRecordPage::StopTake()
{
    if (m_bTimerRunning)
        KillTimer(kPageTimer);
    m_bTimerRunning = false;
    StopWorker();
}

void CRecordPage::OnLeave()
{
    StopTake();
    m_settings.SetDword("CorrectDC", m_state.correctDC ? 1 : 0);
    if (!InWizard())
        m_settings.SetDword("RIAA", m_state.riaa ? 1 : 0);
    m_settings.SetDword("Monitor", m_state.monitor ? 1 : 0);
}

void CRecordPage::OnBack()
{
    if (m_pController)
        m_pController->ShowPage(kImportPageId);
}

void CRecordPage::OnNext()
{
    StopTake();
    CComQIPtr<IAudioStorage> storage(m_pWriter);
    CComPtr<IUnknown> data;
    if (storage && storage->GetData(&data.p) == S_OK && data && m_pAudio) {
        LONGLONG nLength = 0;
        if (CComQIPtr<IAudioReader> reader(data); reader)
            reader->GetLength(&nLength);
        m_pAudio->BeginEdit(0, nullptr);
        m_pAudio->TakeData(data, 0, nLength);
        m_pAudio->EndEdit();
        CList<CSection> tracks;
        m_pAudioDocument->DetectTracks(tracks, kTrackPause, kTrackLength, kTrackThreshold);
        m_pAudioDocument->CreateTrackRegions(tracks);
    }
    if (m_pController)
        m_pController->ShowPage(kRestorationPageId);
}

void CRecordPage::OnDestroy()
{
    StopTake();
    CWizardPage::OnDestroy();
}

CString CRecordPage::FormatPeak(float fPeak)
{
    if (fPeak >= 1.0f)
        return PageText(IDS_CLIPPING);
    if (fPeak == 0.0f)
        return "-oo dB";
    CString text;
    text.Format("%.1f dB", fPeak > 1e-5f ? 20.0 * std::log10(double(fPeak)) : -100.0);
    return text;
}

float CRecordPage::GainOfSliderValue(long nValue)
{
    if (nValue <= kPlainSliderMaximum)
        return 1.0f;
    return float(std::pow(10.0, (double(nValue) * 40.0 - 40000.0) * 0.001 * 0.05));
}

void CRecordPage::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPageTimer)
        ShowState();
    else
        CWizardPage::OnTimer(nIDEvent);
}

// The held peak, the state's caption and the position display's colour
// (blinking while the timer waits); a worker that has ended with a failure
// is reported once.
void CRecordPage::ShowState()
{
    if (m_state.result != S_OK && m_bTimerRunning) {
        KillTimer(kPageTimer);
        m_bTimerRunning = false;
        AppMessageBox(IDS_RECORDING_FAILED);
    }
    SetDlgItemText(IDC_RECORD_PEAK, FormatPeak(m_state.peakHold));
    const bool bRecording = m_state.recording;
    const int32_t nStartMode = m_state.startMode;
    UINT nIDState = IDS_STATE_PAUSED;
    if (bRecording)
        nIDState = IDS_STATE_RECORDING;
    else if (nStartMode == RecordState::StartOnSignal)
        nIDState = IDS_STATE_WAITING;
    else if (nStartMode == RecordState::StartAtTime)
        nIDState = IDS_STATE_TIMER_RECORD;
    SetDlgItemText(IDC_RECORD_STATE, PageText(nIDState));
    COLORREF color = bRecording ? kRecordingColor : kPausedColor;
    if (!bRecording && nStartMode != RecordState::StartNone)
        color = m_bBlink ? kWaitingBlinkColor : kRecordingColor;
    m_bBlink = !m_bBlink;
    if (auto display = ControlOf<IDisplayColor>(&m_positionDisplay, IID_IDisplayColor))
        display->SetColor(color);
}

void CRecordPage::OnRecord()
{
    m_state.takeStart = m_state.recorded.load();
    m_state.startMode = RecordState::StartNone;
    m_state.stopMode = RecordState::StopNone;
    m_state.recording = true;
    LightButtons(true);
    m_bNextEnabled = TRUE;
    if (m_pController)
        m_pController->UpdateButtons();
    ShowState();
}

void CRecordPage::OnPause()
{
    m_state.recording = false;
    m_state.startMode = RecordState::StartNone;
    m_state.stopMode = RecordState::StopNone;
    ShowState();
    LightButtons(false);
}

void CRecordPage::OnMarker()
{
    m_markers.AddTail(m_state.recorded.load());
}

void CRecordPage::OnResetPeak()
{
    m_state.peakHold = 0.0f;
}

void CRecordPage::OnToggleCorrectDC()
{
    m_state.correctDC = !m_state.correctDC;
    SetSwitch(IDC_RECORD_CORRECT_DC, m_state.correctDC);
}

void CRecordPage::OnToggleRIAA()
{
    m_state.riaa = !m_state.riaa;
    SetSwitch(IDC_RECORD_RIAA, m_state.riaa);
    if (m_state.riaa) {
        SetSliderMaximum(kRiaaSliderMaximum);
        return;
    }
    SetSliderMaximum(kPlainSliderMaximum);
    if (m_volumeSlider.GetValue() > kPlainSliderMaximum)
        m_volumeSlider.SetValue(kPlainSliderMaximum);
    m_state.gain = 1.0f;
}

void CRecordPage::OnToggleMonitor()
{
    m_state.monitor = !m_state.monitor;
    SetSwitch(IDC_RECORD_MONITOR, m_state.monitor);
}

void CRecordPage::OnTimerRecord()
{
    CTimerRecordDlg dialog(m_state, this);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_state.startMode == RecordState::StartNone)
        m_state.recording = true;
    m_bNextEnabled = TRUE;
    if (m_pController)
        m_pController->UpdateButtons();
    LightButtons(true);
    ShowState();
}

void CRecordPage::OnDiscard()
{
    StopWorker();
    if (CComQIPtr<IAudioStorage> storage(m_pWriter); storage) {
        CComPtr<IUnknown> data;
        storage->GetData(&data.p);
    }
    m_markers.RemoveAll();
    m_state.peakHold = 0.0f;
    m_state.blockPeak = 0.0f;
    m_state.recording = false;
    m_state.recorded = 0;
    LightButtons(false);
    StartTake();
}

void CRecordPage::OnSelChangeSource()
{
    if (!IsMmeDriver())
        return;
    const int nSelected = m_sourceCombo.GetCurSel();
    if (nSelected < 0)
        return;
    CString strName;
    m_sourceCombo.GetLBText(nSelected, strName);
    // A line that the multiplexer does not list is left alone there: asking
    // for it would switch every input of the multiplexer off.
    if (IsMuxItem(strName))
        m_mixer.SelectSource(strName);
    double fFraction = 0.0;
    if (m_mixer.GetSourceVolume(nSelected, fFraction))
        m_volumeSlider.SetValue(std::lround(fFraction * kPlainSliderMaximum));
}

bool CRecordPage::IsMuxItem(const CString& strName)
{
    for (int nItem = 0;; ++nItem) {
        const CString strItem = m_mixer.GetMuxItemName(nItem);
        if (strItem.IsEmpty())
            return false;
        if (strItem == strName)
            return true;
    }
}

void CRecordPage::OnVolumeChanged(long nValue)
{
    if (!IsMmeDriver())
        return;
    const int nSelected = m_sourceCombo.GetCurSel();
    if (nSelected >= 0)
        m_mixer.SetSourceVolume(nSelected, double(std::min(nValue, kPlainSliderMaximum)) * 0.001);
    m_state.gain = GainOfSliderValue(nValue);
}

BOOL CRecordPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == 'R' || pMsg->wParam == 'S') &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd) || ::IsChild(::GetParent(m_hWnd), pMsg->hwnd))) {
        if (pMsg->wParam == 'R')
            OnRecord();
        else
            OnPause();
        return TRUE;
    }
    return CWizardPage::PreTranslateMessage(pMsg);
}
