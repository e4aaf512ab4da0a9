// The common ground of the tasks that stream a range of a recording through
// the engine block by block: the range, the channels they change, how far the
// worker has got, and whether it went through to the end.
#pragma once

#include <atomic>
#include <cstdint>

#include "Section.h"
#include "tasks/BaseTask.h"

class CStreamingTask : public CBaseTask
{
protected:
    // The worker starts at nStartPosition (the start of the range for tasks
    // that work forwards, its end for those that work backwards).
    CStreamingTask(const CSection& section, uint32_t nChannelMask, int64_t nStartPosition);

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

    std::atomic<int64_t> m_nPosition;
    CSection m_section;
    uint32_t m_nChannelMask;
    // Set by the worker once its whole output has reached the destination.
    std::atomic<bool> m_bCompleted{false};
};
