#include "AudioObject.h"

#include "EngineSupport.h"
#include "core/SequenceBuilder.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

using audiocore::AudioContent;
using audiocore::SampleSequence;
using audiocore::Span;
using audiocore::SpanKind;

namespace {

// Asks one of our audio objects for itself; never answered by a proxy.
// {E97EE8E1-203C-43C3-8A42-0805885FCB2C}
const IID IID_AudioObjectSelf = {0xe97ee8e1, 0x203c, 0x43c3, {0x8a, 0x42, 0x08, 0x05, 0x88, 0x5f, 0xcb, 0x2c}};

// Frames read from a foreign reader per call.
constexpr LONGLONG kReadChunkFrames = 16384;

template <class List>
bool IsListIndex(LONG index, const List& list)
{
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

} // namespace

// ---------------------------------------------------------------------------
// Labels, regions and loops

// The list interfaces of an audio object, answered by parts of the object.
template <class Interface, const IID* piid>
class CAudioObject::ObjectPart : public IDispatchImpl<Interface, piid, &LIBID_AudioCore>
{
public:
    explicit ObjectPart(CAudioObject& owner) : m_owner(owner) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return static_cast<IAudioObject*>(&m_owner)->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<IAudioObject*>(&m_owner)->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<IAudioObject*>(&m_owner)->Release(); }

protected:
    // Runs body on the markers under the write lock.
    template <class Body>
    HRESULT Change(Body&& body)
    {
        return m_owner.Modify([&](AudioContent& content) { return body(content.markers()); });
    }
    // Runs body on the markers under the read lock.
    template <class Body>
    HRESULT Read(Body&& body) const
    {
        return Guarded([&] {
            std::shared_lock lock(m_owner.m_lock);
            return body(std::as_const(m_owner.m_content).markers());
        });
    }

    CAudioObject& m_owner;
};

class CAudioObject::LabelList : public ObjectPart<ILabelList, &IID_ILabelList>
{
public:
    using ObjectPart::ObjectPart;

    STDMETHODIMP Add(LONGLONG pos, BSTR name) override
    {
        return Change([&](audiocore::Markers& markers) {
            if (pos < 0)
                return E_INVALIDARG;
            markers.labels.push_back({pos, NameFromBstr(name)});
            return S_OK;
        });
    }
    STDMETHODIMP GetCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        return Read([&](const audiocore::Markers& markers) {
            *count = static_cast<LONG>(markers.labels.size());
            return S_OK;
        });
    }
    STDMETHODIMP Get(LONG index, LONGLONG* pos, BSTR* name) override
    {
        if (!pos || !name)
            return E_POINTER;
        *name = nullptr;
        return Read([&](const audiocore::Markers& markers) {
            const auto& labels = markers.labels;
            if (!IsListIndex(index, labels))
                return E_INVALIDARG;
            *pos = labels[static_cast<size_t>(index)].pos;
            return NameToBstr(labels[static_cast<size_t>(index)].name, name);
        });
    }
    STDMETHODIMP Set(LONG index, LONGLONG pos, BSTR name) override
    {
        return Change([&](audiocore::Markers& markers) {
            if (!IsListIndex(index, markers.labels) || pos < 0)
                return E_INVALIDARG;
            markers.labels[static_cast<size_t>(index)] = {pos, NameFromBstr(name)};
            return S_OK;
        });
    }
    STDMETHODIMP Remove(LONG index) override
    {
        return Change([&](audiocore::Markers& markers) {
            if (!IsListIndex(index, markers.labels))
                return E_INVALIDARG;
            markers.labels.erase(markers.labels.begin() + index);
            return S_OK;
        });
    }
    STDMETHODIMP RemoveAll() override
    {
        return Change([](audiocore::Markers& markers) {
            markers.labels.clear();
            return S_OK;
        });
    }
};

namespace {

bool ValidSpan(LONGLONG start, LONGLONG end)
{
    return start >= 0 && end >= start;
}

HRESULT AddRegion(audiocore::Markers& markers, LONGLONG start, LONGLONG end, BSTR name)
{
    if (!ValidSpan(start, end))
        return E_INVALIDARG;
    markers.spans.push_back({SpanKind::Region, start, end, NameFromBstr(name), 0});
    return S_OK;
}

// The region view of the spans: region i is the i-th span of kind Region.
struct RegionSpans
{
    static int Count(const audiocore::Markers& markers) { return markers.RegionCount(); }
    static int At(const audiocore::Markers& markers, LONG index) { return markers.RegionIndex(index); }
};

// Regions and sampler loops in one index order.
struct AllSpans
{
    static int Count(const audiocore::Markers& markers) { return static_cast<int>(markers.spans.size()); }
    static int At(const audiocore::Markers& markers, LONG index) { return IsListIndex(index, markers.spans) ? index : -1; }
};

} // namespace

