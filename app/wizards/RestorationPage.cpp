#include "RestorationPage.h"

#include <algorithm>
#include <cmath>

#include "CDProjectResource.h"
#include "CleaningWizardResource.h"
#include "CoreResource.h"
#include "PageButtons.h"
#include "TimeString.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/dialogs/DataExchange.h"
#include "classlib/windows/WindowMessageMap.h"
#include "dialogs/ProgressDlg.h"
#include "dialogs/TrackList.h"
#include "dialogs/TransformBrowser.h"
#include "document/AudioDoc.h"
#include "document/PlaybackDeviceSource.h"
#include "tasks/NoiseAnalysisTask.h"
#include "wizard/CleaningWizardData.h"
#include "wizard/WizardMgr.h"

namespace {

const UINT_PTR kPreviewTimer = 100;
const UINT kPreviewPeriodMs = 20;
// The view shows at most this much of the recording at activation.
const int kInitialViewSeconds = 30;
const int kTitleWidth = 170;
const int kDurationWidth = 80;

// The switch and knob of each restoration.
struct RestorationControls
{
    int nSwitch;
    int nKnob;
    LPCSTR lpszCaption;
};
const RestorationControls kControls[RestorationSettings::KindCount] = {
    {IDC_RESTORE_DECLICKER, IDC_RESTORE_DECLICK_AMOUNT, "Declicker"},
    {IDC_RESTORE_DECRACKLER, IDC_RESTORE_DECRACKLE_AMOUNT, "Decrackler"},
    {IDC_RESTORE_DECLIPPER, IDC_RESTORE_DECLIP_AMOUNT, "Declipper"},
    {IDC_RESTORE_DENOISER, IDC_RESTORE_DENOISE_AMOUNT, "Denoiser"},
};

CComPtr<IAudioTransform> CreateTransform(REFCLSID clsid)
{
    CComPtr<IAudioTransform> transform;
    if (FAILED(CreateEngineObject(clsid, IID_IAudioTransform, &transform.p)))
        transform.Release();
    return transform;
}

HRESULT SetBypass(IAudioTransform* pTransform, bool bBypass)
{
    CComQIPtr<IEffectBypass> bypass(pTransform);
    return bypass ? bypass->SetBypass(bBypass ? -1 : 0) : E_FAIL;
}

HRESULT SetParameter(IAudioTransform* pTransform, long nIndex, float fValue)
{
    CComQIPtr<IEffectParameters> parameters(pTransform);
    return parameters ? parameters->SetParameter(nIndex, fValue) : E_FAIL;
}

int64_t Join(ULONG nHigh, ULONG nLow)
{
    return static_cast<int64_t>((static_cast<uint64_t>(nHigh) << 32) | nLow);
}

CString LoadText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

} // namespace

RestorationSettings RestorationSettings::Defaults(int nConnection)
{
    RestorationSettings settings;
    if (nConnection == CleaningWizardData::TapeDeck)
        settings.on[Declick] = settings.on[Decrackle] = false;
    return settings;
}

long KnobValueOfAmount(float fAmount)
{
    return static_cast<long>(std::lround(fAmount * 1000.0f));
}

float AmountOfKnobValue(long nKnobValue)
{
    return static_cast<float>(nKnobValue) * 0.001f;
}

