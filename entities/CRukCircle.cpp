/*
 * Circle held as the four corners of its bounding square. RecalcExtents, through KeepRing, caches
 * the centre, radius and stretch in m_ring, and the outline, box and pixel-run drawing read that
 * cache, so every change to the corners must be followed by RecalcExtents. A box that is not
 * square is handed to CEllipseFrame for its ring and extents. Ring points come from a table of
 * whole-degree cosines and sines built on first use, and other angles are computed directly.
 * Records and mouse construction both write the four corners, and the grips sit at the midpoints
 * of the square's sides.
 */
#include "entities/CRukCircle.h"

#include "entities/CCircleBox.h"
#include "entities/CCurveChain.h"
#include "entities/CEntityBody.h"
#include "entities/CEntityDocument.h"
#include "entities/CPixelRunChain.h"
#include "entities/EntityKinds.h"
#include "platform/mfc/CArchive.h"
#include "platform/win/Cursors.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

IMPLEMENT_SERIAL(CRukCircle, CObject, VERSIONABLE_SCHEMA | 3)

namespace {

// The ring steps 5 degrees at or below this radius and 1 degree above it.
constexpr int kSmallRadius = 180;

// The sum is taken in long long, so two large LONG coordinates cannot overflow before halving. The
// division truncates toward zero, for example Mid(-3, 0) = -1.
int Mid(LONG a, LONG b) {
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}

// Rings and arcs step through whole degrees, up to a second turn for arcs
// across zero: their cosines and sines are taken once, computed as for any
// other angle.
constexpr int kWholeDegrees = 720;

struct UnitPoint {
    double cosine;
    double sine;
};

UnitPoint Unit(double degrees) {
    const double angle = degrees * kDegToRad;
    return UnitPoint{std::cos(angle), std::sin(angle)};
}

const std::array<UnitPoint, kWholeDegrees>& WholeDegrees() {
    // The table is filled once, on the first call, through a function-local static that C++
    // initialises only once.
    static const std::array<UnitPoint, kWholeDegrees> table = [] {
        std::array<UnitPoint, kWholeDegrees> rows{};
        for (int degrees = 0; degrees < kWholeDegrees; ++degrees)
            rows[static_cast<std::size_t>(degrees)] = Unit(degrees);
        return rows;
    }();
    return table;
}

// Each offset is rounded with RndInt and then added to the centre as a double before truncation.
// For example, centre x 100, radius 10 and cosine 0.5 give 105.
POINT At(POINT center, double radius, const UnitPoint& unit) {
    return POINT{TruncInt(static_cast<double>(center.x) + RndInt(radius * unit.cosine)),
                 TruncInt(static_cast<double>(center.y) + RndInt(radius * unit.sine))};
}

POINT OnCircle(POINT center, double radius, int degrees) {
    // Only 0 to 719 reads the table. Negative angles and 720 or more are computed by the same
    // Unit, so both routes give the same values.
    const bool inTable = degrees >= 0 && degrees < kWholeDegrees;
    return At(center, radius,
              inTable ? WholeDegrees()[static_cast<std::size_t>(degrees)] : Unit(degrees));
}

POINT OnCircle(POINT center, double radius, double degrees) {
    // Only whole, in-range doubles reach the table. For example, 45.0 does, while 45.5 and -90.0
    // are computed.
    if (degrees == std::floor(degrees) && degrees >= 0 && degrees < kWholeDegrees)
        return OnCircle(center, radius, static_cast<int>(degrees));
    return At(center, radius, Unit(degrees));
}

// The corners of a box in the ellipse's order when they make no square.
std::optional<std::array<POINT, 4>> EllipseCorners(const CRukCircle& circle) {
    // With fewer than four points there is no box, and so no ellipse.
    if (!circle.HasCorners())
        return std::nullopt;
    return CCircleBox::EllipseCorners(circle.m_points.GetData());
}

} // namespace

CRukCircle::CRukCircle() {
    m_kind = kKindCircle;
}

void CRukCircle::Serialize(CArchive& ar) {
    const std::optional<UINT> schema = CEntityBody::SerializeFilled(*this, ar);
    // With no schema back, the method stops before the colour fix-up and the extents rebuild.
    if (!schema)
        return;
    // Bodies before the third colour hatch in the outline's colour.
    if (*schema < 3)
        m_thirdColor = m_color;
    // This also refreshes m_ring from the loaded corners, which drawing relies on.
    RecalcExtents();
}

// ---- Geometry

int CRukCircle::GetRadius() const {
    if (!HasCorners())
        return 0;
    // For example, a side of 21 gives a radius of 10.
    return GetDistance(m_points[0], m_points[3]) / 2;
}

