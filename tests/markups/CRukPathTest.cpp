/*
 * Tests a CRukPath built from two AreaMark groups: a filled square holding one polygon outline,
 * and a circle whose area is cut out of it. CutOutFixture assembles the parts from its own
 * members, and each test reads the result through one route: pixels drawn on a QImage, pixels
 * drawn inside a clipped band, hit tests and the Offset calls that follow them, or the archived
 * bytes and the object loaded back from them. Drawing and hit tests depend on the extents computed
 * in the fixture.
 */
#include "MarkupTestSupport.h"

#include "entities/CRukCircle.h"
#include "entities/CRukPolygon.h"
#include "entities/EntityKinds.h"
#include "markups/CRukPath.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/mfc/CArchiveException.h"
#include "tests/entities/ShapeTestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A closed markup for the cut-out: a group of one outline with a markup's
// kind, archived with its kind before the group body.
class AreaMark : public CRukMark {
    DECLARE_SERIAL(AreaMark)

public:
    AreaMark() : CRukMark(MarkupKind(0x08)) {}
    explicit AreaMark(int kind) : CRukMark(kind) {}

    // The kind is written before the group body and read back in the same order. Swapping either
    // side would make every later field of the archive misaligned.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_kind;
        else
            ar >> m_kind;
        CRukGroup::Serialize(ar);
    }
};

// Registers AreaMark for dynamic creation, so LoadObject can rebuild the children of an archived
// path. This relies on the default constructor above.
IMPLEMENT_SERIAL(AreaMark, CObject, 0)

namespace {

// A COLORREF stores red in its low byte, so this value is pure red and the next is pure blue.
constexpr COLORREF kRedRef = 0x0000FF;
constexpr COLORREF kBlueRef = 0xFF0000;

// The square (0, 0)-(1000, 1000) with a circle of radius 200 around its
// middle cut out of it; the markups and outlines are the fixture's.
class CutOutFixture : public ::testing::Test {
protected:
    CutOutFixture() {
        m_outline.SetFirstPoint(0, 0);
        m_outline.AppendPoint(1000, 0);
        m_outline.AppendPoint(1000, 1000);
        m_outline.AppendPoint(0, 1000);
        m_outline.RecalcExtents();
        // The second point lies 200 units from the centre, which the radius check in the
        // hole-editing test reads back as the radius.
        m_hole.SetFirstPoint(500, 500);
        m_hole.AppendPoint(700, 500);
        m_hole.RecalcExtents();
        // The parts are fixture members added by address, so the path only points at them. m_path
        // is declared after them and is therefore destroyed first.
        m_square.AddChild(&m_outline);
        m_circle.AddChild(&m_hole);
        for (CRukEntity* part :
             std::initializer_list<CRukEntity*>{&m_outline, &m_hole, &m_square, &m_circle})
            part->SetLayerName("RED");
        // These flags are archived with the children; the loading test expects 4 on the second
        // child.
        m_outline.m_childFlag = m_square.m_childFlag = 3;
        m_hole.m_childFlag = m_circle.m_childFlag = 4;
        m_square.RecalcExtents();
        m_circle.RecalcExtents();
        m_path.AddChild(&m_square);
        m_path.AddChild(&m_circle);
        m_path.SetLayerName("RED");
        m_path.SetColor(kBlueRef);
        m_path.SetFillColor(kRedRef);
        m_path.SetFillType(3);
        m_path.SetTransparent(0);
        m_path.SetLineWidth(400);
        m_path.RecalcExtents();
        m_settings.m_lineScale = 1.0;
    }

    // The cut-out on a white 100 x 100 picture at a tenth of a pixel per unit.
    QImage Drawn() {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        CImageDC dc(image);
        // A scale of 0.1 maps the 1000-unit square onto all 100 pixels, putting the hole's centre
        // at (50, 50) with a radius of 20 pixels.
        m_path.DrawA(&m_document, &dc, 0, 0, 0.1, 1.0, &m_settings, FALSE, RECT{0, 0, 100, 100});
        return image;
    }

