#include "plugins/dxf/CDxfReader.h"

#include "DxfTestSupport.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/CKeyState.h"
#include "platform/win/PlatformWindow.h"
#include "por/PorBlockReader.h"
#include "por/PorRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using DxfTest::DumpOf;
using DxfTest::DumpText;
using DxfTest::EntitiesSection;
using DxfTest::Fixture;
using DxfTest::OwnedBlock;
using DxfTest::ReadBytes;

OwnedBlock ConvertFile(const std::string& name) {
    CDxfReader reader(nullptr);
    return OwnedBlock(reader.GetPORData(Fixture(name).c_str()));
}

class FixtureDump : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureDump, MatchesTheExpectedDump) {
    const std::string name = GetParam();
    EXPECT_EQ(DumpOf(ConvertFile(name + ".dxf")), ReadBytes(Fixture(name + ".dump")));
}

INSTANTIATE_TEST_SUITE_P(DxfReader, FixtureDump,
                         ::testing::Values("minimal_line", "simple_entities", "ac1021_japanese",
                                           "long_and_empty_lines", "tables_and_blocks", "polylines",
                                           "texts_cp932", "texts_utf8", "dimensions_leaders",
                                           "groups", "splines", "tolerances", "arch_spline",
                                           "mtext_rotation", "dimensions_without_blocks",
                                           "dimensions_radial_angular", "dimensions_measured",
                                           "ansi_1252", "dimensions_styled",
                                           "dimensions_ordinate"));

class NoBlock : public ::testing::TestWithParam<const char*> {};

