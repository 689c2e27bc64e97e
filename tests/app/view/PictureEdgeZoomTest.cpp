// A picture of two pixels by two, black on the left and white on the right,
// opened as the drawing with a red line drawn on its colour edge, zoomed
// with the wheel about a point of the line near the picture's top: the
// picture runs off the view at once, and at every zoom each row shows black
// up to the line and white after it, device pixel for device pixel. The
// picture comes as other programs write it: a 24-bit and a 16-bit BMP and
// an LZW-compressed TIFF.
#include "ImportedViewFixture.h"
#include "PictureFiles.h"
#include "ViewEvents.h"

#include "entities/CRukLine.h"

#include <QImage>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
// The background: neither side of the picture.
constexpr COLORREF kBackground = RGB(0, 160, 0);
constexpr QRgb kBackgroundShown = qRgb(0, 160, 0);

using picturefiles::Format;

struct EdgeCase {
    std::string name;
    Format format;
    int steps;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

// The first column of that colour in the row; -1 when none.
int ColumnOf(const QImage& image, int row, QRgb colour) {
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == colour)
            return x;
    return -1;
}

class PictureEdgeZoom : public ImportedViewFixture<EdgeCase> {
protected:
    // The screen widens 16-bit pixels by shifting each channel up.
    QRgb White() const {
        return GetParam().format == Format::Bmp16 ? qRgb(248, 248, 248) : qRgb(255, 255, 255);
    }

    PictureEdgeZoom() : ImportedViewFixture(420, 320) { m_settings.m_bkColor = kBackground; }

    // The picture opened as the drawing, and the red line on its colour
    // edge, from its lower to its upper side.
    void OpenWithEdgeLine() {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, kBlack);
        picture.setPixel(0, 1, kBlack);
        const Format format = GetParam().format;
        const QString path =
            m_folder.filePath(QStringLiteral("edge") + picturefiles::ExtensionOf(format));
        ASSERT_TRUE(picturefiles::Write(picture, path, format));
        ASSERT_EQ(m_document.OpenRaster(CString::FromFilePath(path)), 1);
        const CDocExtent extent = m_document.m_extent;
        auto* line = new CRukLine;
        line->m_layerName = "edge";
        line->m_color = line->m_savedColor = RGB(255, 0, 0);
        line->m_x1 = line->m_x2 = (extent.m_minX + extent.m_maxX) / 2;
        line->m_y1 = extent.m_minY;
        line->m_y2 = extent.m_maxY;
        line->RecalcExtents();
        m_document.AddEntity(line);
        m_document.AddToLayer(line);
        m_view.ZoomFit(m_settings.m_useSheetExtent);
    }
};

TEST_P(PictureEdgeZoom, BlackAndWhiteStayOnTheirSidesOfTheLine) {
    OpenWithEdgeLine();
    const QImage fitted = m_view.Surface().convertToFormat(QImage::Format_RGB32);
    // The point zoomed into: on the line, a little below the picture's top.
    int top = 0;
    while (top < fitted.height() && ColumnOf(fitted, top, kBlack) < 0)
        ++top;
    ASSERT_LT(top, fitted.height());
    const int row = top + 30;
    for (int step = 0; step < GetParam().steps; ++step) {
        // The cursor on the line, wherever the last step left it.
        const int line =
            ColumnOf(m_view.Surface().convertToFormat(QImage::Format_RGB32), row, kRed);
        ASSERT_GE(line, 0) << "step " << step;
        SendWheel(m_view, QPoint(line, row), 120);
    }

    const QImage shown = m_view.Surface().convertToFormat(QImage::Format_RGB32);
    // Part of the picture is off the view: its lower side at least.
    const int lowest = shown.height() - 1;
    EXPECT_EQ(shown.pixel(ColumnOf(shown, lowest, kRed) - 1, lowest), kBlack);
    int rows = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const int line = ColumnOf(shown, y, kRed);
        if (line <= 0 || line + 1 >= shown.width() ||
            (shown.pixel(line - 1, y) == kBackgroundShown &&
             shown.pixel(line + 1, y) == kBackgroundShown))
            continue;
        SCOPED_TRACE(testing::Message() << "row " << y << ", line at " << line);
        ++rows;
        // Black from the line to the picture's left side, white from it to
        // the right side, each up to the background or the window's edge.
        int x = line - 1;
        for (; x >= 0 && shown.pixel(x, y) != kBackgroundShown; --x)
            ASSERT_EQ(shown.pixel(x, y), kBlack) << "column " << x;
        EXPECT_LT(x, line - 1);
        x = line + 1;
        for (; x < shown.width() && shown.pixel(x, y) != kBackgroundShown; ++x)
            ASSERT_EQ(shown.pixel(x, y), White()) << "column " << x;
        EXPECT_GT(x, line + 1);
    }
    // The picture shows beside the line on every row but an end one.
    int lineRows = 0;
    for (int y = 0; y < shown.height(); ++y)
        lineRows += ColumnOf(shown, y, kRed) >= 0 ? 1 : 0;
    EXPECT_GT(rows, 0);
    EXPECT_GE(rows, lineRows - 1);
}

std::vector<EdgeCase> EdgeCases() {
    std::vector<EdgeCase> cases;
    static const struct {
        const char* name;
        Format format;
    } formats[] = {
        {"Bmp24", Format::Bmp24}, {"Bmp16", Format::Bmp16}, {"LzwTiff", Format::LzwTiff}};
    static const std::string names[] = {"1", "2", "5", "8", "12", "20", "30", "40"};
    for (const auto& format : formats)
        for (const std::string& steps : names)
            cases.push_back(EdgeCase{std::string(format.name) + "ZoomedIn" + steps + "Steps",
                                     format.format, std::stoi(steps)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureEdgeZoom, ::testing::ValuesIn(EdgeCases()),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return info.param.name;
                         });

} // namespace
