/*
 * Builds an ellipse from a parallelogram's corners. The centre is the midpoint of the diagonal
 * p0-p2, the semi-axes are half the two side lengths, and m_u and m_v are unit vectors along those
 * sides. Point maps a parameter in degrees to the curve, and Ring and Arc sample it at the step
 * the smaller semi-axis picks. ParameterDegrees runs the other way: it rotates a point into the
 * frame of the first side, turning the ellipse into a circle there before it takes the angle.
 */
#include "entities/CEllipseFrame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallAxis = 90;
// Sides closer to parallel than this make no ellipse to measure on.
constexpr double kFlatSine = 1e-9;

int Mid(LONG a, LONG b) {
    // The sum is taken in 64 bits so that two large coordinates cannot overflow before halving;
    // the division truncates toward zero, so Mid(-3, 0) is -1.
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}

DPOINT Rotated(DPOINT p, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return DPOINT{p.x * c - p.y * s, p.x * s + p.y * c};
}

} // namespace

CEllipseFrame::CEllipseFrame(const POINT corners[4])
    : m_center{Mid(corners[0].x, corners[2].x), Mid(corners[0].y, corners[2].y)},
      m_a(GetDistance(corners[0], corners[3]) / 2),
      m_b(GetDistance(corners[0], corners[1]) / 2), m_u{0, 0}, m_v{0, 0} {
    GetUnitVector(corners[0].x, corners[0].y, corners[3].x, corners[3].y, &m_u);
    GetUnitVector(corners[0].x, corners[0].y, corners[1].x, corners[1].y, &m_v);
}

int CEllipseFrame::Step() const {
    return std::min(m_a, m_b) <= kSmallAxis ? 5 : 1;
}

POINT CEllipseFrame::Point(double degrees) const {
    const double t = degrees * kDegToRad;
    const double ca = m_a * std::cos(t);
    const double sb = m_b * std::sin(t);
    // Each axis offset is rounded on its own before it is added to the centre, so the result stays
    // on the integer grid around the centre.
    return POINT{TruncInt(static_cast<double>(m_center.x) + RndInt(ca * m_u.x - sb * m_v.x)),
                 TruncInt(static_cast<double>(m_center.y) + RndInt(ca * m_u.y - sb * m_v.y))};
}

std::vector<POINT> CEllipseFrame::Ring() const {
    std::vector<POINT> ring;
    const int step = Step();
    // That gives 72 points at step 5 and 360 at step 1.
    ring.reserve(static_cast<std::size_t>(360 / step));
    for (int t = 0; t < 360; t += step)
        ring.push_back(Point(t));
    return ring;
}

std::vector<POINT> CEllipseFrame::ExtentPoints(const POINT corners[4]) {
    const POINT& p0 = corners[0];
    const POINT& p1 = corners[1];
    const POINT& p3 = corners[3];
    // A box whose sides run along the axes has its corners as its extents; a sheared or rotated
    // frame needs the sampled ring, because the ellipse's extremes are not at its corners there.
    const bool axisParallel = (p0.x == p1.x && p0.y == p3.y) || (p0.y == p1.y && p0.x == p3.x);
    if (axisParallel)
        return std::vector<POINT>(corners, corners + 4);
    const CEllipseFrame frame(corners);
    std::vector<POINT> points = frame.Ring();
    points.push_back(frame.Center());
    return points;
}

std::optional<double> CEllipseFrame::ParameterDegrees(POINT point) const {
    // Rotating by minus the angle of u lays the first side along x; since m_v is a unit vector,
    // v.y is then the sine of the angle between the sides.
    const double theta = GetAngleD(0.0, 0.0, m_u.x, m_u.y);
    const DPOINT d = Rotated(DPOINT{static_cast<double>(point.x) - m_center.x,
                                    static_cast<double>(point.y) - m_center.y},
                             -theta);
    const DPOINT v = Rotated(m_v, -theta);
    // Flat or pointlike: no frame to measure the parameter in. Parallel
    // sides leave rounding noise in the sine of the angle between them.
    if (m_a == 0 || m_b == 0 || std::fabs(v.y) < kFlatSine)
        return std::nullopt;
    // Writes d as u along the first side minus s along the second, the same minus sign as in
    // Point, so u and s come out as a·cos t and b·sin t.
    const double s = -d.y / v.y;
    const double u = d.x + s * v.x;
    const double b = m_b;
    const double a = m_a;
    // Scaling one coordinate by the ratio of the semi-axes turns the ellipse into a circle before
    // the angle is taken; with a=200, b=100 and the point at t=90, u is 0 and s is 100, giving 90.
    const double angle =
        b < a ? GetAngleD(0.0, 0.0, u * b / a, s) : GetAngleD(0.0, 0.0, u, s * a / b);
    if (!std::isfinite(angle))
        return std::nullopt;
    return angle * kRadToDeg;
}

std::optional<int> CEllipseFrame::ParameterOf(POINT point) const {
    const std::optional<double> degrees = ParameterDegrees(point);
    if (!degrees)
        return std::nullopt;
    // Adding 0.5 and truncating rounds the non-negative degrees to the nearest whole one, so 359.6
    // gives 360.
    return TruncInt(*degrees + 0.5);
}

std::vector<POINT> CEllipseFrame::Arc(POINT start, POINT end) const {
    const std::optional<int> from = ParameterOf(start);
    const std::optional<int> to = ParameterOf(end);
    if (!from || !to)
        return {start, end};
    const int ts = *from;
    int te = *to;
    // An end at or before the start wraps a full turn, so equal parameters give the whole ring;
    // start 350 and end 10 make te 370.
    if (ts >= te)
        te += 360;
    std::vector<POINT> arc{start};
    const int step = Step();
    // Samples strictly between the parameters and folds them back below 360 (start 350 gives
    // 351..359 and then 0..9), while start and end keep their exact points.
    for (int t = ts + step; t < te; t += step)
        arc.push_back(Point(t >= 360 ? t - 360 : t));
    arc.push_back(end);
    return arc;
}
