#include "formats/MetadataLists.h"

#include "EngineSupport.h"
#include "classlib/com/DispatchImpl.h"
#include "formats/FilterSupport.h"

using audiocore::AudioMetadata;

namespace {

bool ValidRange(LONGLONG start, LONGLONG end)
{
    return start >= 0 && end >= start;
}

template <class List>
bool InRange(LONGLONG index, const List& list)
{
    return index >= 0 && std::size_t(index) < list.size();
}

template <class List>
HRESULT RemoveAt(List& list, LONGLONG index)
{
    if (!InRange(index, list))
        return E_INVALIDARG;
    list.erase(list.begin() + index);
    return S_OK;
}

// The IUnknown part of each list goes to the owner; the metadata is the
// lists' own.
template <class Interface, const IID* piid>
class OwnedList : public IDispatchImpl<Interface, piid, &LIBID_AudioCore>
{
public:
    OwnedList(IUnknown*& owner, CMetadataLists& lists) : m_owner(owner), m_lists(lists) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return m_owner->QueryInterface(iid, object); }
    STDMETHODIMP_(ULONG) AddRef() override { return m_owner->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_owner->Release(); }

protected:
    // Runs body on the metadata under the lists' lock.
    template <class Body>
    HRESULT Change(Body&& body)
    {
        return Guarded([&] { return m_lists.Modify(body); });
    }

private:
    IUnknown*& m_owner;
    CMetadataLists& m_lists;
};

} // namespace

class CMetadataLists::LabelList : public OwnedList<ILabelList, &IID_ILabelList>
{
public:
    using OwnedList::OwnedList;

    STDMETHODIMP Add(LONGLONG pos, BSTR name) override
    {
        if (pos < 0)
            return E_INVALIDARG;
        return Change([&](AudioMetadata& m) {
            m.labels.push_back({std::uint64_t(pos), AnsiFromBstr(name)});
            return S_OK;
        });
    }
    STDMETHODIMP GetCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        return Change([&](AudioMetadata& m) {
            *count = LONG(m.labels.size());
            return S_OK;
        });
    }
    STDMETHODIMP Get(LONG index, LONGLONG* pos, BSTR* name) override
    {
        if (!pos || !name)
            return E_POINTER;
        return Change([&](AudioMetadata& m) {
            if (!InRange(index, m.labels))
                return E_INVALIDARG;
            *pos = LONGLONG(m.labels[std::size_t(index)].position);
            return AnsiToBstr(m.labels[std::size_t(index)].name, name);
        });
    }
    STDMETHODIMP Set(LONG index, LONGLONG pos, BSTR name) override
    {
        if (pos < 0)
            return E_INVALIDARG;
        return Change([&](AudioMetadata& m) {
            if (!InRange(index, m.labels))
                return E_INVALIDARG;
            m.labels[std::size_t(index)] = {std::uint64_t(pos), AnsiFromBstr(name)};
            return S_OK;
        });
    }
    STDMETHODIMP Remove(LONG index) override
    {
        return Change([&](AudioMetadata& m) { return RemoveAt(m.labels, index); });
    }
    STDMETHODIMP RemoveAll() override
    {
        return Change([&](AudioMetadata& m) {
            m.labels.clear();
            return S_OK;
        });
    }
};

class CMetadataLists::MarkerList : public OwnedList<IMarkerList, &IID_IMarkerList>
{
public:
    using OwnedList::OwnedList;

    STDMETHODIMP Add(LONGLONG start, LONGLONG end, BSTR name) override
    {
        if (!ValidRange(start, end))
            return E_INVALIDARG;
        return Change([&](AudioMetadata& m) {
            m.regions.push_back({std::uint64_t(start), std::uint64_t(end), AnsiFromBstr(name)});
            return S_OK;
        });
    }
    STDMETHODIMP GetCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        return Change([&](AudioMetadata& m) {
            *count = LONG(m.regions.size());
            return S_OK;
        });
    }
    STDMETHODIMP Get(LONG index, LONGLONG* start, LONGLONG* end, BSTR* name) override
    {
        if (!start || !end || !name)
            return E_POINTER;
        return Change([&](AudioMetadata& m) {
            if (!InRange(index, m.regions))
                return E_INVALIDARG;
            const auto& region = m.regions[std::size_t(index)];
            *start = LONGLONG(region.start);
            *end = LONGLONG(region.end);
            return AnsiToBstr(region.name, name);
        });
    }
    STDMETHODIMP Set(LONG index, LONGLONG start, LONGLONG end, BSTR name) override
    {
        if (!ValidRange(start, end))
            return E_INVALIDARG;
        return Change([&](AudioMetadata& m) {
            if (!InRange(index, m.regions))
                return E_INVALIDARG;
            m.regions[std::size_t(index)] = {std::uint64_t(start), std::uint64_t(end), AnsiFromBstr(name)};
            return S_OK;
        });
    }
    STDMETHODIMP Remove(LONG index) override
    {
        return Change([&](AudioMetadata& m) { return RemoveAt(m.regions, index); });
    }
    STDMETHODIMP RemoveAll() override
    {
        return Change([&](AudioMetadata& m) {
            m.regions.clear();
            return S_OK;
        });
    }
};

class CMetadataLists::LoopList : public OwnedList<ILoopList, &IID_ILoopList>
{
public:
    LoopList(IUnknown*& owner, CMetadataLists& lists, MarkerList& regions) : OwnedList(owner, lists), m_regions(regions)
    {
    }

