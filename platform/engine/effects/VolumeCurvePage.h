#pragma once
// CVolumeCurvePage: the Freehand Volume Curve's page. The curve is drawn over
// the range (left to right) in decibels; dragging a point moves it, a click
// beside the curve adds a point there and a right click on a point removes
// it. The points travel to and from the effect in its saved state, since
// they are no parameters.

#include "effects/EffectCurvePage.h"
#include "effects/VolumeCurve.h"

class CVolumeCurvePage : public CEffectCurvePage
{
public:
    explicit CVolumeCurvePage(const TransformDescription& description);

protected:
    double CurveAt(double x) const override { return m_model.GainDbAt(x); }
    void OnEffectRead() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawCurve(HDC dc, const RECT& area) const override;

private:
    // The point under a pixel, or -1.
    int PointAt(POINT pixel) const;
    void MoveDragged(POINT pixel);
    void WriteEffect();

    audiocore::VolumeCurve m_model;
    int m_dragged = -1;
};

template <const TransformDescription& Description>
class CVolumeCurvePageOf : public CVolumeCurvePage
{
public:
    CVolumeCurvePageOf() : CVolumeCurvePage(Description) {}
};
