/*
 * Checks how a context records, reads back and consumes paths, and how clip paths and clip regions
 * limit drawing. A recording context is used to check path contents and clip arithmetic, and an
 * image context is used where the painted pixels must show the result. Each test opens a path with
 * BeginPath, draws into it and closes it with EndPath. It then reads the path back with GetPath,
 * or uses it up with StrokePath, FillPath, SelectClipPath or PathToRegion, after which no path is
 * left. Parameterised suites compare a clip of many figures with a QRegion that Qt builds from the
 * same figures, and compare paints split into row bands with one paint over the whole device.
 */
#include "platform/gdi/CFont.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/CRgn.h"
#include "tests/platform/gdi/GdiTestImages.h"
#include "tests/support/HeapCount.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using GdiTestImages::At;
using GdiTestImages::CountChanged;
using GdiTestImages::Filled;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A path in the form GetPath returns it: points[i] goes with types[i], which is PT_MOVETO,
// PT_LINETO or PT_BEZIERTO, possibly with PT_CLOSEFIGURE added.
struct Path {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

// Asks for the count first, with null buffers, then sizes both vectors and reads again. A count of
// zero or below, such as -1 while the path is open or absent, gives an empty Path, and the second
// call must report the same count.
Path ReadPath(const CDC& dc) {
    const int count = dc.GetPath(nullptr, nullptr, 0);
    Path path;
    if (count <= 0)
        return path;
    path.points.resize(static_cast<std::size_t>(count));
    path.types.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(dc.GetPath(path.points.data(), path.types.data(), count), count);
    return path;
}

// Turns the points into pairs so that EXPECT_EQ can compare them with a brace list and print both
// sides on a mismatch.
std::vector<std::pair<int, int>> Coordinates(const Path& path) {
    std::vector<std::pair<int, int>> coordinates;
    for (const POINT& p : path.points)
        coordinates.emplace_back(p.x, p.y);
    return coordinates;
}

TEST(PathAndClipTest, GetPathListsTheFiguresInLogicalUnits) {
    CRecordingDC dc;
    // The viewport extent makes device units differ from logical ones; the points expected below
    // are the logical ones drawn.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(2, 2);
    dc.BeginPath();
    dc.MoveTo(0, 0);
    dc.LineTo(10, 0);
    dc.LineTo(10, 10);
    const POINT triangle[3] = {{20, 20}, {30, 20}, {30, 30}};
    dc.Polygon(triangle, 3);
    // A LineTo after a figure starts a new one at the current position.
    dc.LineTo(0, 10);
    // While the path is still open, GetPath reports -1 rather than a count.
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);
    dc.EndPath();

    const Path path = ReadPath(dc);
    // The polygon is its own figure, starting with PT_MOVETO and ending closed. The final LineTo
    // starts its figure at (10, 10), so Polygon left the current position where the earlier LineTo
    // put it.
    EXPECT_EQ(Coordinates(path),
              (std::vector<std::pair<int, int>>{
                  {0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}, {10, 10}, {0, 10}}));
    EXPECT_EQ(path.types, (std::vector<BYTE>{PT_MOVETO, PT_LINETO, PT_LINETO, PT_MOVETO, PT_LINETO,
                                             PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_LINETO}));
    POINT small[7];
    BYTE smallTypes[7];
    // Seven entries cannot hold the path's eight, so GetPath returns -1 instead of a partial path.
    EXPECT_EQ(dc.GetPath(small, smallTypes, 7), -1);
}

TEST(PathAndClipTest, UsingAPathEndsIt) {
    CRecordingDC dc;
    // With no path at all, both stroking and ending fail.
    EXPECT_FALSE(dc.StrokePath());
    EXPECT_FALSE(dc.EndPath());
    dc.BeginPath();
    dc.Rectangle(0, 0, 10, 10);
    EXPECT_FALSE(dc.StrokePath()); // still open
    dc.EndPath();
    // A rectangle in a path is one closed figure of four points.
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), 4);
    EXPECT_TRUE(dc.StrokePath());
    // The successful StrokePath used the path up: GetPath reports -1, and FillPath has nothing
    // left to fill.
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);
    EXPECT_FALSE(dc.FillPath());
    dc.BeginPath();
    dc.Rectangle(0, 0, 10, 10);
    dc.EndPath();
    // AbortPath discards a path that is already closed as well.
    EXPECT_TRUE(dc.AbortPath());
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);
}

