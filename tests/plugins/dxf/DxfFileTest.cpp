/*
 * Tests CDxfFile, which splits DXF text held in memory into code and value groups, and
 * CDxfReader's message for a file that is too long. Groups are read in order with ReadGroup, and
 * UngetGroup steps back one group. The first tests build files from strings to check line ends,
 * empty values, long lines, incomplete groups, how codes are parsed and the byte position. The
 * later tests write real files to a temporary folder and load them at set sizes and under a byte
 * limit. While loading, they check that peak memory growth stays small.
 */
#include "plugins/dxf/CDxfFile.h"

#include "DxfTestSupport.h"
#include "platform/mfc/Cp932.h"
#include "plugins/dxf/CDxfReader.h"
#include "tests/support/PeakMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// Reads groups until ReadGroup fails, and copies each value into a std::string so the list stays
// valid after the file is gone.
Groups ReadAll(std::string bytes) {
    CDxfFile file(std::move(bytes));
    Groups groups;
    CDxfGroup group;
    while (file.ReadGroup(group)) {
        groups.emplace_back(group.code, std::string(group.value));
    }
    return groups;
}

// name becomes the suffix of the test name through the lambda at the end of the instantiation.
struct LineEndCase {
    const char* name;
    std::string text;
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

// Every variant must give the same five groups. With LfCr, "\n\r" counts as one line end, and
// "999\n\r\n\r" must still give an empty value line. The Mixed and NoLastTerminator cases end EOF
// with no terminator.
TEST_P(LineEnds, GiveTheSameGroups) {
    const Groups expected{{0, "SECTION"}, {2, "ENTITIES"}, {999, ""}, {10, "1.5"}, {0, "EOF"}};
    EXPECT_EQ(ReadAll(GetParam().text), expected);
}

INSTANTIATE_TEST_SUITE_P(
    DxfFile, LineEnds,
    ::testing::Values(
        LineEndCase{"Lf", "  0\nSECTION\n  2\nENTITIES\n999\n\n 10\n1.5\n  0\nEOF\n"},
        LineEndCase{"CrLf",
                    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n999\r\n\r\n 10\r\n1.5\r\n  0\r\nEOF\r\n"},
        LineEndCase{"Cr", "  0\rSECTION\r  2\rENTITIES\r999\r\r 10\r1.5\r  0\rEOF\r"},
        LineEndCase{"LfCr",
                    "  0\n\rSECTION\n\r  2\n\rENTITIES\n\r999\n\r\n\r 10\n\r1.5\n\r  0\n\rEOF\n\r"},
        LineEndCase{"LfCrWithoutTheLastCr",
                    "  0\n\rSECTION\n\r  2\n\rENTITIES\n\r999\n\r\n\r 10\n\r1.5\n\r  0\n\rEOF\n"},
        LineEndCase{"Mixed", "  0\r\nSECTION\n  2\rENTITIES\r\n999\n\r 10\n1.5\r\n  0\nEOF"},
        LineEndCase{"NoLastTerminator", "  0\nSECTION\n  2\nENTITIES\n999\n\n 10\n1.5\n  0\nEOF"}),
    [](const auto& info) { return info.param.name; });

TEST(DxfFile, EmptyLineAfterTheFirstIsAnEmptyValue) {
    // The empty value must not be taken for part of the first line's end.
    const Groups expected{{999, ""}, {0, "LINE"}, {8, "0"}};
    // The first "\r\n" ends the code line "999" and the second is a line of its own, so 999 gets
    // an empty value and the next group starts at "  0".
    EXPECT_EQ(ReadAll("999\r\n\r\n  0\r\nLINE\r\n  8\r\n0\r\n"), expected);
}

// A 5000-byte value must come back in one piece, and the next group must start right after it.
TEST(DxfFile, LinesOfAnyLengthStayWhole) {
    const std::string longValue(5000, 'x');
    const Groups groups = ReadAll("999\n" + longValue + "\n  0\nLINE\n");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].second, longValue);
    EXPECT_EQ(groups[1], (std::pair<int, std::string>{0, "LINE"}));
}