POINT CRukCircle::GetCircleCenter() const {
    if (!HasCorners())
        return POINT{0, 0};
    // The centre is the midpoint of corners 0 and 2, which are opposite corners in the order
    // AppendPoint writes.
    return POINT{Mid(m_points[0].x, m_points[2].x), Mid(m_points[0].y, m_points[2].y)};
}

POINT CRukCircle::CirclePoint(double degrees) const {
    return OnCircle(GetCircleCenter(), GetRadius(), degrees);
}

POINT CRukCircle::RingPoint(POINT center, int radius, int degrees) {
    return OnCircle(center, radius, degrees);
}

int CRukCircle::StepFor(int radius) {
    // For example, radius 180 gives 5 and radius 181 gives 1.
    return radius <= kSmallRadius ? 5 : 1;
}

void CRukCircle::KeepRing() {
    // stretched is set exactly when EllipseCorners finds the box is no square, and is later read
    // by Stretched, OutlineBox and PixelOutline.
    m_ring = Ring{GetCircleCenter(), GetRadius(), EllipseCorners(*this).has_value()};
}

std::optional<CEllipseFrame> CRukCircle::Stretched() const {
    // The cached flag is checked first, so a square box skips the corner test.
    if (!m_ring.stretched)
        return std::nullopt;
    const std::optional<std::array<POINT, 4>> corners = EllipseCorners(*this);
    if (!corners)
        return std::nullopt;
    return CEllipseFrame(corners->data());
}

std::vector<POINT> CRukCircle::Outline() const {
    // A stretched box takes the ellipse's ring rather than the circle's.
    if (const std::optional<CEllipseFrame> ellipse = Stretched())
        return ellipse->Ring();
    const POINT center = m_ring.center;
    const int radius = m_ring.radius;
    std::vector<POINT> ring;
    // A radius of 0 or less gives an empty ring, so nothing is drawn or hit.
    if (radius <= 0)
        return ring;
    const int step = StepFor(radius);
    // Step 5 gives 72 points and step 1 gives 360; the ring never repeats its first point.
    ring.reserve(static_cast<std::size_t>(360 / step));
    for (int angle = 0; angle < 360; angle += step)
        ring.push_back(OnCircle(center, radius, angle));
    return ring;
}

std::optional<RECT> CRukCircle::OutlineBox() const {
    // A stretched box's extents hold every point of its outline.
    if (m_ring.stretched)
        return RECT{m_minX, m_minY, m_maxX, m_maxY};
    const POINT center = m_ring.center;
    const int radius = m_ring.radius;
    // The offset is added as a double and then truncated, so a centre near the LONG limits does
    // not overflow integer arithmetic.
    const auto at = [](LONG value, int offset) {
        return TruncInt(static_cast<double>(value) + offset);
    };
    return RECT{at(center.x, -radius), at(center.y, -radius), at(center.x, radius),
                at(center.y, radius)};
}

bool CRukCircle::PixelOutline(const CDC& dc, int originX, int originY, double scale,
                              std::vector<POINT>& chain) const {
    // A stretched box returns false before any run is built, leaving the chain untouched.
    if (m_ring.stretched)
        return false;
    CPixelRunChain runs(dc, chain);
    const POINT center = m_ring.center;
    const int radius = m_ring.radius;
    if (radius <= 0)
        return true;
    const int step = StepFor(radius);
    const auto sample = [&](int index) {
        const POINT point = OnCircle(center, radius, index * step);
        return ToViewPoint(point.x, point.y, originX, originY, scale);
    };
    // With step 5, quarter is 18 and last is 71, giving runs 0-18, 18-36, 36-54 and 54-71. With
    // step 1 the runs are 0-90 through 270-359. Each run starts where the previous one ended.
    const int quarter = 90 / step;
    const int last = 360 / step - 1;
    for (int first = 0; first <= last; first += quarter)
        runs.AddMonotonic(first, std::min(first + quarter, last), sample);
    return true;
}

std::vector<POINT> CRukCircle::GripPoints() const {
    if (!HasCorners())
        return {};
    std::vector<POINT> grips;
    // Grip i is the midpoint of side i to i+1, wrapping from corner 3 back to 0. With
    // AppendPoint's corner order, grips 1 and 3 lie on the vertical sides.
    for (int i = 0; i < 4; ++i) {
        const POINT& from = m_points[i];
        const POINT& to = m_points[(i + 1) % 4];
        grips.push_back(POINT{Mid(from.x, to.x), Mid(from.y, to.y)});
    }
    return grips;
}

