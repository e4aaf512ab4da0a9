#include "conversion/ConverterStream.h"

#include "EngineSupport.h"
#include "classlib/com/ComBSTR.h"
#include "formats/FilterSupport.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

using namespace audiocore;

namespace {

// Room for a few of the filters' blocks, so that neither side waits for the
// other on every block.
constexpr size_t kPipeFrames = 1 << 18;
constexpr LONG kSourceBlockFrames = 16384;
// A file is converted in blocks this long (the import's are shorter), so
// that the channels' threads meet seldom.
constexpr size_t kConvertFrames = 65536;
// How often the run looks at its tasks: the next file of a batch waits for
// this run to notice that its export has ended.
constexpr std::chrono::milliseconds kPollInterval{5};

// Frames of the converted audio for length frames of the source: exactly
// what the conversion gives, and what the CD burner computes for a track
// (length x rate / source rate, integer division).
LONGLONG ConvertedLength(LONGLONG length, long fromRate, long toRate)
{
    return fromRate > 0 ? length * toRate / fromRate : 0;
}

} // namespace

CConverterStream::~CConverterStream()
{
    StopTask();
}

HRESULT CConverterStream::FinalConstruct()
{
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CConverterStream::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IConverterStream || iid == IID_IDispatch)
        return Answer(static_cast<IConverterStream*>(this), object);
    if (iid == IID_IConverterSetup)
        return Answer(static_cast<IConverterSetup*>(this), object);
    if (iid == IID_IAudioReader)
        return Answer(static_cast<IAudioReader*>(this), object);
    if (iid == IID_IAudioWriter)
        return Answer(static_cast<IAudioWriter*>(this), object);
    if (iid == IID_ICoreTask)
        return Answer(static_cast<ICoreTask*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CConverterStream::SetSampleFormat(SHORT dither, SHORT bits)
{
    if ((bits != 8 && bits != 16 && bits != 24 && bits != 32) || dither < 0 || dither > 2)
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    m_bits = bits;
    m_dither = dither;
    return S_OK;
}

HRESULT CConverterStream::SetTarget(IUnknown* exportFilter, LONG rate, SHORT channels)
{
    if (!exportFilter)
        return E_POINTER;
    if (rate < 1 || channels < 1 || channels > 8)
        return E_INVALIDARG;
    CComPtr<ICoreTask> task;
    const HRESULT result = exportFilter->QueryInterface(IID_ICoreTask, reinterpret_cast<void**>(&task));
    if (FAILED(result))
        return result;
    m_exportTask = task;
    m_rate = rate;
    m_channels = channels;
    return S_OK;
}

STDMETHODIMP CConverterStream::Init(IUnknown* importFilter, IUnknown* exportFilter, LONG rate, SHORT channels)
{
    return InitFromFilter(importFilter, exportFilter, rate, channels);
}

STDMETHODIMP CConverterStream::InitFromFilter(IUnknown* importFilter, IUnknown* exportFilter, LONG rate, SHORT channels)
{
    return Guarded([&] {
        if (!importFilter)
            return E_POINTER;
        CComPtr<IImportFilter> filter;
        CComPtr<ICoreTask> importTask;
        HRESULT result = importFilter->QueryInterface(IID_IImportFilter, reinterpret_cast<void**>(&filter));
        if (SUCCEEDED(result))
            result = importFilter->QueryInterface(IID_ICoreTask, reinterpret_cast<void**>(&importTask));
        LONGLONG length = 0;
        if (SUCCEEDED(result))
            result = filter->GetLength(&length);
        if (FAILED(result))
            return result;
        // The source rate decides the converted length; a filter that does
        // not tell it is taken to be at the target rate.
        LONG sourceRate = rate;
        SHORT sourceChannels = channels;
        CComPtr<IImportFileInfo> info;
        if (SUCCEEDED(importFilter->QueryInterface(IID_IImportFileInfo, reinterpret_cast<void**>(&info))))
            info->GetFormat(&sourceRate, &sourceChannels);

        std::lock_guard guard(m_lock);
        result = SetTarget(exportFilter, rate, channels);
        if (FAILED(result))
            return result;
        m_importTask = importTask;
        m_object.Release();
        m_sourceRate = sourceRate;
        m_sourceChannels = sourceChannels;
        m_sourceLength = length;
        m_pipe = std::make_unique<SamplePipe>(channels, kPipeFrames);
        return S_OK;
    });
}

STDMETHODIMP CConverterStream::InitFromObject(IUnknown* audioObject, IUnknown* exportFilter, LONG rate, SHORT channels)
{
    return Guarded([&] {
        if (!audioObject)
            return E_POINTER;
        CComPtr<IAudioReader> reader;
        HRESULT result = audioObject->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&reader));
        LONG sourceRate = 0;
        SHORT sourceChannels = 0;
        LONGLONG length = 0;
        if (SUCCEEDED(result))
            result = reader->GetFormat(&sourceRate, &sourceChannels);
        if (SUCCEEDED(result))
            result = reader->GetLength(&length);
        if (FAILED(result))
            return result;
        if (sourceRate < 1 || sourceChannels < 1 || sourceChannels > 8)
            return E_INVALIDARG;

        std::lock_guard guard(m_lock);
        result = SetTarget(exportFilter, rate, channels);
        if (FAILED(result))
            return result;
        m_importTask.Release();
        m_pipe.reset();
        m_object = reader;
        m_sourceRate = sourceRate;
        m_sourceChannels = sourceChannels;
        m_sourceLength = length;
        StartConversion(sourceRate, sourceChannels);
        return S_OK;
    });
}

