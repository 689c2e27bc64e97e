#include "plugins/dxf/CDxfInsertReader.h"

#include "DxfTestSupport.h"
#include "por/PorRecords.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using DxfTest::DrawingOf;
using DxfTest::EntitiesSection;

const std::string Tables = "  0\nSECTION\n  2\nTABLES\n"
                           "  0\nLAYER\n  2\nCYAN\n 62\n4\n"
                           "  0\nDIMSTYLE\n  2\nRED\n176\n1\n 41\n0.5\n 40\n2\n"
                           "  0\nDIMSTYLE\n  2\nPLAIN\n176\n256\n 41\n1\n"
                           "  0\nDIMSTYLE\n  2\nBARE\n140\n2.5\n"
                           "  0\nDIMSTYLE\n  2\nBYBLOCK\n176\n0\n"
                           // Dimension line red, extension lines by block,
                           // text by layer.
                           "  0\nDIMSTYLE\n  2\nPARTS\n176\n1\n177\n0\n178\n256\n"
                           "  0\nDIMSTYLE\n105\n30\n  2\nHUNDRED\n144\n100\n"
                           "  0\nDIMSTYLE\n  2\nPAPER\n144\n-2\n"
                           "  0\nDIMSTYLE\n  2\nHALVES\n 45\n0.5\n"
                           "  0\nDIMSTYLE\n  2\nONEPLACE\n271\n1\n"
                           "  0\nDIMSTYLE\n  2\nTICKS\n142\n0.5\n"
                           "  0\nDIMSTYLE\n105\n31\n  2\nARCH\n342\nA2\n"
                           "  0\nDIMSTYLE\n  2\nOLDTICK\n  5\n_OBLIQUE\n"
                           "  0\nDIMSTYLE\n  2\nOLDNONE\n  5\n_None\n"
                           "  0\nDIMSTYLE\n  2\nOWNARROW\n  5\nMyArrow\n"
                           "  0\nDIMSTYLE\n  2\nGAP\n 40\n2\n140\n0.2\n147\n0.5\n"
                           "  0\nBLOCK_RECORD\n  5\nA1\n  2\n_Dot\n"
                           "  0\nBLOCK_RECORD\n  5\nA2\n  2\n_ArchTick\n"
                           "  0\nENDSEC\n";

const std::string DimensionBlock = "  0\nSECTION\n  2\nBLOCKS\n"
                                   "  0\nBLOCK\n  2\n*D1\n 10\n0\n 20\n0\n"
                                   "  0\nLINE\n 62\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n"
                                   "  0\nENDBLK\n"
                                   "  0\nBLOCK\n  2\n_Dot\n 10\n0\n 20\n0\n"
                                   "  0\nCIRCLE\n 62\n0\n 10\n0\n 20\n0\n 40\n0.5\n"
                                   "  0\nENDBLK\n  0\nENDSEC\n";

std::vector<LONG> TypesOf(const DxfTest::Drawing& drawing) {
    std::vector<LONG> types;
    for (const PorRecord& record : drawing.records) {
        types.push_back(record.Type());
    }
    return types;
}

COLORREF NestedLineColor(const PorRecord& insert) {
    return DxfTest::Children(insert)[0].Get(PorLine::Pen)->color;
}

struct StyleColourCase {
    const char* name;
    std::string groups;
    COLORREF color; // of the block's by-block line
};

void PrintTo(const StyleColourCase& c, std::ostream* os) {
    *os << c.name;
}

class DimensionStyleColour : public ::testing::TestWithParam<StyleColourCase> {};

// A style colour wins over the dimension's own; by block and by layer leave
// the dimension's own, which an INSERT of the same block would give its
// by-block line (Mended: by block drew black).
TEST_P(DimensionStyleColour, ReachesTheBlocksByBlockLine) {
    const auto drawing =
        DrawingOf(Tables + DimensionBlock +
                  EntitiesSection("  0\nDIMENSION\n  2\n*D1\n" + GetParam().groups +
                                  " 12\n5\n 22\n0\n  0\nDIMENSION\n  2\n*D9\n"));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(NestedLineColor(drawing.records[0]), GetParam().color);
    EXPECT_EQ(DxfTest::Children(drawing.records[0])[0].Get(PorLine::Start)->x, 5000);
}

