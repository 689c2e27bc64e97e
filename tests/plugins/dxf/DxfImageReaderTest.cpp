#include "plugins/dxf/CDxfImageReader.h"

#include "DxfTestSupport.h"
#include "image/CPictureFiles.h"
#include "image/CRasterImage.h"
#include "platform/mfc/CMemFile.h"
#include "plugins/dxf/CDxfImageEmitter.h"
#include "plugins/dxf/CDxfPrimitiveEmitter.h"
#include "plugins/dxf/CPorStream.h"
#include "por/PorRecords.h"
#include "tests/support/ByteNamedFolder.h"
#include "tests/support/CraftedTiff.h"
#include "tests/support/HeapCount.h"
#include "tests/support/HostileDxf.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>

namespace {

using DxfTest::DrawingOf;
using DxfTest::EntitiesSection;
using DxfTest::OwnedBlock;
using DxfTest::Records;

std::string Image(const std::string& handle, const std::string& definition,
                  const std::string& x = "10", const std::string& y = "20") {
    return "  0\nIMAGE\n  5\n" + handle + "\n  8\nScans\n 10\n" + x + "\n 20\n" + y +
           "\n 11\n1\n 21\n0\n 12\n0\n 22\n1\n 13\n2\n 23\n2\n340\n" + definition + "\n";
}

std::string ImageDef(const std::string& handle, const std::string& name) {
    return "  0\nIMAGEDEF\n  5\n" + handle + "\n330\n1A\n  1\n" + name + "\n 10\n2\n 20\n2\n";
}

// A drawing of the entities and, further down, the objects.
std::string Drawing(const std::string& entities, const std::string& objects) {
    return "  0\nSECTION\n  2\nENTITIES\n" + entities +
           "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n" + objects + "  0\nENDSEC\n  0\nEOF\n";
}

// The image records of a DXF file converted from its path, and the count of
// items left out that its header gives.
std::vector<PorRecord> Convert(const QString& path, OwnedBlock& block,
                               std::size_t pictureBudget = CPictureFiles::DefaultBudget,
                               LONG* leftOut = nullptr) {
    CDxfReader reader(nullptr, pictureBudget);
    block = OwnedBlock(reader.GetPORData(path.toUtf8().constData()));
    std::vector<PorRecord> drawing;
    if (!block)
        return drawing;
    const auto* data = static_cast<const BYTE*>(GlobalLock(block.get()));
    const std::span<const BYTE> bytes(data, GlobalSize(block.get()));
    GlobalUnlock(block.get());
    for (const PorRecord& record : Records(bytes)) {
        if (record.Type() == PorIFrame::Type)
            drawing.push_back(record);
        if (record.Type() == PorHeader::Type && leftOut)
            *leftOut = *record.Get(PorHeader::LeftOut);
    }
    return drawing;
}

class DxfImageTest : public ::testing::Test {
protected:
    QString Write(const char* name, const std::string& text) const {
        const QString path = m_folder.path() + QLatin1Char('/') + QString::fromUtf8(name);
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    // A square 24-bit bitmap file's bytes.
    static std::string Bitmap(int side) {
        CRasterImage image;
        EXPECT_TRUE(image.Create(side, side, 24));
        CMemFile memory;
        image.WriteBmpFile(memory);
        const auto size = static_cast<std::size_t>(memory.GetLength());
        BYTE* data = memory.Detach();
        std::string bytes(reinterpret_cast<const char*>(data), size);
        std::free(data);
        return bytes;
    }

    // A 2 x 2, 24-bit bitmap beside the DXF.
    void WriteBitmap(const char* name) const { Write(name, Bitmap(2)); }

    ByteNamedFolder m_folder;
};

TEST_F(DxfImageTest, BitmapBesideTheDrawingBecomesAnImageFrame) {
    WriteBitmap("pixels.bmp");
    OwnedBlock block;
    const auto records =
        Convert(Write("plan.dxf", Drawing(Image("2A", "2B"), ImageDef("2B", "pixels.bmp"))), block);
    ASSERT_EQ(records.size(), 1u);
    const PorRecord& frame = records[0];
    const std::vector<std::pair<LONG, LONG>> expected{
        {10000, 20000}, {10000, 22000}, {12000, 22000}, {12000, 20000}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frame.Long(6 + 2 * i), expected[i % 4].first) << i;
        EXPECT_EQ(frame.Long(7 + 2 * i), expected[i % 4].second) << i;
    }
    EXPECT_EQ(frame.Long(33), 140);
    const auto bitmap = frame.Get(PorIFrame::Image);
    ASSERT_TRUE(bitmap.has_value());
    // Header, no colour table, two rows of 8 bytes.
    EXPECT_EQ(bitmap->size(), 40u + 16u);
    EXPECT_EQ(frame.Get(PorIFrame::Layer), "Scans");
    EXPECT_EQ(frame.Get(PorObjectRecord::Id), "2A");
    EXPECT_EQ(frame.Get(PorIFrame::ImageName), "pixels.bmp");
    EXPECT_EQ(frame.Size() % 4, 0u);
}

TEST_F(DxfImageTest, TwoImagesShareOneDefinitionFurtherDown) {
    WriteBitmap("pixels.bmp");
    OwnedBlock block;
    const auto records = Convert(
        Write("plan.dxf", Drawing(Image("2A", "2B") + Image("2C", "2B", "0", "0"),
                                  ImageDef("29", "other.bmp") + ImageDef("2B", "pixels.bmp"))),
        block);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Long(6), 0);
}