void CConverterStream::StartConversion(long sourceRate, int sourceChannels)
{
    // A file is converted from start to end: the conversion may look ahead,
    // and the export task reduces the resolution as it reads, beside it. An
    // object is read where its reader asks, each block in time.
    const bool fromFile = m_pipe != nullptr;
    m_conversion = std::make_unique<FormatConversion>(sourceRate, m_rate, sourceChannels, m_channels,
                                                      fromFile ? Latency::Allowed : Latency::None);
    if (!fromFile)
        m_conversion->setResolution(m_bits, m_dither);
    m_gathered.clear();
    m_objectPos = 0;
    m_outputPos = 0;
    m_pending.clear();
}

STDMETHODIMP CConverterStream::GetFormat(LONG* rate, SHORT* channels)
{
    if (!rate || !channels)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *rate = m_rate;
    *channels = SHORT(m_channels);
    return S_OK;
}

STDMETHODIMP CConverterStream::GetLength(LONGLONG* frames)
{
    if (!frames)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    *frames = ConvertedLength(m_sourceLength, m_sourceRate, m_rate);
    return S_OK;
}

STDMETHODIMP CConverterStream::ReadBlock(LONGLONG pos, SAFEARRAY** block)
{
    if (!block)
        return E_POINTER;
    if (pos < 0)
        return E_INVALIDARG;
    return Guarded([&] {
        SafeArrayData<float> out;
        HRESULT result = out.Open(*block, VT_R4);
        if (FAILED(result))
            return result;
        const size_t frames = out.Size() / size_t(m_channels);
        if (m_object) {
            std::lock_guard guard(m_lock);
            return ReadFromObject(pos, out.Data(), frames);
        }
        // The pipe is read in order by the one export task; it blocks, so
        // the lock is not held.
        SamplePipe* pipe;
        FormatConversion* reduction;
        {
            std::lock_guard guard(m_lock);
            pipe = m_pipe.get();
            reduction = m_reduction.get();
        }
        if (!pipe || !reduction)
            return E_UNEXPECTED;
        const size_t read = pipe->read(out.Data(), frames);
        m_reduced.clear();
        reduction->process(out.Data(), read, m_reduced);
        std::copy(m_reduced.begin(), m_reduced.end(), out.Data());
        return S_OK;
    });
}

HRESULT CConverterStream::ReadFromObject(LONGLONG pos, float* out, size_t frames)
{
    // Reading goes forward; a read from further back starts over.
    if (pos < m_outputPos)
        StartConversion(m_sourceRate, m_sourceChannels);
    const size_t channels = size_t(m_channels);
    while (m_outputPos + LONGLONG(m_pending.size() / channels) < pos + LONGLONG(frames) &&
           m_objectPos < m_sourceLength) {
        const LONG n = LONG(std::min<LONGLONG>(kSourceBlockFrames, m_sourceLength - m_objectPos));
        const float* source = nullptr;
        const HRESULT result = m_sourceBlock.Read(m_object, m_objectPos, n, m_sourceChannels, &source);
        if (FAILED(result))
            return result;
        m_conversion->process(source, size_t(n), m_pending);
        m_objectPos += n;
    }
    // Skip what lies before pos, hand out what there is, silence after it.
    const size_t skip = std::min(size_t(pos - m_outputPos), m_pending.size() / channels);
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(skip * channels));
    m_outputPos += LONGLONG(skip);
    const size_t available = std::min(frames, m_pending.size() / channels);
    std::copy(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(available * channels), out);
    std::fill(out + available * channels, out + frames * channels, 0.0f);
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(available * channels));
    m_outputPos += LONGLONG(available);
    return S_OK;
}

STDMETHODIMP CConverterStream::SetFormat(LONG rate, SHORT channels)
{
    if (rate < 1 || channels < 1 || channels > 8)
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    m_sourceRate = rate;
    m_sourceChannels = channels;
    return S_OK;
}

