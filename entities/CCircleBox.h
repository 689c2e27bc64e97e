#pragma once
// The box a circle or arc is held in, as a placement left it: a square
// gives the circle, any other parallelogram the ellipse inscribed in it (a
// block placed with unequal scales stretches its circles' boxes).

#include "platform/win/WinTypes.h"

#include <array>
#include <optional>

class CCircleBox {
public:
    // The corners in the order an ellipse record gives them (the longer
    // side first, counter-clockwise, from the first corner of the box that
    // starts such a side), so that the box draws as that ellipse and an arc
    // in it runs counter-clockwise; nothing for a square, which keeps the
    // circle's own drawing.
    static std::optional<std::array<POINT, 4>> EllipseCorners(const POINT corners[4]);
};
