#pragma once
// The base of the test DirectShow filters: float audio in on pin "In", the
// same format out on pin "Out", every sample handed to Process and then
// passed on in place. Flushes and the end of stream go straight through.
// A filter class derives from ComObjectRoot and this, and answers the filter
// interfaces through FindFilterInterface.
#include <windows.h>
#include <strmif.h>

#include "dshow/BaseFilter.h"
#include "dshow/InputPin.h"
#include "dshow/OutputPin.h"

class CPassThroughFilter : public CBaseFilter
{
protected:
    explicit CPassThroughFilter(const CLSID& clsid);

    // Works on a sample in place before it goes downstream; a failure stops
    // the sample there.
    virtual HRESULT Process(IMediaSample* sample) = 0;

private:
    class InputPin : public CInputPin
    {
    public:
        explicit InputPin(CPassThroughFilter* owner) : CInputPin(owner, L"In"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;

    protected:
        HRESULT OnReceive(IMediaSample* sample) override;
        HRESULT OnEndOfStream() override { return m_owner->m_output.DeliverEndOfStream(); }
        HRESULT OnBeginFlush() override { return m_owner->m_output.DeliverBeginFlush(); }
        HRESULT OnEndFlush() override { return m_owner->m_output.DeliverEndFlush(); }

    private:
        CPassThroughFilter* m_owner;
    };

    class OutputPin : public COutputPin
    {
    public:
        explicit OutputPin(CPassThroughFilter* owner) : COutputPin(owner, L"Out"), m_owner(owner) {}
        HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override;
        bool GetMediaType(int index, CMediaType& type) override;

    private:
        CPassThroughFilter* m_owner;
    };

    InputPin m_input;
    OutputPin m_output;
};
