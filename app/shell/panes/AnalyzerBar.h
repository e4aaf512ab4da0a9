#pragma once
// A docking pane that hosts one of the engine's analyzer or meter controls
// (level meters, playback position, FFT analyzer, phase correlation). The
// creator chooses the control's class before creating the pane and then
// hands the control's analyzer to the playback device, which feeds it.
#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "dialogs/AXControl.h"
#include "docking/DockingControlBar.h"

class CAnalyzerBar : public CVaroDockingControlBar
{
    DECLARE_DYNAMIC(CAnalyzerBar)

public:
    enum { IDC_ANALYZER = 100 };

    CAnalyzerBar() = default;
    ~CAnalyzerBar() override;

    // Set before the pane's window is created.
    CLSID m_clsidControl = GUID_NULL;

    // The hosted control's analyzer; null before creation or when the
    // control could not be made.
    IAnalyzer* GetAnalyzer() const { return m_pAnalyzer; }
    CWnd& GetControlWnd() { return m_control; }

    // The control's preferred size below the caption, when the pane has one.
    SIZE GetMinSize() const override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);

private:
    CAXControl m_control;
    CComPtr<IAnalyzer> m_pAnalyzer;
    SIZE m_preferred = {1, 1};

    DECLARE_MESSAGE_MAP()
};