BEGIN_MESSAGE_MAP(CRestorationPage, CWizardPage)
    ON_WM_TIMER()
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_RESTORE_TRACKS, OnTrackChanged)
    ON_NOTIFY(LVN_BEGINLABELEDITA, IDC_RESTORE_TRACKS, OnBeginLabelEdit)
    ON_NOTIFY(LVN_ENDLABELEDITA, IDC_RESTORE_TRACKS, OnEndLabelEdit)
    ON_NOTIFY(LVN_KEYDOWN, IDC_RESTORE_TRACKS, OnTrackKeyDown)
    ON_NOTIFY(NM_CLICK, IDC_RESTORE_EFFECTS, OnEffectClick)
    ON_NOTIFY(NM_DBLCLK, IDC_RESTORE_EFFECTS, OnEffectDblClk)
    ON_MESSAGE(WM_SYNC_CHECKS, OnSyncChecks)
    ON_MESSAGE(WM_USER, OnReorder)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CRestorationPage, CWizardPage)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DENOISER, 1, OnDenoiserSwitch, VTS_BOOL)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DECLICKER, 1, OnDeclickerSwitch, VTS_BOOL)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DECRACKLER, 1, OnDecracklerSwitch, VTS_BOOL)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DECLIPPER, 1, OnDeclipperSwitch, VTS_BOOL)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DENOISE_AMOUNT, 1, OnDenoiseKnob, VTS_I4)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DECLICK_AMOUNT, 1, OnDeclickKnob, VTS_I4)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DECRACKLE_AMOUNT, 1, OnDecrackleKnob, VTS_I4)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DECLIP_AMOUNT, 1, OnDeclipKnob, VTS_I4)
    ON_EVENT(CRestorationPage, IDC_RESTORE_PLAY_CURSOR, 1, OnPlayFromCursor, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_PLAY_ALL, 1, OnPlayAll, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_STOP, 1, OnStop, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_ZOOM_IN, 1, OnZoomIn, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_ZOOM_OUT, 1, OnZoomOut, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_INTERPOLATE, 1, OnInterpolate, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_REDETECT, 1, OnRedetect, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_TRACK_ADD, 1, AddTrack, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_TRACK_REMOVE, 1, RemoveTrack, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_TRACK_EDIT, 1, EditTrack, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_EFFECT_ADD, 1, OnAddEffect, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_EFFECT_REMOVE, 1, RemoveEffect, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_EFFECT_EDIT, 1, OnEditEffect, VTS_NONE)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DISPLAY, 1, OnSelectionChanged, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DISPLAY, 3, OnViewChanged, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CRestorationPage, IDC_RESTORE_DISPLAY, 7, OnMarkersChanged, VTS_NONE)
END_EVENTSINK_MAP()

CRestorationPage::CRestorationPage(CAudioDoc* pDocument, CWizardMgr* pController)
    : CWizardPage(IDD_RESTORATION_PAGE, pDocument, pController), m_pAudioDocument(pDocument),
      m_pAudio(pDocument->m_pAudio), m_pNoiseReduction(CreateTransform(CLSID_NoiseReductionTransform)),
      m_pClickFilter(CreateTransform(CLSID_ClickFilterTransform)),
      m_pDeclipper(CreateTransform(CLSID_DeclipperTransform))
{
}

CRestorationPage::~CRestorationPage()
{
    m_graph.Reset();
    m_effects.DeleteAll();
}

int CRestorationPage::GetPageId()
{
    return IDD_RESTORATION_PAGE;
}

void CRestorationPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESTORE_DISPLAY, m_displayHost);
    DDX_Control(pDX, IDC_RESTORE_RULER, m_rulerHost);
    for (int kind = 0; kind < RestorationSettings::KindCount; ++kind)
        DDX_Control(pDX, kControls[kind].nSwitch, m_switches[kind]);
    DDX_Control(pDX, IDC_RESTORE_TRACKS, m_tracks);
    DDX_Control(pDX, IDC_RESTORE_EFFECTS, m_effectTree);
}

