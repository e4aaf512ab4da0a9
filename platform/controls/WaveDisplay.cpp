#include "WaveDisplay.h"

#include "classlib/com/SafeArray.h"
#include "classlib/gdi/GdiHandle.h"

#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace {

const UINT_PTR kPlaybackTimer = 1;
const UINT kPlaybackTimerMs = 30;
// The audio object changes behind the display's back (edits, undo, list
// panes changing markers): the display looks for changes.
const UINT_PTR kWatchTimer = 2;
const UINT kWatchTimerMs = 250;
const LONG kDeviceBufferMs = 200;
// Scrubbing writes short slices into a short buffer so that the sound stays
// close to the mouse.
const LONG kScrubBufferMs = 60;
const LONG kScrubSliceMs = 20;
// The fastest a scrub moves through the audio, in times normal speed.
const LONGLONG kScrubFastest = 4;
const LONGLONG kFeedFrames = 4096;
const LONGLONG kSmallestView = 16;
// Pixels the mouse moves before a press becomes a drag of the selection.
const int kDragDistance = 4;

const COLORREF kBack = RGB(16, 24, 48);
const COLORREF kWave = RGB(80, 220, 120);
const COLORREF kSelectedBack = RGB(200, 210, 230);
const COLORREF kSelectedWave = RGB(20, 60, 140);
const COLORREF kCentre = RGB(60, 70, 100);
const COLORREF kGrid = RGB(40, 50, 80);
const COLORREF kCursor = RGB(255, 255, 0);
const COLORREF kPlayCursor = RGB(255, 64, 64);
const COLORREF kMarker = RGB(255, 160, 0);

ULONG High(LONGLONG value) { return static_cast<ULONG>(static_cast<ULONGLONG>(value) >> 32); }
ULONG Low(LONGLONG value) { return static_cast<ULONG>(static_cast<ULONGLONG>(value) & 0xFFFFFFFFu); }

// --- Drag and drop of audio between displays ------------------------------------------

// What a dragged block of audio carries; valid only inside the process that
// made it, so it names that process.
struct DraggedAudio
{
    DWORD processId;
    IUnknown* audio;
    LONG channelMask;
};

CLIPFORMAT DraggedAudioFormat()
{
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("AudioCore Wave Display Audio"));
    return format;
}

FORMATETC DraggedAudioFormatEtc()
{
    return {DraggedAudioFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

class CDraggedAudioData : public ComObjectRoot, public IDataObject
{
public:
    void Init(IUnknown* audio, LONG channelMask)
    {
        m_audio = audio;
        m_channelMask = channelMask;
    }
    HRESULT FindInterface(REFIID iid, void** object)
    {
        if (iid == IID_IDataObject)
            return Answer(static_cast<IDataObject*>(this), object);
        return E_NOINTERFACE;
    }
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!format || !medium)
            return E_POINTER;
        const HRESULT accepted = QueryGetData(format);
        if (accepted != S_OK)
            return accepted;
        HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, sizeof(DraggedAudio));
        if (!global)
            return E_OUTOFMEMORY;
        auto* block = static_cast<DraggedAudio*>(GlobalLock(global));
        *block = {GetCurrentProcessId(), m_audio, m_channelMask};
        GlobalUnlock(global);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = global;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        if (!format)
            return E_POINTER;
        if (format->cfFormat != DraggedAudioFormat())
            return DV_E_FORMATETC;
        return (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out)
            out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        FORMATETC format = DraggedAudioFormatEtc();
        return SHCreateStdEnumFmtEtc(1, &format, formats);
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    CComPtr<IUnknown> m_audio;
    LONG m_channelMask = 0;
};

// Reads the dragged audio from a data object: refused unless it was made in
// this process and names an audio object.
bool ReadDraggedAudio(IDataObject* data, DraggedAudio& out)
{
    if (!data)
        return false;
    FORMATETC format = DraggedAudioFormatEtc();
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    bool ok = false;
    if (medium.tymed == TYMED_HGLOBAL && GlobalSize(medium.hGlobal) >= sizeof(DraggedAudio)) {
        if (const auto* block = static_cast<const DraggedAudio*>(GlobalLock(medium.hGlobal))) {
            out = *block;
            GlobalUnlock(medium.hGlobal);
            ok = out.processId == GetCurrentProcessId() && out.audio != nullptr;
        }
    }
    ReleaseStgMedium(&medium);
    return ok;
}

