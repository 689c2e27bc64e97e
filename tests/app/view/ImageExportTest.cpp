/*
 * Covers exporting the drawing as an image: how FitPicture sizes a picture to an output box, how
 * ExportImage writes BMP, TIFF or JPEG files that are then read back through the program's own
 * codecs, and when it refuses to overwrite a file. ViewFixture supplies the view and the document.
 * Each export test writes into its own temporary folder, while ScriptedDialogs records every
 * message and answers the save dialog. The refusal cases first write bytes to the target and may
 * tie it to the open document, then check that those bytes survive. Later tests drive the save
 * dialog command and the options panel the way a user would.
 */
#include "ViewFixture.h"

#include "app/CImageExporter.h"
#include "controls/CFileDialogSaveImage.h"
#include "image/CRasterImage.h"
#include "platform/gdi/CDibImage.h"
#include "platform/mfc/CFile.h"
#include "platform/win/CSameFile.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/PathFunctions.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

using Format = CImageExporter::Format;

// The image file read back by the program's own codecs, as a picture.
QImage ReadBack(const CString& path) {
    // The bytes are read with the program's own loader rather than Qt's, so each format is checked
    // by the same code that reads pictures in the program. A null QImage stands for a file that
    // could not be opened or loaded.
    CRasterImage image;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return QImage();
    if (!image.LoadFile(file, 1))
        return QImage();
    // The handle stays locked while ToImage reads the packed bytes, and GlobalSize supplies their
    // length.
    const auto* packed = static_cast<const BYTE*>(GlobalLock(image.GetHandle()));
    QImage picture = CDibImage::ToImage(packed, GlobalSize(image.GetHandle()));
    GlobalUnlock(image.GetHandle());
    return picture;
}