BOOL CRestorationPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    const int both = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom;
    const int bottom = AnchorLeft | AnchorBottom;
    const int corner = AnchorRight | AnchorBottom;
    AddAnchor(IDC_RESTORE_DISPLAY, both);
    AddAnchor(IDC_RESTORE_RULER, AnchorLeft | AnchorTop | AnchorRight);
    AddAnchor(IDC_RESTORE_TRACKS, AnchorTop | AnchorRight | AnchorBottom);
    AddAnchor(IDC_RESTORE_TRACKS_LABEL, AnchorTop | AnchorRight);
    for (int nID : {IDC_RESTORE_TRACK_ADD, IDC_RESTORE_TRACK_REMOVE, IDC_RESTORE_TRACK_EDIT, IDC_RESTORE_EFFECTS,
             IDC_RESTORE_EFFECTS_LABEL, IDC_RESTORE_EFFECT_ADD, IDC_RESTORE_EFFECT_REMOVE, IDC_RESTORE_EFFECT_EDIT})
        AddAnchor(nID, corner);
    for (const RestorationControls& controls : kControls) {
        AddAnchor(controls.nSwitch, bottom);
        AddAnchor(controls.nKnob, bottom);
    }
    for (int nID : {IDC_RESTORE_PLAY_CURSOR, IDC_RESTORE_PLAY_ALL, IDC_RESTORE_STOP, IDC_RESTORE_ZOOM_IN,
             IDC_RESTORE_ZOOM_OUT, IDC_RESTORE_INTERPOLATE, IDC_RESTORE_REDETECT})
        AddAnchor(nID, bottom);

    if (IUnknown* pUnknown = m_displayHost.GetControlUnknown())
        pUnknown->QueryInterface(IID_IWaveDisplay, reinterpret_cast<void**>(&m_pDisplay));
    if (m_pDisplay) {
        m_pDisplay->put_AllowChannelSelection(0);
        m_pDisplay->put_EnableDragAndDrop(0);
    }
    if (IUnknown* pUnknown = m_rulerHost.GetControlUnknown())
        pUnknown->QueryInterface(IID_ITimeRuler, reinterpret_cast<void**>(&m_pRuler));

    m_tracks.InsertColumn(0, LoadText(IDS_CD_COLUMN_TITLE), LVCFMT_LEFT, kTitleWidth);
    m_tracks.InsertColumn(1, LoadText(IDS_CD_COLUMN_DURATION), LVCFMT_LEFT, kDurationWidth);
    m_tracks.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    SetUpPageButtons(*this,
        {{IDC_RESTORE_TRACK_ADD, "Add", IDB_WIZARD_ADD}, {IDC_RESTORE_TRACK_REMOVE, "Remove", IDB_RECORD_DISCARD},
            {IDC_RESTORE_TRACK_EDIT, "Edit", IDB_WIZARD_EDIT}, {IDC_RESTORE_PLAY_CURSOR, nullptr, IDB_WIZARD_PLAY_CURSOR},
            {IDC_RESTORE_PLAY_ALL, nullptr, IDB_WIZARD_PLAY_ALL}, {IDC_RESTORE_STOP, nullptr, IDB_WIZARD_STOP},
            {IDC_RESTORE_ZOOM_IN, nullptr, IDB_WIZARD_ZOOM_IN}, {IDC_RESTORE_ZOOM_OUT, nullptr, IDB_WIZARD_ZOOM_OUT},
            {IDC_RESTORE_INTERPOLATE, "Interpolate", IDB_WIZARD_INTERPOLATE},
            {IDC_RESTORE_REDETECT, "Redetect tracks", IDB_WIZARD_REDETECT},
            {IDC_RESTORE_EFFECT_ADD, "Add", IDB_WIZARD_ADD}, {IDC_RESTORE_EFFECT_REMOVE, "Remove", IDB_RECORD_DISCARD},
            {IDC_RESTORE_EFFECT_EDIT, "Edit", IDB_WIZARD_EDIT}});
    for (const RestorationControls& controls : kControls)
        SetUpPageButtons(*this, {{controls.nSwitch, controls.lpszCaption, 0}});
    EnablePictureButton(IDC_RESTORE_INTERPOLATE, FALSE);

    m_bBackEnabled = TRUE;
    UpdateControls();
    FillTrackList();
    return TRUE;
}

// --- Activation and the transforms ---------------------------------------------------

void CRestorationPage::OnActivate()
{
    if (m_bFirstActivation) {
        const CleaningWizardData* pData = m_pAudioDocument->m_pWizardData;
        m_settings = RestorationSettings::Defaults(pData ? pData->m_nConnection.load() : 0);
        m_bFirstActivation = false;
        ShowAudio();
        UpdateControls();
    }
    const long nRate = m_pAudioDocument->GetSampleRate();
    const short nChannels = m_pAudioDocument->GetChannelCount();
    LONGLONG nLength = 0;
    if (m_pDisplay) {
        m_pDisplay->get_Length(&nLength);
        m_pDisplay->put_SelectionStart(0);
        m_pDisplay->put_SelectionEnd(0);
    }
    if (m_pRuler)
        m_pRuler->put_SampleRate(nRate);
    ShowView(0, std::min<LONGLONG>(nLength, static_cast<LONGLONG>(kInitialViewSeconds) * nRate));
    for (IAudioTransform* pTransform : {m_pClickFilter.p, m_pNoiseReduction.p, m_pDeclipper.p})
        if (pTransform)
            pTransform->Init(nRate, nChannels);
    ApplyShownSettings();
    AnalyseNoise(nLength);
    // The pages before this one add regions (an imported file, the
    // recording's detected tracks) while this page is hidden, and the display
    // reports no change for the regions it finds when it is handed the
    // recording.
    FillTrackList();
    UpdateControls();
}