// Ctrl mixes the audio in (mode 3); a plain drop pastes it (mode 1).
SHORT DropMode(DWORD keys) { return (keys & MK_CONTROL) ? 3 : 1; }

// A pen of its own, selected into a DC for one scope.
class ScopedPen
{
public:
    ScopedPen(HDC dc, COLORREF colour, int style = PS_SOLID) : m_pen(CreatePen(style, 1, colour)), m_selected(dc, m_pen)
    {
    }

private:
    PenHandle m_pen;
    SelectedObject m_selected;
};

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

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
    // Playback works in the format it started with.
    if (channelsChanged || rate != m_rate)
        StopPlayback();
    m_rate = rate;
    m_channels = channels;
    m_length = length;
    if (channelsChanged)
        m_channelMask = AllChannels();
    m_cursor = std::min(m_cursor, length);
    const LONGLONG start = std::min(m_selectionStart, length), end = std::min(m_selectionEnd, length);
    if (start != m_selectionStart || end != m_selectionEnd) {
        m_selectionStart = start;
        m_selectionEnd = end;
        FirePair(1, start, end);
    }
    const LONGLONG limit = std::max<LONGLONG>(length, 1);
    const LONGLONG span = wholeView ? limit : std::clamp<LONGLONG>(m_viewEnd - m_viewStart, 1, limit);
    const LONGLONG viewStart = wholeView ? 0 : std::clamp<LONGLONG>(m_viewStart, 0, limit - span);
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
    Fire(id, {VariantULong(High(first)), VariantULong(Low(first)), VariantULong(High(second)), VariantULong(Low(second))});
}

void CWaveDisplay::SetSelection(LONGLONG start, LONGLONG end, bool final)
{
    start = std::clamp<LONGLONG>(start, 0, m_length);
    end = std::clamp<LONGLONG>(end, start, m_length);
    m_selectionStart = start;
    m_selectionEnd = end;
    Redraw();
    if (Tracking::Select == m_tracking || final)
        FirePair(final ? 1 : 2, start, end);
}