// A list interface over the spans, seen through View's index order.
template <class Interface, const IID* piid, class View>
class CAudioObject::SpanList : public ObjectPart<Interface, piid>
{
public:
    using ObjectPart<Interface, piid>::ObjectPart;

    STDMETHODIMP Add(LONGLONG start, LONGLONG end, BSTR name) override
    {
        return this->Change([&](audiocore::Markers& markers) { return AddRegion(markers, start, end, name); });
    }
    STDMETHODIMP GetCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        return this->Read([&](const audiocore::Markers& markers) {
            *count = View::Count(markers);
            return S_OK;
        });
    }
    STDMETHODIMP Get(LONG index, LONGLONG* start, LONGLONG* end, BSTR* name) override
    {
        if (!start || !end || !name)
            return E_POINTER;
        *name = nullptr;
        return ReadSpan(index, [&](const Span& span) {
            *start = span.start;
            *end = span.end;
            return NameToBstr(span.name, name);
        });
    }
    STDMETHODIMP Set(LONG index, LONGLONG start, LONGLONG end, BSTR name) override
    {
        return this->Change([&](audiocore::Markers& markers) {
            const int at = View::At(markers, index);
            if (at < 0 || !ValidSpan(start, end))
                return E_INVALIDARG;
            Span& span = markers.spans[static_cast<size_t>(at)];
            span.start = start;
            span.end = end;
            span.name = NameFromBstr(name);
            return S_OK;
        });
    }
    STDMETHODIMP Remove(LONG index) override
    {
        return this->Change([&](audiocore::Markers& markers) {
            const int at = View::At(markers, index);
            if (at < 0)
                return E_INVALIDARG;
            markers.spans.erase(markers.spans.begin() + at);
            return S_OK;
        });
    }

protected:
    // Runs body on the span at index under the read lock.
    template <class Body>
    HRESULT ReadSpan(LONG index, Body&& body)
    {
        return this->Read([&](const audiocore::Markers& markers) {
            const int at = View::At(markers, index);
            return at < 0 ? E_INVALIDARG : body(markers.spans[static_cast<size_t>(at)]);
        });
    }
};

class CAudioObject::MarkerList : public SpanList<IMarkerList, &IID_IMarkerList, RegionSpans>
{
public:
    using SpanList::SpanList;

    STDMETHODIMP RemoveAll() override
    {
        return Change([](audiocore::Markers& markers) {
            std::erase_if(markers.spans, [](const Span& span) { return span.kind == SpanKind::Region; });
            return S_OK;
        });
    }
};

class CAudioObject::LoopList : public SpanList<ILoopList, &IID_ILoopList, AllSpans>
{
public:
    using SpanList::SpanList;

    STDMETHODIMP RemoveAll() override
    {
        return Change([](audiocore::Markers& markers) {
            markers.spans.clear();
            return S_OK;
        });
    }
    STDMETHODIMP AddCounted(LONGLONG start, LONGLONG end, LONG count) override
    {
        return Change([&](audiocore::Markers& markers) {
            if (!ValidSpan(start, end) || count < 0)
                return E_INVALIDARG;
            markers.spans.push_back({SpanKind::SamplerLoop, start, end, {}, count});
            return S_OK;
        });
    }
    STDMETHODIMP GetKind(LONG index, SHORT* kind) override
    {
        if (!kind)
            return E_POINTER;
        return ReadSpan(index, [&](const Span& span) {
            *kind = static_cast<SHORT>(span.kind);
            return S_OK;
        });
    }
    STDMETHODIMP GetValue(LONG index, LONG* count) override
    {
        if (!count)
            return E_POINTER;
        return ReadSpan(index, [&](const Span& span) {
            *count = span.count;
            return S_OK;
        });
    }
    STDMETHODIMP SetSamplerInfo(LONG note, LONG fraction) override
    {
        return Change([&](audiocore::Markers& markers) {
            if (note < 0 || note > 127)
                return E_INVALIDARG;
            markers.sampler = {note, static_cast<uint32_t>(fraction)};
            return S_OK;
        });
    }
    STDMETHODIMP GetSamplerInfo(LONG* note, LONG* fraction) override
    {
        if (!note || !fraction)
            return E_POINTER;
        return Read([&](const audiocore::Markers& markers) {
            *note = markers.sampler.note;
            *fraction = static_cast<LONG>(markers.sampler.fraction);
            return S_OK;
        });
    }
};

