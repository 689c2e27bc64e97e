// The image frame: fitting a file into a rectangle, POR image records,
// the three archive schemas (a hostile stored name among them), drawing
// and hit testing.
#include "entities/CRukIFrame.h"

#include "entities/EntityKinds.h"
#include "platform/gdi/CDecodeBound.h"
#include "platform/gdi/CEnhMetaFilePlayer.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPrinterDC.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/DiskSync.h"
#include "platform/win/GlobalMemory.h"
#include "por/PorRecordBuilder.h"
#include "settings/CDrawDefaults.h"
#include "tests/entities/ContainerRecords.h"
#include "tests/entities/FakeDocument.h"
#include "tests/entities/PointPrinting.h"
#include "tests/support/HeapCount.h"
#include "tests/support/ImageTestSupport.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/StoredFrame.h"
#include "tests/support/UprightPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace imagetest;

namespace {

// A BMP file of the asymmetric picture of that size, as Qt writes it.
std::string WriteBmp(const TempFolder& folder, const char* name, int width, int height) {
    const std::string path = folder.Path(name);
    EXPECT_TRUE(upright::Write(upright::Picture(width, height), QString::fromStdString(path),
                               upright::Format::Bmp));
    return path;
}

std::vector<POINT> PointsOf(const CRukEntity& entity) {
    std::vector<POINT> points;
    for (INT_PTR i = 0; i < entity.m_points.GetSize(); ++i)
        points.push_back(entity.m_points[i]);
    return points;
}

Bytes StoreFrame(const CRukIFrame& frame) {
    return Store([&](CArchive& ar) { ar << &frame; });
}

std::unique_ptr<CRukIFrame> LoadFrame(const Bytes& bytes) {
    CObject* object = nullptr;
    Load(bytes, [&](CArchive& ar) { object = ar.ReadObject(RUNTIME_CLASS(CRukIFrame)); });
    return std::unique_ptr<CRukIFrame>(static_cast<CRukIFrame*>(object));
}

// The class tag of a new class with that schema, as an archive writes it.
Bytes ClassTag(WORD schema) {
    Bytes bytes{0xFF, 0xFF, static_cast<BYTE>(schema), 0, 10, 0};
    const char* name = "CRukIFrame";
    bytes.insert(bytes.end(), name, name + 10);
    return bytes;
}

template <class T> void Append(Bytes& bytes, T value) {
    const auto* data = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), data, data + sizeof value);
}

void AppendString(Bytes& bytes, const char* text) {
    bytes.push_back(static_cast<BYTE>(std::strlen(text)));
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

Bytes ImageArchiveForm(int width, int height) {
    CRasterImage image;
    image.Create(width, height, 8);
    return Store([&](CArchive& ar) { image.Serialize(ar); });
}

TEST(CRukIFrameTest, ConstructionDefaults) {
    CRukIFrame frame;
    EXPECT_EQ(frame.GetKind(), kKindIFrame);
    EXPECT_EQ(frame.GetLayerName(), "0");
    EXPECT_EQ(frame.m_color, 0xFFFFFFu);
    EXPECT_EQ(frame.m_lineType, 1);
    EXPECT_TRUE(frame.GetImage().IsEmpty());
}

TEST(CRukIFrameTest, WideImageFitsIntoASquareWithItsAspectRatio) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "wide.bmp", 200, 100);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 100, 100), 1);
    EXPECT_EQ(PointsOf(frame), (std::vector<POINT>{{0, 0}, {0, 50}, {100, 50}, {100, 0}}));
    EXPECT_EQ(frame.m_minX, 0);
    EXPECT_EQ(frame.m_maxY, 50);
    EXPECT_STREQ(frame.GetImagePath().c_str(), path.c_str());
}

TEST(CRukIFrameTest, TallImageKeepsTheHeightAndNarrows) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "tall.bmp", 10, 40);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 1000, 2000, 1400, 2400), 1);
    EXPECT_EQ(PointsOf(frame),
              (std::vector<POINT>{{1000, 2000}, {1000, 2400}, {1100, 2400}, {1100, 2000}}));
}

TEST(CRukIFrameTest, ZeroSizeGivesThePixelSizeWithoutDividing_Mended) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "small.bmp", 3, 2);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFileEx(path.c_str(), POINT{10, 20}, 0, 500), 1);
    EXPECT_EQ(PointsOf(frame),
              (std::vector<POINT>{{10, 20}, {10, 2020}, {3010, 2020}, {3010, 20}}));
    CRukIFrame flat;
    ASSERT_EQ(flat.LoadImageFile(path.c_str(), 0, 0, 0, 100), 1);
    EXPECT_EQ(PointsOf(flat), (std::vector<POINT>{{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}}));
}

TEST(CRukIFrameTest, MissingFileShowsItsErrorAndUnreadableFileNothing) {
    ScriptedDialogs dialogs;
    TempFolder folder;
    CRukIFrame frame;
    EXPECT_EQ(frame.LoadImageFile(folder.Path("none.bmp").c_str(), 0, 0, 10, 10), 0);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    WriteAll(folder.Path("junk.png"), Bytes{1, 2, 3});
    EXPECT_EQ(frame.LoadImageFile(folder.Path("junk.png").c_str(), 0, 0, 10, 10), 0);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(frame.GetImage().IsEmpty());
}

RecordBytes FrameRecord(std::vector<POINT> points, const CRasterImage& image) {
    PorRecordBuilder record(PorIFrame::Type);
    points.resize(8, POINT{0, 0});
    record.Set(PorIFrame::Frame, points);
    record.Set(PorIFrame::LineType, 1);
    record.Set(PorIFrame::Color, 0x00FF00);
    const auto* block = static_cast<const BYTE*>(GlobalLock(image.GetHandle()));
    record.Set(PorIFrame::Image, std::span<const BYTE>(block, GlobalSize(image.GetHandle())));
    GlobalUnlock(image.GetHandle());
    record.Set(PorIFrame::Id, "I1");
    record.Set(PorIFrame::ImageName, "scan.bmp");
    record.Set(PorIFrame::Layer, "IMG");
    return RecordBytes(record.Bytes().begin(), record.Bytes().end());
}