void CRestorationPage::AnalyseNoise(int64_t nLength)
{
    if (nLength <= 0 || !m_pNoiseReduction)
        return;
    CNoiseAnalysisTask task(m_pAudioDocument->m_pAudio, CSection(0, nLength));
    CProgressDlg progress(&task, this);
    if (progress.DoModal() == IDOK)
        task.ApplyProfile(m_pNoiseReduction);
}

void CRestorationPage::ApplyShownSettings()
{
    for (int kind = 0; kind < RestorationSettings::KindCount; ++kind) {
        m_settings.on[kind] = m_switches[kind].GetState();
        long nKnobValue = 0;
        if (GetControlValue(kControls[kind].nKnob, nKnobValue))
            m_settings.amount[kind] = AmountOfKnobValue(nKnobValue);
    }
    ConfigureTransforms();
}

HRESULT CRestorationPage::ConfigureTransforms()
{
    using Kind = RestorationSettings::Kind;
    const auto& on = m_settings.on;
    const auto& amount = m_settings.amount;
    HRESULT hr = SetBypass(m_pClickFilter, !on[Kind::Declick] && !on[Kind::Decrackle]);
    if (SUCCEEDED(hr))
        hr = SetBypass(m_pDeclipper, !on[Kind::Declip]);
    if (SUCCEEDED(hr))
        hr = SetBypass(m_pNoiseReduction, !on[Kind::Denoise]);
    if (SUCCEEDED(hr))
        hr = SetParameter(m_pClickFilter, 0, on[Kind::Declick] ? amount[Kind::Declick] : 0.0f);
    if (SUCCEEDED(hr))
        hr = SetParameter(m_pClickFilter, 1, on[Kind::Decrackle] ? amount[Kind::Decrackle] : 0.0f);
    if (SUCCEEDED(hr))
        hr = SetParameter(m_pDeclipper, 0, amount[Kind::Declip]);
    if (SUCCEEDED(hr))
        hr = SetParameter(m_pNoiseReduction, 0, amount[Kind::Denoise]);
    return hr;
}

void CRestorationPage::SetSwitch(RestorationSettings::Kind kind, bool bOn)
{
    m_settings.on[kind] = bOn;
    ConfigureTransforms();
}

void CRestorationPage::SetAmount(RestorationSettings::Kind kind, long nKnobValue)
{
    m_settings.amount[kind] = AmountOfKnobValue(nKnobValue);
    ConfigureTransforms();
}

void CRestorationPage::UpdateControls()
{
    for (int kind = 0; kind < RestorationSettings::KindCount; ++kind) {
        SetControlValue(kControls[kind].nKnob, KnobValueOfAmount(m_settings.amount[kind]));
        SetSwitchState(kControls[kind].nSwitch, m_settings.on[kind]);
    }
    const bool bPreviewing = IsPreviewing();
    EnablePictureButton(IDC_RESTORE_PLAY_CURSOR, !bPreviewing);
    EnablePictureButton(IDC_RESTORE_PLAY_ALL, !bPreviewing);
    EnablePictureButton(IDC_RESTORE_STOP, bPreviewing);
    CComQIPtr<IMarkerList> markers(m_pAudioDocument->m_pAudio);
    long nRegions = 0;
    if (markers)
        markers->GetCount(&nRegions);
    m_bNextEnabled = nRegions > 0;
    m_pController->UpdateButtons();
}

void CRestorationPage::OnLeave()
{
    if (IsPreviewing())
        StopPreview();
}

void CRestorationPage::OnBack()
{
    m_pController->ShowPage(IDD_IMPORT_PAGE);
}

void CRestorationPage::OnNext()
{
    // The tracks go out with what the user typed into an open settings page,
    // and as the switches and knobs show.
    if (!m_effects.ApplyEditors())
        return;
    ApplyShownSettings();
    CleaningWizardData* pData = m_pAudioDocument->m_pWizardData;
    if (pData) {
        // The tracks go out through the chain the user listened to, in the
        // same order.
        auto& chain = pData->m_restorationChain;
        chain.clear();
        for (IAudioTransform* pTransform : {m_pClickFilter.p, m_pDeclipper.p, m_pNoiseReduction.p})
            if (pTransform)
                chain.emplace_back(pTransform);
        for (POSITION pos = m_effects.GetHeadPosition(); pos;) {
            const CTransformInfo* pInfo = m_effects.GetNext(pos);
            if (pInfo->m_nEnabled && pInfo->m_pTransform)
                chain.emplace_back(pInfo->m_pTransform.p);
        }
    }
    m_pController->ShowPage(IDD_EXPORT_PAGE);
}

