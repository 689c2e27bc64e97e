// A picture opened as the drawing and printed to a PDF file: the file keeps
// its pixels without loss (no picture stream is JPEG), and the page shows
// only the picture's own colours, its one-pixel red border red, as the
// screen does. The picture comes as a 24-bit and a 16-bit BMP and an
// LZW-compressed TIFF, printed whole or as the zoomed visible area. After a
// deep zoom the file holds the part shown at the page's resolution, which
// poppler draws.
#include "ImportedViewFixture.h"
#include "PictureFiles.h"
#include "ViewEvents.h"

#include "tests/support/PdfPages.h"

#include <QPrinter>
#include <QProcess>
#include <QStringList>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using picturefiles::Format;

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);

struct PrintCase {
    const char* name;
    Format format;
    // 1 the whole drawing, 0 the visible area.
    int range;
    int zoomSteps;
    // Where the wheel zooms, on the window.
    QPoint wheelAt{12, 12};
};

void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.name;
}

// A red border one pixel wide around black on the left and white on the
// right.
QImage BorderedPicture() {
    QImage picture(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool border =
                x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
            picture.setPixel(x, y, border ? kRed : (2 * x < picture.width() ? kBlack : kWhite));
        }
    return picture;
}

// What a program of poppler's prints, its output and errors together.
QString PopplerSays(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, arguments);
    if (!run.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish in 60 s";
        return QString();
    }
    EXPECT_EQ(run.exitCode(), 0) << program.toStdString();
    return QString::fromLocal8Bit(run.readAll());
}

// The dictionaries of the image objects in a PDF file: from the object's
// start to its stream.
std::vector<std::string> ImageDictionaries(const QByteArray& pdf) {
    std::vector<std::string> found;
    for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0;
         at = pdf.indexOf("/Subtype /Image", at + 1)) {
        const qsizetype begin = pdf.lastIndexOf(" obj", at);
        const qsizetype end = pdf.indexOf("stream", at);
        if (begin < 0 || end < 0)
            continue;
        found.push_back(pdf.mid(begin, end - begin).toStdString());
    }
    return found;
}

class PrintedPicture : public ImportedViewFixture<PrintCase> {
protected:
    PrintedPicture() : ImportedViewFixture(420, 320) {}

    void OpenAndPrint() {
        const Format format = GetParam().format;
        const QString path =
            m_folder.filePath(QStringLiteral("sheet") + picturefiles::ExtensionOf(format));
        ASSERT_TRUE(picturefiles::Write(BorderedPicture(), path, format));
        ASSERT_EQ(m_document.OpenRaster(CString::FromFilePath(path)), 1);
        m_view.ZoomFit(m_settings.m_useSheetExtent);
        for (int step = 0; step < GetParam().zoomSteps; ++step)
            SendWheel(m_view, GetParam().wheelAt, 120);
        m_settings.m_printRange = GetParam().range;
        m_settings.m_printColorMode = 4;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
        printer.setResolution(300);
        ASSERT_TRUE(m_view.PrintPage(printer));
    }

    QString PdfPath() const { return m_folder.filePath(QStringLiteral("page.pdf")); }
};

TEST_P(PrintedPicture, PdfKeepsThePixelsWithoutLoss) {
    OpenAndPrint();
    QFile file(PdfPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<std::string> images = ImageDictionaries(file.readAll());
    ASSERT_FALSE(images.empty());
    for (const std::string& image : images) {
        SCOPED_TRACE(image);
        EXPECT_EQ(image.find("/DCTDecode"), std::string::npos);
        const std::size_t filter = image.find("/Filter");
        const std::string flate = "/Filter /FlateDecode";
        if (filter != std::string::npos)
            EXPECT_EQ(image.compare(filter, flate.size(), flate), 0);
    }
}

TEST_P(PrintedPicture, PageShowsOnlyThePicturesColours) {
    OpenAndPrint();
    // At 50 dpi each picture pixel covers several page pixels.
    const QImage page = RenderPdfPage(PdfPath(), 50);
    ASSERT_FALSE(page.isNull());
    std::set<QRgb> others;
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            red += pixel == kRed ? 1 : 0;
            if (pixel != kRed && pixel != kBlack && pixel != kWhite)
                others.insert(pixel);
        }
    EXPECT_GT(red, 0);
    EXPECT_TRUE(others.empty()) << others.size() << " other colours, one of them " << std::hex
                                << (others.empty() ? 0 : *others.begin());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PrintedPicture,
    ::testing::Values(PrintCase{"Bmp24WholeDrawing", Format::Bmp24, 1, 0},
                      PrintCase{"Bmp16WholeDrawing", Format::Bmp16, 1, 0},
                      PrintCase{"LzwTiffWholeDrawing", Format::LzwTiff, 1, 0},
                      PrintCase{"Bmp24VisibleAreaZoomedIn", Format::Bmp24, 0, 3}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

// Printed as the visible area after a deep zoom into the picture's black
// half, where each source pixel would span many inches of paper; poppler
// draws such a page at 150 dpi.
class DeepZoomPrintedPicture : public PrintedPicture {};

TEST_P(DeepZoomPrintedPicture, PdfHoldsThePictureAtThePagesResolution) {
    OpenAndPrint();
    // Each image row of the list ends with its pixels per inch across and
    // down, then its size, ratio and compression.
    const QStringList lines =
        PopplerSays(QStringLiteral("pdfimages"), {QStringLiteral("-list"), PdfPath()})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : lines.mid(2)) {
        SCOPED_TRACE(line.toStdString());
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 14);
        EXPECT_GE(columns[12].toDouble(), 299);
        EXPECT_GE(columns[13].toDouble(), 299);
    }
}

TEST_P(DeepZoomPrintedPicture, PopplerDrawsThePicture) {
    OpenAndPrint();
    const QString stem = PdfPath() + QStringLiteral(".page");
    const QString said = PopplerSays(
        QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-r"), QStringLiteral("150"), PdfPath(), stem});
    EXPECT_FALSE(said.contains(QStringLiteral("Bogus memory allocation size")))
        << said.toStdString();
    const QImage page = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    int black = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            black += page.pixel(x, y) == kBlack ? 1 : 0;
    EXPECT_GT(black, page.width() * page.height() / 20);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DeepZoomPrintedPicture,
                         ::testing::Values(PrintCase{"VisibleArea23Steps_Mended", Format::Bmp24, 0,
                                                     23, QPoint(120, 160)},
                                           PrintCase{"VisibleArea40Steps_Mended", Format::Bmp24, 0,
                                                     40, QPoint(120, 160)}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