// After 0/LINE and 8/Walls have been read, one UngetGroup makes the next read give 8/Walls again,
// and then the file is at its end.
TEST(DxfFile, UngetGivesTheSameGroupAgain) {
    CDxfFile file("  0\nLINE\n  8\nWalls\n");
    CDxfGroup group;
    ASSERT_TRUE(file.ReadGroup(group));
    ASSERT_TRUE(file.ReadGroup(group));
    file.UngetGroup();
    ASSERT_TRUE(file.ReadGroup(group));
    EXPECT_EQ(group.code, 8);
    EXPECT_EQ(group.value, "Walls");
    EXPECT_FALSE(file.ReadGroup(group));
}

// The code line " 10" has no value line after it, so that group is dropped and reading stops.
TEST(DxfFile, GroupWithoutValueLineIsNotRead) {
    CDxfFile file("  0\nLINE\n 10");
    CDxfGroup group;
    EXPECT_TRUE(file.ReadGroup(group));
    EXPECT_FALSE(file.ReadGroup(group));
}

// " 10" gives 10. "\t62junk" gives 62, skipping the leading tab and ignoring the trailing text.
// "LINE" gives 0, "-3" gives -3, and the empty line gives 0.
TEST(DxfFile, CodesAreReadAsAtoiReadsThem) {
    const Groups expected{{10, "a"}, {62, "b"}, {0, "c"}, {-3, "d"}, {0, "e"}};
    EXPECT_EQ(ReadAll(" 10\na\n\t62junk\nb\nLINE\nc\n-3\nd\n\ne\n"), expected);
}

// "  0\r\n" is 5 bytes and "LINE\r\n" is 6, so the length is 11, and after one group the position
// counts both CRLFs.
TEST(DxfFile, PositionIsTheByteOffset) {
    CDxfFile file("  0\r\nLINE\r\n");
    CDxfGroup group;
    EXPECT_EQ(file.GetLength(), 11u);
    ASSERT_TRUE(file.ReadGroup(group));
    EXPECT_EQ(file.GetPosition(), 11u);
}

TEST(DxfFile, RecognisesTheBinarySentinel) {
    using namespace std::string_literals;
    // The header line alone is not binary: the bytes after its CRLF are needed too.
    EXPECT_TRUE(CDxfFile("AutoCAD Binary DXF\r\n\x1A\0\x01\x02"s).IsBinary());
    EXPECT_FALSE(CDxfFile("AutoCAD Binary DXF\r\n"s).IsBinary());
    EXPECT_FALSE(CDxfFile("  0\nSECTION\n"s).IsBinary());
}

TEST(DxfFile, LoadsAFileAndNothingForAMissingOne) {
    auto file = CDxfFile::Load(DxfTest::Fixture("minimal_line.dxf").c_str());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetLength(), DxfTest::ReadBytes(DxfTest::Fixture("minimal_line.dxf")).size());
    EXPECT_FALSE(CDxfFile::Load(DxfTest::Fixture("no_such_file.dxf").c_str()));
    // Both a missing path and a null path give an empty result.
    EXPECT_FALSE(CDxfFile::Load(nullptr));
}

// Files around the steps the reading takes: nothing, a little, the step
// for a file still growing, and beyond the largest step.
struct FileSize {
    const char* name;
    std::size_t bytes;
};

// Makes gtest print the case name instead of the raw struct bytes.
void PrintTo(const FileSize& size, std::ostream* out) {
    *out << size.name;
}

class DxfFileSize : public ::testing::TestWithParam<FileSize> {};

TEST_P(DxfFileSize, LoadsEveryByteOfTheFile) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("plan.dxf").toStdString();
    std::string bytes(GetParam().bytes, '\0');
    // Cycles 'a' to 'w', so no byte is a line end and the whole file is one line.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 23);
    std::ofstream(path, std::ios::binary) << bytes;
    auto file = CDxfFile::Load(path.c_str());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->GetLength(), bytes.size());
    // The bytes hold no line end: one line, or none for an empty file.
    std::string_view line;
    const bool read = file->ReadLine(line);
    EXPECT_EQ(read, !bytes.empty());
    EXPECT_TRUE(line == bytes);
}