// Mended: a Windows path names the file beside the drawing, which is where
// it lies once the drawing is on this machine.
TEST_F(DxfImageTest, WindowsPathIsLookedForBesideTheDrawing_Mended) {
    WriteBitmap("pixels.bmp");
    OwnedBlock block;
    const auto records = Convert(
        Write("plan.dxf", Drawing(Image("2A", "2B"), ImageDef("2B", "C:\\scans\\pixels.bmp"))),
        block);
    ASSERT_EQ(records.size(), 1u);
}

TEST_F(DxfImageTest, MissingFileOrDefinitionWritesNothingAndGoesOn) {
    const auto drawing =
        DrawingOf(Drawing(Image("2A", "2B") + Image("2C", "77") +
                              "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n",
                          ImageDef("2B", "absent.bmp")));
    ASSERT_EQ(drawing.records.size(), 1u);
    EXPECT_EQ(drawing.records[0].Type(), PorLine::Type);
}

TEST_F(DxfImageTest, AnImageFindsTheFirstDefinitionOfItsHandleAfterIt) {
    WriteBitmap("pixels.bmp");
    OwnedBlock block;
    const auto records =
        Convert(Write("plan.dxf",
                      Drawing(Image("2A", "2B") + ImageDef("2B", "absent.bmp") + Image("2C", "2B"),
                              ImageDef("2B", "pixels.bmp") + ImageDef("2B", "later.bmp"))),
                block);
    // 2A finds the missing file just after it, 2C the picture further down.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Get(PorObjectRecord::Id), "2C");
    EXPECT_EQ(records[0].Get(PorIFrame::ImageName), "pixels.bmp");
}

// A placement copied its picture into its record, moved the whole record
// again for the strings after it, and copied it once more into the stream:
// a drawing placing a large scan a few times spent seconds moving it. The
// record now takes its room at once: the picture is copied into it and
// into the stream, and nothing else of its size is made.
TEST_F(DxfImageTest, PlacementCopiesItsPictureOnceIntoItsRecord_Mended) {
    const std::string file = Write("scan.bmp", Bitmap(600)).toStdString();
    CPictureFiles pictures;
    const std::vector<BYTE>* picture = pictures.Place(file);
    ASSERT_TRUE(picture);
    const CDxfHeader header;
    const CDxfPrimitiveEmitter units(header);
    CDxfImageEmitter emitter(units, pictures);
    const CDxfImagePlacement placement{{10, 20}, {0.01, 0}, {0, 0.01}, 600, 600};
    CPorStream stream;
    std::size_t taken = 0;
    {
        const HeapCount heap;
        ASSERT_EQ(emitter.WriteImage(placement, file.c_str(), "scan.bmp", 1, 0x0000FF,
                                     CDxfEntityTag{"2A", "Scans"}, stream),
                  1);
        taken = heap.Bytes();
    }
    EXPECT_LE(taken, 2 * stream.ByteCount() + 4096)
        << "bytes allocated for a record of " << stream.ByteCount();
    const std::vector<PorRecord> records = Records(stream);
    ASSERT_EQ(records.size(), 1u);
    const PorRecord& frame = records[0];
    EXPECT_EQ(frame.Long(33), 140);
    const auto bitmap = frame.Get(PorIFrame::Image);
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_TRUE(std::ranges::equal(*bitmap, *picture));
    EXPECT_EQ(frame.Get(PorObjectRecord::Id), "2A");
    EXPECT_EQ(frame.Get(PorIFrame::Layer), "Scans");
    EXPECT_EQ(frame.Get(PorIFrame::ImageName), "scan.bmp");
    // The picture, "2A", "Scans" and "scan.bmp" with their NULs, to a word.
    EXPECT_EQ(frame.Size(), (140 + picture->size() + 3 + 6 + 9 + 3) / 4 * 4);
}

