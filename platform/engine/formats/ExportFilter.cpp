#include "formats/ExportFilter.h"

#include "EngineSupport.h"
#include "formats/AudioFileError.h"
#include "formats/FilterSupport.h"

#include <algorithm>

using namespace audiocore;

namespace {

constexpr short kExportPriority = 100;
// Large blocks: every block is a call across the COM boundary and, in a
// conversion, a hand-over between threads, which is dear under Wine.
constexpr LONG kExportBlockFrames = 65536;

HRESULT FileResult(const AudioFileError&)
{
    return STG_E_CANTSAVE;
}

} // namespace

CExportFilter::CExportFilter(FileKind kind) : m_type(fileType(kind)) {}

CExportFilter::~CExportFilter()
{
    StopTask();
}

HRESULT CExportFilter::FinalConstruct()
{
    m_lists.Attach(ControllingUnknown());
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CExportFilter::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IExportFilter || iid == IID_IDispatch)
        return Answer(static_cast<IExportFilter*>(this), object);
    if (iid == IID_IAudioWriter)
        return Answer(static_cast<IAudioWriter*>(this), object);
    if (iid == IID_ICoreTask)
        return Answer(static_cast<ICoreTask*>(this), object);
    // A format that cannot keep labels, loops, tags or tempo does not take
    // them, so the program can warn that they will be lost.
    if (m_type.carriesMetadata) {
        if (iid == IID_IMetaDataWriter)
            return Answer(static_cast<IMetaDataWriter*>(this), object);
        if (iid == IID_ITempoInfoWriter)
            return Answer(static_cast<ITempoInfoWriter*>(this), object);
        if (m_lists.FindInterface(iid, object) == S_OK)
            return S_OK;
    }
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CExportFilter::SupportsExtension(BSTR ext, VARIANT_BOOL* supported)
{
    if (!supported)
        return E_POINTER;
    return Guarded([&] {
        *supported = claimsExtension(m_type, AnsiFromBstr(ext)) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

STDMETHODIMP CExportFilter::Open(BSTR path, IUnknown* source)
{
    return Guarded([&] {
        const std::string target = AnsiFromBstr(path);
        if (target.empty())
            return E_INVALIDARG;
        CComPtr<IAudioReader> reader;
        if (source && FAILED(source->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&reader))))
            return E_NOINTERFACE;
        std::lock_guard guard(m_lock);
        m_path = target;
        m_source = reader;
        m_file.reset();
        if (!reader)
            return S_OK;
        // The file is started now, so a folder that cannot be written is
        // reported here rather than by a task that fails later.
        LONG rate = 0;
        SHORT channels = 0;
        const HRESULT format = reader->GetFormat(&rate, &channels);
        if (FAILED(format))
            return format;
        return CreateFile(rate, channels);
    });
}

HRESULT CExportFilter::CreateFile(long rate, int channels)
{
    if (rate < 1 || channels < 1 || channels > kMaxChannels)
        return E_INVALIDARG;
    try {
        m_file = createAudioFile(m_type.kind, m_path, {rate, channels, m_sampleFormat, 0});
    } catch (const AudioFileError& error) {
        return FileResult(error);
    }
    m_channels = channels;
    m_conversion.reset();
    if (m_type.kind == FileKind::CdImage && (rate != 44100 || channels != 2))
        m_conversion = std::make_unique<FormatConversion>(rate, 44100, channels, 2);
    return S_OK;
}

void CExportFilter::Write(AudioFileWriter& file, const float* samples, size_t frames)
{
    if (!m_conversion) {
        file.write(samples, frames);
        return;
    }
    m_converted.clear();
    m_conversion->process(samples, frames, m_converted);
    file.write(m_converted.data(), m_converted.size() / 2);
}

void CExportFilter::Finish(std::unique_ptr<AudioFileWriter> file)
{
    file->setMetadata(m_lists.Get());
    file->finish();
}

STDMETHODIMP CExportFilter::SetSampleFormat(LONG bits)
{
    SampleFormat format;
    if (!SampleFormat::fromResolution(bits, format))
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    m_sampleFormat = format;
    return S_OK;
}

STDMETHODIMP CExportFilter::GetFilterString(BSTR* description, BSTR* pattern)
{
    if (!description || !pattern)
        return E_POINTER;
    *pattern = nullptr;
    HRESULT result = AnsiToBstr(m_type.entry, description);
    if (SUCCEEDED(result))
        result = AnsiToBstr(m_type.patterns, pattern);
    return result;
}

STDMETHODIMP CExportFilter::HasOptions(BSTR, VARIANT_BOOL* hasOptions)
{
    if (!hasOptions)
        return E_POINTER;
    *hasOptions = VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CExportFilter::ShowOptions(BSTR, HWND)
{
    return E_NOTIMPL;
}

STDMETHODIMP CExportFilter::GetPriority(SHORT* priority)
{
    if (!priority)
        return E_POINTER;
    *priority = kExportPriority;
    return S_OK;
}

STDMETHODIMP CExportFilter::IsLossy(VARIANT_BOOL* lossy)
{
    if (!lossy)
        return E_POINTER;
    *lossy = VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CExportFilter::SetFormat(LONG rate, SHORT channels)
{
    if (rate < 1 || channels < 1 || channels > kMaxChannels)
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    m_writerRate = rate;
    m_writerChannels = channels;
    return S_OK;
}

STDMETHODIMP CExportFilter::BeginWrite()
{
    return Guarded([&] {
        std::lock_guard guard(m_lock);
        if (m_path.empty() || m_source)
            return E_UNEXPECTED;
        return CreateFile(m_writerRate, m_writerChannels);
    });
}

STDMETHODIMP CExportFilter::WriteBlock(SAFEARRAY* block)
{
    return Guarded([&] {
        SafeArrayData<float> samples;
        HRESULT result = samples.Open(block, VT_R4);
        if (FAILED(result))
            return result;
        std::lock_guard guard(m_lock);
        if (!m_file || m_source)
            return E_UNEXPECTED;
        try {
            Write(*m_file, samples.Data(), samples.Size() / size_t(m_channels));
        } catch (const AudioFileError& error) {
            m_file.reset();
            return FileResult(error);
        }
        return S_OK;
    });
}

STDMETHODIMP CExportFilter::EndWrite()
{
    return Guarded([&] {
        std::lock_guard guard(m_lock);
        if (!m_file || m_source)
            return E_UNEXPECTED;
        try {
            Finish(std::move(m_file));
        } catch (const AudioFileError& error) {
            return FileResult(error);
        }
        return S_OK;
    });
}

STDMETHODIMP CExportFilter::SetMetaData(BSTR title, BSTR artist, BSTR album, BSTR year, BSTR genre)
{
    return Guarded([&] {
        FileTags tags{AnsiFromBstr(title), AnsiFromBstr(artist), AnsiFromBstr(album), AnsiFromBstr(year),
                      AnsiFromBstr(genre), {}};
        return m_lists.Modify([&](AudioMetadata& metadata) {
            metadata.tags = tags;
            return S_OK;
        });
    });
}

STDMETHODIMP CExportFilter::SetTempoInfo(SHORT key, SHORT beatsPerBar, SHORT beatUnit, LONG beatCount, FLOAT tempo)
{
    return m_lists.Modify([&](AudioMetadata& metadata) {
        metadata.tempo = {true, key, beatsPerBar, beatUnit, beatCount, tempo};
        return S_OK;
    });
}

HRESULT CExportFilter::CanStart()
{
    std::lock_guard guard(m_lock);
    return m_source && m_file ? S_OK : E_UNEXPECTED;
}

HRESULT CExportFilter::RunTask()
{
    const HRESULT result = Guarded([&] { return Export(); });
    std::lock_guard guard(m_lock);
    m_source.Release();
    return result;
}

HRESULT CExportFilter::Export()
{
    // The run owns the file; the lock is not held while it works, so the
    // owner can poll the name and progress.
    CComPtr<IAudioReader> source;
    std::unique_ptr<AudioFileWriter> file;
    int channels;
    {
        std::lock_guard guard(m_lock);
        source = m_source;
        file = std::move(m_file);
        channels = m_channels;
    }
    LONGLONG length = 0;
    HRESULT result = source->GetLength(&length);
    if (SUCCEEDED(result))
        result = source->BeginRead();
    if (FAILED(result))
        return result;
    SampleBlock block;
    try {
        for (LONGLONG pos = 0; pos < length && !Aborted();) {
            const LONG frames = LONG(std::min<LONGLONG>(kExportBlockFrames, length - pos));
            const float* samples = nullptr;
            result = block.Read(source, pos, frames, channels, &samples);
            if (FAILED(result))
                break;
            Write(*file, samples, size_t(frames));
            pos += frames;
            SetProgress(double(pos) / double(length));
        }
        // An unfinished file goes with its writer; the target stays as it was.
        if (SUCCEEDED(result) && !Aborted())
            Finish(std::move(file));
    } catch (const AudioFileError& error) {
        result = FileResult(error);
    }
    source->EndRead();
    return result;
}

std::string CExportFilter::TaskName()
{
    std::lock_guard guard(m_lock);
    return TaskNameFor(m_type.savingName, m_path);
}
