#pragma once
// The sampling work the NURBS curves of one drawing may cost each paint
// together. The curves beyond it are written as their control polygons and
// counted among the items the conversion left out, so that a drawing of
// many costly curves opens and paints in bounded time.

#include <cstddef>
#include <span>

class CDxfCurveBudget {
public:
    // Some 0.7 s of one core for every curve of the drawing: room for
    // hundreds of thousands of cubic spans.
    static constexpr double DefaultWork = 3.0e8;

    explicit CDxfCurveBudget(double work = DefaultWork) : m_left(work) {}

    // Whether the curve is still sampled; false counts it as left out.
    bool Take(std::size_t controlCount, std::span<const double> knots, int degree);
    std::size_t LeftOut() const { return m_leftOut; }

private:
    double m_left;
    std::size_t m_leftOut = 0;
};
