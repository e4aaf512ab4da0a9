#include "AudioStorage.h"

#include "AudioObject.h"
#include "EngineSupport.h"

// The storage's IAudioWriter. Its SetFormat leaves the transforms alone: a
// task writing into the storage sets the format of what it writes.
class CAudioStorage::Writer : public IDispatchImpl<IAudioWriter, &IID_IAudioWriter, &LIBID_AudioCore>
{
public:
    explicit Writer(CAudioStorage& owner) : m_owner(owner) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return static_cast<IAudioStorage*>(&m_owner)->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<IAudioStorage*>(&m_owner)->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<IAudioStorage*>(&m_owner)->Release(); }

    STDMETHODIMP WriteBlock(SAFEARRAY* block) override { return m_owner.WriteBlock(block); }
    STDMETHODIMP BeginWrite() override
    {
        return m_owner.Locked([&] {
            m_owner.m_parts->BeginPart();
            return S_OK;
        });
    }
    STDMETHODIMP EndWrite() override { return m_owner.EndWrite(); }
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override { return m_owner.SetWriterFormat(rate, channels); }

private:
    CAudioStorage& m_owner;
};

// The storage's IProcessingStorage: the same object, with a SetFormat of its
// own (IAudioStorage's has the same slot and signature).
class CAudioStorage::Processing : public IDispatchImpl<IProcessingStorage, &IID_IProcessingStorage, &LIBID_AudioCore>
{
public:
    explicit Processing(CAudioStorage& owner) : m_owner(owner) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return static_cast<IAudioStorage*>(&m_owner)->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<IAudioStorage*>(&m_owner)->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<IAudioStorage*>(&m_owner)->Release(); }

    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP GetData(IUnknown** data) override { return m_owner.GetData(data); }
    STDMETHODIMP GetNextData(IUnknown** data) override { return m_owner.GetNextData(data); }
    STDMETHODIMP SetSampleFormat(SHORT bits, SHORT dither) override { return m_owner.SetResolution(bits, dither); }
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override { return m_owner.SetProcessingFormat(rate, channels); }
    STDMETHODIMP AddTransform(IUnknown* transform) override { return m_owner.AddTransform(transform); }

private:
    CAudioStorage& m_owner;
};

CAudioStorage::CAudioStorage()
    : m_writer(std::make_unique<Writer>(*this)), m_processing(std::make_unique<Processing>(*this))
{
}

CAudioStorage::~CAudioStorage() = default;

HRESULT CAudioStorage::FinalConstruct()
{
    // A temporary folder that cannot hold our file fails the creation, so
    // that the program can fall back to another one.
    HRESULT result = Guarded([&] {
        m_parts.emplace(audiocore::SampleStore::ForFolder(EngineTempFolder()));
        return S_OK;
    });
    return FAILED(result) ? result : m_marshaler.Create(ControllingUnknown());
}

HRESULT CAudioStorage::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IAudioStorage || iid == IID_IDispatch)
        return Answer(static_cast<IAudioStorage*>(this), object);
    if (iid == IID_IProcessingStorage)
        return Answer(m_processing.get(), object);
    if (iid == IID_IAudioWriter)
        return Answer(m_writer.get(), object);
    return m_marshaler.FindInterface(iid, object);
}

template <class Body>
HRESULT CAudioStorage::Locked(Body&& body)
{
    return Guarded([&] {
        std::lock_guard lock(m_mutex);
        return body();
    });
}

STDMETHODIMP CAudioStorage::GetData(IUnknown** data)
{
    return GetNextData(data);
}

STDMETHODIMP CAudioStorage::GetNextData(IUnknown** data)
{
    if (!data)
        return E_POINTER;
    *data = nullptr;
    return Guarded([&] {
        std::optional<audiocore::AudioContent> part;
        {
            std::lock_guard lock(m_mutex);
            part = m_parts->TakePart();
        }
        if (!part)
            return S_FALSE;
        return CAudioObject::Create(std::move(*part), data);
    });
}

STDMETHODIMP CAudioStorage::SetResolution(SHORT bits, SHORT dither)
{
    return Locked([&] {
        m_parts->SetResolution(bits, dither);
        return S_OK;
    });
}

STDMETHODIMP CAudioStorage::SetFormat(LONG rate, SHORT channels)
{
    return Locked([&] {
        m_parts->SetFormat(rate, channels);
        m_processingFormat = false;
        m_conversion.reset();
        return S_OK;
    });
}

