// A metafile whose picture is turned by 30 degrees, opened as the drawing
// and printed at low printer resolutions: the page shows the picture and
// nothing around it, as the screen does.
#include "ImportedViewFixture.h"

#include "platform/gdi/CEnhMetaFile.h"
#include "platform/gdi/CMetaFileDC.h"
#include "tests/support/PdfPages.h"

#include <QPrinter>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

// Exact pixel value that the rendered page shows where the picture lies; any other value that is
// not white counts as edge rounding and is checked against its neighbours.
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// One printer resolution per test instance; dpi goes to QPrinter::setResolution and name becomes
// the test's suffix.
struct DpiCase {
    const char* name;
    int dpi;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const DpiCase& c, std::ostream* out) {
    *out << c.name;
}

// A metafile 50.8 mm square holding a blue picture of 400 x 300 pixels
// turned by 30 degrees about the frame's middle.
std::vector<BYTE> TurnedPictureMetafile() {
    CMetaFileDC dc;
    const RECT frame{0, 0, 5080, 5080};
    dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr);
    const int width = 400;
    const int height = 300;
    // 24-bit rows of 400 pixels take 1200 bytes, a multiple of four, so the buffer needs no row
    // padding.
    std::vector<BYTE> bits(static_cast<std::size_t>(width) * 3 * height, 0);
    // Each pixel is stored blue, green, red, so setting only the first byte of each triple makes
    // it pure blue.
    for (std::size_t i = 0; i < bits.size(); i += 3)
        bits[i] = 255;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // SetWorldTransform is refused in the compatible graphics mode, so advanced mode must come
    // first.
    dc.SetGraphicsMode(GM_ADVANCED);
    const double angle = 30.0 * 3.14159265358979 / 180.0;
    // Rotation by the angle, then a shift of 96 units on both axes that moves the picture's centre
    // off the origin.
    const XFORM turn{static_cast<float>(std::cos(angle)),
                     static_cast<float>(std::sin(angle)),
                     static_cast<float>(-std::sin(angle)),
                     static_cast<float>(std::cos(angle)),
                     96.0F,
                     96.0F};
    dc.SetWorldTransform(&turn);
    // The 400 x 300 bitmap is squeezed into 120 x 90 units centred on the origin, so the rotation
    // turns it about its own middle.
    dc.StretchDIBits(-60, -45, 120, 90, 0, 0, width, height, bits.data(), &info, DIB_RGB_COLORS,
                     SRCCOPY);
    HENHMETAFILE metafile = dc.CloseEnhanced();
    // The bytes are taken before the handle is deleted.
    std::vector<BYTE> bytes = metafile->Bytes();
    DeleteEnhMetaFile(metafile);
    return bytes;
}

class PrintedTurnedMetafile : public ImportedViewFixture<DpiCase> {
protected:
    PrintedTurnedMetafile() : ImportedViewFixture(300, 300) {}
};

TEST_P(PrintedTurnedMetafile, PageShowsNoOutlineAroundThePicture) {
    const QString path = m_folder.filePath(QStringLiteral("turned.emf"));
    {
        const std::vector<BYTE> bytes = TurnedPictureMetafile();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    ASSERT_EQ(m_document.OpenMetafile(CString::FromFilePath(path)), 1);
    m_view.ZoomFit(m_settings.m_useSheetExtent);
    m_settings.m_printRange = 1;
    m_settings.m_printColorMode = 4;
    const QString pdf = m_folder.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(GetParam().dpi);
        ASSERT_TRUE(m_view.PrintPage(printer));
    }
    // At 127 dpi a millimetre is 5 pixels, so the 2-pixel search below reaches 0.4 mm.
    const QImage page = RenderPdfPage(pdf, 127);
    ASSERT_FALSE(page.isNull());
    // Every pixel is the picture's blue or the paper's white, but for the
    // rounding of the picture's edge: nothing lies farther than 0.4 mm from
    // the picture.
    const auto isBlue = [&](int x, int y) {
        // Points off the page count as not blue, so neighbour lookups at the border need no
        // special case.
        return x >= 0 && y >= 0 && x < page.width() && y < page.height() &&
               page.pixel(x, y) == kBlue;
    };
    int blue = 0;
    int stray = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (isBlue(x, y)) {
                ++blue;
                continue;
            }
            if (page.pixel(x, y) == kWhite)
                continue;
            bool near = false;
            // Scans the 5 x 5 square around a pixel that is neither blue nor white and stops at
            // the first blue neighbour.
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                    near = isBlue(x + dx, y + dy);
            stray += near ? 0 : 1;
        }
    // Without this check, a blank white page would pass with no stray pixels.
    EXPECT_GT(blue, 0);
    EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PrintedTurnedMetafile,
                         ::testing::Values(DpiCase{"At40Dpi", 40}, DpiCase{"At75Dpi", 75},
                                           DpiCase{"At150Dpi", 150}, DpiCase{"At300Dpi", 300}),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