TEST_P(NoBlock, ForAFileThatYieldsNoRecords) {
    EXPECT_FALSE(ConvertFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(DxfReader, NoBlock,
                         ::testing::Values("unsupported_only.dxf", "binary_sentinel.dxf",
                                           "no_such_file.dxf"));

TEST(DxfReader, BinaryFileIsRefusedBeforeItsBytesAreRead) {
    // Read as text, the file would give a line: its first lines pass for a
    // code-0 group.
    std::string bytes = ReadBytes(Fixture("binary_sentinel.dxf"));
    EXPECT_FALSE(DxfTest::ConvertText(bytes));
    bytes[8] = 'b';
    EXPECT_TRUE(DxfTest::ConvertText(bytes));
}

std::string WithLineEnds(const std::string& lf, const std::string& end) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

class DrawingLineEnds : public ::testing::TestWithParam<const char*> {};

TEST_P(DrawingLineEnds, GiveTheSameDump) {
    const std::string lf = ReadBytes(Fixture("simple_entities.dxf"));
    EXPECT_EQ(DumpText(WithLineEnds(lf, GetParam())), ReadBytes(Fixture("simple_entities.dump")));
}

INSTANTIATE_TEST_SUITE_P(DxfReader, DrawingLineEnds, ::testing::Values("\n", "\r\n", "\r", "\n\r"),
                         [](const auto& info) {
                             const std::string end = info.param;
                             return end == "\n"     ? "Lf"
                                    : end == "\r\n" ? "CrLf"
                                    : end == "\r"   ? "Cr"
                                                    : "LfCr";
                         });

TEST(DxfReader, RecordsComeInTheirOrder) {
    const OwnedBlock block = ConvertFile("simple_entities.dxf");
    ASSERT_TRUE(block);
    std::vector<LONG> types;
    for (const PorRecord& record : DxfTest::Records(std::span(
             static_cast<const BYTE*>(GlobalLock(block.get())), GlobalSize(block.get())))) {
        types.push_back(record.Type());
    }
    GlobalUnlock(block.get());
    const std::vector<LONG> expected{1,  34, 35, 35, 31, 31, 31, 3, 21, 9, 36,
                                     11, 12, 10, 6,  6,  3,  3,  3, 3,  2};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(GlobalSize(block.get()) % 4096, 0u);
}

TEST(DxfReader, SectionIsNamedOnlyByTheGroupAfterSection) {
    const std::string line = "  0\nLINE\n 10\n1\n 20\n1\n 11\n2\n 21\n2\n";
    // A value "ENTITIES" that does not follow SECTION starts nothing.
    EXPECT_EQ(DumpText("999\nENTITIES\n" + line + "  0\nEOF\n"), "null\n");
    EXPECT_EQ(DumpText("  0\nSECTION\n  1\nENTITIES\n" + line + "  0\nENDSEC\n"), "null\n");
    EXPECT_EQ(DumpText("  0\nSECTION\n  2\nentities\n" + line + "  0\nENDSEC\n"), "null\n");
    EXPECT_NE(DumpText(EntitiesSection(line)), "null\n");
}

TEST(DxfReader, EntitiesOfOtherSectionsAreNotDrawn) {
    const std::string line = "  0\nLINE\n 10\n1\n 20\n1\n 11\n2\n 21\n2\n";
    const std::string blocks =
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n" + line + "  0\nENDBLK\n  0\nENDSEC\n";
    EXPECT_EQ(DumpText(blocks + "  0\nEOF\n"), "null\n");
    // ENTITIES without its ENDSEC does not run on into the next section.
    const OwnedBlock block = DxfTest::ConvertText("  0\nSECTION\n  2\nENTITIES\n" + line + blocks);
    ASSERT_TRUE(block);
    EXPECT_EQ(PorDumper::Summary(block.get()),
              "1 PorHeader 1 0\n2 PorEnd 1 0\n3 PorLine 1 0\n34 PorLineTypeScale 1 0\n");
}

struct CutCase {
    const char* name;
    // The drawing is cut just before this text, or inside it at the offset.
    const char* at;
    std::size_t into;
    // Ids of the last record kept and of the first one lost.
    const char* lastKept;
    const char* firstLost;
};

class DrawingCutShort : public ::testing::TestWithParam<CutCase> {};

// A drawing cut off in transfer or on a full disk used to open as if whole:
// what it holds is kept and its header counts the early end as an item
// left out and marks it, so that whoever opens it says so.
TEST_P(DrawingCutShort, KeepsWhatItHoldsAndCountsTheLoss_Mended) {
    const std::string whole = ReadBytes(Fixture("dimensions_without_blocks.dxf"));
    const std::size_t cut = whole.find(GetParam().at);
    ASSERT_NE(cut, std::string::npos);
    const OwnedBlock block = DxfTest::ConvertText(whole.substr(0, cut + GetParam().into));
    ASSERT_TRUE(block);
    const std::vector<PorRecord> records = DxfTest::Records(PluginTest::BlockBytes(block));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().Get(PorHeader::LeftOut), 1);
    EXPECT_EQ(records.front().Get(PorHeader::Partial), PorHeader::EndsEarly);
    EXPECT_EQ(records.back().Type(), PorEnd::Type);
    std::vector<std::string> ids;
    for (const PorRecord& record : records) {
        // Every record carries its entity's handle in the same place.
        ids.emplace_back(record.Get(PorLine::Id).view());
    }
    EXPECT_NE(std::ranges::find(ids, GetParam().lastKept), ids.end());
    if (*GetParam().firstLost) {
        EXPECT_EQ(std::ranges::find(ids, GetParam().firstLost), ids.end());
    }
}

INSTANTIATE_TEST_SUITE_P(
    DxfReader, DrawingCutShort,
    ::testing::Values(CutCase{"BetweenEntities", "  0\nCIRCLE\n", 0, "12060", "120"},
                      CutCase{"InsideAValueLine", "12060\n", 3, "18060", "12060"},
                      CutCase{"InsideACodeLine", " 70\n102\n", 2, "D5", "D7"},
                      CutCase{"JustBeforeItsEnd", "  0\nEOF\n", 0, "D7", ""}),
    [](const auto& info) { return info.param.name; });

struct EndCase {
    const char* name;
    std::string dxf;
    const char* said;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingEndingEarly : public ::testing::TestWithParam<EndCase> {};

// A drawing whose file ends early is read up to there, and the conversion
// says on which line, for the program to tell beside the part it shows.
TEST_P(DrawingEndingEarly, TellsTheLineItEndsOnWithItsDrawing_Mended) {
    const DxfTest::Drawing drawing = DxfTest::DrawingOf(GetParam().dxf);
    ASSERT_TRUE(drawing.block);
    EXPECT_EQ(drawing.partial, PorHeader::EndsEarly);
    EXPECT_FALSE(drawing.records.empty());
    EXPECT_EQ(drawing.errorText, Cp932::FromUtf8(GetParam().said));
}

const std::string OneLineThen = "  0\nSECTION\n  2\nENTITIES\n"
                                "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n10\n 21\n10\n";

INSTANTIATE_TEST_SUITE_P(
    DxfReader, DrawingEndingEarly,
    ::testing::Values(
        EndCase{"InsideTheNextEntity", OneLineThen + "  0\nLINE\n  8\n0\n 10\n0\n",
                "ファイルが 22 行目で途中で終わっています（終わりの印 EOF がありません）。"},
        EndCase{"LastLineWithoutItsEnd", OneLineThen + "  0\nLINE\n  8",
                "ファイルが 19 行目で途中で終わっています（終わりの印 EOF がありません）。"},
        EndCase{"AtABrokenCodeLine", OneLineThen + "  0\nLINE\nstray\n  8\n0\n  0\nEOF\n",
                "19 行目でファイルが壊れています（グループコードが数値ではありません）。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfReader, WholeDrawingLeavesNothingOut) {
    const OwnedBlock block = ConvertFile("dimensions_without_blocks.dxf");
    ASSERT_TRUE(block);
    const PorRecord header = DxfTest::Records(PluginTest::BlockBytes(block)).front();
    EXPECT_EQ(header.Get(PorHeader::LeftOut), 0);
    EXPECT_EQ(header.Get(PorHeader::Partial), 0);
}

struct RefusalCase {
    const char* name;
    std::string dxf;
    // What the conversion says, in UTF-8.
    const char* said;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// A file that gives nothing to draw is refused, saying why in words the
// user can act on; the program showed only that it could not be read.
TEST_P(Refusal, SaysWhy_Mended) {
    const DxfTest::Drawing drawing = DxfTest::DrawingOf(GetParam().dxf);
    EXPECT_FALSE(drawing.block);
    EXPECT_EQ(drawing.errorText, Cp932::FromUtf8(GetParam().said));
}

const std::string StrayLine = "  0\nSECTION\n  2\nENTITIES\nstray\n  0\nLINE\n  8\n0\n 10\n0\n"
                              " 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";

// Blocks A and B placing each other, and A placed: nothing but the loop.
const std::string LoopAlone = "  0\nSECTION\n  2\nBLOCKS\n"
                              "  0\nBLOCK\n  2\nA\n  0\nINSERT\n  2\nB\n  0\nENDBLK\n"
                              "  0\nBLOCK\n  2\nB\n  0\nINSERT\n  2\nA\n  0\nENDBLK\n"
                              "  0\nENDSEC\n" +
                              EntitiesSection("  0\nINSERT\n  8\n0\n  2\nA\n");

INSTANTIATE_TEST_SUITE_P(
    DxfReader, Refusal,
    ::testing::Values(
        RefusalCase{"NotADrawing", "Hello,\nworld\n",
                    "DXF の図面ではありません（SECTION がありません）。"},
        RefusalCase{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1A\0\0\0", 24),
                    "バイナリ形式の DXF ファイルは読み込めません。"
                    "ASCII 形式の DXF で保存し直してください。"},
        RefusalCase{"BrokenAtALine", StrayLine,
                    "5 行目でファイルが壊れています（グループコードが数値ではありません）。"},
        RefusalCase{"EndingEarly", "  0\nSECTION\n  2\nENTITIES\n",
                    "ファイルが 4 行目で途中で終わっています（終わりの印 EOF がありません）。"},
        RefusalCase{"BlocksNestedWithoutEnd", LoopAlone,
                    "ブロックが終わりなく入れ子になっているため、描ける要素がありません。"},
        RefusalCase{"NothingToDraw", EntitiesSection(""), "図面に表示できる要素がありません。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfReader, HeaderScaleAppliesToEveryRecord) {
    const OwnedBlock block = DxfTest::ConvertText(
        "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n0\n 20\n0\n  9\n$EXTMAX\n 10\n1\n 20\n0.5\n"
        "  9\n$LTSCALE\n 40\n0.5\n  0\nENDSEC\n" +
        EntitiesSection("  0\nLINE\n 10\n0.25\n 20\n0\n 11\n1\n 21\n0.5\n 48\n2\n"));
    ASSERT_TRUE(block);
    const std::string dump = PorDumper::Dump(block.get());
    EXPECT_NE(dump.find("Scale=1000000 "), std::string::npos) << dump;
    EXPECT_NE(dump.find("34 PorLineTypeScale size=16 Scale=500000 "), std::string::npos) << dump;
    EXPECT_NE(dump.find("Start=(250000,0) End=(1000000,500000) Pen=(lt=1,lts=2000000,"),
              std::string::npos)
        << dump;
}

std::string ManyLines(int count) {
    std::string entities;
    for (int i = 0; i < count; ++i) {
        entities += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(i) + "\n 20\n0\n 11\n" +
                    std::to_string(i) + "\n 21\n10\n";
    }
    return EntitiesSection(entities);
}

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Records the messages; presses Escape once the bar passes a position, and
// lets it go at once when it only taps it.
class ProgressWindow : public PlatformWindow {
public:
    explicit ProgressWindow(std::size_t escapeAt = SIZE_MAX, bool tap = false)
        : m_escapeAt(escapeAt), m_tap(tap) {}
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back({message, wParam, lParam});
        if (message == PBM_SETPOS && wParam > m_escapeAt) {
            CKeyState::SetKeyDown(VK_ESCAPE, true);
            if (m_tap)
                CKeyState::SetKeyDown(VK_ESCAPE, false);
        }
        return 0;
    }
    std::vector<Message> messages;

private:
    std::size_t m_escapeAt;
    bool m_tap;
};

class EscapeKey : public ::testing::Test {
protected:
    void TearDown() override { CKeyState::Clear(); }
};

TEST_F(EscapeKey, ProgressGoesFromTheRangeUpward) {
    const std::string dxf = ManyLines(500);
    ProgressWindow window;
    ASSERT_TRUE(DxfTest::ConvertText(dxf, &window));
    ASSERT_GE(window.messages.size(), 2u);
    EXPECT_EQ(window.messages[0].message, PBM_SETRANGE32);
    EXPECT_EQ(window.messages[0].wParam, 0u);
    EXPECT_EQ(static_cast<std::size_t>(window.messages[0].lParam), dxf.size());
    WPARAM last = 0;
    for (std::size_t i = 1; i < window.messages.size(); ++i) {
        EXPECT_EQ(window.messages[i].message, PBM_SETPOS);
        EXPECT_GT(window.messages[i].wParam, last);
        EXPECT_LE(window.messages[i].wParam, dxf.size());
        EXPECT_EQ(window.messages[i].lParam, 0);
        last = window.messages[i].wParam;
    }
    // About one message per hundredth of the file.
    EXPECT_GE(window.messages.size(), 90u);
    EXPECT_LE(window.messages.size(), 110u);
}

struct EscapePressCase {
    const char* name;
    bool tap;
};

void PrintTo(const EscapePressCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapePress : public EscapeKey, public ::testing::WithParamInterface<EscapePressCase> {};

// A tap let go before the next group is read stops the reading as a held
// key does.
TEST_P(EscapePress, EndsTheReadingWithAValidPartialBlock) {
    const std::string dxf = ManyLines(500);
    ProgressWindow window(dxf.size() / 2, GetParam().tap);
    const OwnedBlock block = DxfTest::ConvertText(dxf, &window);
    ASSERT_TRUE(block);

    const auto* data = static_cast<const BYTE*>(GlobalLock(block.get()));
    PorBlockReader reader(std::span(data, GlobalSize(block.get())));
    int lines = 0;
    while (const auto record = reader.Next()) {
        lines += record->Type() == PorLine::Type;
    }
    GlobalUnlock(block.get());
    EXPECT_EQ(reader.StopReason(), PorStopReason::EndRecord);
    // The user asked for the part: nothing is said to be left out.
    EXPECT_EQ(DxfTest::Records(PluginTest::BlockBytes(block)).front().Get(PorHeader::LeftOut), 0);
    EXPECT_GT(lines, 200);
    EXPECT_LT(lines, 300);
}

INSTANTIATE_TEST_SUITE_P(Presses, EscapePress,
                         ::testing::Values(EscapePressCase{"Held", false},
                                           EscapePressCase{"Tapped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<LONG> RecordTypes(const OwnedBlock& block) {
    std::vector<LONG> types;
    for (const PorRecord& record : DxfTest::Records(PluginTest::BlockBytes(block))) {
        types.push_back(record.Type());
    }
    return types;
}

// Stopped before its first group, a conversion is no read error: the user
// gets what was read, an empty drawing, as when Escape comes later.
TEST_F(EscapeKey, HeldFromTheStartGivesAnEmptyDrawing_Mended) {
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    const OwnedBlock block = DxfTest::ConvertText(ManyLines(3));
    ASSERT_TRUE(block);
    EXPECT_EQ(RecordTypes(block),
              (std::vector<LONG>{PorHeader::Type, PorLineTypeScale::Type, PorEnd::Type}));
    EXPECT_EQ(DxfTest::Records(PluginTest::BlockBytes(block)).front().Get(PorHeader::LeftOut), 0);
}

// Stopped after the tables, before the first object: the layers read stay.
TEST_F(EscapeKey, BeforeTheFirstObjectKeepsTheLayersRead_Mended) {
    const std::string tables = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n"
                               "  0\nLAYER\n  2\nWalls\n 62\n1\n  6\nCONTINUOUS\n"
                               "  0\nENDTAB\n  0\nENDSEC\n";
    const std::string dxf = tables + ManyLines(500);
    ProgressWindow window(0);
    const OwnedBlock block = DxfTest::ConvertText(dxf, &window);
    ASSERT_TRUE(block);
    EXPECT_EQ(RecordTypes(block), (std::vector<LONG>{PorHeader::Type, PorLineTypeScale::Type,
                                                     PorLayer::Type, PorEnd::Type}));
}

// Answers the key state's questions for Escape: up until the question of
// that number, down from it on.
class EscapeFromQuestion {
public:
    explicit EscapeFromQuestion(std::size_t first) {
        CKeyState::SetReader([this, first](int virtualKey) -> std::optional<bool> {
            if (virtualKey != VK_ESCAPE)
                return std::nullopt;
            return ++m_questions >= first;
        });
    }
    ~EscapeFromQuestion() { CKeyState::SetReader({}); }
    EscapeFromQuestion(const EscapeFromQuestion&) = delete;
    EscapeFromQuestion& operator=(const EscapeFromQuestion&) = delete;
    std::size_t Questions() const { return m_questions; }

private:
    std::size_t m_questions = 0;
};

// Blocks F0 ... F16, each placing the next twice, down to one line: a single
// placement of F0 copies 65,536 lines. The ENTITIES section places the named
// block once.
std::string OnePlacementOfManyLines(const std::string& placed) {
    constexpr int kLevels = 16;
    std::string blocks;
    for (int i = 0; i < kLevels; ++i) {
        const std::string next = "F" + std::to_string(i + 1);
        blocks += "  0\nBLOCK\n  2\nF" + std::to_string(i) + "\n 70\n0\n 10\n0\n 20\n0\n";
        for (int x = 0; x < 2; ++x)
            blocks +=
                "  0\nINSERT\n  8\n0\n  2\n" + next + "\n 10\n" + std::to_string(x) + "\n 20\n0\n";
        blocks += "  0\nENDBLK\n";
    }
    blocks += "  0\nBLOCK\n  2\nF" + std::to_string(kLevels) +
              "\n 70\n0\n 10\n0\n 20\n0\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n"
              " 21\n0\n  0\nENDBLK\n";
    return "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n" +
           EntitiesSection("  0\nINSERT\n  8\n0\n  2\n" + placed + "\n 10\n0\n 20\n0\n");
}

// The lines a record holds, itself or in the block references it nests.
std::size_t LinesIn(const PorRecord& record) {
    if (record.Type() == PorLine::Type)
        return 1;
    std::size_t lines = 0;
    if (record.Type() == PorInsert::Type)
        for (const PorRecord& child : DxfTest::Children(record))
            lines += LinesIn(child);
    return lines;
}

// Mended: the copies of a placement never asked for Escape, so a key
// pressed while one placement expanded into many records waited for all of
// them. The placement it stops is cut whole.
TEST_F(EscapeKey, PressedWhileAPlacementExpandsCutsIt_Mended) {
    // The same file placing a block that does not exist asks the same
    // questions while it is read, and none for copies; its last two come
    // after the placement (before ENDSEC and before EOF).
    std::size_t reading = 0;
    {
        const EscapeFromQuestion never(SIZE_MAX);
        ASSERT_FALSE(DxfTest::DrawingOf(OnePlacementOfManyLines("NO")).block);
        reading = never.Questions();
    }
    ASSERT_GT(reading, 2u);
    // Pressed as the first question after the placement's groups is asked.
    const EscapeFromQuestion press(reading - 1);
    const DxfTest::Drawing drawing = DxfTest::DrawingOf(OnePlacementOfManyLines("F0"));
    ASSERT_TRUE(drawing.block);
    std::size_t lines = 0;
    for (const PorRecord& record : drawing.records)
        lines += LinesIn(record);
    EXPECT_EQ(lines, 0u) << "copied after the key";
    EXPECT_EQ(drawing.leftOut, 0) << "the user asked for the part";
    EXPECT_GE(press.Questions(), reading - 1);
}

// Escape held changes nothing for a file that cannot be read.
TEST_F(EscapeKey, UnreadableFileStillGivesNoBlock) {
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    EXPECT_FALSE(ConvertFile("no_such_file.dxf"));
    EXPECT_FALSE(ConvertFile("binary_sentinel.dxf"));
}

} // namespace
