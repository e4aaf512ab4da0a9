#include "effects/EffectCurvePage.h"

#include "effects/EffectPageIds.h"

#include "classlib/gdi/GdiHandle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kGrid = RGB(220, 220, 220);
constexpr COLORREF kCurve = RGB(0, 70, 160);

} // namespace

CEffectCurvePage::CEffectCurvePage(const TransformDescription& description,
                                   std::span<const audiocore::ParameterInfo> parameters, audiocore::Effect& model,
                                   const Axes& axes)
    : CEffectPage(description, parameters), m_model(model), m_axes(axes)
{
}

void CEffectCurvePage::OnEffectRead()
{
    IEffectParameters* target = Target();
    if (!target)
        return;
    for (std::size_t i = 0; i < m_model.Parameters().size(); ++i) {
        float value = 0.0f;
        if (SUCCEEDED(target->GetParameter(LONG(i), &value)))
            m_model.SetParameter(i, value);
    }
    HWND curve = GetDlgItem(PageWindow(), kPageCurve);
    if (curve)
        InvalidateRect(curve, nullptr, FALSE);
}

bool CEffectCurvePage::OnMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_DRAWITEM)
        return false;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (!item || item->CtlID != kPageCurve)
        return false;
    SavedDcState state(item->hDC);
    const BrushHandle background(CreateSolidBrush(kBackground));
    FillRect(item->hDC, &item->rcItem, background);
    DrawGrid(item->hDC, item->rcItem);
    DrawCurve(item->hDC, item->rcItem);
    FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    return true;
}

RECT CEffectCurvePage::CurveArea() const
{
    RECT area = {};
    HWND curve = GetDlgItem(PageWindow(), kPageCurve);
    if (curve) {
        GetWindowRect(curve, &area);
        MapWindowPoints(nullptr, PageWindow(), reinterpret_cast<POINT*>(&area), 2);
    }
    return area;
}

double CEffectCurvePage::XAt(const RECT& area, int pixel) const
{
    const double t = std::clamp(double(pixel - area.left) / std::max(1L, area.right - area.left - 1), 0.0, 1.0);
    if (m_axes.xLogarithmic)
        return m_axes.xMin * std::pow(m_axes.xMax / m_axes.xMin, t);
    return m_axes.xMin + t * (m_axes.xMax - m_axes.xMin);
}

int CEffectCurvePage::PixelOfX(const RECT& area, double x) const
{
    const double t = m_axes.xLogarithmic ? std::log(x / m_axes.xMin) / std::log(m_axes.xMax / m_axes.xMin)
                                         : (x - m_axes.xMin) / (m_axes.xMax - m_axes.xMin);
    return area.left + int(std::lround(t * (area.right - area.left - 1)));
}

int CEffectCurvePage::PixelOfY(const RECT& area, double y) const
{
    const double t = (std::clamp(y, m_axes.yMin, m_axes.yMax) - m_axes.yMin) / (m_axes.yMax - m_axes.yMin);
    return area.bottom - 1 - int(std::lround(t * (area.bottom - area.top - 1)));
}

double CEffectCurvePage::YAt(const RECT& area, int pixel) const
{
    const double t = double(area.bottom - 1 - pixel) / std::max(1L, area.bottom - area.top - 1);
    return m_axes.yMin + std::clamp(t, 0.0, 1.0) * (m_axes.yMax - m_axes.yMin);
}

void CEffectCurvePage::DrawGrid(HDC dc, const RECT& area) const
{
    const PenHandle pen(CreatePen(PS_SOLID, 1, kGrid));
    SelectedObject selected(dc, pen);
    for (double y = m_axes.yMin; y <= m_axes.yMax + 1e-9; y += m_axes.yGrid) {
        MoveToEx(dc, area.left, PixelOfY(area, y), nullptr);
        LineTo(dc, area.right, PixelOfY(area, y));
    }
    for (double x = m_axes.xMin; x <= m_axes.xMax * (1.0 + 1e-9);
         x = m_axes.xLogarithmic ? x * m_axes.xGrid : x + m_axes.xGrid) {
        MoveToEx(dc, PixelOfX(area, x), area.top, nullptr);
        LineTo(dc, PixelOfX(area, x), area.bottom);
    }
}

void CEffectCurvePage::DrawCurve(HDC dc, const RECT& area) const
{
    std::vector<POINT> points;
    for (int px = area.left; px < area.right; ++px)
        points.push_back({px, PixelOfY(area, CurveAt(XAt(area, px)))});
    const PenHandle pen(CreatePen(PS_SOLID, 2, kCurve));
    SelectedObject selected(dc, pen);
    if (!points.empty())
        Polyline(dc, points.data(), int(points.size()));
}
