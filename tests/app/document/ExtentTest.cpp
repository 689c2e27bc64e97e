/*
 * Checks how the document works out its extent, scale and device size from what is shown, how it
 * converts between logical and device coordinates, and how it finds a print centre. Each case
 * fills a fresh CZumeoDoc through a DocumentBuilder, calls RecomputeVisibleExtent, RecomputeExtent
 * or ComputeScale, and then reads m_extent, m_scaleX, m_scaleY and the device size. In the table's
 * cases with a nonzero size, scaleX is 10000 over the longer side of the extent and scaleY is ten
 * times scaleX, so the longer device side comes out at 10000. Layer visibility, entity visibility,
 * line type and the dot kind decide what counts as shown.
 */
#include "DocumentBuilder.h"

#include "settings/CDrawDefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// One row of the table: fill builds the drawing and runs the recompute under test, and the other
// fields hold the expected results.
struct ExtentCase {
    const char* name;
    std::function<void(CZumeoDoc&, DocumentBuilder&)> fill;
    CDocExtent extent;
    double scaleX;
    double scaleY;
    int deviceWidth;
    int deviceHeight;
};

// Worked example: the wide drawing spans 2000 by 1000, so scaleX is 10000 / 2000 = 5 and scaleY is
// 50. The device size is 2000 × 5 by 1000 × 5, which is 10000 by 5000. A box of zero size takes
// scale 1 and a 100 by 100 device; an empty document gets 10000 by 10000.
TEST(ExtentTest, ExtentScaleAndDeviceSize) {
    const ExtentCase cases[] = {
        {"empty document", [](CZumeoDoc&, DocumentBuilder&) {}, {}, 1.0, 1.0, 10000, 10000},
        {"a single point",
         [](CZumeoDoc& doc, DocumentBuilder& build) {
             build.Drawing(kKindLine, "0", 500, 700, 500, 700);
             doc.RecomputeVisibleExtent(FALSE);
         },
         {500, 700, 500, 700},
         1.0,
         1.0,
         100,
         100},
        {"wide drawing",
         [](CZumeoDoc& doc, DocumentBuilder& build) {
             build.Drawing(kKindLine, "0", -1000, 0, 1000, 1000);
             doc.ComputeScale();
         },
         {-1000, 0, 1000, 1000},
         5.0,
         50.0,
         10000,
         5000},
        {"hidden layer, a dot and an invisible entity left out",
         [](CZumeoDoc& doc, DocumentBuilder& build) {
             build.Drawing(kKindLine, "0", 0, 0, 100, 50);
             build.Drawing(kKindLine, "off", 0, 0, 9000, 9000);
             build.Drawing(kKindDot, "0", -500, -500, -500, -500);
             // An entity with m_visible 0 is left out even on a shown layer. The dot and the line
             // on the hidden layer are left out as well, so only (0, 0)-(100, 50) remains.
             build.Drawing(kKindLine, "0", 0, 0, 400, 400)->m_visible = 0;
             doc.FindLayer("off")->m_visible = 0;
             doc.RecomputeVisibleExtent(FALSE);
         },
         {0, 0, 100, 50},
         100.0,
         1000.0,
         10000,
         5000},
        {"the paper rectangle",
         [](CZumeoDoc& doc, DocumentBuilder& build) {
             build.Drawing(kKindLine, "0", 0, 0, 100, 50);
             // With TRUE the extent becomes the sheet, placed so that m_paperOrigin lands on (0,
             // 0): it runs from (-100, -50) to (4200 - 100, 2970 - 50) and holds the line. The
             // device height is 2970 × 10000 / 4200 = 7071.4, which gives 7071.
             doc.m_paperSize = {4200, 2970};
             doc.m_paperOrigin = {100, 50};
             doc.RecomputeVisibleExtent(TRUE);
         },
         {-100, -50, 4100, 2920},
         10000.0 / 4200,
         100000.0 / 4200,
         10000,
         7071},
        {"paper not asked for: the loaded extent widened by the top objects",
         [](CZumeoDoc& doc, DocumentBuilder& build) {
             build.Drawing(kKindLine, "0", 0, 0, 100, 50);
             // RecomputeExtent starts from m_fullExtent and widens it by each object in
             // m_topObjects. The group at y -150 stretches the box to 100 by 200, and the taller
             // side gives scaleX 10000 / 200 = 50. Under FALSE the paper size set here is ignored.
             doc.m_fullExtent = doc.m_extent;
             doc.m_paperSize = {4200, 2970};
             auto* group = build.Drawing(kKindGroup, "0", 50, -150, 60, 10);
             doc.m_topObjects.AddTail(group);
             doc.RecomputeExtent(FALSE);
         },
         {0, -150, 100, 50},
         50.0,
         500.0,
         5000,
         10000},
    };
    // Each row gets its own document, so no extent carries over from the previous case.
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        CZumeoDoc doc;
        DocumentBuilder build(doc);
        c.fill(doc, build);
        EXPECT_EQ(doc.m_extent, c.extent);
        EXPECT_DOUBLE_EQ(doc.m_scaleX, c.scaleX);
        EXPECT_DOUBLE_EQ(doc.m_scaleY, c.scaleY);
        EXPECT_EQ(doc.GetDeviceWidth(), c.deviceWidth);
        EXPECT_EQ(doc.GetDeviceHeight(), c.deviceHeight);
    }
}

