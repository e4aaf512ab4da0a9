#include "tasks/StatisticsTask.h"

#include <algorithm>
#include <cmath>

#include "CoreResource.h"
#include "TimeString.h"
#include "classlib/com/SafeArray.h"
#include "tasks/BlockStream.h"

namespace {

// Below this a level reads as -144 dB, the floor of 24-bit audio.
const float kLevelFloor = 6.3095733e-8f;

CString LevelText(double dValue)
{
    CString text;
    text.Format("%.2f dB", dValue > kLevelFloor ? 20.0 * std::log10(dValue) : -144.0);
    return text;
}

// The channel names of the layouts the program knows; none for others.
std::vector<UINT> ChannelNameIds(short nChannels)
{
    switch (nChannels) {
    case 1:
        return {IDS_CHANNEL_FRONT_CENTER};
    case 2:
        return {IDS_CHANNEL_FRONT_LEFT, IDS_CHANNEL_FRONT_RIGHT};
    case 6:
        return {IDS_CHANNEL_FRONT_LEFT, IDS_CHANNEL_FRONT_RIGHT, IDS_CHANNEL_FRONT_CENTER,
                IDS_CHANNEL_LFE,        IDS_CHANNEL_BACK_LEFT,   IDS_CHANNEL_BACK_RIGHT};
    case 8:
        return {IDS_CHANNEL_FRONT_LEFT, IDS_CHANNEL_FRONT_RIGHT, IDS_CHANNEL_FRONT_CENTER, IDS_CHANNEL_LFE,
                IDS_CHANNEL_BACK_LEFT,  IDS_CHANNEL_BACK_RIGHT,  IDS_CHANNEL_AUX_LEFT,     IDS_CHANNEL_AUX_RIGHT};
    default:
        return {};
    }
}

CString LoadedString(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

} // namespace

CStatisticsTask::CStatisticsTask(IUnknown* pSource, CStatisticsTable* pResults, const CSection& section)
    : m_pResults(pResults), m_nPosition(section.m_nStart), m_section(section), m_pSource(pSource)
{
    if (!m_pSource || FAILED(m_pSource->GetFormat(&m_nSampleRate, &m_nChannels)) || m_nChannels < 0)
        m_nChannels = 0;
    const auto nChannels = static_cast<size_t>(m_nChannels);
    m_sum.assign(nChannels, 0.0);
    m_sumOfSquares.assign(nChannels, 0.0);
    m_maximum.assign(nChannels, -1.0);
    m_minimum.assign(nChannels, 1.0);
    m_minimumPosition.assign(nChannels, section.m_nStart);
    m_maximumPosition.assign(nChannels, section.m_nStart);
    m_zeroCrossings.assign(nChannels, 0);
    m_lastSign.assign(nChannels, 0);

    auto* pHeader = new CStringList;
    pHeader->AddTail(LoadedString(IDS_STATISTICS_VALUE));
    for (UINT nID : ChannelNameIds(m_nChannels))
        pHeader->AddTail(LoadedString(nID));
    m_pResults->AddTail(pHeader);
}

CStatisticsTask::~CStatisticsTask()
{
    StopWorker();
}

float CStatisticsTask::GetProgress()
{
    const int64_t nLength = m_section.m_nEnd - m_section.m_nStart;
    if (nLength <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(m_nPosition - m_section.m_nStart) / static_cast<double>(nLength));
}

CString CStatisticsTask::GetName()
{
    return LoadedString(IDS_GATHERING_STATISTICS);
}

void CStatisticsTask::Run()
{
    CWorkerCom com;
    if (!m_pSource || m_nChannels < 1 || FAILED(m_pSource->BeginRead()))
        return;
    // The rows are complete even after an abort or a failed read; the view
    // shows them only when the measurement ran to its end.
    Measure();
    m_pSource->EndRead();
    AppendRows();
}

bool CStatisticsTask::Measure()
{
    CComSafeArray block;
    while (!m_bAbort && m_nPosition < m_section.m_nEnd) {
        const int64_t nFrames = std::min<int64_t>(kBlockFrames, m_section.m_nEnd - m_nPosition);
        const auto nCount = static_cast<ULONG>(nFrames * m_nChannels);
        if (FAILED(block.Get() ? block.Resize(nCount) : block.Create(VT_R4, nCount)) ||
            FAILED(m_pSource->ReadBlock(m_nPosition, block.GetAddress())))
            return false;
        {
            SafeArrayData<float> samples(block);
            if (!samples || samples.Size() < nCount)
                return false;
            Accumulate(samples.Data(), static_cast<long>(nFrames));
        }
        m_nPosition += nFrames;
    }
    return true;
}

void CStatisticsTask::Accumulate(const float* pSamples, long nFrames)
{
    const int64_t nStart = m_nPosition;
    for (short c = 0; c < m_nChannels; ++c) {
        double dSum = 0.0, dSquares = 0.0;
        double dMaximum = m_maximum[c], dMinimum = m_minimum[c];
        int64_t nMaximumAt = m_maximumPosition[c], nMinimumAt = m_minimumPosition[c];
        int nCrossings = 0, nLastSign = m_lastSign[c];
        const float* s = pSamples + c;
        for (long i = 0; i < nFrames; ++i, s += m_nChannels) {
            const double x = *s;
            dSum += x;
            dSquares += x * x;
            if (x > dMaximum) {
                dMaximum = x;
                nMaximumAt = nStart + i;
            }
            if (x < dMinimum) {
                dMinimum = x;
                nMinimumAt = nStart + i;
            }
            // A zero counts as negative.
            const int nSign = x > 0.0 ? 1 : -1;
            nCrossings += nLastSign == -nSign;
            nLastSign = nSign;
        }
        m_sum[c] += dSum;
        m_sumOfSquares[c] += dSquares;
        m_maximum[c] = dMaximum;
        m_minimum[c] = dMinimum;
        m_maximumPosition[c] = nMaximumAt;
        m_minimumPosition[c] = nMinimumAt;
        m_zeroCrossings[c] += nCrossings;
        m_lastSign[c] = nLastSign;
    }
}

void CStatisticsTask::AppendRows()
{
    // An empty range measures as silence rather than dividing by nothing.
    const double n = std::max(1.0, static_cast<double>(m_section.m_nEnd - m_section.m_nStart));
    CTimeString time;
    time.m_nMode = CTimeString::Clock;
    time.m_nSampleRate = m_nSampleRate > 0 ? m_nSampleRate : 1;
    const auto addRow = [&](UINT nNameId, auto value) {
        auto* pRow = new CStringList;
        pRow->AddTail(LoadedString(nNameId));
        for (size_t c = 0; c < static_cast<size_t>(m_nChannels); ++c)
            pRow->AddTail(value(c));
        m_pResults->AddTail(pRow);
    };
    const auto formatted = [](const char* format, auto value) {
        CString text;
        text.Format(format, value);
        return text;
    };
    addRow(IDS_STATISTICS_RMS_POWER, [&](size_t c) { return LevelText(std::sqrt(m_sumOfSquares[c] / n)); });
    addRow(IDS_STATISTICS_MAXIMUM_PEAK, [&](size_t c) { return LevelText(std::fabs(m_maximum[c])); });
    addRow(IDS_STATISTICS_MINIMUM_PEAK, [&](size_t c) { return LevelText(std::fabs(m_minimum[c])); });
    addRow(IDS_STATISTICS_MAXIMUM_POSITION, [&](size_t c) {
        time.Format(m_maximumPosition[c]);
        return CString(time);
    });
    addRow(IDS_STATISTICS_MINIMUM_POSITION, [&](size_t c) {
        time.Format(m_minimumPosition[c]);
        return CString(time);
    });
    addRow(IDS_STATISTICS_AVERAGE, [&](size_t c) { return formatted("%.3f %%", m_sum[c] / n * 100.0); });
    addRow(IDS_STATISTICS_ZERO_CROSSINGS, [&](size_t c) { return formatted("%d", m_zeroCrossings[c]); });
    addRow(IDS_STATISTICS_ZERO_CROSSING_RATE,
           [&](size_t c) { return formatted("%.2f Hz", m_zeroCrossings[c] * static_cast<double>(m_nSampleRate) / n); });
}
