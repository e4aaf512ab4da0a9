#pragma once
// An output pin that starts connections (with or without a media type from
// the graph), agrees on an allocator with the input pin it connects to, and
// delivers float frames split into the allocator's buffers. Each sample
// carries its frame position as media time and its stream time from the
// frames delivered since the filter started. The pin downstream may belong
// to a foreign filter (a DirectX plug-in): samples and the end of stream go
// to it through a guarded call, and a fault there fails the delivery with
// E_ABORT instead of ending the program.
#include "dshow/BasePin.h"

class COutputPin : public CBasePin
{
public:
    COutputPin(CBaseFilter* filter, const wchar_t* name) : CBasePin(filter, name, PINDIR_OUTPUT) {}

    // IPin
    STDMETHODIMP Connect(IPin* pin, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

    HRESULT Active() override;
    void Inactive() override;

    // frames x channels samples from frame position first. S_OK when all
    // went downstream; S_FALSE or an error when downstream refused.
    HRESULT Deliver(const float* samples, size_t frames, LONGLONG first);
    // Passes a sample on as it is (in-place filters).
    HRESULT DeliverSample(IMediaSample* sample);
    HRESULT DeliverEndOfStream();
    HRESULT DeliverBeginFlush();
    HRESULT DeliverEndFlush();

protected:
    // The buffer size asked of the allocator, in frames.
    virtual long BufferFrames() const { return 4096; }
    HRESULT CompleteConnect(IPin* receiver) override;
    void BreakConnect() override;

private:
    HRESULT TryConnection(IPin* receiver, const AM_MEDIA_TYPE& type);
    HRESULT Receive(IMediaSample* sample);
    HRESULT DecideAllocator();

    CComPtr<IMemInputPin> m_input;
    CComPtr<IMemAllocator> m_allocator;
    LONGLONG m_streamFrames = 0;
};
