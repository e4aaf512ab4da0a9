// "Mix Paste Settings": the levels of the clipboard and of the selection's
// content in a mix paste, and whether the mix lasts as long as the shorter
// or the longer of the two.
#pragma once

#include "classlib/gdi/Brush.h"
#include "dialogs/AXControl.h"
#include "dialogs/BaseDialog.h"

class CMixPasteDlg : public CBaseDialog
{
public:
    explicit CMixPasteDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Takes the two levels as gains, then ends as OK does.
    void OnOK() override;

    // A level in tenths of a decibel as a gain: the control's lowest level
    // (-48.1 dB) is silence.
    static float GainOfLevel(long nLevel);

    CAXControl m_header;
    CAXControl m_clipboardLevel;
    CAXControl m_selectionLevel;
    CBrush m_labelBrush;
    // 0: the shorter of clipboard and selection; 1: the longer.
    int m_nTargetDuration = 0;
    float m_fClipboardGain = 1.0f;
    float m_fSelectionGain = 1.0f;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};
