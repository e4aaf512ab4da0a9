#include "WaveView.h"

#include <algorithm>
#include <iterator>

#include "ChildFrame.h"
#include "CoreResource.h"
#include "RecordingServices.h"
#include "RecordingWindowResource.h"
#include "document/AudioDoc.h"
#include "document/PlaybackDeviceSource.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/gdi/Bitmap.h"
#include "classlib/gdi/Brush.h"
#include "classlib/gdi/DC.h"
#include "classlib/gdi/Menu.h"
#include "classlib/windows/CmdUI.h"
#include "classlib/windows/WindowMessageMap.h"
#include "commandbars/PopupMenu.h"

IMPLEMENT_DYNCREATE(CWaveView, CView)

// An effect of the engine: the command names its class in the view's table.
#define EFFECT_COMMAND(id) ON_COMMAND_RANGE(id, id, OnEffect) ON_UPDATE_COMMAND_UI(id, OnUpdateEffectRule)

BEGIN_MESSAGE_MAP(CWaveView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    // Editing and clipboard.
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_OVERWRITE_PASTE, OnEditOverwritePaste)
    ON_COMMAND(ID_EDIT_MIX_PASTE, OnEditMixPaste)
    ON_COMMAND(ID_EDIT_INSERT_SILENCE, OnEditInsertSilence)
    ON_COMMAND(ID_SOUND_RECORD, OnSoundRecord)
    ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
    ON_COMMAND(ID_EDIT_CROP, OnEditCrop)
    ON_COMMAND(ID_VOLUME_MUTE, OnVolumeMute)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_FILE_INSERT_AUDIO, OnFileInsertAudio)
    ON_COMMAND(ID_FILE_SAVE_SELECTION, OnFileSaveSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_OVERWRITE_PASTE, OnUpdateOverwritePaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_MIX_PASTE, OnUpdatePaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_INSERT_SILENCE, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_SOUND_RECORD, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CROP, OnUpdateCrop)
    ON_UPDATE_COMMAND_UI(ID_VOLUME_MUTE, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateRedo)
    ON_UPDATE_COMMAND_UI(ID_FILE_INSERT_AUDIO, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_SELECTION, OnUpdateSelectionRule)
    // Transport.
    ON_COMMAND(ID_PLAY_FROM_CURSOR, OnPlayFromCursor)
    ON_COMMAND(ID_PLAY_ALL, OnPlayAll)
    ON_COMMAND(ID_PLAY_LOOPED, OnPlayLooped)
    ON_COMMAND(ID_PLAY_STOP, OnPlayStop)
    ON_COMMAND(ID_PLAY_PAUSE, OnPlayPause)
    ON_COMMAND(ID_PLAY_REWIND, OnPlayRewind)
    ON_COMMAND(ID_PLAY_FAST_FORWARD, OnPlayFastForward)
    ON_UPDATE_COMMAND_UI(ID_PLAY_FROM_CURSOR, OnUpdatePlay)
    ON_UPDATE_COMMAND_UI(ID_PLAY_ALL, OnUpdatePlay)
    ON_UPDATE_COMMAND_UI(ID_PLAY_LOOPED, OnUpdatePlayLooped)
    ON_UPDATE_COMMAND_UI(ID_PLAY_STOP, OnUpdateStop)
    ON_UPDATE_COMMAND_UI(ID_PLAY_PAUSE, OnUpdateStop)
    ON_UPDATE_COMMAND_UI(ID_PLAY_REWIND, OnUpdateRewind)
    ON_UPDATE_COMMAND_UI(ID_PLAY_FAST_FORWARD, OnUpdateFastForward)
    // Working mode.
    ON_COMMAND(ID_MODE_SELECTION, OnModeSelection)
    ON_COMMAND(ID_MODE_ZOOM, OnModeZoom)
    ON_COMMAND(ID_MODE_SCRUB, OnModeScrub)
    ON_UPDATE_COMMAND_UI(ID_MODE_SELECTION, OnUpdateMode)
    ON_UPDATE_COMMAND_UI(ID_MODE_ZOOM, OnUpdateMode)
    ON_UPDATE_COMMAND_UI(ID_MODE_SCRUB, OnUpdateMode)
    // Cursor.
    ON_COMMAND(ID_CURSOR_BEGIN, OnCursorBegin)
    ON_COMMAND(ID_CURSOR_END, OnCursorEnd)
    ON_COMMAND(ID_CURSOR_SELECTION_BEGIN, OnCursorSelectionBegin)
    ON_COMMAND(ID_CURSOR_SELECTION_END, OnCursorSelectionEnd)
    ON_COMMAND(ID_CURSOR_NEXT_LABEL, OnCursorNextLabel)
    ON_COMMAND(ID_CURSOR_PREVIOUS_LABEL, OnCursorPreviousLabel)
    ON_UPDATE_COMMAND_UI(ID_CURSOR_BEGIN, OnUpdateCursorBegin)
    ON_UPDATE_COMMAND_UI(ID_CURSOR_END, OnUpdateCursorEnd)
    ON_UPDATE_COMMAND_UI(ID_CURSOR_SELECTION_BEGIN, OnUpdateCursorSelectionBegin)
    ON_UPDATE_COMMAND_UI(ID_CURSOR_SELECTION_END, OnUpdateCursorSelectionEnd)
    ON_UPDATE_COMMAND_UI(ID_CURSOR_NEXT_LABEL, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_CURSOR_PREVIOUS_LABEL, OnUpdateAlways)
    // Selection.
    ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_SELECT_PREVIOUS, OnSelectPrevious)
    ON_COMMAND(ID_SELECT_VIEW, OnSelectView)
    ON_COMMAND(ID_SELECT_ZERO_CROSSINGS, OnSelectZeroCrossings)
    ON_COMMAND(ID_SELECT_NUMERICALLY, OnSelectNumerically)
    ON_COMMAND_RANGE(ID_CHANNEL_FIRST, ID_CHANNEL_LAST, OnChannel)
    ON_COMMAND(ID_SELECT_ALL_CHANNELS, OnSelectAllChannels)
    ON_COMMAND(ID_SELECT_START_AT_CURSOR, OnSelectStartAtCursor)
    ON_COMMAND(ID_SELECT_END_AT_CURSOR, OnSelectEndAtCursor)
    ON_COMMAND(ID_SELECT_TO_NEXT_LABEL, OnSelectToNextLabel)
    ON_COMMAND(ID_SELECT_FROM_PREVIOUS_LABEL, OnSelectFromPreviousLabel)
    ON_COMMAND(ID_TOOLBAR_ALL, OnToolbarAll)
    ON_COMMAND(ID_TOOLBAR_PREVIOUS, OnToolbarPrevious)
    ON_UPDATE_COMMAND_UI(ID_SELECT_ALL, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_SELECT_PREVIOUS, OnUpdateSelectPrevious)
    ON_UPDATE_COMMAND_UI(ID_SELECT_VIEW, OnUpdateSelectView)
    ON_UPDATE_COMMAND_UI(ID_SELECT_ZERO_CROSSINGS, OnUpdateLengthRule)
    ON_UPDATE_COMMAND_UI(ID_SELECT_NUMERICALLY, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CHANNEL_FIRST, ID_CHANNEL_LAST, OnUpdateChannel)
    ON_UPDATE_COMMAND_UI(ID_SELECT_ALL_CHANNELS, OnUpdateSelectAllChannels)
    ON_UPDATE_COMMAND_UI(ID_SELECT_START_AT_CURSOR, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_SELECT_END_AT_CURSOR, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_SELECT_TO_NEXT_LABEL, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_SELECT_FROM_PREVIOUS_LABEL, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_TOOLBAR_ALL, OnUpdateToolbarAll)
    ON_UPDATE_COMMAND_UI(ID_TOOLBAR_PREVIOUS, OnUpdateToolbarPrevious)
    // View.
    ON_COMMAND(ID_VIEW_ALL, OnViewAll)
    ON_COMMAND(ID_VIEW_SELECTION, OnViewSelection)
    ON_COMMAND(ID_VIEW_PREVIOUS, OnViewPrevious)
    ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
    ON_CONTROL(CBN_SELCHANGE, IDC_VERTICAL_ZOOM, OnVerticalZoomChange)
    ON_CONTROL(CBN_EDITCHANGE, IDC_VERTICAL_ZOOM, OnVerticalZoomChange)
    ON_COMMAND_RANGE(ID_TIME_FORMAT_CLOCK, ID_TIME_FORMAT_BARS, OnTimeFormat)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ALL, OnUpdateViewAll)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SELECTION, OnUpdateViewSelection)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PREVIOUS, OnUpdateViewPrevious)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, OnUpdateViewAll)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TIME_FORMAT_CLOCK, ID_TIME_FORMAT_BARS, OnUpdateTimeFormat)
    // Effects of the engine.
    EFFECT_COMMAND(ID_VOLUME_ADJUST)
    EFFECT_COMMAND(ID_VOLUME_CURVE)
    EFFECT_COMMAND(ID_VOLUME_FADES)
    EFFECT_COMMAND(ID_VOLUME_CHANNEL_MIXER)
    EFFECT_COMMAND(ID_EFFECT_DYNAMIC_PROCESSOR)
    EFFECT_COMMAND(ID_EFFECT_LIMITER)
    EFFECT_COMMAND(ID_EFFECT_MULTIBAND_COMPRESSOR)
    EFFECT_COMMAND(ID_EFFECT_ECHO)
    EFFECT_COMMAND(ID_EFFECT_REVERB)
    EFFECT_COMMAND(ID_EFFECT_FLANGER)
    EFFECT_COMMAND(ID_EFFECT_CHORUS)
    EFFECT_COMMAND(ID_EFFECT_DISTORTION)
    EFFECT_COMMAND(ID_EFFECT_HARMONIZER)
    EFFECT_COMMAND(ID_EFFECT_TRANSPOSE)
    EFFECT_COMMAND(ID_EFFECT_TIME_STRETCH)
    EFFECT_COMMAND(ID_ENHANCE_CLICK_FILTER)
    EFFECT_COMMAND(ID_ENHANCE_DECLIPPER)
    EFFECT_COMMAND(ID_ENHANCE_PHONO_FILTER)
    EFFECT_COMMAND(ID_ENHANCE_EQUALIZER)
    EFFECT_COMMAND(ID_ENHANCE_STEREO_ENHANCER)
    EFFECT_COMMAND(ID_ENHANCE_FREQUENCY_REBIRTH)
    // The program's own processing, plug-ins and analysis.
    ON_COMMAND(ID_NOISE_REDUCTION, OnNoiseReduction)
    ON_COMMAND(ID_VOLUME_NORMALIZE, OnNormalize)
    ON_COMMAND(ID_ENHANCE_DC_OFFSET, OnRemoveDCOffset)
    ON_COMMAND(ID_EFFECT_REVERSE, OnReverse)
    ON_COMMAND(ID_ENHANCE_INTERPOLATE, OnInterpolate)
    ON_COMMAND(ID_ENHANCE_NOISE_ANALYSIS, OnNoiseAnalysis)
    ON_COMMAND(ID_ENHANCE_AUTO_NOISE_REDUCTION, OnAutomaticNoiseReduction)
    ON_COMMAND_RANGE(ID_PLUGIN_FIRST, ID_PLUGIN_LAST, OnPlugIn)
    ON_COMMAND(ID_EFFECT_MODULATOR, OnEffectWithoutEngine)
    ON_COMMAND(ID_ENHANCE_BROADBAND_NOISE, OnEffectWithoutEngine)
    ON_COMMAND(ID_ANALYSIS_SPECTROGRAM, OnSpectrogram)
    ON_COMMAND(ID_ANALYSIS_WAVELET, OnWaveletTransform)
    ON_COMMAND(ID_ANALYSIS_SPECTRUM, OnSpectrumAnalyzer)
    ON_COMMAND(ID_VIEW_STATISTICS, OnStatistics)
    ON_UPDATE_COMMAND_UI(ID_NOISE_REDUCTION, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_VOLUME_NORMALIZE, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_ENHANCE_DC_OFFSET, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_EFFECT_REVERSE, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_ENHANCE_INTERPOLATE, OnUpdateInterpolate)
    ON_UPDATE_COMMAND_UI(ID_ENHANCE_NOISE_ANALYSIS, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_ENHANCE_AUTO_NOISE_REDUCTION, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PLUGIN_FIRST, ID_PLUGIN_LAST, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_EFFECT_MODULATOR, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_ENHANCE_BROADBAND_NOISE, OnUpdateEffectRule)
    ON_UPDATE_COMMAND_UI(ID_ANALYSIS_SPECTROGRAM, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_ANALYSIS_WAVELET, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_ANALYSIS_SPECTRUM, OnUpdateLengthRule)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATISTICS, OnUpdateSelectionRule)
    // Labels, regions and loops.
    ON_COMMAND(ID_ADD_LABEL, OnAddLabel)
    ON_COMMAND(ID_ADD_LABEL_TITLED, OnAddLabelTitled)
    ON_COMMAND(ID_ADD_REGION, OnAddRegion)
    ON_COMMAND(ID_ADD_REGION_TITLED, OnAddRegionTitled)
    ON_COMMAND(ID_ADD_SAMPLER_LOOP, OnAddSamplerLoop)
    ON_UPDATE_COMMAND_UI(ID_ADD_LABEL, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_ADD_LABEL_TITLED, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_ADD_REGION, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_ADD_REGION_TITLED, OnUpdateSelectionRule)
    ON_UPDATE_COMMAND_UI(ID_ADD_SAMPLER_LOOP, OnUpdateAlways)
    ON_COMMAND(ID_CD_PROJECT_FROM_REGIONS, OnCreateCDProjectFromRegions)
    ON_UPDATE_COMMAND_UI(ID_CD_PROJECT_FROM_REGIONS, OnUpdateCreateCDProjectFromRegions)
