#include "Meters.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace {

const COLORREF kMeterBack = RGB(0, 0, 0);
const COLORREF kMeterBar = RGB(0, 200, 80);
const COLORREF kMeterHot = RGB(240, 60, 40);
const double kFloorDb = -60.0;

double ToDb(double value) { return value > 0 ? 20.0 * std::log10(value) : kFloorDb; }

} // namespace

// --- LevelMeter ---------------------------------------------------------------------------

void CLevelMeter::Analyze(LONGLONG, const float* samples, LONGLONG frames)
{
    m_peaks.assign(m_channels, 0.0f);
    for (LONGLONG f = 0; f < frames; ++f)
        for (int c = 0; c < m_channels; ++c)
            m_peaks[c] = std::max(m_peaks[c], std::abs(samples[f * m_channels + c]));
}

void CLevelMeter::OnDraw(HDC dc, const RECT& bounds)
{
    FillSolid(dc, bounds, kMeterBack);
    std::vector<float> peaks;
    {
        std::lock_guard guard(m_lock);
        peaks = m_peaks;
    }
    // A tall meter (a pane docked at a side of the window) stands its bars
    // up; a wide one lays them down. Either way the whole scale shows.
    const int count = std::max<int>(1, static_cast<int>(peaks.size()));
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const bool upright = height > width;
    for (size_t c = 0; c < peaks.size(); ++c) {
        const double level = std::clamp((ToDb(peaks[c]) - kFloorDb) / -kFloorDb, 0.0, 1.0);
        const int across = upright ? width : height;
        const int from = static_cast<int>(c) * across / count + 1;
        const int to = static_cast<int>(c + 1) * across / count - 1;
        const int length = static_cast<int>(std::lround(level * (upright ? height : width)));
        const RECT bar = upright ? RECT{bounds.left + from, bounds.bottom - length, bounds.left + to, bounds.bottom}
                                 : RECT{bounds.left, bounds.top + from, bounds.left + length, bounds.top + to};
        FillSolid(dc, bar, peaks[c] >= 1.0f ? kMeterHot : kMeterBar);
    }
}

// --- PositionDisplay ------------------------------------------------------------------------

HRESULT CPositionDisplay::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IDisplayColor)
        return Answer(static_cast<IDisplayColor*>(this), object);
    return CAnalyzerControl::FindInterface(iid, object);
}

STDMETHODIMP CPositionDisplay::SetColor(OLE_COLOR color)
{
    {
        std::lock_guard guard(m_lock);
        m_color = color;
    }
    Redraw();
    return S_OK;
}

void CPositionDisplay::Analyze(LONGLONG pos, const float*, LONGLONG)
{
    m_position = pos;
}

void CPositionDisplay::OnDraw(HDC dc, const RECT& bounds)
{
    LONGLONG position;
    LONG rate;
    OLE_COLOR color;
    {
        std::lock_guard guard(m_lock);
        position = std::max<LONGLONG>(0, m_position);
        rate = m_rate;
        color = m_color;
    }
    FillSolid(dc, bounds, kMeterBack);
    const LONGLONG ms = position * 1000 / rate;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", static_cast<long long>(ms / 3600000),
                  static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColor(color));
    const SelectedObject font(dc, GetStockObject(ANSI_FIXED_FONT));
    RECT area = bounds;
    DrawTextA(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// --- FftAnalyzer --------------------------------------------------------------------------

std::vector<float> MagnitudeSpectrum(const std::vector<float>& signal)
{
    const size_t n = signal.size();
    std::vector<std::complex<double>> data(signal.begin(), signal.end());
    // Iterative radix-2 transform.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; ++k, w *= step) {
                const auto even = data[start + k];
                const auto odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
            }
        }
    }
    std::vector<float> magnitudes(n / 2);
    for (size_t k = 0; k < n / 2; ++k)
        magnitudes[k] = static_cast<float>(std::abs(data[k]) * 2.0 / static_cast<double>(n));
    return magnitudes;
}

void CFftAnalyzer::Analyze(LONGLONG, const float* samples, LONGLONG frames)
{
    // The latest kSize frames, mixed to one channel and windowed (Hann).
    std::vector<float> signal(kSize, 0.0f);
    const LONGLONG first = std::max<LONGLONG>(0, frames - kSize);
    for (LONGLONG f = first; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < m_channels; ++c)
            sum += samples[f * m_channels + c];
        const size_t i = static_cast<size_t>(f - first);
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (kSize - 1));
        signal[i] = static_cast<float>(sum / m_channels * window * 2.0);
    }
    m_magnitudes = MagnitudeSpectrum(signal);
}

void CFftAnalyzer::OnDraw(HDC dc, const RECT& bounds)
{
    FillSolid(dc, bounds, kMeterBack);
    std::vector<float> magnitudes;
    {
        std::lock_guard guard(m_lock);
        magnitudes = m_magnitudes;
    }
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    for (int x = 0; x < width; ++x) {
        const size_t bin = static_cast<size_t>(x) * magnitudes.size() / std::max(1, width);
        const double level = std::clamp((ToDb(magnitudes[bin]) - kFloorDb) / -kFloorDb, 0.0, 1.0);
        RECT bar = {bounds.left + x, bounds.bottom - static_cast<int>(std::lround(level * height)),
                    bounds.left + x + 1, bounds.bottom};
        FillSolid(dc, bar, kMeterBar);
    }
}

// --- PhaseCorrelationMeter ------------------------------------------------------------------

void CPhaseCorrelationMeter::Analyze(LONGLONG, const float* samples, LONGLONG frames)
{
    if (m_channels < 2) {
        m_correlation = 1.0;
        return;
    }
    double lr = 0, ll = 0, rr = 0;
    for (LONGLONG f = 0; f < frames; ++f) {
        const double left = samples[f * m_channels];
        const double right = samples[f * m_channels + 1];
        lr += left * right;
        ll += left * left;
        rr += right * right;
    }
    m_correlation = (ll > 0 && rr > 0) ? lr / std::sqrt(ll * rr) : 0.0;
}

void CPhaseCorrelationMeter::OnDraw(HDC dc, const RECT& bounds)
{
    double correlation;
    {
        std::lock_guard guard(m_lock);
        correlation = m_correlation;
    }
    FillSolid(dc, bounds, kMeterBack);
    const int middle = (bounds.left + bounds.right) / 2;
    const int end = middle + static_cast<int>(std::lround(correlation * (bounds.right - bounds.left) / 2));
    RECT bar = {std::min(middle, end), bounds.top + 2, std::max(middle, end) + 1, bounds.bottom - 2};
    FillSolid(dc, bar, correlation < 0 ? kMeterHot : kMeterBar);
}
