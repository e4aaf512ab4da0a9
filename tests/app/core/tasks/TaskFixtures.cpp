#include "TaskFixtures.h"

#include <gtest/gtest.h>


#include "TestApp.h"
#include "document/AudioDoc.h"

namespace task_test {

namespace {

std::vector<float> SamplesOf(SAFEARRAY* array)
{
    float* data = nullptr;
    if (!array || FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&data))))
        return {};
    std::vector<float> samples(data, data + array->rgsabound[0].cElements);
    SafeArrayUnaccessData(array);
    return samples;
}

} // namespace

std::vector<float> Frames(const std::vector<float>& samples, short channels, int64_t start, int64_t end)
{
    return std::vector<float>(samples.begin() + start * channels, samples.begin() + end * channels);
}

CAudioDoc* NewDocumentWith(const std::vector<float>& samples, short channels, long rate)
{
    TheTestApp();
    auto* pDoc = new CAudioDoc;
    auto source = ObjectWith(samples, channels, rate);
    const LONGLONG frames = static_cast<LONGLONG>(samples.size() / channels);
    EXPECT_EQ(pDoc->m_pAudio->Insert(0, source, 0, frames), S_OK);
    return pDoc;
}

bool RunOnDocument(CAudioDoc& doc, IAudioTask* pTask, const std::function<void()>& onStarted)
{
    if (!doc.StartTask(pTask)) {
        delete pTask;
        return false;
    }
    if (onStarted)
        onStarted();
    return FinishRunningTask(doc);
}

bool FinishRunningTask(CAudioDoc& doc)
{
    for (int waited = 0; doc.m_pRunningTask && doc.m_pRunningTask->IsRunning(); waited += 5) {
        if (waited > 60000)
            return false;
        Sleep(5);
    }
    doc.OnTaskFinished();
    return doc.m_pRunningTask == nullptr;
}

bool RunToEnd(IAudioTask& task)
{
    if (!task.Start())
        return false;
    for (int waited = 0; task.IsRunning(); waited += 5) {
        if (waited > 60000)
            return false;
        Sleep(5);
    }
    return true;
}

FakeReader::FakeReader(std::vector<float> samples, short channels, long rate)
    : m_samples(std::move(samples)), m_channels(channels), m_rate(rate),
      m_gate(CreateEventA(nullptr, TRUE, TRUE, nullptr))
{
}

FakeReader::~FakeReader()
{
    CloseHandle(m_gate);
}

void FakeReader::Hold()
{
    ResetEvent(m_gate);
}

void FakeReader::Resume()
{
    SetEvent(m_gate);
}

HRESULT FakeReader::ReadBlock(LONGLONG pos, SAFEARRAY** block)
{
    WaitForSingleObject(m_gate, INFINITE);
    const long frames = static_cast<long>((*block)->rgsabound[0].cElements / m_channels);
    m_reads.emplace_back(pos, frames);
    if (static_cast<int>(m_reads.size()) - 1 == m_failRead)
        return E_FAIL;
    float* data = nullptr;
    SafeArrayAccessData(*block, reinterpret_cast<void**>(&data));
    for (long i = 0; i < frames * m_channels; ++i) {
        const size_t at = static_cast<size_t>(pos * m_channels + i);
        data[i] = at < m_samples.size() ? m_samples[at] : 0.0f;
    }
    SafeArrayUnaccessData(*block);
    return S_OK;
}

HRESULT FakeReader::GetFormat(LONG* rate, SHORT* channels)
{
    *rate = m_rate;
    *channels = m_channels;
    return S_OK;
}

HRESULT FakeReader::GetLength(LONGLONG* frames)
{
    *frames = static_cast<LONGLONG>(m_samples.size() / m_channels);
    return S_OK;
}

HRESULT FakeReader::BeginRead()
{
    if (SUCCEEDED(m_beginRead))
        ++m_beginReads;
    return m_beginRead;
}

HRESULT FakeReader::EndRead()
{
    ++m_endReads;
    return S_OK;
}

HRESULT FakeWriter::WriteBlock(SAFEARRAY* block)
{
    if (m_onWrite)
        m_onWrite();
    const std::vector<float> samples = SamplesOf(block);
    m_blockFrames.push_back(static_cast<long>(samples.size() / m_channels));
    if (static_cast<int>(m_blockFrames.size()) - 1 == m_failWrite)
        return E_FAIL;
    m_samples.insert(m_samples.end(), samples.begin(), samples.end());
    return S_OK;
}

HRESULT FakeWriter::BeginWrite()
{
    if (SUCCEEDED(m_beginWrite))
        ++m_beginWrites;
    return m_beginWrite;
}

HRESULT FakeWriter::EndWrite()
{
    ++m_endWrites;
    return m_endWrite;
}

HRESULT FakeWriter::SetFormat(LONG rate, SHORT channels)
{
    m_rate = rate;
    m_channels = channels;
    return S_OK;
}

} // namespace task_test
