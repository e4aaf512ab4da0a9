// The waveform display: its properties, the markers it shows and its
// selection and view. Drawing, the mouse and keys, playback and scrubbing
// and drag and drop have files of their own (WaveDisplay*.cpp).
#include "WaveDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

const LONGLONG kSmallestView = 16;

} // namespace

CWaveDisplay::CWaveDisplay() : CControlBase(CLSID_WaveDisplay, DIID_IWaveDisplayEvents, {400, 200}) {}

CWaveDisplay::~CWaveDisplay()
{
    StopPlayback();
}

HRESULT CWaveDisplay::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IWaveDisplay || iid == IID_IWaveDisplayEx)
        return Answer(static_cast<IWaveDisplayEx*>(this), object);
    if (iid == IID_IDropTarget)
        return Answer(static_cast<IDropTarget*>(this), object);
    return FindControlInterface(iid, object);
}

// --- Properties -----------------------------------------------------------------------

#define RETURN_VALUE(out, value) \
    if (!(out)) \
        return E_POINTER; \
    *(out) = (value); \
    return S_OK

STDMETHODIMP CWaveDisplay::get_SelectionStart(LONGLONG* pos) { RETURN_VALUE(pos, m_selectionStart); }
STDMETHODIMP CWaveDisplay::get_SelectionEnd(LONGLONG* pos) { RETURN_VALUE(pos, m_selectionEnd); }
STDMETHODIMP CWaveDisplay::get_ViewStart(LONGLONG* pos) { RETURN_VALUE(pos, m_viewStart); }
STDMETHODIMP CWaveDisplay::get_ViewEnd(LONGLONG* pos) { RETURN_VALUE(pos, m_viewEnd); }
STDMETHODIMP CWaveDisplay::get_Cursor(LONGLONG* pos) { RETURN_VALUE(pos, m_cursor); }
STDMETHODIMP CWaveDisplay::get_ZoomMode(VARIANT_BOOL* on) { RETURN_VALUE(on, m_zoomMode ? VARIANT_TRUE : VARIANT_FALSE); }
STDMETHODIMP CWaveDisplay::get_Length(LONGLONG* frames)
{
    FollowAudio();
    RETURN_VALUE(frames, m_length);
}
STDMETHODIMP CWaveDisplay::get_ChannelMask(LONG* mask) { RETURN_VALUE(mask, m_channelMask); }
STDMETHODIMP CWaveDisplay::get_IsPlaying(VARIANT_BOOL* playing)
{
    RETURN_VALUE(playing, m_playing || m_scrubbing ? VARIANT_TRUE : VARIANT_FALSE);
}
STDMETHODIMP CWaveDisplay::get_VerticalZoom(LONG* percent) { RETURN_VALUE(percent, m_verticalZoom); }
STDMETHODIMP CWaveDisplay::get_ScrubMode(VARIANT_BOOL* on) { RETURN_VALUE(on, m_scrubMode ? VARIANT_TRUE : VARIANT_FALSE); }

