// "Tempo and Key": the metre, tempo and key of a loop and the sampler's note
// and fine tuning. The tempo can be worked out from the number of beats in
// the recording, whose length and rate the page is given.
#pragma once

#include <cstdint>

#include "classlib/dialogs/PropertyPage.h"

class CTempoKeyPage : public CPropertyPage
{
public:
    CTempoKeyPage(int64_t nLength, long nSampleRate);

    BOOL OnInitDialog() override;

    // The name of MIDI note n: its pitch and octave, C-1 for 0 and C4 for 60.
    static CString NoteName(int nNote);

    int m_nBeats = 0;
    float m_fTempo = 120.0f;
    // 0 "Unpitched sound", then C to B.
    int m_nKey = 0;
    CString m_strNumerator = "4";
    CString m_strDenominator = "4";
    int m_nNote = 60;
    // Cents up from the note, 0 to 99.
    int m_nFineTuning = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCalculateTempo();

    DECLARE_MESSAGE_MAP()

private:
    int64_t m_nLength;
    long m_nSampleRate;
};