INSTANTIATE_TEST_SUITE_P(
    DimensionReader, DimensionStyleColour,
    ::testing::Values(
        StyleColourCase{"Red", "  3\nRED\n 62\n3\n", 0x0000FF},
        StyleColourCase{"ByBlockTakesTheDimensionsOwn_Mended", "  3\nBYBLOCK\n  8\nCYAN\n 62\n3\n",
                        0x00FF00},
        StyleColourCase{"ByBlockOnACyanLayer_Mended", "  3\nBYBLOCK\n  8\nCYAN\n", 0xFFFF00},
        StyleColourCase{"ByLayerLeavesTheDimensionsOwn", "  3\nPLAIN\n  8\nCYAN\n 62\n3\n",
                        0x00FF00},
        StyleColourCase{"ByLayerOnACyanLayer", "  3\nPLAIN\n  8\nCYAN\n", 0xFFFF00},
        StyleColourCase{"NotGivenTakesTheDimensionsOwn", "  3\nBARE\n 62\n3\n", 0x00FF00},
        StyleColourCase{"NoSuchStyle", "  3\nNONE\n 62\n3\n", 0x00FF00}),
    [](const auto& info) { return info.param.name; });

// Drawn without its block, each part takes its own style colour.
TEST(DimensionReader, StyleColoursOfTheLinesAndTextWithoutTheBlock_Mended) {
    const auto drawing = DrawingOf(
        Tables + EntitiesSection("  0\nDIMENSION\n  2\n*D7\n  3\nPARTS\n  8\nCYAN\n 62\n3\n"
                                 " 70\n32\n 10\n0\n 20\n10\n 11\n5\n 21\n11\n 13\n0\n 23\n0\n"
                                 " 14\n10\n 24\n0\n"));
    ASSERT_EQ(drawing.records.size(), 6u);
    EXPECT_EQ(drawing.records[0].Get(PorLine::Pen)->color, 0x00FF00u);
    EXPECT_EQ(drawing.records[1].Get(PorLine::Pen)->color, 0x00FF00u);
    EXPECT_EQ(drawing.records[2].Get(PorLine::Pen)->color, 0x0000FFu);
    EXPECT_EQ(drawing.records[5].Get(PorText::Color), 0x00FF00u);
}

std::string Dimension(const std::string& groups) {
    return "  0\nDIMENSION\n  5\nDM\n  8\n0\n  2\n*D7\n" + groups;
}

struct DimensionCase {
    const char* name;
    std::string groups;
    std::vector<LONG> types;
    std::string text; // of the last record, a text
};

void PrintTo(const DimensionCase& c, std::ostream* os) {
    *os << c.name;
}

class DimensionsWithoutBlock : public ::testing::TestWithParam<DimensionCase> {};

// Many writers leave a dimension's block out; the dimension must not vanish.
TEST_P(DimensionsWithoutBlock, AreDrawnFromTheirOwnGroupsMendsVanishingDimensions) {
    const auto drawing = DrawingOf(Tables + EntitiesSection(Dimension(GetParam().groups)));
    EXPECT_EQ(TypesOf(drawing), GetParam().types);
    if (!GetParam().text.empty() && !drawing.records.empty()) {
        EXPECT_EQ(drawing.records.back().Get(PorText::Text), GetParam().text);
    }
}

// Extension-line origins (0, 0) and (10, 0), the dimension line through
// (0, 10), the text in the middle above it.
const std::string Across = " 10\n0\n 20\n10\n 11\n5\n 21\n11\n 13\n0\n 23\n0\n 14\n10\n 24\n0\n";
// A circle of radius 5 about the origin, measured to (5, 0).
const std::string Radius = " 10\n0\n 20\n0\n 15\n5\n 25\n0\n";
// The x axis from (2, 0) to (10, 0), the diagonal from (10, 10) to (2, 2):
// they meet at the origin at 45 degrees.
const std::string TwoLines = " 13\n2\n 23\n0\n 14\n10\n 24\n0\n 10\n10\n 20\n10\n 15\n2\n 25\n2\n";

