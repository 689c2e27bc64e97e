// Texts: escapes, boxes, vertical writing, angles, width factors and the
// records per character.

#include "SxfTestSupport.h"
#include "platform/mfc/Cp932.h"
#include "plugins/sxf/CSxfText.h"
#include "plugins/sxf/SxfUnits.h"
#include "por/PorRecords.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using SxfTest::Conversion;
using SxfTest::Feature;
using SxfTest::Sheet;
using SxfTest::Written;

// TextData builds a zero-initialised text on layer 1, colour 1, with its alignment point at
// (100,100), anchor 1 and direction 1. std::copy writes no terminator, so callers keep the text
// shorter than the array and the zeroed rest ends it. The 20 by 4 default box is what the box
// cases expect.
SxfTextData TextData(const std::string& text, double width = 20, double height = 4) {
    SxfTextData data{};
    data.layer = 1;
    data.colour = 1;
    std::copy(text.begin(), text.end(), data.block.text);
    data.block.x = 100;
    data.block.y = 100;
    data.block.height = height;
    data.block.width = width;
    data.block.anchor = 1;
    data.block.direction = 1;
    return data;
}

// name labels the case through the name generator; text goes into ResolveUnicodeEscapes and
// resolved is the CP932 byte string expected back.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string resolved;
};

// gtest prints only the name for a failing case, not the raw bytes of its texts.
void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class SxfTextEscapes : public ::testing::TestWithParam<EscapeCase> {};

// Each text is resolved alone. Four hex digits of either case give the code's CP932 bytes. Fewer
// digits, a non-digit, or a backslash that is the trail byte of a double-byte character leave the
// text as it was. A code CP932 lacks, or code zero, gives no bytes at all.
TEST_P(SxfTextEscapes, Resolve) {
    EXPECT_EQ(CSxfText::ResolveUnicodeEscapes(GetParam().text), GetParam().resolved);
}

