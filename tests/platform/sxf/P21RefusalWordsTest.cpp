// What a refusal of a ".p21" file quotes of it: a few characters, as text,
// however long and whatever bytes the file holds there.

#include "platform/sxf/CP21Model.h"
#include "platform/sxf/CSfcParameters.h"
#include "platform/sxf/CSfcQuote.h"
#include "tests/platform/sxf/P21FileText.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Bytes that are no name: a terminal's colour escape, a bell, a line end,
// a CP932 kanji, a byte that is no CP932 and a lone trail.
const std::string kNoName = "\x1B[31m\a\n\x95\x5C\xFD\x7F";

std::string Repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

// The words of what reading the file throws.
std::string Refusal(const std::string& bytes, void (*read)(const CP21Model&)) {
    try {
        read(CP21Model::Parse(bytes));
    } catch (const CSfcError& error) {
        return error.what();
    }
    return "(read)";
}

void Nothing(const CP21Model&) {}

struct RefusalCase {
    const char* name;
    std::string bytes;
    void (*read)(const CP21Model&);
    // A part of the refusal.
    std::string said;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class P21RefusalWords : public ::testing::TestWithParam<RefusalCase> {};

// The words held the file's bytes whole: megabytes of them, escapes and
// all, in a message box.
TEST_P(P21RefusalWords, QuoteAFewCharactersAsText_Mended) {
    constexpr std::size_t kMaxBytes = 200;
    const std::string said = Refusal(GetParam().bytes, GetParam().read);
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said.substr(0, kMaxBytes);
    EXPECT_LE(said.size(), kMaxBytes) << said.substr(0, kMaxBytes);
    EXPECT_TRUE(std::none_of(said.begin(), said.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7F;
    })) << said.substr(0, kMaxBytes);
    EXPECT_EQ(QString::fromUtf8(said).toStdString(), said) << "not UTF-8";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, P21RefusalWords,
    ::testing::Values(
        RefusalCase{"LongEnumeration",
                    P21FileText("#1=A(." + Repeated(kNoName, 1 << 20) + ".);\r\n"), Nothing,
                    "\".?[31m??表??"},
        RefusalCase{"LongNumber", P21FileText("#1=A(" + Repeated("1.", 1 << 20) + ");\r\n"),
                    Nothing, "line 8: \"1.1.1."},
        RefusalCase{
            "LongEntityName", P21FileText("#1=" + std::string(1 << 20, 'B') + "('x');\r\n"),
            [](const CP21Model& model) { model.Attributes(1, std::string(1 << 20, 'B')).Real(0); },
            "#1 BBBB"},
        RefusalCase{"BrokenEscapeAmongControls", P21FileText("#1=A('\\X\\\x1B\x1B\x1B\x1B');\r\n"),
                    [](const CP21Model& model) { model.Attributes(1, "A").Text(0); },
                    "#1 A: line 8: broken escape in a string at \"????\""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

struct QuoteCase {
    const char* name;
    std::string written;
    std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* out) {
    *out << c.name;
}

class SfcQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(SfcQuote, GivesAFewCharactersAsText) {
    EXPECT_EQ(CSfcQuote::Text(GetParam().written), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SfcQuote,
    ::testing::Values(
        QuoteCase{"Short", "NUMERIC", "NUMERIC"}, QuoteCase{"Empty", "", ""},
        QuoteCase{"Controls", "a\tb\r\n\x1B\x7F", "a?b????"},
        QuoteCase{"Kanji", "\x8E\xE9\x8F\x91", "朱書"}, QuoteCase{"NoCp932", "\xFD\xFE", "??"},
        QuoteCase{"CutAtTheLimit", std::string(64, 'A') + "B", std::string(64, 'A') + "…"},
        // Two-byte characters count once.
        QuoteCase{"KanjiCountOnce", Repeated("\x95\x5C", 130), Repeated("表", 192) + "…"},
        // A lead byte at the cut is one character alone.
        QuoteCase{"LeadByteAtTheEnd", "ab\x95", "ab?"}),
    [](const ::testing::TestParamInfo<QuoteCase>& info) { return std::string(info.param.name); });

} // namespace
