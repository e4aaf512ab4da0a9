#pragma once
// AudioStorage: where tasks write their results. Each BeginWrite ... EndWrite
// becomes one stored part (an audio object), handed over in order by GetData
// and GetNextData. As IProcessingStorage it runs written audio through its
// transforms first, in the format its SetFormat set: what a writer announces
// in another rate or channel count is converted to it on the way in. That
// SetFormat also starts the transform list afresh, so a new run never
// applies the effects of the last one again.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "conversion/FormatConversion.h"
#include "core/PartStore.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CAudioStorage : public ComObjectRoot,
                      public IDispatchImpl<IAudioStorage, &IID_IAudioStorage, &LIBID_AudioCore>
{
public:
    CAudioStorage();
    ~CAudioStorage() override;

    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioStorage
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP GetData(IUnknown** data) override;
    STDMETHODIMP GetNextData(IUnknown** data) override;
    STDMETHODIMP SetResolution(SHORT bits, SHORT dither) override;
    // Stores parts in the format as they are written, converting nothing.
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override;

private:
    class Writer;
    class Processing;

    // IProcessingStorage
    HRESULT SetProcessingFormat(LONG rate, SHORT channels);
    HRESULT AddTransform(IUnknown* transform);
    // The writer's format: the stored one, or with a processing format set,
    // the format that written audio is converted from.
    HRESULT SetWriterFormat(LONG rate, SHORT channels);

    template <class Body>
    HRESULT Locked(Body&& body);
    // Runs block through the transforms from index first on and stores what
    // comes out.
    HRESULT Store(SAFEARRAY* block, size_t first);
    HRESULT WriteBlock(SAFEARRAY* block);
    // Converts a block of the writer's format to the processing format, then
    // stores it through the transforms.
    HRESULT ConvertAndStore(SAFEARRAY* block);
    HRESULT EndWrite();

    std::mutex m_mutex;
    std::optional<audiocore::PartStore> m_parts;
    std::vector<CComPtr<IAudioTransform>> m_transforms;
    // Set by IProcessingStorage::SetFormat: written audio is converted to it.
    bool m_processingFormat = false;
    std::unique_ptr<audiocore::FormatConversion> m_conversion;   // none when the formats agree
    std::vector<float> m_converted;
    CFreeThreadedMarshaler m_marshaler;
    std::unique_ptr<Writer> m_writer;
    std::unique_ptr<Processing> m_processing;
};
