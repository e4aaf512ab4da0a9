#pragma once
// Where the parabola through three points has its least: near a least, a
// smooth curve bends as one, and three samples of it tell where the least
// lies between them.

namespace audiocore {

// The x of the least of the parabola through (x0, y0), (x1, y1) and (x2,
// y2) into vertex; false where it opens downwards or the points lie on a
// line (no least).
inline bool ParabolaVertex(double x0, double x1, double x2, double y0, double y1, double y2, double& vertex)
{
    const double bend = (x1 - x0) * (y1 - y2) - (x1 - x2) * (y1 - y0);
    if (!(bend < 0.0))
        return false;
    vertex = x1 - 0.5 * ((x1 - x0) * (x1 - x0) * (y1 - y2) - (x1 - x2) * (x1 - x2) * (y1 - y0)) / bend;
    return true;
}

} // namespace audiocore
