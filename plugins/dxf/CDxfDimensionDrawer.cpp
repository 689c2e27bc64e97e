#include "plugins/dxf/CDxfDimensionDrawer.h"

#include "plugins/dxf/CDxfDimStyle.h"
#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CDxfPrimitiveEmitter.h"
#include "plugins/dxf/CDxfText.h"
#include "plugins/dxf/CDxfTextDecoder.h"
#include "plugins/dxf/CDxfTextEmitter.h"
#include "plugins/dxf/DxfGeometry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

// DXF's own text height, arrow size and text gap (DIMTXT, DIMASZ, DIMGAP)
// where no style gives them.
constexpr double DefaultTextHeight = 0.18;
constexpr double DefaultArrowSize = 0.18;
constexpr double DefaultTextGap = 0.09;
// Decimal places of a length (DIMDEC) where no style gives them, the most
// a style may ask for, and of an angle (DIMADEC); trailing zeros dropped.
constexpr int MeasurementDecimals = 4;
constexpr int MostDecimals = 8;
constexpr int AngleDecimals = 0;
constexpr std::string_view MeasurementMark = "<>";
// Group 1 of a single space hides the text.
constexpr std::string_view Hidden = " ";

constexpr int MiddleAlign = 2;
constexpr int LeftAlign = 0;
constexpr int CentreAlign = 1;
constexpr int RightAlign = 2;

// What the ends of a dimension line carry.
enum class EndMark { Filled, Tick, None };

// The arrowhead blocks drawn as something other than the filled arrow,
// named without their leading "_"; any other block draws the filled arrow.
struct ArrowBlock {
    std::string_view name;
    EndMark mark;
};
constexpr ArrowBlock ArrowBlocks[] = {
    {"OBLIQUE", EndMark::Tick},
    {"ARCHTICK", EndMark::Tick},
    {"NONE", EndMark::None},
};

EndMark MarkOf(std::string_view block) {
    if (block.starts_with('_')) {
        block.remove_prefix(1);
    }
    const auto sameName = [block](const ArrowBlock& arrow) {
        return std::ranges::equal(block, arrow.name, [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == b;
        });
    };
    const auto arrow = std::ranges::find_if(ArrowBlocks, sameName);
    return arrow == std::end(ArrowBlocks) ? EndMark::Filled : arrow->mark;
}

// Where DIMTAD puts the text across the dimension line.
constexpr int TextOnLine = 0;
constexpr int TextAway = 2;
constexpr int TextBelow = 4;
// Where DIMJUST puts it along the line.
constexpr int NextToFirst = 1;
constexpr int NextToSecond = 2;
constexpr int OverFirst = 3;
constexpr int OverSecond = 4;

double Dot(const DPOINT& a, const DPOINT& b) {
    return a.x * b.x + a.y * b.y;
}

DPOINT Along(const DPOINT& from, const DPOINT& direction, double length) {
    return {from.x + direction.x * length, from.y + direction.y * length};
}

DPOINT Minus(const DPOINT& a, const DPOINT& b) {
    return {a.x - b.x, a.y - b.y};
}

bool Differ(const DPOINT& a, const DPOINT& b) {
    return a.x != b.x || a.y != b.y;
}

