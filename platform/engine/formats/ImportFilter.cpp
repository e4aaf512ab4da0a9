#include "formats/ImportFilter.h"

#include "EngineSupport.h"
#include "formats/AudioFileError.h"
#include "formats/FilterSupport.h"

#include <algorithm>
#include <vector>

using namespace audiocore;

namespace {

constexpr short kImportPriority = 100;
// A player reports what it has played a block at a time, so a block stays
// short enough (two seconds at 8 kHz) for a preview's position to move.
constexpr LONG kImportBlockFrames = 16384;

} // namespace

CImportFilter::CImportFilter(FileKind kind) : m_type(fileType(kind)) {}

CImportFilter::~CImportFilter()
{
    StopTask();
}

HRESULT CImportFilter::FinalConstruct()
{
    m_lists.Attach(ControllingUnknown());
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CImportFilter::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IImportFilter || iid == IID_IDispatch)
        return Answer(static_cast<IImportFilter*>(this), object);
    if (iid == IID_IImportFileInfo)
        return Answer(static_cast<IImportFileInfo*>(this), object);
    if (iid == IID_IMetaDataReader)
        return Answer(static_cast<IMetaDataReader*>(this), object);
    if (iid == IID_ITempoInfoReader)
        return Answer(static_cast<ITempoInfoReader*>(this), object);
    if (iid == IID_ICoreTask)
        return Answer(static_cast<ICoreTask*>(this), object);
    if (m_lists.FindInterface(iid, object) == S_OK)
        return S_OK;
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CImportFilter::CanOpen(BSTR path)
{
    return Guarded([&] {
        try {
            const std::string file = AnsiFromBstr(path);
            if (fileKindOf(file) != m_type.kind)
                return S_FALSE;
            openAudioFile(file);
            return S_OK;
        } catch (const AudioFileError&) {
            return S_FALSE;
        }
    });
}

STDMETHODIMP CImportFilter::Open(BSTR path, IUnknown* writer)
{
    return Guarded([&] {
        CComPtr<IAudioWriter> target;
        if (writer && FAILED(writer->QueryInterface(IID_IAudioWriter, reinterpret_cast<void**>(&target))))
            return E_NOINTERFACE;
        const std::string file = AnsiFromBstr(path);
        std::unique_ptr<AudioFileReader> reader;
        try {
            if (fileKindOf(file) != m_type.kind)
                return E_FAIL;
            reader = openAudioFile(file);
        } catch (const AudioFileError&) {
            return E_FAIL;
        }
        std::lock_guard guard(m_lock);
        m_lists.Set(reader->metadata());
        m_path = file;
        m_reader = std::move(reader);
        m_writer = target;
        return S_OK;
    });
}

STDMETHODIMP CImportFilter::GetFilterString(BSTR* entry, BSTR* patterns)
{
    if (!entry || !patterns)
        return E_POINTER;
    *patterns = nullptr;
    HRESULT result = AnsiToBstr(m_type.entry, entry);
    if (SUCCEEDED(result))
        result = AnsiToBstr(m_type.patterns, patterns);
    return result;
}

STDMETHODIMP CImportFilter::GetLength(LONGLONG* frames)
{
    if (!frames)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    if (!m_reader)
        return E_UNEXPECTED;
    *frames = LONGLONG(m_reader->info().frames);
    return S_OK;
}

STDMETHODIMP CImportFilter::GetPriority(SHORT* priority)
{
    if (!priority)
        return E_POINTER;
    *priority = kImportPriority;
    return S_OK;
}

STDMETHODIMP CImportFilter::GetFormat(LONG* rate, SHORT* channels)
{
    if (!rate || !channels)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    if (!m_reader)
        return E_UNEXPECTED;
    *rate = m_reader->info().sampleRate;
    *channels = SHORT(m_reader->info().channels);
    return S_OK;
}

STDMETHODIMP CImportFilter::GetSampleFormat(LONG* bits)
{
    if (!bits)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    if (!m_reader)
        return E_UNEXPECTED;
    *bits = m_reader->info().sampleFormat.resolution();
    return S_OK;
}

STDMETHODIMP CImportFilter::GetMetaData(BSTR* title, BSTR* artist, BSTR* album, BSTR* year, BSTR* genre)
{
    if (!title || !artist || !album || !year || !genre)
        return E_POINTER;
    *title = *artist = *album = *year = *genre = nullptr;
    return Guarded([&] {
        const FileTags tags = m_lists.Get().tags;
        for (auto [text, out] : {std::pair{&tags.title, title}, {&tags.artist, artist}, {&tags.album, album},
                                 {&tags.year, year}, {&tags.genre, genre}}) {
            const HRESULT result = AnsiToBstr(*text, out);
            if (FAILED(result))
                return result;
        }
        return S_OK;
    });
}

STDMETHODIMP CImportFilter::HasTempoInfo(VARIANT_BOOL* present)
{
    if (!present)
        return E_POINTER;
    *present = m_lists.Get().tempo.present ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CImportFilter::GetTempoInfo(SHORT* key, SHORT* beatsPerBar, SHORT* beatUnit, LONG* beatCount, FLOAT* tempo)
{
    if (!key || !beatsPerBar || !beatUnit || !beatCount || !tempo)
        return E_POINTER;
    const TempoInfo info = m_lists.Get().tempo;
    if (!info.present)
        return S_FALSE;
    *key = info.key;
    *beatsPerBar = info.beatsPerBar;
    *beatUnit = info.beatUnit;
    *beatCount = info.beatCount;
    *tempo = info.tempo;
    return S_OK;
}

HRESULT CImportFilter::CanStart()
{
    std::lock_guard guard(m_lock);
    return m_reader && m_writer ? S_OK : E_UNEXPECTED;
}

HRESULT CImportFilter::RunTask()
{
    const HRESULT result = Guarded([&] { return Import(); });
    std::lock_guard guard(m_lock);
    m_writer.Release();
    return result;
}

HRESULT CImportFilter::Import()
{
    AudioFileReader* reader;
    CComPtr<IAudioWriter> writer;
    {
        std::lock_guard guard(m_lock);
        reader = m_reader.get();
        writer = m_writer;
    }
    const AudioFileInfo info = reader->info();
    HRESULT result = writer->SetFormat(info.sampleRate, SHORT(info.channels));
    if (SUCCEEDED(result))
        result = writer->BeginWrite();
    if (FAILED(result))
        return result;
    std::vector<float> samples(size_t(kImportBlockFrames) * size_t(info.channels));
    SampleBlock block;
    for (std::uint64_t pos = 0; pos < info.frames && !Aborted() && SUCCEEDED(result);) {
        const size_t frames = std::min<std::uint64_t>(kImportBlockFrames, info.frames - pos);
        try {
            reader->read(pos, samples.data(), frames);
        } catch (const AudioFileError&) {
            result = E_FAIL;
            break;
        }
        result = block.Write(writer, samples.data(), frames * size_t(info.channels));
        pos += frames;
        SetProgress(double(pos) / double(info.frames));
    }
    const HRESULT ended = writer->EndWrite();
    return FAILED(result) ? result : ended;
}

std::string CImportFilter::TaskName()
{
    std::lock_guard guard(m_lock);
    return TaskNameFor(m_type.loadingName, m_path);
}