// Every IMAGE read the rest of the file again for its definition, some
// thousands of times the file's length for these. Now the drawing is read
// once and the definitions once: with the groups that end each entity,
// read again by what comes next, that stays below three times the length.
TEST_F(DxfImageTest, MendedManyImagesFindTheirDefinitionsInOnePass) {
    std::string images;
    for (int i = 0; i < 8000; ++i)
        images += Image("1" + std::to_string(i), "2B");
    std::string dxf = Drawing(images, ImageDef("2B", "absent.bmp"));
    const std::size_t length = dxf.size();
    CDxfReader reader(nullptr);
    const OwnedBlock block(reader.Convert(CDxfFile(std::move(dxf))));
    EXPECT_FALSE(block) << "images of a missing file drew something";
    EXPECT_LT(reader.BytesRead(), 3 * length) << "bytes read of a file of " << length;
}

// Every IMAGE carried a copy of its picture, however many there were. Those
// beyond the budget are counted in the header for the program to tell; the
// conversion itself shows nothing, as it may run in a batch.
TEST_F(DxfImageTest, MendedPicturesBeyondTheirBudgetAreLeftOutAndCounted) {
    WriteBitmap("pixels.bmp");
    std::string images;
    for (int i = 0; i < 200; ++i)
        images += Image("1" + std::to_string(i), "2B");
    const QString path = Write("plan.dxf", Drawing(images, ImageDef("2B", "pixels.bmp")));
    const ScriptedDialogs dialogs;
    OwnedBlock block;
    LONG leftOut = -1;
    // 56 bytes a picture: room for 10.
    EXPECT_EQ(Convert(path, block, 10 * 56 + 55, &leftOut).size(), 10u);
    EXPECT_EQ(leftOut, 190);
    EXPECT_EQ(Convert(path, block, 200 * 56, &leftOut).size(), 200u);
    EXPECT_EQ(leftOut, 0);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A name CP932 spells with 0x5C ("\\") as the second byte of a character,
// the file beside the drawing named in UTF-8 or in those bytes, and "1.bmp"
// beside it too, which a cut at that byte would find instead.
struct TrailByteCase {
    const char* name;
    const char* imageName;
    const char* fileName;
};

void PrintTo(const TrailByteCase& c, std::ostream* os) {
    *os << c.name;
}

class DxfImageTrailByteTest : public DxfImageTest,
                              public ::testing::WithParamInterface<TrailByteCase> {};

TEST_P(DxfImageTrailByteTest, Cp932NameIsNotCutInsideACharacter_Mended) {
    Write("1.bmp", Bitmap(4));
    std::ofstream(m_folder.path().toStdString() + "/" + GetParam().fileName, std::ios::binary)
        << Bitmap(2);
    OwnedBlock block;
    const auto records = Convert(
        Write("plan.dxf", Drawing(Image("2A", "2B"), ImageDef("2B", GetParam().imageName))), block);
    ASSERT_EQ(records.size(), 1u);
    const auto bitmap = records[0].Get(PorIFrame::Image);
    ASSERT_TRUE(bitmap.has_value());
    // The 2 x 2 picture: header and two rows of 8 bytes.
    EXPECT_EQ(bitmap->size(), 40u + 16u);
}

INSTANTIATE_TEST_SUITE_P(Names, DxfImageTrailByteTest,
                         ::testing::Values(
                             // "表1.bmp" in CP932, the file under its UTF-8 name.
                             TrailByteCase{"Hyo",
                                           "\x95\x5C"
                                           "1.bmp",
                                           "\xE8\xA1\xA8"
                                           "1.bmp"},
                             // "ソ1.bmp".
                             TrailByteCase{"So",
                                           "\x83\x5C"
                                           "1.bmp",
                                           "\xE3\x82\xBD"
                                           "1.bmp"},
                             // "C:\\図\\表1.bmp".
                             TrailByteCase{"InAWindowsFolder",
                                           "C:\\\x90\x7D\\\x95\x5C"
                                           "1.bmp",
                                           "\xE8\xA1\xA8"
                                           "1.bmp"},
                             // The file's name kept in the CP932 bytes.
                             TrailByteCase{"FileNamedInCp932",
                                           "\x95\x5C"
                                           "1.bmp",
                                           "\x95\x5C"
                                           "1.bmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CodePageNameCase {
    const char* name;
    // The header variable that sets how the drawing's texts are written.
    std::string header;
    std::string imageName;
    // The file beside the drawing, as the file system spells it.
    std::string fileName;
    // The name the record keeps, in CP932.
    std::string recordName;
};

void PrintTo(const CodePageNameCase& c, std::ostream* os) {
    *os << c.name;
}

class DxfImageCodePageTest : public DxfImageTest,
                             public ::testing::WithParamInterface<CodePageNameCase> {};

// A drawing of a single-byte code page names its file in that page, which
// was decoded as CP932 and not found; a name CP932 cannot hold was kept in
// the record with "?" in place of its characters.
TEST_P(DxfImageCodePageTest, FileIsFoundByTheDrawingsCodePageAndItsNameKeptWhole_Mended) {
    Write(GetParam().fileName.c_str(), Bitmap(2));
    OwnedBlock block;
    const auto records = Convert(
        Write("plan.dxf", "  0\nSECTION\n  2\nHEADER\n" + GetParam().header + "  0\nENDSEC\n" +
                              Drawing(Image("2A", "2B"), ImageDef("2B", GetParam().imageName))),
        block);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Get(PorIFrame::ImageName).str(), GetParam().recordName);
}

const std::string Ansi1252 = "  9\n$DWGCODEPAGE\n  3\nANSI_1252\n";
const std::string Utf8 = "  9\n$ACADVER\n  1\nAC1021\n";

INSTANTIATE_TEST_SUITE_P(
    Names, DxfImageCodePageTest,
    ::testing::Values(
        // café.bmp: CP932 lacks é.
        CodePageNameCase{"Ansi1252Cafe", Ansi1252, "caf\xE9.bmp", "caf\xC3\xA9.bmp", ""},
        CodePageNameCase{"Ansi1252Plain", Ansi1252, "plan.bmp", "plan.bmp", "plan.bmp"},
        // plan📐.bmp
        CodePageNameCase{"Utf8Emoji", Utf8, "plan\xF0\x9F\x93\x90.bmp", "plan\xF0\x9F\x93\x90.bmp",
                         ""},
        // 照明.bmp
        CodePageNameCase{"Utf8Kanji", Utf8, "\xE7\x85\xA7\xE6\x98\x8E.bmp",
                         "\xE7\x85\xA7\xE6\x98\x8E.bmp", "\x8F\xC6\x96\xBE.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PathCase {
    const char* name;
    const char* imageName;
    const char* path;
    bool cp932 = false;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class DxfImagePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DxfImagePathTest, NameMapsIntoTheDrawingsFolder) {
    EXPECT_EQ(CDxfImageReader::PathOf("/drawings/", GetParam().imageName, GetParam().cp932),
              GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DxfImagePathTest,
    ::testing::Values(PathCase{"Bare", "scan.bmp", "/drawings/scan.bmp"},
                      PathCase{"Relative", "img/scan.bmp", "/drawings/img/scan.bmp"},
                      PathCase{"Absolute", "/srv/scan.bmp", "/srv/scan.bmp"},
                      PathCase{"WindowsFolder_Mended", "C:\\scans\\scan.bmp", "/drawings/scan.bmp"},
                      PathCase{"RelativeWindows_Mended", "img\\scan.bmp", "/drawings/scan.bmp"},
                      PathCase{"DriveOnly_Mended", "D:scan.bmp", "/drawings/scan.bmp"},
                      PathCase{"Empty", "", ""},
                      // "表1.bmp": its second byte is no separator.
                      PathCase{"Cp932TrailByte_Mended",
                               "\x95\x5C"
                               "1.bmp",
                               "/drawings/\x95\x5C"
                               "1.bmp",
                               true},
                      // "C:\\表\\ソ.bmp".
                      PathCase{"Cp932WindowsFolder_Mended", "C:\\\x95\x5C\\\x83\x5C.bmp",
                               "/drawings/\x83\x5C.bmp", true},
                      // UTF-8 has no such bytes: "表1.bmp".
                      PathCase{"Utf8",
                               "\xE8\xA1\xA8"
                               "1.bmp",
                               "/drawings/\xE8\xA1\xA8"
                               "1.bmp"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// A 131 KB TIFF whose 16384 strips all name one blob claims a 16384 x 16384
// picture: the plug-in decoded it (17 s, 2.6 GB) before its picture budget
// refused the drawing. The TIFF reader refuses it now, before anything is
// allocated, and the IMAGE is passed over as any unreadable picture.
TEST_F(DxfImageTest, MendedATiffOfStripsSharingTheirBytesIsRefusedAtOnce) {
    for (uint16_t samples : {uint16_t{1}, uint16_t{3}}) {
        const std::vector<unsigned char> tiff = imagetest::SharedStripTiff(16384, 16384, samples);
        Write("shared.tif", std::string(tiff.begin(), tiff.end()));
        const QString path = Write("plan.dxf", HostileDxf::PictureDrawing("shared.tif"));
        const long before = MarkPeakKilobytes();
        OwnedBlock block;
        EXPECT_TRUE(Convert(path, block).empty()) << samples;
        // No row of the picture is decoded: its bitmap alone would take
        // 256 MB of pages, and its decode seconds.
        EXPECT_LT(PeakKilobytes() - before, 64 * 1024) << samples;
    }
}

} // namespace