TEST(PathAndClipTest, FlattenPathReplacesCurvesByLines) {
    CRecordingDC dc;
    dc.BeginPath();
    const POINT arch[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    dc.PolyBezier(arch, 4);
    dc.EndPath();
    // Before flattening, the curve is one PT_MOVETO followed by its three PT_BEZIERTO points.
    EXPECT_EQ(ReadPath(dc).types,
              (std::vector<BYTE>{PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO}));
    EXPECT_TRUE(dc.FlattenPath());

    const Path flat = ReadPath(dc);
    // More than 8 points shows the curve was split into many segments, not joined through its four
    // control points.
    ASSERT_GT(flat.points.size(), 8u);
    EXPECT_EQ(flat.types.front(), PT_MOVETO);
    EXPECT_TRUE(std::all_of(flat.types.begin() + 1, flat.types.end(),
                            [](BYTE type) { return type == PT_LINETO; }));
    EXPECT_EQ(flat.points.back().x, 100);
    EXPECT_EQ(flat.points.back().y, 0);
    // With control y values 0, 100, 100, 0, the cubic at t = 1/2 gives (0 + 3·100 + 3·100 + 0) / 8
    // = 75, its highest point; the flattened points must reach exactly that. The loop also checks
    // that x never decreases along the arch.
    int top = 0;
    for (std::size_t i = 1; i < flat.points.size(); ++i) {
        EXPECT_GE(flat.points[i].x, flat.points[i - 1].x);
        top = std::max<int>(top, flat.points[i].y);
    }
    EXPECT_EQ(top, 75); // the curve peaks at three quarters of its control points
}

TEST(PathAndClipTest, FlatteningACurveThatDoesNotMoveKeepsItsFigure) {
    CRecordingDC dc;
    dc.BeginPath();
    const POINT still[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    dc.PolyBezier(still, 4);
    const POINT after[2] = {{0, 0}, {9, 9}};
    dc.Polyline(after, 2);
    dc.EndPath();
    dc.FlattenPath();
    const Path flat = ReadPath(dc);
    // A curve whose four points all coincide may flatten to almost nothing, but its starting
    // PT_MOVETO must survive. Two PT_MOVETOs are expected: the first entry, and the one second
    // from last where the polyline starts at (0, 0) before its line to (9, 9).
    ASSERT_GE(flat.types.size(), 4u);
    EXPECT_EQ(flat.types.front(), PT_MOVETO);
    EXPECT_EQ(std::count(flat.types.begin(), flat.types.end(), PT_MOVETO), 2);
    EXPECT_EQ(flat.types[flat.types.size() - 2], PT_MOVETO);
}

TEST(PathAndClipTest, FlattenedEllipseStaysOneClosedFigure) {
    CRecordingDC dc;
    dc.BeginPath();
    // The box 0..41 by 0..21 leaves out its right and bottom edges, so every flattened point must
    // lie within 0..40 and 0..20.
    dc.Ellipse(0, 0, 41, 21);
    dc.EndPath();
    dc.FlattenPath();
    const Path flat = ReadPath(dc);
    ASSERT_GT(flat.points.size(), 8u);
    // The flattened ellipse is one figure, closed on its last point.
    EXPECT_EQ(std::count(flat.types.begin(), flat.types.end(), PT_MOVETO), 1);
    EXPECT_EQ(flat.types.back(), PT_LINETO | PT_CLOSEFIGURE);
    for (const POINT& p : flat.points) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 40);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 20);
    }
}

