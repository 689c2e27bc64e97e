#pragma once
// The sampling work the NURBS curves of one drawing may cost each paint
// together. The curves beyond it are written as their control polygons and
// counted among the items the conversion left out, so that a drawing of
// many costly curves opens and paints in bounded time.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <span>

class CDxfCurveBudget {
public:
    // Some 0.7 s of one core for every curve of the drawing: room for
    // hundreds of thousands of cubic spans.
    static constexpr double DefaultWork = 3.0e8;

    explicit CDxfCurveBudget(double work = DefaultWork) : m_left(work) {}

    // The work of sampling one curve once.
    static double Work(std::size_t controlCount, std::span<const double> knots, int degree);
    // Whether the curve is still sampled; false counts it as left out.
    bool Take(std::size_t controlCount, std::span<const double> knots, int degree);
    // Whether curves of this much work together are still sampled; false
    // counts all of them as left out.
    bool TakeWork(double work, std::size_t curves);
    // The i-th knot of a degree-1 curve through the control points, which
    // draws the control polygon: 0, 0, 1, ..., n-1, n-1, further ones n-1.
    static LONG PolygonKnot(std::size_t i, std::size_t controlCount);
    std::size_t LeftOut() const { return m_leftOut; }

private:
    double m_left;
    std::size_t m_leftOut = 0;
};