STDMETHODIMP CWaveDisplay::put_SelectionStart(LONGLONG pos)
{
    SetSelection(pos, std::max(pos, m_selectionEnd), false);
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_SelectionEnd(LONGLONG pos)
{
    SetSelection(std::min(pos, m_selectionStart), pos, false);
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_ViewStart(LONGLONG pos)
{
    SetView(pos, std::max(m_viewEnd, pos + 1), false);
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_ViewEnd(LONGLONG pos)
{
    SetView(std::min(m_viewStart, pos - 1), pos, false);
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_Cursor(LONGLONG pos)
{
    m_cursor = std::clamp<LONGLONG>(pos, 0, m_length);
    Redraw();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_ZoomMode(LONG on)
{
    m_zoomMode = on != 0;
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_AudioObject(IUnknown* audio)
{
    // The caller hands its reference over: it is the display's to release,
    // whatever the outcome.
    CComPtr<IUnknown> handed;
    handed.Attach(audio);
    StopPlayback();
    CComPtr<IAudioObject> object;
    CComPtr<IAudioReader> reader;
    LONG rate = 0;
    SHORT channels = 0;
    LONGLONG length = 0;
    if (audio) {
        HRESULT result = audio->QueryInterface(IID_IAudioObject, reinterpret_cast<void**>(&object));
        if (SUCCEEDED(result))
            result = audio->QueryInterface(IID_IAudioReader, reinterpret_cast<void**>(&reader));
        if (SUCCEEDED(result))
            result = reader->GetFormat(&rate, &channels);
        if (SUCCEEDED(result))
            result = reader->GetLength(&length);
        if (FAILED(result))
            return result;
        if (channels < 0 || length < 0)
            return E_INVALIDARG;
    }
    m_audio = object;
    m_reader = reader;
    m_rate = rate;
    m_channels = channels;
    m_length = length;
    m_channelMask = AllChannels();
    m_selectionStart = m_selectionEnd = 0;
    m_cursor = 0;
    m_viewStart = 0;
    m_viewEnd = std::max<LONGLONG>(length, 1);
    // Another recording's markers are no change of markers.
    m_markers = ReadMarkers();
    Redraw();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_ChannelMask(LONG mask)
{
    m_channelMask = mask & AllChannels();
    Redraw();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::ZoomIn()
{
    const LONGLONG span = m_viewEnd - m_viewStart;
    if (span <= kSmallestView)
        return S_OK;
    const LONGLONG centre = m_viewStart + span / 2;
    const LONGLONG half = std::max(kSmallestView, span / 2) / 2;
    SetView(centre - half, centre - half + std::max(kSmallestView, span / 2), true);
    return S_OK;
}

STDMETHODIMP CWaveDisplay::ZoomOut()
{
    const LONGLONG span = m_viewEnd - m_viewStart;
    SetView(m_viewStart - span / 2, m_viewEnd + span / 2, true);
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_VerticalZoom(LONG percent)
{
    if (percent <= 0)
        return E_INVALIDARG;
    m_verticalZoom = percent;
    Redraw();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_ScrubMode(LONG on)
{
    m_scrubMode = on != 0;
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_AllowChannelSelection(LONG allow)
{
    m_allowChannelSelection = allow != 0;
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_EnableDragAndDrop(LONG enable)
{
    m_dragAndDrop = enable != 0;
    if (Window() && m_dragAndDrop && !m_dropRegistered)
        m_dropRegistered = SUCCEEDED(RegisterDragDrop(Window(), static_cast<IDropTarget*>(this)));
    return S_OK;
}

STDMETHODIMP CWaveDisplay::put_GridLines(LONG count)
{
    if (count < 0)
        return E_INVALIDARG;
    m_gridLines = count;
    Redraw();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::RefreshMarkers()
{
    TakeMarkers();
    Redraw();
    return S_OK;
}

bool CWaveDisplay::TakeMarkers()
{
    auto markers = ReadMarkers();
    if (markers == m_markers)
        return false;
    m_markers = std::move(markers);
    Fire(7);
    return true;
}

std::vector<CWaveDisplay::Marker> CWaveDisplay::ReadMarkers() const
{
    std::vector<Marker> markers;
    if (CComQIPtr<ILabelList> labels{m_audio.p}) {
        LONG count = 0;
        labels->GetCount(&count);
        for (LONG i = 0; i < count; ++i) {
            LONGLONG pos = 0;
            BSTR name = nullptr;
            if (SUCCEEDED(labels->Get(i, &pos, &name)))
                markers.push_back({pos, pos, BstrToAnsi(name)});
            SysFreeString(name);
        }
    }
    if (CComQIPtr<IMarkerList> regions{m_audio.p}) {
        LONG count = 0;
        regions->GetCount(&count);
        for (LONG i = 0; i < count; ++i) {
            LONGLONG start = 0, end = 0;
            BSTR name = nullptr;
            if (SUCCEEDED(regions->Get(i, &start, &end, &name)))
                markers.push_back({start, end, BstrToAnsi(name)});
            SysFreeString(name);
        }
    }
    // Sampler loops share the loop list with the regions read above.
    if (CComQIPtr<ILoopList> loops{m_audio.p}) {
        LONG count = 0;
        loops->GetCount(&count);
        for (LONG i = 0; i < count; ++i) {
            SHORT kind = LOOPKIND_REGION;
            LONGLONG start = 0, end = 0;
            BSTR name = nullptr;
            if (SUCCEEDED(loops->GetKind(i, &kind)) && kind != LOOPKIND_REGION &&
                SUCCEEDED(loops->Get(i, &start, &end, &name)))
                markers.push_back({start, end, BstrToAnsi(name)});
            SysFreeString(name);
        }
    }
    return markers;
}

bool CWaveDisplay::FollowAudio()
{
    LONG rate = 0;
    SHORT channels = 0;
    LONGLONG length = 0;
    if (!m_reader || FAILED(m_reader->GetFormat(&rate, &channels)) || FAILED(m_reader->GetLength(&length)) ||
        channels < 0 || length < 0)
        return false;
    if (rate == m_rate && channels == m_channels && length == m_length)
        return false;
    // The document edited the audio (cut, paste into an empty recording,
    // undo): positions stay inside it, and a view of everything stays so.
    const bool wholeView = m_viewStart == 0 && m_viewEnd >= m_length;
    const bool channelsChanged = channels != m_channels;
    // A new sample rate (a conversion or its undo) keeps every position at
    // its time, as the recording's labels and regions keep theirs.
    const double scale = m_rate > 0 && rate > 0 ? static_cast<double>(rate) / m_rate : 1.0;
    const auto sameTime = [&](LONGLONG pos) {
        return std::min<LONGLONG>(std::llround(static_cast<double>(pos) * scale), length);
    };
    // Playback works in the format it started with.
    if (channelsChanged || rate != m_rate)
        StopPlayback();
    m_rate = rate;
    m_channels = channels;
    m_length = length;
    if (channelsChanged)
        m_channelMask = AllChannels();
    m_cursor = sameTime(m_cursor);
    const LONGLONG start = sameTime(m_selectionStart), end = sameTime(m_selectionEnd);
    if (start != m_selectionStart || end != m_selectionEnd) {
        m_selectionStart = start;
        m_selectionEnd = end;
        FirePair(1, start, end);
    }
    const LONGLONG limit = std::max<LONGLONG>(length, 1);
    const LONGLONG viewEnd = std::llround(static_cast<double>(m_viewEnd) * scale);
    const LONGLONG viewFrom = std::llround(static_cast<double>(m_viewStart) * scale);
    const LONGLONG span = wholeView ? limit : std::clamp<LONGLONG>(viewEnd - viewFrom, 1, limit);
    const LONGLONG viewStart = wholeView ? 0 : std::clamp<LONGLONG>(viewFrom, 0, limit - span);
    if (viewStart != m_viewStart || viewStart + span != m_viewEnd) {
        m_viewStart = viewStart;
        m_viewEnd = viewStart + span;
        FirePair(3, m_viewStart, m_viewEnd);
    }
    Redraw();
    return true;
}

// --- Selection and view ---------------------------------------------------------------

void CWaveDisplay::FirePair(DISPID id, LONGLONG first, LONGLONG second)
{
    Fire(id, {VariantULong(HighHalf(first)), VariantULong(LowHalf(first)), VariantULong(HighHalf(second)), VariantULong(LowHalf(second))});
}

void CWaveDisplay::SetSelection(LONGLONG start, LONGLONG end, bool final)
{
    start = std::clamp<LONGLONG>(start, 0, m_length);
    end = std::clamp<LONGLONG>(end, start, m_length);
    const bool userMade = Tracking::Select == m_tracking || final;
    // The container keeps the selections the user leaves behind: each
    // gesture reports the one it leaves once, at its first change.
    if (userMade && !m_leftSelectionReported && (start != m_selectionStart || end != m_selectionEnd)) {
        FirePair(2, m_selectionStart, m_selectionEnd);
        m_leftSelectionReported = true;
    }
    m_selectionStart = start;
    m_selectionEnd = end;
    Redraw();
    if (final) {
        m_leftSelectionReported = false;
        FirePair(1, start, end);
    }
}

void CWaveDisplay::SetView(LONGLONG start, LONGLONG end, bool final)
{
    const LONGLONG limit = std::max<LONGLONG>(m_length, 1);
    LONGLONG span = std::clamp<LONGLONG>(end - start, 1, limit);
    start = std::clamp<LONGLONG>(start, 0, limit - span);
    // The container keeps the visible ranges the user leaves behind.
    if (final && (start != m_viewStart || start + span != m_viewEnd))
        FirePair(4, m_viewStart, m_viewEnd);
    m_viewStart = start;
    m_viewEnd = start + span;
    Redraw();
    if (final)
        FirePair(3, m_viewStart, m_viewEnd);
}

LONGLONG CWaveDisplay::FrameAt(int x) const
{
    const RECT client = ClientRect();
    const LONGLONG width = std::max<LONG>(1, client.right - client.left);
    const LONGLONG span = m_viewEnd - m_viewStart;
    const LONGLONG offset = std::clamp<LONGLONG>(x - client.left, 0, width);
    return std::clamp<LONGLONG>(m_viewStart + (offset * span + width / 2) / width, 0, m_length);
}

int CWaveDisplay::XOf(LONGLONG frame, const RECT& area) const
{
    const LONGLONG span = std::max<LONGLONG>(1, m_viewEnd - m_viewStart);
    return area.left + static_cast<int>(((frame - m_viewStart) * (area.right - area.left)) / span);
}

RECT CWaveDisplay::LaneRect(int channel, const RECT& bounds) const
{
    const int count = std::max(1, m_channels);
    const LONG height = bounds.bottom - bounds.top;
    return {bounds.left, bounds.top + channel * height / count, bounds.right, bounds.top + (channel + 1) * height / count};
}

LONG CWaveDisplay::ChannelsAt(int y) const
{
    if (!m_allowChannelSelection || m_channels < 2)
        return AllChannels();
    // The outer quarter of the first and the last lane pick that channel alone.
    const RECT client = ClientRect();
    const RECT first = LaneRect(0, client);
    const RECT last = LaneRect(m_channels - 1, client);
    if (y < first.top + (first.bottom - first.top) / 4)
        return 1;
    if (y >= last.bottom - (last.bottom - last.top) / 4)
        return 1L << (m_channels - 1);
    return AllChannels();
}
