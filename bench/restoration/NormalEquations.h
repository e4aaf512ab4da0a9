// The bench's small least-squares fits: the normal equations G x = b of a
// few shapes' amplitudes.
#pragma once

#include <cstddef>
#include <vector>

namespace restoration {

// Solves G x = rhs for G (k x k, row by row) positive definite, by Gaussian
// elimination without pivoting; G and rhs are used up.
inline std::vector<double> SolveNormalEquations(std::vector<double>& g, std::vector<double>& rhs)
{
    const std::size_t k = rhs.size();
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t r = i + 1; r < k; ++r) {
            const double factor = g[r * k + i] / g[i * k + i];
            for (std::size_t c = i; c < k; ++c)
                g[r * k + c] -= factor * g[i * k + c];
            rhs[r] -= factor * rhs[i];
        }
    std::vector<double> x(k, 0.0);
    for (std::size_t i = k; i-- > 0;) {
        double sum = rhs[i];
        for (std::size_t c = i + 1; c < k; ++c)
            sum -= g[i * k + c] * x[c];
        x[i] = sum / g[i * k + i];
    }
    return x;
}

} // namespace restoration