void CRestorationPage::OnDocumentUpdate(CView*, LPARAM lHint, CObject*)
{
    if (lHint == HINT_PROPERTIES) {
        FillTrackList();
        UpdateControls();
    } else if (lHint == HINT_NEW_RECORDING) {
        ShowAudio();
    }
}

void CRestorationPage::ShowAudio()
{
    if (!m_pDisplay)
        return;
    // The display takes over the reference it is handed: it gets one of its
    // own, or it would release the document's recording.
    IAudioObject* pAudio = m_pAudioDocument->m_pAudio;
    if (pAudio)
        pAudio->AddRef();
    m_pDisplay->put_AudioObject(pAudio);
}

// --- Preview ------------------------------------------------------------------------------

bool CRestorationPage::IsPreviewing()
{
    return m_bTimerRunning && m_graph.IsRunning();
}

bool CRestorationPage::BuildPreviewGraph()
{
    m_graph.Reset();
    for (IAudioTransform* pTransform : {m_pClickFilter.p, m_pDeclipper.p, m_pNoiseReduction.p})
        if (pTransform)
            m_graph.m_plugIns.AddTail(pTransform);
    for (POSITION pos = m_effects.GetHeadPosition(); pos;) {
        CTransformInfo* pInfo = m_effects.GetNext(pos);
        if (!pInfo->m_nEnabled || !pInfo->m_pTransform)
            continue;
        pInfo->m_pTransform->SetRange(m_previewRange.m_nStart, m_previewRange.m_nEnd);
        m_graph.m_plugIns.AddTail(pInfo->m_pTransform);
    }
    CComQIPtr<IAudioReader> reader(m_pAudioDocument->m_pAudio);
    return m_graph.Build(m_previewRange, reader, -1, GetAppPlaybackDevice());
}

void CRestorationPage::StartPreview(const CSection& range)
{
    if (range.m_nEnd <= range.m_nStart || !m_effects.ApplyEditors())
        return;
    ApplyShownSettings();
    m_previewRange = range;
    if (m_graph.IsRunning())
        StopPreview();
    if (!BuildPreviewGraph() || !m_graph.Run()) {
        ReportPreviewFailure();
        return;
    }
    SetTimer(kPreviewTimer, kPreviewPeriodMs, nullptr);
    m_bTimerRunning = true;
    UpdateControls();
}

void CRestorationPage::ReportPreviewFailure()
{
    StopPreview();
    m_graph.Reset();
    m_effects.ReportFailedPlugIn(m_pAudioDocument->GetSampleRate(), m_pAudioDocument->GetChannelCount());
}

void CRestorationPage::StopPreview()
{
    m_graph.Stop();
    const CSection selection = GetSelection();
    if (m_pDisplay && selection.m_nEnd > selection.m_nStart)
        m_pDisplay->put_Cursor(selection.m_nStart);
    if (m_bTimerRunning)
        KillTimer(kPreviewTimer);
    m_bTimerRunning = false;
    UpdateControls();
}

void CRestorationPage::RestartPreview()
{
    if (!IsPreviewing())
        return;
    m_graph.Stop();
    m_graph.Reset();
    BuildPreviewGraph();
    m_graph.Resume();
}

void CRestorationPage::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPreviewTimer) {
        CWizardPage::OnTimer(nIDEvent);
        return;
    }
    int64_t nSource = 0;
    if (FAILED(m_graph.GetSourcePosition(nSource))) {
        ReportPreviewFailure();
        return;
    }
    const int64_t nPosition = m_graph.GetPosition();
    if (m_pDisplay)
        m_pDisplay->put_Cursor(nPosition);
    const CSection selection = GetSelection();
    if (selection.m_nEnd > selection.m_nStart && nPosition >= selection.m_nEnd)
        StopPreview();
}