void CWaveDisplay::SetView(LONGLONG start, LONGLONG end, bool final)
{
    const LONGLONG limit = std::max<LONGLONG>(m_length, 1);
    LONGLONG span = std::clamp<LONGLONG>(end - start, 1, limit);
    start = std::clamp<LONGLONG>(start, 0, limit - span);
    m_viewStart = start;
    m_viewEnd = start + span;
    Redraw();
    if (final) {
        FirePair(4, m_viewStart, m_viewEnd);
        FirePair(3, m_viewStart, m_viewEnd);
    }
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

// --- Drawing --------------------------------------------------------------------------

void CWaveDisplay::OnDraw(HDC dc, const RECT& bounds)
{
    FillSolid(dc, bounds, kBack);
    const int columns = bounds.right - bounds.left;
    if (!m_audio || m_channels == 0 || columns <= 0) {
        DrawPositionLine(dc, m_cursor, kCursor, bounds);
        return;
    }
    const LONGLONG span = m_viewEnd - m_viewStart;
    if (span >= columns) {
        // One (min, max) pair per column and channel from the peak summary.
        const size_t count = size_t(columns) * size_t(m_channels) * 2;
        CComSafeArray block;
        if (FAILED(block.Create(VT_R4, static_cast<ULONG>(count))))
            return;
        std::vector<float> peaks;
        if (SUCCEEDED(m_audio->GetPeaks(m_viewStart, m_viewEnd, block.GetAddress()))) {
            SafeArrayData<float> data(block);
            if (data && data.Size() >= count)
                peaks.assign(data.Data(), data.Data() + count);
        }
        for (int c = 0; c < m_channels; ++c)
            DrawLane(dc, c, LaneRect(c, bounds), peaks, columns);
    } else {
        DrawSamples(dc, bounds);
    }
    DrawMarkers(dc, bounds);
    DrawPositionLine(dc, m_cursor, kCursor, bounds);
    if (m_playing && m_playPosition >= 0)
        DrawPositionLine(dc, m_playPosition, kPlayCursor, bounds);
}

void CWaveDisplay::DrawGrid(HDC dc, const RECT& area) const
{
    const int height = area.bottom - area.top;
    ScopedPen pen(dc, kGrid, PS_DOT);
    for (LONG i = 1; i <= m_gridLines; ++i) {
        const int y = area.top + static_cast<int>(i * height / (m_gridLines + 1));
        Line(dc, area.left, y, area.right, y);
    }
}

void CWaveDisplay::DrawLane(HDC dc, int channel, const RECT& lane, const std::vector<float>& peaks, int columns) const
{
    const bool channelSelected = (m_channelMask >> channel) & 1;
    const int selectedLeft = XOf(m_selectionStart, lane);
    const int selectedRight = XOf(m_selectionEnd, lane);
    if (channelSelected && m_selectionEnd > m_selectionStart) {
        RECT selected = {std::max<LONG>(lane.left, selectedLeft), lane.top, std::min<LONG>(lane.right, selectedRight),
                         lane.bottom};
        FillSolid(dc, selected, kSelectedBack);
        // The grid helps to read levels of what is selected.
        DrawGrid(dc, selected);
    }
    const int middle = (lane.top + lane.bottom) / 2;
    const double scale = (lane.bottom - lane.top) / 2.0 * m_verticalZoom / 100.0;
    {
        ScopedPen pen(dc, kCentre);
        Line(dc, lane.left, middle, lane.right, middle);
    }
    if (peaks.empty())
        return;
    const PenHandle normal(CreatePen(PS_SOLID, 1, kWave));
    const PenHandle selected(CreatePen(PS_SOLID, 1, kSelectedWave));
    const SelectedObject restore(dc, normal);
    for (int x = 0; x < columns; ++x) {
        const size_t index = (static_cast<size_t>(x) * m_channels + channel) * 2;
        const int top = std::clamp(middle - static_cast<int>(std::lround(peaks[index + 1] * scale)),
                                   static_cast<int>(lane.top), static_cast<int>(lane.bottom) - 1);
        const int bottom = std::clamp(middle - static_cast<int>(std::lround(peaks[index] * scale)),
                                      static_cast<int>(lane.top), static_cast<int>(lane.bottom) - 1);
        const int px = lane.left + x;
        const bool inSelection = channelSelected && px >= selectedLeft && px < selectedRight;
        SelectObject(dc, inSelection ? selected : normal);
        Line(dc, px, top, px, bottom + 1);
    }
}

void CWaveDisplay::DrawSamples(HDC dc, const RECT& bounds) const
{
    // Zoomed in past one frame per pixel: each sample at its own place, joined.
    const LONGLONG frames = m_viewEnd - m_viewStart + 1;
    const size_t count = size_t(frames) * size_t(m_channels);
    CComSafeArray block;
    if (FAILED(block.Create(VT_R4, static_cast<ULONG>(count))))
        return;
    std::vector<float> samples;
    if (SUCCEEDED(m_reader->ReadBlock(m_viewStart, block.GetAddress()))) {
        SafeArrayData<float> data(block);
        if (data && data.Size() >= count)
            samples.assign(data.Data(), data.Data() + count);
    }
    for (int c = 0; c < m_channels; ++c) {
        const RECT lane = LaneRect(c, bounds);
        DrawLane(dc, c, lane, {}, 0);
        if (samples.empty())
            continue;
        const int middle = (lane.top + lane.bottom) / 2;
        const double scale = (lane.bottom - lane.top) / 2.0 * m_verticalZoom / 100.0;
        ScopedPen pen(dc, kWave);
        for (LONGLONG f = 0; f < frames; ++f) {
            const int x = XOf(m_viewStart + f, bounds);
            const int y = middle - static_cast<int>(std::lround(samples[f * m_channels + c] * scale));
            if (f == 0)
                MoveToEx(dc, x, y, nullptr);
            else
                LineTo(dc, x, y);
        }
    }
}

void CWaveDisplay::DrawMarkers(HDC dc, const RECT& bounds) const
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kMarker);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    ScopedPen pen(dc, kMarker, PS_DASH);
    for (const auto& marker : m_markers) {
        for (LONGLONG pos : {marker.start, marker.end}) {
            if (pos < m_viewStart || pos > m_viewEnd)
                continue;
            const int x = XOf(pos, bounds);
            Line(dc, x, bounds.top, x, bounds.bottom);
        }
        if (marker.start >= m_viewStart && marker.start <= m_viewEnd)
            TextOutA(dc, XOf(marker.start, bounds) + 2, bounds.top + 1, marker.name.c_str(),
                     static_cast<int>(marker.name.size()));
    }
    SelectObject(dc, font);
}