// ---------------------------------------------------------------------------
// The object

CAudioObject::CAudioObject()
    : m_events(static_cast<IAudioObject*>(this), this, DIID_IAudioEvents),
      m_labels(std::make_unique<LabelList>(*this)),
      m_regions(std::make_unique<MarkerList>(*this)),
      m_loops(std::make_unique<LoopList>(*this))
{
}

CAudioObject::~CAudioObject() = default;

HRESULT CAudioObject::FinalConstruct()
{
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CAudioObject::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IAudioObject || iid == IID_IDispatch)
        return Answer(static_cast<IAudioObject*>(this), object);
    if (iid == IID_IAudioReader)
        return Answer(static_cast<IAudioReader*>(this), object);
    if (iid == IID_ILabelList)
        return Answer(m_labels.get(), object);
    if (iid == IID_IMarkerList)
        return Answer(m_regions.get(), object);
    if (iid == IID_ILoopList)
        return Answer(m_loops.get(), object);
    if (iid == IID_IConnectionPointContainer)
        return Answer(static_cast<IConnectionPointContainer*>(this), object);
    if (iid == IID_AudioObjectSelf) {
        static_cast<IAudioObject*>(this)->AddRef();
        *object = this;
        return S_OK;
    }
    return m_marshaler.FindInterface(iid, object);
}

HRESULT CAudioObject::Create(AudioContent content, IUnknown** object)
{
    *object = nullptr;
    CComPtr<IUnknown> created;
    HRESULT result = ComObject<CAudioObject>::Create(nullptr, IID_IUnknown, reinterpret_cast<void**>(&created));
    if (FAILED(result))
        return result;
    CComPtr<IUnknown> keep;
    FromUnknown(created, keep)->Replace(std::move(content));
    *object = created;
    (*object)->AddRef();
    return S_OK;
}

CAudioObject* CAudioObject::FromUnknown(IUnknown* unknown, CComPtr<IUnknown>& keep)
{
    void* self = nullptr;
    if (!unknown || FAILED(unknown->QueryInterface(IID_AudioObjectSelf, &self)))
        return nullptr;
    auto* object = static_cast<CAudioObject*>(self);
    keep.Attach(static_cast<IAudioObject*>(object));
    return object;
}

AudioContent CAudioObject::Snapshot() const
{
    std::shared_lock lock(m_lock);
    return m_content;
}

void CAudioObject::Replace(AudioContent content)
{
    std::unique_lock lock(m_lock);
    m_content = std::move(content);
}

template <class Change>
HRESULT CAudioObject::Modify(Change&& change)
{
    return Guarded([&] {
        std::unique_lock lock(m_lock);
        return change(m_content);
    });
}

std::shared_ptr<audiocore::SampleStore> CAudioObject::Store()
{
    std::unique_lock lock(m_lock);
    if (!m_store)
        m_store = audiocore::SampleStore::ForFolder(EngineTempFolder());
    return m_store;
}

HRESULT CAudioObject::ReadSource(IUnknown* source, LONGLONG start, LONGLONG length, SampleSequence& samples,
                                 int32_t& rate)
{
    if (!source)
        return E_POINTER;
    if (start < 0 || length < 0)
        return E_INVALIDARG;
    CComPtr<IUnknown> keep;
    if (CAudioObject* own = FromUnknown(source, keep)) {
        AudioContent content = own->Snapshot();
        if (start + length > content.length())
            return E_INVALIDARG;
        samples = content.samples().Slice(start, start + length);
        rate = content.format().rate;
        return S_OK;
    }

    CComQIPtr<IAudioReader> reader(source);
    if (!reader)
        return E_NOINTERFACE;
    LONG readerRate = 0;
    SHORT channels = 0;
    HRESULT result = reader->GetFormat(&readerRate, &channels);
    if (FAILED(result))
        return result;
    audiocore::CheckFormat(readerRate, channels, 32);
    LONGLONG available = 0;
    if (SUCCEEDED(reader->GetLength(&available)) && start + length > available)
        return E_INVALIDARG;
    result = reader->BeginRead();
    if (FAILED(result))
        return result;
    audiocore::SequenceBuilder builder(Store(), channels);
    // A proxy may hand back another array than the one it was given.
    CComSafeArray block;
    for (LONGLONG done = 0; done < length && SUCCEEDED(result);) {
        const LONGLONG frames = std::min(kReadChunkFrames, length - done);
        if (LONGLONG(block.GetCount()) != frames * channels) {
            result = CreateFloatArray(frames * channels, block);
            if (FAILED(result))
                break;
        }
        result = reader->ReadBlock(start + done, block.GetAddress());
        SafeArrayData<float> data;
        if (SUCCEEDED(result))
            result = data.Open(block.Get(), VT_R4);
        if (SUCCEEDED(result) && LONG64(data.Size()) != frames * channels)
            result = E_UNEXPECTED;
        if (SUCCEEDED(result))
            builder.Append(data.Data(), frames);
        done += frames;
    }
    reader->EndRead();
    if (FAILED(result))
        return result;
    samples = builder.Finish();
    rate = readerRate;
    return S_OK;
}

