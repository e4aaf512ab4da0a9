// Fixtures of the editing task tests: recordings made by the engine, stand-in
// sources and writers that record how a worker uses them and fail on demand,
// and running a task to its end.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "EngineServerSupport.h"
#include "EngineServices.h"
#include "classlib/com/ComPtr.h"
#include "tasks/AudioTask.h"

class CAudioDoc;

namespace task_test {

// An engine audio object holding interleaved samples, and every sample of an
// engine object (or storage result), interleaved.
using engine_test::ObjectWith;
using engine_test::ReadAll;
// The samples of frames [start, end) of interleaved samples.
std::vector<float> Frames(const std::vector<float>& samples, short channels, int64_t start, int64_t end);

// A document holding the samples (without an undo step for them).
CAudioDoc* NewDocumentWith(const std::vector<float>& samples, short channels, long rate = 44100);
// Runs the task as the document's running task as a view would, up to
// OnTaskFinished; onStarted runs right after StartTask.
bool RunOnDocument(CAudioDoc& doc, IAudioTask* pTask, const std::function<void()>& onStarted = {});
// Waits for the document's running task as a view polls it, then finishes
// it; false when it did not end within a minute.
bool FinishRunningTask(CAudioDoc& doc);

// Starts the task and waits until its worker has ended; false when it did
// not start or did not end within a minute.
bool RunToEnd(IAudioTask& task);

// IUnknown and IDispatch of a stand-in that lives on the test's stack.
template <class Interface>
class StackObject : public Interface
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(Interface)) {
            *ppv = static_cast<Interface*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

// A source over samples in memory that records each read (position and
// frames) and can hold or fail its reads.
class FakeReader : public StackObject<IAudioReader>
{
public:
    FakeReader(std::vector<float> samples, short channels, long rate = 44100);
    ~FakeReader();

    HRESULT STDMETHODCALLTYPE ReadBlock(LONGLONG pos, SAFEARRAY** block) override;
    HRESULT STDMETHODCALLTYPE GetFormat(LONG* rate, SHORT* channels) override;
    HRESULT STDMETHODCALLTYPE GetLength(LONGLONG* frames) override;
    HRESULT STDMETHODCALLTYPE BeginRead() override;
    HRESULT STDMETHODCALLTYPE EndRead() override;

    // Reads wait until Resume is called (for aborting a task mid-way).
    void Hold();
    void Resume();

    std::vector<float> m_samples;
    short m_channels;
    long m_rate;
    std::vector<std::pair<int64_t, long>> m_reads;
    HRESULT m_beginRead = S_OK;
    int m_failRead = -1;               // index of the read that fails
    int m_beginReads = 0, m_endReads = 0;   // brackets opened and closed

private:
    HANDLE m_gate;
};

// A destination that keeps what is written, records each block's frames and
// can fail on demand; onWrite runs before each block is taken.
class FakeWriter : public StackObject<IAudioWriter>
{
public:
    HRESULT STDMETHODCALLTYPE WriteBlock(SAFEARRAY* block) override;
    HRESULT STDMETHODCALLTYPE BeginWrite() override;
    HRESULT STDMETHODCALLTYPE EndWrite() override;
    HRESULT STDMETHODCALLTYPE SetFormat(LONG rate, SHORT channels) override;

    long m_rate = 0;
    short m_channels = 0;
    std::vector<float> m_samples;
    std::vector<long> m_blockFrames;
    HRESULT m_beginWrite = S_OK, m_endWrite = S_OK;
    int m_failWrite = -1;              // index of the block that fails
    int m_beginWrites = 0, m_endWrites = 0; // brackets opened and closed
    std::function<void()> m_onWrite;
};

} // namespace task_test
