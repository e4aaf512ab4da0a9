#pragma once
// Frame positions written as text in the six time formats of the program.
#include <windows.h>

#include <string>

// Settings by which a frame position is written as text.
struct TimeFormatSettings
{
    LONG mode = 0;                 // 0 to 5
    LONGLONG sampleRate = 44100;
    LONGLONG beatsPerBar = 4;
    LONGLONG samplesPerBeat = 22050;
};

// The position in the settings' mode, as the program writes positions; any
// mode outside 0 to 5 gives an empty text. Rates, beats and bars that are
// not positive count as 1.
std::string FormatTime(LONGLONG position, const TimeFormatSettings& settings);

// A rate, beat or bar setting as the formats use it: not positive counts as 1.
inline LONGLONG Positive(LONGLONG value) { return value > 0 ? value : 1; }