TEST(PathAndClipTest, TextInAPathBecomesClosedFigures) {
    QImage image = Filled(100, 60, kWhite);
    CImageDC dc(image);
    QFont face("DejaVu Sans");
    face.setPixelSize(30);
    CFont font;
    font.CreateFromQFont(face);
    dc.SelectObject(&font);
    dc.BeginPath();
    dc.TextOut(10, 10, "AB", 2);
    dc.EndPath();
    // Text drawn inside an open path only adds outlines; no pixel is painted.
    EXPECT_EQ(CountChanged(image, kWhite), 0);
    dc.FlattenPath();
    const Path path = ReadPath(dc);
    ASSERT_FALSE(path.points.empty());
    // Every figure is closed and, as GDI lists glyph outlines, ends on its
    // first point again.
    int figures = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.types.size(); ++i) {
        if (path.types[i] == PT_MOVETO) {
            ++figures;
            start = i;
            // A figure may start only at the very beginning or right after a closed point, so no
            // figure is left open.
            EXPECT_TRUE(i == 0 || (path.types[i - 1] & PT_CLOSEFIGURE)) << i;
        }
        if (path.types[i] & PT_CLOSEFIGURE) {
            EXPECT_EQ(path.points[i].x, path.points[start].x) << i;
            EXPECT_EQ(path.points[i].y, path.points[start].y) << i;
        }
    }
    EXPECT_GE(figures, 3); // A has an inner contour, B two
    EXPECT_TRUE(path.types.back() & PT_CLOSEFIGURE);
    // The outlines lie below and right of the top left reference point.
    for (const POINT& p : path.points) {
        EXPECT_GE(p.x, 10);
        EXPECT_GE(p.y, 10);
    }
    dc.SelectStockObject(BLACK_BRUSH);
    // Filling the outlines with the black brush paints more than 50 pixels and uses up the path.
    EXPECT_TRUE(dc.FillPath());
    EXPECT_GT(CountChanged(image, kWhite), 50);
}

TEST(PathAndClipTest, DrawingInsideAPathLeavesTheImageAlone) {
    QImage image = Filled(20, 20, kWhite);
    CImageDC dc(image);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.BeginPath();
    const POINT triangle[3] = {{2, 2}, {18, 2}, {2, 18}};
    dc.Polygon(triangle, 3);
    dc.MoveTo(0, 19);
    dc.LineTo(19, 19);
    dc.EndPath();
    EXPECT_EQ(CountChanged(image, kWhite), 0);
    EXPECT_TRUE(dc.FillPath());
    // (4, 4) lies inside the triangle because 4 + 4 < 20, while (15, 15) lies beyond its long edge
    // x + y = 20.
    EXPECT_EQ(At(image, 4, 4), kBlack);
    EXPECT_EQ(At(image, 15, 15), kWhite);
    EXPECT_EQ(At(image, 10, 19), kWhite); // an open figure fills nothing
}

TEST(PathAndClipTest, StrokePathUsesTheGeometricPen) {
    QImage image = Filled(30, 20, kWhite);
    CImageDC dc(image);
    CPen pen;
    // A 4-pixel geometric pen with square caps reaches about half its width past each end and to
    // each side. That inks (8, 10) before the start at 10, (21, 10) past the end at 20 and (15, 8)
    // above the line, but not (15, 13).
    pen.ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE, 4, LOGBRUSH{BS_SOLID, kBlack, 0}, 0, nullptr);
    dc.SelectObject(&pen);
    dc.BeginPath();
    dc.MoveTo(10, 10);
    dc.LineTo(20, 10);
    dc.EndPath();
    dc.StrokePath();
    EXPECT_EQ(At(image, 8, 10), kBlack);
    EXPECT_EQ(At(image, 21, 10), kBlack);
    EXPECT_EQ(At(image, 15, 8), kBlack);
    EXPECT_EQ(At(image, 15, 13), kWhite);
}