END_MESSAGE_MAP()

namespace {

const UINT kDisplayId = 1027;
const UINT kTaskPollMs = 100;
const UINT kWindMs = 20;

const COLORREF kBackColor = RGB(232, 236, 242);
const COLORREF kForeColor = RGB(120, 150, 180);

// Where the controls stand in the view's client area.
const int kDisplayLeft = 55;
const int kDisplayTop = 25;
const int kRulerLeft = 56;
const int kRulerHeight = 25;
const int kAxisLeft = 20;
const int kAxisWidth = 37;
const int kToggleLeft = 6;
// The display leaves 4 pixels at the bottom; with the ruler that makes 29.
const int kDisplayBottomGap = 4;
const int kControlsHeight = 29;
const int kAxisBottomMarginWholeView = 7;

const COLORREF kTransparent = RGB(255, 0, 255);

LONGLONG Join(ULONG high, ULONG low)
{
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(high) << 32) | low);
}

// The toggle picture of a channel position; channels past the eighth show
// the centre picture.
UINT ChannelPicture(int nChannel, int nChannels)
{
    static const UINT pictures[] = {IDB_CHANNEL_LEFT,      IDB_CHANNEL_RIGHT,      IDB_CHANNEL_CENTER,
                                    IDB_CHANNEL_LFE,       IDB_CHANNEL_BACK_LEFT,  IDB_CHANNEL_BACK_RIGHT,
                                    IDB_CHANNEL_AUX_LEFT,  IDB_CHANNEL_AUX_RIGHT};
    if (nChannel == 0 && nChannels == 1)
        return IDB_CHANNEL_CENTER;
    return nChannel < 8 ? pictures[nChannel] : IDB_CHANNEL_CENTER;
}