INSTANTIATE_TEST_SUITE_P(
    InsertReader, DimensionsWithoutBlock,
    ::testing::Values(
        DimensionCase{"Linear", " 70\n32\n" + Across + " 42\n10\n", {3, 3, 3, 6, 6, 14}, "10"},
        DimensionCase{"LinearTextAroundTheMeasurement",
                      " 70\n32\n" + Across + " 42\n10.25\n  1\n<> mm\n",
                      {3, 3, 3, 6, 6, 14},
                      "10.25 mm"},
        DimensionCase{"LinearOwnText",
                      " 70\n32\n" + Across + "  1\nA%%dB\n",
                      {3, 3, 3, 6, 6, 14},
                      "A\x81\x8B"
                      "B"},
        DimensionCase{
            "HiddenText", " 70\n32\n" + Across + " 42\n10\n  1\n \n", {3, 3, 3, 6, 6}, ""},
        DimensionCase{"Aligned",
                      " 70\n33\n 10\n-5\n 20\n5\n 11\n0\n 21\n10\n 13\n0\n 23\n0\n 14\n"
                      "10\n 24\n10\n 42\n14.14213562\n",
                      {3, 3, 3, 6, 6, 14},
                      "14.1421"},
        // The radius line with its arrow on the circle, the diameter line
        // with both (Mended: only their texts were drawn).
        DimensionCase{"Radius", " 70\n36\n" + Radius + " 42\n5\n", {3, 6, 14}, "R5"},
        DimensionCase{"Diameter",
                      " 70\n35\n 10\n-5\n 20\n0\n 15\n5\n 25\n0\n 42\n10\n",
                      {3, 6, 6, 14},
                      "\x83\xB3"
                      "10"},
        // Mended: without group 42 the measurement is taken from the points.
        DimensionCase{"RadiusMeasured", " 70\n36\n" + Radius, {3, 6, 14}, "R5"},
        DimensionCase{
            "RadiusMeasuredAroundText", " 70\n36\n  1\n<> max\n" + Radius, {3, 6, 14}, "R5 max"},
        DimensionCase{"DiameterMeasured",
                      " 70\n35\n  1\n<>\n 10\n-2.5\n 20\n0\n 15\n2.5\n 25\n0\n",
                      {3, 6, 6, 14},
                      "\x83\xB3"
                      "5"},
        // The arc across the arc point, between the legs, an arrow at
        // either end; the angle in degrees, stored in radians.
        DimensionCase{"AngleOfTwoLines",
                      " 70\n34\n" + TwoLines + " 16\n6\n 26\n1\n 42\n0.7853981634\n",
                      {11, 6, 6, 14},
                      "45\x81\x8B"},
        DimensionCase{"AngleOfTwoLinesMeasured",
                      " 70\n34\n  1\n<>\n" + TwoLines + " 16\n6\n 26\n1\n",
                      {11, 6, 6, 14},
                      "45\x81\x8B"},
        DimensionCase{"AngleOfTwoLinesAcrossTheVertex",
                      " 70\n34\n" + TwoLines + " 16\n1\n 26\n6\n",
                      {11, 6, 3, 6, 14},
                      "135\x81\x8B"},
        DimensionCase{"AngleOfThreePoints",
                      " 70\n37\n 15\n0\n 25\n0\n 13\n10\n 23\n0\n 14\n0\n 24\n10\n"
                      " 10\n5\n 20\n5\n",
                      {11, 6, 6, 14},
                      "90\x81\x8B"},
        // An arc beyond the legs' points is reached by extension lines.
        DimensionCase{"AngleOfThreePointsBeyondItsLegs",
                      " 70\n37\n  1\n<>\n 15\n0\n 25\n0\n 13\n2\n 23\n0\n 14\n0\n 24\n2\n"
                      " 10\n5\n 20\n5\n",
                      {11, 3, 6, 3, 6, 14},
                      "90\x81\x8B"},
        DimensionCase{"AngleOfParallelLines",
                      " 70\n34\n 13\n0\n 23\n0\n 14\n1\n 24\n0\n 10\n0\n 20\n1\n"
                      " 15\n1\n 25\n1\n 16\n0\n 26\n5\n",
                      {},
                      ""},
        DimensionCase{
            "OrdinateX", " 70\n102\n 13\n3\n 23\n4\n 14\n3\n 24\n8\n 42\n3\n", {3, 14}, "3"},
        // Mended: linear, aligned and ordinate dimensions without group 42
        // showed no text; the measurement is taken from the points as for
        // the radial ones, in the same form.
        DimensionCase{"LinearMeasured", " 70\n32\n" + Across, {3, 3, 3, 6, 6, 14}, "10"},
        DimensionCase{"LinearMeasuredAroundText",
                      " 70\n32\n" + Across + "  1\n<> mm\n",
                      {3, 3, 3, 6, 6, 14},
                      "10 mm"},
        // A rotated dimension measures along its line: the span from (0, 0)
        // to (3, 4) upright is 4, across at 30 degrees 3 cos 30 + 4 sin 30.
        DimensionCase{"LinearRotatedUpright",
                      " 70\n32\n  1\n<>\n 10\n-2\n 20\n0\n 13\n0\n 23\n0\n 14\n3\n 24\n"
                      "4\n 50\n90\n",
                      {3, 3, 3, 6, 6, 14},
                      "4"},
        DimensionCase{"LinearRotatedThirtyDegrees",
                      " 70\n32\n 10\n0\n 20\n6\n 13\n0\n 23\n0\n 14\n3\n 24\n4\n 50\n30\n",
                      {3, 3, 3, 6, 6, 14},
                      "4.5981"},
        // A measurement too large for a number is taken from the points.
        DimensionCase{"LinearStoredMeasurementOverflows",
                      " 70\n32\n" + Across + " 42\n1e999\n",
                      {3, 3, 3, 6, 6, 14},
                      "10"},
        DimensionCase{"AlignedMeasured",
                      " 70\n33\n  1\n<>\n 10\n-5\n 20\n5\n 11\n0\n 21\n10\n 13\n0\n 23\n0\n"
                      " 14\n10\n 24\n10\n",
                      {3, 3, 3, 6, 6, 14},
                      "14.1421"},
        // An ordinate gives the feature's x (bit 64) or y from the origin
        // in groups 10/20, without its sign.
        DimensionCase{"OrdinateXMeasured",
                      " 70\n102\n 10\n1\n 20\n1\n 13\n3.5\n 23\n-4\n 14\n3.5\n 24\n8\n",
                      {3, 14},
                      "2.5"},
        DimensionCase{"OrdinateYMeasured",
                      " 70\n38\n  1\n<>\n 10\n1\n 20\n1\n 13\n3.5\n 23\n-4\n 14\n8\n 24\n"
                      "-4\n",
                      {3, 14},
                      "5"},
        DimensionCase{"NothingToDraw", "", {}, ""},
        // A length is shown times the style's length factor, rounded as
        // the style says (Mended: the factor was left out).
        DimensionCase{"LengthFactor",
                      " 70\n32\n  3\nHUNDRED\n" + Across + " 42\n10\n",
                      {3, 3, 3, 6, 6, 14},
                      "1000"},
        DimensionCase{"LengthFactorMeasured",
                      " 70\n32\n  3\nHUNDRED\n" + Across,
                      {3, 3, 3, 6, 6, 14},
                      "1000"},
        DimensionCase{
            "LengthFactorOfARadius", " 70\n36\n  3\nHUNDRED\n" + Radius, {3, 6, 14}, "R500"},
        DimensionCase{"LengthFactorNotOfAnAngle",
                      " 70\n34\n  3\nHUNDRED\n" + TwoLines + " 16\n6\n 26\n1\n",
                      {11, 6, 6, 14},
                      "45\x81\x8B"},
        // A negative factor is for paper space only.
        DimensionCase{"PaperSpaceFactor",
                      " 70\n32\n  3\nPAPER\n" + Across + " 42\n10\n",
                      {3, 3, 3, 6, 6, 14},
                      "10"},
        DimensionCase{"RoundedToHalves",
                      " 70\n32\n  3\nHALVES\n" + Across + " 42\n10.26\n",
                      {3, 3, 3, 6, 6, 14},
                      "10.5"},
        DimensionCase{"OneDecimalPlace",
                      " 70\n32\n  3\nONEPLACE\n" + Across + " 42\n10.26\n",
                      {3, 3, 3, 6, 6, 14},
                      "10.3"},
        // The style's end marks in place of the filled arrows: ticks from
        // their size, from the arrow block by its record's handle or by its
        // name in older files, none; a block of the file's own draws the
        // filled arrow.
        DimensionCase{"TickSize", " 70\n32\n  3\nTICKS\n" + Across, {3, 3, 3, 3, 3, 14}, "10"},
        DimensionCase{
            "ArrowBlockByHandle", " 70\n32\n  3\nARCH\n" + Across, {3, 3, 3, 3, 3, 14}, "10"},
        DimensionCase{
            "ArrowBlockByName", " 70\n32\n  3\nOLDTICK\n" + Across, {3, 3, 3, 3, 3, 14}, "10"},
        DimensionCase{"NoArrowBlock", " 70\n32\n  3\nOLDNONE\n" + Across, {3, 3, 3, 14}, "10"},
        DimensionCase{
            "OwnArrowBlock", " 70\n32\n  3\nOWNARROW\n" + Across, {3, 3, 3, 6, 6, 14}, "10"},
        DimensionCase{"TicksOfARadius", " 70\n36\n  3\nTICKS\n" + Radius, {3, 3, 14}, "R5"}),
    [](const auto& info) { return info.param.name; });