TEST(PathAndClipTest, ClipPathLimitsDrawingUntilRemoved) {
    QImage image = Filled(20, 20, kWhite);
    CImageDC dc(image);
    dc.BeginPath();
    dc.Rectangle(5, 5, 15, 15);
    dc.EndPath();
    EXPECT_TRUE(dc.SelectClipPath(RGN_COPY));
    RECT box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    // The clip takes pixels 5 through 13 each way, with the box's right and bottom exclusive, so
    // column 14 stays white.
    EXPECT_EQ(CRect(box), CRect(5, 5, 14, 14));
    dc.FillSolidRect(0, 0, 20, 20, kRed);
    EXPECT_EQ(At(image, 10, 10), kRed);
    EXPECT_EQ(At(image, 2, 2), kWhite);
    EXPECT_EQ(At(image, 14, 10), kWhite);

    dc.BeginPath();
    dc.Rectangle(8, 8, 11, 11);
    dc.EndPath();
    // RGN_DIFF cuts the inner square out of the current clip: black lands only in the ring, and
    // (9, 9) keeps the red from before.
    EXPECT_TRUE(dc.SelectClipPath(RGN_DIFF));
    dc.FillSolidRect(0, 0, 20, 20, kBlack);
    EXPECT_EQ(At(image, 9, 9), kRed);
    EXPECT_EQ(At(image, 6, 6), kBlack);
    EXPECT_FALSE(dc.SelectClipPath(RGN_COPY)); // no path any more

    // A null region with the default mode removes the clip entirely, so the whole image can be
    // painted again.
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(0, 0, 20, 20, kBlack);
    EXPECT_EQ(At(image, 2, 2), kBlack);
}

// A long thin outline turned across the device, as a turned picture's
// frame printed close up gives: Qt made no region of a figure so large,
// and the clip took away everything. It clips to its band now, under
// either fill rule.
class LongClipPathTest : public ::testing::TestWithParam<int> {};

TEST_P(LongClipPathTest, MendedClipsToItsBandOnTheDevice) {
    QImage image = Filled(100, 100, kWhite);
    CImageDC dc(image);
    dc.SetPolyFillMode(GetParam());
    // Along the diagonal through (50, 50), 10 pixels wide, 800,000 long.
    const int along = 282843; // 400,000 / sqrt(2)
    // Each end is offset by (+4, -4) and (-4, +4) across the line x = y. So (10, 10), (50, 50) and
    // (95, 95) lie in the band, while (20, 80) and (80, 20) are far from it.
    const POINT band[4] = {{50 - along + 4, 50 - along - 4},
                           {50 - along - 4, 50 - along + 4},
                           {50 + along - 4, 50 + along + 4},
                           {50 + along + 4, 50 + along - 4}};
    dc.BeginPath();
    dc.Polygon(band, 4);
    dc.EndPath();
    // ASSERT is used because the fills below prove nothing if no clip was selected.
    ASSERT_TRUE(dc.SelectClipPath(RGN_COPY));
    RECT box{};
    // A clip emptied by the figure's size would report NULLREGION here.
    EXPECT_NE(dc.GetClipBox(&box), NULLREGION);
    dc.FillSolidRect(0, 0, 100, 100, kRed);
    EXPECT_EQ(At(image, 50, 50), kRed);
    EXPECT_EQ(At(image, 10, 10), kRed);
    EXPECT_EQ(At(image, 95, 95), kRed);
    EXPECT_EQ(At(image, 20, 80), kWhite);
    EXPECT_EQ(At(image, 80, 20), kWhite);
}

// Runs the long band under both fill modes and names each instance after its mode.
INSTANTIATE_TEST_SUITE_P(FillModes, LongClipPathTest, ::testing::Values(ALTERNATE, WINDING),
                         [](const auto& info) {
                             return std::string(info.param == ALTERNATE ? "Alternate" : "Winding");
                         });

// Clip paths of several figures: the clip holds the pixels of each figure
// alone under the fill rule, joined one after another in the order drawn,
// by parity for ALTERNATE and by union for WINDING.
struct ClipFiguresCase {
    // Used both to print a case and as the instance name.
    const char* name;
    int fillMode;
    // All the figures' vertices, end to end; counts[i] is how many of them belong to figure i, as
    // PolyPolygon takes them.
    std::vector<POINT> points;
    std::vector<int> counts;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ClipFiguresCase& c, std::ostream* os) {
    *os << c.name;
}

// Overlapping squares, each 10 pixels further right and down.
ClipFiguresCase Squares(const char* name, int fillMode, int squares) {
    // Square i has its corner at 5 + 10i and is 40 wide and 30 high. With seven squares, the last
    // spans 65..105 by 65..95, which is still on the 200 x 150 device.
    ClipFiguresCase c{name, fillMode, {}, {}};
    for (int i = 0; i < squares; ++i) {
        const int at = 5 + 10 * i;
        c.points.insert(c.points.end(),
                        {{at, at}, {at + 40, at}, {at + 40, at + 30}, {at, at + 30}});
        c.counts.push_back(4);
    }
    return c;
}

