#include "plugins/dxf/CDxfCurveBudget.h"

#include "geometry/CurveMath.h"

bool CDxfCurveBudget::Take(std::size_t controlCount, std::span<const double> knots, int degree) {
    const double work = NurbsSamplingWork(controlCount, knots, degree);
    if (work > m_left) {
        ++m_leftOut;
        return false;
    }
    m_left -= work;
    return true;
}
