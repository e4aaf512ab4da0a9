// The record that the recording page, its worker thread and the timer
// recording dialog share. The worker and the user-interface thread take no
// locks: every field that both touch is atomic, and each is written by the
// side the comments name.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "AudioCore.h"

class CIIR2Filter;

// The filter tables hold this many channels; a recording of more is refused.
inline constexpr int kMaxRecordChannels = 8;

struct RecordState
{
    enum StartMode : int32_t { StartNone = 0, StartOnSignal = 1, StartAtTime = 2 };
    enum StopMode : int32_t { StopNone = 0, StopOnSilence = 1, StopAfterLength = 2 };

    // The document's temporary storage; the worker takes a reference of its
    // own while it runs.
    IAudioWriter* writer = nullptr;
    // Worker: the result of its last engine call. Anything but S_OK means the
    // worker has ended without finishing.
    std::atomic<HRESULT> result{S_OK};
    // User-interface thread: the worker ends at the next block boundary.
    std::atomic<bool> stopRequest{false};
    // Both: blocks are stored while set (the worker sets and clears it for
    // the timer's start and stop).
    std::atomic<bool> recording{false};
    std::atomic<bool> monitor{false};
    // Worker: its last step after a normal end.
    std::atomic<bool> finished{false};

    // Fixed while a worker runs.
    int32_t deviceIndex = 0;
    CLSID driver = GUID_NULL;
    int32_t sampleRate = 0;
    int16_t channels = 0;
    int16_t sampleType = 0;
    IAnalyzer* positionMeter = nullptr;
    IAnalyzer* levelMeter = nullptr;

    // Worker: frames stored so far in this take.
    std::atomic<int64_t> recorded{0};
    // User-interface thread: recorded when the user started this run (the
    // length limit counts from here).
    std::atomic<int64_t> takeStart{0};
    // Highest absolute sample since the last reset (both write it) and of
    // the last block (worker); 1.0 is full scale.
    std::atomic<float> peakHold{0.0f};
    std::atomic<float> blockPeak{0.0f};
    // User-interface thread.
    std::atomic<float> gain{1.0f};
    std::atomic<bool> correctDC{false};
    std::atomic<bool> riaa{false};
    // One per channel, owned by the page; the worker alone runs them.
    CIIR2Filter* dcFilters[kMaxRecordChannels] = {};
    CIIR2Filter* riaaFilters[kMaxRecordChannels] = {};

    // Set by the timer dialog; the worker moves start mode to StartNone when
    // its condition holds.
    std::atomic<int32_t> startMode{StartNone};
    // Local time as an OLE date; startTimeValid false never compares as reached.
    std::atomic<double> startTime{0.0};
    std::atomic<bool> startTimeValid{false};
    std::atomic<int32_t> stopMode{StopNone};
    std::atomic<int64_t> lengthLimit{0};
    std::atomic<int64_t> silenceLimit{0};
    std::atomic<float> threshold{0.0f};
};

// The worker's body: reads the selected input in 40 ms blocks until the stop
// request, storing blocks while recording. 0 after a normal end, -1 after a
// failure (result then tells it).
UINT RecordThreadProc(LPVOID pState);

// Gain, RIAA de-emphasis and DC correction on one block of interleaved
// frames in place, and the block's peak into the state.
void ProcessRecordBlock(float* pSamples, int64_t nFrames, RecordState& state);

// The local date and time as an OLE date, in whole seconds: the clock of
// the timer's start time.
double LocalTimeInWholeSeconds();

// Frames in one 40 ms block at the rate.
inline int32_t FramesPerBlock(int32_t nRate)
{
    return nRate / 25;
}
