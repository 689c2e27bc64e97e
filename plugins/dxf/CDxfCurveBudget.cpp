/*
 * Keeps one budget of sampling work for a drawing. Take prices a curve through NurbsSamplingWork
 * and hands that work to TakeWork, which subtracts it or counts the curves as left out.
 */
#include "plugins/dxf/CDxfCurveBudget.h"

#include "geometry/CurveMath.h"

#include <algorithm>

double CDxfCurveBudget::Work(std::size_t controlCount, std::span<const double> knots, int degree) {
    return NurbsSamplingWork(controlCount, knots, degree);
}

bool CDxfCurveBudget::Take(std::size_t controlCount, std::span<const double> knots, int degree) {
    return TakeWork(Work(controlCount, knots, degree), 1);
}

bool CDxfCurveBudget::TakeWork(double work, std::size_t curves) {
    // A refused curve uses up nothing, so a later, cheaper curve can still fit.
    if (work > m_left) {
        m_leftOut += curves;
        return false;
    }
    m_left -= work;
    return true;
}

LONG CDxfCurveBudget::PolygonKnot(std::size_t i, std::size_t controlCount) {
    const std::size_t last = controlCount == 0 ? 0 : controlCount - 1;
    // With 3 control points, i = 0..5 gives 0, 0, 1, 2, 2, 2. Zero points give 0.
    return static_cast<LONG>(std::min(i == 0 ? 0 : i - 1, last));
}
