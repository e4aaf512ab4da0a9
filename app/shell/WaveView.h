#pragma once
// The view of a recording window. It draws no audio itself: it hosts the
// engine's waveform display (which owns the selection, the view range, the
// cursor, playback and the channel mask), the time ruler above it and the
// level axis to its left, paints a narrow frame with one toggle picture per
// channel, turns the recording window's commands into calls on the display
// and the document, and polls the document's running task.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/List.h"
#include "classlib/docview/View.h"
#include "classlib/ole/EventSinkMap.h"
#include "dialogs/AXControl.h"
#include "tasks/AudioTask.h"

class CAudioDoc;
class CCmdUI;

class CWaveView : public CView
{
    DECLARE_DYNCREATE(CWaveView)

public:
    CWaveView();
    ~CWaveView() override;

    CAudioDoc* GetDocument() const;
    // The display's selection and visible range.
    CSection GetSelection() const;
    CSection GetView() const;
    // The display's selected channels, without bits at or above the
    // recording's channel count.
    int32_t GetChannelMask() const;
    // "44100 Hz, 16 bits, stereo": the recording's format for the status bar.
    CString GetFormatText();
    // The controls, for the panes that follow this view; null without them.
    IWaveDisplay* GetDisplay() const { return m_display; }
    ITimeRuler* GetRuler() const { return m_ruler; }
    ILevelAxis* GetAxis() const { return m_axis; }

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The commands that change the audio are greyed and refused while the
    // document runs a task, whatever their own rules say.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    // The display control's events.
    void OnSelectionChanging(ULONG startHigh, ULONG startLow, ULONG endHigh, ULONG endLow);
    void OnViewChanged(ULONG startHigh, ULONG startLow, ULONG endHigh, ULONG endLow);
    void OnViewChanging(ULONG startHigh, ULONG startLow, ULONG endHigh, ULONG endLow);
    void OnContextMenu();
    void OnAudioDropped(ULONG objectHigh, ULONG objectLow, ULONG posHigh, ULONG posLow, long nChannelMask,
                        short nMode);
    void OnMarkersChanged();

