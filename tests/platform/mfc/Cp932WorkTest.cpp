// The work of a CP932 conversion, counted in the bytes handed to iconv,
// whatever the text holds.
#include "platform/mfc/Cp932.h"
#include "tests/support/IconvCount.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

struct WorkCase {
    const char* name;
    std::string (*convert)(std::string_view);
    // The text is this piece many times over, and converts to the other.
    std::string_view piece;
    std::string_view converted;
};

void PrintTo(const WorkCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

class Cp932Work : public ::testing::TestWithParam<WorkCase> {};

// A character the other side lacks made iconv convert the rest of the text
// again, once per such character.
TEST_P(Cp932Work, IsLinearInTheText_Mended) {
    constexpr std::size_t kTimes = 20000;
    // Every input byte may be offered a few times over, never once per
    // character of the text.
    constexpr std::size_t kOfferedPerByte = 32;
    const std::string text = Repeated(GetParam().piece, kTimes);
    const IconvCount count;
    const std::string converted = GetParam().convert(text);
    EXPECT_EQ(converted, Repeated(GetParam().converted, kTimes));
    EXPECT_LE(count.Offered(), kOfferedPerByte * text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Cp932Work,
    ::testing::Values(
        WorkCase{"CharactersCp932Lacks", Cp932::FromUtf8, "\xC3\xA9", "?"},
        WorkCase{"BytesThatAreNoUtf8", Cp932::FromUtf8, "\xFF", "?"},
        WorkCase{"LackedAmongKanji", Cp932::FromUtf8, "\xC3\xA9\xE8\xA1\xA8", "?\x95\x5C"},
        WorkCase{"SurrogatePairsAmongLetters", Cp932::FromUtf8, "\xF0\x9F\x98\x80z", "?z"},
        WorkCase{"KanjiAfterALetter", Cp932::FromUtf8, "a\xE8\xA1\xA8", "a\x95\x5C"},
        WorkCase{"BytesThatAreNoCp932", Cp932::ToUtf8, "\xFD", "\xEF\xBF\xBD"},
        WorkCase{"Cp932KanjiAfterALetter", Cp932::ToUtf8, "a\x95\x5C", "a\xE8\xA1\xA8"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
