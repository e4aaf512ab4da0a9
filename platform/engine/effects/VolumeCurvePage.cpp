#include "effects/VolumeCurvePage.h"

#include "effects/EffectPageIds.h"
#include "effects/EffectState.h"

#include "classlib/gdi/GdiHandle.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <vector>

using audiocore::VolumeCurve;

namespace {

constexpr int kHandle = 3;      // half the side of a point's square, in pixels
constexpr int kGrab = 5;        // how near a click must be to take a point

// The effect's saved state through IAudioTransform.
std::vector<std::uint8_t> SavedState(IAudioTransform* transform)
{
    std::vector<std::uint8_t> bytes;
    CComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || FAILED(transform->SaveState(stream)))
        return bytes;
    HGLOBAL memory = nullptr;
    STATSTG stat = {};
    if (FAILED(GetHGlobalFromStream(stream, &memory)) || FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return bytes;
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
    if (data) {
        bytes.assign(data, data + stat.cbSize.QuadPart);
        GlobalUnlock(memory);
    }
    return bytes;
}

HRESULT LoadState(IAudioTransform* transform, const std::vector<std::uint8_t>& bytes)
{
    CComPtr<IStream> stream;
    HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(result))
        return result;
    result = stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
    if (FAILED(result))
        return result;
    const LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return transform->LoadState(stream);
}

} // namespace

CVolumeCurvePage::CVolumeCurvePage(const TransformDescription& description)
    : CEffectCurvePage(description, VolumeCurve::ParameterTable(), m_model,
                       {0.0, 1.0, false, VolumeCurve::kMinDb, VolumeCurve::kMaxDb, 0.125, 6.0})
{
}

void CVolumeCurvePage::OnEffectRead()
{
    // The effect is read again while the page shows; not while a point moves.
    if (m_dragged >= 0)
        return;
    CComQIPtr<IAudioTransform> transform(Target());
    if (!transform)
        return;
    const auto state = audiocore::EffectStateCodec::Decode(SavedState(transform));
    if (state)
        m_model.LoadExtra(state->extra);
    CEffectCurvePage::OnEffectRead();
}

void CVolumeCurvePage::WriteEffect()
{
    CComQIPtr<IAudioTransform> transform(Target());
    if (!transform)
        return;
    audiocore::EffectState state;
    state.key = m_model.StateKey();
    state.version = m_model.StateVersion();
    state.extra = m_model.SaveExtra();
    LoadState(transform, audiocore::EffectStateCodec::Encode(state));
    InvalidateRect(GetDlgItem(PageWindow(), kPageCurve), nullptr, FALSE);
}

int CVolumeCurvePage::PointAt(POINT pixel) const
{
    const RECT area = CurveArea();
    const auto& points = m_model.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int x = PixelOfX(area, points[i].position), y = PixelOfY(area, points[i].gainDb);
        if (std::abs(pixel.x - x) <= kGrab && std::abs(pixel.y - y) <= kGrab)
            return int(i);
    }
    return -1;
}

void CVolumeCurvePage::MoveDragged(POINT pixel)
{
    const RECT area = CurveArea();
    auto points = m_model.Points();
    if (m_dragged < 0 || m_dragged >= int(points.size()))
        return;
    // A point stays between its neighbours, so that dragging never reorders.
    const std::size_t i = std::size_t(m_dragged);
    const double lo = i > 0 ? points[i - 1].position : 0.0;
    const double hi = i + 1 < points.size() ? points[i + 1].position : 1.0;
    points[i] = {std::clamp(XAt(area, pixel.x), lo, hi), YAt(area, pixel.y)};
    m_model.SetPoints(std::move(points));
    WriteEffect();
}

bool CVolumeCurvePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT pixel = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT area = CurveArea();
    switch (message) {
    case WM_LBUTTONDOWN: {
        if (!PtInRect(&area, pixel))
            return false;
        m_dragged = PointAt(pixel);
        if (m_dragged < 0 && m_model.Points().size() < VolumeCurve::kMaxPoints) {
            auto points = m_model.Points();
            const double position = XAt(area, pixel.x);
            points.push_back({position, YAt(area, pixel.y)});
            m_model.SetPoints(std::move(points));
            m_dragged = PointAt(pixel);
            WriteEffect();
        }
        if (m_dragged >= 0)
            SetCapture(PageWindow());
        return true;
    }
    case WM_MOUSEMOVE:
        if (m_dragged < 0 || !(wParam & MK_LBUTTON))
            return false;
        MoveDragged(pixel);
        return true;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (m_dragged < 0)
            return false;
        m_dragged = -1;
        if (message == WM_LBUTTONUP)
            ReleaseCapture();
        return true;
    case WM_RBUTTONDOWN: {
        const int point = PointAt(pixel);
        if (point < 0 || m_model.Points().size() <= 2)
            return false;
        auto points = m_model.Points();
        points.erase(points.begin() + point);
        m_model.SetPoints(std::move(points));
        WriteEffect();
        return true;
    }
    }
    return CEffectCurvePage::OnMessage(message, wParam, lParam);
}

void CVolumeCurvePage::DrawCurve(HDC dc, const RECT& area) const
{
    CEffectCurvePage::DrawCurve(dc, area);
    const BrushHandle handle(CreateSolidBrush(RGB(0, 70, 160)));
    for (const VolumeCurve::Point& p : m_model.Points()) {
        const int x = PixelOfX(area, p.position), y = PixelOfY(area, p.gainDb);
        const RECT square = {x - kHandle, y - kHandle, x + kHandle + 1, y + kHandle + 1};
        FillRect(dc, &square, handle);
    }
}