// Gives target content: directly when it is ours, else through its
// interfaces (an object in another process).
static HRESULT AssignContent(IUnknown* target, AudioContent content)
{
    if (!target)
        return E_POINTER;
    CComPtr<IUnknown> keep;
    if (CAudioObject* own = CAudioObject::FromUnknown(target, keep)) {
        own->Replace(std::move(content));
        return S_OK;
    }
    CComQIPtr<IAudioObject> object(target);
    if (!object)
        return E_NOINTERFACE;
    const auto& format = content.format();
    HRESULT result = object->SetFormat(format.rate, static_cast<SHORT>(format.channels), static_cast<SHORT>(format.bits));
    if (SUCCEEDED(result))
        result = object->ClearData();
    CComPtr<IUnknown> carrier;
    if (SUCCEEDED(result))
        result = CAudioObject::Create(content, &carrier);
    if (SUCCEEDED(result))
        result = object->Insert(0, carrier, 0, content.length());
    CComQIPtr<ILabelList> labels(target);
    if (SUCCEEDED(result) && labels) {
        result = labels->RemoveAll();
        for (const auto& label : content.markers().labels) {
            CComBSTR name;
            if (SUCCEEDED(result))
                result = NameToBstr(label.name, &name);
            if (SUCCEEDED(result))
                result = labels->Add(label.pos, name);
        }
    }
    CComQIPtr<ILoopList> loops(target);
    if (SUCCEEDED(result) && loops) {
        result = loops->RemoveAll();
        for (const auto& span : content.markers().spans) {
            if (FAILED(result))
                break;
            CComBSTR name;
            result = NameToBstr(span.name, &name);
            if (SUCCEEDED(result))
                result = span.kind == SpanKind::Region ? loops->Add(span.start, span.end, name)
                                                       : loops->AddCounted(span.start, span.end, span.count);
        }
        const auto& sampler = content.markers().sampler;
        if (SUCCEEDED(result))
            result = loops->SetSamplerInfo(sampler.note, static_cast<LONG>(sampler.fraction));
    }
    return result;
}