template <class Interface>
bool QueryControl(CWnd& host, REFIID iid, CComPtr<Interface>& control)
{
    IUnknown* pUnknown = host.GetControlUnknown();
    return pUnknown && SUCCEEDED(pUnknown->QueryInterface(iid, reinterpret_cast<void**>(&control.p)));
}

int ProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(lpszSection, lpszEntry, nDefault));
}

} // namespace

BEGIN_EVENTSINK_MAP(CWaveView, CView)
    ON_EVENT(CWaveView, kDisplayId, 2, OnSelectionChanging, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CWaveView, kDisplayId, 3, OnViewChanged, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CWaveView, kDisplayId, 4, OnViewChanging, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4)
    ON_EVENT(CWaveView, kDisplayId, 5, OnContextMenu, VTS_NONE)
    ON_EVENT(CWaveView, kDisplayId, 6, OnAudioDropped, VTS_UI4 VTS_UI4 VTS_UI4 VTS_UI4 VTS_I4 VTS_I2)
    ON_EVENT(CWaveView, kDisplayId, 7, OnMarkersChanged, VTS_NONE)
END_EVENTSINK_MAP()

CWaveView::CWaveView()
    : m_viewHistory(10), m_selectionHistory(10), m_rulerHost(CLSID_TimeRuler), m_axisHost(CLSID_LevelAxis),
      m_displayHost(CLSID_WaveDisplay)
{
}