TEST(CRukIFrameTest, RecordWithAClipOutlineTakesItsExtentsFromIt) {
    CRasterImage image;
    ASSERT_EQ(image.Create(4, 4, 24), 1);
    const RecordBytes bytes = FrameRecord(
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {10, 10}, {10, 60}, {70, 60}, {70, 10}}, image);
    const PorRecord record = Framed(bytes);
    CRukIFrame frame;
    FakeDocument document;
    ASSERT_EQ(frame.CreateFromRecord(&record, &document, 25), 1);
    EXPECT_EQ(frame.m_points.GetSize(), 8);
    EXPECT_EQ(frame.m_minX, 10);
    EXPECT_EQ(frame.m_maxX, 70);
    EXPECT_EQ(frame.m_maxY, 60);
    EXPECT_EQ(frame.m_id, "I1");
    EXPECT_EQ(frame.GetLayerName(), "IMG");
    EXPECT_EQ(frame.m_color, 0x00FF00u);
    EXPECT_EQ(frame.GetImage().GetWidth(), 4);
}

// The corners of a frame turned by that many degrees about (x, y): its
// x axis (point 0 to point 3) of the width given, its side (point 0 to
// point 1) of the height given, a quarter turn counter-clockwise from it,
// or clockwise when the corners run the other way round.
std::vector<POINT> TurnedCorners(double degrees, double x, double y, double width, double height,
                                 bool otherWay) {
    const double turn = degrees * std::numbers::pi / 180;
    const double ux = width * std::cos(turn);
    const double uy = width * std::sin(turn);
    const double vx = -height * std::sin(turn);
    const double vy = height * std::cos(turn);
    const double left = x - ux / 2 - vx / 2;
    const double bottom = y - uy / 2 - vy / 2;
    const auto corner = [](double cx, double cy) {
        return POINT{static_cast<LONG>(std::lround(cx)), static_cast<LONG>(std::lround(cy))};
    };
    const POINT lowerLeft = corner(left, bottom);
    const POINT upperLeft = corner(left + vx, bottom + vy);
    const POINT upperRight = corner(left + ux + vx, bottom + uy + vy);
    const POINT lowerRight = corner(left + ux, bottom + uy);
    if (otherWay)
        return {upperLeft, lowerLeft, lowerRight, upperRight};
    return {lowerLeft, upperLeft, upperRight, lowerRight};
}

// Three frames of one long scan line of 8000 x 1 pixels in full colour
// turned by an eighth each kept a turned copy of it: 96 MB a frame. They
// hold their picture alone now, drawn or not.
TEST(CRukIFrameTest, MendedTurnedFramesHoldNoTurnedCopyOfTheirPicture) {
    CRasterImage image;
    ASSERT_EQ(image.Create(8000, 1, 24), 1);
    const std::vector<POINT> corners = TurnedCorners(45, 50000, 50000, 80000, 10, false);
    const RecordBytes bytes = FrameRecord(corners, image);
    const PorRecord record = Framed(bytes);
    FakeDocument document;
    CDrawDefaults settings;
    QImage surface(200, 200, QImage::Format_RGB32);
    surface.fill(Qt::white);
    const long before = MarkPeakKilobytes();
    CRukIFrame frames[3];
    for (CRukIFrame& frame : frames) {
        ASSERT_EQ(frame.CreateFromRecord(&record, &document, 25), 1);
        CImageDC dc(surface);
        frame.DrawA(&document, &dc, 0, 0, 0.002, 1.0, &settings, FALSE, RECT{0, 0, 200, 200});
    }
    EXPECT_LT(PeakKilobytes() - before,
              static_cast<long>(CDecodeBound::kAlwaysHeldBytes / 1024 / 4));
}

// A conversion's records carry the picture once per placement; the frames
// hold it once between them, and a frame of another picture its own.
TEST(CRukIFrameTest, FramesOfOneRecordedPictureHoldItOnce) {
    // Under a mebibyte, so that the heap holds each copy the frames make.
    CRasterImage image;
    ASSERT_EQ(image.Create(500, 400, 24), 1);
    const RecordBytes bytes = FrameRecord({{0, 0}, {0, 400}, {500, 400}, {500, 0}}, image);
    const PorRecord record = Framed(bytes);
    FakeDocument document;
    CRukIFrame frames[10];
    const HeapCount count;
    for (CRukIFrame& frame : frames)
        ASSERT_EQ(frame.CreateFromRecord(&record, &document, 25), 1);
    EXPECT_LT(count.Bytes(), 2 * GlobalSize(image.GetHandle()));
    ASSERT_EQ(frames[0].GetImage().GetWidth(), 500);
    for (const CRukIFrame& frame : frames)
        EXPECT_EQ(&frame.GetImage(), &frames[0].GetImage());
    CRasterImage other;
    ASSERT_EQ(other.Create(500, 401, 24), 1);
    const RecordBytes otherBytes = FrameRecord({{0, 0}, {0, 401}, {500, 401}, {500, 0}}, other);
    const PorRecord otherRecord = Framed(otherBytes);
    CRukIFrame otherFrame;
    ASSERT_EQ(otherFrame.CreateFromRecord(&otherRecord, &document, 25), 1);
    EXPECT_NE(&otherFrame.GetImage(), &frames[0].GetImage());
    EXPECT_EQ(otherFrame.GetImage().GetHeight(), 401);
}