STDMETHODIMP CAudioObject::GetPeaks(LONGLONG start, LONGLONG end, SAFEARRAY** block)
{
    if (!block)
        return E_POINTER;
    return Guarded([&] {
        SafeArrayData<float> out;
        HRESULT result = out.Open(*block, VT_R4);
        if (FAILED(result))
            return result;
        std::shared_lock lock(m_lock);
        const auto& samples = m_content.samples();
        samples.Peaks(start, end, LONG64(out.Size()) / (2 * samples.channels()), out.Data());
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::SetFormat(LONG rate, SHORT channels, SHORT bits)
{
    return Modify([&](AudioContent& content) {
        content.SetFormat(rate, channels, bits);
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::CopyRange(IUnknown* target, LONGLONG start, LONGLONG end)
{
    return Guarded([&] { return AssignContent(target, Snapshot().Slice(start, end)); });
}

STDMETHODIMP CAudioObject::CopyTo(IUnknown* target)
{
    return Guarded([&] { return AssignContent(target, Snapshot()); });
}

STDMETHODIMP CAudioObject::ClearData()
{
    return Modify([](AudioContent& content) {
        content.ClearSamples();
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::Insert(LONGLONG pos, IUnknown* source, LONGLONG sourceStart, LONGLONG length)
{
    return Guarded([&] {
        SampleSequence samples;
        int32_t rate = 0;
        HRESULT result = ReadSource(source, sourceStart, length, samples, rate);
        if (FAILED(result))
            return result;
        return Modify([&](AudioContent& content) {
            if (content.length() == 0)   // an empty object takes the source's format
                content.SetFormat(rate, samples.channels(), content.format().bits);
            content.Insert(pos, samples);
            return S_OK;
        });
    });
}

STDMETHODIMP CAudioObject::ReplaceAll(IUnknown* source, LONGLONG start, LONGLONG length)
{
    return Guarded([&] {
        SampleSequence samples;
        int32_t rate = 0;
        HRESULT result = ReadSource(source, start, length, samples, rate);
        if (FAILED(result))
            return result;
        return Modify([&](AudioContent& content) {
            content.ReplaceSamples(samples);
            content.SetFormat(rate, samples.channels(), content.format().bits);
            return S_OK;
        });
    });
}

STDMETHODIMP CAudioObject::TakeData(IUnknown* data, LONGLONG start, LONGLONG length)
{
    return ReplaceAll(data, start, length);
}

STDMETHODIMP CAudioObject::Delete(LONGLONG start, LONGLONG end)
{
    return Modify([&](AudioContent& content) {
        content.Erase(start, end);
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::BeginEdit(LONG recordUndo, BSTR name)
{
    return Modify([&](AudioContent& content) {
        if (m_editDepth++ == 0) {
            m_before = content;
            m_recordUndo = recordUndo != 0;
            m_stepName = CComBSTR(std::wstring_view(name ? name : L"", SysStringLen(name)));
        }
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::EndEdit()
{
    return Guarded([&] {
        std::optional<AudioContent> before;
        CComBSTR name;
        {
            std::unique_lock lock(m_lock);
            if (m_editDepth == 0)
                return E_UNEXPECTED;
            if (--m_editDepth > 0)
                return S_OK;
            before = std::move(m_before);
            m_before.reset();
            if (!m_recordUndo)
                return S_OK;
            name = m_stepName;
        }
        // Fired outside the lock: the sink copies the state and may call back.
        CComPtr<IUnknown> state;
        HRESULT result = Create(std::move(*before), &state);
        if (FAILED(result))
            return result;
        VARIANTARG arguments[2];
        arguments[0].vt = VT_UNKNOWN;
        arguments[0].punkVal = state;
        arguments[1].vt = VT_BSTR;
        arguments[1].bstrVal = name;
        m_events.Fire(1, arguments, 2);
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::CancelEdit()
{
    return Modify([&](AudioContent& content) {
        if (m_editDepth == 0)
            return E_UNEXPECTED;
        content = std::move(*m_before);
        m_before.reset();
        m_editDepth = 0;
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::Close()
{
    CComPtr<IUnknown> device;
    return Modify([&](AudioContent& content) {
        content = AudioContent(content.format());
        device = std::move(m_device);
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::GetDevice(IUnknown** device)
{
    if (!device)
        return E_POINTER;
    std::shared_lock lock(m_lock);
    *device = m_device;
    if (!*device)
        return S_FALSE;
    (*device)->AddRef();
    return S_OK;
}

STDMETHODIMP CAudioObject::SetDevice(IUnknown* device)
{
    CComPtr<IUnknown> previous;
    return Modify([&](AudioContent&) {
        previous = std::move(m_device);
        m_device = device;
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::GetBitsPerSample(SHORT* bits)
{
    if (!bits)
        return E_POINTER;
    std::shared_lock lock(m_lock);
    *bits = static_cast<SHORT>(m_content.format().bits);
    return S_OK;
}

STDMETHODIMP CAudioObject::ReadBlock(LONGLONG pos, SAFEARRAY** block)
{
    if (!block)
        return E_POINTER;
    return Guarded([&] {
        SafeArrayData<float> out;
        HRESULT result = out.Open(*block, VT_R4);
        if (FAILED(result))
            return result;
        std::shared_lock lock(m_lock);
        const auto& samples = m_content.samples();
        const LONG64 frames = LONG64(out.Size()) / samples.channels();
        samples.Read(pos, frames, out.Data());
        std::fill(out.Data() + frames * samples.channels(), out.Data() + out.Size(), 0.0f);
        return S_OK;
    });
}

STDMETHODIMP CAudioObject::GetFormat(LONG* rate, SHORT* channels)
{
    if (!rate || !channels)
        return E_POINTER;
    std::shared_lock lock(m_lock);
    *rate = m_content.format().rate;
    *channels = static_cast<SHORT>(m_content.format().channels);
    return S_OK;
}

STDMETHODIMP CAudioObject::GetLength(LONGLONG* frames)
{
    if (!frames)
        return E_POINTER;
    std::shared_lock lock(m_lock);
    *frames = m_content.length();
    return S_OK;
}

STDMETHODIMP CAudioObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CAudioObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != DIID_IAudioEvents)
        return CONNECT_E_NOCONNECTION;
    *point = &m_events;
    m_events.AddRef();
    return S_OK;
}
