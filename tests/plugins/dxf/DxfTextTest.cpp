/*
 * Tests the DXF text path, first its two text steps alone and then whole conversions.
 * ReplaceSpecialChars and CDxfTextEmitter::BreakLines are checked on bare strings. The other tests
 * build TEXT and MTEXT entities as DXF group text, wrap them with EntitiesSection and convert them
 * through DrawingOf, then read the fields of the resulting records. A one-line text gives one text
 * record. An MTEXT that breaks into lines gives a block-reference record, and Children walks its
 * nested text records. Each drawing is kept in a local so that the records taken from it stay
 * valid.
 */
#include "plugins/dxf/CDxfTextEmitter.h"

#include "DxfTestSupport.h"
#include "plugins/dxf/DxfSpecialChars.h"
#include "por/PorRecords.h"
#include "tests/support/CpuClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using DxfTest::Children;
using DxfTest::DrawingOf;
using DxfTest::EntitiesSection;

// CP932 faces.
const std::string Gothic = "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";
const std::string Mincho = "\x82\x6C\x82\x72\x20\x82\x6F\x96\xBE\x92\xA9";

// One input of ReplaceSpecialChars and the CP932 bytes it must become; name labels the generated
// test.
struct SpecialCase {
    const char* name;
    std::string text;
    std::string expected;
};

class SpecialChars : public ::testing::TestWithParam<SpecialCase> {};

// ReplaceSpecialChars rewrites its argument in place, so the case's text is copied first.
TEST_P(SpecialChars, BecomeTheirCp932Characters) {
    std::string text = GetParam().text;
    ReplaceSpecialChars(text);
    EXPECT_EQ(text, GetParam().expected);
}

// The %% codes work in either case, and their numeric forms and the \U+ escapes give the same
// bytes as the letter codes. In "%%%d" the first percent stays and the rest is read as the degree
// code, while a trailing "%%%" becomes the percent character. The underline code is not touched by
// this step.
INSTANTIATE_TEST_SUITE_P(Text, SpecialChars,
                         ::testing::Values(SpecialCase{"Degree", "25%%d", "25\x81\x8B"},
                                           SpecialCase{"DegreeUpper", "%%D", "\x81\x8B"},
                                           SpecialCase{"DegreeNumber", "%%127", "\x81\x8B"},
                                           SpecialCase{"PercentThenDegree", "%%%d", "%\x81\x8B"},
                                           SpecialCase{"Diameter", "%%c10",
                                                       "\x83\xB3"
                                                       "10"},
                                           SpecialCase{"DiameterNumber", "%%129", "\x83\xB3"},
                                           SpecialCase{"PlusMinus", "%%p%%P%%128",
                                                       "\x81\x7D\x81\x7D\x81\x7D"},
                                           SpecialCase{"PlusMinusEscape", "\\U+00B1", "\x81\x7D"},
                                           SpecialCase{"DiameterEscape", "\\U+2205", "\x83\xB3"},
                                           SpecialCase{"Percent", "100%%%", "100\x81\x93"},
                                           SpecialCase{"UnderlineStays", "%%uA", "%%uA"}),
                         [](const auto& info) { return info.param.name; });

// A text and the lines BreakLines must cut it into.
struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, CutTheTextIntoLines) {
    EXPECT_EQ(CDxfTextEmitter::BreakLines(GetParam().text), GetParam().lines);
}

// A paragraph, a stacking code or a literal ^J ends a line, and the next line starts with "^ ", as
// in "A\\PB" giving "A" and "^ B". A closing brace ends a line just after itself. There is no cut
// inside a font name up to its semicolon, after an escaped brace, at a lone trailing backslash, or
// where the backslash byte is the second byte of a two-byte CP932 character. "\\P\\P" gives
// exactly two "^ " lines.
INSTANTIATE_TEST_SUITE_P(
    Text, LineBreaks,
    ::testing::Values(BreakCase{"Paragraph", "A\\PB", {"A", "^ B"}},
                      BreakCase{"Stacking", "1\\S2", {"1", "^ 2"}},
                      BreakCase{"Caret", "A^JB", {"A", "^ B"}},
                      BreakCase{"ClosingBrace", "{\\Fromans;A}B", {"{\\Fromans;A}", "B"}},
                      BreakCase{"InsideAFontName", "\\Fa\\Pb;x", {"\\Fa\\Pb;x"}},
                      BreakCase{"EscapedBrace", "a\\}b", {"a\\}b"}},
                      BreakCase{"BackslashAtTheEnd", "A\\", {"A\\"}},
                      BreakCase{"TwoByteTrailBackslash", "\x95\x5CP", {"\x95\x5CP"}},
                      BreakCase{"OnlyBreaks", "\\P\\P", {"^ ", "^ "}}),
    [](const auto& info) { return info.param.name; });

