#include "tasks/DXFilterTask.h"

#include "plugins/PlugInFailure.h"

namespace {

// Polls of a graph that is asked to stop at the section end: the stop is
// synchronous, so this only bounds a filter that keeps the graph running.
constexpr int kStopPolls = 50;
constexpr DWORD kStopPollMs = 100;

} // namespace

CDXFilterTask::CDXFilterTask(const CString& strName, IUnknown* pSource, IAudioWriter* pWriter, int nChannelMask,
                             const CSection& section)
    : m_pReader(CComQIPtr<IAudioReader>(pSource)), m_pWriter(pWriter), m_strName(strName), m_section(section),
      m_nChannelMask(nChannelMask), m_nPosition(section.m_nStart)
{
}

void CDXFilterTask::AddPlugIn(IUnknown* pPlugIn)
{
    m_graph.m_plugIns.AddTail(pPlugIn);
}

bool CDXFilterTask::Start()
{
    const bool bStarted = m_graph.BuildRender(m_section, m_pReader, m_pWriter, m_nChannelMask) && m_graph.Run();
    m_bFailed = !bStarted;
    return bStarted;
}

void CDXFilterTask::Abort()
{
    m_bAborted = true;
    m_graph.Stop();
}

bool CDXFilterTask::IsRunning()
{
    if (m_bCompleted || m_bFailed)
        return false;
    int64_t nPosition = 0;
    if (FAILED(m_graph.GetSourcePosition(nPosition))) {
        // Streaming stopped on an error: a plug-in refused or crashed.
        m_bFailed = !m_bAborted;
        m_graph.Stop();
        return false;
    }
    m_nPosition = nPosition;
    if (m_nPosition >= m_section.m_nEnd) {
        // The source counts the end once the stream's end went through, so
        // the writer holds everything.
        m_bCompleted = true;
        StopAtEnd();
        return false;
    }
    return m_graph.IsRunning();
}

void CDXFilterTask::StopAtEnd()
{
    m_graph.Stop();
    for (int i = 0; i < kStopPolls && m_graph.IsRunning(); ++i)
        Sleep(kStopPollMs);
}

float CDXFilterTask::GetProgress()
{
    const int64_t nLength = m_section.m_nEnd - m_section.m_nStart;
    if (nLength <= 0)
        return 1.0f;
    return static_cast<float>(static_cast<double>(m_nPosition - m_section.m_nStart) / static_cast<double>(nLength));
}

CString CDXFilterTask::GetName()
{
    return m_strName;
}

bool CDXFilterTask::GetResultSection(CSection& section)
{
    section = m_section;
    return m_bCompleted && !m_bAborted;
}

void CDXFilterTask::Finish()
{
    if (!m_bFailed || m_bAborted)
        return;
    ShowPlugInFailure(m_strName, m_graph.GetFault());
}
