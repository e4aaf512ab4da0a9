#include "AnalyzerControl.h"

#include "classlib/com/SafeArray.h"

namespace {
// Sent by the feeding thread without waiting for it; the window's own thread
// redraws.
const UINT kRedrawMessage = WM_APP + 1;
// After a redraw the next waits for this timer, which also draws what came
// meanwhile.
const UINT_PTR kRedrawTimer = 0x414E;
const UINT kRedrawPeriodMs = 40;
const int kMaxChannels = 64;

// The timer's tick, served by a function of its own so that it does not
// count as the user's doing; the window handles it as a message.
void CALLBACK RedrawTick(HWND window, UINT, UINT_PTR timer, DWORD)
{
    SendMessageA(window, WM_TIMER, timer, 0);
}
}

CAnalyzerControl::CAnalyzerControl(const CLSID& clsid, SIZE preferred)
    : CControlBase(clsid, IID_NULL, preferred), m_preferred(preferred)
{
}

HRESULT CAnalyzerControl::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IAnalyzer)
        return Answer(static_cast<IAnalyzer*>(this), object);
    return FindControlInterface(iid, object);
}

STDMETHODIMP CAnalyzerControl::SetFormat(LONG rate, SHORT channels)
{
    if (rate <= 0 || channels <= 0 || channels > kMaxChannels)
        return E_INVALIDARG;
    {
        std::lock_guard guard(m_lock);
        m_rate = rate;
        m_channels = channels;
        Reset();
    }
    PostRedraw();
    return S_OK;
}

STDMETHODIMP CAnalyzerControl::AddBlock(LONGLONG pos, SAFEARRAY* block)
{
    if (!block)
        return E_POINTER;
    VARTYPE type = VT_EMPTY;
    if (FAILED(SafeArrayGetVartype(block, &type)) || type != VT_R4)
        return E_INVALIDARG;
    SafeArrayData<float> samples;
    const HRESULT result = samples.Open(block, VT_R4);
    if (FAILED(result))
        return result;
    {
        std::lock_guard guard(m_lock);
        const LONGLONG frames = static_cast<LONGLONG>(samples.Size()) / m_channels;
        if (frames > 0)
            Analyze(pos, samples.Data(), frames);
    }
    PostRedraw();
    return S_OK;
}

STDMETHODIMP CAnalyzerControl::GetPreferredSize(LONG* width, LONG* height)
{
    if (!width || !height)
        return E_POINTER;
    *width = m_preferred.cx;
    *height = m_preferred.cy;
    return S_OK;
}

// One redraw waits at a time, and after it the next waits for a timer: a
// block arrives every few milliseconds, and a message posted for each kept
// a posted message always waiting on a busy machine, so that the thread's
// timers (which come only when no message waits) never came. Neither the
// request nor the tick is a posted message: each of those started the
// thread's idle work (every window's commands brought up to date) over
// again, up to a hundred times a second with two meters, and on a busy
// machine a recording page then took a minute to answer a click.
void CAnalyzerControl::PostRedraw()
{
    HWND window = Window();
    if (window && !m_redrawPosted.exchange(true) && !SendNotifyMessageA(window, kRedrawMessage, 0, 0))
        m_redrawPosted = false;
}

LRESULT CAnalyzerControl::OnMessage(UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    if (message == kRedrawMessage) {
        Redraw();
        if (!SetTimer(Window(), kRedrawTimer, kRedrawPeriodMs, RedrawTick))
            m_redrawPosted = false;
        return 0;
    }
    if (message == WM_TIMER && wParam == kRedrawTimer) {
        KillTimer(Window(), kRedrawTimer);
        m_redrawPosted = false;
        Redraw();
        return 0;
    }
    handled = false;
    return 0;
}