TEST(CRukIFrameTest, RecordWithAnUnsoundImageBuildsAFrameWithoutOne) {
    PorRecordBuilder builder(PorIFrame::Type);
    std::vector<POINT> points(8, POINT{0, 0});
    points[2] = POINT{10, 10};
    builder.Set(PorIFrame::Frame, points);
    const BYTE junk[] = {40, 0, 0, 0, 1, 2, 3};
    builder.Set(PorIFrame::Image, junk);
    const RecordBytes bytes(builder.Bytes().begin(), builder.Bytes().end());
    const PorRecord record = Framed(bytes);
    CRukIFrame frame;
    FakeDocument document;
    EXPECT_EQ(frame.CreateFromRecord(&record, &document, 25), 1);
    EXPECT_TRUE(frame.GetImage().IsEmpty());
}

TEST(CRukIFrameTest, ArchiveKeepsTheSourceFileAndWritesItToAPrivateFolder) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "plan.bmp", 8, 6);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 800, 600), 1);
    const Bytes stored = StoreFrame(frame);
    QString written;
    {
        std::unique_ptr<CRukIFrame> read = LoadFrame(stored);
        ASSERT_TRUE(read);
        EXPECT_EQ(PointsOf(*read), PointsOf(frame));
        EXPECT_EQ(BitsOf(read->GetImage()), BitsOf(frame.GetImage()));
        written = Cp932::ToQString(read->GetImagePath().c_str());
        const QFileInfo info(written);
        EXPECT_EQ(info.fileName(), "plan.bmp");
        EXPECT_TRUE(info.dir().dirName().startsWith("ztmp"));
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(QFileInfo(info.path()).permissions() & (QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
    }
    // The frame removes what it wrote.
    EXPECT_FALSE(QFileInfo::exists(written));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(written).path()));
}

// Mended: the stored name is the image file's own name in CP932, also in a
// folder whose name ends in a byte a CP932 reader pairs with the '/', and
// it comes back as the file system's name.
TEST(CRukIFrameTest, StoredNameIsTheFilesNameInCp932_Mended) {
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.Path("設備"))));
    const std::string path = WriteBmp(folder, "設備/照明.bmp", 2, 2);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 10, 10), 1);
    const Bytes stored = StoreFrame(frame);
    // A one-byte length, then 照明.bmp in CP932.
    const Bytes name = {8, 0x8F, 0xC6, 0x96, 0xBE, '.', 'b', 'm', 'p'};
    EXPECT_NE(std::search(stored.begin(), stored.end(), name.begin(), name.end()), stored.end());
    std::unique_ptr<CRukIFrame> read = LoadFrame(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(QFileInfo(read->GetImagePath().ToFilePath()).fileName(), QStringLiteral("照明.bmp"));
    EXPECT_FALSE(read->GetImage().IsEmpty());
}

// Mended: a file name CP932 cannot hold was stored with "?" in place of its
// characters. No name is stored then: the picture follows in its own
// archive form and comes back whole.
TEST(CRukIFrameTest, NameCp932CannotHoldIsNotStoredButThePictureIs_Mended) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "plan\xF0\x9F\x93\x90.bmp", 3, 2); // plan📐.bmp
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 30, 20), 1);
    const Bytes stored = StoreFrame(frame);
    const Bytes replaced = {'p', 'l', 'a', 'n', '?'};
    EXPECT_EQ(std::search(stored.begin(), stored.end(), replaced.begin(), replaced.end()),
              stored.end());
    std::unique_ptr<CRukIFrame> read = LoadFrame(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetImagePath().IsEmpty());
    EXPECT_EQ(read->GetImage().GetWidth(), 3);
    EXPECT_EQ(BitsOf(read->GetImage()), BitsOf(frame.GetImage()));
}

TEST(CRukIFrameTest, KeepFileFlagLeavesTheWrittenFile) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "keep.bmp", 2, 2);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 10, 10), 1);
    frame.SetKeepFile(TRUE);
    QString written;
    {
        std::unique_ptr<CRukIFrame> read = LoadFrame(StoreFrame(frame));
        written = Cp932::ToQString(read->GetImagePath().c_str());
    }
    EXPECT_TRUE(QFileInfo::exists(written));
    QFile::remove(written);
    QDir().rmdir(QFileInfo(written).path());
}

std::vector<std::unique_ptr<CRukIFrame>> LoadFrames(const Bytes& bytes, std::size_t count) {
    std::vector<std::unique_ptr<CRukIFrame>> frames;
    Load(bytes, [&](CArchive& ar) {
        for (std::size_t i = 0; i < count; ++i)
            frames.emplace_back(static_cast<CRukIFrame*>(ar.ReadObject(RUNTIME_CLASS(CRukIFrame))));
    });
    return frames;
}

// An own drawing keeps each frame's file whole. Frames read back that stored
// the same file write it once and read it once, and the file stays until the
// last of them goes.
TEST(CRukIFrameTest, FramesThatStoredOneFileShareItWhenReadBack) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "scan.bmp", 40, 30);
    CRukIFrame frames[3];
    for (CRukIFrame& frame : frames)
        ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 400, 300), 1);
    const Bytes stored = Store([&](CArchive& ar) { ar << &frames[0] << &frames[1] << &frames[2]; });
    std::vector<std::unique_ptr<CRukIFrame>> read = LoadFrames(stored, 3);
    ASSERT_EQ(read.size(), 3u);
    const CString written = read[0]->GetImagePath();
    ASSERT_FALSE(written.IsEmpty());
    for (const auto& each : read) {
        EXPECT_EQ(each->GetImagePath(), written);
        EXPECT_EQ(&each->GetImage(), &read[0]->GetImage());
    }
    EXPECT_EQ(BitsOf(read[0]->GetImage()), BitsOf(frames[0].GetImage()));
    // Stored again, each frame keeps the whole file as before.
    EXPECT_EQ(Store([&](CArchive& ar) { ar << read[0].get() << read[1].get() << read[2].get(); }),
              stored);
    const QString file = Cp932::ToQString(written.c_str());
    read.erase(read.begin(), read.begin() + 2);
    EXPECT_TRUE(QFileInfo::exists(file));
    read.clear();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path()));
}

