/*
 * Draws one family of parallel hatch lines across a box: lines at a fixed angle through a base
 * point, repeated by an offset, each drawn solid or cut by a dash list. Negative entries in that
 * list are gaps, zero entries are dots, and the absolute lengths add up to the period. Draw keeps
 * the DC, mapping, box and colour for the pass, resets the step count, and picks the axis or
 * slanted path. Every line, dash and dot passes through Step, which ends the pass at kMaxSteps.
 * Lines closer than the mapping's smallest step are thinned, and a period shorter than it draws as
 * solid lines.
 */
#include "entities/CHatchLineFamily.h"

#include "entities/CHatchMapping.h"
#include "geometry/Geometry.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Degrees within which an angle counts as its axis.
constexpr double kAxisTolerance = 1e-6;
// Relative difference below which an offset counts as running along the
// lines: the tangent of an axis-free angle is never exact.
constexpr double kParallel = 1e-9;

POINT At(bool vertical, long long fixed, long long along) {
    // Values are clamped to the 32-bit range before they become a POINT; for vertical lines the
    // fixed value goes in x.
    const LONG a = static_cast<LONG>(std::clamp<long long>(fixed, INT32_MIN, INT32_MAX));
    const LONG b = static_cast<LONG>(std::clamp<long long>(along, INT32_MIN, INT32_MAX));
    return vertical ? POINT{a, b} : POINT{b, a};
}

// How many times a spacing must be taken to reach the smallest step.
double Thinning(double spacing, double minStep) {
    // With spacing 3 and a smallest step of 10, this gives ceil(10/3) = 4, so every fourth line is
    // drawn, 12 apart.
    return spacing > 0.0 && spacing < minStep ? std::ceil(minStep / spacing) : 1.0;
}

} // namespace

CHatchLineFamily::CHatchLineFamily(double angleDegrees, POINT base, POINT offset,
                                   std::vector<LONG> dashes)
    : m_angle(NormalisedAngle(angleDegrees)), m_base(base), m_offset(offset),
      m_dashes(std::move(dashes)) {
    // The period adds up absolute lengths, so gaps count toward it and dots add nothing; {10, -5,
    // 0, -5} gives 20.
    for (LONG dash : m_dashes)
        m_length += std::llabs(static_cast<long long>(dash));
}

double CHatchLineFamily::NormalisedAngle(double degrees) {
    // A non-finite angle draws as a horizontal family.
    if (!std::isfinite(degrees))
        return 0.0;
    // fmod keeps the sign of its input, so -30 becomes 330 after the correction.
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    // Snapping lets Draw compare the angle exactly with the axes; 359.9999999 becomes 0, and
    // 90.0000001 becomes 90.
    for (double axis : {0.0, 90.0, 180.0, 270.0, 360.0})
        if (std::fabs(angle - axis) < kAxisTolerance)
            return axis == 360.0 ? 0.0 : axis;
    return angle;
}

bool CHatchLineFamily::HasDashes() const {
    return !m_dashes.empty();
}

bool CHatchLineFamily::Step() {
    // Counts every line, dash and dot of one pass, so a tiny spacing or period cannot run without
    // end.
    if (m_steps == kMaxSteps)
        return false;
    ++m_steps;
    return true;
}

void CHatchLineFamily::Line(POINT from, POINT to) {
    // Box coordinates become logical units only here and in Dot.
    const POINT a = m_mapping->ToLogical(from);
    const POINT b = m_mapping->ToLogical(to);
    m_dc->MoveTo(a.x, a.y);
    m_dc->LineTo(b.x, b.y);
}

void CHatchLineFamily::Dot(POINT point) {
    const POINT p = m_mapping->ToLogical(point);
    m_dc->SetPixel(p.x, p.y, m_fillColor);
}

void CHatchLineFamily::Draw(CDC* dc, const CHatchMapping& mapping, const CHatchBox& box,
                            COLORREF fillColor) {
    m_dc = dc;
    m_mapping = &mapping;
    m_box = box;
    m_fillColor = fillColor;
    m_steps = 0;
    // For axis families, forward tells which way the dash list runs along the line: toward larger
    // coordinates at 90 and 0.
    if (m_angle == 90.0 || m_angle == 270.0)
        DrawAxis(true, m_angle == 90.0);
    else if (m_angle == 0.0 || m_angle == 180.0)
        DrawAxis(false, m_angle == 0.0);
    else
        DrawSlanted();
}