// Small triangles strewn over two large squares that overlap, and a star
// whose points overlap its middle.
ClipFiguresCase Strewn(const char* name, int fillMode, int triangles) {
    // Starts with the first large square, 10..110 by 10..90.
    ClipFiguresCase c{name, fillMode, {{10, 10}, {110, 10}, {110, 90}, {10, 90}}, {4}};
    unsigned seed = 11;
    // A linear congruential generator with a fixed seed, so every run scatters the same triangles.
    // It takes the state from bit 16 up, modulo range, giving 0..range - 1.
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < triangles; ++i) {
        // Each triangle reaches at most 11 right and 6 down from its start, so it stays on the
        // device: 187 + 11 = 198 < 200 and 141 + 6 = 147 < 150.
        const int x = next(188);
        const int y = next(142);
        c.points.insert(c.points.end(),
                        {{x, y}, {x + 3 + next(9), y + next(4)}, {x + next(5), y + 6}});
        c.counts.push_back(3);
    }
    // The second large square overlaps the first over 60..110 by 50..90, and the five-pointed star
    // follows it as the last figure.
    c.points.insert(c.points.end(), {{60, 50}, {180, 50}, {180, 130}, {60, 130}});
    c.points.insert(c.points.end(), {{100, 20}, {130, 140}, {40, 60}, {160, 60}, {70, 140}});
    c.counts.insert(c.counts.end(), {4, 5});
    return c;
}

// Figures across the device's edges and wholly off it, overlapping one
// inside: those off the device add nothing, those across it their part.
ClipFiguresCase Straddling(const char* name, int fillMode) {
    // Six rectangles on a 200 x 150 device: one over the top-left corner, one overlapping it from
    // the origin, one across the bottom-right corner, one wholly right of the device, one wholly
    // left of it and one across the left edge.
    return ClipFiguresCase{name,
                           fillMode,
                           {{-20, -20}, {30, -20}, {30, 30},   {-20, 30},  {0, 0},     {50, 0},
                            {50, 40},   {0, 40},   {190, 140}, {230, 140}, {230, 170}, {190, 170},
                            {250, 10},  {300, 10}, {300, 60},  {250, 60},  {-50, 50},  {-10, 50},
                            {-10, 90},  {-50, 90}, {-30, 100}, {40, 100},  {40, 140},  {-30, 140}},
                           {4, 4, 4, 4, 4, 4}};
}

class ClipPathFiguresTest : public ::testing::TestWithParam<ClipFiguresCase> {};

TEST_P(ClipPathFiguresTest, ClipsToTheFiguresJoinedInTurn) {
    const ClipFiguresCase& c = GetParam();
    // The expected clip is built from Qt regions under the matching rule, independently of the
    // context under test.
    const Qt::FillRule rule = c.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    QRegion joined;
    std::size_t first = 0;
    for (const int count : c.counts) {
        QPolygon figure;
        for (int k = 0; k < count; ++k)
            figure << QPoint(c.points[first + k].x, c.points[first + k].y);
        const QRegion part(figure, rule);
        // Two overlapping figures leave their overlap out of the expected region under ALTERNATE;
        // under WINDING it stays in.
        joined = rule == Qt::OddEvenFill ? joined.xored(part) : joined.united(part);
        first += static_cast<std::size_t>(count);
    }
    QImage expected = Filled(200, 150, kWhite);
    {
        QPainter painter(&expected);
        painter.setClipRegion(joined);
        painter.fillRect(expected.rect(), Qt::black);
    }
    QImage image = Filled(200, 150, kWhite);
    {
        CImageDC dc(image);
        dc.SetPolyFillMode(c.fillMode);
        dc.BeginPath();
        ASSERT_TRUE(
            dc.PolyPolygon(c.points.data(), c.counts.data(), static_cast<int>(c.counts.size())));
        dc.EndPath();
        ASSERT_TRUE(dc.SelectClipPath(RGN_COPY));
        dc.FillSolidRect(0, 0, 200, 150, kBlack);
    }
    // Guards against a match of two blank images: the expected image must have some black.
    EXPECT_GT(CountChanged(expected, kWhite), 0);
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixel(x, y) != expected.pixel(x, y);
    // Every pixel must match exactly.
    EXPECT_EQ(differing, 0);
}

