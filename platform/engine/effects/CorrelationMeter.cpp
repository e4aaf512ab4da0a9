#include "effects/CorrelationMeter.h"

#include "effects/EffectPageIds.h"
#include "effects/StereoEnhancerTransform.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr COLORREF kMeterBackground = RGB(255, 255, 255);
constexpr COLORREF kInPhase = RGB(40, 160, 60);    // mono-compatible
constexpr COLORREF kOutOfPhase = RGB(200, 40, 40); // cancels in mono

} // namespace

void CCorrelationMeter::Update(HWND page, IUnknown* effect)
{
    m_reading.reset();
    IStereoCorrelation* meter = nullptr;
    if (effect && SUCCEEDED(effect->QueryInterface(IID_IStereoCorrelation, reinterpret_cast<void**>(&meter)))) {
        double correlation = 0.0;
        if (meter->GetCorrelation(&correlation) == S_OK)
            m_reading = correlation;
        meter->Release();
    }
    char text[32] = "no sound";
    if (m_reading)
        std::snprintf(text, sizeof text, "%+.2f", *m_reading);
    SetDlgItemTextA(page, kPageMeterValue, text);
    if (HWND bar = GetDlgItem(page, kPageMeter))
        InvalidateRect(bar, nullptr, FALSE);
}

bool CCorrelationMeter::Draw(const DRAWITEMSTRUCT& item) const
{
    if (item.CtlID != kPageMeter)
        return false;
    const RECT& area = item.rcItem;
    SavedDcState state(item.hDC);
    const BrushHandle background(CreateSolidBrush(kMeterBackground));
    FillRect(item.hDC, &area, background);
    const int middle = (area.left + area.right) / 2;
    if (m_reading) {
        const int end = middle + int(std::lround(*m_reading * ((area.right - area.left) / 2 - 1)));
        RECT bar = {std::min(middle, end), area.top + 2, std::max(middle, end) + 1, area.bottom - 2};
        const BrushHandle fill(CreateSolidBrush(*m_reading < 0.0 ? kOutOfPhase : kInPhase));
        FillRect(item.hDC, &bar, fill);
    }
    const RECT centre = {middle, area.top, middle + 1, area.bottom};
    FillRect(item.hDC, &centre, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FrameRect(item.hDC, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    return true;
}
