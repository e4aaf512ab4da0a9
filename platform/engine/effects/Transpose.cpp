#include "effects/Transpose.h"

namespace audiocore {

namespace {

const ParameterInfo kTransposeParameters[] = {
    {"Semitones", -24.0f, 24.0f, 0.0f, "semitones", 1.0f},
    {"Fine tune", -100.0f, 100.0f, 0.0f, "cents", 1.0f},
};

const FactoryPreset kTransposePresets[] = {
    {"Octave up", {12.0f, 0.0f}},
    {"Octave down", {-12.0f, 0.0f}},
    {"Fifth up", {7.0f, 0.0f}},
    {"Fourth down", {-5.0f, 0.0f}},
    {"Semitone up", {1.0f, 0.0f}},
    {"Semitone down", {-1.0f, 0.0f}},
};

} // namespace

Transpose::Transpose() : Effect(kTransposeParameters, kTransposePresets) {}

std::span<const ParameterInfo> Transpose::ParameterTable()
{
    return kTransposeParameters;
}

bool Transpose::Configure(int rate, int channels)
{
    if (rate <= 0 || channels <= 0)
        return false;
    m_shifter.Configure(rate, channels);
    ParametersChanged();
    m_shifter.Reset();
    return true;
}

void Transpose::ParametersChanged()
{
    m_shifter.SetSemitones(double(Parameter(Semitones)) + double(Parameter(Cents)) / 100.0);
}

} // namespace audiocore
