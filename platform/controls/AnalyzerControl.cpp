#include "AnalyzerControl.h"

#include "classlib/com/SafeArray.h"

namespace {
// Posted by the feeding thread; the window's own thread redraws.
const UINT kRedrawMessage = WM_APP + 1;
const int kMaxChannels = 64;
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
    if (HWND window = Window())
        PostMessageA(window, kRedrawMessage, 0, 0);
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
    if (HWND window = Window())
        PostMessageA(window, kRedrawMessage, 0, 0);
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

LRESULT CAnalyzerControl::OnMessage(UINT message, WPARAM, LPARAM, bool& handled)
{
    if (message != kRedrawMessage) {
        handled = false;
        return 0;
    }
    Redraw();
    return 0;
}
