// The waveform display's drawing: lanes of peaks or of single samples, the
// selection, the grid, markers and the cursor and play position lines.
#include "WaveDisplay.h"

#include "classlib/com/SafeArray.h"
#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <cmath>

namespace {

const COLORREF kBack = RGB(16, 24, 48);
const COLORREF kWave = RGB(80, 220, 120);
const COLORREF kSelectedBack = RGB(200, 210, 230);
const COLORREF kSelectedWave = RGB(20, 60, 140);
const COLORREF kCentre = RGB(60, 70, 100);
const COLORREF kGrid = RGB(40, 50, 80);
const COLORREF kCursor = RGB(255, 255, 0);
const COLORREF kPlayCursor = RGB(255, 64, 64);
const COLORREF kMarker = RGB(255, 160, 0);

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
