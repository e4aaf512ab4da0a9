#include "fft/RealFft.h"
#include "fft/Bessel.h"

#include <kiss_fftr.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace audiocore {

struct RealFft::Plan {
    kiss_fftr_cfg config = nullptr;
    kiss_fftr_cfg inverse = nullptr;
    ~Plan()
    {
        kiss_fftr_free(config);
        kiss_fftr_free(inverse);
    }
};

RealFft::RealFft() = default;
RealFft::~RealFft() = default;

bool RealFft::setLength(std::size_t length)
{
    if (length < 2 || length % 2 != 0 || length > kMaxLength)
        return false;
    if (length == m_length)
        return true;
    auto plan = std::make_unique<Plan>();
    plan->config = kiss_fftr_alloc(int(length), 0, nullptr, nullptr);
    plan->inverse = kiss_fftr_alloc(int(length), 1, nullptr, nullptr);
    if (!plan->config || !plan->inverse)
        return false;
    m_plan = std::move(plan);
    m_length = length;
    m_input.resize(length + 2);
    return true;
}

void RealFft::transform(float* buffer)
{
    if (!m_plan)
        return;
    std::memcpy(m_input.data(), buffer, m_length * sizeof(float));
    kiss_fftr(m_plan->config, m_input.data(), reinterpret_cast<kiss_fft_cpx*>(buffer));
}

void RealFft::inverse(float* buffer)
{
    if (!m_plan)
        return;
    std::memcpy(m_input.data(), buffer, (m_length + 2) * sizeof(float));
    kiss_fftri(m_plan->inverse, reinterpret_cast<const kiss_fft_cpx*>(m_input.data()), buffer);
}

void RealFft::magnitudes(const float* transformed, float* out, std::size_t count) const
{
    if (m_length == 0)
        return;
    const float scale = float(2.0 / std::sqrt(double(m_length) / 2.0));
    if (count > m_length / 2 + 1)
        count = m_length / 2 + 1;
    for (std::size_t k = 0; k < count; ++k)
        out[k] = std::sqrt(transformed[2 * k] * transformed[2 * k] + transformed[2 * k + 1] * transformed[2 * k + 1]) * scale;
}

bool RealFft::fillWindow(int kind, float* out, std::size_t length, double parameter)
{
    if (length == 0)
        return kind == int(WindowKind::Hamming) || kind == int(WindowKind::Kaiser);
    const double span = length > 1 ? double(length - 1) : 1.0;
    switch (WindowKind(kind)) {
    case WindowKind::Hamming:
        for (std::size_t i = 0; i < length; ++i)
            out[i] = float(0.54 - 0.46 * std::cos(2.0 * std::numbers::pi * double(i) / span));
        return true;
    case WindowKind::Kaiser: {
        const double norm = besselI0(parameter);
        for (std::size_t i = 0; i < length; ++i) {
            double r = 2.0 * double(i) / span - 1.0;
            out[i] = float(besselI0(parameter * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm);
        }
        return true;
    }
    }
    return false;
}

void RealFft::multiply(const float* a, const float* b, float* out, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        out[i] = a[i] * b[i];
}

} // namespace audiocore
