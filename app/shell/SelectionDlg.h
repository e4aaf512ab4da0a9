#pragma once
// "Define Selection Numerically": the start and end of a recording's
// selection typed as clock times (hours : minutes : seconds : milliseconds),
// whatever time format the rest of the program shows.
#include <cstdint>

#include "Section.h"
#include "TimeString.h"
#include "dialogs/BaseDialog.h"

class CSelectionDlg : public CBaseDialog
{
public:
    explicit CSelectionDlg(long nSampleRate, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The typed times become the range; a range that ends before it begins
    // or past the recording's end is refused with a message, and the dialog
    // stays open.
    void OnOK() override;

    CTimeString m_startText;
    CTimeString m_endText;
    // Set by the caller; after OK the typed range, after Cancel unchanged.
    CSection m_range;
    // Set by the caller: the recording's length in frames.
    int64_t m_nLength = 0;
};