CSection CRestorationPage::GetSelection()
{
    LONGLONG nStart = 0, nEnd = 0;
    if (m_pDisplay) {
        m_pDisplay->get_SelectionStart(&nStart);
        m_pDisplay->get_SelectionEnd(&nEnd);
    }
    return CSection(nStart, nEnd);
}

void CRestorationPage::OnPlayFromCursor()
{
    CSection range = GetSelection();
    if (range.m_nEnd <= range.m_nStart && m_pDisplay) {
        LONGLONG nCursor = 0;
        m_pDisplay->get_Cursor(&nCursor);
        range = CSection(nCursor, m_pAudioDocument->GetLength());
    }
    StartPreview(range);
}

void CRestorationPage::OnPlayAll()
{
    StartPreview(CSection(0, m_pAudioDocument->GetLength()));
}

BOOL CRestorationPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && !m_bEditingLabel) {
        if (IsPreviewing())
            StopPreview();
        else
            OnPlayFromCursor();
        return TRUE;
    }
    return CWizardPage::PreTranslateMessage(pMsg);
}

void CRestorationPage::OnZoomIn()
{
    if (m_pDisplay)
        m_pDisplay->ZoomIn();
}

void CRestorationPage::OnZoomOut()
{
    if (m_pDisplay)
        m_pDisplay->ZoomOut();
}

void CRestorationPage::OnInterpolate()
{
    m_pAudioDocument->InterpolateSection(GetSelection(), (1 << m_pAudioDocument->GetChannelCount()) - 1);
}

void CRestorationPage::OnRedetect()
{
    m_pAudioDocument->AutoSplitTracks(TRUE);
}

// --- Display events -------------------------------------------------------------------

void CRestorationPage::OnSelectionChanged(ULONG nStartHigh, ULONG nStartLow, ULONG nEndHigh, ULONG nEndLow)
{
    const int64_t nLength = Join(nEndHigh, nEndLow) - Join(nStartHigh, nStartLow);
    const int64_t nLimit = m_pAudioDocument->GetSampleRate() / 10;
    EnablePictureButton(IDC_RESTORE_INTERPOLATE, nLength > 0 && nLength <= nLimit);
    if (CWnd* pButton = GetDlgItem(IDC_RESTORE_INTERPOLATE))
        pButton->Invalidate(TRUE);
}

void CRestorationPage::OnViewChanged(ULONG nStartHigh, ULONG nStartLow, ULONG nEndHigh, ULONG nEndLow)
{
    ShowRulerView(Join(nStartHigh, nStartLow), Join(nEndHigh, nEndLow));
}

void CRestorationPage::ShowView(int64_t nStart, int64_t nEnd)
{
    if (!m_pDisplay)
        return;
    m_pDisplay->put_ViewStart(nStart);
    m_pDisplay->put_ViewEnd(nEnd);
    // The display reports only the views the user makes: the ruler follows
    // the ones the page makes here, as the display settled them.
    LONGLONG nShownStart = 0, nShownEnd = 0;
    m_pDisplay->get_ViewStart(&nShownStart);
    m_pDisplay->get_ViewEnd(&nShownEnd);
    ShowRulerView(nShownStart, nShownEnd);
}

void CRestorationPage::ShowRulerView(int64_t nStart, int64_t nEnd)
{
    if (!m_pRuler)
        return;
    m_pRuler->put_ViewStart(nStart);
    m_pRuler->put_ViewEnd(nEnd);
}

void CRestorationPage::OnMarkersChanged()
{
    m_pAudioDocument->UpdateAllViews(nullptr, HINT_PROPERTIES, nullptr);
}

// --- Tracks -----------------------------------------------------------------------------

void CRestorationPage::FillTrackList()
{
    m_tracks.DeleteAllItems();
    CComQIPtr<IMarkerList> markers(m_pAudioDocument->m_pAudio);
    long nCount = 0;
    if (!markers || FAILED(markers->GetCount(&nCount)))
        return;
    CTimeString duration;
    duration.m_nMode = CTimeString::Minutes;
    duration.m_nSampleRate = std::max<long>(1, m_pAudioDocument->GetSampleRate());
    for (long i = 0; i < nCount; ++i) {
        LONGLONG nStart = 0, nEnd = 0;
        CComBSTR name;
        if (FAILED(markers->Get(i, &nStart, &nEnd, &name)))
            continue;
        const int nRow = m_tracks.InsertItem(static_cast<int>(i), CString(name));
        duration.Format(nEnd - nStart);
        m_tracks.SetItemText(nRow, 1, duration);
    }
}