// あ is 82 A0 in CP932; 表 is 95 5C, its second byte a backslash.
INSTANTIATE_TEST_SUITE_P(
    Cases, SxfTextEscapes,
    ::testing::Values(EscapeCase{"UpperCaseDigits", "A\\U+3042B",
                                 "A\x82\xa0"
                                 "B"},
                      EscapeCase{"LowerCaseDigits", "\\U+304a", "\x82\xa8"},
                      EscapeCase{"TwoInARow", "\\U+0041\\U+0042", "AB"},
                      EscapeCase{"MendedThreeDigitsAtTheEndStay", "x\\U+304", "x\\U+304"},
                      EscapeCase{"MendedANonDigitStays", "\\U+30G2", "\\U+30G2"},
                      EscapeCase{"MendedNotInsideADoubleByteCharacter", "\x95\x5cU+0041",
                                 "\x95\x5cU+0041"},
                      EscapeCase{"ACodeCp932LacksGivesNothing", "a\\U+0E01b", "ab"},
                      EscapeCase{"CodeZeroGivesNothing", "a\\U+0000b", "ab"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// The constructor resolves escapes itself, so Block().text already holds CP932 bytes.
TEST(SxfText, AFeatureTextIsStoredResolved) {
    const CSxfText text(1, nullptr, TextData("A\\U+3042B"));
    EXPECT_STREQ(text.Block().text, "A\x82\xa0"
                                    "B");
}

// anchor runs 1 to 9; x0 and y0 are the expected lower-left corner of the 20 by 4 box.
struct BoxCase {
    int anchor;
    double x0;
    double y0;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << "anchor " << c.anchor;
}

class SxfTextBox : public ::testing::TestWithParam<BoxCase> {};

// Corners run counter-clockwise from the lower left. Anchors 2 and 3 shift x0 left by half and all
// of the width (90, 80); anchors 4 and 7 shift y0 down by half and all of the height (98, 96). For
// anchor 5 the box spans (90,98) to (110,102).
TEST_P(SxfTextBox, CornersFromTheAlignmentPoint) {
    SxfTextData data = TextData("AB");
    data.block.anchor = GetParam().anchor;
    const CSxfText text(1, nullptr, data);
    const double x0 = GetParam().x0;
    const double y0 = GetParam().y0;
    EXPECT_EQ(text.CornersX(), (std::array<double, 4>{x0, x0 + 20, x0 + 20, x0}));
    EXPECT_EQ(text.CornersY(), (std::array<double, 4>{y0, y0, y0 + 4, y0 + 4}));
}

INSTANTIATE_TEST_SUITE_P(Anchors, SxfTextBox,
                         ::testing::Values(BoxCase{1, 100, 100}, BoxCase{2, 90, 100},
                                           BoxCase{3, 80, 100}, BoxCase{4, 100, 98},
                                           BoxCase{5, 90, 98}, BoxCase{6, 80, 98},
                                           BoxCase{7, 100, 96}, BoxCase{8, 90, 96},
                                           BoxCase{9, 80, 96}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             return "Anchor" + std::to_string(info.param.anchor);
                         });

// With anchor 1 and a quarter turn about (100,100), corner 2 at (120,100) moves to (100,120) and
// corner 4 at (100,104) moves to (96,100).
TEST(SxfText, TheBoxTurnsAboutTheAlignmentPoint) {
    SxfTextData data = TextData("AB");
    data.block.angle = 90;
    const CSxfText text(1, nullptr, data);
    EXPECT_NEAR(text.CornersX()[1], 100, 1e-6);
    EXPECT_NEAR(text.CornersY()[1], 120, 1e-6);
    EXPECT_NEAR(text.CornersX()[3], 96, 1e-6);
    EXPECT_NEAR(text.CornersY()[3], 100, 1e-6);
}

// The feature places the text at (10,20) with height 5, width 10, angle 12.34, slant 15 and colour
// 2. Coordinates and the slant appear in thousandths, the angle in tenths (123), and Long(38) is
// the four CP932 bytes of the text. The width factor is 1000 because two double-byte characters at
// height 5 are exactly 10 wide. The layer name and the face come from features 1 and 2.
TEST(SxfText, AHorizontalRecord) {
    const Conversion conversion(
        Feature(1, "layer_feature('\\'L1\\'','1')") +
        Feature(2, "text_font_feature('\\'ＭＳ ゴシック\\'')") +
        Feature(10, "text_string_feature('1','2','1','\\'寸法\\'','10','20','5','10','0','12.34',"
                    "'15','1','1')") +
        Sheet());
    const auto drawing = conversion.Drawing();
    ASSERT_EQ(drawing.size(), 1u);
    const PorRecord& text = drawing[0];
    const std::string face = Cp932::FromUtf8("ＭＳ ゴシック");
    EXPECT_EQ(text.Type(), PorText::Type);
    EXPECT_EQ(text.Size(), SxfPadded(163 + 4 + 2 + face.size()));
    EXPECT_EQ(*text.Get(PorText::First), (POINT{10000, 20000}));
    EXPECT_EQ(*text.Get(PorText::Second), (POINT{10000, 20000}));
    EXPECT_EQ(text.Long(8), 123);
    EXPECT_EQ(text.Long(9), 1);
    EXPECT_EQ(text.Long(16), 2);
    EXPECT_EQ(text.Long(17), 165);
    EXPECT_EQ(text.Long(18), 23);
    EXPECT_EQ(text.Long(19), 92);
    EXPECT_EQ(text.Long(20), 168);
    EXPECT_EQ(text.Long(22), 3500);
    EXPECT_EQ(*text.Get(PorText::Color), RGB(255, 0, 0));
    EXPECT_EQ(text.Long(33), 15000);
    EXPECT_EQ(text.Long(34), 1000);
    EXPECT_EQ(text.Long(38), 4);
    EXPECT_EQ(text.Long(39), 160);
    EXPECT_EQ(text.Get(PorText::Text), Cp932::FromUtf8("寸法"));
    EXPECT_EQ(text.Get(PorText::Layer), "L1");
    EXPECT_EQ(text.Get(PorText::FaceName), face);
}

// Direction 2 puts "@" before the face F, but keeps "@G" as it stands. With height 10 and width 4
// exchanged, the first point is the top-left corner (10,30), and an angle of 0 is written as 2700
// tenths.
TEST(SxfText, AVerticalTextTakesTheVerticalFaceAndItsTopLeftCorner) {
    const Conversion conversion(
        Feature(1, "text_font_feature('\\'F\\'')") + Feature(2, "text_font_feature('\\'@G\\'')") +
        Feature(10, "text_string_feature('0','1','1','\\'AB\\'','10','20','10','4','0','0','0',"
                    "'1','2')") +
        Feature(20, "text_string_feature('0','1','2','\\'AB\\'','10','20','10','4','0','0','0',"
                    "'1','2')") +
        Sheet());
    const auto drawing = conversion.Drawing();
    ASSERT_EQ(drawing.size(), 2u);
    EXPECT_EQ(drawing[0].Get(PorText::FaceName), "@F");
    EXPECT_EQ(drawing[1].Get(PorText::FaceName), "@G");
    // Height and width exchanged: the corner 4 of the unturned box.
    EXPECT_EQ(*drawing[0].Get(PorText::First), (POINT{10000, 30000}));
    EXPECT_EQ(drawing[0].Long(8), 2700);
    EXPECT_EQ(drawing[0].Long(22), 2800);
}

// WritePOR works on a copy of the block. Writing twice gives equal bytes, and the stored height
// and angle stay as given.
TEST(SxfText, MendedWritingAVerticalTextLeavesItUnchanged) {
    SxfTextData data = TextData("AB", 4, 10);
    data.block.direction = 2;
    const CSxfText text(1, nullptr, data);
    PorBlockWriter first;
    PorBlockWriter second;
    text.WritePOR(first);
    text.WritePOR(second);
    EXPECT_TRUE(std::ranges::equal(first.Data(), second.Data()));
    EXPECT_EQ(text.Block().height, 10);
    EXPECT_EQ(text.Block().angle, 0);
}

// angle is in degrees; tenths is the Long(8) value expected in the record.
struct AngleCase {
    const char* name;
    double angle;
    LONG tenths;
};

void PrintTo(const AngleCase& c, std::ostream* out) {
    *out << c.name;
}

class SxfTextAngle : public ::testing::TestWithParam<AngleCase> {};

// Rounding comes before the wrap into 0 to 3599 tenths. For example, -12.36 rounds to -124 and
// adds 3600 to give 3476; 359.96 rounds to 3600 and wraps to 0; 370 gives 3700 and wraps to 100.
TEST_P(SxfTextAngle, InTenthsOfADegree) {
    SxfTextData data = TextData("A");
    data.block.angle = GetParam().angle;
    PorBlockWriter stream;
    const auto records = Written(CSxfText(1, nullptr, data), stream);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Long(8), GetParam().tenths);
}

INSTANTIATE_TEST_SUITE_P(Cases, SxfTextAngle,
                         ::testing::Values(AngleCase{"RoundedDown", 12.34, 123},
                                           AngleCase{"RoundedUp", 12.36, 124},
                                           AngleCase{"MendedNegativeIsBroughtIntoATurn", -90, 2700},
                                           AngleCase{"MendedRoundedSymmetrically", -12.36, 3476},
                                           AngleCase{"MendedAFullTurnIsZero", 359.96, 0},
                                           AngleCase{"MendedAboveATurn", 370, 100}),
                         [](const ::testing::TestParamInfo<AngleCase>& info) {
                             return std::string(info.param.name);
                         });

struct FactorCase {
    const char* name;
    std::string text;
    double width;
    double height;
    LONG factor;
};

void PrintTo(const FactorCase& c, std::ostream* out) {
    *out << c.name;
}

class SxfTextWidthFactor : public ::testing::TestWithParam<FactorCase> {};

// Long(34) is the given width over character units times height, in thousandths. For example, 12 /
// (2 × 4) gives 1500 and 1.6 / (2 × 4) gives 200. Zero width, zero height or empty text fall back
// to 1000.
TEST_P(SxfTextWidthFactor, FromTheGivenWidth) {
    PorBlockWriter stream;
    const FactorCase& c = GetParam();
    const auto records = Written(CSxfText(1, nullptr, TextData(c.text, c.width, c.height)), stream);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Long(34), c.factor);
}

// Two double-byte characters are two units wide; "ABCD" is two as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, SxfTextWidthFactor,
    ::testing::Values(FactorCase{"NormalWidthKept", "\x95\x5c\x95\x5c", 6.4, 4, 1000},
                      FactorCase{"Wide", "\x95\x5c\x95\x5c", 12, 4, 1500},
                      FactorCase{"Narrow", "ABCD", 1.6, 4, 200},
                      FactorCase{"ZeroWidth", "ABCD", 0, 4, 1000},
                      FactorCase{"ZeroHeight", "ABCD", 3, 0, 1000},
                      FactorCase{"Empty", "", 3, 4, 1000}),
    [](const ::testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

TEST(SxfText, MendedOneRecordPerCharacterCarriesThatCharactersLength) {
    // "A", a double-byte character and "B", spacing 1: J = (w - 2) / (2 h).
    SxfTextData data = TextData("A\x95\x5c"
                                "B",
                                10, 4);
    data.block.spacing = 1;
    PorBlockWriter stream;
    const auto records = Written(CSxfText(1, nullptr, data), stream);
    ASSERT_EQ(records.size(), 3u);
    // Here w - 2 is the width less two gaps of spacing 1, and 2 is the units of half, one and
    // half. So J = 8 / 8 = 1.
    const double j = (10.0 - 2) / (2 * 4);
    const std::vector<std::string> texts = {"A", "\x95\x5c", "B"};
    // x starts at 100 in thousandths. "A" advances (0.5·1·4+1)·1000 = 3000 and the double-byte
    // character 5000, giving 100000, 103000 and 108000.
    LONG x = 100000;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].Size(), records[0].Size());
        EXPECT_EQ(records[i].Get(PorText::Text), texts[i]);
        EXPECT_EQ(records[i].Long(38), static_cast<LONG>(texts[i].size()));
        EXPECT_EQ(records[i].Long(4), x) << i;
        EXPECT_EQ(records[i].Long(5), 100000);
        EXPECT_EQ(records[i].Get(PorText::Layer), "0");
        x += static_cast<LONG>(((texts[i].size() == 2 ? 1.0 : 0.5) * j * 4 + 1) * 1000);
    }
}

// Characters spaced past the range of a coordinate stop at its end.
TEST(SxfText, CharactersSpacedBeyondTheWordRangeStayAtItsEnd) {
    SxfTextData data = TextData("ABC", 10, 4);
    data.block.spacing = 2e9;
    PorBlockWriter stream;
    const auto records = Written(CSxfText(1, nullptr, data), stream);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Long(4), 100000);
    // A spacing of 2e9 puts the second character near 2e12 thousandths, past LONG. It is clamped
    // to the maximum rather than wrapped.
    EXPECT_EQ(records[1].Long(4), std::numeric_limits<LONG>::max());
    EXPECT_EQ(records[2].Long(4), std::numeric_limits<LONG>::max());
    EXPECT_EQ(records[2].Long(5), 100000);
}

TEST(SxfText, AnEmptyText) {
    PorBlockWriter once;
    const auto records = Written(CSxfText(1, nullptr, TextData("")), once);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Long(38), 0);
    EXPECT_EQ(records[0].Long(34), 1000);
    SxfTextData spaced = TextData("");
    spaced.block.spacing = 0.5;
    PorBlockWriter none;
    EXPECT_TRUE(Written(CSxfText(1, nullptr, spaced), none).empty());
}

} // namespace
