// The settings of a new sampler loop: how often it plays, whether its edges
// are crossfaded, and the recording's MIDI note and fine tuning. The caller
// sets the note and fine tuning, runs the dialog and after OK reads them
// back with the loop's settings.
#pragma once

#include "classlib/controls/ComboBox.h"
#include "classlib/controls/SpinButtonCtrl.h"
#include "classlib/dialogs/Dialog.h"

class CAddLoopDlg : public CDialog
{
public:
    explicit CAddLoopDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;

    // What the loop list stores as the loop's count: 0 (endless) for an
    // infinite loop, otherwise m_nLoopCount.
    long GetLoopPlayCount() const;

    // 0 infinite loop, 1 the loop count below.
    int m_nLoopMode = 0;
    UINT m_nLoopCount = 1;
    int m_nCrossfadePercent = 10;
    // Cents up from the note.
    int m_nFineTuning = 0;
    // MIDI note number: 60 is C4.
    int m_nNote = 60;
    int m_bCrossfading = 0;

protected:
    // Fills the note list before the members are shown.
    void PreInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCrossfadeClicked();
    void OnLoopModeClicked();

    DECLARE_MESSAGE_MAP()

private:
    void EnableCrossfade(BOOL bEnable);
    void EnableLoopCount(BOOL bEnable);

    CComboBox m_notes;
    CSpinButtonCtrl m_countSpin;
    CSpinButtonCtrl m_crossfadeSpin;
    CSpinButtonCtrl m_fineSpin;
};