// Mended: a frame read back and then given a picture file removed that file
// when it went, taking it for the one it had written.
TEST(CRukIFrameTest, FrameReadBackAndGivenAFileLeavesThatFile_Mended) {
    TempFolder folder;
    const std::string stored = WriteBmp(folder, "stored.bmp", 4, 3);
    const std::string mine = WriteBmp(folder, "mine.bmp", 2, 2);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(stored.c_str(), 0, 0, 40, 30), 1);
    QString written;
    {
        const std::unique_ptr<CRukIFrame> read = LoadFrame(StoreFrame(frame));
        written = Cp932::ToQString(read->GetImagePath().c_str());
        ASSERT_EQ(read->LoadImageFile(mine.c_str(), 0, 0, 20, 20), 1);
        EXPECT_EQ(read->GetImage().GetWidth(), 2);
    }
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(mine)));
    EXPECT_FALSE(QFileInfo::exists(written));
}

// Frames share a written file only where it is the same file under the same
// name, kept alike, and still there as written.
TEST(CRukIFrameTest, FramesShareNoWrittenFileThatDiffers) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "scan.bmp", 4, 3);
    const std::string copy = folder.Path("copy.bmp");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), QString::fromStdString(copy)));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.Path("other"))));
    const std::string other = WriteBmp(folder, "other/scan.bmp", 4, 2);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 40, 30), 1);
    const std::unique_ptr<CRukIFrame> first = LoadFrame(StoreFrame(frame));
    const CString written = first->GetImagePath();

    CRukIFrame renamed;
    ASSERT_EQ(renamed.LoadImageFile(copy.c_str(), 0, 0, 40, 30), 1);
    const std::unique_ptr<CRukIFrame> second = LoadFrame(StoreFrame(renamed));
    EXPECT_NE(second->GetImagePath(), written);
    // The same picture, whatever file it came from.
    EXPECT_EQ(&second->GetImage(), &first->GetImage());

    CRukIFrame otherBytes;
    ASSERT_EQ(otherBytes.LoadImageFile(other.c_str(), 0, 0, 40, 30), 1);
    const std::unique_ptr<CRukIFrame> third = LoadFrame(StoreFrame(otherBytes));
    EXPECT_NE(third->GetImagePath(), written);
    EXPECT_EQ(third->GetImage().GetHeight(), 2);

    frame.SetKeepFile(TRUE);
    const std::unique_ptr<CRukIFrame> kept = LoadFrame(StoreFrame(frame));
    EXPECT_NE(kept->GetImagePath(), written);
    const QString keptFile = Cp932::ToQString(kept->GetImagePath().c_str());

    // A written file removed or changed by someone else is written afresh.
    frame.SetKeepFile(FALSE);
    WriteAll(written.str(), Bytes{1, 2, 3});
    const std::unique_ptr<CRukIFrame> afresh = LoadFrame(StoreFrame(frame));
    EXPECT_NE(afresh->GetImagePath(), written);
    EXPECT_EQ(BitsOf(afresh->GetImage()), BitsOf(frame.GetImage()));

    QFile::remove(keptFile);
    QDir().rmdir(QFileInfo(keptFile).path());
}