void CWaveDisplay::DrawPositionLine(HDC dc, LONGLONG frame, COLORREF colour, const RECT& bounds) const
{
    if (frame < m_viewStart || frame > m_viewEnd)
        return;
    ScopedPen pen(dc, colour);
    const int x = XOf(frame, bounds);
    Line(dc, x, bounds.top, x, bounds.bottom);
}

// --- Mouse and keyboard ---------------------------------------------------------------

void CWaveDisplay::MouseDown(int x, int y, bool extend)
{
    const LONGLONG frame = FrameAt(x);
    m_pressedAt = {x, y};
    SetCapture(Window());
    if (m_scrubMode && !m_zoomMode) {
        StartScrub(frame);
        return;
    }
    if (m_dragAndDrop && !extend && m_selectionEnd > m_selectionStart && frame >= m_selectionStart &&
        frame < m_selectionEnd) {
        m_tracking = Tracking::Drag;
        return;
    }
    if (m_zoomMode) {
        m_tracking = Tracking::Zoom;
        m_anchor = m_zoomTo = frame;
        return;
    }
    m_tracking = Tracking::Select;
    if (extend) {
        m_anchor = frame < m_cursor ? std::max(m_cursor, m_selectionEnd) : std::min(m_cursor, m_selectionStart);
    } else {
        m_anchor = frame;
        m_cursor = frame;
        m_channelMask = ChannelsAt(y);
    }
    SetSelection(std::min(m_anchor, frame), std::max(m_anchor, frame), false);
}

void CWaveDisplay::MouseMove(int x)
{
    const LONGLONG frame = FrameAt(x);
    switch (m_tracking) {
    case Tracking::Select:
        SetSelection(std::min(m_anchor, frame), std::max(m_anchor, frame), false);
        break;
    case Tracking::Zoom:
        m_zoomTo = frame;
        break;
    case Tracking::Scrub:
        m_scrubTarget = frame;
        break;
    case Tracking::Drag:
        if (std::abs(x - m_pressedAt.x) >= kDragDistance) {
            m_tracking = Tracking::None;
            ReleaseCapture();
            CComPtr<IDataObject> data;
            if (SUCCEEDED(CreateDragData(&data))) {
                // The system's default drag feedback serves as the source.
                class CDropSource : public IDropSource
                {
                public:
                    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
                    {
                        if (iid == IID_IUnknown || iid == IID_IDropSource) {
                            *object = this;
                            return S_OK;
                        }
                        *object = nullptr;
                        return E_NOINTERFACE;
                    }
                    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
                    STDMETHODIMP_(ULONG) Release() override { return 1; }
                    STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keys) override
                    {
                        if (escape)
                            return DRAGDROP_S_CANCEL;
                        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
                    }
                    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
                } dropSource;
                DWORD effect = DROPEFFECT_NONE;
                DoDragDrop(data, &dropSource, DROPEFFECT_COPY, &effect);
            }
        }
        break;
    case Tracking::None:
        break;
    }
}

void CWaveDisplay::MouseUp(int x)
{
    const Tracking tracking = std::exchange(m_tracking, Tracking::None);
    if (GetCapture() == Window())
        ReleaseCapture();
    const LONGLONG frame = FrameAt(x);
    switch (tracking) {
    case Tracking::Select:
        SetSelection(std::min(m_anchor, frame), std::max(m_anchor, frame), true);
        break;
    case Tracking::Zoom:
        if (frame != m_anchor)
            SetView(std::min(m_anchor, frame), std::max(m_anchor, frame), true);
        break;
    case Tracking::Drag:
        // A press inside the selection that never moved places the cursor.
        m_cursor = frame;
        SetSelection(frame, frame, true);
        break;
    case Tracking::Scrub:
        // The cursor stays where the sound got to.
        StopPlayback();
        Redraw();
        break;
    case Tracking::None:
        break;
    }
}

bool CWaveDisplay::KeyDown(WPARAM key)
{
    switch (key) {
    case VK_SPACE:
        // Shift plays everything, Ctrl loops the selection.
        if (m_playing || m_scrubbing)
            Stop();
        else if (GetKeyState(VK_SHIFT) < 0)
            Play(0, 0);
        else if (GetKeyState(VK_CONTROL) < 0)
            Play(1, m_selectionEnd > m_selectionStart ? 1 : 0);
        else
            Play(1, 0);
        return true;
    case VK_HOME:
        m_cursor = 0;
        SetView(0, m_viewEnd - m_viewStart, true);
        return true;
    case VK_END:
        m_cursor = m_length;
        SetView(m_length - (m_viewEnd - m_viewStart), m_length, true);
        return true;
    case VK_ESCAPE:
        if (m_playing)
            Stop();
        else
            SetSelection(m_cursor, m_cursor, true);
        return true;
    default:
        return false;
    }
}

