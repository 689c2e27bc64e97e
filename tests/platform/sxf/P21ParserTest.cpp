// Reading ".p21" instances: values of every kind, complex instances, and
// files that are cut short or damaged.

#include "platform/mfc/Cp932.h"
#include "platform/sxf/CP21Model.h"
#include "platform/sxf/CP21Parser.h"
#include "platform/sxf/CSfcDocument.h"
#include "platform/sxf/CSfcParameters.h"
#include "tests/platform/sxf/P21FileText.h"
#include "tests/support/ByteMutator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

// Reads a fixture byte for byte, as binary mode keeps the "\r\n" line ends; a file that cannot be
// opened gives an empty string, which the size checks in the tests below catch.
std::string Fixture(const char* name) {
    std::ifstream in(std::filesystem::path(ZUMEO_TEST_DATA) / "sxf" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(P21Parser, ReadsEveryKindOfValue) {
    const CP21Model model = CP21Model::Parse(
        P21FileText("#7 = CARTESIAN_POINT('a''b', (1.5, -2, +3.E1));\r\n"
                    "#8=THING($,*,#7,.T.,\"0FF\",POSITIVE_LENGTH_MEASURE(0.35),(),((1),(2)));\r\n"
                    "/* a comment */ #9=thing_lower('\\X2\\5BF8\\X0\\');\r\n"));
    // The comment before #9 is skipped, so three instances and no more.
    ASSERT_EQ(model.Instances().size(), 3u);
    const CP21Attributes point = model.Attributes(7, "CARTESIAN_POINT");
    // A doubled quote inside a string reads as one quote.
    EXPECT_EQ(point.Text(0), "a'b");
    const auto& coordinates = point.List(1);
    ASSERT_EQ(coordinates.size(), 3u);
    EXPECT_EQ(coordinates[0].kind, CP21Value::Real);
    EXPECT_EQ(coordinates[1].kind, CP21Value::Integer);
    EXPECT_EQ(coordinates[1].number, -2);
    // "+3.E1" has a sign and an exponent but no digits after the point, and still reads as 30.
    EXPECT_EQ(coordinates[2].number, 30);

    const CP21Attributes thing = model.Attributes(8, "THING");
    EXPECT_TRUE(thing.IsUnset(0));
    EXPECT_TRUE(thing.IsUnset(1));
    EXPECT_EQ(thing.Ref(2), 7);
    EXPECT_TRUE(thing.Logical(3));
    EXPECT_EQ(thing.At(4).kind, CP21Value::Binary);
    EXPECT_EQ(thing.At(5).kind, CP21Value::Typed);
    EXPECT_EQ(thing.At(5).text, "POSITIVE_LENGTH_MEASURE");
    // Real reads through the typed wrapper to the number it holds.
    EXPECT_EQ(thing.Real(5), 0.35);
    EXPECT_TRUE(thing.List(6).empty());
    // List 7 holds two one-item lists; [1] is "(2)", whose only item is 2.
    EXPECT_EQ(thing.List(7)[1].items[0].number, 2);
    // Entity names are upper case whatever the file writes.
    EXPECT_EQ(model.Attributes(9, "THING_LOWER").Text(0), Cp932::FromUtf8("寸"));
    EXPECT_EQ(model.At(9).line, 10);
}

TEST(P21Parser, ReadsAComplexInstanceOverSeveralLines) {
    const CP21Model model = CP21Model::Parse(
        P21FileText("#20=(LENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.));\r\n"));
    const CP21Instance& unit = model.At(20);
    // A complex instance keeps one record per entity, in the order the file writes them.
    ASSERT_EQ(unit.records.size(), 3u);
    EXPECT_TRUE(CP21Model::Is(unit, "NAMED_UNIT"));
    EXPECT_EQ(CP21Model::Attributes(unit, "SI_UNIT").Enum(1), "METRE");
    EXPECT_FALSE(CP21Model::Is(unit, "PLANE_ANGLE_UNIT"));
}

TEST(P21Parser, WrongAttributesNameTheInstance) {
    const CP21Model model = CP21Model::Parse(P21FileText("#5=LINE('',#6,#7);\r\n"));
    const CP21Attributes line = model.Attributes(5, "LINE");
    try {
        line.Real(1);
        FAIL();
    } catch (const CSfcError& error) {
        // Messages count attributes from 1, so index 1 is "attribute 2".
        EXPECT_STREQ(error.what(), "#5 LINE: attribute 2 is not a number");
    }
    // LINE has three attributes, so index 5 is out of range.
    EXPECT_THROW(line.Ref(5), CSfcError);
    // #6 is referred to but never defined.
    EXPECT_THROW(model.At(6), CSfcError);
    // Asking for a name the instance does not have is refused.
    EXPECT_THROW(model.Attributes(5, "CIRCLE"), CSfcError);
}

struct BrokenCase {
    const char* name;
    std::string bytes;
    std::string message; // a part of the error
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class P21BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(P21BrokenFiles, FailWithAClearMessage) {
    try {
        CP21Model::Parse(GetParam().bytes);
        FAIL() << "no error";
    } catch (const CSfcError& error) {
        // The message must contain the expected part; the whole message is printed on failure.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Files, P21BrokenFiles,
    ::testing::Values(
        BrokenCase{"NoPart21File", "0\r\nSECTION\r\n", "not an ISO-10303-21 file"},
        BrokenCase{"Empty", "", "not an ISO-10303-21 file"},
        BrokenCase{"CutInAString", P21FileText("").substr(0, 90), "the file ends early"},
        BrokenCase{"NoEnd",
                   P21FileText("#1=A();\r\n").substr(0, P21FileText("#1=A();\r\n").size() - 20),
                   "the file ends early"},
        BrokenCase{"UnclosedComment", P21FileText("/* never closed"), "comment is not closed"},
        BrokenCase{"InstanceTwice", P21FileText("#1=A();\r\n#1=B();\r\n"),
                   "line 9: #1 stands twice"},
        BrokenCase{"NoSemicolon", P21FileText("#1=A()\r\n#2=B();\r\n"),
                   "line 9: \";\" after an instance"},
        BrokenCase{"NoNumber", P21FileText("#1=A(1.2.3);\r\n"), "\"1.2.3\" is not a number"},
        BrokenCase{"HugeNumber", P21FileText("#1=A(1E999);\r\n"), "is not a number"},
        BrokenCase{"NumberlessReference", P21FileText("#1=A(#);\r\n"), "instance number expected"},
        BrokenCase{"BadEnumeration", P21FileText("#1=A(.T X.);\r\n"), "is not an enumeration"},
        BrokenCase{"TypedWithTwoValues", P21FileText("#1=A(B(1,2));\r\n"), "holds one value"},
        BrokenCase{"ListsTooDeep", P21FileText("#1=A(" + std::string(100000, '(') + "));\r\n"),
                   "lists nest too deep"},
        BrokenCase{"EmptyComplexInstance", P21FileText("#1=();\r\n"), "complex instance without"},
        BrokenCase{"GarbageInData", P21FileText("\x95\x5C;\r\n"),
                   "an instance or ENDSEC expected"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A string whose escapes are broken spoils that string alone: the file
// reads, and what reads the string is refused with the place.
TEST(P21Parser, ABrokenEscapeSpoilsOnlyItsString) {
    const CP21Model model = CP21Model::Parse(
        P21FileText("#1=A('\\X2\\12\\X0\\','ok',ID('\\X\\G1'));\r\n#2=B('fine');\r\n"));
    const CP21Attributes a = model.Attributes(1, "A");
    // The bad escape is kept as a BrokenString value instead of failing the parse.
    EXPECT_EQ(a.At(0).kind, CP21Value::BrokenString);
    try {
        a.Text(0);
        FAIL() << "read";
    } catch (const CP21BrokenString& error) {
        // The quote starts just past the "\X2\" that opened the broken escape.
        EXPECT_STREQ(error.what(), "#1 A: line 8: broken escape in a string at \"12\\X0\\\"");
    }
    // A broken string inside a typed value is refused in the same way.
    EXPECT_THROW(a.Text(2), CP21BrokenString);
    EXPECT_EQ(a.Text(1), "ok");
    EXPECT_EQ(model.Attributes(2, "B").Text(0), "fine");
}

// Cut anywhere, a drawing fails to load with an error and never hangs.
TEST(P21Parser, TruncatedDrawingsFailCleanly) {
    const std::string whole = Fixture("twin_basic.p21");
    // Guards against a missing fixture, which would read as empty and leave the loop with nothing
    // to cut.
    ASSERT_GT(whole.size(), 1000u);
    // Every seventh cut, and every cut of the last lines; the last line end
    // may go, as the file has ended by then.
    for (std::size_t size = 0; size + 2 < whole.size(); size += size + 64 < whole.size() ? 7 : 1) {
        EXPECT_THROW(CSfcDocument::ParseP21(whole.substr(0, size)), CSfcError) << size;
    }
    // Only the final "\r\n" may be dropped and still load.
    EXPECT_NO_THROW(CSfcDocument::ParseP21(whole.substr(0, whole.size() - 2)));
}

TEST(P21Parser, DamagedDrawingsLoadOrFailWithoutHarm) {
    // A fixed seed makes every run damage the seeds the same way.
    ByteMutator mutator(20261211);
    std::vector<ByteMutator::Bytes> seeds;
    for (const char* name : {"twin_basic.p21", "twin_groups.p21", "twin_annotations.p21",
                             "left_out.p21", "shared_references.p21", "spoiled_string.p21"}) {
        const std::string bytes = Fixture(name);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    // Only CSfcError is caught here, so any other exception escapes the callback.
    mutator.Feed(seeds, 300, [](const ByteMutator::Bytes& bytes) {
        try {
            CSfcDocument::ParseP21(std::string(bytes.begin(), bytes.end()));
        } catch (const CSfcError&) {
        }
    });
}

} // namespace