    // Regions come first in the loop list's index order.
    STDMETHODIMP Add(LONGLONG start, LONGLONG end, BSTR name) override { return m_regions.Add(start, end, name); }
    STDMETHODIMP GetCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        return Change([&](AudioMetadata& m) {
            *count = LONG(m.regions.size() + m.loops.size());
            return S_OK;
        });
    }
    STDMETHODIMP Get(LONG index, LONGLONG* start, LONGLONG* end, BSTR* name) override
    {
        if (!start || !end || !name)
            return E_POINTER;
        if (IsRegion(index))
            return m_regions.Get(index, start, end, name);
        return WithLoop(index, [&](audiocore::FileLoop& loop) {
            *start = LONGLONG(loop.start);
            *end = LONGLONG(loop.end);
            return AnsiToBstr({}, name);
        });
    }
    STDMETHODIMP Set(LONG index, LONGLONG start, LONGLONG end, BSTR name) override
    {
        if (!ValidRange(start, end))
            return E_INVALIDARG;
        if (IsRegion(index))
            return m_regions.Set(index, start, end, name);
        return WithLoop(index, [&](audiocore::FileLoop& loop) {
            loop.start = std::uint64_t(start);
            loop.end = std::uint64_t(end);
            return S_OK;
        });
    }
    STDMETHODIMP Remove(LONG index) override
    {
        if (IsRegion(index))
            return m_regions.Remove(index);
        return Change([&](AudioMetadata& m) { return RemoveAt(m.loops, LoopIndex(m, index)); });
    }
    STDMETHODIMP RemoveAll() override
    {
        return Change([&](AudioMetadata& m) {
            m.regions.clear();
            m.loops.clear();
            return S_OK;
        });
    }
    STDMETHODIMP AddCounted(LONGLONG start, LONGLONG end, LONG count) override
    {
        if (!ValidRange(start, end) || count < 0)
            return E_INVALIDARG;
        return Change([&](AudioMetadata& m) {
            m.loops.push_back({std::uint64_t(start), std::uint64_t(end), std::uint32_t(count)});
            return S_OK;
        });
    }
    STDMETHODIMP GetKind(LONG index, SHORT* kind) override
    {
        if (!kind)
            return E_POINTER;
        if (IsRegion(index)) {
            *kind = LOOPKIND_REGION;
            return S_OK;
        }
        return WithLoop(index, [&](audiocore::FileLoop&) {
            *kind = LOOPKIND_SAMPLER;
            return S_OK;
        });
    }
    STDMETHODIMP GetValue(LONG index, LONG* count) override
    {
        if (!count)
            return E_POINTER;
        if (IsRegion(index)) {
            *count = 0;
            return S_OK;
        }
        return WithLoop(index, [&](audiocore::FileLoop& loop) {
            *count = LONG(loop.playCount);
            return S_OK;
        });
    }
    STDMETHODIMP SetSamplerInfo(LONG note, LONG fraction) override
    {
        if (note < 0 || note > 127)
            return E_INVALIDARG;
        return Change([&](AudioMetadata& m) {
            m.sampler = {true, std::uint32_t(note), std::uint32_t(fraction)};
            return S_OK;
        });
    }
    STDMETHODIMP GetSamplerInfo(LONG* note, LONG* fraction) override
    {
        if (!note || !fraction)
            return E_POINTER;
        return Change([&](AudioMetadata& m) {
            *note = LONG(m.sampler.midiNote);
            *fraction = LONG(m.sampler.pitchFraction);
            return S_OK;
        });
    }

private:
    // The index into the sampler loops of index in the loop list; negative
    // for a negative index.
    static LONGLONG LoopIndex(const AudioMetadata& m, LONG index)
    {
        return index < 0 ? -1 : LONGLONG(index) - LONGLONG(m.regions.size());
    }
    bool IsRegion(LONG index)
    {
        return Change([&](AudioMetadata& m) { return InRange(index, m.regions) ? S_OK : S_FALSE; }) == S_OK;
    }
    template <class Use>
    HRESULT WithLoop(LONG index, Use&& use)
    {
        return Change([&](AudioMetadata& m) {
            const LONGLONG loop = LoopIndex(m, index);
            return InRange(loop, m.loops) ? use(m.loops[std::size_t(loop)]) : E_INVALIDARG;
        });
    }

    MarkerList& m_regions;
};

CMetadataLists::CMetadataLists()
    : m_labels(std::make_unique<LabelList>(m_owner, *this)),
      m_markers(std::make_unique<MarkerList>(m_owner, *this)),
      m_loops(std::make_unique<LoopList>(m_owner, *this, *m_markers))
{
}

CMetadataLists::~CMetadataLists() = default;

HRESULT CMetadataLists::FindInterface(REFIID iid, void** object)
{
    IUnknown* list = nullptr;
    if (iid == IID_ILabelList)
        list = static_cast<ILabelList*>(m_labels.get());
    else if (iid == IID_IMarkerList)
        list = static_cast<IMarkerList*>(m_markers.get());
    else if (iid == IID_ILoopList)
        list = static_cast<ILoopList*>(m_loops.get());
    if (!list)
        return E_NOINTERFACE;
    *object = list;
    list->AddRef();
    return S_OK;
}

AudioMetadata CMetadataLists::Get() const
{
    std::lock_guard guard(m_lock);
    return m_metadata;
}

void CMetadataLists::Set(const AudioMetadata& metadata)
{
    std::lock_guard guard(m_lock);
    m_metadata = metadata;
}
