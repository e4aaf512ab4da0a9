#pragma once
// A host sample writer: keeps every block written to it, and the format and
// the begin/end calls it received. Filters and sinks write into it.
#include <windows.h>
#include <oleauto.h>

#include <mutex>
#include <vector>

#include "AudioCore.h"
#include "StackDispatch.h"

class TestAudioWriter : public StackDispatch<IAudioWriter, &IID_IAudioWriter>
{
public:
    std::vector<float> Samples() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_samples;
    }
    int Begins() const { return m_begins; }
    int Ends() const { return m_ends; }
    LONG Rate() const { return m_rate; }
    SHORT Channels() const { return m_channels; }

    STDMETHODIMP WriteBlock(SAFEARRAY* block) override
    {
        float* samples = nullptr;
        if (!block || FAILED(SafeArrayAccessData(block, reinterpret_cast<void**>(&samples))))
            return E_POINTER;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_samples.insert(m_samples.end(), samples, samples + block->rgsabound[0].cElements);
        }
        SafeArrayUnaccessData(block);
        return S_OK;
    }
    STDMETHODIMP BeginWrite() override
    {
        ++m_begins;
        return S_OK;
    }
    STDMETHODIMP EndWrite() override
    {
        ++m_ends;
        return S_OK;
    }
    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override
    {
        m_rate = rate;
        m_channels = channels;
        return S_OK;
    }

private:
    mutable std::mutex m_lock;
    std::vector<float> m_samples;
    int m_begins = 0, m_ends = 0;
    LONG m_rate = 0;
    SHORT m_channels = 0;
};