    CRukPolygon m_outline;
    CRukCircle m_hole;
    AreaMark m_square{MarkupKind(0x0A)};
    AreaMark m_circle{MarkupKind(0x08)};
    CRukPath m_path;
    FakeMarkupDocument m_document;
    CDrawDefaults m_settings = MarkupSettings();
};

TEST_F(CutOutFixture, TheHoleStaysClearAndOnlyTheInnerHalfOfItsOutlineShows) {
    const QImage image = Drawn();
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(Qt::white)) << "the hole";
    // This pixel is 17 pixels from the centre. It lies inside the inner half of the hole's 8-pixel
    // outline (16 to 24), which is not painted.
    EXPECT_EQ(QColor(image.pixel(50, 33)), QColor(Qt::white)) << "inside the hole's outline";
    EXPECT_EQ(QColor(image.pixel(10, 50)), QColor(Qt::red)) << "the ring";
    EXPECT_EQ(QColor(image.pixel(50, 10)), QColor(Qt::red)) << "the ring";
    // The outlines are 8 pixels wide; only the 4 on the ring's side show.
    EXPECT_EQ(QColor(image.pixel(50, 26)), QColor(Qt::blue)) << "the hole's outline";
    EXPECT_EQ(QColor(image.pixel(72, 50)), QColor(Qt::blue)) << "the hole's outline";
    EXPECT_EQ(QColor(image.pixel(1, 50)), QColor(Qt::blue)) << "the outer outline";
    EXPECT_EQ(QColor(image.pixel(6, 50)), QColor(Qt::red)) << "the outer outline's outer half";
}

TEST_F(CutOutFixture, WithoutChildrenNothingIsDrawnOrHit) {
    CRukPath empty;
    empty.SetFillType(3);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    CImageDC dc(image);
    // Even with a fill type set, a path with no children paints nothing and reports no hit.
    empty.DrawA(&m_document, &dc, 0, 0, 1.0, 1.0, &m_settings, FALSE, RECT{0, 0, 20, 20});
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::white).rgb());
    CRecordingDC recording;
    EXPECT_EQ(empty.HitTest(&recording, &m_document, 5, 5), 0);
}

TEST_F(CutOutFixture, ExtentsAreTheChildrensAndTheLayerReachesEveryPart) {
    EXPECT_EQ((std::vector<int>{m_path.m_minX, m_path.m_minY, m_path.m_maxX, m_path.m_maxY}),
              (std::vector<int>{0, 0, 1000, 1000}));
    // The layer set on the path is expected to reach the groups and their outlines as well.
    EXPECT_EQ((POINT{m_path.m_x1, m_path.m_y1}), (POINT{0, 1000}));
    m_path.SetLayerName("CUT");
    for (const CRukEntity* part : std::initializer_list<const CRukEntity*>{
             &m_outline, &m_hole, &m_square, &m_circle, &m_path})
        EXPECT_EQ(part->GetLayerName(), "CUT");
}

TEST_F(CutOutFixture, KeepsItsAttributesFromItsChildren) {
    // Line and fill type stay on the path alone. The outline keeps its own line type 1 and fill
    // type 0.
    m_path.SetLineType(0);
    m_path.SetFillType(5);
    EXPECT_EQ(m_outline.GetLineType(), 1);
    EXPECT_EQ(m_outline.GetFillType(), 0);
    EXPECT_EQ(m_path.GetFillType(), 5);
    EXPECT_EQ(m_path.GetLineWidth(), 400);
}

// A cut-out drawn on one band of a view painted in bands, its context
// clipped to a strip a pan uncovers: within that clip it paints what the
// whole picture has there, nothing beyond it, and it leaves the clip to
// what is drawn after it.
struct BandDrawCase {
    const char* name;
    void (*draw)(CRukPath& path, FakeMarkupDocument& document, CDC* dc,
                 const CDrawDefaults& settings);
};

void PrintTo(const BandDrawCase& draw, std::ostream* out) {
    *out << draw.name;
}

constexpr RECT kPicture{0, 0, 100, 100};

