// "Normalize": the level that the largest sample of the selection is to
// reach, in tenths of a decibel, remembered between uses.
#pragma once

#include "classlib/ole/EventSinkMap.h"
#include "dialogs/BaseDialog.h"

class CNormalizeDlg : public CBaseDialog
{
public:
    CNormalizeDlg();

    BOOL OnInitDialog() override;
    // Stores the level for the next time.
    void OnOK() override;

    // The level as a linear factor: 10^(level / 200).
    float m_fGain = 1.0f;
    // Tenths of a decibel: -30 is -3.0 dB.
    int m_nLevel = 0;
    CWnd m_levelControl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLevelChanged(long nLevel);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