// A paint in bands gives each band a context held to its rows: each makes
// the pixels of its rows only, and together they paint what one context
// paints.
TEST_P(ClipPathFiguresTest, BandsClipAsOneContextDoes) {
    const ClipFiguresCase& c = GetParam();
    // The optional builds the context in place, either held to the given part of the image or over
    // all of it.
    const auto paint = [&c](QImage& image, const std::optional<QRect>& part) {
        std::optional<CImageDC> dc;
        if (part)
            dc.emplace(image, *part);
        else
            dc.emplace(image);
        dc->SetPolyFillMode(c.fillMode);
        dc->BeginPath();
        dc->PolyPolygon(c.points.data(), c.counts.data(), static_cast<int>(c.counts.size()));
        dc->EndPath();
        ASSERT_TRUE(dc->SelectClipPath(RGN_COPY));
        // The fill names the whole device; a context held to a part paints only that part's rows.
        dc->FillSolidRect(0, 0, 200, 150, kBlack);
    };
    QImage whole = Filled(200, 150, kWhite);
    paint(whole, std::nullopt);
    QImage banded = Filled(200, 150, kWhite);
    // Bands of uneven heights, so that their edges cross figures anywhere.
    for (const auto& [top, bottom] : {std::pair{0, 7}, {7, 48}, {48, 49}, {49, 101}, {101, 150}})
        paint(banded, QRect(0, top, 200, bottom - top));
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            differing += banded.pixel(x, y) != whole.pixel(x, y);
    // The banded image must equal the single paint pixel for pixel.
    EXPECT_EQ(differing, 0);
}

// Each case carries its own name, which the last argument returns for the instance.
INSTANTIATE_TEST_SUITE_P(Figures, ClipPathFiguresTest,
                         ::testing::Values(Squares("OneSquare", ALTERNATE, 1),
                                           Squares("ThreeSquaresAlternate", ALTERNATE, 3),
                                           Squares("SevenSquaresAlternate", ALTERNATE, 7),
                                           Squares("SevenSquaresWinding", WINDING, 7),
                                           Strewn("StrewnTrianglesAlternate", ALTERNATE, 300),
                                           Strewn("StrewnTrianglesWinding", WINDING, 300),
                                           Straddling("StraddlingAlternate", ALTERNATE),
                                           Straddling("StraddlingWinding", WINDING)),
                         [](const ::testing::TestParamInfo<ClipFiguresCase>& info) {
                             return info.param.name;
                         });

// Each of the eight bands of a paint made the clip path's pixels over the
// whole device, eight times one paint's work. A band makes its own rows'.
TEST(PathAndClipTest, BandMakesOnlyItsRowsOfAClipPath_Mended) {
    // Two triangles to each cell of 2 x 2 pixels over the whole device.
    constexpr int kSide = 256;
    // Each 2 x 2 cell becomes two triangles that share its diagonal: 128 x 128 cells give 32,768
    // figures of 3 points.
    std::vector<POINT> points;
    for (int y = 0; y < kSide; y += 2)
        for (int x = 0; x < kSide; x += 2)
            points.insert(points.end(),
                          {{x, y}, {x + 2, y}, {x + 2, y + 2}, {x, y}, {x + 2, y + 2}, {x, y + 2}});
    // Every figure has 3 points, so counts holds points.size() / 3 entries, each 3.
    const std::vector<int> counts(points.size() / 3, 3);
    const auto clipBytes = [&](const std::optional<QRect>& part) {
        QImage image = Filled(kSide, kSide, kWhite);
        std::optional<CImageDC> dc;
        if (part)
            dc.emplace(image, *part);
        else
            dc.emplace(image);
        dc->BeginPath();
        dc->PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
        dc->EndPath();
        // Created after the path is built and just before SelectClipPath, so the measured bytes
        // cover the clip selection rather than the path.
        const HeapCount heap;
        EXPECT_TRUE(dc->SelectClipPath(RGN_COPY));
        return heap.Bytes();
    };
    const std::size_t whole = clipBytes(std::nullopt);
    // The band covers rows 128 to 159, an eighth of the device. Its clip may take at most a
    // quarter of the bytes the whole device's clip takes.
    const std::size_t band = clipBytes(QRect(0, kSide / 2, kSide, kSide / 8));
    EXPECT_LE(band, whole / 4) << "bytes for the band's clip, " << whole << " for the device's";
}

