#pragma once
// The base of the meters: blocks of played or recorded audio arrive from the
// device's or the recorder's thread; each meter reduces them to what it
// shows under a lock, and the window redraws on its own thread.
#include "ControlBase.h"

#include <atomic>
#include <mutex>

class CAnalyzerControl : public CControlBase, public IDispatchImpl<IAnalyzer, &IID_IAnalyzer, &LIBID_AudioCore>
{
public:
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP SetFormat(LONG rate, SHORT channels) override;
    STDMETHODIMP AddBlock(LONGLONG pos, SAFEARRAY* block) override;
    STDMETHODIMP GetPreferredSize(LONG* width, LONG* height) override;

protected:
    CAnalyzerControl(const CLSID& clsid, SIZE preferred);
    IDispatch* ControlDispatch() override { return static_cast<IAnalyzer*>(this); }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Called under the lock with interleaved frames of the set format.
    virtual void Analyze(LONGLONG pos, const float* samples, LONGLONG frames) = 0;
    // Called under the lock when the format changes.
    virtual void Reset() = 0;

    std::mutex m_lock;          // guards the format and what Analyze keeps
    LONG m_rate = 44100;
    int m_channels = 2;

private:
    // Asks the window's thread to redraw, unless it was asked already.
    void PostRedraw();

    SIZE m_preferred;
    std::atomic<bool> m_redrawPosted{false};
};