CWaveView::~CWaveView()
{
    // A window closed while active is not always deactivated first: the
    // panes that follow the active recording must not keep it.
    if (CRecordingServices* pServices = CRecordingServices::Get(); pServices && pServices->GetActiveView() == this)
        pServices->SetActiveView(nullptr);
    m_display.Release();
    m_ruler.Release();
    m_axis.Release();
}

CAudioDoc* CWaveView::GetDocument() const
{
    return static_cast<CAudioDoc*>(m_pDocument);
}

int CWaveView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // Without the controls the recording can still be edited and saved.
    const CRect empty(0, 0, 0, 0);
    if (m_displayHost.Create(nullptr, "", WS_CHILD | WS_VISIBLE, empty, this, kDisplayId))
        QueryControl(m_displayHost, IID_IWaveDisplay, m_display);
    if (m_rulerHost.Create(nullptr, "", WS_CHILD | WS_VISIBLE, empty, this, 0) && QueryControl(m_rulerHost, IID_ITimeRuler, m_ruler)) {
        const CSection view = GetView();
        m_ruler->put_ViewStart(view.m_nStart);
        m_ruler->put_ViewEnd(view.m_nEnd);
        m_ruler->put_BackColor(kBackColor);
        m_ruler->put_ForeColor(kForeColor);
    }
    if (m_axisHost.Create(nullptr, "", WS_CHILD | WS_VISIBLE, empty, this, 0) && QueryControl(m_axisHost, IID_ILevelAxis, m_axis)) {
        m_axis->put_TopMargin(27);
        m_axis->put_RightMargin(2);
        m_axis->put_BottomMargin(kAxisBottomMarginWholeView);
        m_axis->put_Minimum(-100);
        m_axis->put_Maximum(100);
        m_axis->put_Divisions(8);
        m_axis->put_BackColor(kBackColor);
        m_axis->put_ForeColor(kForeColor);
        if (ProfileInt("General", "DBVerticalAxis", 1))
            m_axis->put_DecibelScale(VARIANT_TRUE);
    }
    if (CWnd* pFrame = GetParentFrame())
        pFrame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    ApplyDisplaySettings();
    return 0;
}