STDMETHODIMP CConverterStream::BeginWrite()
{
    return Guarded([&] {
        std::lock_guard guard(m_lock);
        if (!m_pipe)
            return E_UNEXPECTED;
        StartConversion(m_sourceRate, m_sourceChannels);
        return S_OK;
    });
}

// Only the import task writes: while it runs, the conversion and its
// buffers are its own, and the export task reads the pipe meanwhile, so the
// lock is not held while converting.
SamplePipe* CConverterStream::WritingPipe()
{
    std::lock_guard guard(m_lock);
    return m_pipe && m_conversion ? m_pipe.get() : nullptr;
}

STDMETHODIMP CConverterStream::WriteBlock(SAFEARRAY* block)
{
    return Guarded([&] {
        SafeArrayData<float> in;
        HRESULT result = in.Open(block, VT_R4);
        if (FAILED(result))
            return result;
        SamplePipe* pipe = WritingPipe();
        if (!pipe)
            return E_UNEXPECTED;
        m_gathered.insert(m_gathered.end(), in.Data(), in.Data() + in.Size());
        if (m_gathered.size() < kConvertFrames * size_t(m_sourceChannels))
            return S_OK;
        ConvertGathered();
        return pipe->write(m_converted.data(), m_converted.size() / size_t(m_channels)) ? S_OK : E_ABORT;
    });
}

void CConverterStream::ConvertGathered()
{
    m_converted.clear();
    if (m_gathered.empty())
        return;
    m_conversion->process(m_gathered.data(), m_gathered.size() / size_t(m_sourceChannels), m_converted);
    m_gathered.clear();
}

STDMETHODIMP CConverterStream::EndWrite()
{
    return Guarded([&] {
        SamplePipe* pipe = WritingPipe();
        if (!pipe)
            return E_UNEXPECTED;
        ConvertGathered();
        m_conversion->finish(m_converted);
        const bool written = pipe->write(m_converted.data(), m_converted.size() / size_t(m_channels));
        pipe->finishWriting();
        return written ? S_OK : E_ABORT;
    });
}

HRESULT CConverterStream::CanStart()
{
    std::lock_guard guard(m_lock);
    return m_exportTask && (m_object || (m_pipe && m_importTask)) ? S_OK : E_UNEXPECTED;
}

HRESULT CConverterStream::RunTask()
{
    const HRESULT result = Guarded([&] { return RunTasks(); });
    const std::string name = TaskName();
    std::lock_guard guard(m_lock);
    m_name = name;
    m_exportTask.Release();
    m_importTask.Release();
    return result;
}

HRESULT CConverterStream::RunTasks()
{
    CComPtr<ICoreTask> importTask, exportTask;
    SamplePipe* pipe;
    {
        std::lock_guard guard(m_lock);
        importTask = m_importTask;
        exportTask = m_exportTask;
        pipe = m_pipe.get();
        if (pipe) {
            m_reduction = std::make_unique<FormatConversion>(m_rate, m_rate, m_channels, m_channels);
            m_reduction->setResolution(m_bits, m_dither);
        }
    }
    HRESULT result = importTask ? importTask->Start() : S_OK;
    if (SUCCEEDED(result))
        result = exportTask->Start();
    if (FAILED(result)) {
        if (pipe)
            pipe->cancel();
        if (importTask)
            importTask->Abort();
        return result;
    }
    auto running = [](ICoreTask* task) {
        VARIANT_BOOL state = VARIANT_FALSE;
        return task && SUCCEEDED(task->IsRunning(&state)) && state != VARIANT_FALSE;
    };
    while (running(exportTask) && !Aborted()) {
        float progress = 0.0f;
        if (SUCCEEDED(exportTask->GetProgress(&progress)))
            SetProgress(progress);
        std::this_thread::sleep_for(kPollInterval);
    }
    // Whatever the import still writes has no reader any more.
    if (pipe)
        Aborted() ? pipe->cancel() : pipe->close();
    if (Aborted())
        exportTask->Abort();
    if (importTask) {
        if (Aborted())
            importTask->Abort();
        while (running(importTask))
            std::this_thread::sleep_for(kPollInterval);
    }
    SetProgress(1.0);
    return S_OK;
}

std::string CConverterStream::TaskName()
{
    CComPtr<ICoreTask> exportTask;
    {
        std::lock_guard guard(m_lock);
        exportTask = m_exportTask;
    }
    // After the run the export task is let go and its last name kept.
    CComBSTR name;
    if (exportTask && SUCCEEDED(exportTask->GetName(&name)))
        return name.ToAnsi();
    std::lock_guard guard(m_lock);
    return m_name;
}