void CRukCircle::RecalcExtents() {
    // The ring is kept first, so that the stretch test and drawing see the current corners.
    KeepRing();
    if (const std::optional<std::array<POINT, 4>> ellipse = EllipseCorners(*this)) {
        // A stretched box takes its extents from the ellipse's extent points, not from the
        // corners.
        CCurveChain::SetExtents(*this, CEllipseFrame::ExtentPoints(ellipse->data()));
        return;
    }
    const std::span<const POINT> points(m_points.GetData(),
                                        static_cast<std::size_t>(m_points.GetSize()));
    // With four or more points, only the first four count. With fewer, every point counts.
    CCurveChain::SetExtents(*this, HasCorners() ? points.first(4) : points);
}

void CRukCircle::SetFirstPoint(int x, int y) {
    // The point is kept only for AppendPoint to measure the radius from.
    m_centerX = x;
    m_centerY = y;
}

int CRukCircle::AppendPoint(int x, int y) {
    // For example, centre (0,0) and point (3,4) give r = 5 and the corners (-5,-5), (5,-5), (5,5)
    // and (-5,5).
    const double r = GetDistance(m_centerX, m_centerY, x, y);
    const auto at = [](int value, double offset) {
        return TruncInt(static_cast<double>(value) + offset);
    };
    // The corners are written in the order that GetRadius (0 to 3) and GetCircleCenter (0 to 2)
    // read.
    m_points.Add(POINT{at(m_centerX, -r), at(m_centerY, -r)});
    m_points.Add(POINT{at(m_centerX, r), at(m_centerY, -r)});
    m_points.Add(POINT{at(m_centerX, r), at(m_centerY, r)});
    m_points.Add(POINT{at(m_centerX, -r), at(m_centerY, r)});
    RecalcExtents();
    return 1;
}

int CRukCircle::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    // A null record, a wrong type or any missing corner, pen, fill or transparency field gives 0,
    // with nothing changed.
    if (!record || record->Type() != PorCircle::Type)
        return 0;
    const auto corners = record->Get(PorCircle::Corners);
    const auto pen = record->Get(PorCircle::Pen);
    const auto fill = record->Get(PorCircle::Fill);
    const auto transparent = record->Get(PorCircle::Transparent);
    if (!corners || !pen || !fill || !transparent)
        return 0;
    m_id = record->Get(PorCircle::Id);
    m_layerName = record->Get(PorCircle::Layer);
    m_sourceLayer = m_layerName;
    // Sized once: a drawing holds circles by the hundred thousand.
    const INT_PTR first = m_points.GetSize();
    // The corners are appended after any existing points, with one resize and one copy.
    m_points.SetSize(first + static_cast<INT_PTR>(corners->size()));
    std::ranges::copy(*corners, m_points.GetData() + first);
    TakePen(*pen, defaultWidth);
    m_fillType = fill->type;
    m_fillColor = fill->color;
    m_savedFillColor = m_fillColor;
    m_transparent = *transparent;
    // This also refreshes m_ring before the first draw.
    RecalcExtents();
    return 1;
}

// ---- Drawing

void CRukCircle::DrawMoved(CEntityDocument* document, CDC* dc, int dx, int dy,
                           const CDrawDefaults*) {
    // The outline is shifted by dx and dy while being mapped into the document's view.
    DrawChain(dc, CCurveChain::ToDocumentView(Outline(), document, dx, dy));
}

void CRukCircle::DrawGrips(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*) {
    const std::vector<POINT> grips =
        CCurveChain::ToView(GripPoints(), originX, originY, scale, false);
    DrawGripBoxes(dc, grips.data(), static_cast<int>(grips.size()));
}

// ---- Hit tests

int CRukCircle::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    // The outline and the mouse point are both taken into device units, and m_fillType != 0 tells
    // the hit test whether the circle is filled.
    return CCurveChain::Hit(*this, CCurveChain::ToDocumentView(Outline(), document, 0, 0),
                            document->LogicalToDevicePoint(x, y), m_fillType != 0, true);
}

int CRukCircle::HitGrip(CDC* dc, CEntityDocument* document, int x, int y, int* grip) {
    return HitGripAt(dc, document, GripPoints(), x, y, grip);
}

void CRukCircle::SetGripCursor(int grip) {
    if (grip < 0 || grip > 3)
        return;
    // Grips outside 0 to 3 leave the cursor as it was. Odd grips, on the vertical sides, get the
    // east-west cursor, and even grips get the north-south cursor.
    SetCursor(LoadStandardCursor(grip % 2 == 1 ? IDC_SIZEWE : IDC_SIZENS));
}