LRESULT CWaveDisplay::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        MouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        MouseUp(GET_X_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (m_tracking == Tracking::Select)
            SetSelection(m_selectionStart, m_selectionEnd, true);
        m_tracking = Tracking::None;
        // Scrubbing ends with the mouse.
        if (m_scrubbing)
            StopPlayback();
        return 0;
    case WM_RBUTTONUP:
        Fire(5);
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(wParam))
            return 0;
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS;
    case WM_TIMER:
        if (wParam == kPlaybackTimer) {
            FollowPlayback();
            return 0;
        }
        if (wParam == kWatchTimer) {
            if (m_audio && TakeMarkers())
                Redraw();
            FollowAudio();
            return 0;
        }
        break;
    default:
        break;
    }
    handled = false;
    return 0;
}

void CWaveDisplay::OnCreated()
{
    put_EnableDragAndDrop(m_dragAndDrop);
    SetTimer(Window(), kWatchTimer, kWatchTimerMs, nullptr);
}

void CWaveDisplay::OnDestroying()
{
    StopPlayback();
    KillTimer(Window(), kWatchTimer);
    if (m_dropRegistered)
        RevokeDragDrop(Window());
    m_dropRegistered = false;
}

// --- Playback ---------------------------------------------------------------------------

STDMETHODIMP CWaveDisplay::Play(LONG fromCursor, LONG loop)
{
    if (!m_reader || m_length == 0)
        return E_UNEXPECTED;
    StopPlayback();
    // From the cursor: the selection (from the cursor when it paused inside
    // it), or from the cursor to the end when nothing is selected. Else the
    // whole recording.
    LONGLONG from = 0;
    LONGLONG to = m_length;
    if (fromCursor) {
        from = m_cursor;
        if (m_selectionEnd > m_selectionStart) {
            if (from < m_selectionStart || from >= m_selectionEnd)
                from = m_selectionStart;
            to = m_selectionEnd;
        }
    }
    m_looping = loop != 0;
    m_loopFrom = m_selectionEnd > m_selectionStart && fromCursor ? m_selectionStart : from;
    return StartPlayback(from, to);
}