// A TEXT entity with handle T1 on layer 0; the caller adds the point, height and string groups.
std::string Text(const std::string& groups) {
    return "  0\nTEXT\n  5\nT1\n  8\n0\n" + groups;
}

// An MTEXT entity with handle M1 on layer 0, at the origin and with height 1. The extra groups
// come before group 1, which holds the text.
std::string MText(const std::string& text, const std::string& groups = "") {
    return "  0\nMTEXT\n  5\nM1\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n" + groups + "  1\n" + text + "\n";
}

// The only record of a drawing, which must outlive it.
PorRecord Single(const DxfTest::Drawing& drawing) {
    // EXPECT_EQ lets the test go on after a failure, and at() then throws on an empty drawing
    // instead of reading past its end.
    EXPECT_EQ(drawing.records.size(), 1u);
    return drawing.records.at(0);
}

TEST(Text, OneLineIsOneTextRecord) {
    const auto drawing = DrawingOf(EntitiesSection(Text(" 10\n1\n 20\n2\n 40\n2.5\n  1\nABC\n")));
    const PorRecord r = Single(drawing);
    EXPECT_EQ(r.Type(), PorText::Type);
    EXPECT_EQ(r.Size() % 4, 0u);
    // The size is 164 fixed bytes, plus the three text bytes, the face name and three bytes more.
    // The extra 3 before /4*4 rounds the total up to a multiple of four.
    EXPECT_EQ(r.Size(), (164u + 3 + Gothic.size() + 2 + 1 + 3) / 4 * 4);
    EXPECT_EQ(r.Get(PorText::Text), "ABC");
    EXPECT_EQ(r.Get(PorText::FaceName), CString(Gothic));
    // Coordinates come out in thousandths. The point (1, 2) at height 2.5 puts First at (1000,
    // 4500), the top of the text, and Second at (1000 + 3750, 2000), which is three characters of
    // half the height each.
    EXPECT_EQ(r.Get(PorText::First)->x, 1000);
    EXPECT_EQ(r.Get(PorText::First)->y, 4500);
    EXPECT_EQ(r.Get(PorText::Second)->x, 1000 + 3750);
    EXPECT_EQ(r.Get(PorText::Second)->y, 2000);
    EXPECT_EQ(r.Get(PorText::Height), 2500);
    EXPECT_EQ(r.Get(PorText::TextKind), 23);
    // 3 text bytes plus 88 gives 91.
    EXPECT_EQ(r.Get(PorText::TextLengthPlus88), 91);
    EXPECT_EQ(r.Get(PorText::Id), "T1");
}

// A TEXT alignment case: the extra groups, the expected x of First and the expected angle in
// tenths of a degree.
struct AlignmentCase {
    const char* name;
    std::string groups;
    LONG firstX;
    LONG angle;
};

class TextAlignments : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignments, ChooseTheInsertionPointAndAngle) {
    // Every case puts the first point at x 1 and the second at x 5, so firstX shows which point
    // was used: 1000 for the first point, 5000 for the second.
    const auto drawing = DrawingOf(EntitiesSection(
        Text(" 10\n1\n 20\n0\n 11\n5\n 21\n0\n 40\n1\n  1\nA\n" + GetParam().groups)));
    const PorRecord r = Single(drawing);
    EXPECT_EQ(r.Get(PorText::First)->x, GetParam().firstX);
    EXPECT_EQ(r.Get(PorText::Angle), GetParam().angle);
}

// Left, fit and aligned keep the first point, while centre and top use the second. A rotation of
// 270 with group 71 set to 6 comes out as 900.
INSTANTIATE_TEST_SUITE_P(Text, TextAlignments,
                         ::testing::Values(AlignmentCase{"Left", " 72\n0\n 73\n0\n", 1000, 0},
                                           AlignmentCase{"Centre", " 72\n1\n", 5000, 0},
                                           AlignmentCase{"Fit", " 72\n5\n", 1000, 0},
                                           AlignmentCase{"Aligned", " 72\n3\n", 1000, 0},
                                           AlignmentCase{"Top", " 73\n3\n", 5000, 0},
                                           AlignmentCase{"UpsideDownAndBackwards",
                                                         " 50\n270\n 71\n6\n", 1000, 900}),
                         [](const auto& info) { return info.param.name; });