struct BlockDimensionCase {
    const char* name;
    // BLOCK sections after the one that holds the dimension.
    std::string laterBlocks;
    std::vector<LONG> types;
};

void PrintTo(const BlockDimensionCase& c, std::ostream* os) {
    *os << c.name;
}

class DimensionsInABlock : public ::testing::TestWithParam<BlockDimensionCase> {};

// Inside a BLOCK a dimension naming a block waited for it and vanished when
// it was missing; it is drawn from its own groups as outside any block.
TEST_P(DimensionsInABlock, AreDrawnFromTheirOwnGroupsWhereTheirBlockIsMissing_Mended) {
    const std::string blocks = "  0\nSECTION\n  2\nBLOCKS\n"
                               "  0\nBLOCK\n  2\nPART\n 10\n0\n 20\n0\n" +
                               Dimension(" 70\n32\n" + Across + " 42\n10\n") + "  0\nENDBLK\n" +
                               GetParam().laterBlocks + "  0\nENDSEC\n";
    const auto drawing = DrawingOf(
        Tables + blocks + EntitiesSection("  0\nINSERT\n  8\n0\n  2\nPART\n 10\n100\n 20\n0\n"));
    ASSERT_EQ(drawing.records.size(), 1u);
    ASSERT_EQ(drawing.records[0].Type(), PorInsert::Type);
    const std::vector<PorRecord> children = DxfTest::Children(drawing.records[0]);
    std::vector<LONG> types;
    for (const PorRecord& child : children) {
        types.push_back(child.Type());
    }
    EXPECT_EQ(types, GetParam().types);
    if (!types.empty() && types.back() == PorText::Type) {
        EXPECT_EQ(children.back().Get(PorText::Text), "10");
        // Placed by the reference, 100 units along.
        EXPECT_GT(children.back().Get(PorText::First)->x, 100'000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    InsertReader, DimensionsInABlock,
    ::testing::Values(BlockDimensionCase{"BlockMissing", "", {3, 3, 3, 6, 6, 14}},
                      BlockDimensionCase{"BlockEmpty",
                                         "  0\nBLOCK\n  2\n*D7\n 10\n0\n 20\n0\n  0\nENDBLK\n",
                                         {3, 3, 3, 6, 6, 14}},
                      BlockDimensionCase{"BlockDefinedLater",
                                         "  0\nBLOCK\n  2\n*D7\n 10\n0\n 20\n0\n"
                                         "  0\nLINE\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n  0\nENDBLK\n",
                                         {PorInsert::Type}}),
    [](const auto& info) { return info.param.name; });

struct TextPlaceCase {
    const char* name;
    std::string groups;
    // The text record's first point (its insertion point one text height
    // up, before the reader centres and turns it) and its angle in tenths
    // of a degree.
    POINT first;
    LONG angle;
};

void PrintTo(const TextPlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class DimensionTextPlace : public ::testing::TestWithParam<TextPlaceCase> {};

// Mended: the texts of radius, diameter and angular dimensions stood at the
// origin, on top of each other, where their text point was not given.
// Unless the user moved it (group 70 with 128), the text stands one text
// height off its line or arc, along it.
TEST_P(DimensionTextPlace, IsOnTheLineOrArcUnlessTheUserMovedIt_Mended) {
    const auto drawing = DrawingOf(Tables + EntitiesSection(Dimension(GetParam().groups)));
    ASSERT_FALSE(drawing.records.empty());
    const PorRecord& text = drawing.records.back();
    ASSERT_EQ(text.Type(), PorText::Type);
    EXPECT_EQ(text.Get(PorText::First)->x, GetParam().first.x);
    EXPECT_EQ(text.Get(PorText::First)->y, GetParam().first.y);
    EXPECT_EQ(text.Get(PorText::Angle), GetParam().angle);
}

// DXF's own text height: 0.18.
INSTANTIATE_TEST_SUITE_P(
    InsertReader, DimensionTextPlace,
    ::testing::Values(
        // Above the middle of the radius from (0, 0) to (5, 0).
        TextPlaceCase{"Radius", " 70\n36\n" + Radius, {2500, 360}, 0},
        TextPlaceCase{
            "RadiusMovedByTheUser", " 70\n164\n 11\n3\n 21\n4\n" + Radius, {3000, 4180}, 0},
        // The diameter from (0, -5) up to (0, 5) reads from below: its text
        // stands left of it.
        TextPlaceCase{"Diameter", " 70\n35\n 10\n0\n 20\n-5\n 15\n0\n 25\n5\n", {-180, 180}, 900},
        // Outside the middle of the arc from 0 to 90 degrees of radius
        // 7.0711, across it.
        TextPlaceCase{"Angle",
                      " 70\n37\n 15\n0\n 25\n0\n 13\n10\n 23\n0\n 14\n0\n 24\n10\n"
                      " 10\n5\n 20\n5\n",
                      {5127, 5307},
                      3150}),
    [](const auto& info) { return info.param.name; });

struct OrdinateCase {
    const char* name;
    std::string groups; // beyond the kind, the feature (3, 4) and the origin (0, 0)
    POINT leaderEnd;
    POINT first;          // the text's middle one text height up
    LONG angle;           // tenths of a degree
    LONG horizontalAlign; // 0 left, 1 centre, 2 right
};

void PrintTo(const OrdinateCase& c, std::ostream* os) {
    *os << c.name;
}

class OrdinateDimension : public ::testing::TestWithParam<OrdinateCase> {};

// Mended: an ordinate without group 11 put its text at the origin. Its
// leader runs from the feature to the leader's end, and the text stands
// past that end, one gap (0.09) off, along the leader's last leg: upright
// for the feature's x (bit 64), across for its y; its middle on the leg.
TEST_P(OrdinateDimension, DrawsItsLeaderWithTheTextAtItsEnd_Mended) {
    const auto drawing = DrawingOf(
        Tables +
        EntitiesSection(Dimension(" 10\n0\n 20\n0\n 13\n3\n 23\n4\n 42\n3\n" + GetParam().groups)));
    ASSERT_EQ(TypesOf(drawing), (std::vector<LONG>{3, 14}));
    const POINT start = *drawing.records[0].Get(PorLine::Start);
    const POINT end = *drawing.records[0].Get(PorLine::End);
    EXPECT_EQ(start.x, 3000);
    EXPECT_EQ(start.y, 4000);
    EXPECT_EQ(end.x, GetParam().leaderEnd.x);
    EXPECT_EQ(end.y, GetParam().leaderEnd.y);
    const PorRecord& text = drawing.records[1];
    EXPECT_NEAR(text.Get(PorText::First)->x, GetParam().first.x, 1);
    EXPECT_NEAR(text.Get(PorText::First)->y, GetParam().first.y, 1);
    EXPECT_EQ(text.Get(PorText::Angle), GetParam().angle);
    EXPECT_EQ(text.Get(PorText::HorizontalAlign), GetParam().horizontalAlign);
    EXPECT_EQ(text.Get(PorText::VerticalAlign), 2);
}

INSTANTIATE_TEST_SUITE_P(
    InsertReader, OrdinateDimension,
    ::testing::Values(
        OrdinateCase{"XUp", " 70\n102\n 14\n3\n 24\n8\n", {3000, 8000}, {3000, 8270}, 900, 0},
        OrdinateCase{"XDown", " 70\n102\n 14\n3\n 24\n1\n", {3000, 1000}, {3000, 1090}, 900, 2},
        OrdinateCase{"YLeft", " 70\n38\n 14\n-2\n 24\n4\n", {-2000, 4000}, {-2090, 4180}, 0, 2},
        // A leader's end off the feature's line: the text still runs across.
        OrdinateCase{
            "YRightOffTheLine", " 70\n38\n 14\n8\n 24\n5\n", {8000, 5000}, {8090, 5180}, 0, 0},
        // The style's gap 0.5 and text height 0.2, both times its scale 2.
        OrdinateCase{"StylesGap",
                     " 70\n102\n  3\nGAP\n 14\n3\n 24\n8\n",
                     {3000, 8000},
                     {3000, 9400},
                     900,
                     0},
        // A text point given is kept.
        OrdinateCase{"TextPointGiven",
                     " 70\n102\n 11\n3\n 21\n9\n 14\n3\n 24\n8\n",
                     {3000, 8000},
                     {3000, 9180},
                     0,
                     1}),
    [](const auto& info) { return info.param.name; });

TEST(InsertReader, DimensionWithoutBlockTakesItsStylesSizes) {
    const auto drawing = DrawingOf(
        Tables + EntitiesSection(Dimension(" 70\n32\n  3\nBARE\n" + Across + " 42\n10\n")));
    ASSERT_EQ(drawing.records.size(), 6u);
    // The arrowhead at (0, 10) pointing left: its base 0.18 back, DXF's
    // own size where the style gives none (written truncated).
    const auto arrow = drawing.records[3].Get(PorPolygon::Points);
    ASSERT_TRUE(arrow);
    EXPECT_NEAR((*arrow)[1].x, 180, 1);
    // The style's text height 2.5, centred on (5, 11).
    EXPECT_EQ(drawing.records[5].Get(PorText::Height), 2500);
}

struct LinePoints {
    POINT start;
    POINT end;
};

// The dimension: origins (0, 0) and (50, 0), its line through
// (0, 10), measured 50, no text point; the style multiplies lengths by
// 100, sets the text 0.1 above the line, moves the extension lines 0.5 off
// their origins and 1 past the line, and draws ticks of 0.5.
TEST(InsertReader, LinearDimensionWithoutTextPointIsLaidOutByItsStyle_Mended) {
    const std::string style = "  0\nSECTION\n  2\nTABLES\n  0\nDIMSTYLE\n105\n27\n  2\nISO\n"
                              "140\n0.2\n 41\n0.3\n 42\n0.5\n 44\n1\n142\n0.5\n144\n100\n"
                              "147\n0.1\n 77\n1\n280\n0\n  0\nENDSEC\n";
    const auto drawing =
        DrawingOf(style + EntitiesSection(Dimension(" 70\n32\n  3\nISO\n 10\n0\n 20\n10\n"
                                                    " 13\n0\n 23\n0\n 14\n50\n 24\n0\n"
                                                    " 42\n50\n")));
    ASSERT_EQ(TypesOf(drawing), (std::vector<LONG>{3, 3, 3, 3, 3, 14}));
    const LinePoints lines[] = {
        {{0, 500}, {0, 11'000}},            // first extension line
        {{50'000, 500}, {50'000, 11'000}},  // second
        {{0, 10'000}, {50'000, 10'000}},    // dimension line
        {{250, 10'250}, {-250, 9750}},      // tick at its start, 45 degrees
        {{49'750, 9750}, {50'250, 10'250}}, // tick at its end, the same way
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        const POINT start = *drawing.records[i].Get(PorLine::Start);
        const POINT end = *drawing.records[i].Get(PorLine::End);
        EXPECT_EQ(start.x, lines[i].start.x);
        EXPECT_EQ(start.y, lines[i].start.y);
        EXPECT_EQ(end.x, lines[i].end.x);
        EXPECT_EQ(end.y, lines[i].end.y);
    }
    const PorRecord& text = drawing.records[5];
    EXPECT_EQ(text.Get(PorText::Text), "5000");
    // Its middle over the middle of the line, the gap and half its height
    // up: (25, 10.2); the record holds that point one text height up.
    EXPECT_EQ(text.Get(PorText::First)->x, 25'000);
    EXPECT_NEAR(text.Get(PorText::First)->y, 10'400, 1);
    EXPECT_EQ(text.Get(PorText::Angle), 0);
    EXPECT_EQ(text.Get(PorText::HorizontalAlign), 1);
}

struct DefaultPlaceCase {
    const char* name;
    std::string style;     // DIMTAD and DIMJUST
    std::string dimension; // groups beyond the kind and the extension-line origins
    POINT first;           // the text's middle one text height up
    LONG angle;            // tenths of a degree
    LONG horizontalAlign;  // 0 left, 1 centre, 2 right
};

void PrintTo(const DefaultPlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class DimensionDefaultTextPlace : public ::testing::TestWithParam<DefaultPlaceCase> {};

// Without group 11 the text of a linear dimension stood at the origin; it
// stands where the style puts it. Origins (0, 0) and (50, 0), text height
// 0.2, gap 0.1, arrows 0.3.
TEST_P(DimensionDefaultTextPlace, FollowsTheStyle_Mended) {
    const std::string tables = "  0\nSECTION\n  2\nTABLES\n  0\nDIMSTYLE\n  2\nS\n140\n0.2\n"
                               " 41\n0.3\n147\n0.1\n" +
                               GetParam().style + "  0\nENDSEC\n";
    const auto drawing = DrawingOf(
        tables + EntitiesSection(Dimension(" 70\n32\n  3\nS\n 13\n0\n 23\n0\n 14\n50\n 24\n0\n" +
                                           GetParam().dimension)));
    ASSERT_FALSE(drawing.records.empty());
    const PorRecord& text = drawing.records.back();
    ASSERT_EQ(text.Type(), PorText::Type);
    EXPECT_NEAR(text.Get(PorText::First)->x, GetParam().first.x, 1);
    EXPECT_NEAR(text.Get(PorText::First)->y, GetParam().first.y, 1);
    EXPECT_EQ(text.Get(PorText::Angle), GetParam().angle);
    EXPECT_EQ(text.Get(PorText::HorizontalAlign), GetParam().horizontalAlign);
}

const std::string LineAbove = " 10\n0\n 20\n10\n";

INSTANTIATE_TEST_SUITE_P(
    InsertReader, DimensionDefaultTextPlace,
    ::testing::Values(
        // DXF's own: centred on the middle of the line, (25, 10).
        DefaultPlaceCase{"OnTheLine", "", LineAbove, {25'000, 10'200}, 0, 1},
        DefaultPlaceCase{"Above", " 77\n1\n", LineAbove, {25'000, 10'400}, 0, 1},
        DefaultPlaceCase{"Below", " 77\n4\n", LineAbove, {25'000, 10'000}, 0, 1},
        // Away from the origins: below a line that runs under them.
        DefaultPlaceCase{
            "AwayFromTheOrigins", " 77\n2\n", " 10\n0\n 20\n-10\n", {25'000, -10'000}, 0, 1},
        // Next to an extension line: the arrow and the gap in from it.
        DefaultPlaceCase{"NextToTheFirst", " 77\n1\n280\n1\n", LineAbove, {400, 10'400}, 0, 0},
        DefaultPlaceCase{"NextToTheSecond", " 77\n1\n280\n2\n", LineAbove, {49'600, 10'400}, 0, 2},
        // Over the first extension line, along it from the gap past the
        // line: its middle at (-0.2, 10.1), upright.
        DefaultPlaceCase{"OverTheFirst", " 77\n1\n280\n3\n", LineAbove, {-200, 10'300}, 900, 0},
        // A line running from right to left still reads from the left.
        DefaultPlaceCase{"AlignedRunningLeft",
                         " 77\n1\n",
                         " 70\n33\n 10\n0\n 20\n10\n 13\n50\n 23\n0\n 14\n0\n 24\n0\n",
                         {25'000, 10'400},
                         0,
                         1}),
    [](const auto& info) { return info.param.name; });

std::string Leader(const std::string& groups) {
    return "  0\nLEADER\n  5\nLD\n  8\n0\n" + groups;
}

struct LeaderCase {
    const char* name;
    std::string groups;
    std::vector<LONG> types;
    LONG startArrow;
};

class Leaders : public ::testing::TestWithParam<LeaderCase> {};

TEST_P(Leaders, WriteTheirLineAndArrowhead) {
    const auto drawing = DrawingOf(Tables + DimensionBlock + EntitiesSection(GetParam().groups));
    EXPECT_EQ(TypesOf(drawing), GetParam().types);
    if (!drawing.records.empty()) {
        EXPECT_EQ(drawing.records[0].Get(PorPolyline::StartArrow), GetParam().startArrow);
    }
}

const std::string TwoVertices = " 10\n0\n 20\n0\n 10\n10\n 20\n0\n";

INSTANTIATE_TEST_SUITE_P(
    InsertReader, Leaders,
    ::testing::Values(LeaderCase{"TriangleWithoutStyle", Leader(TwoVertices), {5, 6}, 3},
                      LeaderCase{"NoArrowheadFlag", Leader(" 71\n0\n" + TwoVertices), {5}, 0},
                      LeaderCase{"ShortFirstSegmentKeepsTheTriangle",
                                 Leader("  3\nRED\n 10\n0\n 20\n0\n 10\n1\n 20\n0\n"),
                                 {5, 6},
                                 0},
                      LeaderCase{"ArrowBlockOfTheOverride",
                                 Leader(TwoVertices +
                                        "1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n341\n1005\nA1\n"
                                        "1070\n41\n1040\n0.25\n1002\n}\n"),
                                 {5, 33},
                                 3},
                      LeaderCase{"OneVertexOnly", Leader(" 10\n0\n 20\n0\n"), {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(InsertReader, LeaderHookFollowsTheLastSegment) {
    const auto drawing = DrawingOf(
        Tables + EntitiesSection(Leader(" 73\n0\n 41\n2\n" + TwoVertices +
                                        "1000\nDSTYLE\n1002\n{\n1070\n77\n1070\n1\n1002\n}\n")));
    ASSERT_FALSE(drawing.records.empty());
    const auto points = drawing.records[0].Get(PorPolyline::Points);
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 3u);
    EXPECT_EQ((*points)[2].x, 12000);
    EXPECT_EQ((*points)[2].y, 0);
}

TEST(InsertReader, LeaderArrowBlockIsScaledAndTurnedToTheTip) {
    const auto drawing = DrawingOf(
        Tables + DimensionBlock +
        EntitiesSection(Leader(" 10\n0\n 20\n0\n 10\n0\n 20\n10\n"
                               "1000\nDSTYLE\n1002\n{\n1070\n341\n1005\nA1\n1070\n41\n1040\n2\n"
                               "1002\n}\n")));
    ASSERT_EQ(drawing.records.size(), 2u);
    const auto circle = DxfTest::Children(drawing.records[1]);
    ASSERT_EQ(circle.size(), 1u);
    const auto corners = circle[0].Get(PorCircle::Corners);
    ASSERT_TRUE(corners);
    // Radius 0.5 scaled by the arrow size 2.
    EXPECT_NEAR(std::abs((*corners)[2].x - (*corners)[0].x), 2000, 2);
}

// Mended: a style colour by block drew the leader in the by-block marker.
TEST(InsertReader, LeaderOfAByBlockStyleTakesItsOwnColour) {
    const auto drawing = DrawingOf(
        Tables + EntitiesSection(Leader("  3\nBYBLOCK\n  8\nCYAN\n 62\n3\n" + TwoVertices)));
    ASSERT_EQ(drawing.records.size(), 2u);
    EXPECT_EQ(drawing.records[0].Get(PorPolyline::Pen)->color, 0x00FF00u);
    EXPECT_EQ(drawing.records[1].Get(PorPolygon::Pen)->color, 0x00FF00u);
}

TEST(InsertReader, LeaderOfAStyleWithoutArrowSizeGetsDxfsDefault) {
    const auto drawing = DrawingOf(Tables + EntitiesSection(Leader("  3\nBARE\n" + TwoVertices)));
    ASSERT_EQ(drawing.records.size(), 2u);
    const auto arrow = drawing.records[1].Get(PorPolygon::Points);
    ASSERT_TRUE(arrow);
    EXPECT_NEAR((*arrow)[1].x, 180, 1);
    EXPECT_NEAR((*arrow)[1].y, 30, 1);
}

} // namespace