void CHatchLineFamily::DrawAxis(bool vertical, bool forward) {
    // Across the lines (fixed) and along them.
    const long long base = vertical ? m_base.x : m_base.y;
    const long long step = vertical ? m_offset.x : m_offset.y;
    const long long alongBase = vertical ? m_base.y : m_base.x;
    const long long alongStep = vertical ? m_offset.y : m_offset.x;
    const long long lo = vertical ? m_box.x0 : m_box.y0;
    const long long hi = vertical ? m_box.x1 : m_box.y1;
    const long long alongLo = vertical ? m_box.y0 : m_box.x0;
    const long long alongHi = vertical ? m_box.y1 : m_box.x1;
    // A zero offset across or along the lines draws nothing, solid families included.
    if (step == 0 || alongStep == 0)
        return;
    const long long spacing = std::llabs(step);
    const long long stride = spacing * static_cast<long long>(Thinning(static_cast<double>(spacing),
                                                                       m_mapping->MinStep()));
    // Puts the first line on the grid base + k·spacing from lo up; with base 5, spacing 10 and lo
    // 17, (12/10 + 1)·10 + 5 gives 25.
    long long fixed = base < lo ? ((lo - base) / spacing + 1) * spacing + base
                                : ((lo - base) / spacing) * spacing + base;
    for (; fixed < hi && Step(); fixed += stride) {
        if (!HasDashes()) {
            Line(At(vertical, fixed, alongLo), At(vertical, fixed, alongHi));
            continue;
        }
        // Each line's pattern starts alongStep further per spacing counted from base, so the
        // dashes stagger with the offset; with base (0,0) and offset (10,4), the vertical line at
        // x=30 starts at y=12. The clamp keeps the conversion to long long defined.
        const double start = static_cast<double>(alongBase) +
                             std::trunc(static_cast<double>(fixed - base) / step) * alongStep;
        DashedAxis(vertical, fixed, static_cast<long long>(std::clamp(start, -9.0e18, 9.0e18)),
                   forward);
    }
}

void CHatchLineFamily::DashedAxis(bool vertical, long long fixed, long long start, bool forward) {
    const long long lo = vertical ? m_box.y0 : m_box.x0;
    const long long hi = vertical ? m_box.y1 : m_box.x1;
    // A pattern of dots only has a zero period and draws nothing.
    if (m_length == 0)
        return;
    // A period shorter than the smallest step shows as one solid line when any entry is a dash,
    // and as nothing otherwise.
    if (static_cast<double>(m_length) < m_mapping->MinStep()) {
        if (std::ranges::any_of(m_dashes, [](LONG dash) { return dash > 0; }))
            Line(At(vertical, fixed, lo), At(vertical, fixed, hi));
        return;
    }
    const long long length = m_length;
    long long s = start;
    // Back to the pattern repetition that starts at or before the box.
    s += s >= lo ? length * ((lo - s) / length - 1) : length * ((lo - s) / length);
    // Enough repetitions to pass hi from the moved start.
    const long long repetitions = (hi - s) / length + 1;
    const auto clamp = [lo, hi](long long v) { return std::clamp(v, lo, hi); };
    for (long long r = 0; r < repetitions; ++r) {
        for (std::size_t i = 0; i < m_dashes.size(); ++i) {
            if (!Step())
                return;
            // A backward family walks the dash list from its end.
            const long long dash = m_dashes[forward ? i : m_dashes.size() - 1 - i];
            if (dash < 0) {
                s -= dash;
            } else if (dash == 0) {
                Dot(At(vertical, fixed, s));
            } else {
                // Dash ends are clamped to the box, but s still advances by the full dash length,
                // so later dashes keep their places.
                Line(At(vertical, fixed, clamp(s)), At(vertical, fixed, clamp(s + dash)));
                s += dash;
            }
        }
    }
}

void CHatchLineFamily::DrawSlanted() {
    const double radians = m_angle * kDegToRad;
    // m_tan and m_cos are kept for the clipping and dashing helpers of this pass.
    m_tan = std::tan(radians);
    m_cos = std::cos(radians);
    const double t = m_tan;
    const double bx = m_base.x;
    const double by = m_base.y;
    const double dx = m_offset.x;
    const double dy = m_offset.y;
    // Each line is y = t·x + c; c0 is the intercept of the line through base, and spacing is the
    // vertical distance between neighbours: an offset (0,10) at 45 degrees gives 10.
    const double c0 = by - bx * t;
    double spacing = std::fabs(dy - dx * t);
    if (spacing <= kParallel * (std::fabs(dy) + std::fabs(dx * t)))
        spacing = 0.0;
    const double x0 = m_box.x0;
    const double y0 = m_box.y0;
    const double x1 = m_box.x1;
    const double y1 = m_box.y1;
    // c = y - x·t over the box corners gives the range of intercepts that cross the box: (x0,y0)
    // and (x1,y1) for a falling line, (x0,y1) and (x1,y0) for a rising one.
    const double cA = t <= 0 ? y0 - x0 * t : y1 - x0 * t;
    const double cB = t <= 0 ? y1 - x1 * t : y0 - x1 * t;
    const double cMax = std::max(cA, cB);
    const double cMin = std::min(cA, cB);
    if (spacing == 0.0 || !std::isfinite(spacing) || !std::isfinite(c0))
        return;
    // Thinning measures the perpendicular distance between lines, which is the vertical spacing
    // times |cos|.
    const double stride = spacing * Thinning(spacing * std::fabs(m_cos), m_mapping->MinStep());
    if (!HasDashes()) {
        // Starts at the grid intercept nearest cMax and steps down while lines can still cross the
        // box; ClipSlanted drops any line that misses it.
        for (double c = c0 - std::trunc((c0 - cMax) / spacing + 0.5) * spacing; c > cMin && Step();
             c -= stride)
            SolidSlanted(c);
        return;
    }
    // The offset's direction through base crosses each hatch line at x = (d - c)/(t - slope); the
    // pattern starts there, so the dashes stagger with the offset.
    const double slope = dy / dx;
    const double d = by - bx * slope;
    // An offset parallel to the lines has no crossing, and a dots-only pattern has no period;
    // either draws nothing.
    if (m_length == 0 || std::fabs(t - slope) <= kParallel * std::max(1.0, std::fabs(slope)))
        return;
    // Moves from c0 by whole spacings toward cMax, so the lines stay on the grid through base.
    double c = c0 <= cMax ? c0 + std::trunc((cMax - c0) / spacing) * spacing
                          : c0 - std::trunc((c0 - cMax) / spacing) * spacing;
    for (; c > cMin && Step(); c -= stride)
        DashedSlanted(c, (d - c) / (t - slope));
}

