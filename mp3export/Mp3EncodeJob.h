#pragma once
// One export: pulls float samples from the host's reader, encodes them
// through the LAME DLL into the pending output file, appends the ID3v1 tag,
// lets the DLL write its VBR header and commits the file. Runs on the
// filter's worker thread.
#include <windows.h>

#include <atomic>

#include "AudioCore.h"
#include "Id3v1Tag.h"
#include "LameEncoderLibrary.h"
#include "PendingOutputFile.h"

struct Mp3EncodeJob
{
    const LameFunctions& lame;
    IAudioReader* source;
    BE_CONFIG config; // the filter's record, copied for this export
    LONGLONG length;  // sample frames
    Id3v1Tag tag;
    CPendingOutputFile& file;
    const std::atomic<bool>& abort;
    std::atomic<LONGLONG>& position;
};

// S_OK when the file is complete under its target name; otherwise the
// failure, and the target is untouched. An abort ends the encoding early but
// still finishes and commits the shorter file.
HRESULT RunMp3EncodeJob(Mp3EncodeJob& job);