// An MTEXT case: the text with its codes, the face it must select, and the text the record must
// carry.
struct FaceCase {
    const char* name;
    std::string text;
    std::string face;
    std::string output;
};

class TextFaces : public ::testing::TestWithParam<FaceCase> {};

TEST_P(TextFaces, ComeFromFontCodesAndTheShxTable) {
    const auto drawing = DrawingOf(EntitiesSection(MText(GetParam().text)));
    const PorRecord r = Single(drawing);
    EXPECT_EQ(r.Get(PorText::FaceName), CString(GetParam().face));
    EXPECT_EQ(r.Get(PorText::Text), CString(GetParam().output));
}

// With no font code the face is Gothic. A romans SHX font, even with a folder, an extension or
// options, maps to Mincho. Syastro maps to Symbol and changes the character itself. A TrueType
// name passes through without its options. Format codes are dropped, "\\~" becomes a blank, and
// "\\\\" and "\\{" each leave one character. A code cut off by the end of the text disappears.
INSTANTIATE_TEST_SUITE_P(
    Text, TextFaces,
    ::testing::Values(
        FaceCase{"Default", "ABC", Gothic, "ABC"},
        FaceCase{"Romans", "\\Fromans;ABC", Mincho, "ABC"},
        FaceCase{"RomansWithFolderAndOptions", "\\Fc:\\fonts\\ROMANS.SHX|b1;A", Mincho, "A"},
        FaceCase{"SyastroSubstitutes", "\\Fsyastro;y", "Symbol", "\xD2"},
        FaceCase{"TrueTypeFace", "\\FArial|b0|i0;A", "Arial", "A"},
        FaceCase{"FormatCodesDropped", "\\H2.5x;\\C1;\\W0.8;A\\~B\\\\\\{", Gothic, "A B\\{"},
        FaceCase{"CodeWithoutSemicolon", "AB\\H2.5", Gothic, "AB"},
        FaceCase{"BackslashAtTheEnd", "AB\\", Gothic, "AB"},
        FaceCase{"Underline", "%%uABC", Gothic, "ABC"},
        // CP932 faces whose characters end in a byte "\\" or "|" (表, ソ, ポ),
        // which were cut there as a folder or an option.
        FaceCase{"TrailBackslashAtTheEnd_Mended", "\\F\x95\x5C;A", "\x95\x5C", "A"},
        FaceCase{"TrailBackslashWithExtension_Mended", "\\F\x83\x5C\x83\x74\x83\x67.ttf;A",
                 "\x83\x5C\x83\x74\x83\x67", "A"},
        FaceCase{"TrailBarBeforeOptions_Mended", "\\F\x83\x7C\x83\x76|b0;A", "\x83\x7C\x83\x76",
                 "A"},
        FaceCase{"TrailBackslashInAFolder_Mended", "\\Fc:\\\x83\x5C\\\x95\x5C.ttf;A", "\x95\x5C",
                 "A"}),
    [](const auto& info) { return info.param.name; });

TEST(Text, UnderlineCodeSetsTheField) {
    const auto drawing = DrawingOf(EntitiesSection(MText("%%uABC%%O")));
    const PorRecord r = Single(drawing);
    // %%u and %%O set the fields, and neither leaves bytes in the text.
    EXPECT_EQ(r.Get(PorText::Underline), 1);
    EXPECT_EQ(r.Get(PorText::Overline), 1);
}

TEST(Text, ParagraphGivesTwoLinesOneStepApart) {
    // The two lines come inside a block reference that carries the MTEXT handle. In the second
    // line the "^" of "^ B" is dropped and the blank stays. At height 1 the baselines lie 1670
    // apart, which is 1.67 heights in thousandths.
    const auto drawing = DrawingOf(EntitiesSection(MText("A\\PB")));
    const PorRecord r = Single(drawing);
    ASSERT_EQ(r.Type(), PorInsert::Type);
    EXPECT_EQ(r.Get(PorInsert::Id), "M1");
    const auto lines = Children(r);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Get(PorText::Text), "A");
    EXPECT_EQ(lines[1].Get(PorText::Text), " B");
    EXPECT_EQ(lines[0].Get(PorText::Second)->y - lines[1].Get(PorText::Second)->y, 1670);
}