void CRestorationPage::EditRegions(const std::function<void(IMarkerList*)>& change)
{
    CComQIPtr<IMarkerList> markers(m_pAudioDocument->m_pAudio);
    if (!markers)
        return;
    m_pAudioDocument->m_pAudio->BeginEdit(0, CComBSTR(""));
    change(markers);
    m_pAudioDocument->m_pAudio->EndEdit();
}

int CRestorationPage::SelectedTrack()
{
    return m_tracks.GetSelectionMark();
}

void CRestorationPage::AddTrack()
{
    const CSection selection = GetSelection();
    EditRegions([&](IMarkerList* pMarkers) {
        long nCount = 0;
        pMarkers->GetCount(&nCount);
        CString strName;
        strName.Format(LoadText(IDS_TRACK_NAME), static_cast<int>(nCount + 1));
        pMarkers->Add(selection.m_nStart, selection.m_nEnd, CComBSTR(strName));
    });
}

void CRestorationPage::RemoveTrack()
{
    const int nTrack = SelectedTrack();
    if (nTrack < 0)
        return;
    EditRegions([&](IMarkerList* pMarkers) { pMarkers->Remove(nTrack); });
}

void CRestorationPage::EditTrack()
{
    const int nTrack = SelectedTrack();
    if (nTrack < 0)
        return;
    m_tracks.SetFocus();
    m_tracks.EditLabel(nTrack);
}

void CRestorationPage::OnTrackKeyDown(NMHDR* pNotify, LRESULT* pResult)
{
    const WORD wKey = reinterpret_cast<NMLVKEYDOWN*>(pNotify)->wVKey;
    if (wKey == VK_DELETE)
        RemoveTrack();
    else if (wKey == VK_F2)
        EditTrack();
    *pResult = 0;
}

void CRestorationPage::OnBeginLabelEdit(NMHDR*, LRESULT* pResult)
{
    m_bEditingLabel = true;
    *pResult = FALSE;
}

void CRestorationPage::OnEndLabelEdit(NMHDR* pNotify, LRESULT* pResult)
{
    m_bEditingLabel = false;
    const LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pNotify)->item;
    *pResult = FALSE;
    if (!item.pszText)
        return;
    EditRegions([&](IMarkerList* pMarkers) {
        LONGLONG nStart = 0, nEnd = 0;
        CComBSTR oldName;
        if (SUCCEEDED(pMarkers->Get(item.iItem, &nStart, &nEnd, &oldName)))
            pMarkers->Set(item.iItem, nStart, nEnd, CComBSTR(item.pszText));
    });
    *pResult = TRUE;
}

void CRestorationPage::OnTrackChanged(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const NMLISTVIEW* pView = reinterpret_cast<NMLISTVIEW*>(pNotify);
    if (!(pView->uChanged & LVIF_STATE) || !(pView->uNewState & LVIS_SELECTED) || !m_pDisplay)
        return;
    CComQIPtr<IMarkerList> markers(m_pAudioDocument->m_pAudio);
    LONGLONG nStart = 0, nEnd = 0;
    CComBSTR name;
    if (!markers || FAILED(markers->Get(pView->iItem, &nStart, &nEnd, &name)))
        return;
    m_pDisplay->put_SelectionStart(nStart);
    m_pDisplay->put_SelectionEnd(nEnd);
    m_pDisplay->put_Cursor(nStart);
    LONGLONG nViewStart = 0, nViewEnd = 0, nLength = 0;
    m_pDisplay->get_ViewStart(&nViewStart);
    m_pDisplay->get_ViewEnd(&nViewEnd);
    m_pDisplay->get_Length(&nLength);
    const LONGLONG nMove = std::min(nStart - nViewStart, nLength - nViewEnd);
    ShowView(nViewStart + nMove, nViewEnd + nMove);
}

// --- Additional effects ---------------------------------------------------------------

CTransformInfo* CRestorationPage::EffectAt(int nIndex)
{
    POSITION pos = nIndex >= 0 ? m_effects.FindIndex(nIndex) : nullptr;
    return pos ? m_effects.GetAt(pos) : nullptr;
}