// The columns of the picture that hold anything but white.
std::pair<int, int> InkColumns(const QImage& image) {
    // Starting at width and -1 means an all-white picture returns (width, -1). Any pixel with
    // lightness below 200 counts as ink, so pale artefacts close to white are ignored.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 200) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// source is the size being fitted, output is the box it must fit into, and picture is the size
// expected back.
struct FitCase {
    const char* name;
    SIZE source;
    SIZE output;
    SIZE picture;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, PictureKeepsTheSourcesShape) {
    // The source's shape is kept inside the output. 2000×1000 into 1024×768 is limited by width,
    // giving 1024×512; 1000×2000 is limited by height, giving 384×768. A negative height fits like
    // a positive one, and an empty source takes the whole output.
    const SIZE fitted = CImageExporter::FitPicture(GetParam().source, GetParam().output);
    EXPECT_EQ(fitted.cx, GetParam().picture.cx);
    EXPECT_EQ(fitted.cy, GetParam().picture.cy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitPictureTest,
    ::testing::Values(
        FitCase{"TwiceAsWide", {2000, 1000}, {1024, 768}, {1024, 512}},
        FitCase{"TwiceAsHigh", {1000, 2000}, {1024, 768}, {384, 768}},
        FitCase{"ViewSpaceRunsUpwards", {2000, -1000}, {1024, 768}, {1024, 512}},
        FitCase{"SameShape", {400, 300}, {1024, 768}, {1024, 768}},
        // Mended: an extreme aspect ratio keeps one pixel instead of none.
        FitCase{"FlatStripKeepsOnePixel_Mended", {2000000000, 1}, {100, 100}, {100, 1}},
        FitCase{"ThinPoleKeepsOnePixel_Mended", {1, 2000000000}, {100, 100}, {1, 100}},
        FitCase{"EmptySourceFillsTheOutput", {0, 0}, {64, 48}, {64, 48}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

class ImageExportTest : public ViewFixture {
protected:
    // Zooming to fit first means every export in these tests starts from the whole drawing on
    // view.
    ImageExportTest() { m_view.ZoomFit(1); }

    CString PathOf(const char* name) const {
        return CString::FromFilePath(m_folder.path()) + "/" + name;
    }

    QTemporaryDir m_folder;
    ScriptedDialogs m_dialogs;
};

struct FormatCase {
    const char* name;
    // filter picks the format in the order 1 BMP, 2 TIFF, 3 JPEG, and file is the name written in
    // the temporary folder.
    int filter;
    const char* file;
    // Lossless formats keep the lines' exact colours.
    bool exact;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageExportFormatTest : public ImageExportTest,
                              public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ImageExportFormatTest, WholeDrawingReadsBackCentredOnWhite) {
    const CString path = PathOf(GetParam().file);
    CImageExportOptions options;
    options.m_width = 300;
    options.m_height = 200;
    // An export of 300×200 must succeed without any message.
    ASSERT_TRUE(m_view.ExportImage(path, GetParam().filter, options));
    EXPECT_TRUE(m_dialogs.Messages().empty());

    const QImage picture = ReadBack(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.height(), 200);
    if (GetParam().exact) {
        EXPECT_TRUE(Shows(picture, Qt::red));
        EXPECT_TRUE(Shows(picture, Qt::blue));
    }
    // The square drawing is 200 pixels wide in the middle of 300: the
    // margins left and right stay white.
    const auto [first, last] = InkColumns(picture);
    EXPECT_GE(first, 50 - 2);
    EXPECT_LE(last, 250 + 2);
    EXPECT_LT(first, 70);
    EXPECT_GT(last, 230);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageExportFormatTest,
                         ::testing::Values(FormatCase{"Bmp", 1, "plan.bmp", true},
                                           FormatCase{"Tiff", 2, "plan.tif", true},
                                           FormatCase{"Jpeg", 3, "plan.jpg", false}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name);
                         });

// The files of the open drawing named as the picture to write.
enum class Owner { kNone, kDrawing, kOwnDrawing };

struct ExportRefusalCase {
    const char* name;
    // file is the target's name, bytes are written to it beforehand, owner ties it to the
    // document, and cause is the reason spliced into the expected message.
    const char* file;
    QByteArray bytes;
    Owner owner;
    const char* cause;
};

void PrintTo(const ExportRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageExportRefusalTest : public ImageExportTest,
                               public ::testing::WithParamInterface<ExportRefusalCase> {};

// The drawing, even one that is a picture, and any file that is no picture
// keep their bytes; the user is told which file and why.
TEST_P(ImageExportRefusalTest, RefusedWithWordsAndTheFileUntouched) {
    const CString path = PathOf(GetParam().file);
    QFile file(path.ToFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    // kDrawing makes the target the open drawing itself; kOwnDrawing makes it the document's own
    // data file while the drawing is a separate plan.dxf.
    switch (GetParam().owner) {
    case Owner::kDrawing:
        m_document.m_drawingPath = path;
        m_document.SetPathName(path);
        break;
    case Owner::kOwnDrawing:
        m_document.m_drawingPath = PathOf("plan.dxf");
        m_document.m_ownDocPath = path;
        break;
    case Owner::kNone:
        break;
    }
    // The export must fail, the file's bytes must be unchanged, and exactly one message must
    // appear, built from the file name and the cause and shown with the exclamation icon.
    EXPECT_FALSE(m_view.ExportImage(path, 1, CImageExportOptions{}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), GetParam().bytes);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text.ToQString(),
              QStringLiteral("「") + QString::fromUtf8(GetParam().file) + QStringLiteral("」は") +
                  QString::fromUtf8(GetParam().cause) +
                  QStringLiteral("上書きできません。\nファイルは保存されていません。"));
    EXPECT_EQ(m_dialogs.Messages()[0].type & MB_ICONMASK, UINT{MB_ICONEXCLAMATION});
}

const QByteArray kDxfText("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
// The length is passed explicitly because the bytes contain zeros, which would otherwise end the
// array early.
const QByteArray kBmpStart("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0", 14);

// Both the open drawing and an open picture drawing are refused for the same cause. Files that are
// not pictures are refused for a different cause, whether or not they belong to the document.
INSTANTIATE_TEST_SUITE_P(
    Targets, ImageExportRefusalTest,
    ::testing::Values(ExportRefusalCase{"OpenDrawing", "plan.dxf", kDxfText, Owner::kDrawing,
                                        "開いている図面のため"},
                      ExportRefusalCase{"OpenPictureDrawing", "photo.bmp", kBmpStart,
                                        Owner::kDrawing, "開いている図面のため"},
                      ExportRefusalCase{"OwnDrawing", "plan.zmd",
                                        QByteArray("RukD\x10\0\x01\0\0\0\0\0\0\0\0\0", 16),
                                        Owner::kOwnDrawing,
                                        "開いている図面のオリジナルデータのため"},
                      ExportRefusalCase{"AnotherDrawing", "other.dxf", kDxfText, Owner::kNone,
                                        "画像ファイル（BMP、TIFF、JPEG）ではないため"},
                      ExportRefusalCase{"ControlFile", "plan.zcd",
                                        QByteArray("RukC\x14\0\x01\0\0\0\0\0\0\0\0\0", 16),
                                        Owner::kNone,
                                        "画像ファイル（BMP、TIFF、JPEG）ではないため"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the file system folds letter case, "PIC.BMP" is the picture open
// as "pic.bmp": it keeps its bytes, and the user is told.
TEST_F(ImageExportTest, TheOpenPictureByAnotherSpellingIsRefused) {
    const CString picture = PathOf("pic.bmp");
    {
        QFile file(picture.ToFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBmpStart);
    }
    m_document.m_drawingPath = picture;
    m_document.SetPathName(picture);
    const CSameFile::CaseFoldingPlayed folding;
    // The export names the open picture with different letter case; the folder listing below shows
    // that no second file was created under the upper-case name.
    EXPECT_FALSE(m_view.ExportImage(PathOf("PIC.BMP"), 1, CImageExportOptions{}));
    QFile file(picture.ToFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kBmpStart);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("pic.bmp")});
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text.ToQString(),
              QStringLiteral("「PIC.BMP」は開いている図面のため上書きできません。\n"
                             "ファイルは保存されていません。"));
}

TEST_F(ImageExportTest, AnotherPictureIsReplaced) {
    const CString path = PathOf("old.bmp");
    QFile file(path.ToFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kBmpStart);
    file.close();
    // A picture that is not tied to the document is overwritten without any message, and it reads
    // back as a valid picture.
    EXPECT_TRUE(m_view.ExportImage(path, 1, CImageExportOptions{}));
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_FALSE(ReadBack(path).isNull());
}

// A name without an extension takes the chosen format's.
TEST_P(ImageExportFormatTest, NameWithoutExtensionTakesTheFormats) {
    // With the JPEG filter, for example, the file is written as export plus the extension of
    // plan.jpg, and no bare "export" file appears.
    EXPECT_TRUE(m_view.ExportImage(PathOf("export"), GetParam().filter, CImageExportOptions{}));
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("export"))));
    EXPECT_FALSE(ReadBack(PathOf("export") + GetFileExt(PathOf(GetParam().file))).isNull());
}

TEST_F(ImageExportTest, VisiblePartAtTheWindowSizeIgnoresThePanelsSize) {
    m_view.resize(240, 120);
    m_view.ZoomFit(1);
    CImageExportOptions options;
    // For the visible range at window size, the requested 50×50 is ignored and the picture takes
    // the view's 240×120.
    options.m_range = CImageExportOptions::kVisible;
    options.m_useWindowSize = 1;
    options.m_width = 50;
    options.m_height = 50;
    const CString path = PathOf("visible.bmp");
    ASSERT_TRUE(m_view.ExportImage(path, 1, options));
    const QImage picture = ReadBack(path);
    EXPECT_EQ(picture.width(), 240);
    EXPECT_EQ(picture.height(), 120);
}

// Mended: a file that cannot be written is reported, never taken for done.
TEST_F(ImageExportTest, FailedWriteIsReported_Mended) {
    for (int filter : {1, 2, 3}) {
        // The folder "missing" does not exist, so each of the three formats fails and adds its own
        // message; the first message is checked for its text and icon.
        const CString path = PathOf("missing/plan.img");
        EXPECT_FALSE(m_view.ExportImage(path, filter, CImageExportOptions{})) << filter;
    }
    ASSERT_EQ(m_dialogs.Messages().size(), 3u);
    EXPECT_EQ(m_dialogs.Messages()[0].text.ToQString(), QStringLiteral("イメージの出力エラー"));
    EXPECT_EQ(m_dialogs.Messages()[0].type & MB_ICONMASK, UINT{MB_ICONEXCLAMATION});
}

TEST_F(ImageExportTest, NoMetafileIsAnExportError) {
    // Without a metafile, Export fails, shows a single message and writes no file.
    EXPECT_FALSE(CImageExporter::Export(nullptr, SIZE{10, 10}, SIZE{10, 10},
                                        CImageExporter::Format::Bmp, PathOf("none.bmp")));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_FALSE(FileExists(PathOf("none.bmp")));
}

// The save dialog keeps itself open while a size is out of range, and the
// export follows the type and the size it was closed with.
TEST_F(ImageExportTest, CommandAsksThenWritesTheChosenFile) {
    const CString path = PathOf("export.jpg");
    bool stayedOpen = false;
    m_dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& save = dynamic_cast<CFileDialogSaveImage&>(dialog);
        EXPECT_EQ(save.nameFilters(), CFileDialogSaveImage::Filters());
        // The third filter is chosen together with a .jpg path.
        save.selectNameFilter(CFileDialogSaveImage::Filters()[2]);
        save.selectFile(path.ToFilePath());
        auto* width = save.findChild<QLineEdit*>(QStringLiteral("id_1127"));
        auto* height = save.findChild<QLineEdit*>(QStringLiteral("id_1128"));
        EXPECT_TRUE(width && height);
        if (!width || !height)
            return 0;
        // A width of 2401 must leave the dialog open after accept. The size of 120×60 that follows
        // is accepted, and that is the size the written picture must have.
        width->setText(QStringLiteral("2401"));
        save.accept();
        stayedOpen = save.result() != QDialog::Accepted;
        width->setText(QStringLiteral("120"));
        height->setText(QStringLiteral("60"));
        save.accept();
        return save.result();
    });
    m_view.OnImageExport();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    const QImage picture = ReadBack(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 120);
    EXPECT_EQ(picture.height(), 60);
}

// Mended: the proposed name is the drawing's name without its extension,
// also after a name whose last byte looks like a CP932 lead byte.
TEST_F(ImageExportTest, ProposedNameIsTheDrawingsStem_Mended) {
    // The name is written as UTF-8 bytes, and the trailing comment shows it as text.
    m_document.SetPathName(PathOf("\xE7\x85\xA7\xE6\x98\x8E.dxf")); // 照明.dxf
    QString proposed;
    m_dialogs.AnswerDialog([&](QDialog& dialog) {
        const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(name, nullptr);
        proposed = name ? name->text() : QString();
        // Returning 0 closes the dialog without saving, after its proposed name has been read.
        return 0;
    });
    m_view.OnImageExport();
    EXPECT_EQ(proposed, QStringLiteral("照明"));
}

TEST_F(ImageExportTest, CancelledDialogWritesNothing) {
    // With no scripted answer, the single dialog is closed and the folder stays empty.
    m_view.OnImageExport();
    EXPECT_EQ(m_dialogs.DialogsShown(), 1);
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

TEST(ImageExportOptionsTest, PanelEnablesWhatCounts) {
    CImageExportOptions options;
    CImageExportOptionsDlg panel(options);
    auto* width = panel.findChild<QLineEdit*>(QStringLiteral("id_1127"));
    auto* check = panel.findChild<QWidget*>(QStringLiteral("id_1132"));
    auto* visible = panel.findChild<QAbstractButton*>(QStringLiteral("id_1131"));
    ASSERT_TRUE(width && check && visible);
    EXPECT_TRUE(width->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    // Choosing the visible range enables the check box and disables the width field. Clicking the
    // check box then enables the width field again.
    visible->click();
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(width->isEnabled());
    static_cast<QAbstractButton*>(check)->click();
    EXPECT_TRUE(width->isEnabled());
}

} // namespace