TEST(Text, ClosingBraceEndsALineAtTheSamePlace) {
    // The closing brace ends the font group, so the second line returns to Gothic while keeping
    // the first line's baseline.
    const auto drawing = DrawingOf(EntitiesSection(MText("{\\Fromans;A}B")));
    const PorRecord r = Single(drawing);
    const auto lines = Children(r);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Get(PorText::FaceName), CString(Mincho));
    EXPECT_EQ(lines[1].Get(PorText::FaceName), CString(Gothic));
    EXPECT_EQ(lines[0].Get(PorText::Second)->y, lines[1].Get(PorText::Second)->y);
}

// A middle-aligned block of lines so tall that its box spans the whole
// coordinate range overflowed working out the centring shift.
TEST(Text, MiddleAlignedLinesSpanningTheRangeAreCentredWithinIt) {
    const auto drawing = DrawingOf(EntitiesSection(MText("A\\PB", " 40\n1e308\n 71\n5\n")));
    const PorRecord r = Single(drawing);
    ASSERT_EQ(r.Type(), PorInsert::Type);
    const auto lines = Children(r);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Get(PorText::Text), "A");
    // Only the order of the two lines is checked, not their exact positions.
    EXPECT_GE(lines[0].Get(PorText::Second)->y, lines[1].Get(PorText::Second)->y);
}

TEST(Text, MTextAttachmentAndDirection) {
    // The first text has attachment 5 and direction (0, 1); it gives vertical 2, horizontal 1 and
    // 90 degrees, written as 900. The second has attachment 9 and direction (-1, 0); it gives 1, 2
    // and 1800.
    const auto drawing = DrawingOf(EntitiesSection(MText("A", " 71\n5\n 11\n0\n 21\n1\n") +
                                                   MText("B", " 11\n-1\n 21\n0\n 71\n9\n")));
    ASSERT_EQ(drawing.records.size(), 2u);
    EXPECT_EQ(drawing.records[0].Get(PorText::VerticalAlign), 2);
    EXPECT_EQ(drawing.records[0].Get(PorText::HorizontalAlign), 1);
    EXPECT_EQ(drawing.records[0].Get(PorText::Angle), 900);
    EXPECT_EQ(drawing.records[1].Get(PorText::VerticalAlign), 1);
    EXPECT_EQ(drawing.records[1].Get(PorText::HorizontalAlign), 2);
    EXPECT_EQ(drawing.records[1].Get(PorText::Angle), 1800);
}

struct MTextTurnCase {
    const char* name;
    std::string groups;
    LONG angle; // tenths of a degree
};

class MTextTurn : public ::testing::TestWithParam<MTextTurnCase> {};

// Title-sheet labels turned by their rotation alone must not lie flat; a
// direction, where one is given, decides.
TEST_P(MTextTurn, FollowsTheDirectionElseTheRotation) {
    const auto drawing = DrawingOf(EntitiesSection(MText("A", GetParam().groups)));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Get(PorText::Angle), GetParam().angle);
}

// Whichever of rotation (group 50) and direction (groups 11/21) comes later decides. Direction (0,
// -1) read after a rotation of 90 gives 2700.
INSTANTIATE_TEST_SUITE_P(Text, MTextTurn,
                         ::testing::Values(MTextTurnCase{"RotationAlone", " 50\n90\n", 900},
                                           MTextTurnCase{"RotationAfterTheDirection",
                                                         " 11\n-1\n 21\n0\n 50\n90\n", 1800},
                                           MTextTurnCase{"DirectionAfterTheRotation",
                                                         " 50\n90\n 11\n0\n 21\n-1\n", 2700},
                                           MTextTurnCase{"Neither", "", 0}),
                         [](const auto& info) { return info.param.name; });

TEST(Text, LongMTextInChunksWithManyParagraphs) {
    std::string text;
    // Each paragraph is 22 bytes, so 500 of them plus "end" come to 11003 bytes.
    for (int i = 0; i < 500; ++i) {
        text += "line" + std::string(16, static_cast<char>('a' + i % 26)) + "\\P";
    }
    text += "end";
    std::string groups;
    std::size_t at = 0;
    // Chunks of 250 bytes go into group 3 and the last 1 to 250 bytes into group 1. The reader has
    // to join them in order to get 501 lines.
    for (; text.size() - at > 250; at += 250) {
        groups += "  3\n" + text.substr(at, 250) + "\n";
    }
    const auto drawing = DrawingOf(
        EntitiesSection("  0\nMTEXT\n 40\n1\n" + groups + "  1\n" + text.substr(at) + "\n"));
    const PorRecord r = Single(drawing);
    const auto lines = Children(r);
    ASSERT_EQ(lines.size(), 501u);
    EXPECT_EQ(lines[0].Get(PorText::Text), "line" + std::string(16, 'a'));
    EXPECT_GT(text.size(), 10000u);
    EXPECT_EQ(lines[500].Get(PorText::Text), " end");
}