TEST(PathAndClipTest, PathToRegionFollowsThePolygon) {
    CRecordingDC dc;
    dc.BeginPath();
    const POINT triangle[3] = {{0, 0}, {100, 0}, {0, 100}};
    dc.Polygon(triangle, 3);
    dc.EndPath();
    CRgn region;
    ASSERT_TRUE(dc.PathToRegion(&region));
    EXPECT_TRUE(region.PtInRegion(10, 10));
    // (0, 0) is a vertex and counts as inside, while (60, 60) lies past the long edge x + y = 100.
    EXPECT_TRUE(region.PtInRegion(0, 0));
    EXPECT_FALSE(region.PtInRegion(60, 60));
    // Converting to a region uses up the path, so a second conversion fails.
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);
    CRgn unused;
    EXPECT_FALSE(dc.PathToRegion(&unused));
}

TEST(PathAndClipTest, ClipRegionsCombineWithTheCurrentClip) {
    // The 100 x 100 device is the starting clip. AND with the left half leaves that half; OR with
    // the top half makes an L shape whose box is the whole device. XOR with the top half then
    // leaves (0, 50, 50, 100).
    CRecordingDC dc(CDeviceCaps(100, 100));
    CRgn left;
    left.CreateRectRgn(0, 0, 50, 100);
    EXPECT_EQ(dc.SelectClipRgn(&left, RGN_AND), SIMPLEREGION);
    CRgn top;
    top.CreateRectRgn(0, 0, 100, 50);
    EXPECT_EQ(dc.SelectClipRgn(&top, RGN_OR), COMPLEXREGION);
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 100, 100));
    EXPECT_EQ(dc.SelectClipRgn(&top, RGN_XOR), SIMPLEREGION);
    dc.GetClipBox(&box);
    EXPECT_EQ(CRect(box), CRect(0, 50, 50, 100));
    // (60, 60)-(70, 70) lies outside that square, so intersecting empties the clip.
    EXPECT_EQ(dc.IntersectClipRect(60, 60, 70, 70), NULLREGION);
    EXPECT_EQ(dc.GetClipBox(&box), NULLREGION);
    CRgn empty;
    // A region never created, a null region with RGN_AND, and the unknown mode 42 each give ERROR;
    // only a null region with the default mode removes the clip.
    EXPECT_EQ(dc.SelectClipRgn(&empty), ERROR);
    EXPECT_EQ(dc.SelectClipRgn(nullptr, RGN_AND), ERROR);
    EXPECT_EQ(dc.SelectClipRgn(&top, 42), ERROR);
}

TEST(PathAndClipTest, ClipBoxUnderAnUpwardMapping) {
    CRecordingDC dc(CDeviceCaps(200, 100));
    // The mapping gives logical x = device x / 2 and logical y = (100 - device y) / 2, so the 200
    // x 100 device spans logical 0..100 by 0..50.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, -2);
    dc.SetViewportOrg(0, 100);
    RECT box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 100, 50));
    // Logical (10, 40)-(30, 20) is device (20, 20)-(60, 60).
    dc.IntersectClipRect(10, 40, 30, 20);
    dc.GetClipBox(&box);
    // The logical box comes back with top below bottom, 20 before 40, even though y runs upwards.
    EXPECT_EQ(CRect(box), CRect(10, 20, 30, 40));
}