// The sizes are 0 bytes, 1 byte, 65536 bytes, and 16 MiB plus 7 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, DxfFileSize,
                         ::testing::Values(FileSize{"Empty", 0}, FileSize{"OneByte", 1},
                                           FileSize{"GrowthStep", std::size_t{1} << 16},
                                           FileSize{"BeyondTheLargestStep",
                                                    (std::size_t{1} << 24) + 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// A small drawing was read into a buffer of 16 MiB that was zeroed first:
// milliseconds and megabytes for each drawing of a batch.
TEST(DxfFile, MendedASmallFileTakesLittleMemoryToLoad) {
    const long before = MarkPeakKilobytes();
    const auto file = CDxfFile::Load(DxfTest::Fixture("minimal_line.dxf").c_str());
    ASSERT_TRUE(file);
    // Peak growth during the load must stay under 4 MiB (4 * 1024 KB).
    EXPECT_LT(PeakKilobytes() - before, 4 * 1024);
}

// A file is held whole, text and block and objects: one beyond what the
// machine can hold was read to its end before it was refused, a gigabyte
// and half a minute later.
constexpr std::size_t kMegabyte = std::size_t{1} << 20;
// Passed to Load and to CDxfReader as the read limit in bytes.
constexpr std::size_t kLimit = 4 * kMegabyte;

struct LimitCase {
    const char* name;
    ULONGLONG bytes;   // of a sparse file
    ULONGLONG tooLong; // 0: read whole
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class DxfFileLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(DxfFileLimit, FileBeyondTheLimitIsRefusedUnread) {
    const LimitCase& c = GetParam();
    QTemporaryDir folder;
    const std::string path = folder.filePath("plan.dxf").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize makes a file of zero bytes without writing it, so even the gigabyte case is quick
        // to create.
        ASSERT_TRUE(file.resize(static_cast<qint64>(c.bytes)));
    }
    const long before = MarkPeakKilobytes();
    // Set to 1 beforehand so the test sees Load write 0 for a file it reads, or the file's length
    // for one it refuses.
    ULONGLONG tooLong = 1;
    const auto file = CDxfFile::Load(path.c_str(), kLimit, &tooLong);
    EXPECT_EQ(tooLong, c.tooLong);
    EXPECT_EQ(file.has_value(), c.tooLong == 0);
    if (file) {
        EXPECT_EQ(file->GetLength(), c.bytes);
    }
    // Nothing beyond the limit was read or made room for.
    EXPECT_LT(PeakKilobytes() - before, static_cast<long>(3 * kLimit / 1024));
}

// Exactly 4 MiB is read, while 4 MiB plus 1 byte and 1 GiB are each refused, with their length
// reported.
INSTANTIATE_TEST_SUITE_P(Lengths, DxfFileLimit,
                         ::testing::Values(LimitCase{"AtTheLimit", kLimit, 0},
                                           LimitCase{"OneByteBeyond", kLimit + 1, kLimit + 1},
                                           LimitCase{"SparseGigabyte", ULONGLONG{1} << 30,
                                                     ULONGLONG{1} << 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DxfFile, TheLimitIsAShareOfMemoryWithin32BitOffsets) {
    const std::size_t limit = CDxfFile::ReadLimit();
    EXPECT_GT(limit, 16 * kMegabyte);
    // The limit must exceed 16 MiB and still fit in a LONG.
    EXPECT_LE(limit, static_cast<std::size_t>(std::numeric_limits<LONG>::max()));
}

TEST(DxfFile, ReaderTellsTheLengthAndTheLimitOfAFileTooLong) {
    QTemporaryDir folder;
    const QString path = folder.filePath("plan.dxf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is 5 MiB plus 1 byte against a 4 MiB limit. The message shows it as 6 MB, the
    // length rounded up, and the limit as 4 MB, in Cp932.
    ASSERT_TRUE(file.resize(static_cast<qint64>(5 * kMegabyte + 1)));
    file.close();
    CDxfReader reader(nullptr, CPictureFiles::DefaultBudget, kLimit);
    EXPECT_EQ(reader.GetPORData(path.toUtf8().constData()), nullptr);
    EXPECT_EQ(reader.ErrorText(),
              Cp932::FromUtf8("ファイルが大きすぎるため読み込めません（6 MB、上限 4 MB）。"));

    // A file that cannot be read says nothing more than that.
    CDxfReader missing(nullptr, CPictureFiles::DefaultBudget, kLimit);
    EXPECT_EQ(missing.GetPORData((path + ".missing").toUtf8().constData()), nullptr);
    // A missing file also gives a null result, but no error text at all.
    EXPECT_TRUE(missing.ErrorText().empty());
}

} // namespace