void CWaveView::ApplyDisplaySettings()
{
    if (!m_display)
        return;
    m_display->put_AllowChannelSelection(ProfileInt("General", "AllowChannelSelection", 1));
    m_display->put_EnableDragAndDrop(ProfileInt("General", "EnableDragAndDrop", 1));
    const bool bGrid = ProfileInt("General", "ShowSelectionGrid", 0) != 0;
    m_display->put_GridLines(bGrid ? ProfileInt("General", "GridLineCount", 4) : 0);
}

void CWaveView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_displayHost.GetSafeHwnd())
        m_displayHost.MoveWindow(kDisplayLeft, kDisplayTop, cx - kDisplayLeft, cy - kControlsHeight, FALSE);
    if (m_rulerHost.GetSafeHwnd())
        m_rulerHost.MoveWindow(kRulerLeft, 0, cx - kRulerLeft, kRulerHeight);
    if (m_axisHost.GetSafeHwnd())
        m_axisHost.MoveWindow(kAxisLeft, 0, kAxisWidth, cy);
}

BOOL CWaveView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CBrush background(kBackColor);
    pDC->FillRect(CRect(kDisplayLeft, client.bottom - kDisplayBottomGap, client.right, client.bottom), &background);
    pDC->FillRect(CRect(client.left, client.top, client.left + kAxisLeft, client.bottom), &background);

    const int nChannels = std::max<int>(GetDocument()->GetChannelCount(), 1);
    const int nHeight = client.Height();
    const bool bWholeView = GetView().m_nEnd - GetView().m_nStart == GetLength();
    const int nBand = (bWholeView ? nHeight - kControlsHeight
                                  : nHeight - GetSystemMetrics(SM_CYVSCROLL) - kControlsHeight) / nChannels;
    m_toggleRects.assign(nChannels, CRect(0, 0, 0, 0));
    CDC pictureDC;
    if (!pictureDC.CreateCompatibleDC(pDC))
        return TRUE;
    for (int i = 0; i < nChannels; ++i) {
        CBitmap picture;
        BITMAP info = {};
        if (!picture.LoadBitmap(ChannelPicture(i, nChannels)) || !picture.GetBitmap(&info))
            continue;
        const int nTop = (nBand - info.bmHeight) / 2 + i * nBand + kDisplayTop;
        m_toggleRects[i] = CRect(kToggleLeft, nTop, kToggleLeft + info.bmWidth, nTop + info.bmHeight);
        CBitmap* pOld = pictureDC.SelectObject(&picture);
        GdiTransparentBlt(pDC->GetSafeHdc(), kToggleLeft, nTop, info.bmWidth, info.bmHeight, pictureDC.GetSafeHdc(),
                          0, 0, info.bmWidth, info.bmHeight, kTransparent);
        pictureDC.SelectObject(pOld);
    }
    return TRUE;
}

void CWaveView::OnDraw(CDC*) {}

void CWaveView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CView::OnLButtonDown(nFlags, point);
    for (size_t i = 0; i < m_toggleRects.size() && i < 32; ++i) {
        if (!m_toggleRects[i].PtInRect(point))
            continue;
        const int32_t nMask = GetChannelMask();
        const int32_t nBit = static_cast<int32_t>(1u << i);
        // The only selected channel stays selected.
        if (nMask != nBit && m_display)
            m_display->put_ChannelMask(nMask ^ nBit);
    }
}

BOOL CWaveView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        const size_t nChannels = std::max<int>(GetDocument()->GetChannelCount(), 0);
        for (size_t i = 0; i < m_toggleRects.size() && i < nChannels; ++i) {
            if (m_toggleRects[i].PtInRect(point)) {
                ::SetCursor(LoadCursorA(nullptr, IDC_HAND));
                return TRUE;
            }
        }
    }
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CWaveView::OnUpdate(CView*, LPARAM lHint, CObject* pHint)
{
    switch (lHint) {
    case HINT_PROPERTIES:
        if (auto* pServices = CRecordingServices::Get())
            pServices->RefreshLinkedPanes();
        break;
    case HINT_NEW_RECORDING:
        ShowAudio();
        break;
    case HINT_TASK_STARTED:
        SetTimer(kTaskTimer, kTaskPollMs);
        if (auto* pFrame = DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame()))
            pFrame->BeginTaskStatus();
        ShowProgress();
        break;
    case HINT_SETTINGS_CHANGED:
        ApplyDisplaySettings();
        if (m_axis)
            m_axis->put_DecibelScale(ProfileInt("General", "DBVerticalAxis", 1) ? VARIANT_TRUE : VARIANT_FALSE);
        break;
    case HINT_RANGE_REPLACED:
        Invalidate();
        // The display takes in the new length first: the range may lie past the old end.
        GetLength();
        if (auto* pSection = dynamic_cast<CSectionHint*>(pHint))
            Select(pSection->m_section);
        break;
    default:
        Invalidate();
        break;
    }
    RefreshControls();
}