TEST(PathAndClipTest, CallsFromTheCurrentPositionContinueTheFigure) {
    CRecordingDC dc;
    dc.BeginPath();
    dc.MoveTo(0, 0);
    const POINT lines[2] = {{10, 0}, {10, 10}};
    EXPECT_TRUE(dc.PolylineTo(lines, 2));
    const POINT curve[3] = {{10, 20}, {0, 20}, {0, 10}};
    EXPECT_TRUE(dc.PolyBezierTo(curve, 3));
    EXPECT_TRUE(dc.CloseFigure());
    // The next line starts a new figure.
    dc.LineTo(5, 5);
    dc.EndPath();

    const Path path = ReadPath(dc);
    EXPECT_EQ(Coordinates(path),
              (std::vector<std::pair<int, int>>{
                  {0, 0}, {10, 0}, {10, 10}, {10, 20}, {0, 20}, {0, 10}, {0, 10}, {5, 5}}));
    EXPECT_EQ(path.types,
              (std::vector<BYTE>{PT_MOVETO, PT_LINETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO,
                                 PT_BEZIERTO | PT_CLOSEFIGURE, PT_MOVETO, PT_LINETO}));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 5));
}

TEST(PathAndClipTest, ClosedFigureIsStrokedBackToItsStart) {
    // Closing adds the segment from (17, 17) back to (2, 2), which passes through (9, 9). Without
    // it, only the top and right sides are stroked and that pixel stays white.
    const auto stroke = [](bool close) {
        QImage image = Filled(20, 20, kWhite);
        CImageDC dc(image);
        dc.BeginPath();
        dc.MoveTo(2, 2);
        const POINT lines[2] = {{17, 2}, {17, 17}};
        dc.PolylineTo(lines, 2);
        if (close)
            dc.CloseFigure();
        dc.EndPath();
        dc.StrokePath();
        return image;
    };
    EXPECT_EQ(At(stroke(true), 9, 9), kBlack);
    EXPECT_EQ(At(stroke(false), 9, 9), kWhite);
}

struct ContinuationCase {
    const char* name;
    std::vector<POINT> points;
    // When true, PolyBezierTo is called, taking points in threes after the current position;
    // otherwise PolylineTo is called.
    bool curve;
    // Whether the call is expected to succeed and draw.
    bool drawn;
};

void PrintTo(const ContinuationCase& c, std::ostream* out) {
    *out << c.name;
}

class Continuations : public testing::TestWithParam<ContinuationCase> {};

TEST_P(Continuations, DrawFromTheCurrentPositionAndMoveIt) {
    const ContinuationCase& c = GetParam();
    QImage image = Filled(40, 40, kWhite);
    CImageDC dc(image);
    dc.MoveTo(5, 5);
    const int count = static_cast<int>(c.points.size());
    const BOOL drawn =
        c.curve ? dc.PolyBezierTo(c.points.data(), count) : dc.PolylineTo(c.points.data(), count);
    EXPECT_EQ(drawn != FALSE, c.drawn);
    // A failed call must leave both the image and the current position untouched.
    if (!c.drawn) {
        EXPECT_EQ(CountChanged(image, kWhite), 0);
        EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 5));
        return;
    }
    // The first stretch leaves the current position: the pixel after it is drawn.
    EXPECT_EQ(At(image, 6, 5), kBlack);
    // The current position ends on the last point passed.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(c.points.back()));
}

// CurveShortOfAPoint passes two points, which is not a multiple of three, and NoLine passes none;
// both are expected to fail and draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Continuations,
    testing::Values(ContinuationCase{"OneLine", {{30, 5}}, false, true},
                    ContinuationCase{"TwoLines", {{30, 5}, {30, 30}}, false, true},
                    ContinuationCase{"NoLine", {}, false, false},
                    ContinuationCase{"OneCurve", {{15, 5}, {30, 10}, {30, 30}}, true, true},
                    ContinuationCase{"TwoCurves",
                                     {{15, 5}, {30, 10}, {30, 30}, {20, 35}, {10, 35}, {5, 30}},
                                     true,
                                     true},
                    ContinuationCase{"CurveShortOfAPoint", {{15, 5}, {30, 10}}, true, false}),
    [](const testing::TestParamInfo<ContinuationCase>& info) {
        return std::string(info.param.name);
    });

TEST(PathAndClipTest, CloseFigureNeedsAnOpenPath) {
    CRecordingDC dc;
    EXPECT_FALSE(dc.CloseFigure());
    dc.BeginPath();
    dc.EndPath();
    // After EndPath there is no open figure left to close.
    EXPECT_FALSE(dc.CloseFigure());
}

} // namespace
