#pragma once
// Step "2. Restoration" of the Cleaning Wizard: four restorations switched on
// or off with their amounts (declicking and decrackling through one click
// filter, declipping, noise reduction), further effects in a list, a preview
// through the playback device, and the track list (the recording's regions).
// Going on hands the processing chain to the output step; only Interpolate
// changes the samples here.
#include <array>
#include <functional>

#include "EngineServices.h"
#include "Section.h"
#include "ToggleHdrCtrl.h"
#include "chain/EffectList.h"
#include "chain/TransformChain.h"
#include "classlib/com/ComPtr.h"
#include "classlib/ole/EventSinkMap.h"
#include "dialogs/AXControl.h"
#include "frames/ListCtrl.h"
#include "plugins/PlugInGraph.h"
#include "wizard/WizardPage.h"

class CAudioDoc;

// What the page restores and how much. An amount lies between 0 and 1.
struct RestorationSettings
{
    enum Kind { Declick, Decrackle, Declip, Denoise, KindCount };
    std::array<bool, KindCount> on = {true, true, false, true};
    std::array<float, KindCount> amount = {0.3f, 0.2f, 0.0f, 0.3f};

    // The defaults: declicking and decrackling stay off for a tape deck.
    static RestorationSettings Defaults(int nConnection);
};

// A knob shows the amount in thousandths, halves away from zero.
long KnobValueOfAmount(float fAmount);
float AmountOfKnobValue(long nKnobValue);

class CRestorationPage : public CWizardPage
{
public:
    CRestorationPage(CAudioDoc* pDocument, CWizardMgr* pController);
    ~CRestorationPage() override;

    int GetPageId() override;
    bool IsResizable() override { return true; }
    BOOL OnInitDialog() override;
    // Space plays or stops (not while a name is edited); Enter and Escape
    // never end the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The defaults at the first activation; then every time the view, the
    // transforms' format and settings and the noise analysis of the whole
    // recording.
    void OnActivate() override;
    void OnLeave() override;
    void OnBack() override;
    // Hands the chain on in the preview's order, then the output step; open
    // settings pages are applied first (here and before a preview starts).
    void OnNext() override;
    void OnDocumentUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Sends the settings into the three transforms (bypass and amounts).
    HRESULT ConfigureTransforms();
    // Takes the settings as the switches and knobs show them and sends them
    // into the transforms: at each activation, before a preview and before
    // the tracks go on, so that what the user sees is what is applied.
    void ApplyShownSettings();
    void UpdateControls();
    void FillTrackList();

    void StartPreview(const CSection& range);
    void StopPreview();
    void RestartPreview();
    bool IsPreviewing();

    // The switches and knobs.
    void SetSwitch(RestorationSettings::Kind kind, bool bOn);
    void SetAmount(RestorationSettings::Kind kind, long nKnobValue);

    // Tracks.
    void AddTrack();
    void RemoveTrack();
    void EditTrack();
    // Effects.
    void AddEffect(CTransformInfo* pInfo);
    void RemoveEffect();
    void MoveEffect(int nFrom, int nTo);

    const RestorationSettings& GetSettings() const { return m_settings; }
    CTransformChain& GetEffects() { return m_effects; }
    IAudioTransform* GetClickFilter() { return m_pClickFilter; }
    IAudioTransform* GetDeclipper() { return m_pDeclipper; }
    IAudioTransform* GetNoiseReduction() { return m_pNoiseReduction; }
    IWaveDisplay* GetDisplay() { return m_pDisplay; }
    ITimeRuler* GetRuler() { return m_pRuler; }
    CVaroListCtrl& GetTrackList() { return m_tracks; }
    CEffectList& GetEffectTree() { return m_effectTree; }
    // The plug-ins of the preview's graph, in playing order.
    const CPlugInList& GetPreviewPlugIns() const { return m_graph.m_plugIns; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnTrackChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnBeginLabelEdit(NMHDR* pNotify, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNotify, LRESULT* pResult);
    void OnTrackKeyDown(NMHDR* pNotify, LRESULT* pResult);
    void OnEffectClick(NMHDR* pNotify, LRESULT* pResult);
    void OnEffectDblClk(NMHDR* pNotify, LRESULT* pResult);
    LRESULT OnSyncChecks(WPARAM wParam, LPARAM lParam);
    LRESULT OnReorder(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Events of the hosted controls.
    void OnDenoiserSwitch(BOOL bOn) { SetSwitch(RestorationSettings::Denoise, bOn); }
    void OnDeclickerSwitch(BOOL bOn) { SetSwitch(RestorationSettings::Declick, bOn); }
    void OnDecracklerSwitch(BOOL bOn) { SetSwitch(RestorationSettings::Decrackle, bOn); }
    void OnDeclipperSwitch(BOOL bOn) { SetSwitch(RestorationSettings::Declip, bOn); }
    void OnDenoiseKnob(long nValue) { SetAmount(RestorationSettings::Denoise, nValue); }
    void OnDeclickKnob(long nValue) { SetAmount(RestorationSettings::Declick, nValue); }
    void OnDecrackleKnob(long nValue) { SetAmount(RestorationSettings::Decrackle, nValue); }
    void OnDeclipKnob(long nValue) { SetAmount(RestorationSettings::Declip, nValue); }
    void OnPlayFromCursor();
    void OnPlayAll();
    void OnStop() { StopPreview(); }
    void OnZoomIn();
    void OnZoomOut();
    void OnInterpolate();
    void OnRedetect();
    void OnAddEffect();
    void OnEditEffect();
    void OnSelectionChanged(ULONG nStartHigh, ULONG nStartLow, ULONG nEndHigh, ULONG nEndLow);
    void OnViewChanged(ULONG nStartHigh, ULONG nStartLow, ULONG nEndHigh, ULONG nEndLow);
    void OnMarkersChanged();
    DECLARE_EVENTSINK_MAP()

private:
    // Hands the document's recording to the wave display.
    void ShowAudio();
    // The display and the ruler over them show these frames.
    void ShowView(int64_t nStart, int64_t nEnd);
    void ShowRulerView(int64_t nStart, int64_t nEnd);
    // False when a part of the graph cannot be made or joined.
    bool BuildPreviewGraph();
    // The preview did not start or stopped on a failure of its own: a
    // further effect whose plug-in crashed or hung is named to the user.
    void ReportPreviewFailure();
    void AnalyseNoise(int64_t nLength);
    CSection GetSelection();
    int SelectedTrack();
    void RefreshEffectTree();
    CTransformInfo* EffectAt(int nIndex);
    // One undoable change of the regions.
    void EditRegions(const std::function<void(IMarkerList*)>& change);

    CAudioDoc* m_pAudioDocument;
    CComPtr<IAudioObject> m_pAudio;
    CComPtr<IAudioTransform> m_pNoiseReduction;
    CComPtr<IAudioTransform> m_pClickFilter;
    CComPtr<IAudioTransform> m_pDeclipper;
    CTransformChain m_effects;
    RestorationSettings m_settings;
    bool m_bFirstActivation = true;
    bool m_bEditingLabel = false;
    CSection m_previewRange;
    CAXControl m_displayHost;
    CComPtr<IWaveDisplay> m_pDisplay;
    CAXControl m_rulerHost;
    CComPtr<ITimeRuler> m_pRuler;
    std::array<CToggleHdrCtrl, RestorationSettings::KindCount> m_switches;
    CVaroListCtrl m_tracks;
    CEffectList m_effectTree;
    CPlugInGraph m_graph;
    bool m_bTimerRunning = false;
};
