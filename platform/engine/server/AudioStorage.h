#pragma once
// AudioStorage: where tasks write their results. Each BeginWrite ... EndWrite
// becomes one stored part (an audio object), handed over in order by GetData
// and GetNextData. As IProcessingStorage it runs written audio through its
// transforms first; its SetFormat starts the transform list afresh, so a new
// run never applies the effects of the last one again.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "core/PartStore.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CAudioStorage : public ComObjectRoot,
                      public IDispatchImpl<IAudioStorage, &IID_IAudioStorage, &LIBID_AudioCore>,
                      public IDispatchImpl<IProcessingStorage, &IID_IProcessingStorage, &LIBID_AudioCore>
{
public:
    CAudioStorage();
    ~CAudioStorage() override;

    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // IAudioStorage and IProcessingStorage
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP GetData(IUnknown** data) override;
    STDMETHODIMP GetNextData(IUnknown** data) override;
    STDMETHODIMP SetResolution(SHORT bits, SHORT dither) override;
    STDMETHODIMP SetSampleFormat(SHORT bits, SHORT dither) override;
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override;
    STDMETHODIMP AddTransform(IUnknown* transform) override;

private:
    class Writer;

    template <class Body>
    HRESULT Locked(Body&& body);
    // Runs block through the transforms from index first on and stores what
    // comes out.
    HRESULT Store(SAFEARRAY* block, size_t first);
    HRESULT WriteBlock(SAFEARRAY* block);
    HRESULT EndWrite();

    std::mutex m_mutex;
    std::optional<audiocore::PartStore> m_parts;
    std::vector<CComPtr<IAudioTransform>> m_transforms;
    CFreeThreadedMarshaler m_marshaler;
    std::unique_ptr<Writer> m_writer;
};