void CWaveView::RefreshControls()
{
    // Asking the length makes the display take in an edited recording.
    GetLength();
    if (m_displayHost.GetSafeHwnd())
        m_displayHost.Invalidate();
    CAudioDoc* pDoc = GetDocument();
    if (m_axis && m_display) {
        LONG nZoom = 100;
        m_display->get_VerticalZoom(&nZoom);
        nZoom = std::max<LONG>(nZoom, 1);
        m_axis->put_ChannelCount(pDoc->GetChannelCount());
        m_axis->put_Minimum(-10000 / nZoom);
        m_axis->put_Maximum(10000 / nZoom);
    }
    if (m_ruler) {
        const CSection view = GetView();
        const long nRate = pDoc->GetSampleRate();
        m_ruler->put_ViewStart(view.m_nStart);
        m_ruler->put_ViewEnd(view.m_nEnd);
        m_ruler->put_TimeFormat(ProfileInt("TimeString", "Mode", 0));
        m_ruler->put_BeatsPerBar(pDoc->m_nBeatsPerBar);
        m_ruler->put_SampleRate(nRate);
        const auto nPerBeat = pDoc->m_fTempo > 0.0f ? static_cast<int64_t>(nRate * 60.0 / pDoc->m_fTempo) : 0;
        m_ruler->put_SamplesPerBeat(nPerBeat > 0 ? nPerBeat : 1);
    }
}

void CWaveView::ShowAudio()
{
    IAudioObject* pAudio = GetDocument()->m_pAudio;
    if (!m_display || !pAudio)
        return;
    // The display owns the reference it is handed.
    pAudio->AddRef();
    m_display->put_AudioObject(pAudio);
}

void CWaveView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    ShowVerticalZoom();
    CRecordingServices* pServices = CRecordingServices::Get();
    if (bActivate) {
        if (m_displayHost.GetSafeHwnd())
            m_displayHost.SendMessage(WM_SETFOCUS);
        if (pServices)
            pServices->SetActiveView(this);
        return;
    }
    if (m_displayHost.GetSafeHwnd())
        m_displayHost.SendMessage(WM_KILLFOCUS);
    if (pServices && pServices->GetActiveView() == pDeactiveView)
        pServices->SetActiveView(nullptr);
}

BOOL CWaveView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const BOOL bHandled = CView::OnWndMsg(message, wParam, lParam, pResult);
    HWND hDisplay = m_displayHost.GetSafeHwnd();
    if (!hDisplay)
        return bHandled;
    bool bForward = false;
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const DWORD dwPos = GetMessagePos();
        const POINT point = {static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos))};
        RECT rect;
        bForward = ::GetWindowRect(hDisplay, &rect) && PtInRect(&rect, point);
        break;
    }
    case WM_SIZE:
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL:
        bForward = true;
        break;
    default:
        break;
    }
    if (bForward) {
        const LRESULT lResult = ::SendMessageA(hDisplay, message, wParam, lParam);
        if (pResult)
            *pResult = lResult;
    }
    return bHandled;
}

namespace {

// The recording window's own commands that change the audio or its markers;
// effects and processing have the effect rule, which looks at the task.
const UINT kAudioChangingCommands[] = {
    ID_EDIT_CUT,          ID_EDIT_PASTE,     ID_EDIT_OVERWRITE_PASTE, ID_EDIT_MIX_PASTE,    ID_EDIT_INSERT_SILENCE,
    ID_EDIT_DELETE,       ID_EDIT_CROP,      ID_VOLUME_MUTE,          ID_EDIT_UNDO,         ID_EDIT_REDO,
    ID_FILE_INSERT_AUDIO, ID_ADD_LABEL,      ID_ADD_LABEL_TITLED,     ID_ADD_REGION,        ID_ADD_REGION_TITLED,
    ID_ADD_SAMPLER_LOOP,
};

bool ChangesAudio(UINT nID)
{
    return std::find(std::begin(kAudioChangingCommands), std::end(kAudioChangingCommands), nID) !=
           std::end(kAudioChangingCommands);
}

} // namespace

BOOL CWaveView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (pHandlerInfo || !ChangesAudio(nID) || !GetDocument() || !GetDocument()->IsBusy())
        return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // The command's own rule still sets its text (Undo's step name).
        CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
        return TRUE;
    }
    // A key or a direct call is refused as the greyed item would be.
    return nCode == CN_COMMAND ? TRUE : CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace {

// The keys of an open menu are the menu's: its Escape closes the menu and
// leaves the selection alone (the display would drop it).
bool MenuOpen()
{
    const CVaroPopupMenu* pMenu = CVaroPopupMenu::GetActivePopup();
    return pMenu && pMenu->m_hWnd;
}

} // namespace

