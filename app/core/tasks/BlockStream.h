// One pass of a worker over a recording: the destination's format and the
// reading and writing brackets of the engine, blocks of interleaved frames,
// and the forward block loop of the program's streaming tasks (read a block,
// change it in place, write it).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "EngineServices.h"
#include "classlib/com/SafeArray.h"

// COM for a worker thread from its start to every way out. Declare it first
// in the worker so that it outlives everything that uses the engine.
class CWorkerCom
{
public:
    CWorkerCom() : m_hr(CoInitialize(nullptr)) {}
    ~CWorkerCom()
    {
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    CWorkerCom(const CWorkerCom&) = delete;
    CWorkerCom& operator=(const CWorkerCom&) = delete;

private:
    HRESULT m_hr;
};

// A block is a VT_R4 safe array holding frames interleaved (element
// f * channels + c is channel c of frame f).
class CBlockStream
{
public:
    // Frames per block that the program's own workers move.
    static const long kBlockFrames = 16384;

    // Changes the samples of a block of the given number of frames in place.
    using BlockChange = std::function<void(float* pSamples, long nFrames)>;

    CBlockStream(IAudioReader* pSource, IAudioWriter* pDestination);
    // Ends whatever Open began that Close has not ended.
    ~CBlockStream();
    CBlockStream(const CBlockStream&) = delete;
    CBlockStream& operator=(const CBlockStream&) = delete;

    // Gives the destination the format, begins writing, then begins reading;
    // false (with nothing left open) when the engine refuses any of it.
    bool Open(long nRate, short nChannels);
    // Ends reading and finishes the destination; true when the destination
    // accepted all of its output.
    bool Close();

    // Makes the block hold the given number of frames (a new block, or the
    // held one resized only when its size differs).
    bool SizeBlock(CComSafeArray& block, int64_t nFrames) const;
    long FramesIn(const CComSafeArray& block) const;
    // Fills the whole block with the source's frames from nPos on.
    bool Read(int64_t nPos, CComSafeArray& block);
    // Appends the whole block to the destination.
    bool Write(CComSafeArray& block);

    // Streams [position, nEnd) through the block (16384 frames, the last
    // block shortened to what remains), changing each block before it is
    // written; position follows the loop so that progress can be read while
    // it runs. The abort flag is checked once per block. True when the whole
    // range went through.
    bool ForwardLoop(std::atomic<int64_t>& position, int64_t nEnd, const std::atomic<bool>& bAbort,
                     CComSafeArray& block, const BlockChange& change);

private:
    IAudioReader* m_pSource;
    IAudioWriter* m_pDestination;
    short m_nChannels = 0;
    bool m_bReading = false;
    bool m_bWriting = false;
};
