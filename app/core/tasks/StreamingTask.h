// The common ground of the tasks that stream a range of a recording through
// the engine block by block: the range, the channels they change, how far the
// worker has got, whether it went through to the end, and the worker's pass
// itself (COM, the engine's brackets, the blocks in between).
#pragma once

#include <atomic>
#include <cstdint>

#include "classlib/com/ComPtr.h"
#include "EngineServices.h"
#include "Section.h"
#include "tasks/BaseTask.h"
#include "tasks/BlockStream.h"

class CStreamingTask : public CBaseTask
{
public:
    // Grows from 0 to 1 as the worker moves from where it started to the
    // other end of the range.
    float GetProgress() override;
    CString GetName() override;

protected:
    // The worker starts at nStartPosition (the start of the range for tasks
    // that work forwards, its end for those that work backwards); nNameId is
    // the string resource that names the task.
    CStreamingTask(const CSection& section, uint32_t nChannelMask, int64_t nStartPosition, unsigned int nNameId);

    // True when bit c of the mask is set (at most 32 channels).
    bool IsSelected(int nChannel) const;
    // True when the mask selects each of nChannels channels.
    bool SelectsAll(int nChannels) const;
    // nDone frames as a fraction of the range's length.
    float Fraction(int64_t nDone) const;
    // The range, when the worker went through all of it: not after an abort
    // and not after a failure of the engine, so that a document replaces
    // nothing then.
    bool CompletedSection(CSection& section) const;

    // Streams the whole range forwards, changing each block in place.
    bool ForwardPass(CBlockStream& stream, const CBlockStream::BlockChange& change);

    std::atomic<int64_t> m_nPosition;
    CSection m_section;
    uint32_t m_nChannelMask;
    // Set by the worker once its whole output has reached the destination.
    std::atomic<bool> m_bCompleted{false};

private:
    // Opens the stream between the task's source and destination, lets the
    // task stream its range, and closes the stream again.
    void Run() final;
    bool Pass();

    // Called on the worker thread with COM initialised: the engine objects
    // to read from and write to and the format of the output; false when
    // they cannot be had.
    virtual bool Connect(CComPtr<IAudioReader>& source, CComPtr<IAudioWriter>& destination, long& nRate,
                         short& nChannels) = 0;
    // Streams the range through the open stream; true when all of it went through.
    virtual bool Stream(CBlockStream& stream, long nRate, short nChannels) = 0;

    const int64_t m_nStartPosition;
    const unsigned int m_nNameId;
};
