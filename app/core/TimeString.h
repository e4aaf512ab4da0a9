// A position of a recording as text, in one of six display modes chosen
// under View, Time Format. The owner sets the fields before formatting.
#pragma once

#include <cstdint>

#include "classlib/core/String.h"

class CTimeString : public CString
{
public:
    enum Mode {
        Clock = 0,          // 01:02:05:500
        Minutes = 1,        // 62m 05s:500
        BarsAndBeats = 2,   // 2:2:500
        Smpte25 = 3,        // 01:02:05:12
        SampleIndex = 4,    // 1 234 567
        Milliseconds = 5,   // 3725500 ms
    };

    CTimeString() = default;
    virtual ~CTimeString() = default;

    // Replaces the text with the frame position written in the current mode;
    // an unknown mode leaves the text as it is.
    void Format(int64_t nPosition);
    // Reads the text as a clock position (hh:mm:ss:mmm) into frames; 0 in any
    // other mode or for text that is not in that form.
    int64_t Parse() const;

    int64_t m_nBeatsPerBar = 1;
    int64_t m_nFramesPerBeat = 1;
    int m_nMode = Clock;
    int64_t m_nSampleRate = 1;
};
