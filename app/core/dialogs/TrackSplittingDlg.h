// "Automatic Track Splitting": how quiet and how long a pause between two
// tracks is, how long a track is at least, and whether the tracks become
// regions or recordings of their own. Remembered in the profile.
#pragma once

#include "dialogs/BaseDialog.h"

class CTrackSplittingDlg : public CBaseDialog
{
public:
    // In regions-only mode the choice of new windows is not offered, and the
    // stored choice is left as it was.
    explicit CTrackSplittingDlg(BOOL bRegionsOnly);

    BOOL OnInitDialog() override;
    void OnOK() override;

    enum Target { TARGET_REGIONS = 0, TARGET_NEW_WINDOWS = 1 };

    BOOL m_bRegionsOnly;
    int m_nTarget = TARGET_REGIONS;
    float m_fMinimumPause = 0.0f;        // seconds
    float m_fMinimumTrackLength = 0.0f;  // seconds
    float m_fThreshold = 0.0f;           // decibels

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