TEST(ExtentTest, AnEntityWithoutExtentsDoesNotWidenTheExtent) {
    CZumeoDoc doc;
    // This entity's extents are never set, and it must add nothing: the extent stays zero.
    auto* unset = new TestEntity(kKindLine);
    doc.AddEntity(unset);
    doc.AddToLayer(unset);
    doc.RecomputeVisibleExtent(FALSE);
    EXPECT_TRUE(doc.m_extent.IsZero());
}

TEST(ExtentTest, ExtentOfTheWholeIntRangeKeepsItsSize) {
    CZumeoDoc doc;
    // The width INT32_MAX - INT32_MIN = 4294967295 does not fit in 32 bits, yet the expected scale
    // takes it at full size. The height of 2147483648 then gives 2147483648 × 10000 / 4294967295 ≈
    // 5000.
    DocumentBuilder(doc).Drawing(kKindLine, "0", INT32_MIN, INT32_MIN, INT32_MAX, 0);
    doc.ComputeScale();
    EXPECT_DOUBLE_EQ(doc.m_scaleX, 10000.0 / 4294967295.0);
    EXPECT_EQ(doc.GetDeviceWidth(), 10000);
    EXPECT_EQ(doc.GetDeviceHeight(), 5000);
}

TEST(ExtentTest, ConversionsUseTheExtentMinimumAndScale) {
    CZumeoDoc doc;
    // The extent (1000, 2000)-(3000, 3000) is 2000 by 1000, so scaleX becomes 5.
    doc.ExtendExtent(1000, 2000, 3000, 3000);
    doc.ComputeScale();
    ASSERT_DOUBLE_EQ(doc.m_scaleX, 5.0);
    // Device coordinates are measured from the extent minimum: (1101 - 1000) × 5 = 505 and (2100 -
    // 2000) × 5 = 500, so the y axis is not flipped.
    const POINT device = doc.LogicalToDevicePoint(1101, 2100);
    EXPECT_EQ(device.x, 505);
    EXPECT_EQ(device.y, 500);
    const POINT back = doc.DeviceToLogicalPoint(device.x, device.y);
    EXPECT_EQ(back.x, 1101);
    EXPECT_EQ(back.y, 2100);
    EXPECT_EQ(doc.LogicalToDevice(3), 15);
    // 12 / 5 = 2.4 comes back as 2 logical units.
    EXPECT_EQ(doc.DeviceToLogical(12), 2);
}

TEST(ExtentTest, PaperCentreAndVisibleCentre) {
    CZumeoDoc doc;
    DocumentBuilder(doc).Drawing(kKindLine, "0", -7, 10, 100, 31);
    doc.m_paperSize = {4200, 2970};
    doc.m_paperOrigin = {100, 50};
    // With TRUE the centre is the middle of the sheet less the origin: 4200 / 2 - 100 = 2000 and
    // 2970 / 2 - 50 = 1435.
    const POINT paper = doc.GetPaperCenter(TRUE);
    EXPECT_EQ(paper.x, 2000);
    EXPECT_EQ(paper.y, 1435);
    // With FALSE it is the middle of the shown box (-7, 10)-(100, 31): 93 / 2 = 46.5 gives 46 and
    // 41 / 2 = 20.5 gives 20.
    const POINT visible = doc.GetPaperCenter(FALSE);
    EXPECT_EQ(visible.x, 46);
    EXPECT_EQ(visible.y, 20);
}

struct CentreCase {
    const char* name;
    std::function<void(CZumeoDoc&, DocumentBuilder&)> add;
    BOOL usePaper;
    POINT centre;
};

// Names the case in gtest's failure output in place of a dump of its bytes.
void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << c.name;
}

class PaperCentreTest : public ::testing::TestWithParam<CentreCase> {};