STDMETHODIMP CWaveDisplay::Stop()
{
    StopPlayback();
    Redraw();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::Pause()
{
    // The cursor stays where playback was, so that Play continues from there.
    if (!m_playing)
        return S_FALSE;
    const LONGLONG reached = m_playPosition;
    StopPlayback();
    if (reached >= 0)
        m_cursor = reached;
    Redraw();
    return S_OK;
}

HRESULT CWaveDisplay::OpenDevice(LONG bufferMs)
{
    // The recording's device is the program's: playing through it lights the
    // meters attached to it and honours the device chosen in the settings.
    // A device without a recording device is only a fallback.
    CComPtr<IUnknown> shared;
    HRESULT result = m_audio ? m_audio->GetDevice(&shared) : S_FALSE;
    if (FAILED(result))
        return result;
    if (shared) {
        result = shared->QueryInterface(IID_IAudioDevice, reinterpret_cast<void**>(&m_device));
        if (FAILED(result))
            return result;
        // Another player's stream must keep its position.
        SHORT busy = 0;
        result = m_device->IsBusy(&busy);
        if (SUCCEEDED(result) && busy)
            result = HRESULT_FROM_WIN32(ERROR_BUSY);
        if (FAILED(result)) {
            m_device.Release();
            return result;
        }
    } else {
        if (!m_ownDevice) {
            result = m_ownDevice.CoCreateInstance(CLSID_MmePlaybackDriver, nullptr, CLSCTX_INPROC_SERVER);
            if (FAILED(result))
                return result;
        }
        m_device = m_ownDevice;
    }
    result = m_device->SetOption(bufferMs);
    if (SUCCEEDED(result))
        result = m_device->SetFormat(m_rate, static_cast<SHORT>(m_channels), 32);
    return result;
}

HRESULT CWaveDisplay::StartPlayback(LONGLONG from, LONGLONG to)
{
    if (from >= to)
        return S_FALSE;
    HRESULT result = OpenDevice(kDeviceBufferMs);
    if (SUCCEEDED(result))
        result = m_device->SetStreamPosition(from);
    if (FAILED(result))
        return result;
    m_playFrom = from;
    m_playTo = to;
    m_playPosition = from;
    m_stopFeeding = false;
    m_fed = false;
    m_playing = true;
    try {
        m_feeder = std::thread(&CWaveDisplay::FeedDevice, this, from, to);
    } catch (...) {
        m_playing = false;
        return E_OUTOFMEMORY;
    }
    if (Window())
        SetTimer(Window(), kPlaybackTimer, kPlaybackTimerMs, nullptr);
    Redraw();
    return S_OK;
}

void CWaveDisplay::FeedDevice(LONGLONG from, LONGLONG to)
{
    // Both the device and the audio object may be called from any thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CComQIPtr<IAudioWriter> writer(m_device.p);
    if (writer && SUCCEEDED(writer->BeginWrite())) {
        for (LONGLONG pos = from; pos < to && !m_stopFeeding;) {
            const LONGLONG frames = std::min(kFeedFrames, to - pos);
            CComSafeArray block;
            if (FAILED(block.Create(VT_R4, static_cast<ULONG>(frames * m_channels))) ||
                FAILED(m_reader->ReadBlock(pos, block.GetAddress())) || FAILED(writer->WriteBlock(block.Get())))
                break;
            pos += frames;
        }
        writer->EndWrite();
    }
    m_fed = true;
    if (SUCCEEDED(com))
        CoUninitialize();
}

void CWaveDisplay::StopPlayback()
{
    if (Window())
        KillTimer(Window(), kPlaybackTimer);
    m_stopFeeding = true;
    if (m_feeder.joinable())
        m_feeder.join();
    if (m_scrubbing) {
        m_cursor = m_scrubPosition;
        m_scrubbing = false;
        if (std::exchange(m_tracking, Tracking::None) == Tracking::Scrub && GetCapture() == Window())
            ReleaseCapture();
    }
    m_playing = false;
    m_playPosition = -1;
    m_device.Release();
}

void CWaveDisplay::FollowPlayback()
{
    if (m_scrubbing) {
        m_cursor = m_scrubPosition;
        if (m_fed)   // the device failed: scrubbing cannot go on
            StopPlayback();
        Redraw();
        return;
    }
    if (!m_playing)
        return;
    LONGLONG position = m_playPosition;
    if (m_device && SUCCEEDED(m_device->GetPlayPosition(&position)))
        m_playPosition = std::clamp(position, m_playFrom, m_playTo);
    if (m_fed) {
        // Everything was written and the device drained it: the range is over.
        StopPlayback();
        if (m_looping)
            StartPlayback(m_loopFrom, m_playTo);
    }
    Redraw();
}

// --- Scrubbing --------------------------------------------------------------------------

void CWaveDisplay::StartScrub(LONGLONG frame)
{
    StopPlayback();
    if (!m_reader || m_length == 0 || m_rate <= 0 || FAILED(OpenDevice(kScrubBufferMs))) {
        ReleaseCapture();
        return;
    }
    m_tracking = Tracking::Scrub;
    m_cursor = frame;
    m_scrubTarget = frame;
    m_scrubPosition = frame;
    m_stopFeeding = false;
    m_fed = false;
    m_scrubbing = true;
    try {
        m_feeder = std::thread(&CWaveDisplay::FeedScrub, this);
    } catch (...) {
        m_scrubbing = false;
        m_tracking = Tracking::None;
        ReleaseCapture();
        return;
    }
    SetTimer(Window(), kPlaybackTimer, kPlaybackTimerMs, nullptr);
    Redraw();
}

void CWaveDisplay::FeedScrub()
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const LONGLONG sliceFrames = std::max<LONGLONG>(1, LONGLONG(m_rate) * kScrubSliceMs / 1000);
    const LONGLONG fastest = sliceFrames * kScrubFastest;
    CComQIPtr<IAudioWriter> writer(m_device.p);
    CComSafeArray slice;
    if (writer && SUCCEEDED(slice.Create(VT_R4, static_cast<ULONG>(sliceFrames * m_channels))) &&
        SUCCEEDED(writer->BeginWrite())) {
        // The device takes each slice at its own pace; a mouse that stands
        // still is heard as silence.
        while (!m_stopFeeding) {
            const LONGLONG from = m_scrubPosition;
            const LONGLONG step = std::clamp<LONGLONG>(m_scrubTarget - from, -fastest, fastest);
            if (FAILED(FillScrubSlice(from, step, slice.Get())) || FAILED(writer->WriteBlock(slice.Get())))
                break;
            m_scrubPosition = from + step;
        }
        writer->EndWrite();
    }
    m_fed = true;
    if (SUCCEEDED(com))
        CoUninitialize();
}