BOOL CWaveView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN) {
        CRect rect;
        GetWindowRect(&rect);
        if (rect.PtInRect(pMsg->pt))
            SetFocus();
    } else if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_displayHost.GetSafeHwnd() &&
               !MenuOpen()) {
        return static_cast<BOOL>(m_displayHost.SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam));
    }
    return CView::PreTranslateMessage(pMsg);
}

void CWaveView::OnSelectionChanging(ULONG startHigh, ULONG startLow, ULONG endHigh, ULONG endLow)
{
    m_selectionHistory.AddTail(CSection(Join(startHigh, startLow), Join(endHigh, endLow)));
}

void CWaveView::OnViewChanging(ULONG startHigh, ULONG startLow, ULONG endHigh, ULONG endLow)
{
    m_viewHistory.AddTail(CSection(Join(startHigh, startLow), Join(endHigh, endLow)));
}

void CWaveView::OnViewChanged(ULONG startHigh, ULONG startLow, ULONG endHigh, ULONG endLow)
{
    const LONGLONG nStart = Join(startHigh, startLow);
    const LONGLONG nEnd = Join(endHigh, endLow);
    if (m_ruler) {
        m_ruler->put_SampleRate(GetDocument()->GetSampleRate());
        m_ruler->put_ViewStart(nStart);
        m_ruler->put_ViewEnd(nEnd);
    }
    if (m_axis) {
        const bool bWhole = nStart == 0 && nEnd == GetLength();
        m_axis->put_BottomMargin(bWhole ? kAxisBottomMarginWholeView : GetSystemMetrics(SM_CYVSCROLL) + 6);
    }
    Invalidate(TRUE);
}

void CWaveView::OnContextMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_WAVE_CONTEXT))
        return;
    CPoint point;
    GetCursorPos(&point);
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CWaveView::OnAudioDropped(ULONG objectHigh, ULONG objectLow, ULONG, ULONG, long nChannelMask, short nMode)
{
    auto* pDropped = reinterpret_cast<IUnknown*>(static_cast<ULONG_PTR>(Join(objectHigh, objectLow)));
    CComQIPtr<IAudioObject> audio(pDropped);
    CRecordingServices* pServices = CRecordingServices::Get();
    if (!audio || !pServices)
        return;
    pServices->SetClipboard(audio, nChannelMask);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->ActivateFrame();
    if (!IsEmptyRecording() && nMode == 3) {
        OnEditMixPaste();
        return;
    }
    if (m_display)
        m_display->put_ChannelMask(AllChannels());
    OnEditPaste();
}

void CWaveView::OnMarkersChanged()
{
    GetDocument()->UpdateAllViews(nullptr, HINT_PROPERTIES);
}

CSection CWaveView::GetSelection() const
{
    LONGLONG nStart = 0, nEnd = 0;
    if (m_display) {
        m_display->get_SelectionStart(&nStart);
        m_display->get_SelectionEnd(&nEnd);
    }
    return CSection(nStart, nEnd);
}

CSection CWaveView::GetView() const
{
    LONGLONG nStart = 0, nEnd = 0;
    if (m_display) {
        m_display->get_ViewStart(&nStart);
        m_display->get_ViewEnd(&nEnd);
    }
    return CSection(nStart, nEnd);
}

int32_t CWaveView::GetChannelMask() const
{
    LONG nMask = 0;
    if (m_display)
        m_display->get_ChannelMask(&nMask);
    const int nChannels = GetDocument()->GetChannelCount();
    if (nChannels >= 32)
        return nMask;
    return nMask & static_cast<LONG>((1u << std::max(nChannels, 0)) - 1);
}

int32_t CWaveView::AllChannels()
{
    const int nChannels = std::max<int>(GetDocument()->GetChannelCount(), 0);
    return nChannels >= 32 ? -1 : static_cast<int32_t>((1u << nChannels) - 1);
}

bool CWaveView::AllChannelsSelected()
{
    return GetChannelMask() == AllChannels();
}

bool CWaveView::IsEmptyRecording()
{
    return GetDocument()->GetChannelCount() == 0 || GetDocument()->GetLength() == 0;
}

CString CWaveView::GetFormatText()
{
    CAudioDoc* pDoc = GetDocument();
    short nBits = 0;
    if (pDoc->m_pAudio)
        pDoc->m_pAudio->GetBitsPerSample(&nBits);
    CString format;
    format.LoadString(IDS_FORMAT_RATE_BITS);
    CString text;
    text.Format(format, static_cast<int>(pDoc->GetSampleRate()), static_cast<int>(nBits));
    const int nChannels = pDoc->GetChannelCount();
    CString channels;
    if (nChannels == 1) {
        channels.LoadString(IDS_FORMAT_MONO);
    } else if (nChannels == 2) {
        channels.LoadString(IDS_FORMAT_STEREO);
    } else {
        format.LoadString(IDS_FORMAT_CHANNELS);
        channels.Format(format, nChannels);
    }
    return text + channels;
}