const BandDrawCase kBandDraws[] = {
    {"drawing",
     [](CRukPath& path, FakeMarkupDocument& document, CDC* dc, const CDrawDefaults& settings) {
         path.DrawA(&document, dc, 0, 0, 0.1, 1.0, &settings, FALSE, kPicture);
     }},
    {"selected",
     [](CRukPath& path, FakeMarkupDocument& document, CDC* dc, const CDrawDefaults& settings) {
         // Draw takes a green selection colour where DrawA takes its own arguments, so both
         // drawing routes are held to the same clipping rule.
         path.Draw(&document, dc, 0, 0, 0.1, RGB(0, 200, 0), &settings, kPicture);
     }},
};

class CutOutOnABandTest : public CutOutFixture,
                          public ::testing::WithParamInterface<BandDrawCase> {};

TEST_P(CutOutOnABandTest, KeepsToTheBandsClipAndLeavesIt) {
    // Drawn without any band or clip, this image is the reference that every pixel inside the clip
    // must match.
    QImage whole(100, 100, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        CImageDC dc(whole);
        GetParam().draw(m_path, m_document, &dc, m_settings);
    }
    // Rows 30 to 59 as the band, columns 20 to 79 as the strip: the ring,
    // the hole and its outline.
    const QRect rows(0, 30, 100, 30);
    const QRect strip(20, 0, 60, 100);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    CImageDC dc(image, rows);
    // QRect::right() is inclusive (20 + 60 − 1 = 79) while GDI's right edge is exclusive, hence
    // the + 1, giving 80.
    dc.IntersectClipRect(strip.left(), strip.top(), strip.right() + 1, strip.bottom() + 1);
    GetParam().draw(m_path, m_document, &dc, m_settings);
    RECT box{};
    // The expected box is the strip alone, from 0 to 100. If drawing left its own clipping in the
    // context, this box would differ.
    dc.GetClipBox(&box);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{20, 0, 80, 100}));
    // Drawn after the cut-out, and kept to the strip as well.
    const RECT last{0, 57, 100, 60};
    // Painted after the cut-out, the black rows show whether the clip left in the context still
    // confines later drawing.
    dc.FillSolidRect(&last, RGB(0, 0, 0));
    // This is (20, 30)-(79, 59): only here may anything differ from white.
    const QRect shown = rows & strip;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor expected(Qt::white);
            if (shown.contains(x, y))
                expected = y >= 57 ? QColor(Qt::black) : QColor(whole.pixel(x, y));
            // Counts pixels that really came from the cut-out, so an image left white cannot pass.
            // Of the 60 × 27 pixels above the black rows, more than 100 must be coloured.
            drawn += expected != QColor(Qt::white) && expected != QColor(Qt::black);
            ASSERT_EQ(QColor(image.pixel(x, y)), expected) << "pixel " << x << "," << y;
        }
    }
    EXPECT_GT(drawn, 100) << "the strip shows too little of the cut-out";
}

