#include "effects/Effect.h"

#include <cmath>

namespace audiocore {

Effect::Effect(std::span<const ParameterInfo> parameters, std::span<const FactoryPreset> presets)
    : m_info(parameters), m_presets(presets)
{
    m_values.reserve(parameters.size());
    for (const ParameterInfo& info : parameters)
        m_values.push_back(info.initial);
}

bool Effect::SetParameter(std::size_t index, float value)
{
    if (index >= m_info.size() || !std::isfinite(value) || value < m_info[index].minimum ||
        value > m_info[index].maximum)
        return false;
    if (m_values[index] != value) {
        m_values[index] = value;
        ParametersChanged();
    }
    return true;
}

bool Effect::SelectPreset(std::size_t index)
{
    if (index >= m_presets.size() || m_presets[index].values.size() != m_values.size())
        return false;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const ParameterInfo& info = m_info[i];
        const float value = m_presets[index].values[i];
        if (!(value >= info.minimum && value <= info.maximum))
            return false;
    }
    m_values = m_presets[index].values;
    ParametersChanged();
    return true;
}

void Effect::ProcessResized(const float* samples, std::size_t frames, std::vector<float>& out)
{
    (void)samples;
    (void)frames;
    (void)out;
}

void Effect::FlushResized(std::vector<float>& out)
{
    (void)out;
}

} // namespace audiocore