HRESULT CAudioStorage::SetProcessingFormat(LONG rate, SHORT channels)
{
    std::vector<CComPtr<IAudioTransform>> released;   // let go outside the lock
    return Locked([&] {
        m_parts->SetFormat(rate, channels);
        m_processingFormat = true;
        m_conversion.reset();
        released.swap(m_transforms);
        return S_OK;
    });
}

HRESULT CAudioStorage::SetWriterFormat(LONG rate, SHORT channels)
{
    return Locked([&] {
        if (!m_processingFormat) {
            m_parts->SetFormat(rate, channels);
            return S_OK;
        }
        if (rate < 1 || channels < 1 || channels > 8)
            return E_INVALIDARG;
        const audiocore::AudioFormat& target = m_parts->format();
        m_conversion.reset();
        if (rate != target.rate || channels != target.channels)
            m_conversion = std::make_unique<audiocore::FormatConversion>(rate, target.rate, channels, target.channels);
        return S_OK;
    });
}

HRESULT CAudioStorage::AddTransform(IUnknown* transform)
{
    CComQIPtr<IAudioTransform> audioTransform(transform);
    if (!audioTransform)
        return transform ? E_NOINTERFACE : E_POINTER;
    return Locked([&] {
        m_transforms.push_back(audioTransform);
        return S_OK;
    });
}

HRESULT CAudioStorage::WriteBlock(SAFEARRAY* block)
{
    return Locked([&] {
        if (m_conversion)
            return ConvertAndStore(block);
        if (m_transforms.empty())
            return Store(block, 0);
        // The transforms work in place: they get a copy, not the caller's block.
        CComSafeArray copy;
        HRESULT result = SafeArrayCopy(block, copy.GetAddress());
        return FAILED(result) ? result : Store(copy.Get(), 0);
    });
}

HRESULT CAudioStorage::ConvertAndStore(SAFEARRAY* block)
{
    {
        SafeArrayData<float> samples;
        const HRESULT result = samples.Open(block, VT_R4);
        if (FAILED(result))
            return result;
        const size_t channels = size_t(m_conversion->inChannels());
        if (samples.Size() % channels != 0)
            return E_INVALIDARG;
        m_converted.clear();
        m_conversion->process(samples.Data(), samples.Size() / channels, m_converted);
    }
    if (m_converted.empty())
        return S_OK;
    CComSafeArray converted;
    HRESULT result = converted.Create(VT_R4, ULONG(m_converted.size()));
    if (FAILED(result))
        return result;
    {
        SafeArrayData<float> out;
        result = out.Open(converted.Get(), VT_R4);
        if (FAILED(result))
            return result;
        std::copy(m_converted.begin(), m_converted.end(), out.Data());
    }
    return Store(converted.Get(), 0);
}

HRESULT CAudioStorage::Store(SAFEARRAY* block, size_t first)
{
    CComSafeArray replaced;
    for (size_t i = first; i < m_transforms.size(); ++i) {
        CComSafeArray result;
        HRESULT processed = m_transforms[i]->Process(&block, result.GetAddress());
        if (FAILED(processed))
            return processed;
        if (!result.Get())
            continue;                            // processed in place
        if (SafeArrayGetDim(result.Get()) != 1)  // nothing comes out of this block
            return S_OK;
        replaced = std::move(result);
        block = replaced.Get();
    }
    SafeArrayData<float> samples;
    HRESULT result = samples.Open(block, VT_R4);
    if (FAILED(result))
        return result;
    const int channels = m_parts->format().channels;
    if (LONG64(samples.Size()) % channels != 0)
        return E_INVALIDARG;
    m_parts->Write(samples.Data(), LONG64(samples.Size()) / channels);
    return S_OK;
}

HRESULT CAudioStorage::EndWrite()
{
    return Locked([&] {
        // What the transforms still hold goes through the ones after them.
        for (size_t i = 0; i < m_transforms.size(); ++i) {
            CComSafeArray tail;
            HRESULT result = m_transforms[i]->Flush(tail.GetAddress());
            if (FAILED(result))
                return result;
            if (tail.Get() && SafeArrayGetDim(tail.Get()) == 1) {
                result = Store(tail.Get(), i + 1);
                if (FAILED(result))
                    return result;
            }
        }
        m_parts->EndPart();
        return S_OK;
    });
}