// A stored name with folders, or one naming the folder above, is reduced
// to its last part and written only inside the frame's own folder.
class HostileNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileNameTest, StaysInsideThePrivateFolder_Mended) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "x.bmp", 2, 2);
    const Bytes file = ReadAll(path);
    Bytes bytes = ClassTag(2);
    Append<WORD>(bytes, 0); // no points
    AppendString(bytes, "0");
    bytes.push_back(0);      // child flag
    AppendString(bytes, ""); // tag
    bytes.push_back(0);      // keep-file flag
    AppendString(bytes, GetParam());
    Append<LONG>(bytes, static_cast<LONG>(file.size()));
    bytes.insert(bytes.end(), file.begin(), file.end());
    std::unique_ptr<CRukIFrame> read = LoadFrame(bytes);
    ASSERT_TRUE(read);
    const QFileInfo written(Cp932::ToQString(read->GetImagePath().c_str()));
    if (read->GetImagePath().IsEmpty()) {
        EXPECT_TRUE(read->GetImage().IsEmpty());
        return;
    }
    EXPECT_TRUE(written.dir().dirName().startsWith("ztmp"));
    EXPECT_EQ(written.dir().absolutePath(), QFileInfo(written.absoluteFilePath()).absolutePath());
    EXPECT_FALSE(written.fileName().contains('\\'));
    EXPECT_FALSE(read->GetImage().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
                         ::testing::Values("../../evil.bmp", "/etc/evil.bmp",
                                           "C:\\Windows\\..\\evil.bmp", "..", "sub/"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// ---- Stored names that give no file here

// The archive of one frame that stored the file under that name.
Bytes StoredFrameArchive(const CString& storedName, const Bytes& file) {
    StoredFrame frame(storedName, file);
    return Store([&](CArchive& ar) { ar.WriteObject(&frame); });
}

Bytes PictureFile(const TempFolder& folder, upright::Format format, const char* name) {
    const std::string path = folder.Path(name);
    EXPECT_TRUE(upright::Write(upright::Picture(6, 4), QString::fromStdString(path), format));
    return ReadAll(path);
}

struct StoredNameCase {
    const char* name;
    CString storedName;
    upright::Format format;
    const char* fileName;
};

void PrintTo(const StoredNameCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredNameTest : public ::testing::TestWithParam<StoredNameCase> {};

// Mended: the frame showed nothing and stored an empty picture in place of
// the one it read.
TEST_P(StoredNameTest, FrameShowsItsPictureAndStoresItAgainByteForByte_Mended) {
    TempFolder folder;
    const Bytes file = PictureFile(folder, GetParam().format, GetParam().fileName);
    const Bytes stored = StoredFrameArchive(GetParam().storedName, file);
    std::unique_ptr<CRukIFrame> read = LoadFrame(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetImage().GetWidth(), 6);
    EXPECT_EQ(std::abs(read->GetImage().GetHeight()), 4);
    EXPECT_TRUE(read->UnshownPictureName().IsEmpty());
    // The written file lies in a private folder, under a name of its own.
    const QFileInfo written(read->GetImagePath().ToFilePath());
    EXPECT_TRUE(written.exists());
    EXPECT_TRUE(written.dir().dirName().startsWith("ztmp"));
    EXPECT_EQ(ReadAll(read->GetImagePath().str()), file);
    EXPECT_EQ(StoreFrame(*read), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StoredNameTest,
    ::testing::Values(
        StoredNameCase{"LongerThanTheSystemTakes", LongStoredName(".bmp"), upright::Format::Bmp,
                       "p.bmp"},
        StoredNameCase{"LongJpegName", LongStoredName(".jpg"), upright::Format::Jpeg, "p.jpg"},
        StoredNameCase{"LongTiffName", LongStoredName(".tif"), upright::Format::Tiff, "p.tif"},
        StoredNameCase{"FolderOnly", CString("a/"), upright::Format::Bmp, "p.bmp"},
        StoredNameCase{"FolderAbove", CString(".."), upright::Format::Bmp, "p.bmp"},
        StoredNameCase{"ThisFolder", CString("."), upright::Format::Bmp, "p.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that are no picture are stored again as they were read, and the
// frame names them as a picture it cannot show.
TEST(CRukIFrameTest, UnreadablePictureIsStoredAgainAndNamed) {
    const CString name("broken.bmp");
    const Bytes stored = StoredFrameArchive(name, Bytes{'B', 'X', 1, 2, 3});
    std::unique_ptr<CRukIFrame> read = LoadFrame(stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetImage().IsEmpty());
    EXPECT_EQ(read->UnshownPictureName(), name);
    EXPECT_EQ(StoreFrame(*read), stored);
}

// Mended: each picture read back was written out through the save of a
// user's file, with three disk syncs apiece.
TEST(CRukIFrameTest, ReadingBackThousandsOfStoredPicturesSyncsNothing_Mended) {
    constexpr int kPictures = 5000;
    TempFolder folder;
    const Bytes file = PictureFile(folder, upright::Format::Bmp, "p.bmp");
    std::vector<StoredFrame> frames;
    frames.reserve(kPictures);
    for (int i = 0; i < kPictures; ++i)
        frames.emplace_back(CString(("p" + std::to_string(i) + ".bmp").c_str()), file);
    const Bytes stored = Store([&](CArchive& ar) {
        for (StoredFrame& frame : frames)
            ar.WriteObject(&frame);
    });
    const std::uint64_t before = DiskSyncCount();
    const std::vector<std::unique_ptr<CRukIFrame>> read = LoadFrames(stored, kPictures);
    EXPECT_EQ(DiskSyncCount() - before, 0u);
    ASSERT_EQ(read.size(), static_cast<std::size_t>(kPictures));
    EXPECT_TRUE(std::none_of(read.begin(), read.end(),
                             [](const auto& frame) { return frame->GetImage().IsEmpty(); }));
}

// Runs the work in a child process and gives its exit status; the work's
// own result is its exit code.
int InChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    int status = -1;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return status;
}

// With no temporary folder to write into, the picture is read from the
// bytes where its reader allows; every frame stores its bytes again.
TEST(CRukIFrameTest, WithoutATemporaryFolderThePictureIsReadFromItsBytes) {
    TempFolder folder;
    const std::string notAFolder = folder.Path("file");
    WriteAll(notAFolder, Bytes{1});
    const Bytes bmp = PictureFile(folder, upright::Format::Bmp, "p.bmp");
    const Bytes jpeg = PictureFile(folder, upright::Format::Jpeg, "p.jpg");
    const Bytes tiff = PictureFile(folder, upright::Format::Tiff, "p.tif");
    // The child's exit code sets a bit for each check that failed.
    const int status = InChild([&] {
        ::setenv("TMPDIR", notAFolder.c_str(), 1);
        int failed = 0;
        const struct {
            CString name;
            const Bytes& file;
            bool shown;
        } frames[] = {{LongStoredName(".bmp"), bmp, true},
                      {CString("p.jpg"), jpeg, true},
                      {CString("p.tif"), tiff, false}};
        for (std::size_t i = 0; i < std::size(frames); ++i) {
            const Bytes stored = StoredFrameArchive(frames[i].name, frames[i].file);
            std::unique_ptr<CRukIFrame> read = LoadFrame(stored);
            const bool sound = read && read->GetImagePath().IsEmpty() &&
                               read->GetImage().IsEmpty() != frames[i].shown &&
                               read->UnshownPictureName().IsEmpty() == frames[i].shown &&
                               StoreFrame(*read) == stored;
            failed |= sound ? 0 : 1 << i;
        }
        return failed;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 0: BMP, 1: JPEG, 2: TIFF";
}

// Mended: the picture folders of a program that was killed stayed in the
// temporary folder for good. The next program removes them; a living
// program's stay.
TEST(CRukIFrameTest, KilledProgramsPictureFolderGoesAndALivingOnesStays_Mended) {
    TempFolder picture;
    const Bytes stored = StoredFrameArchive(CString("scan.bmp"),
                                            PictureFile(picture, upright::Format::Bmp, "scan.bmp"));
    TempFolder temp;
    const std::string tempPath = temp.Path("");
    int report[2];
    int hold[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(hold), 0);
    // Each child reads a frame back as a program does and reports the path
    // of the file it wrote.
    const auto readFrame = [&] {
        ::setenv("TMPDIR", tempPath.c_str(), 1);
        std::unique_ptr<CRukIFrame> read = LoadFrame(stored);
        const std::string path = read->GetImagePath().str() + '\n';
        EXPECT_EQ(::write(report[1], path.data(), path.size()), static_cast<ssize_t>(path.size()));
        return read;
    };
    const auto nextPath = [&] {
        std::string path;
        char byte = 0;
        while (::read(report[0], &byte, 1) == 1 && byte != '\n')
            path += byte;
        return QString::fromStdString(path);
    };
    const pid_t living = ::fork();
    if (living == 0) {
        const auto read = readFrame();
        ::close(hold[1]);
        char byte = 0;
        // Lives until the test lets it go.
        while (::read(hold[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(hold[0]);
    const QString livingPath = nextPath();
    const pid_t killed = ::fork();
    if (killed == 0) {
        const auto read = readFrame();
        ::raise(SIGKILL);
    }
    const QString killedPath = nextPath();
    int status = -1;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(QFileInfo::exists(killedPath));
    ASSERT_TRUE(QFileInfo::exists(livingPath));

    // The next program, reading a frame of its own.
    EXPECT_EQ(InChild([&] {
                  readFrame();
                  return 0;
              }),
              0);
    nextPath();
    EXPECT_FALSE(QFileInfo::exists(killedPath));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(killedPath).path()));
    EXPECT_TRUE(QFileInfo::exists(livingPath));
    ::close(hold[1]);
    ASSERT_EQ(::waitpid(living, &status, 0), living);
    ::close(report[0]);
    ::close(report[1]);
}

TEST(CRukIFrameTest, EmptyStoredNameReadsTheImageArchiveForm) {
    Bytes bytes = ClassTag(2);
    Append<WORD>(bytes, 0); // no points
    AppendString(bytes, "0");
    bytes.push_back(2);
    AppendString(bytes, "T");
    bytes.push_back(0);
    AppendString(bytes, "");
    const Bytes image = ImageArchiveForm(5, 3);
    bytes.insert(bytes.end(), image.begin(), image.end());
    std::unique_ptr<CRukIFrame> read = LoadFrame(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetImage().GetWidth(), 5);
    EXPECT_EQ(read->m_childFlag, 2);
    EXPECT_EQ(read->m_tag, "T");
}

TEST(CRukIFrameTest, SchemaOneReadsPointsAndTheImage) {
    Bytes bytes = ClassTag(1);
    Append<WORD>(bytes, 4);
    for (POINT p : {POINT{0, 0}, POINT{0, 10}, POINT{20, 10}, POINT{20, 0}}) {
        Append<LONG>(bytes, p.x);
        Append<LONG>(bytes, p.y);
    }
    AppendString(bytes, "L");
    bytes.push_back(0);
    AppendString(bytes, "");
    const Bytes image = ImageArchiveForm(2, 2);
    bytes.insert(bytes.end(), image.begin(), image.end());
    std::unique_ptr<CRukIFrame> read = LoadFrame(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetLayerName(), "L");
    EXPECT_EQ(read->m_maxX, 20);
    EXPECT_EQ(read->GetImage().GetWidth(), 2);
}

TEST(CRukIFrameTest, SchemaZeroMakesCornersFromTwoPoints) {
    Bytes bytes = ClassTag(0);
    for (LONG value : {1, 2, 30, 40})
        Append<LONG>(bytes, value);
    AppendString(bytes, "0");
    bytes.push_back(0);
    AppendString(bytes, "");
    const Bytes image = ImageArchiveForm(2, 2);
    bytes.insert(bytes.end(), image.begin(), image.end());
    std::unique_ptr<CRukIFrame> read = LoadFrame(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(PointsOf(*read), (std::vector<POINT>{{1, 40}, {1, 2}, {30, 2}, {30, 40}}));
}

// A stored file longer than the archive fails the load instead of leaving
// the document's reader in the middle of the bytes.
TEST(CRukIFrameTest, StoredFileCutShortFailsTheArchive_Mended) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "cut.bmp", 4, 4);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 10, 10), 1);
    Bytes stored = StoreFrame(frame);
    stored.erase(stored.end() - 20, stored.end());
    EXPECT_THROW(LoadFrame(stored), CArchiveException);
    Bytes hostile = ClassTag(2);
    Append<WORD>(hostile, 0); // no points
    AppendString(hostile, "0");
    hostile.push_back(0);
    AppendString(hostile, "");
    hostile.push_back(0);
    AppendString(hostile, "a.bmp");
    Append<LONG>(hostile, -5);
    EXPECT_THROW(LoadFrame(hostile), CArchiveException);
}

// Drawn as the view draws, with y up: the picture's top row at the frame's
// upper edge, and a clip that keeps the frame's upper half keeps the
// picture's upper half.
class FrameDrawing : public ::testing::Test {
protected:
    FrameDrawing() : m_path(WriteBmp(m_folder, "draw.bmp", 20, 10)) {
        EXPECT_EQ(m_frame.LoadImageFile(m_path.c_str(), 0, 0, 40, 20), 1);
        m_surface.fill(Qt::white);
    }

    void Draw(const RECT& clip) {
        CDrawDefaults settings;
        FakeDocument document;
        CImageDC dc(m_surface);
        upright::MapUpwards(dc, m_surface.height());
        m_frame.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE, clip);
    }

    TempFolder m_folder;
    std::string m_path;
    CRukIFrame m_frame;
    QImage m_surface{60, 40, QImage::Format_RGB32};
};

TEST_F(FrameDrawing, ShowsThePictureUprightOverTheFrame) {
    Draw(RECT{0, 0, 60, 40});
    const QRect box = upright::InkBox(m_surface, qRgb(255, 255, 255));
    EXPECT_EQ(box, QRect(0, 20, 40, 20));
    EXPECT_EQ(upright::Seen(m_surface, box), "upright");
}

TEST_F(FrameDrawing, ClipToTheUpperHalfKeepsThePicturesUpperHalf) {
    Draw(RECT{0, 10, 60, 40});
    EXPECT_EQ(upright::InkBox(m_surface, qRgb(255, 255, 255)), QRect(0, 20, 40, 10));
    EXPECT_EQ(m_surface.pixel(2, 21), upright::kMark);
    EXPECT_EQ(m_surface.pixel(10, 28), upright::kTopLeft);
    EXPECT_EQ(m_surface.pixel(30, 28), upright::kTopRight);
}

// A frame of another aspect than its picture, as a drawing's record may
// give it: the 2 : 1 picture fills the whole frame, upright.
struct AspectCase {
    const char* name;
    int width;
    int height;
};

class FrameOfAnotherAspect : public ::testing::TestWithParam<AspectCase> {};

TEST_P(FrameOfAnotherAspect, IsFilledByThePictureMended) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "aspect.bmp", 20, 10);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 40, 20), 1);
    const int w = GetParam().width;
    const int h = GetParam().height;
    const POINT corners[] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    for (int i = 0; i < 4; ++i)
        frame.m_points.SetAt(i, corners[i]);
    frame.RecalcExtents();
    QImage surface(60, 60, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        CDrawDefaults settings;
        FakeDocument document;
        CImageDC dc(surface);
        upright::MapUpwards(dc, surface.height());
        frame.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE, RECT{0, 0, 60, 60});
    }
    const QRect box = upright::InkBox(surface, qRgb(255, 255, 255));
    EXPECT_EQ(box, QRect(0, 60 - h, w, h));
    EXPECT_EQ(upright::Seen(surface, box), "upright");
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameOfAnotherAspect,
                         ::testing::Values(AspectCase{"Tall", 30, 50}, AspectCase{"Wide", 56, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame turned by some angle, its corners running either way round; the
// picture 20 x 10, enlarged into the 40 x 20 frame, or 200 x 100, reduced.
struct TurnedFrameCase {
    const char* name;
    double degrees;
    bool otherWay;
    int pictureWidth;
};

void PrintTo(const TurnedFrameCase& c, std::ostream* out) {
    *out << c.name;
}

class TurnedFrame : public ::testing::TestWithParam<TurnedFrameCase> {
protected:
    static constexpr int kSurface = 80;

    // As frames come from drawings: an image record with the corners, twice.
    TurnedFrame() {
        const std::string path =
            WriteBmp(m_folder, "turned.bmp", GetParam().pictureWidth, GetParam().pictureWidth / 2);
        CRasterImage image;
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        EXPECT_EQ(image.LoadFile(file, 1), 1);
        std::vector<POINT> corners =
            TurnedCorners(GetParam().degrees, 40, 40, 40, 20, GetParam().otherWay);
        corners.insert(corners.end(), corners.begin(), corners.end());
        const RecordBytes bytes = FrameRecord(corners, image);
        const PorRecord record = Framed(bytes);
        FakeDocument document;
        EXPECT_EQ(m_frame.CreateFromRecord(&record, &document, 25), 1);
    }

    // Drawn as the view draws, with y up.
    QImage OnScreen() {
        QImage surface(kSurface, kSurface, QImage::Format_RGB32);
        surface.fill(Qt::white);
        CDrawDefaults settings;
        FakeDocument document;
        CImageDC dc(surface);
        upright::MapUpwards(dc, kSurface);
        m_frame.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE,
                      RECT{0, 0, kSurface, kSurface});
        return surface;
    }

    // Drawn into a metafile as the clipboard copy draws, and played back.
    QImage PlayedBack() {
        CMetaFileDC dc;
        const RECT frame{0, 0, 2117, 2117};
        dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(kSurface, kSurface);
        dc.SetWindowOrg(0, -kSurface);
        dc.SetViewportExt(kSurface, kSurface);
        // The frame's corners fix the metafile's bounds to the surface.
        dc.PatBlt(0, -kSurface, kSurface, kSurface, WHITENESS);
        CDrawDefaults settings;
        FakeDocument document;
        m_frame.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE,
                      RECT{0, 0, kSurface, kSurface});
        HENHMETAFILE metafile = dc.CloseEnhanced();
        QImage surface(kSurface, kSurface, QImage::Format_RGB32);
        surface.fill(Qt::white);
        if (!metafile)
            return surface;
        {
            CImageDC target(surface);
            CEnhMetaFilePlayer(*metafile).Play(target, RECT{0, 0, kSurface, kSurface});
        }
        DeleteEnhMetaFile(metafile);
        return surface;
    }

    // Printed as the view prints its visible part, ten device pixels a
    // unit on a page without margins, and read back a tenth of that.
    QImage Printed() {
        const QString pdf = QString::fromStdString(m_folder.Path("turned.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(), QPageLayout::Millimeter));
            CPrinterDC dc(writer);
            dc.SetMapMode(MM_ISOTROPIC);
            dc.SetWindowExt(kSurface, kSurface);
            dc.SetViewportExt(10 * kSurface, -10 * kSurface);
            dc.SetViewportOrg(0, 10 * kSurface);
            CDrawDefaults settings;
            FakeDocument document;
            m_frame.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE,
                          RECT{0, 0, kSurface, kSurface});
        }
        return RenderPdfPage(pdf, 60).copy(0, 0, kSurface, kSurface);
    }

    // The surface pixel under the point of the upright picture at those
    // fractions of its width (from the left) and height (from the top).
    QPoint Under(double across, double down) const {
        const double turn = GetParam().degrees * std::numbers::pi / 180;
        const double x =
            40 + (across - 0.5) * 40 * std::cos(turn) - (0.5 - down) * 20 * std::sin(turn);
        const double y =
            40 + (across - 0.5) * 40 * std::sin(turn) + (0.5 - down) * 20 * std::cos(turn);
        return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(kSurface - y)));
    }

    // A page's pictures are stored compressed with loss: there, a pixel
    // counts as the colour of the picture or the paper nearest to it.
    static QRgb Nearest(QRgb seen) {
        const QRgb colours[] = {upright::kTopLeft,     upright::kTopRight, upright::kBottomLeft,
                                upright::kBottomRight, upright::kMark,     qRgb(255, 255, 255)};
        const auto distance = [seen](QRgb colour) {
            const int r = qRed(seen) - qRed(colour);
            const int g = qGreen(seen) - qGreen(colour);
            const int b = qBlue(seen) - qBlue(colour);
            return r * r + g * g + b * b;
        };
        return *std::min_element(std::begin(colours), std::end(colours),
                                 [&](QRgb x, QRgb y) { return distance(x) < distance(y); });
    }

    void ExpectLanded(const QImage& surface, const char* how, bool lossy = false) const {
        struct Place {
            double across;
            double down;
            QRgb colour;
        };
        const Place places[] = {
            {0.25, 0.25, upright::kTopLeft},    {0.75, 0.25, upright::kTopRight},
            {0.25, 0.75, upright::kBottomLeft}, {0.75, 0.75, upright::kBottomRight},
            {0.1, 0.1, upright::kMark},         {-0.2, 0.5, qRgb(255, 255, 255)},
            {1.2, 0.5, qRgb(255, 255, 255)},    {0.5, -0.4, qRgb(255, 255, 255)},
            {0.5, 1.4, qRgb(255, 255, 255)}};
        for (const Place& place : places) {
            const QPoint at = Under(place.across, place.down);
            const QRgb seen = surface.pixel(at);
            EXPECT_EQ((lossy ? Nearest(seen) : seen) & 0xFFFFFF, place.colour & 0xFFFFFF)
                << how << ": " << place.across << "," << place.down << " at " << at.x() << ","
                << at.y();
        }
    }

    TempFolder m_folder;
    CRukIFrame m_frame;
};

