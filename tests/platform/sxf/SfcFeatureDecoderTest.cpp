// The features of texts, markers, circles, dimensions, fills and attributes
// decoded into the data the library hands out.

#include "platform/sxf/CSfcFeatureDecoder.h"
#include "platform/sxf/CSfcScanner.h"
#include "tests/support/SfcText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The one feature of a file holding just that comment.
CSfcFeature Decoded(const std::string& body) {
    // Wraps the body as feature 10 in a whole file text, and first checks that the scanner accepts
    // that text as Part 21, so a failure here points at the wrapping rather than at the decoder.
    const std::string text = SfcText::File(SfcText::Feature(10, body));
    EXPECT_TRUE(CSfcScanner(text).IsPart21());
    const std::vector<CSfcStatement> statements = SfcText::Statements(text);
    EXPECT_EQ(statements.size(), 1u);
    // With no statement, a default feature is returned instead of reading statements[0]; the
    // EXPECT above has already failed the test.
    if (statements.empty()) {
        return {};
    }
    // Decode gives an optional-like result. When it is empty, a default CSfcFeature is returned,
    // so the caller's checks fail on empty fields instead of dereferencing nothing.
    auto feature = CSfcFeatureDecoder::Decode(statements[0]);
    EXPECT_TRUE(feature);
    return feature ? std::move(*feature) : CSfcFeature{};
}

// Checks that decoding left no error and that the feature holds a payload of type Data. On a
// mismatch, typeName is printed to show what was decoded instead.
template <typename Data> const Data& As(CSfcFeature& feature) {
    EXPECT_EQ(feature.error, "");
    const Data* data = feature.Get<Data>();
    EXPECT_NE(data, nullptr) << feature.typeName;
    // A function-local default Data lets the function still return a reference when the payload is
    // missing, so the caller's EXPECTs fail on zero fields rather than crash.
    static const Data none{};
    return data ? *data : none;
}

// Eleven values shared by the text, dimension and balloon features. The name is quoted with \' to
// mark it as text, and the distinct numbers let each field show where it was read from: font 3 is
// first, width 20 sixth, slant 15 ninth, anchor 5 tenth and direction 2 last.
const std::string TextBlock = "'3','\\'寸法表\\'','1.5','2.5','3.5','20','0.5','30','15','5','2'";
// The two arrow groups hold different values, so a field read from the wrong group fails: arrow1's
// placement is 2, while arrow2 would give 1.
const std::string Arrow1 = "'1','2','10','20','3'";
const std::string Arrow2 = "'6','1','30','40','2'";
// Both projections use this same group, so a check on projection2 tests only where that group
// starts, not its contents.
const std::string Projection = "'1','0','0','1','1','2','2'";

TEST(SfcFeatureDecoder, TextKeepsItsShiftJisTextAndBlock) {
    CSfcFeature feature = Decoded("text_string_feature('1','2'," + TextBlock + ")");
    EXPECT_EQ(feature.typeName, "TEXT");
    const auto& text = As<SxfTextData>(feature);
    EXPECT_EQ(text.colour, 2);
    EXPECT_EQ(text.block.font, 3);
    // The decoded text is expected as the scanner's CP932 bytes with its \' quotes removed, not as
    // UTF-8.
    EXPECT_STREQ(text.block.text, "\x90\xa1\x96\x40\x95\x5c");
    EXPECT_EQ(text.block.width, 20);
    EXPECT_EQ(text.block.slant, 15);
    EXPECT_EQ(text.block.anchor, 5);
    EXPECT_EQ(text.block.direction, 2);
}

TEST(SfcFeatureDecoder, PointMarkerArcAndClothoid) {
    // Each check reads a late value: the marker's code is the fifth value and its scale the last;
    // the arc's end angle and the clothoid's end length are their last values.
    CSfcFeature marker = Decoded("point_marker_feature('1','2','3.5','4.5','6','90','2')");
    EXPECT_EQ(As<SxfPointMarkerData>(marker).code, 6);
    EXPECT_EQ(As<SxfPointMarkerData>(marker).scale, 2);
    CSfcFeature arc = Decoded("arc_feature('1','2','3','4','0','0','5','1','10','80')");
    EXPECT_EQ(As<SxfArcData>(arc).direction, 1);
    EXPECT_EQ(As<SxfArcData>(arc).endAngle, 80);
    CSfcFeature clothoid =
        Decoded("clothoid_feature('1','2','3','4','5','6','7','1','30','0','9')");
    EXPECT_EQ(As<SxfClothoidData>(clothoid).parameter, 7);
    EXPECT_EQ(As<SxfClothoidData>(clothoid).endLength, 9);
}

TEST(SfcFeatureDecoder, LinearDimensionInOrder) {
    CSfcFeature feature =
        Decoded("linear_dim_feature('1','2','3','4','0','0','100','0'," + Projection + "," +
                Projection + "," + Arrow1 + "," + Arrow2 + ",'1'," + TextBlock + ")");
    // The text anchor 5 sits at the very end, after two projections, two arrows and the flag, so
    // it matches only if every earlier group used exactly its own count of values.
    const auto& dim = As<SxfLinearDimData>(feature);
    EXPECT_EQ(dim.endX, 100);
    EXPECT_EQ(dim.projection2.endY, 2);
    EXPECT_EQ(dim.arrow1.placement, 2);
    EXPECT_EQ(dim.arrow2.code, 6);
    EXPECT_EQ(dim.arrow2.size, 2);
    EXPECT_EQ(dim.textFlag, 1);
    EXPECT_EQ(dim.text.anchor, 5);
}

