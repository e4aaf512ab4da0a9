#pragma once
// FourierTransform: the spectrum analysis object. Buffers are plain float
// arrays of the caller's; the transform works in place on length + 2 floats.

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/DispatchImpl.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "fft/RealFft.h"

#include <mutex>

class CFourierTransform : public ComObjectRoot,
                          public IDispatchImpl<IFourierTransform, &IID_IFourierTransform, &LIBID_AudioCore>
{
public:
    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP FillWindow(LONG kind, FLOAT* buffer, LONG length, FLOAT param) override;
    STDMETHODIMP Multiply(FLOAT* a, FLOAT* b, FLOAT* out, LONG length) override;
    STDMETHODIMP GetMagnitudes(FLOAT* transformed, FLOAT* out, LONG count) override;
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP SetLength(LONG length) override;
    STDMETHODIMP Close() override;
    STDMETHODIMP Transform(FLOAT* buffer) override;

private:
    std::mutex m_lock;
    audiocore::RealFft m_fft;
    CFreeThreadedMarshaler m_marshaler;
};
