#pragma once
// CEffectCurvePage: an effect page that also draws a curve of the effect's
// current settings (a fade, a transfer curve, a frequency response) in its
// control kPageCurve. The page keeps a model of the effect that it sets from
// the effect's parameters whenever it reads them, and asks the model for the
// curve.

#include "effects/EffectPage.h"

class CEffectCurvePage : public CEffectPage
{
protected:
    struct Axes
    {
        double xMin, xMax;
        bool xLogarithmic;
        double yMin, yMax;
        double xGrid, yGrid; // grid line spacing (a factor for a logarithmic axis)
    };

    // The model is a member of the derived page: only kept here, used once
    // the page is built.
    CEffectCurvePage(const TransformDescription& description, std::span<const audiocore::ParameterInfo> parameters,
                     audiocore::Effect& model, const Axes& axes);

    // The curve's value at x, in the axes' units.
    virtual double CurveAt(double x) const = 0;

    void OnEffectRead() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Between the curve control's rectangle and the axes.
    double XAt(const RECT& area, int pixel) const;
    int PixelOfX(const RECT& area, double x) const;
    int PixelOfY(const RECT& area, double y) const;
    double YAt(const RECT& area, int pixel) const;
    // The curve control's rectangle in the page's client coordinates.
    RECT CurveArea() const;
    void DrawGrid(HDC dc, const RECT& area) const;
    virtual void DrawCurve(HDC dc, const RECT& area) const;

private:
    audiocore::Effect& m_model;
    Axes m_axes;
};