// The centre a scale print starts from is that of what can be seen: the
// box of (0, 0)-(100000, 100000) on layer "near" unless a case says
// otherwise.
TEST_P(PaperCentreTest, IsTheCentreOfWhatIsShown) {
    const CentreCase& c = GetParam();
    CZumeoDoc doc;
    DocumentBuilder build(doc);
    build.Drawing(kKindLine, "near", 0, 0, 100000, 100000);
    c.add(doc, build);
    const POINT centre = doc.GetPaperCenter(c.usePaper);
    EXPECT_EQ(centre.x, c.centre.x);
    EXPECT_EQ(centre.y, c.centre.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaperCentreTest,
    ::testing::Values(
        CentreCase{"ShownLayersOnly",
                   [](CZumeoDoc& doc, DocumentBuilder& build) {
                       build.Drawing(kKindLine, "far", 2000000, 0, 2100000, 100000);
                       doc.FindLayer("far")->m_visible = 0;
                   },
                   FALSE,
                   {50000, 50000}},
        CentreCase{"NotTheEntitiesDrawnWithoutALine",
                   [](CZumeoDoc&, DocumentBuilder& build) {
                       // m_lineType 0 drops this far line from the box, so the centre stays that
                       // of the near line.
                       build.Drawing(kKindLine, "near", 0, 0, 900000, 900000)->m_lineType = 0;
                   },
                   FALSE,
                   {50000, 50000}},
        CentreCase{"NotTheDots",
                   [](CZumeoDoc&, DocumentBuilder& build) {
                       build.Drawing(kKindDot, "near", 900000, 900000, 900000, 900000);
                   },
                   FALSE,
                   {50000, 50000}},
        CentreCase{"NothingShownIsTheOrigin",
                   [](CZumeoDoc& doc, DocumentBuilder&) { doc.FindLayer("near")->m_visible = 0; },
                   FALSE,
                   {0, 0}},
        CentreCase{"TheSheetWhenAsked",
                   [](CZumeoDoc& doc, DocumentBuilder&) {
                       // The centre of the sheet: 420000 / 2 - 10000 = 200000 and 297000 / 2 -
                       // 5000 = 143500.
                       doc.m_paperSize = {420000, 297000};
                       doc.m_paperOrigin = {10000, 5000};
                   },
                   TRUE,
                   {200000, 143500}},
        CentreCase{"NotTheSheetWhenNotAsked",
                   [](CZumeoDoc& doc, DocumentBuilder&) {
                       // A sheet size alone does not move the centre when usePaper is FALSE.
                       doc.m_paperSize = {420000, 297000};
                   },
                   FALSE,
                   {50000, 50000}},
        CentreCase{"NotASheetWithoutAHeight",
                   [](CZumeoDoc& doc, DocumentBuilder&) {
                       // A sheet of zero height is not used even when asked for, so the centre
                       // falls back to the shown box.
                       doc.m_paperSize = {420000, 0};
                   },
                   TRUE,
                   {50000, 50000}}),
    [](const ::testing::TestParamInfo<CentreCase>& info) { return std::string(info.param.name); });

struct SizeCase {
    UINT unit;
    double expectedHeight;
};

// With an extent height of 76000 and unit 1000, the ratio is 76000 / 1000 = 76. That gives a text
// and arrow size of 76 / 76 = 1 and a cloud size of 76 / 40 = 1.9. Unit 10 gives a ratio of 7600
// and sizes a hundred times larger.
TEST(ExtentTest, MarkupSizesFromTheHeightInUnits) {
    // A broken header's unit of 0 counts as the default 1000.
    const SizeCase cases[] = {{1000, 76.0}, {0, 76.0}, {10, 7600.0}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.unit);
        CZumeoDoc doc;
        doc.ExtendExtent(0, 0, 10, 76000);
        doc.m_unit = c.unit;
        CDrawDefaults settings;
        doc.RecalcMarkupSizes(settings);
        EXPECT_DOUBLE_EQ(doc.GetExtentRatio(), c.expectedHeight);
        EXPECT_DOUBLE_EQ(doc.m_textSize, c.expectedHeight / 76.0);
        EXPECT_DOUBLE_EQ(doc.m_arrowSize, c.expectedHeight / 76.0);
        EXPECT_DOUBLE_EQ(doc.m_cloudSize, c.expectedHeight / 40.0);
    }
}

// Only shown layers count toward the fit. Once "off" is hidden, the box is 2000 by 1000 and the
// size that counts as fit halves in height, to 32767 by 16383. A second argument of (5, 0) in
// place of (0, 0) is not fit.
TEST(ExtentTest, FitViewComparesWithTheFitOfTheDrawing) {
    CZumeoDoc doc;
    DocumentBuilder build(doc);
    build.Drawing(kKindLine, "0", 0, 0, 2000, 1000);
    build.Drawing(kKindLine, "off", 0, 0, 4000, 4000);
    doc.m_fullExtent = doc.m_extent;
    EXPECT_TRUE(doc.IsFitView({32767, 32767}, {0, 0}, TRUE));
    EXPECT_TRUE(doc.IsFitView({10000, 10000}, {0, 0}, FALSE));
    EXPECT_FALSE(doc.IsFitView({32767, 32767}, {5, 0}, TRUE));
    doc.FindLayer("off")->m_visible = 0;
    EXPECT_TRUE(doc.IsFitView({32767, 16383}, {0, 0}, TRUE));
}

} // namespace
