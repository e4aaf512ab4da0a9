#pragma once
// The view of a recording: the engine's waveform display showing the
// document's audio object, and the poller of the document's running task.
#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "classlib/docview/View.h"

class CAudioDoc;

class CWaveView : public CView
{
    DECLARE_DYNCREATE(CWaveView)

public:
    CWaveView() = default;

    CAudioDoc* GetDocument() const;
    // The display's selection.
    CSection GetSelection() const;

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);

private:
    // Gives the display the recording as a whole: it starts afresh.
    void ShowAudio();
    // Redraws the display's recording after an edit.
    void ShowChanges();
    void Select(const CSection& section);
    void ShowProgress();
    void ResetProgress();
    void PollRunningTask();

    CWnd m_wndDisplay;
    CComPtr<IWaveDisplay> m_display;

    DECLARE_MESSAGE_MAP()
};
