// Recording from an input driver of the engine into the temporary storage
// of a document: the recording step of the Cleaning Wizard and the page
// inside the Recording Console. While the page is current a worker thread
// reads the input, processes it, feeds the meters and the monitor, and
// stores what the user records; the page and the worker share only the
// RecordState.
#pragma once

#include <cstdint>
#include <memory>

#include "Registry.h"
#include "classlib/com/ComPtr.h"
#include "classlib/controls/ComboBox.h"
#include "classlib/core/List.h"
#include "classlib/ole/EventSinkMap.h"
#include "dialogs/AXControl.h"
#include "dialogs/ExSlider.h"
#include "filters/IIR2Filter.h"
#include "record/AudioMixer.h"
#include "record/RecordState.h"
#include "wizard/WizardPage.h"

class CAudioDoc;

class CRecordPage : public CWizardPage
{
public:
    enum { IDD = 277 };

    CRecordPage(CAudioDoc* pDocument, CWizardMgr* pController);
    ~CRecordPage() override;

    int GetPageId() override { return IDD; }
    // Starts a take: a fresh worker and the page's timer.
    void OnActivate() override;
    // Stops the worker and stores the switches' settings.
    void OnLeave() override;
    // Cleaning Wizard: back to the import page.
    void OnBack() override;
    // Cleaning Wizard: the take becomes the document's audio, its tracks
    // regions; then the restoration page.
    void OnNext() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The user's actions (buttons, switches, keys R and S).
    void OnRecord();
    void OnPause();
    void OnMarker();
    void OnResetPeak();
    void OnToggleCorrectDC();
    void OnToggleRIAA();
    void OnToggleMonitor();
    void OnTimerRecord();
    void OnDiscard();
    void OnSelChangeSource();
    void OnVolumeChanged(long nValue);

    // Positions within the take where the user set markers, in order; the
    // host reads them once the page has left.
    CList<int64_t> m_markers{10};
    RecordState m_state;

    // The held peak as the page shows it: "Clipping", "-oo dB" or "-6.0 dB".
    static CString FormatPeak(float fPeak);
    // The digital gain of a volume slider value (above 1000 the gain rises
    // by 0.04 dB a step).
    static float GainOfSliderValue(long nValue);
    // The phono de-emphasis for the rate: poles from 3180 us and 75 us, a
    // zero from 318 us, as one second-order section.
    static void DesignRiaa(CIIR2Filter& filter, int nRate);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    bool IsMmeDriver() const;
    bool InWizard() const;
    void FillSources();
    // Whether the mixer's multiplexer lists an item of that name.
    bool IsMuxItem(const CString& strName);
    void CreateFilters();
    void LoadSettings();
    void LightButtons(bool bRecording);
    void SetSliderMaximum(long nMaximum);
    // Starts the worker on the state; false (after telling the user) when
    // the recording cannot be made.
    bool StartWorker();
    // Asks the worker to end and waits for it, unless it has failed.
    void StopWorker();
    // The worker with the page's timer.
    void StartTake();
    void StopTake();
    void SetSwitch(int nID, bool bOn);
    void ShowState();

    CAXControl m_positionDisplay;
    CAXControl m_levelMeter;
    CAudioMixer m_mixer;
    CComboBox m_sourceCombo;
    CExSlider m_volumeSlider;
    CRegistry m_settings;
    CAudioDoc* m_pAudioDocument;
    CComPtr<IAudioObject> m_pAudio;
    CComPtr<IAudioWriter> m_pWriter;
    bool m_bBlink = false;
    bool m_bWorkerStarted = false;
    bool m_bTimerRunning = false;
    std::unique_ptr<CIIR2Filter> m_dcFilters[kMaxRecordChannels];
    std::unique_ptr<CIIR2Filter> m_riaaFilters[kMaxRecordChannels];
};