bool CHatchLineFamily::ClipSlanted(double c, POINT& left, POINT& right) const {
    // Each end starts at a box edge in x; when the line leaves the box's top or bottom there, the
    // end moves to that edge at the crossing x. The segment counts only if both ends stay within
    // the x range.
    const auto end = [this, c](double x, POINT& out) {
        LONG px = TruncInt(x);
        LONG py = RndInt(x * m_tan + c);
        if (py < m_box.y0) {
            py = m_box.y0;
            // m_tan is never zero here: angles at or near 0 and 180 take the axis path.
            px = RndInt((m_box.y0 - c) / m_tan);
        }
        if (py > m_box.y1) {
            py = m_box.y1;
            px = RndInt((m_box.y1 - c) / m_tan);
        }
        out = POINT{px, py};
        return px >= m_box.x0 && px <= m_box.x1;
    };
    return end(m_box.x0, left) && end(m_box.x1, right);
}

void CHatchLineFamily::SolidSlanted(double c) {
    POINT left;
    POINT right;
    if (ClipSlanted(c, left, right))
        Line(left, right);
}

// Brings a point of the line into the box, first by y and then by x, moving it along the line each
// time.
POINT CHatchLineFamily::ClampAlong(double x, double c) const {
    double y = c + m_tan * x;
    if (y < m_box.y0) {
        y = m_box.y0;
        x = (y - c) / m_tan;
    } else if (y > m_box.y1) {
        y = m_box.y1;
        x = (y - c) / m_tan;
    }
    if (x < m_box.x0) {
        x = m_box.x0;
        y = c + m_tan * x;
    } else if (x > m_box.x1) {
        x = m_box.x1;
        y = c + m_tan * x;
    }
    return POINT{RndInt(x), RndInt(y)};
}

void CHatchLineFamily::DashedSlanted(double c, double originX) {
    POINT left;
    POINT right;
    if (!ClipSlanted(c, left, right))
        return;
    // along turns a dash length into an x distance: a period of 20 at 60 degrees spans 10 in x.
    const double along = std::fabs(m_cos);
    const double period = along * static_cast<double>(m_length);
    if (static_cast<double>(m_length) < m_mapping->MinStep()) {
        if (std::ranges::any_of(m_dashes, [](LONG dash) { return dash > 0; }))
            Line(left, right);
        return;
    }
    const double from = left.x - originX;
    // k counts whole periods from the origin to at or before left.x; with from = -5 and a period
    // of 10, k = trunc(-1.5) = -1, which starts 10 before the origin.
    const double k = from > 0 ? std::trunc(from / period) : std::trunc(from / period - 1);
    double x = originX + k * period;
    const double repetitions = std::trunc((right.x - x) / period) + 1;
    // A line whose direction runs toward smaller x reads its dash list backwards, as the axis path
    // does.
    const bool forward = m_cos > 0;
    for (double r = 0; r < repetitions; ++r) {
        for (std::size_t i = 0; i < m_dashes.size(); ++i) {
            if (!Step())
                return;
            const double dash = m_dashes[forward ? i : m_dashes.size() - 1 - i];
            if (dash < 0) {
                x += along * -dash;
            } else if (dash == 0) {
                Dot(POINT{RndInt(x), RndInt(c + m_tan * x)});
            } else {
                const double next = x + along * dash;
                Line(ClampAlong(x, c), ClampAlong(next, c));
                // The next entry continues from the rounded end of this dash, while gaps keep
                // their fractional advance.
                x = RndInt(next);
            }
        }
    }
}
