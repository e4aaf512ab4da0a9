#pragma once
// CLameExport: the MP3 export filter object.
#include <windows.h>
#include <unknwn.h>

class CLameExport : public IUnknown
{
public:
    CLameExport();
    virtual ~CLameExport();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

private:
    volatile LONG m_refCount = 1;
};