void CWaveView::Select(const CSection& section)
{
    if (!m_display)
        return;
    m_display->put_SelectionStart(section.m_nStart);
    m_display->put_SelectionEnd(section.m_nEnd);
}

void CWaveView::SetView(const CSection& section)
{
    if (!m_display)
        return;
    m_display->put_ViewStart(section.m_nStart);
    m_display->put_ViewEnd(section.m_nEnd);
}

void CWaveView::MoveCursor(int64_t nPosition)
{
    if (m_display)
        m_display->put_Cursor(nPosition);
}

int64_t CWaveView::GetCursorPosition() const
{
    LONGLONG nPosition = 0;
    if (m_display)
        m_display->get_Cursor(&nPosition);
    return nPosition;
}

int64_t CWaveView::GetLength() const
{
    LONGLONG nLength = 0;
    if (m_display)
        m_display->get_Length(&nLength);
    return nLength;
}

bool CWaveView::IsPlaying() const
{
    VARIANT_BOOL bPlaying = VARIANT_FALSE;
    if (m_display)
        m_display->get_IsPlaying(&bPlaying);
    return bPlaying != VARIANT_FALSE;
}

bool CWaveView::IsZoomMode() const
{
    VARIANT_BOOL bOn = VARIANT_FALSE;
    if (m_display)
        m_display->get_ZoomMode(&bOn);
    return bOn != VARIANT_FALSE;
}

bool CWaveView::IsScrubMode() const
{
    VARIANT_BOOL bOn = VARIANT_FALSE;
    if (m_display)
        m_display->get_ScrubMode(&bOn);
    return !IsZoomMode() && bOn != VARIANT_FALSE;
}

bool CWaveView::IsPlaybackDeviceBusy()
{
    auto* pSource = dynamic_cast<IPlaybackDeviceSource*>(AfxGetApp());
    IAudioDevice* pDevice = pSource ? pSource->GetPlaybackDevice() : nullptr;
    short nBusy = 0;
    return pDevice && SUCCEEDED(pDevice->IsBusy(&nBusy)) && nBusy != 0;
}

void CWaveView::StartTask(std::unique_ptr<IAudioTask> pTask)
{
    GetDocument()->StartNewTask(std::move(pTask));
}

void CWaveView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTaskTimer)
        PollRunningTask();
    else if (nIDEvent == kWindTimer)
        Wind();
    CView::OnTimer(nIDEvent);
}

// With several views of one document the first that sees the task stopped
// finishes it; the others then find no task. Every view puts its own
// status back, so no window keeps showing a task that is gone.
void CWaveView::PollRunningTask()
{
    CAudioDoc* pDoc = GetDocument();
    if (!pDoc->m_pRunningTask) {
        KillTimer(kTaskTimer);
        ResetProgress();
        return;
    }
    if (pDoc->m_pRunningTask->IsRunning()) {
        ShowProgress();
        return;
    }
    KillTimer(kTaskTimer);
    ResetProgress();
    pDoc->OnTaskFinished();
}

void CWaveView::ShowProgress()
{
    IAudioTask* pTask = GetDocument()->m_pRunningTask.get();
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (!pTask || !pFrame)
        return;
    CString text;
    text.Format("%s %d%%", static_cast<LPCSTR>(pTask->GetName()), static_cast<int>(pTask->GetProgress() * 100.0f));
    pFrame->SetMessageText(text);
}

void CWaveView::ResetProgress()
{
    if (auto* pChild = DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame()))
        pChild->EndTaskStatus();
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CWaveView::Wind()
{
    if (IsPlaying()) {
        EndWinding();
        // The tick still completes: the cursor moves once more.
    }
    const int64_t nStep = GetDocument()->GetSampleRate() / 10;
    const int64_t nCursor = GetCursorPosition() + (m_nWinding == WindForward ? nStep : -nStep);
    MoveCursor(std::clamp<int64_t>(nCursor, 0, GetLength()));
}

void CWaveView::EndWinding()
{
    KillTimer(kWindTimer);
    m_nWinding = WindNone;
}

// The shared enabling rules.

void CWaveView::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

bool CWaveView::HasSelection() const
{
    const CSection selection = GetSelection();
    return selection.m_nEnd > selection.m_nStart;
}

void CWaveView::OnUpdateSelectionRule(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSelection());
}

void CWaveView::OnUpdateLengthRule(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetLength() > 0);
}

void CWaveView::OnUpdateEffectRule(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanApplyEffect());
}
