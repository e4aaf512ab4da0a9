#pragma once
// The pages that draw their effect's curve: the fade's gain over the range,
// the dynamic processor's transfer curve, the equalizer's response and the
// stereo enhancer's mono-compatibility check.

#include "effects/CorrelationMeter.h"
#include "effects/DynamicProcessor.h"
#include "effects/EffectCurvePage.h"
#include "effects/Equalizer.h"
#include "effects/Fades.h"
#include "effects/StereoEnhancer.h"

#include <cmath>

template <const TransformDescription& Description>
class CFadesPage : public CEffectCurvePage
{
public:
    CFadesPage() : CEffectCurvePage(Description, audiocore::Fades::ParameterTable(), m_model, {0.0, 1.0, false, 0.0, 1.0, 0.25, 0.25}) {}

protected:
    double CurveAt(double x) const override
    {
        const auto curve = audiocore::Fades::CurveChoice(std::lround(m_model.Parameter(audiocore::Fades::Curve)));
        return audiocore::Fades::CurveGain(curve, m_model.Parameter(audiocore::Fades::Direction) < 0.5f ? x : 1.0 - x);
    }

private:
    audiocore::Fades m_model;
};

// Output level over input level, both from -90 to 0 dB.
template <const TransformDescription& Description>
class CDynamicProcessorPage : public CEffectCurvePage
{
public:
    CDynamicProcessorPage() : CEffectCurvePage(Description, audiocore::DynamicProcessor::ParameterTable(), m_model, {-90.0, 0.0, false, -90.0, 0.0, 10.0, 10.0}) {}

protected:
    double CurveAt(double x) const override { return m_model.Curve().OutputDb(x); }

private:
    audiocore::DynamicProcessor m_model;
};

// The response from 20 Hz to 20 kHz at 44.1 kHz, from -24 to +24 dB.
template <const TransformDescription& Description>
class CEqualizerPage : public CEffectCurvePage
{
public:
    CEqualizerPage() : CEffectCurvePage(Description, audiocore::Equalizer::ParameterTable(), m_model, {20.0, 20000.0, true, -24.0, 24.0, 10.0, 6.0})
    {
        m_model.Configure(44100, 1);
    }

protected:
    double CurveAt(double x) const override { return m_model.ResponseDb(x); }

private:
    audiocore::Equalizer m_model;
};

// The output channels' correlation against the input's, both from -1 to +1,
// and the live correlation meter.
template <const TransformDescription& Description>
class CStereoEnhancerPage : public CEffectCurvePage
{
public:
    CStereoEnhancerPage()
        : CEffectCurvePage(Description, audiocore::StereoEnhancer::ParameterTable(), m_model,
                           {-1.0, 1.0, false, -1.0, 1.0, 0.5, 0.5})
    {
    }

protected:
    double CurveAt(double x) const override
    {
        return audiocore::StereoEnhancer::OutputCorrelation(x, m_model.Parameter(audiocore::StereoEnhancer::Width));
    }

    void OnEffectRead() override
    {
        CEffectCurvePage::OnEffectRead();
        m_meter.Update(PageWindow(), Target());
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM && lParam && m_meter.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return true;
        return CEffectCurvePage::OnMessage(message, wParam, lParam);
    }

private:
    audiocore::StereoEnhancer m_model;
    CCorrelationMeter m_meter;
};
