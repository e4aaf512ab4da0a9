// "Noise Analysis Completed": tells the user how to apply noise reduction
// with the profile just made, with a box to stop showing it.
#pragma once

#include "dialogs/BaseDialog.h"

class CNoiseAnalysisDlg : public CBaseDialog
{
public:
    explicit CNoiseAnalysisDlg(CWnd* pParentWnd = nullptr);

    // "Don't show this message again" was ticked.
    int m_bDontShow = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
