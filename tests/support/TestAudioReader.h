#pragma once
// A host sample reader: a signal computed per frame and channel, with the
// reads it served recorded. Filters, controls and benches read from it. It
// is agile, like the engine's readers, unless a test binds it to its
// apartment.
#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "AudioCore.h"
#include "StackDispatch.h"

class TestAudioReader : public StackDispatch<IAudioReader, &IID_IAudioReader>
{
public:
    using Signal = std::function<float(LONGLONG frame, int channel)>;

    TestAudioReader(LONG rate, short channels, LONGLONG length, Signal signal)
        : m_rate(rate), m_channels(channels), m_length(length), m_signal(std::move(signal))
    {
    }

    // A reader whose GetLength answers this failure.
    void FailLength(HRESULT failure) { m_lengthResult = failure; }
    // A reader that may only be called on its own thread.
    void BindToApartment() { m_agile = false; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object && iid == IID_IAgileObject && m_agile) {
            *object = static_cast<IAudioReader*>(this);
            AddRef();
            return S_OK;
        }
        return StackDispatch::QueryInterface(iid, object);
    }

    // (position, element count) of every ReadBlock.
    std::vector<std::pair<LONGLONG, ULONG>> Reads() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_reads;
    }

    // Lives on the test's stack; counting only checks the filter's balance.
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }
    LONG References() const { return m_references; }

    STDMETHODIMP ReadBlock(LONGLONG position, SAFEARRAY** block) override
    {
        if (!block || !*block)
            return E_POINTER;
        const ULONG elements = (*block)->rgsabound[0].cElements;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_reads.emplace_back(position, elements);
        }
        float* samples = nullptr;
        if (FAILED(SafeArrayAccessData(*block, reinterpret_cast<void**>(&samples))))
            return E_FAIL;
        for (ULONG i = 0; i < elements; ++i) {
            const LONGLONG frame = position + i / m_channels;
            samples[i] = frame < m_length ? m_signal(frame, static_cast<int>(i % m_channels)) : 0.0f;
        }
        SafeArrayUnaccessData(*block);
        return S_OK;
    }
    STDMETHODIMP GetFormat(LONG* rate, short* channels) override
    {
        *rate = m_rate;
        *channels = m_channels;
        return S_OK;
    }
    STDMETHODIMP GetLength(LONGLONG* frames) override
    {
        *frames = m_length;
        return m_lengthResult;
    }
    STDMETHODIMP BeginRead() override { return S_OK; }
    STDMETHODIMP EndRead() override { return S_OK; }

private:
    LONG m_rate;
    short m_channels;
    LONGLONG m_length;
    Signal m_signal;
    HRESULT m_lengthResult = S_OK;
    bool m_agile = true;
    std::atomic<LONG> m_references{1};
    mutable std::mutex m_lock;
    std::vector<std::pair<LONGLONG, ULONG>> m_reads;
};