// The picture's top lies on the side of its x axis (point 0 to point 3)
// that a counter-clockwise quarter turn reaches, whichever way the
// corners run: a turned picture is never mirrored.
TEST_P(TurnedFrame, ShowsThePictureTurnedWithItsCorners) {
    ExpectLanded(OnScreen(), "on the screen");
}

TEST_P(TurnedFrame, PlaysBackFromAMetafileAsItShowsOnTheScreen) {
    ExpectLanded(PlayedBack(), "played back");
}

TEST_P(TurnedFrame, PrintsAsItShowsOnTheScreen) {
    ExpectLanded(Printed(), "printed", true);
}

INSTANTIATE_TEST_SUITE_P(Frames, TurnedFrame,
                         ::testing::Values(TurnedFrameCase{"Quarter", 90, false, 20},
                                           TurnedFrameCase{"QuarterOtherWay", 90, true, 20},
                                           TurnedFrameCase{"Eighth", 45, false, 20},
                                           TurnedFrameCase{"EighthOtherWay", 45, true, 20},
                                           TurnedFrameCase{"EighthReduced", 45, false, 200},
                                           TurnedFrameCase{"Thirty", 30, false, 20},
                                           TurnedFrameCase{"ThirtyReducedOtherWay", 30, true, 200},
                                           TurnedFrameCase{"Half", 180, false, 20},
                                           TurnedFrameCase{"BackQuarterReduced", -90, false, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CRukIFrameTest, FrameWithoutWidthDrawsNothing) {
    CRasterImage image;
    ASSERT_EQ(image.Create(4, 4, 24), 1);
    const RecordBytes bytes =
        FrameRecord({{5, 0}, {5, 10}, {5, 10}, {5, 0}, {5, 0}, {5, 10}, {5, 10}, {5, 0}}, image);
    const PorRecord record = Framed(bytes);
    CRukIFrame frame;
    FakeDocument document;
    ASSERT_EQ(frame.CreateFromRecord(&record, &document, 25), 1);
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(Qt::black);
    CDrawDefaults settings;
    {
        CImageDC dc(surface);
        frame.DrawA(&document, &dc, 0, 0, 1.0, 1.0, &settings, FALSE, RECT{0, 0, 20, 20});
    }
    EXPECT_EQ(surface.pixel(5, 5), qRgb(0, 0, 0));
}

TEST(CRukIFrameTest, HitInsideTheFrameAndNearItsEdges) {
    TempFolder folder;
    const std::string path = WriteBmp(folder, "hit.bmp", 2, 2);
    CRukIFrame frame;
    ASSERT_EQ(frame.LoadImageFile(path.c_str(), 0, 0, 1000, 1000), 1);
    FakeDocument document;
    EXPECT_EQ(frame.HitTest(nullptr, &document, 500, 500), 1);
    EXPECT_EQ(frame.HitTest(nullptr, &document, 1010, 500), 1);
    EXPECT_EQ(frame.HitTest(nullptr, &document, 3000, 500), 0);
}

} // namespace