TEST(Text, LongFontNameIsKeptWhole) {
    // A 1000-byte name must reach the face field uncut.
    const std::string face(1000, 'f');
    const auto drawing = DrawingOf(EntitiesSection(MText("\\F" + face + ";X")));
    const PorRecord r = Single(drawing);
    EXPECT_EQ(r.Get(PorText::FaceName), CString(face));
    EXPECT_EQ(r.Get(PorText::Text), "X");
}

TEST(Text, StylesGiveFaceObliqueAndWidth) {
    // STANDARD sets a width of 0.7, and TATE sets a vertical TrueType face with an oblique angle
    // of 15.
    const std::string tables = "  0\nSECTION\n  2\nTABLES\n"
                               "  0\nSTYLE\n  2\nSTANDARD\n  3\ntxt\n 41\n0.7\n"
                               "  0\nSTYLE\n  2\nTATE\n  3\n@msgothic.ttc\n 50\n15\n"
                               "  0\nENDSEC\n";
    // The MTEXT names no style and takes STANDARD's 0.7, giving 700. The last TEXT's own group 41
    // of 2 gives 2000. TATE's oblique of 15 degrees gives a slant of 15000.
    const auto drawing =
        DrawingOf(tables + EntitiesSection(Text(" 40\n1\n  7\nTATE\n  1\nA\n") + MText("B") +
                                           Text(" 40\n1\n 41\n2\n  7\nStandard\n  1\nC\n")));
    ASSERT_EQ(drawing.records.size(), 3u);
    EXPECT_EQ(drawing.records[0].Get(PorText::FaceName), CString("@" + Gothic));
    EXPECT_EQ(drawing.records[0].Get(PorText::Slant), 15000);
    EXPECT_EQ(drawing.records[1].Get(PorText::WidthFactor), 700);
    EXPECT_EQ(drawing.records[2].Get(PorText::WidthFactor), 2000);
}

TEST(Text, EmptyTextsWriteNothing) {
    // An empty TEXT and an empty MTEXT leave nothing, so the whole dump is "null\n".
    EXPECT_EQ(DxfTest::DumpText(EntitiesSection(Text("  1\n\n") + MText(""))), "null\n");
}

TEST(Text, JapaneseTextInBothEncodings) {
    // 図面 in CP932 and UTF-8, and the diameter sign spelt as an escape.
    const std::string cp932 = EntitiesSection(MText("\x90\x7D\x96\xCA\\U+2205"));
    const auto cp932Drawing = DrawingOf(cp932);
    EXPECT_EQ(Single(cp932Drawing).Get(PorText::Text), "\x90\x7D\x96\xCA\x83\xB3");
    // Without a header the text is read as CP932. $ACADVER AC1021 makes it be read as UTF-8, and
    // both versions must end as the same CP932 bytes.
    const std::string utf8 = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n"
                             "  0\nENDSEC\n" +
                             EntitiesSection(MText("\xE5\x9B\xB3\xE9\x9D\xA2\\U+2205"));
    const auto utf8Drawing = DrawingOf(utf8);
    EXPECT_EQ(Single(utf8Drawing).Get(PorText::Text), "\x90\x7D\x96\xCA\x83\xB3");
}

// Each code was found from the start of the text again and the rest of the
// text moved up behind its replacement, a walk of the square of the text.
// Nothing counts the bytes searched and moved: the thread's CPU time stands
// in, under a second with the sanitizers.
TEST(Text, ManyCodesTakeLinearTime) {
    std::string text;
    // There are 200000 pairs, 1.2 million bytes in all. Each %%d becomes two bytes and each %%u is
    // dropped but sets Underline, which leaves 400000 bytes.
    for (int i = 0; i < 200000; ++i) {
        text += "%%d%%u";
    }
    const auto start = CpuClock::now();
    const auto drawing = DrawingOf(EntitiesSection("  0\nTEXT\n 40\n1\n  1\n" + text + "\n"));
    // The ten-second bound leaves room above the expected time on slow or sanitized builds.
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(10));
    const PorRecord r = Single(drawing);
    EXPECT_EQ(r.Get(PorText::Text).GetLength(), 400000);
    EXPECT_EQ(r.Get(PorText::Underline), 1);
}

} // namespace
