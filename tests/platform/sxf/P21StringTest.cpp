// Strings of ".p21" files with their escapes, turned into CP932.

#include "platform/mfc/Cp932.h"
#include "platform/sxf/CP21String.h"
#include "platform/sxf/CSfcParameters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One case: the escaped form as it stands between a file's apostrophes, and the text it must give,
// kept in UTF-8 and turned into CP932 for the comparison.
struct StringCase {
    const char* name;
    std::string written;
    std::string text; // UTF-8
};

// Lets googletest name a failing case by its name rather than by the bytes of its strings.
void PrintTo(const StringCase& c, std::ostream* out) {
    *out << c.name;
}

class P21StringCases : public ::testing::TestWithParam<StringCase> {};

// Decode must give the CP932 bytes of the expected text; Cp932::FromUtf8 builds them, so a
// character with no CP932 form is expected as '?' on both sides.
TEST_P(P21StringCases, DecodesToCp932) {
    EXPECT_EQ(CP21String::Decode(GetParam().written), Cp932::FromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, P21StringCases,
    ::testing::Values(
        StringCase{"Plain", "abc 1.5", "abc 1.5"}, StringCase{"DoubledApostrophe", "It''s", "It's"},
        StringCase{"DoubledBackslash", "a\\\\b", "a\\b"},
        // 表 and ソ end in 0x5C in CP932: still one character each.
        StringCase{"Ucs2Run", "\\X2\\5BF86CD5886830BD\\X0\\", "寸法表ソ"},
        StringCase{"Ucs2RunBetweenAscii", "\\X2\\FF2DFF33\\X0\\ \\X2\\30B430B730C330AF\\X0\\",
                   "ＭＳ ゴシック"},
        StringCase{"EmptyUcs2Run", "a\\X2\\\\X0\\b", "ab"}, StringCase{"Latin1Hex", "\\X\\B1", "±"},
        StringCase{"PageShift", "R\\S\\10.5", "R±0.5"}, StringCase{"PageDirective", "\\PA\\x", "x"},
        StringCase{"Ucs4Run", "\\X4\\00005BF8\\X0\\", "寸"},
        StringCase{"CharacterCp932Lacks", "\\X2\\00E9\\X0\\", "?"},
        StringCase{"RawCp932Passes", "\x95\x5C", "表"}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

class P21BrokenStrings : public ::testing::TestWithParam<StringCase> {};

// Refused when read as a text; mended, a broken escape stands as written.
TEST_P(P21BrokenStrings, AreRefusedOrMendedAsWritten) {
    // Each broken string must make Decode throw, Fault name it, and Mend keep the broken escape as
    // written while still reading the escapes around it, as the last case shows.
    EXPECT_THROW(CP21String::Decode(GetParam().written), CSfcError);
    EXPECT_NE(CP21String::Fault(GetParam().written).find("broken escape"), std::string::npos);
    EXPECT_EQ(CP21String::Mend(GetParam().written), Cp932::FromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, P21BrokenStrings,
    ::testing::Values(StringCase{"UnclosedUcs2Run", "\\X2\\5BF8", "\\X2\\5BF8"},
                      StringCase{"OddUcs2Digits", "\\X2\\5BF\\X0\\", "\\X2\\5BF\\X0\\"},
                      StringCase{"NoHexDigits", "\\X2\\GGGG\\X0\\", "\\X2\\GGGG\\X0\\"},
                      StringCase{"ShortLatin1Hex", "\\X\\B", "\\X\\B"},
                      StringCase{"PageShiftAtTheEnd", "\\S\\", "\\S\\"},
                      StringCase{"UnknownEscape", "\\Q\\", "\\Q\\"},
                      StringCase{"LoneBackslash", "a\\", "a\\"},
                      StringCase{"GoodRunBeforeABrokenOne", "\\X2\\5BF8\\X0\\\\Q\\x''y",
                                 "寸\\Q\\x'y"}),
    [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// Fault gives the empty string for a text it can read.
TEST(P21String, AStringWithoutFaultsHasNone) {
    EXPECT_EQ(CP21String::Fault("\\X2\\5BF8\\X0\\ a''b"), "");
}

} // namespace
