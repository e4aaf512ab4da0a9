#pragma once
// FormatConverter: rate and channel conversion block by block, one push
// followed by one pull, with no latency (every pull gives all the frames due
// for the blocks pushed so far, so nothing is lost without a flush).

#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComObject.h"
#include "classlib/com/FreeThreadedMarshaler.h"
#include "conversion/FormatConversion.h"

#include <memory>
#include <mutex>
#include <vector>

class CFormatConverter : public ComObjectRoot, public IFormatConverter
{
public:
    HRESULT FinalConstruct();
    HRESULT FindInterface(REFIID iid, void** object);

    // quality is accepted whatever it says: conversion is always the best.
    STDMETHODIMP Init(LONG inRate, LONG outRate, SHORT inChannels, SHORT outChannels, LONG quality) override;
    STDMETHODIMP Push(SAFEARRAY* block) override;
    STDMETHODIMP Pull(SAFEARRAY** block) override;

private:
    std::mutex m_lock;
    std::unique_ptr<audiocore::FormatConversion> m_conversion;
    std::vector<float> m_output;
    CFreeThreadedMarshaler m_marshaler;
};
