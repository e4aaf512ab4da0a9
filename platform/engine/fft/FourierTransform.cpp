#include "fft/FourierTransform.h"

using audiocore::RealFft;

HRESULT CFourierTransform::FinalConstruct()
{
    return m_marshaler.Create(ControllingUnknown());
}

HRESULT CFourierTransform::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IFourierTransform || iid == IID_IDispatch)
        return Answer(static_cast<IFourierTransform*>(this), object);
    return m_marshaler.FindInterface(iid, object);
}

STDMETHODIMP CFourierTransform::FillWindow(LONG kind, FLOAT* buffer, LONG length, FLOAT param)
{
    if (!buffer || length < 0)
        return buffer ? E_INVALIDARG : E_POINTER;
    return RealFft::fillWindow(kind, buffer, size_t(length), param) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CFourierTransform::Multiply(FLOAT* a, FLOAT* b, FLOAT* out, LONG length)
{
    if (!a || !b || !out)
        return E_POINTER;
    if (length < 0)
        return E_INVALIDARG;
    RealFft::multiply(a, b, out, size_t(length));
    return S_OK;
}

STDMETHODIMP CFourierTransform::GetMagnitudes(FLOAT* transformed, FLOAT* out, LONG count)
{
    if (!transformed || !out)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    if (m_fft.length() == 0)
        return E_UNEXPECTED;
    if (count < 0 || size_t(count) > m_fft.length() / 2 + 1)
        return E_INVALIDARG;
    m_fft.magnitudes(transformed, out, size_t(count));
    return S_OK;
}

STDMETHODIMP CFourierTransform::SetLength(LONG length)
{
    if (length < 0)
        return E_INVALIDARG;
    std::lock_guard guard(m_lock);
    try {
        return m_fft.setLength(size_t(length)) ? S_OK : E_INVALIDARG;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP CFourierTransform::Close()
{
    return S_OK;
}

STDMETHODIMP CFourierTransform::Transform(FLOAT* buffer)
{
    if (!buffer)
        return E_POINTER;
    std::lock_guard guard(m_lock);
    if (m_fft.length() == 0)
        return E_UNEXPECTED;
    m_fft.transform(buffer);
    return S_OK;
}
