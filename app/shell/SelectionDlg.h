#pragma once
// "Define Selection Numerically": the start and end of a recording's
// selection typed as clock times (hours : minutes : seconds : milliseconds),
// whatever time format the rest of the program shows.
#include "Section.h"
#include "TimeString.h"
#include "dialogs/BaseDialog.h"

class CSelectionDlg : public CBaseDialog
{
public:
    explicit CSelectionDlg(long nSampleRate, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The typed times become the range.
    void OnOK() override;

    CTimeString m_startText;
    CTimeString m_endText;
    // Set by the caller; after OK the typed range, after Cancel unchanged.
    CSection m_range;
};
