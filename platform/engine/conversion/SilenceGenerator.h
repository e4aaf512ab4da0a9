#pragma once
// SilenceGenerator: a reader of zeros of a prepared length and format.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"

#include <atomic>

class CSilenceGenerator : public ComObjectRoot,
                          public IDispatchImpl<ISilenceGenerator, &IID_ISilenceGenerator, &LIBID_AudioCore>,
                          public IDispatchImpl<IAudioReader, &IID_IAudioReader, &LIBID_AudioCore>
{
public:
    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP Prepare(LONGLONG length, LONG rate, SHORT channels) override;

    STDMETHODIMP ReadBlock(LONGLONG pos, SAFEARRAY** block) override;
    STDMETHODIMP GetFormat(LONG* rate, SHORT* channels) override;
    STDMETHODIMP GetLength(LONGLONG* frames) override;
    STDMETHODIMP BeginRead() override { return S_OK; }
    STDMETHODIMP EndRead() override { return S_OK; }

private:
    std::atomic<LONGLONG> m_length{0};
    std::atomic<LONG> m_rate{44100};
    std::atomic<SHORT> m_channels{2};
    CFreeThreadedMarshaler m_marshaler;
};
