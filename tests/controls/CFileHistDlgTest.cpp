/*
 * Checks the recent-image list, the thumbnails and the file history dialog built on them. The list
 * keeps at most ten paths, newest first and without repeats, and writes them to profile section
 * RIMAGE under keys FILE00 to FILE09; TempProfile gives each test its own profile.
 * CImageThumbnail::Make scales a picture file into a 45 x 45 image centred on the given background
 * colour, which also fills the image when the file can't be read. The dialog lists the stored
 * paths by file name in a combo box. When one is picked, it accepts, reports that path and moves
 * it to the top of the list.
 */
#include "controls/CFileHistDlg.h"
#include "controls/CImageThumbnail.h"
#include "controls/CRecentImageList.h"
#include "image/CRasterImage.h"
#include "platform/mfc/CFile.h"
#include "platform/win/CProfile.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns paths into std::string so a failed comparison prints readable values.
std::vector<std::string> Strings(const std::vector<CString>& paths) {
    std::vector<std::string> out;
    for (const CString& path : paths)
        out.push_back(path.str());
    return out;
}

CString Name(int i) {
    return CString(("/images/" + std::to_string(i) + ".bmp").c_str());
}

class RecentImageListTest : public ::testing::Test {
protected:
    // Declared before the list, so the temporary profile exists for as long as the list can read
    // or write it.
    TempProfile m_profile;
    CRecentImageList m_list;
};

TEST_F(RecentImageListTest, EleventhImagePushesTheOldestOut) {
    // After eleven adds, path 1, the oldest, is dropped, and path 2 ends the list at FILE09.
    for (int i = 1; i <= 11; ++i)
        m_list.Add(Name(i));
    ASSERT_EQ(m_list.Paths().size(), 10u);
    EXPECT_EQ(m_list.Paths().front(), Name(11));
    EXPECT_EQ(m_list.Paths().back(), Name(2));
    EXPECT_EQ(CProfile::GetProfilePath("RIMAGE", "FILE00"), Name(11));
    EXPECT_EQ(CProfile::GetProfilePath("RIMAGE", "FILE09"), Name(2));
}

TEST_F(RecentImageListTest, PickingTheFirstLeavesTheOrder) {
    m_list.Add(Name(1));
    m_list.Add(Name(2));
    // Adding the path already at the top neither repeats it nor changes the order.
    m_list.Add(Name(2));
    EXPECT_EQ(Strings(m_list.Paths()),
              (std::vector<std::string>{"/images/2.bmp", "/images/1.bmp"}));
    m_list.Add(Name(1));
    EXPECT_EQ(Strings(m_list.Paths()),
              (std::vector<std::string>{"/images/1.bmp", "/images/2.bmp"}));
    // Only two keys are written, so FILE02 stays empty.
    EXPECT_EQ(CProfile::GetProfilePath("RIMAGE", "FILE02"), "");
}

TEST_F(RecentImageListTest, LoadSkipsEmptyAndRepeatedKeys) {
    CProfile::WriteProfilePath("RIMAGE", "FILE00", "/a.bmp");
    CProfile::WriteProfilePath("RIMAGE", "FILE03", "/b.jpg");
    // FILE05 repeats the path in FILE00, and FILE01, FILE02 and FILE04 are absent.
    CProfile::WriteProfilePath("RIMAGE", "FILE05", "/a.bmp");
    // The empty path added here is absent after Load, as are the gaps and the repeat.
    m_list.Add("");
    m_list.Load();
    EXPECT_EQ(Strings(m_list.Paths()), (std::vector<std::string>{"/a.bmp", "/b.jpg"}));
}

TEST(ImageThumbnailTest, PictureFillsTheLargestCentredRectangle) {
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/wide.bmp");
    QImage wide(90, 30, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // A 90 x 30 red picture is halved to fit as 45 x 15, leaving (45 - 15) / 2 = 15 white rows
    // above it.
    ASSERT_TRUE(wide.save(path, "BMP"));
    const QImage thumbnail = CImageThumbnail::Make(CString::FromFilePath(path), Qt::white);
    ASSERT_EQ(thumbnail.size(), QSize(45, 45));
    // 45 x 15 in the middle: rows 15 to 29 red, above and below white.
    EXPECT_EQ(QColor(thumbnail.pixel(22, 22)), QColor(Qt::red));
    EXPECT_EQ(QColor(thumbnail.pixel(0, 16)), QColor(Qt::red));
    EXPECT_EQ(QColor(thumbnail.pixel(22, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(thumbnail.pixel(22, 40)), QColor(Qt::white));
}

// The thumbnail of a scan converted the whole picture to 32-bit colours
// first, a gigabyte for this one; it reads what its pixels show now.
TEST(ImageThumbnailTest, MendedALargeScanIsNeverConvertedWhole) {
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/scan.bmp");
    {
        CRasterImage scan;
        // A 16384 x 8192 picture at 1 bit per pixel has rows of 16384 / 8 = 2048 bytes. Clearing
        // the first 1024 bytes of each row sets the left half to the table's first entry.
        ASSERT_EQ(scan.Create(16384, 8192, 1), 1);
        // The left half black: the colour table's first entry.
        for (int row = 0; row < 8192; ++row)
            std::memset(scan.GetBits() + static_cast<std::size_t>(row) * 2048, 0, 1024);
        CFile file(path.toLocal8Bit().constData(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(scan.WriteBmpFile(file), 1);
    }
    // Peak memory is marked just before the thumbnail is made, so only the growth from making it
    // is measured.
    const long before = MarkPeakKilobytes();
    const QImage thumbnail = CImageThumbnail::Make(CString::FromFilePath(path), Qt::gray);
    // The picture itself takes 16 MB.
    EXPECT_LT(PeakKilobytes() - before, 64 * 1024);
    // 45 x 22 in the middle, rows 11 to 32.
    EXPECT_EQ(QColor(thumbnail.pixel(5, 22)), QColor(Qt::black));
    EXPECT_EQ(QColor(thumbnail.pixel(40, 22)), QColor(Qt::white));
    EXPECT_EQ(QColor(thumbnail.pixel(22, 5)), QColor(Qt::gray));
}

TEST(ImageThumbnailTest, UnreadableFileKeepsTheWindowColour) {
    // A missing file of either type yields a thumbnail filled with the background colour.
    const QImage thumbnail = CImageThumbnail::Make("/no/such/file.emf", Qt::gray);
    EXPECT_EQ(QColor(thumbnail.pixel(22, 22)), QColor(Qt::gray));
    const QImage missing = CImageThumbnail::Make("/no/such/file.jpg", Qt::gray);
    EXPECT_EQ(QColor(missing.pixel(0, 0)), QColor(Qt::gray));
}

TEST(FileHistDlgTest, PickingARecentEntryChoosesItAndMovesItUp) {
    TempProfile profile;
    CRecentImageList stored;
    stored.Add("/images/older.bmp");
    stored.Add("/images/newer.bmp");
    // The last path added is the newest, so it is listed first.
    CFileHistDlg dialog(QString(), QStringLiteral("画像 (*.bmp)"));
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("id_1229"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("newer.bmp"));
    EXPECT_EQ(box->iconSize(), QSize(45, 45));
    // Item 1 is the older path; picking it accepts the dialog and moves that path to FILE00.
    box->activated(1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenPath(), QStringLiteral("/images/older.bmp"));
    EXPECT_EQ(CProfile::GetProfilePath("RIMAGE", "FILE00"), "/images/older.bmp");
}

} // namespace
