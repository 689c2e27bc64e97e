#include "entities/CCircleBox.h"

#include "geometry/Geometry.h"

#include <cstdlib>

namespace {

// A turned placement truncates each corner to whole units: a side or a
// diagonal of a square moves by less than 2 sqrt 2 units, so two of them
// differ by less than 6 and the box is still the circle's square.
constexpr LONG kSquareSlack = 6;

bool Agree(LONG a, LONG b) {
    return std::llabs(static_cast<long long>(a) - b) <= kSquareSlack;
}

// Twice the signed area of the triangle: positive when the way from
// "from" to "towards" lies counter-clockwise of the way to "to".
double Turn(const POINT& from, const POINT& to, const POINT& towards) {
    const double ax = static_cast<double>(to.x) - from.x;
    const double ay = static_cast<double>(to.y) - from.y;
    const double bx = static_cast<double>(towards.x) - from.x;
    const double by = static_cast<double>(towards.y) - from.y;
    return ax * by - ay * bx;
}

} // namespace

std::optional<std::array<POINT, 4>> CCircleBox::EllipseCorners(const POINT corners[4]) {
    if (Agree(GetDistance(corners[0], corners[1]), GetDistance(corners[0], corners[3])) &&
        Agree(GetDistance(corners[0], corners[2]), GetDistance(corners[1], corners[3])))
        return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        const POINT& first = corners[i];
        const POINT& next = corners[(i + 1) % 4];
        const POINT& previous = corners[(i + 3) % 4];
        const bool forward = Turn(first, next, previous) >= 0;
        const POINT& along = forward ? next : previous;
        const POINT& across = forward ? previous : next;
        if (GetDistance(first, along) >= GetDistance(first, across))
            return std::array<POINT, 4>{first, along, corners[(i + 2) % 4], across};
    }
    // Sides that turn both ways make no parallelogram to order.
    return std::array<POINT, 4>{corners[0], corners[1], corners[2], corners[3]};
}