std::string Formatted(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return {};
    }
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        while (text.ends_with('0')) {
            text.pop_back();
        }
        if (text.ends_with('.')) {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

bool IsAngular(int kind) {
    return kind == CDxfDimension::Angular || kind == CDxfDimension::Angular3Point;
}

double Length(const DPOINT& v) {
    return std::hypot(v.x, v.y);
}

double Cross(const DPOINT& a, const DPOINT& b) {
    return a.x * b.y - a.y * b.x;
}

// Degrees brought into 0 <= angle < 360.
double Turned(double degrees) {
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0.0 ? turned + 360.0 : turned;
}

DPOINT OnCircle(const DPOINT& centre, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

// The arc of an angular dimension: about the vertex, through the arc point,
// counter-clockwise from one leg to the next across the arc point.
struct AngleArc {
    DPOINT centre;
    double radius;
    double start; // degrees
    double sweep; // degrees, above 0
    // The legs the arc's ends lie on, each as the two points that give it.
    std::array<std::pair<DPOINT, DPOINT>, 2> legs;
};

std::optional<AngleArc> ArcOf(const CDxfDimension& dimension) {
    const auto& p = dimension.points;
    DPOINT centre;
    DPOINT arcPoint;
    std::pair<DPOINT, DPOINT> first;
    std::pair<DPOINT, DPOINT> second;
    if (dimension.Kind() == CDxfDimension::Angular3Point) {
        // The vertex, a point on each leg, the arc point.
        centre = p[5];
        arcPoint = p[0];
        first = {centre, p[3]};
        second = {centre, p[4]};
    } else {
        // Two lines, meeting at the vertex, and the arc point.
        first = {p[3], p[4]};
        second = {p[0], p[5]};
        const DPOINT a = Minus(first.second, first.first);
        const DPOINT b = Minus(second.second, second.first);
        const double across = Cross(a, b);
        if (across == 0.0 || !std::isfinite(across)) {
            return std::nullopt;
        }
        centre = Along(first.first, a, Cross(Minus(second.first, first.first), b) / across);
        arcPoint = p[6];
    }
    const DPOINT a = Minus(first.second, first.first);
    const DPOINT b = Minus(second.second, second.first);
    const double radius = Length(Minus(arcPoint, centre));
    if (!(Length(a) > 0.0) || !(Length(b) > 0.0) || !(radius > 0.0) || !std::isfinite(radius)) {
        return std::nullopt;
    }
    // Each leg runs both ways from the vertex of two lines, one way from the
    // vertex of three points; the arc spans the rays on either side of the
    // arc point.
    std::vector<std::pair<double, int>> rays{{DirectionDegrees(a.x, a.y), 0},
                                             {DirectionDegrees(b.x, b.y), 1}};
    if (dimension.Kind() == CDxfDimension::Angular) {
        rays.push_back({Turned(rays[0].first + 180.0), 0});
        rays.push_back({Turned(rays[1].first + 180.0), 1});
    }
    const double at = DirectionDegrees(arcPoint.x - centre.x, arcPoint.y - centre.y);
    const auto before =
        std::ranges::min_element(rays, {}, [&](const auto& ray) { return Turned(at - ray.first); });
    const auto after = std::ranges::min_element(rays, {}, [&](const auto& ray) {
        const double ahead = Turned(ray.first - at);
        return ray.second == before->second ? 360.0 : ahead;
    });
    const double sweep = Turned(after->first - before->first);
    if (!(sweep > 0.0)) {
        return std::nullopt;
    }
    const std::array legs{first, second};
    return AngleArc{centre,
                    radius,
                    before->first,
                    sweep,
                    {legs[static_cast<std::size_t>(before->second)],
                     legs[static_cast<std::size_t>(after->second)]}};
}

// The direction of the dimension line of a linear or aligned dimension, of
// unit length; none where the extension-line origins coincide.
std::optional<DPOINT> LineDirection(const CDxfDimension& dimension) {
    if (dimension.Kind() == CDxfDimension::Linear) {
        const double radians = dimension.rotation * std::numbers::pi / 180.0;
        return DPOINT{std::cos(radians), std::sin(radians)};
    }
    const DPOINT span = Minus(dimension.points[4], dimension.points[3]);
    const double length = Length(span);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return std::nullopt;
    }
    return DPOINT{span.x / length, span.y / length};
}

// The measurement in the units the dimension shows: a length times the
// style's length factor, or an angle in degrees. Where group 42 is missing, or no number, it is
// measured from the points: the span of the extension-line origins along the dimension line, the
// radius or diameter, the angle, or the feature's x or y from the origin; none where the points
// give no finite value or nothing to draw.
std::optional<double> Measured(const CDxfDimension& dimension) {
    const int kind = dimension.Kind();
    if (dimension.measurement && std::isfinite(*dimension.measurement)) {
        return IsAngular(kind) ? *dimension.measurement * 180.0 / std::numbers::pi
                               : *dimension.measurement;
    }
    const auto& p = dimension.points;
    std::optional<double> measured;
    switch (kind) {
    case CDxfDimension::Linear:
    case CDxfDimension::Aligned:
        // Origins in one point span nothing: a dimension without them.
        if (const auto direction = LineDirection(dimension); direction && Differ(p[3], p[4])) {
            measured = std::fabs(Dot(Minus(p[4], p[3]), *direction));
        }
        break;
    case CDxfDimension::Radius:
    case CDxfDimension::Diameter:
        measured = Length(Minus(p[5], p[0]));
        break;
    case CDxfDimension::Ordinate:
        // Only an ordinate with its leader measures.
        if (Differ(p[3], p[4])) {
            const DPOINT feature = Minus(p[3], p[0]);
            measured = (dimension.type & CDxfDimension::OrdinateX) != 0 ? feature.x : feature.y;
        }
        break;
    case CDxfDimension::Angular:
    case CDxfDimension::Angular3Point:
        if (const auto arc = ArcOf(dimension)) {
            measured = arc->sweep;
        }
        break;
    default:
        break;
    }
    if (measured && !std::isfinite(*measured)) {
        return std::nullopt;
    }
    return measured;
}

// A negative factor is for paper space, which a conversion has none of.
std::optional<double> Measurement(const CDxfDimension& dimension, const CDxfDimStyle* style) {
    auto value = Measured(dimension);
    if (!value || !style || IsAngular(dimension.Kind())) {
        return value;
    }
    if (style->lengthFactor > 0.0) {
        *value *= style->lengthFactor;
    }
    if (style->rounding > 0.0) {
        *value = std::round(*value / style->rounding) * style->rounding;
    }
    return std::isfinite(*value) ? value : std::nullopt;
}

// The measurement as the dimension shows it: radii after "R", diameters
// after the diameter code, angles before the degree code, ordinates
// without their sign. Prefixes are appended to, not prepended: GCC 12 takes
// a prepend here for an overlapping copy and warns in release builds.
std::string MeasurementText(const CDxfDimension& dimension, double value, int decimals) {
    const int kind = dimension.Kind();
    if (kind == CDxfDimension::Radius) {
        return std::string("R").append(Formatted(value, decimals));
    }
    if (kind == CDxfDimension::Diameter) {
        return std::string("%%c").append(Formatted(value, decimals));
    }
    if (IsAngular(kind)) {
        return Formatted(value, AngleDecimals) + "%%d";
    }
    return Formatted(kind == CDxfDimension::Ordinate ? std::fabs(value) : value, decimals);
}

// A text along the line reads from the left or from below.
double ReadableDegrees(const DPOINT& direction) {
    double degrees = DirectionDegrees(direction.x, direction.y);
    if (degrees > 90.0 && degrees <= 270.0) {
        degrees -= 180.0;
    }
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Where a text stands on its line or arc: its middle one text height off
// the line, on the side it reads upward to, along the line.
struct TextPlace {
    DPOINT at;
    double rotation; // degrees
    int horizontalAlign = CentreAlign;
};

TextPlace AlongLine(const DPOINT& from, const DPOINT& to, double height) {
    const double readable = ReadableDegrees(Minus(to, from));
    const double radians = readable * std::numbers::pi / 180.0;
    const DPOINT middle{(from.x + to.x) / 2.0, (from.y + to.y) / 2.0};
    return {Along(middle, {-std::sin(radians), std::cos(radians)}, height), readable};
}

// The place of the text of a radius, diameter or angular dimension that the
// user did not move: on its line or arc.
std::optional<TextPlace> OwnPlace(const CDxfDimension& dimension, double height) {
    const int kind = dimension.Kind();
    if (kind == CDxfDimension::Radius || kind == CDxfDimension::Diameter) {
        if (!Differ(dimension.points[0], dimension.points[5])) {
            return std::nullopt;
        }
        return AlongLine(dimension.points[0], dimension.points[5], height);
    }
    const auto arc = ArcOf(dimension);
    if (!arc) {
        return std::nullopt;
    }
    // Outside the arc, at its middle, along it.
    const double middle = arc->start + arc->sweep / 2.0;
    const DPOINT at = OnCircle(arc->centre, arc->radius + height, middle);
    return TextPlace{at, ReadableDegrees(OnCircle({0.0, 0.0}, 1.0, middle + 90.0))};
}

DPOINT Unit(const DPOINT& v, const DPOINT& otherwise) {
    const double length = Length(v);
    return length > 0.0 && std::isfinite(length) ? DPOINT{v.x / length, v.y / length} : otherwise;
}

DPOINT Middle(const DPOINT& a, const DPOINT& b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// The ends of the dimension line of a linear or aligned dimension: it runs
// through the definition point and meets each extension line square.
std::pair<DPOINT, DPOINT> LineEnds(const CDxfDimension& dimension, const DPOINT& direction) {
    const DPOINT& onLine = dimension.points[0];
    return {Along(onLine, direction, Dot(Minus(dimension.points[3], onLine), direction)),
            Along(onLine, direction, Dot(Minus(dimension.points[4], onLine), direction))};
}

// The extension line from its origin to the dimension line, moved off the
// origin and carried past the line by the style's lengths; none where it
// has no length left.
std::optional<std::pair<DPOINT, DPOINT>> ExtensionLine(const DPOINT& origin, const DPOINT& end,
                                                       double offset, double beyond) {
    if (!Differ(origin, end)) {
        return std::nullopt;
    }
    const DPOINT along = Minus(end, origin);
    const double length = Length(along);
    if (!std::isfinite(length)) {
        return std::pair{origin, end};
    }
    if (!(offset < length + beyond)) {
        return std::nullopt;
    }
    const DPOINT unit{along.x / length, along.y / length};
    return std::pair{Along(origin, unit, offset), Along(end, unit, beyond)};
}

// How the style sets a text by itself: its gap to the line, where it stands
// across the line (DIMTAD) and along it (DIMJUST), and how far a text next
// to an extension line keeps off it.
struct TextRules {
    double height;
    double gap;
    int across;
    int along;
    double inset;
};

// The text of a linear or aligned dimension whose text point is not given:
// over the middle of the dimension line, or next to or over an extension
// line, as the style says; on the line, one gap off it, or past its other
// side.
TextPlace DefaultPlace(const CDxfDimension& dimension, const DPOINT& direction,
                       const TextRules& rules) {
    const auto [a, b] = LineEnds(dimension, direction);
    const DPOINT u = Unit(Minus(b, a), direction);
    const DPOINT& first = dimension.points[3];
    const DPOINT& second = dimension.points[4];
    DPOINT anchor = Middle(a, b);
    // The way the text runs from its anchor where it starts there.
    std::optional<DPOINT> runs;
    DPOINT lineWay = u;
    bool overExtension = false;
    switch (rules.along) {
    case NextToFirst:
        anchor = Along(a, u, rules.inset);
        runs = u;
        break;
    case NextToSecond:
        anchor = Along(b, u, -rules.inset);
        runs = DPOINT{-u.x, -u.y};
        break;
    case OverFirst:
    case OverSecond: {
        const bool atFirst = rules.along == OverFirst;
        const DPOINT& end = atFirst ? a : b;
        const DPOINT out = Unit(Minus(end, atFirst ? first : second), {-u.y, u.x});
        anchor = Along(end, out, rules.gap);
        runs = out;
        lineWay = out;
        overExtension = true;
        break;
    }
    default:
        break;
    }
    TextPlace place{anchor, ReadableDegrees(lineWay)};
    const double radians = place.rotation * std::numbers::pi / 180.0;
    const DPOINT reads{std::cos(radians), std::sin(radians)};
    if (runs) {
        place.horizontalAlign = Dot(reads, *runs) > 0.0 ? LeftAlign : RightAlign;
    }
    const DPOINT up{-reads.y, reads.x};
    double off = rules.gap + rules.height / 2.0;
    if (rules.across == TextOnLine) {
        off = 0.0;
    } else if (rules.across == TextBelow) {
        off = -off;
    } else if (rules.across == TextAway && !overExtension &&
               Dot(up, Minus(Middle(a, b), Middle(first, second))) < 0.0) {
        off = -off;
    }
    place.at = Along(anchor, up, off);
    return place;
}

// The text of an ordinate dimension whose text point is not given: past
// the leader's end, one gap off it, along the leader's last leg, which runs
// upright for the feature's x and across for its y; its middle on the leg.
TextPlace OrdinatePlace(const CDxfDimension& dimension, double gap) {
    const DPOINT& end = dimension.points[4];
    const DPOINT leader = Minus(end, dimension.points[3]);
    const DPOINT leg = (dimension.type & CDxfDimension::OrdinateX) != 0
                           ? DPOINT{0.0, leader.y < 0.0 ? -1.0 : 1.0}
                           : DPOINT{leader.x < 0.0 ? -1.0 : 1.0, 0.0};
    TextPlace place{Along(end, leg, gap), ReadableDegrees(leg)};
    const double radians = place.rotation * std::numbers::pi / 180.0;
    place.horizontalAlign =
        Dot({std::cos(radians), std::sin(radians)}, leg) > 0.0 ? LeftAlign : RightAlign;
    return place;
}

} // namespace

struct CDxfDimensionDrawer::Ends {
    EndMark mark;
    double size;
};

std::string CDxfDimensionDrawer::ShownText(const CDxfDimension& dimension,
                                           const CDxfDimStyle* style) {
    if (dimension.text == Hidden) {
        return {};
    }
    const std::size_t mark = dimension.text.find(MeasurementMark);
    if (!dimension.text.empty() && mark == std::string::npos) {
        return dimension.text;
    }
    const auto measurement = Measurement(dimension, style);
    if (!measurement) {
        return {};
    }
    const int decimals = style ? std::clamp(style->decimals, 0, MostDecimals) : MeasurementDecimals;
    const std::string measured = MeasurementText(dimension, *measurement, decimals);
    if (dimension.text.empty()) {
        return measured;
    }
    std::string text = dimension.text;
    return text.replace(mark, MeasurementMark.size(), measured);
}

void CDxfDimensionDrawer::Draw(const CDxfDimension& dimension, const Look& look, const CDxfPen& pen,
                               const CDxfEntityTag& tag, CPorStream& target) const {
    const CDxfDimStyle* style = look.style;
    // A style scale of 0 fits the dimension to its viewport, which a
    // conversion has none of.
    const double scale = style && style->overallScale != 0.0 ? style->overallScale : 1.0;
    const Ends ends =
        style && style->tickSize > 0.0
            ? Ends{EndMark::Tick, style->tickSize * scale}
            : Ends{MarkOf(look.arrowBlock), (style ? style->arrowSize : DefaultArrowSize) * scale};
    CDxfPen linePen = pen;
    linePen.color = look.lineColor;
    CDxfPen extensionPen = pen;
    extensionPen.color = look.extensionColor;
    switch (dimension.Kind()) {
    case CDxfDimension::Linear:
    case CDxfDimension::Aligned:
        DrawLinear(dimension, ends, style ? style->extensionOffset * scale : 0.0,
                   style ? style->extensionBeyond * scale : 0.0, linePen, extensionPen, tag,
                   target);
        break;
    case CDxfDimension::Radius:
        // From the centre to the circle, the arrow on the circle.
        DrawLine(dimension.points[0], dimension.points[5], ends, false, linePen, tag, target);
        break;
    case CDxfDimension::Diameter:
        DrawLine(dimension.points[0], dimension.points[5], ends, true, linePen, tag, target);
        break;
    case CDxfDimension::Angular:
    case CDxfDimension::Angular3Point:
        DrawAngle(dimension, ends, linePen, extensionPen, tag, target);
        break;
    case CDxfDimension::Ordinate:
        // From the feature to the end of the leader.
        if (Differ(dimension.points[3], dimension.points[4])) {
            m_emitter.WriteLine(dimension.points[3], dimension.points[4], linePen, tag, target);
        }
        break;
    default:
        break;
    }
    DrawText(dimension, look, scale, ends, tag, target);
}

void CDxfDimensionDrawer::DrawArrow(const DPOINT& tip, const DPOINT& from, const Ends& ends,
                                    const CDxfPen& pen, const CDxfEntityTag& tag,
                                    CPorStream& target) const {
    if (!(ends.size > 0.0)) {
        return;
    }
    const CDxfPen solid{CDxfLineTypeTable::Solid, 1.0, 0, pen.color};
    if (ends.mark == EndMark::Filled) {
        m_emitter.WriteSolid(ArrowHead(tip, from, ends.size), solid, tag, target);
    } else if (ends.mark == EndMark::Tick) {
        // A stroke of the tick size across and along the line, turned 45
        // degrees from it, the same way at either end.
        const DPOINT u = Unit(Minus(tip, from), {0.0, 0.0});
        const DPOINT half{(u.x - u.y) * ends.size / 2.0, (u.y + u.x) * ends.size / 2.0};
        if (Differ(half, {0.0, 0.0})) {
            CDxfPen stroke = solid;
            stroke.width = pen.width;
            m_emitter.WriteLine(Minus(tip, half), Along(tip, half, 1.0), stroke, tag, target);
        }
    }
}

void CDxfDimensionDrawer::DrawLine(const DPOINT& from, const DPOINT& to, const Ends& ends,
                                   bool bothEnds, const CDxfPen& pen, const CDxfEntityTag& tag,
                                   CPorStream& target) const {
    if (!Differ(from, to)) {
        return;
    }
    m_emitter.WriteLine(from, to, pen, tag, target);
    if (bothEnds) {
        DrawArrow(from, to, ends, pen, tag, target);
    }
    DrawArrow(to, from, ends, pen, tag, target);
}

void CDxfDimensionDrawer::DrawLinear(const CDxfDimension& dimension, const Ends& ends,
                                     double offset, double beyond, const CDxfPen& pen,
                                     const CDxfPen& extensionPen, const CDxfEntityTag& tag,
                                     CPorStream& target) const {
    const auto direction = LineDirection(dimension);
    if (!direction) {
        return;
    }
    const auto [a, b] = LineEnds(dimension, *direction);
    for (const auto& [origin, end] :
         {std::pair{dimension.points[3], a}, std::pair{dimension.points[4], b}}) {
        if (const auto line = ExtensionLine(origin, end, offset, beyond)) {
            m_emitter.WriteLine(line->first, line->second, extensionPen, tag, target);
        }
    }
    DrawLine(a, b, ends, true, pen, tag, target);
}

void CDxfDimensionDrawer::DrawAngle(const CDxfDimension& dimension, const Ends& ends,
                                    const CDxfPen& pen, const CDxfPen& extensionPen,
                                    const CDxfEntityTag& tag, CPorStream& target) const {
    const auto arc = ArcOf(dimension);
    if (!arc) {
        return;
    }
    const double end = arc->start + arc->sweep;
    m_emitter.WriteArc(arc->centre, arc->radius, arc->start, end, pen, tag, target);
    const std::array<double, 2> angles{arc->start, end};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const DPOINT tip = OnCircle(arc->centre, arc->radius, angles[i]);
        // An extension line reaches the arc from its leg where the arc lies
        // beyond the leg's points.
        const auto& [p, q] = arc->legs[i];
        const DPOINT out = Minus(tip, arc->centre);
        const double reach = Dot(out, out);
        const double atP = Dot(Minus(p, arc->centre), out);
        const double atQ = Dot(Minus(q, arc->centre), out);
        if (reach > std::max(atP, atQ) || reach < std::min(atP, atQ)) {
            const DPOINT& nearer = std::fabs(atP - reach) < std::fabs(atQ - reach) ? p : q;
            if (Differ(nearer, tip)) {
                m_emitter.WriteLine(nearer, tip, extensionPen, tag, target);
            }
        }
        // The arrow lies along the arc, pointing out of it.
        const double inward = i == 0 ? 90.0 : -90.0;
        DrawArrow(tip, Along(tip, OnCircle({0.0, 0.0}, 1.0, angles[i] + inward), ends.size), ends,
                  pen, tag, target);
    }
}

void CDxfDimensionDrawer::DrawText(const CDxfDimension& dimension, const Look& look, double scale,
                                   const Ends& ends, const CDxfEntityTag& tag,
                                   CPorStream& target) const {
    const CDxfDimStyle* style = look.style;
    const std::string shown = ShownText(dimension, style);
    if (shown.empty()) {
        return;
    }
    const double height = (style ? style->textHeight : DefaultTextHeight) * scale;
    CDxfText text;
    text.x = dimension.points[1].x;
    text.y = dimension.points[1].y;
    text.height = height;
    text.horizontalAlign = CentreAlign;
    const int kind = dimension.Kind();
    if (kind == CDxfDimension::Linear || kind == CDxfDimension::Aligned) {
        if (const auto direction = LineDirection(dimension)) {
            text.rotation = ReadableDegrees(*direction);
            if (!dimension.hasTextPoint) {
                // A negative gap asks for a frame round the text, which is
                // not drawn; the text keeps its distance.
                const double gap = std::fabs((style ? style->textGap : DefaultTextGap) * scale);
                const TextRules rules{height, gap, style ? style->textPlace : TextOnLine,
                                      style ? style->justification : 0, ends.size + gap};
                const TextPlace place = DefaultPlace(dimension, *direction, rules);
                text.x = place.at.x;
                text.y = place.at.y;
                text.rotation = place.rotation;
                text.horizontalAlign = place.horizontalAlign;
            }
        }
    } else if (kind == CDxfDimension::Ordinate) {
        if (!dimension.hasTextPoint) {
            const double gap = std::fabs((style ? style->textGap : DefaultTextGap) * scale);
            const TextPlace place = OrdinatePlace(dimension, gap);
            text.x = place.at.x;
            text.y = place.at.y;
            text.rotation = place.rotation;
            text.horizontalAlign = place.horizontalAlign;
        }
    } else if ((dimension.type & CDxfDimension::UserPlacedText) == 0) {
        // The text of a radius, diameter or angle stands on its line or arc
        // unless the user moved it.
        if (const auto place = OwnPlace(dimension, height)) {
            text.x = place->at.x;
            text.y = place->at.y;
            text.rotation = place->rotation;
        }
    }
    text.verticalAlign = MiddleAlign;
    text.color = look.textColor;
    text.layer = tag.layer;
    text.id = tag.handle;
    text.text = m_decoder.DecodeText(shown);
    m_texts.WriteText(text, target);
}