INSTANTIATE_TEST_SUITE_P(Draws, CutOutOnABandTest, ::testing::ValuesIn(kBandDraws),
                         [](const ::testing::TestParamInfo<BandDrawCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Hits and the edits they steer

TEST_F(CutOutFixture, InsideTheFilledRingHitsTheWhole) {
    CRecordingDC dc;
    // (100, 500) lies inside the ring, 100 units from the square's left edge; the fill makes it a
    // hit.
    EXPECT_EQ(m_path.HitTest(&dc, &m_document, 100, 500), 1);
    EXPECT_EQ(m_path.GetHitChild(), 0);
    EXPECT_EQ(m_path.HitTest(&dc, &m_document, 500, 500), 0) << "the hole is not the shape";
    // After this hit, Offset moves both children. The hole's left extent goes from 500 − 200 = 300
    // to 310.
    m_path.Offset(10, 0);
    EXPECT_EQ(m_outline.m_points[0], (POINT{10, 0}));
    EXPECT_EQ(m_hole.m_minX, 310) << "the hole moves with it";
}

TEST_F(CutOutFixture, WithoutAFillOnlyTheOutlinesHit) {
    // With fill type 0, the interior of the ring no longer counts as a hit.
    m_path.SetFillType(0);
    CRecordingDC dc;
    EXPECT_EQ(m_path.HitTest(&dc, &m_document, 100, 500), 0);
}

TEST_F(CutOutFixture, AHitOnTheHolesOutlineMovesTheHoleAlone) {
    CRecordingDC dc;
    // (700, 500) lies on the hole's outline, so hit child 1 is recorded.
    ASSERT_EQ(m_path.HitTest(&dc, &m_document, 700, 500), 1);
    EXPECT_EQ(m_path.GetHitChild(), 1);
    const std::vector<POINT> outline = VerticesOf(m_outline);
    // Offset follows the recorded hit child: the square's vertices stay put, while the hole's
    // bottom extent goes from 700 to 800 and its radius stays 200.
    m_path.Offset(0, 100);
    EXPECT_EQ(VerticesOf(m_outline), outline);
    EXPECT_EQ(static_cast<const CRukCircle&>(m_hole).GetRadius(), 200);
    EXPECT_EQ(m_hole.m_maxY, 800);
}

// ---- Archive

TEST_F(CutOutFixture, TheBodyKeepsItsOwnFieldsAndRebuildsItsExtents) {
    m_path.m_tag = "t";
    m_path.SetName("n");
    m_path.SetLineType(2);
    m_path.SetLineTypeScale(1500);
    m_path.SetThirdColor(0x00FF00);
    // Only the start of the archive is compared, since the archived children follow it. The fields
    // appear in this order: layer, line type, line type scale, line width, colour, fill type, fill
    // colour, third colour, two zero bytes, tag, name and a final word of 2.
    const std::vector<BYTE> stored = StoreObject(m_path);
    Bytes expected = ClassRecord(0, "CRukPath");
    expected.Text("RED").Word(2).Long(1500).Word(400).Long(kBlueRef).Word(3).Long(kRedRef);
    expected.Long(0x00FF00).Byte(0).Byte(0).Text("t").Text("n").Word(2);
    ASSERT_GT(stored.size(), expected.Get().size());
    EXPECT_EQ(std::vector<BYTE>(stored.begin(),
                                stored.begin() + static_cast<long>(expected.Get().size())),
              expected.Get());

    std::unique_ptr<CObject> object(LoadObject(stored));
    auto* loaded = dynamic_cast<CRukPath*>(object.get());
    ASSERT_NE(loaded, nullptr);
    const std::vector<CRukEntity*> children = ChildrenOf(*loaded);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1]->m_childFlag, 4);
    // The extents are not among the archived fields checked above, so these values are recomputed
    // from the loaded children.
    EXPECT_EQ((std::vector<int>{loaded->m_minX, loaded->m_minY, loaded->m_maxX, loaded->m_maxY}),
              (std::vector<int>{0, 0, 1000, 1000}));
    // Storing the loaded object again must give the same bytes, which proves every field survives
    // the round trip.
    EXPECT_EQ(StoreObject(*loaded), stored);
    // The unique_ptr frees only the path, so the test deletes the loaded groups and their outlines
    // itself.
    for (CRukEntity* child : children) {
        for (CRukEntity* outline : ChildrenOf(*child))
            delete outline;
        delete child;
    }
}

TEST_F(CutOutFixture, MendedSixteenBitFieldsAreSignExtended) {
    // These fields are archived as 16-bit words. −1 goes out as 0xFFFF and must come back as −1,
    // not 65535, so the loader has to sign-extend it.
    m_path.SetLineWidth(-1);
    m_path.SetFillType(-2);
    const std::vector<BYTE> stored = StoreObject(m_path);
    std::unique_ptr<CObject> object(LoadObject(stored));
    auto* loaded = dynamic_cast<CRukPath*>(object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetLineWidth(), -1);
    EXPECT_EQ(loaded->GetFillType(), -2);
    for (CRukEntity* child : ChildrenOf(*loaded)) {
        for (CRukEntity* outline : ChildrenOf(*child))
            delete outline;
        delete child;
    }
}

} // namespace
