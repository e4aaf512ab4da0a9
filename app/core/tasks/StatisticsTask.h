// Measures a range of a recording channel by channel: RMS power, the two
// peaks and where they first occur, the average (DC offset) and the zero
// crossings. The rows of the result go into a table of strings that the
// statistics dialog shows.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "EngineServices.h"
#include "Section.h"
#include "classlib/com/ComPtr.h"
#include "classlib/core/Collections.h"
#include "classlib/core/List.h"
#include "tasks/BaseTask.h"

// Rows of strings: the row's name, then one value per channel. The first row
// is the header. The owner deletes the rows.
using CStatisticsTable = CList<CStringList*>;

class CStatisticsTask final : public CBaseTask
{
public:
    // Frames read at a time.
    static const long kBlockFrames = 65536;

    // Reads the source's format and appends the header row ("Value" and a
    // name per channel) to the table, which is not owned.
    CStatisticsTask(IUnknown* pSource, CStatisticsTable* pResults, const CSection& section);
    ~CStatisticsTask() override;

    float GetProgress() override;
    CString GetName() override;

private:
    void Run() override;
    // Reads the range block by block into the sums; false when the engine fails.
    bool Measure();
    void Accumulate(const float* pSamples, long nFrames);
    void AppendRows();

    CStatisticsTable* m_pResults;
    std::atomic<int64_t> m_nPosition;
    CSection m_section;
    CComQIPtr<IAudioReader> m_pSource;
    short m_nChannels = 0;
    long m_nSampleRate = 0;
    // Per channel.
    std::vector<double> m_sum;
    std::vector<double> m_sumOfSquares;
    std::vector<double> m_maximum;
    std::vector<double> m_minimum;
    std::vector<int64_t> m_minimumPosition;
    std::vector<int64_t> m_maximumPosition;
    std::vector<int> m_zeroCrossings;
    std::vector<int> m_lastSign;
};