HRESULT CWaveDisplay::FillScrubSlice(LONGLONG from, LONGLONG step, SAFEARRAY* slice) const
{
    SafeArrayData<float> out;
    HRESULT result = out.Open(slice, VT_R4);
    if (FAILED(result))
        return result;
    const LONGLONG outFrames = LONGLONG(out.Size()) / m_channels;
    const LONGLONG frames = std::abs(step);
    std::fill(out.Data(), out.Data() + outFrames * m_channels, 0.0f);
    if (frames == 0)
        return S_OK;
    CComSafeArray source;
    result = source.Create(VT_R4, static_cast<ULONG>(frames * m_channels));
    // The frames passed over, squeezed or stretched into the slice;
    // backwards when the mouse moved left.
    if (SUCCEEDED(result))
        result = m_reader->ReadBlock(std::min(from, from + step), source.GetAddress());
    SafeArrayData<float> in;
    if (SUCCEEDED(result))
        result = in.Open(source.Get(), VT_R4);
    if (SUCCEEDED(result) && LONGLONG(in.Size()) < frames * m_channels)
        result = E_UNEXPECTED;
    if (FAILED(result))
        return result;
    for (LONGLONG i = 0; i < outFrames; ++i) {
        const LONGLONG passed = i * frames / outFrames;
        const LONGLONG index = step > 0 ? passed : frames - 1 - passed;
        std::copy_n(in.Data() + index * m_channels, m_channels, out.Data() + i * m_channels);
    }
    return S_OK;
}

// --- Drag and drop ----------------------------------------------------------------------

HRESULT CWaveDisplay::CreateDragData(IDataObject** data)
{
    if (!data)
        return E_POINTER;
    *data = nullptr;
    if (!m_audio || m_selectionEnd <= m_selectionStart)
        return E_UNEXPECTED;
    CComPtr<IAudioObject> copy;
    HRESULT result = copy.CoCreateInstance(CLSID_AudioObject, nullptr, CLSCTX_INPROC_SERVER);
    if (SUCCEEDED(result))
        result = m_audio->CopyRange(copy, m_selectionStart, m_selectionEnd);
    if (FAILED(result))
        return result;
    CComPtr<IDataObject> created;
    result = ComObject<CDraggedAudioData>::CreateStandalone(nullptr, IID_IDataObject, reinterpret_cast<void**>(&created));
    if (FAILED(result))
        return result;
    static_cast<CDraggedAudioData*>(created.p)->Init(copy, m_channelMask);
    *data = created.Detach();
    return S_OK;
}

STDMETHODIMP CWaveDisplay::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    DraggedAudio audio = {};
    if (!effect)
        return E_POINTER;
    if (!m_dragAndDrop || !ReadDraggedAudio(data, audio)) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    return DragOver(keys, point, effect);
}

STDMETHODIMP CWaveDisplay::DragOver(DWORD, POINTL, DWORD* effect)
{
    if (!effect)
        return E_POINTER;
    *effect = m_dragAndDrop ? (*effect & DROPEFFECT_COPY) : DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP CWaveDisplay::DragLeave()
{
    return S_OK;
}

STDMETHODIMP CWaveDisplay::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_POINTER;
    DraggedAudio audio = {};
    if (!m_dragAndDrop || !ReadDraggedAudio(data, audio)) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    POINT client = {point.x, point.y};
    if (Window())
        ScreenToClient(Window(), &client);
    const LONGLONG pos = FrameAt(client.x);
    // The data object keeps the audio alive while the container handles the event.
    const auto pointer = static_cast<LONGLONG>(reinterpret_cast<ULONG_PTR>(audio.audio));
    Fire(6, {VariantULong(High(pointer)), VariantULong(Low(pointer)), VariantULong(High(pos)), VariantULong(Low(pos)),
             VariantLong(audio.channelMask), VariantShort(DropMode(keys))});
    *effect = DROPEFFECT_COPY;
    return S_OK;
}