void CRestorationPage::RefreshEffectTree()
{
    m_effectTree.DeleteAllItems();
    for (POSITION pos = m_effects.GetHeadPosition(); pos;) {
        const CTransformInfo* pInfo = m_effects.GetNext(pos);
        HTREEITEM hItem = m_effectTree.InsertItem(pInfo->GetName());
        m_effectTree.SetCheck(hItem, pInfo->m_nEnabled != 0);
    }
}

void CRestorationPage::OnAddEffect()
{
    CTransformBrowser browser;
    if (browser.DoModal() != IDOK)
        return;
    auto pInfo = std::make_unique<CTransformInfo>();
    if (!browser.m_strVstPath.IsEmpty())
        pInfo->CreateVstPlugIn(browser.m_strVstPath);
    else
        pInfo->CreateFromClsid(browser.m_clsid);
    AddEffect(pInfo.release());
}

void CRestorationPage::AddEffect(CTransformInfo* pInfo)
{
    const int nSelected = m_effectTree.GetItemIndex(m_effectTree.GetSelectedItem());
    POSITION pos = nSelected >= 0 ? m_effects.FindIndex(nSelected) : nullptr;
    if (pos)
        m_effects.InsertBefore(pos, pInfo);
    else
        m_effects.AddTail(pInfo);
    RefreshEffectTree();
    RestartPreview();
}

void CRestorationPage::RemoveEffect()
{
    const int nSelected = m_effectTree.GetItemIndex(m_effectTree.GetSelectedItem());
    POSITION pos = nSelected >= 0 ? m_effects.FindIndex(nSelected) : nullptr;
    if (!pos)
        return;
    std::unique_ptr<CTransformInfo> pInfo(m_effects.GetAt(pos));
    m_effects.RemoveAt(pos);
    RefreshEffectTree();
    RestartPreview();
}

void CRestorationPage::MoveEffect(int nFrom, int nTo)
{
    POSITION from = nFrom >= 0 ? m_effects.FindIndex(nFrom) : nullptr;
    if (!from)
        return;
    CTransformInfo* pInfo = m_effects.GetAt(from);
    POSITION to = nTo >= 0 ? m_effects.FindIndex(nTo) : nullptr;
    if (to)
        m_effects.InsertBefore(to, pInfo);
    else
        m_effects.AddHead(pInfo);
    m_effects.RemoveAt(from);
    RefreshEffectTree();
    RestartPreview();
}

void CRestorationPage::OnEditEffect()
{
    if (CTransformInfo* pInfo = EffectAt(m_effectTree.GetItemIndex(m_effectTree.GetSelectedItem())))
        pInfo->ShowEditor(true);
}

void CRestorationPage::OnEffectClick(NMHDR*, LRESULT* pResult)
{
    CPoint point(static_cast<int>(static_cast<short>(LOWORD(::GetMessagePos()))),
        static_cast<int>(static_cast<short>(HIWORD(::GetMessagePos()))));
    m_effectTree.ScreenToClient(&point);
    if (HTREEITEM hItem = m_effectTree.HitTest(point))
        m_effectTree.SelectItem(hItem);
    PostMessage(WM_SYNC_CHECKS);
    *pResult = 0;
}

void CRestorationPage::OnEffectDblClk(NMHDR*, LRESULT* pResult)
{
    OnEditEffect();
    *pResult = 0;
}

LRESULT CRestorationPage::OnSyncChecks(WPARAM, LPARAM)
{
    bool bChanged = false;
    int nIndex = 0;
    for (HTREEITEM hItem = m_effectTree.GetRootItem(); hItem;
         hItem = m_effectTree.GetNextSiblingItem(hItem), ++nIndex) {
        CTransformInfo* pInfo = EffectAt(nIndex);
        const int nChecked = m_effectTree.GetCheck(hItem) ? 1 : 0;
        if (pInfo && (pInfo->m_nEnabled != 0) != (nChecked != 0)) {
            pInfo->m_nEnabled = nChecked;
            bChanged = true;
        }
    }
    if (bChanged)
        RestartPreview();
    return 0;
}

LRESULT CRestorationPage::OnReorder(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kReorderRows)
        MoveEffect(static_cast<int>(lParam / kReorderFactor), static_cast<int>(lParam % kReorderFactor));
    return 0;
}