    // Editing and clipboard commands (WaveViewEditing.cpp).
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditOverwritePaste();
    void OnEditMixPaste();
    void OnEditInsertSilence();
    // Sound > Record: the Recording Console; a kept take goes in at the
    // cursor with its markers as labels.
    void OnSoundRecord();
    void OnEditDelete();
    void OnEditCrop();
    void OnVolumeMute();
    void OnEditUndo();
    void OnEditRedo();
    void OnFileInsertAudio();
    void OnFileSaveSelection();
    void OnUpdateSelectionRule(CCmdUI* pCmdUI);
    void OnUpdateEffectRule(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnUpdateOverwritePaste(CCmdUI* pCmdUI);
    // All channels of the recording selected, and a clipboard of the
    // recording's format whose mask holds all of its channels: the clipboard
    // goes in as it is, without the merge task.
    bool CanPasteDirectly();
    void OnUpdateCrop(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdateUndo(CCmdUI* pCmdUI);
    void OnUpdateRedo(CCmdUI* pCmdUI);

    // Transport, selection, cursor and zoom commands (WaveViewTransport.cpp).
    void OnPlayFromCursor();
    void OnPlayAll();
    void OnPlayLooped();
    void OnPlayStop();
    void OnPlayPause();
    void OnPlayRewind();
    void OnPlayFastForward();
    void OnModeSelection();
    void OnModeZoom();
    void OnModeScrub();
    void OnCursorBegin();
    void OnCursorEnd();
    void OnCursorSelectionBegin();
    void OnCursorSelectionEnd();
    void OnCursorNextLabel();
    void OnCursorPreviousLabel();
    void OnSelectAll();
    void OnSelectPrevious();
    void OnSelectView();
    void OnSelectZeroCrossings();
    void OnSelectNumerically();
    void OnChannel(UINT nID);
    void OnSelectAllChannels();
    void OnSelectStartAtCursor();
    void OnSelectEndAtCursor();
    void OnSelectToNextLabel();
    void OnSelectFromPreviousLabel();
    void OnToolbarAll();
    void OnToolbarPrevious();
    void OnViewAll();
    void OnViewSelection();
    void OnViewPrevious();
    void OnZoomIn();
    void OnZoomOut();
    // The main frame's vertical zoom box was chosen from or typed into.
    void OnVerticalZoomChange();
    void OnTimeFormat(UINT nID);
    void OnUpdatePlay(CCmdUI* pCmdUI);
    void OnUpdatePlayLooped(CCmdUI* pCmdUI);
    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnUpdateRewind(CCmdUI* pCmdUI);
    void OnUpdateFastForward(CCmdUI* pCmdUI);
    void OnUpdateMode(CCmdUI* pCmdUI);
    void OnUpdateCursorBegin(CCmdUI* pCmdUI);
    void OnUpdateCursorEnd(CCmdUI* pCmdUI);
    void OnUpdateCursorSelectionBegin(CCmdUI* pCmdUI);
    void OnUpdateCursorSelectionEnd(CCmdUI* pCmdUI);
    void OnUpdateSelectPrevious(CCmdUI* pCmdUI);
    void OnUpdateSelectView(CCmdUI* pCmdUI);
    void OnUpdateLengthRule(CCmdUI* pCmdUI);
    void OnUpdateChannel(CCmdUI* pCmdUI);
    void OnUpdateSelectAllChannels(CCmdUI* pCmdUI);
    void OnUpdateToolbarAll(CCmdUI* pCmdUI);
    void OnUpdateToolbarPrevious(CCmdUI* pCmdUI);
    void OnUpdateViewAll(CCmdUI* pCmdUI);
    void OnUpdateViewSelection(CCmdUI* pCmdUI);
    void OnUpdateViewPrevious(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateTimeFormat(CCmdUI* pCmdUI);

    // Effect, restoration and analysis commands (WaveViewEffects.cpp).
    void OnEffect(UINT nID);
    void OnNoiseReduction();
    void OnNormalize();
    void OnRemoveDCOffset();
    void OnReverse();
    void OnPlugIn(UINT nID);
    void OnEffectWithoutEngine();
    void OnInterpolate();
    void OnNoiseAnalysis();
    void OnAutomaticNoiseReduction();
    void OnSpectrogram();
    void OnWaveletTransform();
    void OnSpectrumAnalyzer();
    void OnStatistics();
    void OnUpdateInterpolate(CCmdUI* pCmdUI);

    // Label, region and loop commands (WaveViewMarkers.cpp).
    void OnAddLabel();
    void OnAddLabelTitled();
    void OnAddRegion();
    void OnAddRegionTitled();
    void OnAddSamplerLoop();
    void OnCreateCDProjectFromRegions();
    void OnUpdateCreateCDProjectFromRegions(CCmdUI* pCmdUI);

    // Timer ids: the running task's poll, and fast-forward and rewind.
    static constexpr UINT_PTR kTaskTimer = 100;
    static constexpr UINT_PTR kWindTimer = 101;
    // The winding state of fast-forward and rewind.
    enum Winding { WindNone = 0, WindRewind = 1, WindForward = 2 };

private:
    // Common refresh after every update hint: the axis's range and channels,
    // the ruler's range, time format and tempo.
    void RefreshControls();
    // The display settings of the profile's "General" section.
    void ApplyDisplaySettings();
    void ShowAudio();
    void Select(const CSection& section);
    void SetView(const CSection& section);
    void MoveCursor(int64_t nPosition);
    int64_t GetCursorPosition() const;
    int64_t GetLength() const;
    bool IsPlaying() const;
    bool IsZoomMode() const;
    // Shows the display's vertical zoom in the main frame's zoom box.
    void ShowVerticalZoom();
    bool IsScrubMode() const;
    // All bits below the recording's channel count.
    int32_t AllChannels();
    bool AllChannelsSelected();
    // No channels or no frames yet: pasting gives the recording its format.
    bool IsEmptyRecording();
    bool IsPlaybackDeviceBusy();
    bool HasSelection() const;
    // The effect rule: a selection, no running task, not playing.
    bool CanApplyEffect();
    // A selection shorter than a tenth of a second.
    bool CanInterpolate();
    // Adds a label at the cursor or a region over the selection, each as one
    // undo step, and has the display read the markers again.
    void AddLabel(ILabelList* pLabels, const CString& strName);
    void AddRegion(IMarkerList* pRegions, const CString& strName);
    void RefreshMarkers();

    // Starts a task that this view built, as the document's running task;
    // a task refused while another runs is discarded.
    void StartTask(std::unique_ptr<IAudioTask> pTask);
    void PollRunningTask();
    void ShowProgress();
    void ResetProgress();
    void Wind();
    void EndWinding();

    // The edits that change the recording at once, as one named undo step;
    // a failed edit is taken back whole. True when the edit succeeded.
    bool EditInOneStep(UINT nIDStepName, const std::function<HRESULT(IAudioObject*)>& edit);
    // A silence of the recording's format for the given length, as a reader.
    CComPtr<IUnknown> MakeSilence(int64_t nLength);
    void CopySelectionToClipboard();
    // Puts the clipboard into the recording by the merge mode, into the
    // selected channels (all of them while the recording has none yet).
    void PasteClipboard(int nMode, const CSection& section, bool bWholeSource = false, float fClipboardGain = 1.0f,
                        float fSelectionGain = 1.0f);
    // Asks for the format of a recording that has no channels yet; false when
    // the user cancels.
    bool ChooseFormatOfEmptyRecording();
    // The position of the nearest label strictly after (direction 1) or
    // before (-1) the cursor, or the cursor itself when there is none.
    int64_t FindNearestLabel(int direction);
    void RestorePreviousSelection();
    void RestorePreviousView();

    CList<CSection> m_viewHistory;
    CList<CSection> m_selectionHistory;
    CComPtr<ITimeRuler> m_ruler;
    CComPtr<IWaveDisplay> m_display;
    CComPtr<ILevelAxis> m_axis;
    // One toggle picture's rectangle per channel, filled while painting.
    std::vector<CRect> m_toggleRects;
    CAXControl m_rulerHost;
    CAXControl m_axisHost;
    CAXControl m_displayHost;
    int m_nWinding = WindNone;
    // The numbers of the next automatic label and region names.
    int32_t m_nLabelCounter = 1;
    int32_t m_nRegionCounter = 1;

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
