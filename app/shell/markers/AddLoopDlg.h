// The settings of a new sampler loop: how often it repeats, whether its
// edges are crossfaded, and the recording's MIDI note and fine tuning. The
// caller sets the note and the tuning before, and reads every member after
// OK.
#pragma once

#include "classlib/dialogs/Dialog.h"

class CAddLoopDlg : public CDialog
{
public:
    explicit CAddLoopDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnCrossfadeClicked();
    void OnLoopModeClicked();

    // 0 an infinite loop, 1 the loop count.
    int m_nLoopMode = 0;
    UINT m_nLoopCount = 1;
    int m_nCrossfadePercent = 10;
    // Cents up from the note.
    int m_nFineTuning = 0;
    // The MIDI note number, 60 for C4.
    int m_nNote = 60;
    int m_bCrossfade = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableControls();

    DECLARE_MESSAGE_MAP()
};