TEST(SfcFeatureDecoder, CurveDimensionIsAnAngularOne) {
    CSfcFeature feature =
        Decoded("curve_dim_feature('1','2','3','4','5','6','7','0','90'," + Projection + "," +
                Projection + "," + Arrow1 + "," + Arrow2 + ",'0'," + TextBlock + ")");
    // A curve dimension decodes into the angular data type but keeps its own type name.
    EXPECT_EQ(feature.typeName, "CURVE_DIMENSION");
    EXPECT_EQ(As<SxfAngularDimData>(feature).radius, 7);
    EXPECT_EQ(As<SxfAngularDimData>(feature).endAngle, 90);
}

TEST(SfcFeatureDecoder, BalloonAndLabelVertices) {
    CSfcFeature balloon = Decoded("balloon_feature('1','2','3','4','2','(0,10)','(0,5)','20','5',"
                                  "'4','9','2.5','1'," +
                                  TextBlock + ")");
    // The count 2 matches the two lists; y[1] == 5 is the second entry of the second list '(0,5)'.
    const auto& b = As<SxfBalloonData>(balloon);
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.y[1], 5);
    EXPECT_EQ(b.radius, 4);
    EXPECT_EQ(b.arrowCode, 9);
    CSfcFeature label =
        Decoded("label_feature('1','2','3','4','3','(0,1)','(0,1)','1','2','0'," + TextBlock + ")");
    EXPECT_NE(label.error.find("vertex count 3"), std::string::npos);
}

TEST(SfcFeatureDecoder, FillsKeepTheirCompositeCurveNumbers) {
    CSfcFeature colour = Decoded("fill_area_style_colour_feature('1','4','2','2','(3,5)')");
    // The fourth value, 2, is the hole count, and it matches the two numbers in the list that
    // follows.
    const auto& c = As<SxfFillColourData>(colour);
    EXPECT_EQ(c.boundaries.outer, 2);
    EXPECT_EQ(c.boundaries.holes, (std::vector<int>{3, 5}));
    // Here the hole count says 3 but the list names two holes, so the error names the count.
    CSfcFeature wrong = Decoded("fill_area_style_colour_feature('1','4','2','3','(3,5)')");
    EXPECT_NE(wrong.error.find("hole count 3"), std::string::npos);
    CSfcFeature tiles =
        Decoded("fill_area_style_tiles_feature('1','\\'sxf_hatch_style_7_symbol\\'',"
                "'4','1','2','3','4','5','6','7','8','9','1','0','()')");
    const auto& t = As<SxfFillTilesData>(tiles);
    EXPECT_STREQ(t.name, "sxf_hatch_style_7_symbol");
    EXPECT_EQ(t.angle, 9);
    // The empty list '()' with a hole count of 0 gives no holes rather than one zero entry.
    EXPECT_TRUE(t.boundaries.holes.empty());
    CSfcFeature hatch = Decoded("externally_defined_hatch_feature('1','\\'h\\'','1','1','(2)')");
    EXPECT_EQ(As<SxfExternalHatchData>(hatch).boundaries.holes, (std::vector<int>{2}));
}

TEST(SfcFeatureDecoder, HatchingKeepsFourLinesOfMore) {
    std::string lines;
    // Builds five hatch items whose first number is their index, so lines[3] must carry colour 4
    // along with the shared angle 45.
    for (int i = 1; i <= 5; ++i) {
        lines += ",'(" + std::to_string(i) + ",2,3,0,0,1,45)'";
    }
    CSfcFeature feature =
        Decoded("fill_area_style_hatching_feature('1','5'" + lines + ",'7','0','()')");
    const auto& hatching = As<SxfFillHatchingData>(feature);
    EXPECT_EQ(hatching.count, 5);
    EXPECT_EQ(hatching.lines[3].colour, 4);
    EXPECT_EQ(hatching.lines[3].angle, 45);
    EXPECT_EQ(hatching.boundaries.outer, 7);
    CSfcFeature shortItem =
        Decoded("fill_area_style_hatching_feature('1','1','(1,2,3,0,0,1)','7','0','()')");
    EXPECT_NE(shortItem.error.find("hatch line 1"), std::string::npos);
    CSfcFeature fraction =
        Decoded("fill_area_style_hatching_feature('1','1','(1.5,2,3,0,0,1,0)','7','0','()')");
    EXPECT_NE(fraction.error.find("hatch line 1"), std::string::npos);
}

TEST(SfcFeatureDecoder, AttributeTexts) {
    CSfcFeature feature =
        Decoded("drawing_attribute_feature('\\'p\\'','\\'c\\'','\\'t\\'','\\'n\\'','\\'1\\'',"
                "'\\'d\\'','\\'1:100\\'','2009','2','25','\\'k\\'','\\'o\\'')");
    // The first seven values go to texts, so texts[6] is '1:100'. The three numbers that follow
    // end with the day, 25, and the last value is the owner.
    const auto& attribute = As<SxfAttributeData>(feature);
    EXPECT_STREQ(attribute.texts[6], "1:100");
    EXPECT_EQ(attribute.day, 25);
    EXPECT_STREQ(attribute.owner, "o");
}

} // namespace
