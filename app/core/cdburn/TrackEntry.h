// One track queued for burning: the task that renders it into a temporary
// file of 16-bit stereo at 44,100 Hz behind a 48-byte header, and where it
// goes on the disc.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/String.h"
#include "tasks/AudioTask.h"

// Index marks in frames from the start of a track's audio, ended by the
// first -1; a disc takes the first 98.
const int kIndexMarkCount = 99;
using CIndexMarks = std::array<int32_t, kIndexMarkCount>;
CIndexMarks NoIndexMarks();
// The marks given, or none for null.
CIndexMarks CopyIndexMarks(const int32_t* pMarks);

struct CTrackEntry
{
    std::unique_ptr<IAudioTask> m_pTask; // the render task while the entry is pending
    CString m_strFilePath;                // the temporary file the task renders into
    CComPtr<IExportFilter> m_pExportFilter;
    int32_t m_nLength = 0; // frames at 44,100 Hz
    int32_t m_nPause = 0;  // frames of silence before the track
    CIndexMarks m_indexMarks = NoIndexMarks();
};

// Sectors of 588 frames that the frames take, the last one filled up with silence.
int32_t SectorsOf(int64_t nFrames);
